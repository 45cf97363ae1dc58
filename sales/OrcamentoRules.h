#pragma once
// The proposal module's rules without a form: the console's statement and colours, the quote
// totals, the line prices and amounts, and the texts of the proposal letter.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace OrcamentoRules {

inline const QString Aguardando = QStringLiteral("AGUARDANDO ACEITAÇÃO");
inline const QString Aceito = QStringLiteral("ORÇAMENTO ACEITO");
inline const QString NaoAceito = QStringLiteral("ORÇAMENTO NÃO ACEITO");

// ---- Console ---------------------------------------------------------------------------------
struct TStateBoxes {
    bool Waiting = true;   // "Aguardando aceitação"
    bool Expired = true;   // "Vencidos aguardando aceitação"
    bool Accepted = false; // "Aceito"
    bool Refused = false;  // "Não aceito"
};
struct TConsoleSql {
    QStringList Lines;
    QVariantMap Params;
};
// The sortable columns of the console's list (its grid's fields) and the column each sorts by.
QStringList ConsoleSortFields();
// number <= 0: no number filter. The validity condition applies to waiting quotes only.
TConsoleSql ConsoleSql(int number, const QString& name, const TStateBoxes& boxes, rtl::TDateTime today,
                       const QString& sortField);
// Colour of a console row (BGR): waiting, expired (validity today or earlier), accepted, refused.
int ConsoleRowColor(const QString& status, rtl::TDateTime validity, rtl::TDateTime today);

// ---- Quote -----------------------------------------------------------------------------------
struct TLine {
    QString Kind;  // TIPO_PROPOSTA: "OFERECIDA" / "RECEBIDA"
    QString State; // STATUS_PROPOSTA_RECEBIDA
    rtl::Currency Gross, Discount, Net;
};
struct TTotals {
    rtl::Currency Gross, Discount, Net, Received, ToReceive;
};
// Offered lines add their gross, discount and net; accepted received lines their net.
TTotals Somatudo(const std::vector<TLine>& lines);
// The state a received line moves to from the menu: "ACEITA", or "RECUSADA" from "ACEITA".
QString NextReceivedState(const QString& state);
// The menu entry's caption for a received line in that state.
QString ReceivedMenuCaption(const QString& state);
// Colour of a quote line (BGR).
int LineColor(const QString& kind, const QString& state);
// The new quote's remarks.
QString NewRemarks();

// ---- Quote lines -----------------------------------------------------------------------------
struct TProduct {
    QString FixedPrice; // VALOR_FIXO
    double Cost = 0, Markup = 0, SalePrice = 0;
};
// The band of the product's cost: nullopt when the table has no bands; a band markup of 0 when
// the cost is above every ceiling.
struct TBands {
    bool Any = false;
    std::optional<double> Markup; // of the first band whose ceiling is at least the cost
};
rtl::Currency UnitPriceOf(const TProduct& product, const TBands& bands);

struct TAmounts {
    double Qty = 1;
    rtl::Currency Unit, Gross, Discount, Net; // the unit price is kept to the cent
};
// From a gross amount (q × unit price): net, unit and gross of the line.
void FromGrossAmount(TAmounts& a, rtl::Currency grossAmount);
// The net typed: unit and gross follow.
void FromNet(TAmounts& a);
// The discount percentage applied on leaving its box; returns the box's new text.
QString FromPercentage(TAmounts& a, rtl::Currency& grossAmount, double percent);
// The quantity box's text read: not above 0 or unreadable gives 1.
double QuantityOf(const QString& text);

// ---- Letter ----------------------------------------------------------------------------------
// The CEP's text cut by position: "12345678" gives "12.345-678".
QString CepText(const QString& cep);
// "05 DE MARÇO DE 2024", from a fixed table of month names.
QString DateInWords(rtl::TDateTime date);

} // namespace OrcamentoRules
