/*
 * Works out what a point-of-sale screen should store, show or do next, and hands it back as column
 * lists, control looks and small decision records for the caller to apply. Queries go through D
 * and wording and limits through R, while the functions here choose, order and merge the results.
 * No state is kept between calls: the sale, settings and clock come in as arguments. Column lists
 * are combined through WithColumns, where the later value wins. Around a line's write,
 * EditBesideLine trims the pending edits and HeaderWriterAfterLine computes the header from the
 * new totals.
 */
#include "pos/cadVendaMercadoPlanos.h"

#include "platform/data/DBTables.h"
#include "pos/PdvNumeracao.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "sales/SaleDocumentTotals.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace cadVendaMercadoPlanos {

namespace D = cadVendaMercadoDados;
namespace R = cadVendaMercadoRules;

TTableRefusal TableRefusal(TDatabase& db, const QString& maxComanda, bool tableKind, bool comandaCards,
                           const QString& typed, bool numbered)
{
    // The limit is tested on the text as typed, before it is cut. A refusal here returns with no
    // Cut and a Lookup of 0, so no card is looked up.
    if (const QString limit = R::ComandaLimitRefusal(maxComanda, tableKind, typed); !limit.isEmpty())
        return {TTableRefusal::Limit, limit, std::nullopt, 0};
    TTableRefusal out;
    const QString cut = R::CutComanda(typed);
    // Cut is set only when cutting changed the text and numbered is off; otherwise it stays unset
    // and the typed text can stand.
    if (cut != typed && !numbered) out.Cut = cut.toInt();
    const std::optional<qint64> card = R::ComandaCardNumber(cut);
    // Text that yields no card number gives a Lookup of 0.
    out.Lookup = int(card.value_or(0));
    // The conditional covers the whole of "comandaCards && card", so the database is asked, and
    // card dereferenced, only when cards are in use and a number was read.
    if (const std::optional<QString> kind = comandaCards && card ? D::RegisteredComandaKind(db, *card) : std::nullopt) {
        out.Kind = TTableRefusal::Registered;
        out.Text = QStringLiteral("COMANDA JÁ CADASTRADA COMO ") + *kind + QStringLiteral("!");
    }
    return out;
}

// A blank code gives a blank caption. A code that is not a number, a seller with no name and a
// failed query all end in the same NÃO ENCONTRADO, so a database error never leaves this function
// as a standard exception.
QString SellerCaption(TDatabase& db, const QString& code)
{
    if (code.trimmed().isEmpty()) return {};
    QString name;
    try {
        if (const std::optional<qint64> n = R::ComandaCardNumber(code)) name = D::SellerName(db, *n);
    } catch (const std::exception&) {
        name.clear();
    }
    return name.isEmpty() ? QStringLiteral("NÃO ENCONTRADO") : name;
}

// Looks for the last delivery to the phone first and falls back to the customer record only when
// there is none. Columns holds just what should change on the sale; Question is the text for
// confirming the address.
TPhoneFill PhoneFill(TDatabase& db, const R::TPhoneForms& phones, int sale, bool identified)
{
    TPhoneFill f;
    // Fewer than seven digits returns an empty fill before any query runs, so a half-typed number
    // costs nothing.
    if (R::PhoneDigits(phones.Typed) < 7) return f;
    if (const std::optional<D::TLastDelivery> last = D::LastDelivery(db, phones, sale)) {
        f.FromDelivery = true;
        f.Question = R::AddressQuestion(last->Place);
        // A sale that already has an identification keeps it, but still takes the place, payment
        // and other details of the last delivery.
        if (!identified) f.Columns.append({QStringLiteral("NOTA_IDENTIFICACAO"), last->Identification});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_LOCAL"), last->Place});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_PARA"), last->PaidBy});
        // The null value clears the note, so a remark from another delivery is not carried into
        // this one.
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_OBS"), QVariant()});
        f.Neighbourhood = last->Neighbourhood;
        f.NeighbourhoodName = last->NeighbourhoodName;
        // A neighbourhood code of 0 or less adds no columns, which leaves the sale's own
        // neighbourhood untouched instead of blanking it.
        if (f.Neighbourhood > 0) {
            f.Columns.append({QStringLiteral("BAIRRO_CODIGO"), f.Neighbourhood});
            f.Columns.append({QStringLiteral("BAIRRO_NOME"), f.NeighbourhoodName});
        }
        f.Columns.append({QStringLiteral("NOTA_FORMAPGTO_ENTREGA"), last->Payment});
        f.Columns.append({QStringLiteral("NOTA_TROCOPARA"), last->PaidFor});
        f.Columns.append({QStringLiteral("NOTA_TROCOPARA2"), 0.0});
    } else if (const std::optional<D::TPhoneCustomer> known = D::PhoneCustomer(db, phones); known && !identified) {
        f.Question = R::AddressQuestion(known->Address);
        f.Columns.append({QStringLiteral("NOTA_IDENTIFICACAO"), known->Name});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_LOCAL"), known->Address});
        f.Neighbourhood = known->Neighbourhood;
        f.NeighbourhoodName = known->NeighbourhoodName;
        if (f.Neighbourhood > 0) {
            f.Columns.append({QStringLiteral("BAIRRO_CODIGO"), f.Neighbourhood});
            f.Columns.append({QStringLiteral("BAIRRO_NOME"), f.NeighbourhoodName});
        }
    }
    // Runs for every phone that passed the digit test, whether or not a delivery or customer was
    // found.
    f.LastSales = D::LastSalesToPhone(db, phones, sale);
    return f;
}

