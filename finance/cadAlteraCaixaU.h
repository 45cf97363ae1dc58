#pragma once
// "Alterar / Excluir Entradas ou Retiradas": the manual entries and withdrawals of the shift
// shown on the operator's cash register screen, to be corrected through the movement screen or
// excluded (marked, never deleted). Without the cash movement right a supervisor's consent is
// asked first.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TcadAlteraCaixaF : public TForm {
public:
    explicit TcadAlteraCaixaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAlteraCaixaF() override;

    // Set by the operator's cash register screen: the chosen shift's opening and its user.
    rtl::TDateTime ShiftOpening = 0;
    int ShiftUser = 0;
    std::function<rtl::TDateTime()> Clock; // tests set it

    TQuery* Query1;
    TDataSource* DataSource1;
    TDBGrid* suiDBGrid1;
    TSpeedButton* FlatButton1; // "Excluir"
    TSpeedButton* FlatButton2; // "Alterar"

    void FormShow(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // The supervisor's consent when needed; false when refused.
    bool Authorise();
    bool CurrentIsExit() const;
    void Reopen();

    TDatabase* db_;
    bool allowed_ = false;
};
