#pragma once
// The date change, swap and pickup of a container-rental item, free of widgets: the row as the
// browser lists it, the pair rule, the layout of each mode, the extra days, the value of a
// container that came back full, the single prices of a split pair, the pickup form number, the
// checks of the save and each mode's writes in one transaction.

#include "platform/rtl/Currency.h"
#include "services/stays/cadEntregaRules.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace cadAdiarEntregaRules {

inline const QString kAdiar = QStringLiteral("ADIAR");
inline const QString kTrocar = QStringLiteral("TROCAR");
inline const QString kRetirar = QStringLiteral("RETIRAR");
inline const QString kConfirmarRetirada = QStringLiteral("CONFIRMAR RETIRADA");
inline const QString kConfirmarTroca = QStringLiteral("CONFIRMAR TROCA");

// The item with the browser's columns of it.
struct TRow {
    int Sale = 0, Item = 0;
    // As the browser lists them.
    QString Servico;     // "CAÇAMBA 12", "INFORMAR Nº", goods
    QString ProdTamanho; // the requested size, " (VAZIA)" appended when it went out empty
    QString NotaFiscal;  // the delivery form number and its letter
    QString Combinada;   // "COMB"
    int PairCode = 0;    // VENDAITEM_CODCOMBINADA
    QString Retirou1;    // VENDAITEM_RETIROU1
    int Extra = 0;       // the extra days the browser computed
    QDateTime HoraPassouRetirar;
    int Customer = 0, Driver = 0, QuoteNumber = 0;
    QString CustomerName;
    QString Bairro, Endereco, Cep, FalarCom, Telefone, Telefone2, Observacao; // the delivery address
    // The item's own columns.
    QDateTime Inicio, Fim, DtRetirar, DtRetirada, HoraEntregou, HoraRetiriu;
    rtl::Currency VlUnit, VlVendido, Desconto;
    int PgtoCodigo = 0;
    QString Tamanho; // VENDAITEM_TAMANHO
    QString Vazia;   // VENDAITEM_VAZIA
    QVariant Comissao;
    int Dias = 0; // QTDE_PESSOAS: the days of the plan
    int ProdApto = 0;
    bool Combined() const { return Combinada == QStringLiteral("COMB"); }
};
std::optional<TRow> LoadRow(TDatabase& db, int sale, int item);

// The other container of the combination: in the same sale, else (unless `sameSale`) in another.
struct TOther {
    int Sale = 0, Item = 0;
    rtl::Currency VlVendido;
    QString UnitSize; // PRODUTOS.PROD_TAMANHO of its unit
    QString Servico;
    QVariant Os;
    QDateTime Fim;
    int ProdApto = 0;
    QString Tamanho;
    int Dias = 0;
};
std::optional<TOther> Other(TDatabase& db, const TRow& r, bool sameSale);

// Whole while both containers of a pair are out; split once one was taken alone.
enum class TPair { None, Whole, Split };
TPair PairRule(const TRow& r, const std::optional<TOther>& partnerInSale);

// ---- The layout ---------------------------------------------------------------------------------
// The first letters of the legal name that keep the pickup number disabled (only the letter is
// typed); an installation setting.
inline const char* const kNoPickupNumberSetting = "AdiarEntregaRazaoSemOS";
inline const char* const kNoPickupNumberDefault = "TORDAN";
bool PickupNumberEnabled(const QString& legalName, const QString& word);

struct TLayout {
    QString DateCaption;
    bool SecondDate = false;   // "Data Retirada" of "ADIAR"
    bool ExtraDays = false;    // "Diárias Extra"
    bool Empty = false;        // "Retirou Vazia" with "Valor Combinado", ticked
    bool Selector = false;     // "Qt.Trocada" with the swap panel
    bool FormNumber = false;   // the pickup letter and the block panel
    bool PickupDigits = false; // the pickup number itself
    int Height = 0;
    bool Monthly = false; // only the delivery date and the save button
};
inline constexpr int kFullHeight = 262;
TLayout LayoutOf(const QString& mode, bool monthly, const TRow& r, bool pairSelector, bool control,
                 const QString& legalName, const QString& word);

