#pragma once
// The card administrator of a card payment, chosen from the checkout's list of active
// administrators; the choice is written into the checkout through TAdmCartaoTarget.

#include "platform/vcl/Forms.h"

// What the checkout takes of the choice: its payment row's COD_ADMCARTAO and its card label.
class TAdmCartaoTarget {
public:
    virtual ~TAdmCartaoTarget() = default;
    virtual void SetCardAdministrator(int code, const QString& cardLabel) = 0;
};

class TSelecionaAdmCartaoF : public TForm {
public:
    // admins: the checkout's list (COD_CLIENTE, NOME_RAZAO, FANTASIA), open.
    TSelecionaAdmCartaoF(QWidget* owner, TDataSource* admins, TAdmCartaoTarget& target);
    ~TSelecionaAdmCartaoF() override;

    bool Confirmed = false;

    TDBGrid* DBGrid1; // "Razão Social"
    TButton* btnOK;   // "OK"

    void Choose(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    TDataSource* admins_;
    TAdmCartaoTarget& target_;
};
