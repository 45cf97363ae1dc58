#pragma once
// "Baixar Parcela": the settlement of receivable instalments. The callers hand over what to
// settle (the console's selection, the sale screen's stored instalment, the standalone entry,
// the quote's partial payment, the service-order closing); the screen keeps the amounts through
// BaixaReceberRules and posts through BaixaReceberGrava.

#include "finance/cash/ChequesRules.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/BaixaReceberRules.h"
#include "finance/receivables/ConsolePartes.h"
#include "finance/receivables/ReciboBaixaRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>

class TcadConsultaReceberF;

// What a caller hands over before the modal show.
struct TBaixaReceberPedido {
    QString Origin;     // empty: derived from the main window's flags
    QString CallerTag;  // "RECEBER MANUAL"
    int RecCodigo = -1; // the working row
    int DocumentInstalments = 0;
    QString QuoteReference;
    BaixaReceberGrava::TNovaParcela Nova; // "PARCIAL"
    rtl::Currency Amount;                 // "PARCIAL"
    QString PaymentMode;                  // "", "cartao", "cheque"
    // The console's selection.
    QList<BaixaReceberGrava::TSelecionada> Selecionadas;
    rtl::Currency ConsoleBase, ConsoleReceived, Juros, Desconto;
    int DiasAtraso = 0;
    bool TodosComBoleto = false;
    int CodDepartamento = -1;
    bool LockInterestAndDiscount = false;
};
TBaixaReceberPedido& BaixaReceberPedido();

class TcadBaixaReceberF : public TForm {
public:
    explicit TcadBaixaReceberF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBaixaReceberF() override;

    // ---- Settlement state ----------------------------------------------------------------
    QString Origin, CallerTag, QuoteReference, PaymentMode;
    int DocumentInstalments = 0;
    rtl::Currency ConsoleBase, ConsoleReceived, TotalReceived, ChangeDue, Remaining;
    rtl::Currency TotalChange; // "Total Troco:", the change columns added up
    bool Settled = false;
    struct TKeptReceipt {
        int Recibo = -1, EmpresaRecibo = -1, ReciboFiscal = -1, EmpresaReciboFiscal = -1;
        rtl::Currency VlFiscal;
    } KeptReceipt;
    struct TRowCopy {
        int CodCliente = 0, NotaFiscal = 0, Parcela = -1, ReceberNrParcelas = -1, TpCobranca = -1, CodDepartamento = 0;
        QString Nf, NomeRazao, Status, Descricao;
        qint64 NrCartao = 0;
    } RowCopy;
    struct TConsoleInstalment {
        int Parcela = 0, Total = 0;
    } ConsoleInstalment;
    BaixaReceberGrava::TResultado Result;
    // The boxes' texts when the posting began, for the settlement receipt.
    ReciboBaixaRules::TBaixa ReceiptCopy;
    std::function<rtl::TDateTime()> Clock; // tests set it

    // ---- Working row ---------------------------------------------------------------------
    BaixaReceberRules::TValores Valores;
    rtl::TDateTime DtVencimento = 0, DtPgto = 0;

    // ---- Components ----------------------------------------------------------------------
    TEdit *edtVencimento, *edtDiasVenc, *edtVlParcela, *edtJuros, *edtDescR, *edtDescP, *edtReceber;
    TButton* btnC;
    TEdit *edtDinheiro, *edtBanco, *edtParcelas, *edtAutorizacao, *edtBoleto, *edtAparelho, *edtPermuta, *edtCredito,
        *edtTotalCheque, *edtDtPgto;
    TLabel *lblTipo, *lblParcelas, *lblAutorizacao, *lblConta, *lblCredito, *lblUsuario, *lblComissao;
    TComboBox *cbTipo, *cbConta, *cbContaBoleto, *cbUsuario, *cbCobrador;
    TButton* btnNovo;
    TLabel *lblRecebido, *lblTroco, *lblRestante;
    TGroupBox* gbCheques; // "RECEBIMENTO CHEQUE"
    TStringGrid* grdCheques;
    TPopupMenu* pmCheques;
    TMenuItem *miIncluirCheque, *miAlterarCheque, *miExcluirCheque;
    TGroupBox* gbTroco; // "TROCO"
    TEdit *edtTrocoDinheiro, *edtTrocoCredito;
    TGroupBox* gbTrocoCheque; // "TROCO EM CHEQUE"
    TStringGrid* grdTrocoCheques;
    TPopupMenu* pmTroco;
    TMenuItem *miChequeEmpresa, *miChequeTerceiros, *miExcluirTroco;
    TLabel* lblTotalTroco;
    TButton *btnBaixar, *btnCancelar;

    ChequesRules::TPendingCheques Recebidos, Troco; // cached until the posting

    void Calcula();
    void AmountLeft(TEdit* box);
    // Letters in an amount box: refused with its message, the focus back in it.
    bool RefusedAmount(TEdit* box);
    void TipoChange();
    void DescPercentLeft();
    void IncluirCheque();
    void AlterarCheque();
    void ExcluirCheque();
    void btnBaixarClick();
    int Conta() const;
    int ContaBoleto() const;
    // The receipt after the posting: asked when offered; a failure is filed, never undoes it.
    void recibo();
    void ImprimeRecibo();
    void recibogrande();

private:
    TDatabase* db_;
    QList<int> accounts_, users_, collectors_;
    QList<double> collectorRates_;
    QList<rtl::Currency> collectorFees_;
    TBaixaReceberPedido pedido_;
    QString descPercentAtEntry_;
    bool showing_ = false;
    bool refusing_ = false; // a box's letters are being refused: the exits it causes change nothing
    BaixaReceberRules::TComissao comissao_;
    int autorizou_ = -1; // the master password's user for a discount above the limit

    void Build();
    void FormShow();
    void LoadRow();
    void LoadLists();
    void ReadBoxes();
    void IncluirChequeEmpresa();
    void ShowValues();
    void ShowCheques();
    void ReceivingUser();
    void Commission();
    bool Right(const char* column) const;
    rtl::TDateTime Now() const;
};

namespace cadBaixaReceberU {
// Registers the screen with the main window ("TcadBaixaReceberF").
void RegisterScreen();
} // namespace cadBaixaReceberU