std::optional<TFeeLine> DeliveryFeeLine(TDatabase& db, const QString& feeProduct, double fee)
{
    // No fee product configured means no fee line at all, which is different from a line with a
    // fee of zero.
    if (feeProduct.trimmed().isEmpty()) return std::nullopt;
    return TFeeLine{D::ProductCode(db, feeProduct.toInt()), rtl::Currency(fee)};
}

TColumns DeliveryCustomerColumns(int customer, const std::optional<D::TDeliveryCustomer>& found)
{
    // A customer that was not found is replaced by a default record, so all four columns are still
    // returned and overwrite the previous customer's details. CustomerPlaceColumns does the
    // opposite and returns nothing, leaving the sale's address and phone alone.
    const D::TDeliveryCustomer c = found.value_or(D::TDeliveryCustomer{});
    return {{QStringLiteral("NOTA_IDENTIFICACAO"), c.Name},
            {QStringLiteral("VENDA_ENTREGAR_LOCAL"), c.Address},
            {QStringLiteral("VENDA_ENTREGAR_TELEFONE"), c.Phone},
            {QStringLiteral("COD_CLIENTE"), customer}};
}

TColumns CustomerPlaceColumns(TDatabase& db, int customer)
{
    if (customer <= 0) return {};
    const std::optional<D::TDeliveryCustomer> c = D::DeliveryCustomer(db, customer);
    if (!c) return {};
    return {{QStringLiteral("VENDA_ENTREGAR_LOCAL"), c->Address},
            {QStringLiteral("VENDA_ENTREGAR_TELEFONE"), c->Phone}};
}

// Available starts as the monthly limit and loses the open debt only when the credit is checked. A
// limit of 500 with 120 owed leaves 380; with 600 owed it leaves -100, since nothing is clamped at
// zero. A limit of zero or less sets NoLimit and skips the debt query, and the consumer customer
// is not checked either.
TCustomerCredit CustomerCredit(TDatabase& db, int customer, int consumer)
{
    TCustomerCredit c;
    c.Available = D::MonthlyLimit(db, customer);
    c.NoLimit = !(c.Available > rtl::Currency(0));
    c.Checked = !c.NoLimit && customer != consumer;
    if (c.Checked) {
        const rtl::Currency debt = D::OpenDebt(db, customer);
        // Only a positive debt is subtracted, so a negative balance cannot raise the amount above
        // the monthly limit.
        if (debt > rtl::Currency(0)) c.Available = c.Available - debt;
    }
    return c;
}

// A checked customer always resets the flag to false. An unchecked one sets it when there is no
// limit, and otherwise keeps the earlier value, as happens for the consumer customer with a limit.
bool NoLimitAfter(const TCustomerCredit& credit, bool before) { return !credit.Checked && (credit.NoLimit || before); }

TCustomerDelivery CustomerDelivery(int next, int consumer, std::optional<int> saleCustomer, const QString& kind,
                                   const QString& place)
{
    // Nothing changes when both sides are anonymous: the next customer is the consumer or below 1,
    // and the sale has no customer or the consumer. Moving from a named customer to the consumer
    // does not stop here, because the sale's side fails the test.
    if ((next == consumer || next < 1) && (!saleCustomer || *saleCustomer == consumer)) return {false, 0};
    TCustomerDelivery d;
    if (kind == QLatin1String("S") || kind == QLatin1String("I")) d.Panel = true;
    // Filling is proposed only for a sale that is not yet a delivery and has no place, so an
    // address already entered is not replaced. Panel and FillFrom cannot both be set, as they need
    // different kinds.
    if (next > 0 && (kind.isEmpty() || kind == QLatin1String("N")) && place.isEmpty()) d.FillFrom = next;
    return d;
}

SaleLines::TSaleCancellation Cancellation(int sale, const QString& reason, bool returnSale, int user, int authorising,
                                          const cadVendaMercadoDados::TSetting& company)
{
    SaleLines::TSaleCancellation c;
    c.Sale = sale;
    c.Reason = reason;
    c.ReturnSale = returnSale;
    // The setting is a negative one: any value but "S", an empty one included, means stock is
    // controlled.
    c.StockControlled = company(QStringLiteral("NAOCONTROLAESTOQUE")) != QLatin1String("S");
    c.User = user;
    // An authorising code below 1 means nobody else authorised, so the user is recorded in both
    // roles: user 7 with authorising 0 gives 7 and 7.
    c.Authorising = authorising >= 1 ? authorising : user;
    c.Consumer = company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    return c;
}

// Adds only what the post has to fill in. A sale already dated keeps its date, and a register or
// tables-per-register number of 0 or less is left out so that it does not overwrite a stored one.
TColumns HeaderPostColumns(bool dated, const QDateTime& now, int user, int ecf, int tablesPerRegister)
{
    TColumns c;
    if (!dated) c.push_back({QStringLiteral("DT_VENDA"), now});
    c.push_back({QStringLiteral("USUARIO_CODIGO"), user});
    if (ecf > 0) c.push_back({QStringLiteral("ECF_CODIGO"), ecf});
    if (tablesPerRegister > 0) c.push_back({QStringLiteral("ECF_CODIGO2"), tablesPerRegister});
    return c;
}

