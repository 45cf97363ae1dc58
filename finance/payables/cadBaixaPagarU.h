#pragma once
// "Baixar Parcela a Pagar": pays open payable instalments. The openers fill
// PayablesScreens::SettlementRequest() (or the sale screen its own request); the screen keeps the
// amounts through cadBaixaPagarRules and writes through cadBaixaPagarGrava.

#include "finance/cash/ChequesRules.h"
#include "finance/payables/cadBaixaPagarGrava.h"
#include "finance/payables/cadBaixaPagarRules.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class TcadBaixaPagarF : public TForm {
public:
    explicit TcadBaixaPagarF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBaixaPagarF() override;

    // The opener's flags and amounts.
    bool OpenedFromConsole = false, AutoConfirm = false, AlterationMode = false, OpenedFromEntryForm = false;
    rtl::Currency BaseAmount;
    QList<cadBaixaPagarGrava::TParcela> Instalments; // in selection order
    int PreviousPaymentCode = 0;
    rtl::TDateTime VencimentoConsole = 0; // the console's earliest due date, shown
    rtl::TDateTime DtPagamento = 0;
    int DiasAtraso = 0;
    int Departamento = -1;

    cadBaixaPagarRules::TValores Valores;
    ChequesRules::TPendingCheques ChequesPagos, ChequesTroco;
    cadBaixaPagarRules::TCalculo Ultimo;
    bool Settled = false;

    // Answers of the questions (the tests script them); default: a modal dialog.
    std::function<bool(const QString&)> Ask;
    std::function<void(const QString&)> Tell;
    std::function<rtl::TDateTime()> Clock;

    void Calcula();
    void Confirm(); // "&BAIXAR"
    // The cheque menus: an own or a customers' cheque given in payment, a cheque received as
    // change, and their removal ("Tem certeza que deseja Excluir?").
    void IncluirChequeEmpresa();
    void IncluirChequeTerceiro();
    void ExcluirChequePago();
    void IncluirChequeTroco();
    void ExcluirChequeTroco();
    void NovaConta(); // "&Nova"
    // The receipt of the settlement just saved, through the receipt generator: the creditor signs
    // for the payment. The entry form's settlement stores the number of a receipt that was shown.
    void Recibo();

    TEdit *edtVencimento, *edtDtPgto, *edtDias, *edtVlParcela, *edtJuros, *edtDesconto, *edtPagar;
    TComboBox *cbUsuario, *cbCaixa, *cbTipo, *cbConta;
    TCheckBox* chkCaixa;
    TLabel *lblDebito, *lblCredito, *lblTipo, *lblParcelas, *lblConta, *lblPago, *lblTroco, *lblRestante,
        *lblTotalTroco;
    TEdit *edtDinheiro, *edtBanco, *edtParcelas, *edtCredito, *edtTotalCheque;
    TEdit *edtTrocoDinheiro, *edtTrocoCredito, *edtTrocoCheque;
    TButton *btnBaixar, *btnCancelar, *btnNova;
    TStringGrid *grdCheques, *grdTrocoCheques; // "PAGAMENTO CHEQUE", "TROCO EM CHEQUE"
    TPopupMenu *pmCheques, *pmTroco;
    TMenuItem *miChequeEmpresa, *miChequeTerceiro, *miExcluirCheque, *miIncluirTroco, *miExcluirTroco;
    // A stored cheque of the payment removed in a re-settlement: deleted (own) or released then.
    QList<ChequesRules::TCheque> ChequesRetirados;

private:
    void Build();
    void FormShow();
    void Load();
    void LoadPaymentCheques();
    void LoadAccounts();
    void ShowCheques();
    void RemoveCheque(ChequesRules::TPendingCheques& list, TStringGrid* grid);
    void ReadBoxes();
    void WriteBoxes();
    void BankControls(const cadBaixaPagarRules::TBancoVisivel& b);
    void DebitLine();
    rtl::TDateTime Now() const;

    TDatabase* db_;
    QList<int> users_, registers_, accounts_;
    QString descricao_, credor_;
    int cliente_ = -1, funcionario_ = -1, departamento_ = 0, setor_ = -3;
    std::optional<int> comissoes_;
    QList<QWidget*> trocoWidgets_; // the change section
    QMap<int, QString> bancos_;    // BANCOS by code, for the cheque grids
    rtl::TDateTime vencimento_ = 0;
    bool secaoTroco_ = false;
};

// The form open now (the cheque screens read it); null when none.
extern TcadBaixaPagarF* cadBaixaPagarF;

namespace cadBaixaPagarU {
void RegisterScreen();
}
