#pragma once
// "Bloqueio de período": the cash lock date (every CONFIGURACOES row) and the lock date of one
// bank account. Opened from the money console's "Bloquear período" after the supervisor gate;
// stays open across saves, each save reloading it on the same account.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <optional>

class TcadBloqueioF : public TForm {
public:
    explicit TcadBloqueioF(QWidget* owner, TDatabase* db = nullptr);

    // The bank tab's "Conta" position ("TODOS" is 0, lining up with the empty entry); -1 when none.
    int ConsoleAccountIndex = -1;

    TComboBox* cbConta;         // "Conta Bancária:"
    QStringList ContaCodigos;   // COD_CONTAS_EMPRESA at the list's positions ("" for the empty entry)
    QStringList ContaBloqueios; // DT_BLOQUEIO as text at the same positions
    TLabel* lblConta;
    TMaskEdit* edtConta;         // "Conta Bloqueada até:"
    TCheckBox* chkContaLiberada; // "Tudo Liberado" of the account
    TMaskEdit* edtCaixa;         // "Caixa Bloqueado até:"
    TCheckBox* chkCaixaLiberado; // "Tudo Liberado" of the cash
    TButton* btnSalvar;          // "&Salvar"

    // Supervisors pass; anyone else needs the supervisor keypad's consent.
    static bool MayOpen();

    void FormShow(TObject* Sender);
    void CarregaPeriodo();
    void cbContaChange(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

private:
    // A field's date: nullopt while blank; sets `bad` when the text is not a date.
    std::optional<rtl::TDateTime> FieldDate(TMaskEdit* e, bool& bad) const;
    void DateExit(TMaskEdit* e, TCheckBox* box);
    void DateTyped(TMaskEdit* e, TCheckBox* box);
    void BoxClicked(TMaskEdit* e, TCheckBox* box);

    TDatabase* db_;
    bool firstLoad_ = true;
    bool loading_ = false;
    int keep_ = -1; // the entry selected before a save
};