cadVendaMercadoRules::TCancelReceipt CancelReceipt(const QString& reason, const QString& nf, rtl::Currency total,
                                                   const QString& login, const QString& webAddress,
                                                   const cadVendaMercadoDados::TSetting& company,
                                                   const cadVendaMercadoDados::TSetting& station, rtl::TDateTime now)
{
    cadVendaMercadoRules::TCancelReceipt r;
    r.Margin = station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
    r.Fantasia = company(QStringLiteral("FANTASIA"));
    r.Reason = reason;
    // Date and time are both taken from the same now, so a receipt made around midnight cannot
    // pair one day's date with the other day's time.
    r.Date = rtl::DateToStr(now);
    r.Time = rtl::TimeToStr(now);
    r.Nf = nf;
    r.Total = total;
    r.Operator = login;
    r.WebAddress = webAddress;
    return r;
}

TColumns PizzaLineColumns(const cadMontaPizzaRules::TPizzaLine& line)
{
    TColumns c = {{QStringLiteral("QTDE"), line.Quantity},
                  {QStringLiteral("VL_UNIT"), line.UnitPrice},
                  {QStringLiteral("VL_VENDIDO"), line.Sold.ToDouble()},
                  {QStringLiteral("VL_BRUTO"), line.Sold.ToDouble()},
                  {QStringLiteral("PIZZA_METRO"), line.Metro},
                  {QStringLiteral("PIZZA_BORDA"), line.Borda},
                  {QStringLiteral("PIZZA_TOTALSABORES"), line.FlavourCount}};
    // Writes PIZZA_SABOR1 up to PIZZA_SABOR5. Two flavours give two columns and seven give five,
    // while PIZZA_TOTALSABORES above carries FlavourCount as it came.
    for (int i = 0; i < line.Flavours.size() && i < 5; ++i)
        c.push_back({QStringLiteral("PIZZA_SABOR%1").arg(i + 1), line.Flavours[i]});
    c.push_back({QStringLiteral("PIZZA_TAMANHO"), line.Size});
    // Empty promotional and border flavours leave their columns out, while the observations are
    // always written, cut to their first 150 characters.
    if (!line.Promotional.isEmpty()) c.push_back({QStringLiteral("PIZZA_PROMOCIONAL"), line.Promotional});
    if (!line.BorderFlavour.isEmpty()) c.push_back({QStringLiteral("PIZZA_SABORBORDA"), line.BorderFlavour});
    c.push_back({QStringLiteral("PIZZA_OBS"), line.Observations.left(150)});
    return c;
}

namespace {

// Removes every entry with exactly this name, case included, and keeps the others in their order.
void DropColumn(TColumns& columns, const QString& column)
{
    auto same = [&column](const auto& p) { return p.first == column; };
    columns.erase(std::remove_if(columns.begin(), columns.end(), same), columns.end());
}

} // namespace

// Later values win, and an overruled column moves to the end: {A=1, B=2} with {A=3} becomes {B=2,
// A=3}. Dropping before appending keeps one entry for each column named in more.
TColumns WithColumns(TColumns columns, const TColumns& more)
{
    for (const auto& [column, value] : more) {
        DropColumn(columns, column);
        columns.append({column, value});
    }
    return columns;
}

TColumns StoredTotalsColumns(const SaleLines::TSaleTotals& t, const QString& saleCfop)
{
    // What the line's write stored, shown as it stands.
    TColumns c = SaleDocument::StoredColumns(SaleLines::TotalsWrite(t));
    if (!saleCfop.isEmpty()) c.append({QStringLiteral("COD_CFOP"), saleCfop});
    return c;
}

TColumns LineSaleColumns(const SaleLines::TLinePlan& plan, bool departmentOnSale)
{
    TColumns c = plan.Request.SaleColumns;
    // A product without a department adds no column, so the line does not blank a department the
    // sale already has.
    if (departmentOnSale && !plan.Product.Departamento.isNull())
        c.append({QStringLiteral("COD_DEPARTAMENTO"), plan.Product.Departamento});
    return c;
}

// Takes out of the cashier's pending edits the columns that the line's own write sets, so that an
// older edit cannot overwrite them. Only the column names are used here, which is why default
// totals are enough to build the list.
TColumns EditBesideLine(TColumns edited, const SaleLines::TLinePlan& plan, bool departmentOnSale)
{
    // Any CFOP names its column.
    for (const auto& [column, value] :
         StoredTotalsColumns({}, QStringLiteral("COD_CFOP")) + LineSaleColumns(plan, departmentOnSale))
        DropColumn(edited, column);
    return edited;
}

rtl::TDateTime OrderDate(const QString& typed, rtl::TDateTime now)
{
    rtl::TDateTime when = 0;
    // Text that cannot be read as a date and time, blank text included, falls back to now.
    return rtl::TryStrToDateTime(typed, when) ? when : now;
}

TColumns ReturnColumns(bool returned, const QString& returnCfop, const QString& saleCfop)
{
    // Status and CFOP are always returned as a pair, so undoing a return also puts the sale's own
    // CFOP back.
    return {{QStringLiteral("STATUS"), returned ? QStringLiteral("DEVOLUÇÃO") : QStringLiteral("NORMAL")},
            {QStringLiteral("COD_CFOP"), returned ? returnCfop : saleCfop}};
}

