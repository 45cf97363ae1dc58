#pragma once
// How the sale document screen is reached and how it reaches the screens of later subsystems.
// The document screen registers itself with the main window ("TcadVendaF.Create" after the
// login, "TcadVendaF" to show it); the screens it opens are looked up by class name through
// PrincipalScreens, and a command whose screen is not registered stays disabled.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/CadVendaTransporteDados.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDataSet;
class TDatabase;
class TDataSource;
class TcadVendaF;

namespace SalesScreens {

// What the document screen hands to the sales browser (TpesqVendaF) before showing it, and what
// it reads back.
struct TBrowserRequest {
    QString ModeText; // "SONFE" in stay and rental mode, else empty
    bool FromDocumentScreen = false;
    bool TickAllKinds = false;     // tick the seven kinds of its check group
    bool Modal = true;             // rental mode shows it without waiting
    bool Picked = false;           // out: a document was picked
    bool AskInstalmentTab = false; // out: "Alterar Venda" asked for the tab "Receber"
    int PickedKey = -1;            // out: its NOTA_FISCAL, -1 = none
};
TBrowserRequest& BrowserRequest();

// What the sales browser's "Alterar Forma Pgto - PDV" hands to the checkout
// ("TcadFecharVendaF.FormaPgto", registered by the checkout): the recorded sale whose payment is
// redone.
struct TPaymentChangeRequest {
    int Sale = 0;
};
TPaymentChangeRequest& PaymentChangeRequest();
// True while the point-of-sale screen shows the sale screen; the browser's sale menu reads it.
bool& SaleScreenFromPos();
// Sets it for its own life when `on` (the point-of-sale screen around its opening of the screen).
struct TSaleScreenFromPos {
    explicit TSaleScreenFromPos(bool on) : was_(SaleScreenFromPos()) { SaleScreenFromPos() = was_ || on; }
    ~TSaleScreenFromPos() { SaleScreenFromPos() = was_; }
    TSaleScreenFromPos(const TSaleScreenFromPos&) = delete;
    TSaleScreenFromPos& operator=(const TSaleScreenFromPos&) = delete;

private:
    bool was_;
};

// What the receivables console hands to the sales browser ("TpesqVendaF.ContasReceber") on the
// double click of a container company's receivable: its document, or, in the console's customer
// state, its customer.
struct TBrowserConsoleRequest {
    int Document = 0;
    int Customer = 0;
    bool CustomerState = false;
};
TBrowserConsoleRequest& BrowserConsoleRequest();

// What the document screen hands to the receivables console (TcadConsultaReceberF) or the payables
// console (TcadConsultaPagarF) before showing it modally in document mode.
struct TConsoleRequest {
    bool DocumentMode = false;
    QString NumberFilter;  // NF (receivables) or NF_ENTRADA (payables)
    int CustomerCode = -1; // receivables only
    // The point of sale's F4: the console opens on this customer box text ("code-name") alone.
    bool PorCliente = false;
    QString CustomerText;
    // The sales browser's "Contas a Receber" (container mode): the console opened from the
    // browser on the customer box text; with the Ctrl key held, also on the document number
    // (NumberFilter) with the first eight "Filtrar Parcelas" options ticked (AllKinds).
    bool FromBrowser = false;
    bool AllKinds = false;
    // The card table's end of game ("Ver Débitos"): the console opens on the customer box text
    // (CustomerText) and searches at once, its selection options as they are, with the prize
    // still to settle as its amount.
    std::optional<rtl::Currency> Amount;
};
TConsoleRequest& ConsoleRequest();

// The hotel's check-out print dialog (TcadTrocaProdutosF), opened by name before the stay print:
// the stay, then what it hands back: confirmed with "Imprimir", the lodging only, and the
// lodging summary line printed in place of the detail (empty: the detail).
struct TCheckoutPrint {
    int Sale = 0;
    bool Confirmed = false;
    bool LodgingOnly = false;
    QString Summary;
};
TCheckoutPrint& CheckoutPrint();

// The customer's purchase history ("Hist."), registered by the history screen's area; empty
// until then, and the command says the screen is not available yet.
using TLastPurchases = std::function<void(int customerCode)>;
TLastPurchases& LastPurchases();

// The key of the point-of-sale screen's current sale (the print hand-over); -1 when none.
using TPosSaleKey = std::function<int()>;
TPosSaleKey& PosSaleKey();
// What the point-of-sale screen publishes of its current sale while it exists, for the A4 prints
// of the sale screen (PosSaleKey gives its Key); unset while there is no point-of-sale screen.
struct TPosSale {
    int Key = -1; // the NOTA_FISCAL the sale screen opens
    int LookupSaleNumber = 0;
    QString Identification;                                              // NOTA_IDENTIFICACAO
    int Table = 0;                                                       // NOTA_MESA
    QString Delivery;                                                    // VENDA_ENTREGAR
    QString DeliveryPayment, DeliveryPhone, DeliveryPlace, DeliveryNote; // VENDA_ENTREGAR_PARA, _TELEFONE, _LOCAL, _OBS
    int Seller = 0;                                                      // COD_FUNCIONARIO of the current line
    QString ReceivableAddress;                                           // RECEBER_END_ENTREGA
};
using TPosSaleSource = std::function<TPosSale()>;
TPosSaleSource& PosSale();

// Gives the screen the sale item form (created once).
void AttachLineForm(TcadVendaF& screen);
// The payment-plan lookup for the document screen's plan picker: the caller sets the group and
// the picker's text; the lookup fills the chosen plan's values (ChosenPlanCode -1: none).
struct TPlanLookupRequest {
    int GroupFilter = -1;
    QString SearchText;
    int ChosenPlanCode = -1;
    QString PlanDescription;
    int PlanInstalments = 0;
    int PlanFirstDueDays = 0;
    bool PlanWithEntry = false;
    rtl::Currency PlanInterest, PlanSurcharge, PlanMinEntryPercent;
};
using TPlanLookup = std::function<void(TPlanLookupRequest& request)>;
TPlanLookup& PlanLookup();
// The financing rates register (the rate picker's "Novo"): create, show modally, free.
using TFinanScreen = std::function<void()>;
TFinanScreen& FinanScreen();
// The card fee calculator ("Calcular Antecipação") for a gross total and its cost.
using TCardFeeCalculator = std::function<void(rtl::Currency grossTotal, rtl::Currency totalCost)>;
TCardFeeCalculator& CardFeeCalculator();

// What the document screen hands to the settlement dialogs (TcadBaixaReceberF, TcadBaixaPagarF)
// after a committed save whose first instalment is already due: the stored row to settle (its
// REC_CODIGO or CD_CONTASPAGAR), the document, and for a payable the figures the dialog starts with.
struct TSettlementRequest {
    int DocumentKey = -1;
    int RowKey = -1;
    bool LockInterestAndDiscount = false; // "Juros*", "Desc (R$)" and "Desc (%)" disabled
    int DaysLate = 0;
    int Department = -1;
    rtl::Currency Amount;
};
TSettlementRequest& SettlementRequest();

// The account group and department lookups of the purchase's payables panel, registered by the
// finance screens: the database and the typed text in, the chosen code (-1 for none) and its name
// out. Until they are registered those two pickers stay disabled.
struct TFinanceChoice {
    int Code = -1;
    QString Name;
};
using TFinanceLookup = std::function<TFinanceChoice(TDatabase* db, const QString& typed)>;
TFinanceLookup& GroupLookup();
TFinanceLookup& DepartmentLookup();

// What the document screen tells the fiscal document manager (TcadNFeF) before showing it: open
// on the sale's document already sent, or generate it at once.
struct TFiscalManagerRequest {
    bool NotaExistente = false;
};
TFiscalManagerRequest& FiscalManagerRequest();

// What the document screen tells the freight dialog (TcadFreteF) before showing it: the origin
// municipality of the row ("-1" for a new row) and its city text, and the freight row it hands
// the dialog with the row's database. The dialog edits that row in place and posts it on
// "F4 - Salvar"; without a row it does not open.
struct TFreightRequest {
    QString IbgeOrigem;
    QString CidadeOrigem;
    TDataSource* Row = nullptr;
    TDatabase* Db = nullptr;
};
TFreightRequest& FreightRequest();

// The purchase screen whose "Notas à Lancar" last opened the state portal screen
// (TcadConfereEntradaF), which hands a chosen key back to it.
TcadVendaF*& PurchaseCheckCaller();

// The service invoice's hand-over, filled by the NFS-e area (its model, web services, DANFSE and
// the description dialog TcadDescNFSeF). Until Descricao and Envia are set "F11 - NFS-e" stays
// disabled. Every function raises with the provider's or the component's message on failure.
struct TNfseDescricao {
    QString TipoCliente, CpfCnpj;  // in
    QString Servico, Valor, Email; // in: the proposal; out: as the user left them
    bool Confirmado = false;       // out
    bool IssRetido = false;        // out: "Empresa tem ISS Retido?" (a "JURÍDICA" taker only)
};
struct TNfseEnviada {
    QString Protocolo, Arquivo; // the batch's protocol, the saved NFS-e XML
    QString Numero;             // the NFS-e number the provider answered; empty when none
};
struct TNfseService {
    std::function<void(TNfseDescricao&)> Descricao;
    std::function<TNfseEnviada(const CadVendaNfse::TNfse&, const CadVendaNfse::TConfigNfse&)> Envia;
    std::function<void(const QString& arquivo, const CadVendaNfse::TConfigNfse&)> Cancela; // code "1"
    // Prints the stored NFS-e through the DANFSE; the PDF's file name.
    std::function<QString(const QString& arquivo, const CadVendaNfse::TConfigNfse&)> Imprime;
    std::function<void(const QString& arquivo, const QString& to, const QString& subject, const QStringList& message)>
        EnviaEmail;
    // The provider of a municipality code, from the providers' city file; empty when unknown.
    std::function<QString(int codigoMunicipio, const QString& iniFolder)> Provedor;
};
TNfseService& NfseService();
// The lookups of the transport pages that belong to the fiscal issuing screens: the municipality
// lookup (TcadBuscaMunicipioF: the typed text in, the IBGE code (-1 none), name and state out),
// the issued-key lookup (TcadBuscaChaveF) and the insurer search (TcadBuscaSeguradoraMDFEF).
// Until they are registered, their edits and buttons stay disabled.
struct TMunicipioChoice {
    int Code = -1;
    QString Name, Uf;
};
using TMunicipioLookup = std::function<TMunicipioChoice(TDatabase* db, const QString& typed)>;
TMunicipioLookup& MunicipioLookup();
struct TChaveChoice {
    bool Chosen = false;
    QString Key, Ibge, Municipio, Uf;
};
using TChaveLookup = std::function<TChaveChoice(TDatabase* db)>;
TChaveLookup& ChaveLookup();
struct TSeguradoraChoice {
    bool Chosen = false;
    QString Nome, Cnpj, Apolice, Averbacao;
};
using TSeguradoraLookup = std::function<TSeguradoraChoice(TDatabase* db)>;
TSeguradoraLookup& SeguradoraLookup();

// The CT-e and MDF-e hand-over to the fiscal issuing screens and the XML layer: the issue dialog
// (TcadNF_EmissorF), the document built from the gathered values and its XML written into a file,
// and the fiscal document manager
// (TcadNFeF, opened with NotaExistente set for the kind 2 CT-e or 3 MDF-e of the sale). Until it
// is registered, "CRL+T - CT-e" and "CTR+M - MDF-e" say they are not available yet.
struct TEmissorRequest {
    bool Mdfe = false;
    QString Numero;                     // the proposal in; the typed number out
    QDateTime DataEmissao;              // now in; the typed one out
    QString Cfop, Natureza;             // CT-e: the CFOP and the nature list's item
    bool CarregamentoPosterior = false; // MDF-e: "Com carregamento posterior", out
};
struct TTransportHandOver {
    std::function<bool(TEmissorRequest& request)> Emissor; // false: closed without confirming
    std::function<void(const CadVendaTransporte::TCteDados& cte, const QString& path)> SalvaCte; // throws
    std::function<void(const CadVendaTransporte::TMdfeDados& mdfe, const QString& path)> SalvaMdfe;
    std::function<void(int modelo, int venda)> Gerenciador;
    bool Producao = false; // the components' environment
    explicit operator bool() const { return Emissor && SalvaCte && SalvaMdfe && Gerenciador; }
};
TTransportHandOver& TransportHandOver();

// What the document screen and its item form tell the CFOP search (TPesqCfopF) before opening
// it: the row whose COD_CFOP a chosen code goes into (none: the search only shows the codes) and
// the code typed so far. Reset after each opening.
struct TCfopSearchRequest {
    enum class TTarget { Sale, SaleItem, None };
    TTarget Target = TTarget::Sale;
    TDataSet* Row = nullptr;
    QString Typed;
};
TCfopSearchRequest& CfopSearchRequest();

// Registers the document screen and the screens around it with the main window.
void RegisterScreens();
// Registers the document screen itself ("TcadVendaF.Create", "TcadVendaF.Reload", "TcadVendaF")
// and its customer history.
void RegisterSaleScreen();
// Registers the payment registers, the plan lookup, the card fee calculator and the proposals.
void RegisterPaymentScreens();
// Registers the garments dialog and the quick sale.
void RegisterSatelliteScreens();
// Registers the compact and stay prints of "F8 - Imp.Venda" and the merge dialog.
void RegisterPrintScreens();

} // namespace SalesScreens
