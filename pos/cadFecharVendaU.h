#pragma once
// "Fechar Venda": the checkout of a counter sale. It edits a payment row of its own and shows the
// sale on a row of its own that only shows it (the point-of-sale screen holds and stores the
// sale's changes; without the screen, the header writer), splits the amount due over the forms of
// payment, applies the discount and the waiter's fee and shows the change; the recording itself
// is reached through Recording().

#include "finance/cash/ChequesRules.h"
#include "platform/vcl/Forms.h"
#include "pos/cadFecharVendaRules.h"
#include "sales/SaleLines.h"

#include <functional>
#include <memory>

class TcadVendaMercadoF;
namespace PosHeaderWriter {
class TRowOfSale;
}

class TcadFecharVendaF : public TForm {
public:
    // pos: the point-of-sale screen whose sale is closed, its sale row copied; null from the
    // sales browser, which calls UseOwnRows (db: the database then, dadosF's when null).
    explicit TcadFecharVendaF(TcadVendaMercadoF* pos, QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadFecharVendaF() override;

    // The recording of the closed sale; set by the recording's registration (and by tests).
    static std::function<void(TcadFecharVendaF&)>& Recording();

    TcadVendaMercadoF* Pos;
    TDatabase* Banco;
    TDataSource* dsReceber; // tbReceber
    TDataSource* dsVenda;   // tbVenda
    TTable* tbReceber;      // RECEBER, the payment row being typed (never posted: the recording writes it)
    TTable* tbVenda;        // VENDA, the sale closed or the recorded sale whose payment is redone
    TTimer* Timer1;

    // ---- Left column: the payment fields ----
    TPanel* Panel1;       // main panel
    TLabel* Label4;       // "Cartão"
    TDBEdit* suiDBEdit6;  // cash VL_REC_DINHEIRO
    TDBEdit* suiDBEdit1;  // debit VL_REC_BANCO
    TDBEdit* suiDBEdit9;  // credit card VL_CARTAO_CREDITO
    TDBEdit* suiDBEdit10; // PARCELAS_CARTAO
    TDBEdit* suiDBEdit15; // REC_AUTORIZACAO_CARTAO
    TDBEdit* suiDBEdit2;  // cheque VL_REC_CHEQUE
    TButton* FlatButton8; // cheques issued by others
    TDBEdit* suiDBEdit13; // voucher VL_REC_CONTRAVALE
    TDBEdit* suiDBEdit14; // others VL_REC_OUTROS
    TDBEdit* suiDBEdit4;  // discount value VL_DESCONTO
    TDBEdit* suiDBEdit3;  // discount percentage PC_DESCONTO
    TButton* FlatButton2; // "F&idelidade"
    // ---- Right column ----
    TEdit* FlatEdit8;            // customer name
    TButton* suiButton2;         // "A&lterar"
    TButton* suiButton13;        // "&Novo"
    TEdit* FlatEdit2;            // "Identificação Cupom"
    TEdit* FlatEdit1;            // "CPF/CNPJ:"
    TCheckBox* suiCheckBox1;     // " DEIXAR TROCO COMO CRÉDITO"
    TCheckBox* suiCheckBox2;     // "NÃO GERAR COB."
    TCheckBox* suiCheckBox3;     // "SEM JUROS"
    TDBEdit* suiDBEdit11;        // "CRÉDITO ATUAL"
    TDBEdit* suiDBEdit12;        // "CRÉDITO UTILIZADO" VL_REC_CREDCLI
    TPanel* Panel7;              // limits
    TDBCheckBox* suiDBCheckBox1; // " Para Entrega"
    TDBMemo* suiDBMemo1;         // RECEBER_END_ENTREGA
    TDBEdit* suiDBEdit16;        // VL_RESTANTE
    TDBEdit* suiDBEdit5;         // RECEBER_NRPARCELAS
    TButton* FlatButton13;       // "FECHAR"
    TDBCheckBox* suiDBCheckBox2; // "A PRAZO"
    TDBEdit* suiDBEdit7;         // RECEBER_DIASVENC
    TDBEdit* suiDBEdit8;         // RECEBER_DIAD
    TLabel* Label1;              // instalment value
    // ---- Bottom band: each figure over its black shadow ----
    TLabel* Label24;  // "&TAXA GARÇON:" / "VALOR JUROS:"
    TLabel* Label2;   // shadow of Label29
    TLabel* Label29;  // fee
    TLabel* Label22;  // "VALOR CONTA:"
    TLabel* vlCompra; // shadow of Label28
    TLabel* Label28;
    TLabel* Label23; // "TOTAL PAGO:"
    TLabel* vlPago;  // shadow of Label27
    TLabel* Label27;
    TLabel* Label25;      // shadow of Label18
    TLabel* Label18;      // "DÉBITO" / "TROCO" / "C.VALE"
    TLabel* vlTroco;      // shadow of Label26
    TLabel* Label26;      // balance amount
    TButton* FlatButton1; // change as voucher or money
    TPanel* Panel6;       // "DEVOLUÇÃO"

    // ---- State ----
    int CustomerCode = -1;
    bool ChangePaymentMode = false;
    bool ReturnMode = false;
    bool PartialPayment = false;
    bool Closing = false;
    bool KeysBlocked = true;
    QString PaymentKind;
    int ReceiptKey = 0;
    rtl::Currency WaiterFee;
    // The waiter's fee as the sale's line while the dialog is open: never stored (the fee is paid as
    // the payment row's interest).
    std::optional<SaleLines::TNewLine> FeeLine;
    rtl::Currency InterestAmount;
    rtl::Currency CardChargeAmount;
    bool ChangeKindChosen = false;
    bool CardCoversRest = false;
    bool OutOfStateCustomer = false;
    bool CustomerBlocked = false;
    QString CustomerCardCode;
    QString ClubCardText;
    bool LoyaltyApplied = false;
    bool InterestToggleCall = false;
    bool CorrectionPending = false;
    bool AccountDeclined = false; // "Não" to the bank account's question, once per checkout
    QString EntryText;
    bool SaleRecorded = false;
    int ReceiptNumber = 0;
    // Left by the recording for the end-of-sale screen: the amount on account, the donation
    // taken from the change, the customer credit used, the voucher handed in.
    rtl::Currency DeferredAmount;
    rtl::Currency DonationAmount;
    rtl::Currency CreditUsed;
    int UsedVoucherNumber = 0;
    // The cheques issued by others typed through "cheques de terceiros", recorded with the sale.
    QList<ChequesRules::TCheque> ChequesTerceiros;
    // Whether the last focus move came from Enter (the main window's Enter-as-Tab).
    std::function<bool()> EnterMovedFocus;

    // Redoing a recorded sale's payment: sets ChangePaymentMode, the sale row opened on the
    // recorded sale and put into edit.
    void UseOwnRows(int sale);
    TDataSet* Rows() const;    // the payment row behind dsReceber
    TDataSet* SaleRow() const; // the sale behind dsVenda
    int SaleNumber() const;
    // The sale row's edit given up, and the point-of-sale screen's with it.
    void DropSaleRowEdits();
    // Every change the checkout makes to the sale's header, on its row and on the point-of-sale
    // screen's.
    void ChangeSale(const cadFecharVendaRules::TSaleChange& change);
    // The sale row's change begun (the recording's opening does it too).
    void BeginSaleChange();

    // ---- The dialog ----
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, QChar& Key);
    void calcula();
    void encerra();
    void Timer1Timer(TObject* Sender);
    void dsReceberDataChange(TDataSource* Sender, TField* Field);
    void FlatButton8Click(TObject* Sender);
    void FlatButton13Click(TObject* Sender);
    void CadastraConta();
    // True while the balance indicator is red.
    bool Owed() const;