TColumns DeliveryChangeColumns(const cadVendaMercadoMesas::TChangeInput& in)
{
    const cadVendaMercadoMesas::TChange change = cadVendaMercadoMesas::DeliveryChange(in);
    // The description goes into VENDA_ENTREGAR_PARA, the column PhoneFill also fills, so whichever
    // is applied last stands.
    return {{QStringLiteral("NOTA_TROCO"), change.Change.ToDouble()},
            {QStringLiteral("VENDA_ENTREGAR_PARA"), change.Description}};
}

rtl::TDateTime SaleDate(bool backDated, const QString& typed, rtl::TDateTime now)
{
    rtl::TDateTime day = 0;
    // Joins the typed day with the current time of day. The whole part of the value counts days
    // and the fraction is the time, so day 45000 typed at 45010.75 gives 45000.75. Without
    // back-dating, or with an unreadable date, now is used whole.
    if (backDated && rtl::TryStrToDate(typed, day)) return std::floor(day) + (now - std::floor(now));
    return now;
}

TColumns EmptyBillColumns(double totalLiquido, const QString& identification, bool hasTable, double paidInPart)
{
    // Columns are returned only for a bill with a zero total and no identification that still
    // holds a table or a partial payment. They release the table with a null and reset the partial
    // amount; any other bill gets an empty list.
    if (totalLiquido != 0 || !identification.isEmpty() || !(hasTable || paidInPart != 0)) return {};
    return {{QStringLiteral("NOTA_TOT_REC_PARCIAL"), 0.0}, {QStringLiteral("NOTA_MESA"), QVariant()}};
}

TColumns TableColumns(int table, bool numbered, int ecf)
{
    // Table 0 means no table and is stored as null in NOTA_MESA, whereas NF takes the number as it
    // is when the tables are numbered.
    TColumns c{{QStringLiteral("NOTA_MESA"), table == 0 ? QVariant() : QVariant(table)}};
    if (numbered) c.append({QStringLiteral("NF"), table});
    if (ecf > 0) c.append({QStringLiteral("ECF_CODIGO"), ecf});
    return c;
}

SaleLines::TSaleSettings LineSettings(const D::TSetting& company, bool weightLabel, bool costBands)
{
    // Only an exact "S" switches a flag on; an empty or any other value counts as off.
    auto on = [&company](const char* column) { return company(QString::fromLatin1(column)) == QLatin1String("S"); };
    SaleLines::TSaleSettings s;
    s.Label.LineOfBusiness = company(QStringLiteral("EMPRESA_RAMOATIVIDADE")).trimmed();
    s.Label.FirstDigitCode = on("CODBARRAS1DIGITO");
    s.Label.ZeroRight = on("ZERODIREITA_BALANCA");
    s.WeightLabel = weightLabel;
    s.NoStockControl = on("NAOCONTROLAESTOQUE");
    s.DepartmentOnSale = on("CAIXA_DEPARTAMENTO");
    s.NoStockSale = on("EMPRESA_SEMESTOQUE");
    s.Cfop = company(QStringLiteral("COD_CFOP"));
    s.Consumer = company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    s.CfopInd = company(QStringLiteral("COD_CFOP_IND"));
    s.CstInd = company(QStringLiteral("CST_VENDA_IND"));
    s.CfopSbst = company(QStringLiteral("COD_CFOP_SBST"));
    s.CstSbst = company(QStringLiteral("CST_VENDA_SBT"));
    s.Cst = company(QStringLiteral("CST_VENDA"));
    s.CostBands = costBands;
    s.VariousProducts = company(QStringLiteral("EMPRESA_PRODUTODIVERSOS")).trimmed();
    return s;
}

// Turns a standard exception into an ordinary refusal, so the caller handles a failed write and a
// refused line through the same result. The exception text is read as UTF-8. Exceptions not
// derived from std::exception still pass through.
SaleLines::TLineResult StoreLine(const std::function<SaleLines::TLineResult()>& store)
{
    try {
        return store();
    } catch (const std::exception& e) {
        SaleLines::TLineResult failed;
        failed.Refusal = SaleLines::TRefusal::Failed;
        failed.Message = QString::fromUtf8(e.what());
        return failed;
    }
}

// Gives one entry for each print pass. Without grouping there is a single pass with an empty
// group. With grouping but no groups found, fichaComanda still yields that one pass; otherwise the
// list is empty and a loop over it does nothing.
QStringList TicketPasses(TDatabase& db, int sale, bool byGroup, bool fichaComanda)
{
    if (!byGroup) return {QString()};
    const QStringList groups = D::TicketPrinterGroups(db, sale);
    return groups.isEmpty() && fichaComanda ? QStringList{QString()} : groups;
}

QStringList SessionConflictMessages(TDatabase& db, int user, const QString& cash)
{
    // The same user and cash are queried twice, with the flag telling the two kinds of conflict
    // apart. Each kind adds at most one message, other registers first, and an empty list means no
    // conflict.
    QStringList messages;
    if (const QList<R::TSessionRow> rows = D::SessionConflicts(db, false, user, cash); !rows.isEmpty())
        messages << R::OtherRegistersMessage(rows);
    if (const QList<R::TSessionRow> rows = D::SessionConflicts(db, true, user, cash); !rows.isEmpty())
        messages << R::OtherUsersMessage(rows);
    return messages;
}

