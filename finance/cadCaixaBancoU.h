#pragma once
// The money console's "Conta Corrente" tab: the ledger of one company bank account, or of all,
// over the calendar day or a typed period, with its running balance and the balances of bank
// money and of cheques. The listing and the balances are CaixaBancoRules; the console's top
// panel ("Descrição:", "Doc:", "Valor:", "Caixa:") filters it too.

#include "finance/cash/CaixaBancoRules.h"
#include "platform/vcl/ExtCtrls.h"

#include <functional>

class TCaixaConsoleParts;
class TRelCaixaBancoExtrato;

class TcadCaixaBancoTab : public TPanel {
public:
    TcadCaixaBancoTab(QWidget* parent, TCaixaConsoleParts& console, TDatabase& db);

    // ---- Components ----------------------------------------------------------------------
    TComboBox* cbConta;   // "Conta"
    TLabel* lblSelecione; // "(Selecione um Conta Bancária)"
    TButton* btnNovo;     // "&Novo"
    TComboBox* cbUsuario; // "Usuário"
    TRadioGroup* rgExclusao;
    TButton* btnImprimir;
    TMonthCalendar* MonthCalendar1;
    TButton *btnHoje, *btnOntem, *btnProximo, *btnAnterior;
    TMaskEdit *edtDe, *edtAte;
    TButton* btnOK;
    TEdit *edtDinInicial, *edtDinEntradas, *edtDinSaidas, *edtDinFinal;
    TEdit *edtChqInicial, *edtChqEntradas, *edtChqSaidas, *edtChqFinal;
    TEdit* edtSaldoFinal; // "SALDO FINAL:"
    TPanel* pnlTotal;     // the line under the listing
    TLabel* lblTotal;
    TStringGrid* grdBanco; // the listing (qryCaixaBanco)
    TPanel* pnlDireita;    // calendar, period and boxes

    // The print; by default it is previewed (tests look at it instead).
    std::function<void(TRelCaixaBancoExtrato&)> ShowReport;

    // ---- Operations ----------------------------------------------------------------------
    // The start-up timer of the console: the accounts and the users.
    void Load();
    void LoadAccounts();
    // Rebuilds the listing and, while the tab shows, the balances.
    void Refresh();
    void btnOKClick();
    void MoveDay(int days); // 0 "Hoje", -1 "Ontem", 1 ">", -2 "<"
    void SortBy(int gridColumn);
    void btnImprimirClick();
    // The tab's keys; true when handled.
    bool KeyDown(Word& key);

    bool Showing() const;
    bool PeriodTyped() const { return periodTyped_; }
    rtl::TDateTime Day() const;
    const CaixaBancoRules::TFiltro& Filter() const { return filtro_; }
    const CaixaBancoRules::TSaldos& Sums() const { return saldos_; }
    const QList<CaixaBancoRules::TLinha>& Rows() const { return rows_; }
    std::optional<int> ChosenAccount() const;
    std::optional<int> ChosenUser() const; // the tab's "Usuário"; none: "TODOS"
    QString ChosenUserLogin() const;
    const CaixaBancoRules::TLinha* CurrentRow() const;
    QList<int> SelectedCodes() const;

private:
    void Build();
    CaixaBancoRules::TFiltro ReadFilter() const;
    void ShowBalances();
    void ShowRows();
    void DrawCell(int col, int row, const TRect& rect, int state);
    void UserEnter();

    TCaixaConsoleParts& console_;
    TDatabase& db_;
    bool periodTyped_ = false;
    bool loading_ = false;
    bool usersGranted_ = false;
    int usersIndex_ = 0;
    QList<int> accountCodes_, userCodes_;
    CaixaBancoRules::TFiltro filtro_;
    CaixaBancoRules::TSaldos saldos_;
    QList<CaixaBancoRules::TLinha> rows_;
};