    // ---- Payment fields ----
    void PaymentEnter(TDBEdit* field);
    void PaymentExit(TDBEdit* field);
    void PaymentKeyDown(TDBEdit* field, Word& Key, TShiftState Shift);
    void PaymentKeyPress(TDBEdit* field, QChar& Key);
    void PaymentClick(TDBEdit* field);
    void suiDBEdit1Exit(TObject* Sender);
    void suiDBEdit9Exit(TObject* Sender);
    void suiDBEdit3Exit(TObject* Sender);
    void suiDBEdit4Exit(TObject* Sender);
    void suiDBEdit4Click(TObject* Sender);
    void suiDBEdit5Exit(TObject* Sender);
    void suiDBEdit12Exit(TObject* Sender);
    void suiCheckBox2Click(TObject* Sender);
    void suiDBCheckBox1Click(TObject* Sender);
    void suiDBCheckBox2Click(TObject* Sender);

    // ---- Customer side ----
    TTable* tbCliente;          // CLIENTES, filtered on the dialog's active customer
    TDataSource* dsCliente;     // behind "CRÉDITO ATUAL"
    rtl::Currency SearchCredit; // the credit balance the last search returned
    QString SlipCustomerName;   // the customer name of the credit-consumption slip
    void FlatEdit8Enter(TObject* Sender);
    void FlatEdit8Click(TObject* Sender);
    void FlatEdit8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit8Change(TObject* Sender);
    // The customer search with the text typed (none from "Alterar"), and what it found.
    void SearchCustomer(const QString& typed);
    void suiDBLookupComboBox1Exit(TObject* Sender);
    void CreditoCliente();
    void tbClienteAfterScroll(TDataSet* DataSet);
    void suiButton13Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void FlatEdit1KeyPress(TObject* Sender, QChar& Key);
    void FlatEdit1Exit(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void suiCheckBox1Click(TObject* Sender);
    // The lines' CFOPs for a return or a customer of another state; the recording calls it in
    // its transaction.
    void AlteraCFOP();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildCustomerSide();
    void ResetToConsumer();
    void MoveCreditBack();
    void FilterCustomer(int code);
    void SetCustomerName(const QString& name);
    void DropSearchedCustomer(bool runCalcula);
    void RepriceForCustomer();
    void Build();
    void Wire();
    void SetShadow(TLabel* shadow, TLabel* label, const QString& caption);
    cadFecharVendaRules::TField FieldKind(TDBEdit* field) const;
    TField* Col(const char* name) const;
    rtl::Currency Money(const char* name) const;
    void SetMoney(const char* name, rtl::Currency value);
    bool Editing() const;
    bool IdentifiedCardCustomer() const;
    bool CardExit(TDBEdit* field, const char* column);
    bool BankAccountCheck(const char* column, TDBEdit* field);
    void MaxDiscountCheck(bool& refused);
    void Finish();
    void FinishKey(TDBEdit* field);
    bool HasFinishKey(TDBEdit* field) const;
    void FocusSafe(TControl* control);
    int Consumer() const;
    QString Empresa(const QString& column) const;
    QString Station(const QString& column) const;
    cadFecharVendaRules::TCalcState CalcState() const;
    cadFecharVendaRules::TPayment Typed() const; // the payment row's amounts as they stand
    // What is left to pay besides the card amount `card` (VL_REC_BANCO or VL_CARTAO_CREDITO).
    rtl::Currency RestBesides(const char* card) const;
    // The sale's totals stored through the document's write, shown as stored on the sale row and
    // on the point-of-sale screen's.
    void StoreSaleTotals(const SaleDocument::TTotalsWrite& w);
    // Columns a routine stored, shown on both rows.
    void ShowSaleStored(const SaleLines::TColumns& columns);
    // Columns the checkout sets on the sale, held on the screen's row (without the screen, in the
    // row's draft) and shown: stored with the next store, or dropped with the edits.
    void HoldSaleColumns(const SaleLines::TColumns& columns);
    // What is held stored now, with what every store of the sale adds.
    void StoreSale();
    // The sale row showing the screen's, as it holds it.
    void ShowScreensRow();
    bool calculating_ = false;
    // The sale row as a view of the sale when there is no point-of-sale screen.
    std::unique_ptr<PosHeaderWriter::TRowOfSale> ownRow_;
};

// The deferred interest taken off the sale is the sale lines'.
using SaleLines::RemoveSaleInterest;
// Chooses one of several card administrators (COD_CLIENTE); 0 when the cashier cancels. Set by
// the chooser's registration (and by tests); unset, the choice counts as cancelled.
std::function<int()>& ChooseCardAdministrator();
