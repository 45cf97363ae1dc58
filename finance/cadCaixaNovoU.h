#pragma once
// The operator's cash register screen "Caixa": the shifts of one user (or the "TODOS" summary),
// the totals of the chosen shift by form of payment, their confrontation with the declared
// amounts, and the actions on a shift. The statements, periods and formulas are in
// cadCaixaNovoRules; the writes are its routines.

#include "finance/CaixaTurnoPedidos.h"
#include "finance/cadCaixaNovoRelRules.h"
#include "finance/cadCaixaNovoRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <map>

class TSplashF;

class TcadCaixaNovoF : public TForm {
public:
    explicit TcadCaixaNovoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadCaixaNovoF() override;

    // Set by the main window and the sales browser; clear from the point of sale.
    bool OutsidePOS = false;
    bool CorrectingClosedShift = false;
    // The clock of the screen (tests set it).
    std::function<rtl::TDateTime()> Clock;
    // Whether the follow-up mail can go out (tests set it); empty: IsInternetConnected.
    std::function<bool()> InternetConnected;

    TComboBox* suiComboBox3; // "Usuário:"
    TComboBox* suiComboBox5; // hidden: the codes at the same positions
    TQuery* qryCaixas;
    TDataSource* dsCaixas;
    TDBGrid* suiDBGrid1;
    TMaskEdit *suiMaskEdit5, *suiMaskEdit1, *suiMaskEdit6, *suiMaskEdit2;
    TLabel* Label15;
    TLabel* Label27;
    TButton* suiButton4;       // "Filtrar" (hidden): the totals step
    TButton* suiButton6;       // "DESFAZER"
    TButton* suiButton11;      // "IMPRIMIR"
    TCheckBox* suiDBCheckBox1; // "Imprimir produtos vendidos fechamento"
    TProgressBar* suiProgressBar1;
    TSpeedButton *FlatButton1, *FlatButton2, *FlatButton3, *FlatButton4, *FlatButton5, *FlatButton6, *FlatButton7,
        *FlatButton8, *FlatButton9, *FlatButton10, *FlatButton11, *FlatButton12;
    TPanel* Panel1;
    TQuery *qryValores, *qryMovimento, *qrySangrias, *qryAprazo, *qryRecConta;
    // The boxes of the totals and of the confrontation, by their component names.
    TEdit* Box(const QString& name) const;

    void FormPaint(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void GravarLerRegistro(bool gravar);
    void AbreCaixa();
    void qryCaixasBeforeOpen(TDataSet* DataSet);
    void qryCaixasAfterScroll(TDataSet* DataSet);
    void FlatButton8Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton10Click(TObject* Sender);
    void suiButton6Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void Oculta();
    void FlatButton6Click(TObject* Sender); // "FECHAMENTO"
    void suiButton11Click(TObject* Sender); // "IMPRIMIR"
    void FlatButton9Click(TObject* Sender); // "REL.TELA"
    void FlatButton7Click(TObject* Sender); // "CX. ABERTOS"
    // Builds the closing report of the chosen shift from what the totals step shows.
    void Movimento();
    QStringList RichEdit3; // the closing report's lines
    QStringList RichEdit1; // the open registers list's lines
    // The mark of a difference box, from its colour.
    cadCaixaNovoRelRules::TMarca Marca(const QString& box) const;

    int NewestShift() const { return newestShift_; }
    bool BalanceView() const { return balanceView_; }

private:
    void Build();
    TEdit* AddBox(const QString& name, const QString& caption, int left, int top, QWidget* parent = nullptr);
    TSpeedButton* AddButton(const QString& name, const QString& caption, int left, int top);
    void OpenLater(const QString& screenClass, const QString& caption);
    bool AdministratorPassword();
    void ReopenOnFirst();
    QString UserRight(const QString& column) const;
    std::optional<int> ChosenUser() const;
    rtl::TDateTime Now() const;
    void SetMoney(const QString& box, rtl::Currency value);
    QString BoxText(const QString& box) const;
    void Paint(TEdit* box, cadCaixaNovoRules::TCor cor, bool white);
    void SaveStatement(const QString& sql);
    void ShowWait(const QString& text);
    void HideWait();
    void RunKeyAction(const std::function<void()>& action);
    bool CorrectionPassword();
    void SendFollowUpMail(const QString& aberturaForm, const QString& fechamentoForm);
    bool ShowsCount() const;

    TDatabase* db_;
    cadCaixaNovoRules::TEmpresa empresa_;
    std::map<QString, TEdit*> boxes_;
    std::unique_ptr<TSplashF> splash_;
    bool painted_ = false;
    bool loading_ = false;
    bool balanceView_ = false;
    bool userListFocused_ = false;
    bool listBeginOfData_ = false;
    bool refusedDelete_ = false;
    int shiftAtStart_ = 0;
    int newestShift_ = 0;
    rtl::TDateTime period1_ = 0, period2_ = 0; // the products-sold list's period
};

namespace cadCaixaNovoU {
// The report text window "TcadRelCaixaF": "Relatório", Lucida Console, Escape closes it.
void ShowReportText(QWidget* owner, const QString& text);
// Registers "TcadCaixaNovoF" with the main window (and so with the point of sale's cash command).
void RegisterScreen();
} // namespace cadCaixaNovoU
