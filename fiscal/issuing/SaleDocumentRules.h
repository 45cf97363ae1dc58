#pragma once
// Rules of the sale-to-document builder over plain row values, without a form or a database:
// the dialog presets, the series and the key parts, the document slot of the sale, the declared
// quantity and values of a line, the item values with their TXT texts, the tax choices of an
// item, the payments, duplicates and billing, and the remarks. The builder reads the rows and
// calls these; each rule is tested on its own.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace issuing::sale {

using rtl::Currency;

// A number in the TXT layout: the mask's decimals with "." whatever the program's settings.
QString TxtNumber(const QString& mask, double value);
QString TxtNumber(const QString& mask, Currency value);
// Blank for zero, else two decimals with ".".
QString TxtMoneyOrBlank(Currency value);

// ---- Dialog presets and answers ------------------------------------------------------------

inline const QString kSimplesText = QStringLiteral(
    "DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL E NAO GERA DIREITO A CREDITO FISCAL DE ICMS, "
    "DE IPI E DE ISS.");
inline const QString kEstornoNature = QStringLiteral("999 Estorno de NF-e não cancelada no prazo legal");
inline const QString kContingencyJustification = QStringLiteral("Servidor da Sefaz Indisponível!");

// "Obs Fiscal" from the company's CRT and its PROCON remark.
QString FiscalRemarkPreset(const QString& crt, const QString& obsProcon);

// The CND warning of the dialog: hidden unless the remark names a CND with a readable date
// after "VALIDADE"; the first "00" of the caption becomes the days left (0 once past).
struct TCndWarning {
    bool Visible = false;
    int Days = 0;
    bool Red = false; // seven days or fewer
    QString Caption;
};
TCndWarning CndWarning(const QString& remark, const QString& caption, rtl::TDateTime today);

// A nature text cut to the 60 characters of the document: 57 and "...".
QString CutNature(const QString& text);
// The nature of "B|": the sale's CFOP nature without accents in capitals, or the reversal text.
QString NatureText(const QString& cfopNature, bool estorno);
// The items of the dialog's nature list.
QStringList NatureItems(const QString& situacaoDocumento, const QString& cfopNature);

// 900 in contingency; else the typed series, 1 when it is not a number.
int IssueSeries(bool contingency, const QString& typed);
// The emission type of the key and the document.
int EmissionType(bool contingency, bool nfce);
// A contingency justification is typed, at least 15 characters once trimmed.
bool ValidJustification(const QString& text);

// ---- Access key ----------------------------------------------------------------------------

// The 44 digits of a stored key whatever prefix it carries ("NFe", blanks); empty when it does
// not hold 44 digits at its end.
QString KeyDigits(const QString& key);
// nNF: digits 26 to 34; 0 when the key holds no 44 digits.
int KeyNumber(const QString& key);
// cNF: digits 36 to 43, as the key was built.
QString KeyNumericCode(const QString& key);
// The stored key is kept when it carries the dialog's number; otherwise a new one is built.
bool KeepStoredKey(const QString& storedKey, int issueNumber);

// ---- Sale columns --------------------------------------------------------------------------

// 1 or 2: the slot of the sale that takes this document.
int DocumentSlot(const QString& nfEmissor, const QString& statusNota, const QString& modelo2, bool nfce);

// ---- Lines: declared columns and item values ------------------------------------------------

enum class TValueMode { Normal, Promotional, Reduced };

// The keyboard modes count only when the company allows them.
TValueMode ValueMode(bool allowed, bool shift, bool ctrl, const QString& reducedRateText);

struct TSaleLine {
    Currency Qtde, VlUnit, VlBruto, VlVendido, Desconto, VlIcmsSubst, VlOutrasDesp, VlFrete, VlSeguro;
    Currency VlPromocao, QtEstoqueFiscal;
    // The declared columns as stored.
    Currency QtTransmitida, QtFiscal, BrutoTransmitido, DescTransmitido;
};

struct TCompanyStock {
    bool OnlyFiscal = false;      // EMPRESA_NFEAPENASFISCAL "S"
    bool StockControlled = false; // EMPRESA_BO_ESTOQUE_FISCAL "S"
};

struct TDeclared {
    Currency Qt, QtFiscal, Bruto, Desc;
    bool CutToStock = false; // the fiscal stock covered less than the sold quantity
};
TDeclared DeclaredColumns(const TSaleLine& line, const TCompanyStock& company, TValueMode mode, bool discountOnNote);

