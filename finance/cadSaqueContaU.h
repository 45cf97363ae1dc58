#pragma once
// "Saque de Conta": money taken from the console's account into the cash; the pair is written
// by MovBancoRules::Withdraw.

#include "finance/cash/MovBancoRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>
#include <optional>

class TcadSaqueContaF : public TForm {
public:
    explicit TcadSaqueContaF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener (the console's bank tab) ----------------------------------------
    std::optional<int> Conta;         // the bank tab's account (the menu needs one)
    rtl::TDateTime ConsoleDay = 0;    // the bank tab's calendar day
    std::optional<int> PanelUser;     // the top panel's "Usuários:"; none: "TODOS"
    std::optional<int> PanelRegister; // the top panel's "Caixa:"; none: "TODOS"
    MovBancoRules::TEstacao Station;
    std::function<rtl::TDateTime()> Clock;

    TMaskEdit* edtData;  // "Data*"
    TEdit* edtConta;     // "Conta Bancária*", for reading
    TEdit* edtValor;     // "Valor*"
    TComboBox* cbForma;  // "Forma de Retirada*"
    TComboBox* cbCaixa;  // "Caixa*"
    TEdit* edtDescricao; // "Descrição no Caixa"
    TButton* btnSalvar;
    QString LastRefusal;

    void FormShow(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

private:
    void Build();
    rtl::TDateTime Now() const;

    TDatabase* db_;
    QList<int> registerCodes_;
};