TColumns HeaderColumnsAfterLine(TDatabase& db, const THeaderAfterLine& in, rtl::Currency totalLiquido)
{
    // Judged on the total after the line was stored. When nothing was posted and no number is due,
    // the function returns before the numbering lock is taken.
    const bool due = cadVendaMercadoRules::ServiceNumberDue(in.Panel, in.Ticket, in.Current, totalLiquido);
    if (!in.Posted && !due) return {};
    // The post's own columns and the number overrule the cashier's, as they did in the post.
    TColumns columns = WithColumns(in.Edited, in.Columns);
    // A due number alone is enough to write the header, even if nothing was posted. The new number
    // replaces any SENHA_PAINEL already in the list, and the commit comes before the return, so
    // the number is already taken when the caller receives it.
    if (due) {
        PdvNumeracao::TServiceNumber service = PdvNumeracao::LockServiceNumber(db, in.TableGroup, in.Ecf, in.Now);
        columns = WithColumns(columns, {{QStringLiteral("SENHA_PAINEL"), service.Number}});
        service.Store->Commit();
    }
    return columns;
}

// The first matching test decides, so the order of the lines is part of the rule. With a total of
// 50, table text "12" and every flag off, all the earlier tests fail and the result is
// TypedNumber; with the same input and no text it is NextNumber.
TPark ParkStep(const TParkInput& in)
{
    if (in.Total == 0 && !in.HasTable) return TPark::FocusEntry;
    if (in.StockCount) return TPark::Blocked;
    // A zero total gets this far only when the sale has a table. It stays put if there is no typed
    // text and either the table field is on show or no customer is set.
    if (!in.ComandaCards && in.TableText.isEmpty() && !(in.Total > 0) && (in.TableFieldVisible || in.Customer <= 0))
        return TPark::Stay;
    if (in.OnlyTables && !in.TableFieldVisible && in.Identification.isEmpty()) return TPark::Refused;
    if (in.PlateLookup && in.Identification.trimmed().isEmpty()) return TPark::Identify;
    // Stands before the test of the typed text, so with only tables in use and the field visible
    // the number is kept whatever the text holds.
    if (in.TableFieldVisible && in.OnlyTables) return TPark::KeepNumber;
    if (!in.TableText.isEmpty()) return TPark::TypedNumber;
    return in.NoTables ? TPark::NoNumber : TPark::NextNumber;
}

namespace {

constexpr int kTableButtonFrame = 15365376;   // BGR
constexpr int kTableButtonPressed = 16770250; // BGR

// The constants hold blue in the high byte, so the channels are picked apart and handed to QColor
// as red, green, blue: 15365376 is EA7500 in hexadecimal and comes out as 0075ea. mid(1) drops the
// leading hash, which the style text already contains.
QString Hex(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name().mid(1); }

} // namespace

QString TableButtonStyle(bool occupied)
{
    // Each arg call fills the lowest-numbered marker left, so the calls must stay in the order
    // background, focus border, pressed background.
    return QStringLiteral("QToolButton{border:1px solid black;background:%1;}QToolButton:focus{border:2px solid #%2;}"
                          "QToolButton:pressed{background:#%3;}")
        .arg(occupied ? QStringLiteral("red") : QStringLiteral("lime"))
        .arg(Hex(kTableButtonFrame))
        .arg(Hex(kTableButtonPressed));
}

int TableButtonsHeight(const QList<cadVendaMercadoMesas::TTableButton>& buttons)
{
    int bottom = 0;
    // Takes the lowest bottom edge, so the buttons may come in any order. Tops of 0 and 56 give 56
    // + 50 + 6 = 112, and an empty list gives 6.
    for (const cadVendaMercadoMesas::TTableButton& b : buttons) bottom = std::max(bottom, b.Top + 50);
    return bottom + 6;
}


namespace {

// The braces follow the field order name, visible, enabled, left, top, width, height. An empty
// pair leaves its member without a value, so each look states only what it means to change.
TControlLook Shown(const char* name, bool visible) { return {QString::fromLatin1(name), visible, {}}; }
TControlLook Enabled(const char* name, bool enabled) { return {QString::fromLatin1(name), {}, enabled}; }
TControlLook Placed(const char* name, int left, int top, int width, int height)
{
    return {QString::fromLatin1(name), {}, {}, left, top, width, height};
}
TControlLook Captioned(const char* name, const QString& caption)
{
    TControlLook l{QString::fromLatin1(name)};
    l.Caption = caption;
    return l;
}

// The screen's size as it is laid out, and the left of the item list at it.
struct TScreenSize {
    int Width, Height, ListLeft;
};
TScreenSize LaidOutSize(int width, int height)
{
    // Smaller screens are laid out as 800 by 600. The list begins at 55 percent of the width, at
    // most 620: 800 gives 440, 1024 gives 563, and from 1128 on it stays at 620.
    const int w = std::max(width, 800), h = std::max(height, 600);
    return {w, h, std::min(620, w * 55 / 100)};
}

} // namespace