struct TItemValues {
    QString QCom, VUnCom, VProd, VDesc; // TXT texts
    double UnitValue = 0;               // the unit text read back
    Currency Product;                   // product value
    Currency NetGrowth, DiscountGrowth;
    std::optional<Currency> NewDiscount; // a surcharge's discount, stored back
};
TItemValues ItemValues(const TSaleLine& line, const TDeclared& declared, TValueMode mode, bool discountOnNote);

// ---- Item taxes ------------------------------------------------------------------------------

struct TIcmsTexts {
    QString Rate = QStringLiteral("0"), Value = QStringLiteral("0");
};
TIcmsTexts IcmsTexts(Currency product, double aliqDentro, double aliqFora, const QString& customerDoc, bool produtor,
                     const QString& rgIe, const QString& customerUF, const QString& companyUF);

// The recipient's IE of "E|".
QString RecipientIE(const QString& tipoCliente, bool produtor, const QString& rgIe, bool nfce);
// indIEDest: 0 contributor, 1 exempt, 2 non-contributor; nullopt keeps the loaded value.
std::optional<int> RecipientIndicator(const QString& customerDoc, bool produtor, const QString& ie);

// The interstate destination share of a company in MT.
struct TDestShareRates {
    Currency Inside = 17, Interstate = 12; // company settings
};
struct TDestShare {
    Currency vBCUFDest, pICMSUFDest, pICMSInter;
    std::optional<Currency> pICMSInterPart; // nullopt leaves it as loaded
};
std::optional<TDestShare> DestinationShare(const QString& companyUF, const QString& firstCfop, int year,
                                           const TDestShareRates& rates);

// A CFOP of an export: CSOSN 300 for the Simples Nacional, else CST 41; nullopt otherwise.
struct TExportTax {
    bool Csosn = false;
    QString Code;
};
std::optional<TExportTax> ExportTax(const QString& cfop, bool simples);
// PIS and COFINS go to CST 04 with zero values.
bool PisCofinsMonophase(const QString& icmsCst, const QString& crtEsp);
// The item's CSOSN (empty: none) from the line's CST.
QString ItemCsosn(const QString& lineCst, bool simples, const QString& recipientDoc, bool produtor,
                  const QString& recipientIE);

// ---- Payments ----------------------------------------------------------------------------------

struct TReceivable {
    rtl::TDateTime Vencimento = 0;
    Currency Parcela, Dinheiro, Juros, Troco, Cheque, Banco, Cartao, CredCli, Deposito, Boleto;
    QString Autorizacao;
};

struct TPaymentForm {
    QString Forma, CnpjCartao, Bandeira, Documento, Vencimento;
    Currency Valor;
};

struct TPayment {
    QString tPag;
    Currency vPag;
    QString xPag{}; // of the means "99"
    bool Card = false;
    QString CNPJ{}, tBand{}, cAut{};
};

struct TDuplicate {
    QString nDup;
    rtl::TDateTime dVenc = 0;
    Currency vDup;
};

struct TPaymentInput {
    bool Nfce = false;
    bool FormsMode = false; // payment forms instead of receivables
    bool Return = false;    // nature of a return
    Currency vNF;           // net total before IPI
    Currency Ipi;           // the items' IPI total
    QString BillingNumber;
    std::vector<TReceivable> Receivables;
    std::vector<TPaymentForm> Forms;
    rtl::TDateTime Now = 0;
};

struct TPaymentResult {
    std::vector<TPayment> Payments;
    std::vector<TDuplicate> Duplicates;
    Currency vNF; // with the IPI
    bool Billing = false;
    QString nFat;
    Currency vOrig, vLiq;
    bool OtherIndicator = false; // indPag 2 (payment forms with duplicates)
};
TPaymentResult Payments(const TPaymentInput& in);

// ---- Remarks -------------------------------------------------------------------------------------

// The sale's observation for "Z|": up to seven line breaks as blanks, no accents, trimmed.
QString FoldedObservation(const QString& observacao);
// InfCpl of "Z|".
QString TxtAdditionalInfo(const QString& references, bool obsNfe, int nf, const QString& fiscalRemark,
                          const QString& observacao);
struct TRemarkInput {
    QString References, FiscalRemark, Observacao, StandardRemark;
    bool ObsNfe = false, Nfce = false, FixedNfe = false, FixedNfce = false;
    int Nf = 0;
    Currency vNF;
    double CreditRate = 0; // EMPRESA_ALIQ_CRED_ICMS
};
// infCpl of the model after the items.
QString AdditionalInfo(const TRemarkInput& in);
// The service-order reference list grown by one line's reference.
QString AddReference(const QString& list, const QString& reference);
QString TrimReferences(const QString& list);

} // namespace issuing::sale
