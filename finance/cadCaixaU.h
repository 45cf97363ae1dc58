#pragma once
// "Caixa": the money console of the back office. The cash tab lists the period's cash
// movements, bank movements and open sale instalments with the running cash balance and the
// balances beside it; the bank tab ("Conta Corrente") and the row actions come with their own
// work. The listing and the balances are CaixaConsoleRules; the dialogs it opens read it
// through TCaixaConsoleContext, the tab and the menus through TCaixaConsoleParts.

#include "finance/CaixaConsoleParts.h"
#include "finance/cadCaixaBancoMenuU.h"
#include "finance/cadCaixaMenuU.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <memory>

class TcadCaixaBancoTab;

class TcadCaixaF : public TForm, public TCaixaConsoleParts {
public:
    explicit TcadCaixaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadCaixaF() override;

    std::function<rtl::TDateTime()> Clock; // tests set it

    // ---- Components ----------------------------------------------------------------------
    // The filter panel of both tabs.
    TPanel* pnlFiltro;
    TEdit* edtDescricao; // "Descrição:"
    TEdit* edtDoc;       // "Doc:"
    TEdit *edtValor1, *edtValor2;
    TComboBox* cbCaixa;
    TComboBox* cbUsuarios;
    TButton* btnBloquear; // "Bloquear período"
    TLabel *lblBloqueioCaixa, *lblBloqueioConta;
    TPageControl* PageControl1;
    TTabSheet *tsCaixa, *tsContaCorrente;
    // The cash tab.
    TStringGrid* grdCaixa; // the listing (qryCaixa)
    TButton* btnPainel;    // ">" / "<": hides and shows the panel
    TPanel* pnlDireita;
    TComboBox* listagrupo;
    TComboBox *cbMes, *cbAno;
    TMaskEdit *edtDe, *edtAte;
    TMonthCalendar* MonthCalendar1;
    TButton *btnHoje, *btnOntem, *btnProximo, *btnAnterior;
    TCheckBox *chkSaldoIni, *chkDinheiro, *chkCheque, *chkBanco, *chkAPrazo, *chkContVale, *chkOutros, *chkBens,
        *chkPermuta, *chkTransferencias;
    TRadioGroup *rgTipoMov, *rgSeparaDC, *rgExclusao;
    TButton *btnFiltrar, *btnGaveta, *btnImprimir;
    TPanel *pnlSaldos, *pnlSaldosEsquerda;
    TProgressBar* ProgressBar1;
    TTimer* Timer1;
    TcadCaixaBancoTab* tabBanco;            // the "Conta Corrente" tab
    cadCaixaMenuU::TCashMenu CashMenu;      // the cash listing's row menu
    cadCaixaBancoMenuU::TBankMenu BankMenu; // the bank listing's row menu

    // ---- Operations ----------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void btnFiltrarClick(TObject* Sender);
    void btnImprimirClick(TObject* Sender); // the cash book print's filter
    // "&A.Gaveta": a supervisor, or the master password of a user who may move the cash and
    // exclude receivables, opens the station's drawer through the main window's timer.
    void btnGavetaClick(TObject* Sender);
    void MoveDay(int days); // "Hoje" (0 from today), "Ontem", ">", "<"
    void CalendarChanged();
    void chkTransferenciasClick(TObject* Sender);
    void cbUsuariosEnter(TObject* Sender);
    void cbUsuariosExit(TObject* Sender);
    void edtDeExit(TObject* Sender);
    void MonthChosen();
    void SortBy(int gridColumn);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Opens "Movimentação de Caixa" in a mode ("ENTRADA", "SAIDA", "ALTERA" on the current cash
    // row) on the chosen register and calendar day; a save rebuilds the groups and the listing.
    void OpenMovement(const QString& kind) override;
    // A double click on a cash row: its sale, its payment or settlement, or the alteration.
    void CashDoubleClick();
    // "Bloquear período": the lock dialog behind the supervisor gate, then the lock labels again.
    void btnBloquearClick(TObject* Sender);
    // The top panel's filters as the cash tab reads them, and today.
    CaixaConsoleRules::TFiltro TopPanel() const override { return ReadFilter(); }
    rtl::TDateTime TodayDay() const override { return Today(); }

    // The balance field of a caption ("Saldo em Dinheiro:", "Total c/ Aprazo", ...).
    TEdit* Box(const QString& caption) const;
    const QList<CaixaConsoleRules::TLinha>& CashRows() const override { return rows_; }
    QString SortColumn() const { return filtro_.SortColumn; }
    bool ListingOpen() const override { return opened_; }
    const QList<int>& UserCodes() const override { return userCodes_; } // behind "Usuários:" (0: "TODOS")

    // ---- The console context ---------------------------------------------------------------
    const CaixaConsoleRules::TLinha* CurrentCashRow() const override;
    QList<CaixaConsoleRules::TLinha> SelectedCashRows() const override;
    std::optional<int> ChosenRegister() const override;
    std::optional<int> ChosenUser() const override;
    QString ChosenUserLogin() const override;
    rtl::TDateTime CashDay() const override;
    const CaixaConsoleRules::TFiltro& CashFilter() const override { return filtro_; }
    bool CashPeriodTyped() const override { return periodTyped_; }
    const CaixaConsoleRules::TQuadro& CashBalances() const override { return quadro_; }
    const CaixaConsoleRules::TSaldos& CashSums() const override { return saldos_; }
    void RefreshCash() override;
    QList<int> SelectedBankCodes() const override;
    void RefreshBank() override;

    // ---- What the tab and the menus read ---------------------------------------------------
    TForm& Form() override { return *this; }
    std::function<rtl::TDateTime()> CashClock() const override { return Clock; }
    TComboBox* UsersBox() const override { return cbUsuarios; }
    TStringGrid* CashGrid() const override { return grdCaixa; }
    TcadCaixaBancoTab& BankTab() override { return *tabBanco; }
    bool BankTabShown() const override;

private:
    void Build();
    void BuildBalances();
    void FillGroups();
    void FillRegisters();
    void FillUsers();
    void ShowLocks();
    void PaintUsers(bool red);
    CaixaConsoleRules::TFiltro ReadFilter() const;
    void ShowBalances();
    void ShowRows();
    void DrawCell(int col, int row, const TRect& rect, int state);
    void FilterChanged();
    rtl::TDateTime Today() const;
    QString UserText(const char* column) const;
    QString CompanyText(const char* column) const;

    TDatabase* db_;
    // The listing's statement, prepared at the first listing and kept for the next.
    std::unique_ptr<CaixaConsoleRules::TListingReader> listing_;
    bool firstPaint_ = true;
    bool loading_ = false;
    bool opened_ = false;
    bool periodTyped_ = false;
    bool usersGranted_ = false;
    int usersIndex_ = 0;
    bool saldoCaixa_ = false;
    int closingRegister_ = -1;
    QList<int> registerCodes_, userCodes_, groupCodes_;
    CaixaConsoleRules::TFiltro filtro_;
    CaixaConsoleRules::TQuadro quadro_;
    CaixaConsoleRules::TSaldos saldos_;
    QList<CaixaConsoleRules::TLinha> rows_;
    QList<QPair<QString, TEdit*>> boxes_;
};

namespace cadCaixaU {
// Registers "TcadCaixaF" with the main window.
void RegisterScreen();
} // namespace cadCaixaU