TStartLook StartLook(const TStartSettings& s)
{
    TStartLook look;
    look.Table = R::TableFieldLook(s.TableKind, s.LineOfBusiness);
    // t and c refer into look itself, so whatever is appended to c is already in the returned
    // value.
    const R::TTableFieldLook& t = look.Table;
    QList<TControlLook>& c = look.Controls;
    TControlLook quantity{QStringLiteral("suiDBEdit2")}, table{QStringLiteral("suiDBEdit1")};
    if (!s.Touch) quantity.Width = 120;
    if (t.Width > 0) table.Width = t.Width;
    c << quantity << table;
    if (!t.Caption.isEmpty()) c << Captioned("Label1", t.Caption);
    if (s.SellerField && !t.SellerCaption.isEmpty()) c << Captioned("Label41", t.SellerCaption);
    if (!s.Touch) c << Shown("FlatButton20", false) << Shown("FlatButton21", false);
    TControlLook products = Enabled("suiButton13", true);
    products.Color = s.Products ? clLime : clRed;
    c << products << Enabled("FlatButton1", s.Supervisor);
    if (!t.CaptionEnabled) c << Enabled("Label1", false);
    if (!t.FieldEnabled) c << Enabled("suiDBEdit1", false);
    if (!t.TransferEnabled) c << Enabled("suiButton2", false);
    TControlLook comanda = Shown("suiDBEdit9", t.ComandaShown), caption = Shown("Label4", t.ComandaShown);
    // The comanda field and its caption sit 8 pixels right of the table field, using the new width
    // if one was set above and the designed one otherwise: left 100 and width 60 give 168.
    comanda.Left = caption.Left = s.TableFieldLeft + table.Width.value_or(s.TableFieldWidth) + 8;
    c << caption << comanda;
    const bool sellerEnabled = s.SellerField && !s.SellerKept;
    if (s.SellerField) c << Enabled("suiEdit2", sellerEnabled) << Enabled("Label41", true);
    else
        c << TControlLook{QStringLiteral("suiEdit2"), false, false} << Shown("suiCheckBox5", false)
          << Shown("Label41", false);
    // The rest applies only when the table field is unusable, either by its own state or by the
    // rule. The field and its label then stay visible for kind "V" alone, and the transfer buttons
    // are hidden.
    if (s.TableFieldEnabled && t.FieldEnabled) return look;
    const bool sale = s.TableKind == QLatin1String("V");
    c << Shown("suiDBEdit1", sale) << Shown("Label1", sale) << Shown("CheckBoxConferirMesas", sale)
      << Shown("suiButton2", false) << Shown("FlatButton19", false);
    // Given how sellerEnabled is built, this holds only when there is neither a seller field nor a
    // kept seller.
    if (!sellerEnabled && !s.SellerKept) c << Shown("Panel2", false);
    return look;
}

namespace {

// The picture and letter buttons of the left column, in two rows of eleven columns (none in the
// second row's sixth).
const char* const kKeyButtons[2][11] = {
    {"FlatButton4", "FlatButton5", "FlatButton6", "FlatButton7", "FlatButton10", "FlatButton17", "FlatButton13",
     "FlatButton11", "FlatButton15", "FlatButton16", "FlatButton36"},
    {"FlatButton23", "FlatButton8", "FlatButton3", "FlatButton2Digital", "FlatButton9", nullptr, "FlatButton12",
     "FlatButton14", "FlatButton37", "FlatButton24"},
};

// The left column's buttons and banners end short of the list: anything over it would hide its
// lines and keep it from scrolling its pixels. From 1128 pixels wide they have their designed
// sizes (the buttons 52 wide, 56 apart; the banners 600 wide); narrower, they narrow with it.
void LeftColumn(QList<TControlLook>& c, int list)
{
    // Eleven pitches plus a small margin must fit left of the list. A list at 440 gives a pitch of
    // 39 and buttons 35 wide, the last one ending at 433; at 620 the pitch reaches its limit of
    // 56.
    const int pitch = std::min(56, (list - 4) / 11), banner = std::min(600, list - 18);
    // A null name is skipped but its column still counts, which leaves a gap. The second row lists
    // ten entries, so its eleventh is null as well.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 11; ++col)
            if (const char* name = kKeyButtons[row][col])
                c << Placed(name, 8 + col * pitch, 340 + row * 48, pitch - 4, 44);
    c << Placed("Panel36", 8, 190, banner, 60) << Placed("Panel37", 8, 260, banner, 40)
      << Placed("Panel42", 8, 310, banner, 24);
}

} // namespace

QList<TControlLook> ScreenLayout(int width, int height, int codeLeft)
{
    const auto [w, h, list] = LaidOutSize(width, height);
    // The entry field gives way to the buttons at its right: a list at 620 puts them at 490 with
    // the field 300 wide, and a list at 440 puts them at 310 with 120.
    const int buttons = list - 130, code = std::max(120, buttons - 190);
    TControlLook identification{QStringLiteral("suiDBEdit3")}, kind{QStringLiteral("DBRadioGroup1")};
    TControlLook entry{QStringLiteral("suiEdit1")}, search{QStringLiteral("FlatButton18")};
    identification.Width = std::max(120, w - 500 - 240);
    kind.Left = w - 240;
    entry.Width = code;
    search.Left = codeLeft + code + 4;
    // The item list leaves 70 pixels above and 110 below, so it ends exactly where the progress
    // bar starts: at height 600 it runs from 70 to 490.
    QList<TControlLook> c{
        Placed("Panel2", 0, 0, w, 70), identification, kind, Placed("Panel27", 0, 70, w, 60),
        Placed("RichEdit1", list, 70, w - list, h - 70 - 110), Placed("suiProgressBar1", list, h - 110, w - list, 10),
        Placed("Label17", list, h - 98, 200, 18), Placed("Label7", list, h - 36, w - list - 210, 24),
        Placed("label22", w - 200, h - 96, 196, 40), Placed("Label33", w - 200, h - 52, 196, 24),
        Placed("Panel14", 0, h - 240, list, 240), Placed("Panel6", 0, h - 290, list, 48), entry, search,
        // The big products button, the smaller ones under it.
        Placed("suiButton13", buttons, 24, 120, 40), Placed("FlatButton1", buttons, 70, 120, 30),
        Placed("suiButton2", buttons, 104, 120, 30), Placed("FlatButton19", buttons, 138, 120, 30)};
    LeftColumn(c, list);
    return c;
}