// ---- The fields ---------------------------------------------------------------------------------
// The extra days after the date moved from `entered` to `left`: the text ("" counts as 0) grows by
// the days moved; a negative result shows 0. A text that is not a whole number raises a conversion
// error.
QString ExtraDaysAfterMove(const QString& text, const QDate& entered, const QDate& left);
// "Valor Combinado": the company's price of an empty container, or the 5-day price of the item's
// plan and size; "########0.00".
QString EmptyValue(TDatabase& db, const TRow& r, bool empty);
QString MoneyText(rtl::Currency v);
// A money text with a decimal comma ("1.234,50"); 0 when unreadable.
rtl::Currency ReadMoney(const QString& text);

// The single prices proposed when one container of a pair is taken alone (`other` found as the
// dialog looks for it: the pickup keeps to the same sale).
struct TSinglePrices {
    QString OtherNumber, ThisNumber; // the unit in three digits, a blank and the size
    bool OtherRed = false, ThisRed = false;
    rtl::Currency OtherValue, ThisValue;
    rtl::Currency OtherReference, ThisReference; // the other's current value; this one's price-table value
    bool Warning() const { return OtherRed || ThisRed; }
};
TSinglePrices SinglePrices(TDatabase& db, const TRow& r, const TOther& other);
// "Valor na troca: " and the value.
QString SwapValueText(rtl::Currency v);

// The pickup form number against the open blocks and the other uses of it.
cadEntregaRules::TPanel PickupLookup(TDatabase& db, const QString& os, const QString& letter, int sale);
// The commission type's value; "0,00" without one.
QString CommissionValue(TDatabase& db, const QVariant& type);

// ---- The save -----------------------------------------------------------------------------------
struct TEntry {
    QString Mode;
    QDateTime Date;       // the date field: INICIO, FIM or VENDAITEM_DT_RETIRADA by mode
    QDateTime SecondDate; // "Data Retirada" of "ADIAR": FIM when the item has one, else the planned pickup
    bool SecondShown = false;
    QString ExtraDays;
    bool ExtraShown = false;
    bool EmptyShown = false, EmptyChecked = false;
    QString AgreedValue; // "Valor Combinado"
    bool SelectorShown = false;
    QString Selector = QStringLiteral("2");
    QString OtherValue, ThisValue; // the single prices typed
    QString Os, Letra;             // pickup form
    bool PanelShown = false, PickupDigits = false, NotRegistered = false;
    int Block = -1;
    QVariant Comissao;
};

enum class TFocus { None, Date, Extra, Os };
struct TCheck {
    bool Ok = true;
    bool Silent = false; // stops without a message
    QString Message;
    TFocus Focus = TFocus::None;
};
inline const QString kPickupBeforePassed =
    QStringLiteral("A data da retirada nao pode ser menor que a data que passou para retirar!");
inline const QString kFormNotAvailable = QStringLiteral("Favor informar uma OS disponível!");
TCheck Validate(const TRow& r, const TEntry& e);

struct TContext {
    int User = 0;
    QDateTime Now;
    rtl::Currency ExtraDayPrice; // EMPRESA_DIARIAEXTRA
};
rtl::Currency ExtraDayPrice(TDatabase& db);

// Every mode but "TROCAR": the item as edited and the mode's writes, in one transaction.
void Save(TDatabase& db, const TRow& r, const TEntry& e, const TContext& c);
// "TROCAR" after the check-in saved the new container: the old one ended (the single prices of a
// split pair, the pickup form's block item), in one transaction.
void SaveSwap(TDatabase& db, const TRow& r, const TEntry& e, const TContext& c);
// "TROCAR" closed without a saved swap: the code the opening drew and the TROCA mark taken off.
void UndoSwapOrder(TDatabase& db, int sale, int item, int newPairCode);

// The swap time handed to the check-in: the item's end as a day count scaled by 10000 and rounded.
QDateTime SwapTime(const QDateTime& end);

} // namespace cadAdiarEntregaRules
