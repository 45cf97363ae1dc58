#pragma once
// Pure routines of the point of sale's header and delivery fields, its customer identification
// and bill merge, and its service-number panel: the phone forms, the delivery texts, the checks
// of a typed table number, the numbering of identified bills, the credit check and the merge
// statements. Nothing here touches a widget or the database.

#include "platform/rtl/Currency.h"
#include "pos/cadVendaMercadoRules.h"

#include <QDateTime>

#include <optional>

namespace cadVendaMercadoRules {

// ---- Phones ----------------------------------------------------------------------------------

// The three forms a delivery phone is searched by: as typed, without the digit after the area
// code, and with a "9" put after the area code.
struct TPhoneForms {
    QString Typed, WithoutDigit, WithNine;
};
TPhoneForms PhoneForms(const QString& typed);
int PhoneDigits(const QString& typed);

// ---- Delivery texts --------------------------------------------------------------------------

// The identification taken from an earlier delivery: a trailing " HH:MM" time dropped.
QString FoundIdentification(const QString& identification);
// The address of the customer register: ", S/N" without a number, the reference and the
// neighbourhood (the registered one first) after " - ".
QString RegisterAddress(const QString& address, const QString& number, const QString& reference,
                        const QString& neighbourhoodName, const QString& neighbourhoodText);
// The address the delivery customer search writes.
QString SearchAddress(const QString& address, const QString& number, const QString& neighbourhoodName,
                      const QString& neighbourhoodText);
QString AddressQuestion(const QString& address);
struct TLastSale {
    QString Date; // DT_VENDA as the field shows it
    rtl::Currency Total{};
};
// "Últimas Vendas:" and at most three sales; empty without sales.
QString LastSalesText(const QList<TLastSale>& sales);
// The statements of the phone lookup; sale: the current sale's NOTA_FISCAL (0: none).
TSqlText LastDeliverySql(const TPhoneForms& phones, int sale);
TSqlText RegisterPhoneSql(const TPhoneForms& phones);
TSqlText LastSalesSql(const TPhoneForms& phones, int sale);
// The caller history: deleted and zero-gross sales left out, newest first.
TSqlText PhoneHistorySql(const TPhoneForms& phones);
// A delivery paid in cash takes the change to bring: the payment form chosen on the screen or
// the one the sale row holds (NOTA_FORMAPGTO_ENTREGA) is "DINHEIRO".
bool DeliveryInCash(const QString& chosenForm, const QString& saleForm);

// ---- Table, comanda and seller fields --------------------------------------------------------

// Key presses: true when the character passes (a blank never does; a ',' not while the code
// field holds one).
bool TableKeyPasses(QChar key, const QString& codeFieldText);
bool ComandaKeyPasses(QChar key);
bool SellerKeyPasses(QChar key, const QString& codeFieldText);
// A product barcode read into the table field: a value above 9999999999.
bool TableTextIsBarcode(const QString& text);
// The comanda limit: the message when the number is refused, else empty.
QString ComandaLimitRefusal(const QString& maxComanda, bool tableKind, const QString& typed);
// A text of exactly 8 characters is cut to its first 7.
QString CutComanda(const QString& typed);
// The number of a comanda card: only a whole number is one ('-', ',' and '*' make none).
std::optional<qint64> ComandaCardNumber(const QString& typed);

// ---- Neighbourhood field ---------------------------------------------------------------------

// Where a key moves from the neighbourhood field: Enter with a text, or Down, into the list of
// matches while it shows, unless the text is still the one the field was entered with; else Enter
// (and Down) on to the next field, Esc back to the one before; any other key stays.
enum class TFieldMove { Stay, Next, Back, List };
TFieldMove NeighbourhoodKey(bool enter, bool down, bool escape, const QString& text, const QString& entered,
                            bool listShown);

// ---- Identification --------------------------------------------------------------------------

// The lowest or highest open bill number among the identified ones, by name.
TSqlText NameBillNumberSql(bool lowest, bool onlyTables, int partnerCash);
// ... and by fingerprint.
TSqlText FingerprintBillNumberSql(bool lowest, int partnerCash);
// The bill's new number: the lowest − 1 with the header panel shown, else the highest + 1; only
// tables: always the highest + 1. A bill already numbered (threshold or more) keeps its number.
int IdentifiedBillNumber(int current, int threshold, bool headerVisible, bool onlyTables, int lowest, int highest);
QString LimitText(const rtl::Currency& limit);

struct TCreditCheck {
    rtl::Currency Total;       // the sale's TOTAL_LIQUIDO
    rtl::Currency PendingLine; // the net value of the line being inserted (0: none)
    rtl::Currency Limit;
    bool NoLimit = false;
    bool Overridden = false;
};
// True when the sale still fits the customer's credit without asking.
bool CreditFits(const TCreditCheck& c);

// ---- Merge -----------------------------------------------------------------------------------

// The newest open bill of a comanda (byComanda) or of a customer; the key as parameter.
TSqlText MergeSourceSql(bool byComanda, qint64 key);

// ---- Service-number panel --------------------------------------------------------------------

QString PanelMessage(const QString& tradeName, const QString& number);

// ---- Delivery phone prefix ------------------------------------------------------------------

// What an empty delivery phone starts with: the company's area code, "(66)" without one.
QString PhonePrefix(const QString& areaCode);

// ---- After a merge ---------------------------------------------------------------------------

// What the screen finds the merged bill by: the comanda's table when merged by comanda, else the
// customer it is for (the walk-in one is no one); a bill found by neither is loaded by its number.
struct TMergeReload {
    int Table = 0;     // 0: not by table
    int Customer = -1; // below 1: not by customer
    int Sale = 0;      // the bill's number when found by neither, else 0
};
TMergeReload MergeReload(bool byComanda, int table, int customer, int consumer, int sale);

} // namespace cadVendaMercadoRules