QList<TControlLook> TablesLayout(int width, int height, bool tablesShown)
{
    const auto [w, h, list] = LaidOutSize(width, height);
    TControlLook items{QStringLiteral("RichEdit1")};
    // The item list gives up the 230 pixels of the tables panel while that is shown and takes them
    // back when it is hidden.
    items.Width = w - list - (tablesShown ? 230 : 0);
    return {Placed("Panel38", w - 230, 70, 230, h - 70 - 110), Placed("ScrollBox1", 0, 34, 230, h - 70 - 110 - 34),
            items, Placed("Image4", w - 130, h - 180, 120, 60)};
}

QList<TControlLook> TablesShownLook(int width, int height, bool shown)
{
    QList<TControlLook> looks{Shown("Panel38", shown)};
    looks += TablesLayout(width, height, shown);
    // Tests the width as passed in, not the laid-out one. With the tables shown, the image appears
    // only above 1024, so a screen of exactly 1024 hides it.
    looks += Shown("Image4", !shown || width > 1024);
    if (shown) {
        TControlLook code{QStringLiteral("suiEdit1")};
        code.Color = clWhite;
        looks += code;
    }
    return looks;
}

TControlLook TableButtonLook(const cadVendaMercadoMesas::TTableButton& button)
{
    TControlLook l{button.Name};
    l.Caption = button.Caption;
    l.Left = button.Left;
    l.Top = button.Top;
    // A button with a sale on it is red and a free one lime, the same colours TableButtonStyle
    // uses.
    l.Color = button.Sale > 0 ? clRed : clLime;
    return l;
}

QList<TControlLook> RightsMarksLook(bool cash, bool receivables, int panelWidth)
{
    // Both marks are placed from the right edge: in a panel 600 wide they start at 564 and 582, 3
    // pixels apart. They are always placed, and only their visibility depends on the rights.
    TControlLook cashMark = Placed("Panel43", panelWidth - 36, 2, 15, 15);
    TControlLook receivablesMark = Placed("Panel44", panelWidth - 18, 2, 15, 15);
    cashMark.Visible = cash;
    receivablesMark.Visible = receivables;
    return {cashMark, receivablesMark};
}

// Each mark returns only the controls it affects. Opened leaves the products button to the
// supervisor flag while MovedOpen enables it outright, and the two withdrawal marks touch nothing
// but the banner.
QList<TControlLook> CashLook(TCashMark mark, bool supervisor)
{
    const auto banner = [](const QString& caption) {
        TControlLook l = Captioned("Panel36", caption);
        l.Visible = true;
        return l;
    };
    const QString closed = QStringLiteral("CAIXA FECHADO"), stale = QStringLiteral("FECHAR O CAIXA");
    const TControlLook noBanner = Shown("Panel36", false);
    switch (mark) {
    case TCashMark::Opened: return {noBanner, Enabled("FlatButton1", supervisor)};
    case TCashMark::Closed: return {banner(closed), Enabled("FlatButton1", false)};
    case TCashMark::Stale: return {banner(stale), Captioned("Panel6", stale)};
    case TCashMark::Withdrawal: return {banner(QStringLiteral("SOLICITAR RETIRADA DO CAIXA"))};
    case TCashMark::NoWithdrawal: return {noBanner};
    case TCashMark::MovedClosed:
        return {Captioned("Panel36", closed), Captioned("Panel6", closed), Enabled("FlatButton1", false)};
    case TCashMark::MovedOpen: return {noBanner, Enabled("FlatButton1", true)};
    }
    return {};
}

QList<TControlLook> KeptSellerLook(const QString& code, const QString& name)
{
    TControlLook field{QStringLiteral("suiEdit2")}, kept{QStringLiteral("suiCheckBox5")};
    field.Text = code;
    QList<TControlLook> c{field, Captioned("Label42", name)};
    // With no code, the field and name are cleared and nothing is ticked or disabled; only a real
    // code locks the field.
    if (code.isEmpty()) return c;
    kept.Checked = true;
    return c << kept << Enabled("suiEdit2", false);
}

// No value means there was no match result at all. A reported failure returns before the name is
// queried, and a matched customer without a trade name is also turned into a failure, so callers
// must check the failure text before using the name.
std::optional<TFingerprintCustomer> FingerprintCustomer(TDatabase& db, const QString& folder)
{
    const std::optional<D::TFingerprintMatch> match = D::MatchFingerprint(folder);
    if (!match) return std::nullopt;
    if (!match->Failure.isEmpty()) return TFingerprintCustomer{match->Customer, {}, match->Failure};
    const std::optional<QString> trade = D::CustomerTradeName(db, match->Customer);
    if (!trade) return TFingerprintCustomer{match->Customer, {}, QStringLiteral("Falha no reconhecimento!")};
    return TFingerprintCustomer{match->Customer, *trade, {}};
}

SalesScreens::TPosSale PosSale(TDatabase* db, const TScreenSale& screen, int lookupSaleNumber, int currentSale,
                               int seller)
{
    SalesScreens::TPosSale p = screen.Shown;
    p.LookupSaleNumber = lookupSaleNumber;
    // A sale being looked up takes precedence over the current one. The receivable address is read
    // only with a database and a positive key; otherwise the one from the screen stays.
    p.Key = lookupSaleNumber > 0 ? lookupSaleNumber : currentSale;
    p.Seller = seller;
    if (db && p.Key > 0) p.ReceivableAddress = cadVendaMercadoDados::LastReceivableAddress(*db, p.Key);
    return p;
}

TFingerprintBill FingerprintBill(const TScreenSale& bill, const QString& tradeName, bool gateEntry)
{
    // At the gate, a bill under another name gives Gate. A bill already in the customer's name
    // with a table gives Stay, and the remaining cases give Identify.
    const bool theirs = bill.Shown.Identification == tradeName;
    if (gateEntry && !theirs) return TFingerprintBill::Gate;
    return theirs && bill.HasTable ? TFingerprintBill::Stay : TFingerprintBill::Identify;
}

TReceiptRun ReceiptRun(const D::TSetting& company, bool ticket, bool reprint, int lookupSaleNumber, int currentSale)
{
    const auto yes = [&company](const char* column) { return company(QLatin1String(column)) == QLatin1String("S"); };
    TReceiptRun r;
    // Tickets always belong to the current sale, even while another is being looked up; other
    // receipts follow the looked-up number when it is 1 or more.
    r.Sale = (ticket || lookupSaleNumber < 1) ? currentSale : lookupSaleNumber;
    r.FichaComanda = yes("EMPRESA_FICHACOMANDA");
    r.Vouchers = r.FichaComanda && !reprint;
    r.ByGroup = ticket && yes("EMPRESA_IMPRIME_GRUPO");
    r.AskNote = ticket && !yes("EMPRESA_COMISSAO_PDV");
    return r;
}

TReceiptPass ReceiptPass(TDatabase& db, const TReceiptPassIn& p, const D::TSetting& company, const D::TSetting& station)
{
    cadVendaMercadoCupom::TReceiptQuery rq;
    rq.Reprint = p.Reprint;
    rq.Grouped = company(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("N");
    rq.OnlyUnprinted = p.Ticket;
    rq.ByGroup = p.ByGroup;
    TReceiptPass pass;
    // Keys are collected for tickets alone, narrowed to the group only when printing by group, and
    // they are read before the rows.
    if (p.Ticket) pass.Keys = D::UnsentLineKeys(db, p.Sale, p.ByGroup ? std::optional(p.Group) : std::nullopt);
    cadVendaMercadoCupom::TReceiptInput& in = pass.In;
    // in refers to pass.In, so the rows and settings land directly in the returned pass.
    // Instalments are requested only for receipts that are not tickets.
    in.Rows = D::ReceiptRows(db, rq, p.Sale, p.Group, p.Ticket, p.Ticket ? nullptr : &in.Instalments);
    in.Ticket = p.Ticket;
    in.Reprint = p.Reprint;
    // Group, table and the screen's values are assigned after this call, so they stand over
    // anything it may have put in those fields.
    D::ReceiptSettings(in, company, station);
    in.Group = p.Group;
    in.TableWord = cadVendaMercadoCupom::TableWord(p.TableKind);
    const TScreenSale& s = p.Screen;
    in.ScreenTable = s.Shown.Table;
    in.ScreenTotal = s.Total;
    // The customer is compared with the setting as text, and a sale without a customer counts as
    // empty text.
    in.WalkIn =
        (s.Customer ? QString::number(*s.Customer) : QString()) == company(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
    in.Identification = s.Shown.Identification;
    in.Delivery = s.Shown.Delivery == QLatin1String("S") || s.Shown.Delivery == QLatin1String("I");
    in.DeliveryPhone = s.Shown.DeliveryPhone;
    in.DeliveryPlace = s.Shown.DeliveryPlace;
    in.DeliveryPayment = s.Shown.DeliveryPayment;
    in.DeliveryNote = s.Shown.DeliveryNote;
    in.User = p.User;
    return pass;
}

QList<cadVendaMercadoCupom::TReceiptRow> VoucherRows(TDatabase& db, int sale, bool onlyUnprinted,
                                                     const D::TSetting& company)
{
    cadVendaMercadoCupom::TReceiptQuery rq;
    rq.Voucher = true;
    rq.OnlyUnprinted = onlyUnprinted;
    // Uses the same "N" test as ReceiptPass, so vouchers and receipts group their lines alike.
    rq.Grouped = company(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("N");
    return D::ReceiptRows(db, rq, sale, QString(), false);
}

print::TReceipt CancelReceiptPrint(const cadVendaMercadoRules::TCancelReceipt& r)
{
    print::TReceipt receipt;
    for (const QString& line : cadVendaMercadoRules::CancelReceiptLines(r)) receipt.Add(line);
    return receipt;
}

std::function<TColumns(TDatabase&, const SaleLines::TSaleTotals&)> HeaderWriterAfterLine(const THeaderAfterLine& in,
                                                                                         TColumns& written)
{
    // The input is copied into the closure, but written is held by reference and must outlive the
    // returned function. It is filled before the return, so the caller can show the very columns
    // that were handed over for storing; if the computation throws, it keeps its earlier content.
    return [in, &written](TDatabase& db, const SaleLines::TSaleTotals& after) {
        written = HeaderColumnsAfterLine(db, in, after.TotalLiquido);
        return written;
    };
}

} // namespace cadVendaMercadoPlanos
