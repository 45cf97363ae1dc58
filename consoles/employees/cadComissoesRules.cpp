/*
 * Turns the typed figures of an employee's expense or commission entry into a stored row and,
 * where the employee's settings ask for it, a payable. The kind decides which value column each
 * screen slot shows, and the entry model refills its figures when a kind is applied or a slot is
 * left. Texts reach the entry through SetColumnText, which computes nothing, so LeaveSlot or
 * LeaveTotal has to follow. Save and Delete each work in one transaction and refuse an entry that
 * already shows a payment, a cash or bank movement or a cheque. The list and its totals share one
 * statement.
 */
#include "consoles/employees/cadComissoesRules.h"

#include "consoles/employees/FuncionariosRules.h"
#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>
#include <QTime>

namespace cadComissoesRules {

// Save returns this one with the Warning outcome, before it looks for missing columns or opens a
// transaction.
const char* const kTotalMessage = "O valor da comissão deve ser maior do que zero!";
const char* const kReportOnlyMessage = "A comissão contabilizada somente no relatório de comissões!";
const char* const kPayableMessage = "A comissão foi lançada no contas a pagar!";
// This refusal and the next both rest on HasSettlement: Save uses this one for a stored entry,
// Delete the other.
const char* const kPaidEditMessage = "Comissão já paga no contas a pagar. Desfaça o pagamento antes de alterar!";
const char* const kPaidDeleteMessage = "Para excluir deve desfazer ou excluir no contas a pagar/cheque!";

namespace {

// The masks come in pairs: the first groups the thousands for display, its Edit twin leaves the
// grouping out for the text being typed.
const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kMoneyEdit = QStringLiteral("########0.00");
const QString kThree = QStringLiteral("###,###,###0.000");
const QString kThreeEdit = QStringLiteral("#########0.000");
const QString kRate = QStringLiteral("###,####,0.0");
const QString kRateEdit = QStringLiteral("#######0.0");
// Caption of a slot the current kind has no use for; Layout fills all slots with it first.
const QString kUnused = QStringLiteral("...");

// The product goes through double and is not rounded to cents here; the callers wrap it in
// RoundCents.
rtl::Currency Times(rtl::Currency unit, double factor) { return rtl::Currency(unit.ToDouble() * factor); }

// A null that still carries its type, so an empty field is bound as an integer or a double rather
// than as an untyped value.
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant NullDouble() { return QVariant(QMetaType(QMetaType::Double)); }

// An empty optional becomes a typed null and never a zero, so "not filled in" survives the trip to
// the table and back through LoadEntry.
template <class T> QVariant Opt(const std::optional<T>& v)
{
    if constexpr (std::is_same_v<T, int>) return v ? QVariant(*v) : NullInt();
    else return v ? QVariant(double(*v)) : NullDouble();
}
QVariant OptMoney(const std::optional<rtl::Currency>& v) { return v ? QVariant(v->ToDouble()) : NullDouble(); }
// A time of day goes to the engine as the fraction of a day.
QVariant OptTime(const std::optional<rtl::TDateTime>& t) { return t ? QVariant(rtl::Frac(*t)) : NullDouble(); }
// Reads a time column whatever form the driver hands over: a time, a date with time or a plain
// number. The result is the fraction of a day, so 08:00 is 28,800,000 / 86,400,000 = 0.3333. Null
// stays empty, which is different from midnight (0).
std::optional<rtl::TDateTime> TimeOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QTime) return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    // Frac drops the day part, so that the start and end of a shift compare by time of day alone.
    if (v.typeId() == QMetaType::QDateTime) return rtl::Frac(rtl::QDateTimeToDateTime(v.toDateTime()));
    return rtl::Frac(v.toDouble());
}

} // namespace

// ---- Kinds and layout ----------------------------------------------------------------------

const std::array<TKindInfo, 9>& Kinds()
{
    // KindValue uses the enum's number as an index into this table, so the rows must stand in the
    // order of the enum. The third text is what the entry stores as its kind and what KindOf looks
    // up; changing one would cut off rows already stored with it.
    static const std::array<TKindInfo, 9> kinds = {{
        {TKind::Adiantamentos, "Adiantamentos", "ADIANTAMENTOS"},
        {TKind::Avulsa, "Outras Despesas", "AVULSA"},
        {TKind::CombustivelKm, "Combustível por KM", "COMBUSTÍVEL POR KM"},
        {TKind::CombustivelLt, "Combustível por LT", "COMBUSTÍVEL POR LT"},
        {TKind::Diarias, "Diárias", "DIÁRIAS"},
        {TKind::Horas, "Horas Trabalhadas", "HORAS"},
        {TKind::Proventos, "Proventos", "PROVENTOS"},
        {TKind::Refeicoes, "Refeições", "REFEIÇÕES"},
        {TKind::Extracao, "Extração", "EXTRAÇÃO"},
    }};
    return kinds;
}

int KindIndex(TKind kind) { return int(kind); }
QString KindValue(TKind kind) { return QString::fromUtf8(Kinds()[size_t(kind)].Value); }

// The comparison is exact, including case and accents.
TKind KindOf(const QString& value)
{
    for (const TKindInfo& k : Kinds())
        if (value == QString::fromUtf8(k.Value)) return k.Kind;
    // An empty or unknown stored kind is treated as Avulsa, which has only a typed total, so no
    // figures get computed for it.
    return TKind::Avulsa;
}

QString ColumnName(TValueColumn c)
{
    switch (c) {
    case TValueColumn::None: break;
    case TValueColumn::VlUnitario: return QStringLiteral("COMISSOES_VL_UNITARIO");
    case TValueColumn::QtdeLt: return QStringLiteral("COMISSOES_QTDE_LT");
    case TValueColumn::KmInicial: return QStringLiteral("COMISSOES_KM_INICIAL");
    case TValueColumn::KmFinal: return QStringLiteral("COMISSOES_KM_FINAL");
    case TValueColumn::Qtde: return QStringLiteral("COMISSOES_QTDE");
    case TValueColumn::CustoKm: return QStringLiteral("COMISSOES_CUSTO_KM");
    case TValueColumn::VlTotal: return QStringLiteral("COMISSOES_VL_TOTAL");
    case TValueColumn::HrInicial: return QStringLiteral("COMISSOES_HRINICIAL");
    case TValueColumn::HrFinal: return QStringLiteral("COMISSOES_HRFINAL");
    case TValueColumn::HrTotal: return QStringLiteral("COMISSOES_HRTOTAL");
    }
    return QString();
}

// Tells the screen what each slot means for a kind. A slot is a position, not a column: slKmStart
// shows the first odometer reading for fuel, the start time for Horas and the extracted quantity
// for Extracao. Code that reads a slot must therefore go through its column and not assume the
// meaning from the slot's name.
std::array<TSlotLayout, kSlotCount> Layout(TKind kind)
{
    std::array<TSlotLayout, kSlotCount> l;
    for (TSlotLayout& s : l) s.Caption = kUnused;
    // Set before the switch because all kinds have a typed total; for the first three it is the
    // only slot in use.
    l[slTotal] = {QStringLiteral("Vlr.Total *"), TValueColumn::VlTotal, true, true, kMoney, kMoneyEdit};
    // Helper for a slot with two decimals; `typed` is false where Compute supplies the figure.
    auto money = [&](int slot, const QString& caption, TValueColumn c, bool typed) {
        l[size_t(slot)] = {caption, c, typed, true, kMoney, kMoneyEdit};
    };
    // Empty masks make the value show as it is, without forced decimals; used for odometer
    // readings and litres.
    auto plain = [&](int slot, const QString& caption, TValueColumn c, bool typed) {
        l[size_t(slot)] = {caption, c, typed, true, {}, {}};
    };
    switch (kind) {
    case TKind::Adiantamentos:
    case TKind::Avulsa:
    case TKind::Proventos: break;
    case TKind::CombustivelKm:
        money(slUnit, QStringLiteral("Valor KM"), TValueColumn::VlUnitario, true);
        plain(slKmStart, QStringLiteral("KM Inicial"), TValueColumn::KmInicial, true);
        plain(slKmEnd, QStringLiteral("KM Final"), TValueColumn::KmFinal, true);
        // Not typed, because Compute derives it from the two odometer readings.
        money(slQuantity, QStringLiteral("KM Rodado"), TValueColumn::Qtde, false);
        break;
    case TKind::CombustivelLt:
        money(slUnit, QStringLiteral("Valor Litro"), TValueColumn::VlUnitario, true);
        plain(slLitres, QStringLiteral("Qtde.Litro"), TValueColumn::QtdeLt, true);
        plain(slKmStart, QStringLiteral("KM Inicial"), TValueColumn::KmInicial, true);
        plain(slKmEnd, QStringLiteral("KM Final"), TValueColumn::KmFinal, true);
        money(slQuantity, QStringLiteral("KM Rodado"), TValueColumn::Qtde, false);
        money(slCost, QStringLiteral("Custo KM"), TValueColumn::CustoKm, false);
        break;
    case TKind::Diarias:
        money(slUnit, QStringLiteral("Vlr.Diária"), TValueColumn::VlUnitario, true);
        money(slQuantity, QStringLiteral("Qtde. Diárias"), TValueColumn::Qtde, true);
        break;
    case TKind::Horas:
        money(slUnit, QStringLiteral("Vlr. por Hora"), TValueColumn::VlUnitario, true);
        // The times take the places of the odometer readings. In these formats "nn" stands for
        // minutes, and the underscore that the edit mask leaves in blank positions is dealt with
        // in ParseTime.
        l[slKmStart] = {QStringLiteral("Hr Inicial"), TValueColumn::HrInicial,     true, true,
                        QStringLiteral("hh:nn"),      QStringLiteral("!90:00;1;_")};
        l[slKmEnd] = {QStringLiteral("Hr Final"), TValueColumn::HrFinal,       true, true,
                      QStringLiteral("hh:nn"),    QStringLiteral("!90:00;1;_")};
        l[slQuantity] = {QStringLiteral("Total Hrs."), TValueColumn::HrTotal,       false, true,
                         QStringLiteral("hh:nn"),      QStringLiteral("!90:00;1;_")};
        break;
    case TKind::Refeicoes:
        money(slUnit, QStringLiteral("Vlr.Refeição"), TValueColumn::VlUnitario, true);
        money(slQuantity, QStringLiteral("Qtd.Refeições"), TValueColumn::Qtde, true);
        break;
    case TKind::Extracao:
        // Extraction borrows the columns of other kinds: the unit value holds the starting amount,
        // QtdeLt the balance left and CustoKm the commission percentage. Only the balance is
        // computed. Compute and Text have their own branches for this kind, and the three must
        // agree on which column carries what.
        l[slUnit] = {QStringLiteral("Explanado"), TValueColumn::VlUnitario, true, true, kThree, kThreeEdit};
        l[slKmStart] = {QStringLiteral("Qtd.Extraída"), TValueColumn::Qtde, true, true, kThree, kThreeEdit};
        l[slKmEnd] = {QStringLiteral("Saldo Final"), TValueColumn::QtdeLt, false, true, kThree, kThreeEdit};
        l[slQuantity] = {QStringLiteral("% Comissão"), TValueColumn::CustoKm, true, true, kRate, kRateEdit};
        break;
    }
    return l;
}

bool DescriptionFirst(TKind kind) { return kind == TKind::Proventos; }

// ---- Slot texts ----------------------------------------------------------------------------

namespace {

// One routine serves display and editing, so both agree on which field a column reads; only the
// mask differs. A field without a value gives an empty text, not a zero.
QString Text(const TEntry& e, TKind kind, TValueColumn c, bool edit)
{
    const bool extraction = kind == TKind::Extracao;
    const QString money = edit ? kMoneyEdit : kMoney;
    const QString three = edit ? kThreeEdit : kThree;
    auto number = [](const std::optional<double>& v, const QString& mask) {
        if (!v) return QString();
        // An empty mask means the number in full, as with litres of fuel, where a fixed two
        // decimals would hide part of what was typed.
        return mask.isEmpty() ? rtl::FloatToStr(*v) : rtl::FormatFloat(mask, *v);
    };
    auto time = [](const std::optional<rtl::TDateTime>& t) {
        return t ? rtl::FormatDateTime(QStringLiteral("hh:nn"), *t) : QString();
    };
    switch (c) {
    case TValueColumn::None: break;
    case TValueColumn::VlUnitario: return e.Unit ? rtl::FormatCurr(extraction ? three : money, *e.Unit) : QString();
    case TValueColumn::VlTotal: return e.Total ? rtl::FormatCurr(money, *e.Total) : QString();
    case TValueColumn::Qtde: return number(e.Quantity, extraction ? three : money);
    case TValueColumn::QtdeLt: return number(e.Litres, extraction ? three : QString());
    // For extraction this column is a percentage with one decimal, otherwise an amount of money
    // per km.
    case TValueColumn::CustoKm: return number(e.Cost, extraction ? (edit ? kRateEdit : kRate) : money);
    case TValueColumn::KmInicial: return e.KmStart ? QString::number(*e.KmStart) : QString();
    case TValueColumn::KmFinal: return e.KmEnd ? QString::number(*e.KmEnd) : QString();
    case TValueColumn::HrInicial: return time(e.HrStart);
    case TValueColumn::HrFinal: return time(e.HrEnd);
    case TValueColumn::HrTotal: return time(e.HrTotal);
    }
    return QString();
}

// "08:00", " 8:0_", "  :  ": the time typed; nullopt for the empty mask, false for a bad one.
bool ParseTime(const QString& text, std::optional<rtl::TDateTime>& out)
{
    // This copy only serves the test for an empty mask, since removing the colon spoils it for
    // parsing; the text is taken afresh below.
    QString t = text;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (t.remove(QLatin1Char(':')).trimmed().isEmpty()) {
        // An untouched mask counts as a valid answer and clears the time.
        out.reset();
        return true;
    }
    // One or two digits on each side, with blanks allowed around them. "8:5_" is read as 08:05,
    // not 08:50, because the blank is dropped and not filled with a zero.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})\\s*$"));
    QString typed = text;
    typed.replace(QLatin1Char('_'), QLatin1Char(' '));
    const auto m = form.match(typed);
    if (!m.hasMatch()) return false;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt();
    // The last time accepted is 23:59; 24:00 is refused. On a refusal `out` keeps its earlier
    // value.
    if (h > 23 || n > 59) return false;
    out = rtl::EncodeTime(h, n, 0, 0);
    return true;
}

} // namespace

QString ColumnText(const TEntry& e, TKind kind, TValueColumn c) { return Text(e, kind, c, false); }
QString ColumnEditText(const TEntry& e, TKind kind, TValueColumn c) { return Text(e, kind, c, true); }

// Puts a typed text into the field behind the column. A blank text clears the field, a text that
// cannot be read returns false and leaves the field as it was. No total or description is
// refreshed here.
bool SetColumnText(TEntry& e, TValueColumn c, const QString& text)
{
    if (c == TValueColumn::HrInicial || c == TValueColumn::HrFinal || c == TValueColumn::HrTotal) {
        std::optional<rtl::TDateTime>& slot = c == TValueColumn::HrInicial ? e.HrStart
                                              : c == TValueColumn::HrFinal ? e.HrEnd
                                                                           : e.HrTotal;
        return ParseTime(text, slot);
    }
    // The thousands go first, so a text shown with the display mask can be read back as well as
    // one from the edit mask.
    const QString t = FuncionariosRules::WithoutThousands(text.trimmed());
    if (c == TValueColumn::KmInicial || c == TValueColumn::KmFinal) {
        std::optional<int>& slot = c == TValueColumn::KmInicial ? e.KmStart : e.KmEnd;
        if (t.isEmpty()) {
            slot.reset();
            return true;
        }
        bool ok = false;
        // Odometer readings are whole numbers within the range of int; anything else is refused.
        const int v = t.toInt(&ok);
        if (!ok) return false;
        slot = v;
        return true;
    }
    if (c == TValueColumn::VlUnitario || c == TValueColumn::VlTotal) {
        std::optional<rtl::Currency>& slot = c == TValueColumn::VlUnitario ? e.Unit : e.Total;
        if (t.isEmpty()) {
            slot.reset();
            return true;
        }
        // Parsed into a local first, so that a failed conversion cannot damage the stored amount.
        rtl::Currency v;
        if (!rtl::TryStrToCurr(t, v)) return false;
        slot = v;
        return true;
    }
    std::optional<double>* slot = c == TValueColumn::Qtde      ? &e.Quantity
                                  : c == TValueColumn::QtdeLt  ? &e.Litres
                                  : c == TValueColumn::CustoKm ? &e.Cost
                                                               : nullptr;
    // Reached with TValueColumn::None, the column of an unused slot: there is no field to write
    // to.
    if (!slot) return false;
    if (t.isEmpty()) {
        slot->reset();
        return true;
    }
    double v = 0;
    if (!rtl::TryStrToFloat(t, v)) return false;
    *slot = v;
    return true;
}

// ---- The model -----------------------------------------------------------------------------

void TEntryModel::New(rtl::TDateTime today)
{
    // Starts from an empty entry, so the code, the times and the links of the entry shown before
    // do not carry over.
    E = TEntry{};
    keptUnit_ = rtl::Currency();
    keptQuantity_ = 0;
    // Both flags must be set before ApplyKind: with KeepValues still on it would only write the
    // kind, and with Editing off it would leave the entry alone.
    KeepValues = false;
    Editing = true;
    ApplyKind(LastApplied);
    // The model ends on Avulsa, whose branch clears unit, quantity, description, odometer, litres
    // and cost.
    ApplyKind(TKind::Avulsa);
    // Floor takes off the time of day, so both dates start as plain days.
    E.Emissao = E.Comissao = rtl::Floor(today);
    // A zero total, not an empty one; Save still refuses it until an amount above zero is entered.
    E.Total = rtl::Currency();
    E.Departamento = 0;
    E.Tipo = QStringLiteral("PAGAR");
    E.Pago = QStringLiteral("NÃO");
}

// Opens a stored entry for change without touching its figures.
void TEntryModel::Edit(const TEntry& stored)
{
    E = stored;
    Editing = true;
    // Needed before ApplyKind, which would otherwise replace the stored unit, quantity and
    // description with the kept or empty ones. ApplyKind turns the flag off again, so the next
    // change of kind by the user does reset the figures.
    KeepValues = true;
    ApplyKind(KindOf(E.Kind));
}

// Has to run before the kind changes: it remembers unit and quantity so that ApplyKind can bring
// them back, even after passing through a kind that clears them. With 50.00 and 3 under Diarias, a
// move to Avulsa empties both and a move on to Refeicoes restores 50.00 and 3. Empty values are
// remembered as zero.
void TEntryModel::EnterKindGroup()
{
    keptUnit_ = E.Unit.value_or(rtl::Currency());
    keptQuantity_ = E.Quantity.value_or(0);
}

void TEntryModel::ApplyKind(TKind kind)
{
    // Recorded even when nothing is being edited.
    LastApplied = kind;
    if (!Editing) return;
    // Works once per Edit: the first kind applied after loading only writes its stored text.
    if (KeepValues) {
        KeepValues = false;
        E.Kind = KindValue(kind);
        return;
    }
    // Restores what EnterKindGroup remembered, or the zeros set by New if it has not run since.
    auto kept = [this] {
        E.Unit = keptUnit_;
        E.Quantity = keptQuantity_;
    };
    switch (kind) {
    case TKind::Adiantamentos:
    case TKind::Avulsa:
    case TKind::Proventos:
        // These kinds keep only the total, so figures left from another kind must not be saved
        // with them. The description is emptied too, as it may name the old quantity.
        E.Unit.reset();
        E.Quantity.reset();
        E.Description.clear();
        E.KmStart.reset();
        E.KmEnd.reset();
        E.Litres.reset();
        E.Cost.reset();
        break;
    case TKind::CombustivelKm:
    case TKind::Horas:
    case TKind::Extracao:
        // Horas and Extracao share this branch and so also get zero odometer readings, though
        // their slots show other columns. The three times are not touched by any branch.
        E.KmStart = E.KmEnd = 0;
        kept();
        E.Litres.reset();
        E.Cost.reset();
        break;
    case TKind::CombustivelLt:
        E.KmStart = E.KmEnd = 0;
        // Zero rather than empty, since this kind uses litres and cost per km itself.
        E.Litres = E.Cost = 0.0;
        kept();
        E.Description.clear();
        break;
    case TKind::Diarias:
    case TKind::Refeicoes:
        kept();
        E.Litres.reset();
        E.KmStart.reset();
        E.KmEnd.reset();
        E.Cost.reset();
        break;
    }
    // Fuel by litre keeps its description empty until the first Compute. For the three kinds
    // without a quantity the call changes nothing.
    if (kind != TKind::CombustivelLt) Describe(kind);
    E.Kind = KindValue(kind);
}

// The description of the kinds that name their quantity; the slots' texts as displayed.
void TEntryModel::Describe(TKind kind)
{
    // Replaces the whole description, so words typed by hand are lost at the next computation for
    // these kinds. The figures must be final before the call, because the text takes them in their
    // display form.
    switch (kind) {
    case TKind::CombustivelKm:
        E.Description = ColumnText(E, kind, TValueColumn::Qtde) + QStringLiteral(" KM RODADO");
        break;
    case TKind::Diarias: E.Description = ColumnText(E, kind, TValueColumn::Qtde) + QStringLiteral(" DIÁRIAS"); break;
    case TKind::Refeicoes:
        E.Description = ColumnText(E, kind, TValueColumn::Qtde) + QStringLiteral(" REFEIÇÕES");
        break;
    case TKind::Horas:
        E.Description = ColumnText(E, kind, TValueColumn::HrTotal) + QStringLiteral(" HRS TRABALHADAS");
        break;
    case TKind::Extracao:
        E.Description = ColumnText(E, kind, TValueColumn::Qtde) + QStringLiteral(" M³ EXTRAÍDOS");
        break;
    case TKind::CombustivelLt:
        E.Description = ColumnText(E, kind, TValueColumn::QtdeLt) + QStringLiteral(" LT A R$") +
                        ColumnText(E, kind, TValueColumn::VlUnitario) + QStringLiteral(" - KM RODADO: ") +
                        ColumnText(E, kind, TValueColumn::Qtde) + QStringLiteral(" - CUSTO KM: ") +
                        ColumnText(E, kind, TValueColumn::CustoKm);
        break;
    case TKind::Adiantamentos:
    case TKind::Avulsa:
    case TKind::Proventos: break;
    }
}

// Brings total, derived figures and description up to date from the typed values. LeaveSlot keeps
// the kinds with a typed total away from here; for those the total would be overwritten by unit
// times quantity.
void TEntryModel::Compute(TKind kind)
{
    if (kind == TKind::Extracao) {
        const double extracted = E.Quantity.value_or(0);
        // Balance and commission: with 1000 at the start, 250 extracted and a rate of 4, the
        // balance is 750 and the total 4 * 250 / 100 = 10.00.
        E.Litres = E.Unit.value_or(rtl::Currency()).ToDouble() - extracted;
        E.Total = rtl::RoundCents(rtl::Currency(E.Cost.value_or(0) * extracted / 100.0));
        Describe(kind);
        return;
    }
    // Empty values become zero, because both optionals are dereferenced further down.
    if (!E.Unit) E.Unit = rtl::Currency();
    if (!E.Quantity) E.Quantity = 0.0;
    const bool fuel = kind == TKind::CombustivelKm || kind == TKind::CombustivelLt;
    // Readings of 10000 and 10250 give 250 km. An end below the start gives a negative distance;
    // for fuel by km the total then goes negative as well, and Save refuses it.
    if (fuel) E.Quantity = double(E.KmEnd.value_or(0) - E.KmStart.value_or(0));
    double hours = 0;
    if (kind == TKind::Horas) {
        const rtl::TDateTime start = E.HrStart.value_or(0), end = E.HrEnd.value_or(0);
        // The end must be later than the start on the same day. From 22:00 to 06:00 counts as zero
        // hours, and so does a missing end.
        if (E.HrEnd && end > start) {
            E.HrTotal = end - start;
            // The total uses the unrounded hours and only the stored quantity is rounded. From
            // 08:00 to 08:20 is 0.3333 hours, stored as 0.33; at 30.00 an hour the total is 10.00,
            // where the rounded quantity would give 9.90.
            hours = (end - start) * 24.0;
            E.Quantity = rtl::RoundDecimals(hours, 2);
        } else {
            E.HrTotal = 0.0;
            E.Quantity = 0.0;
        }
    }
    // Fuel by litre is paid by the litres, not by the distance. With 20 litres at 5.00 the total
    // is 100.00, and over 300 km the cost per km becomes 0.33; without a positive distance the
    // cost is 0, which avoids a division by zero.
    if (kind == TKind::CombustivelLt) E.Total = rtl::RoundCents(Times(*E.Unit, E.Litres.value_or(0)));
    else if (kind == TKind::Horas) E.Total = rtl::RoundCents(Times(*E.Unit, hours));
    else E.Total = rtl::RoundCents(Times(*E.Unit, *E.Quantity));
    // The cost per km from the total just computed, so that it never lags one exit behind.
    if (kind == TKind::CombustivelLt)
        E.Cost = *E.Quantity > 0 ? rtl::RoundDecimals(E.Total->ToDouble() / *E.Quantity, 2) : 0.0;
    // Last, since the text quotes the figures set above.
    Describe(kind);
}

// Called when a value slot loses the focus. The total slot is left out because LeaveTotal handles
// it in the other direction, from the total back to the parts.
void TEntryModel::LeaveSlot(int slot)
{
    if (!Editing || slot == slTotal) return;
    const TKind kind = KindOf(E.Kind);
    // These kinds have no value slot of their own: the total is typed.
    if (kind == TKind::Adiantamentos || kind == TKind::Avulsa || kind == TKind::Proventos) return;
    Compute(kind);
}

// Works back from a typed total to a missing part. In kinds other than fuel by litre, a unit
// already above zero stays and the typed total stands, even if it differs from unit times
// quantity; the next LeaveSlot computes it anew.
void TEntryModel::LeaveTotal()
{
    if (!Editing) return;
    const TKind kind = KindOf(E.Kind);
    E.Total = rtl::RoundCents(E.Total.value_or(rtl::Currency()));
    const rtl::Currency unit = E.Unit.value_or(rtl::Currency());
    const double quantity = E.Quantity.value_or(0);
    // A total of 100.00 at 5.00 a litre gives 20 litres. The check on the unit also keeps zero out
    // of the division.
    if (unit > rtl::Currency() && kind == TKind::CombustivelLt) E.Litres = E.Total->ToDouble() / unit.ToDouble();
    // Four daily allowances and a typed total of 200.00 give a unit of 50.00.
    if (unit <= rtl::Currency() && quantity > 0) E.Unit = rtl::Currency(E.Total->ToDouble() / quantity);
    if (kind == TKind::CombustivelLt) {
        // The total is rebuilt from unit and litres, then distance and cost per km follow, so the
        // cost belongs to the total that is kept.
        E.Total = rtl::RoundCents(Times(E.Unit.value_or(rtl::Currency()), E.Litres.value_or(0)));
        E.Quantity = double(E.KmEnd.value_or(0) - E.KmStart.value_or(0));
        E.Cost = *E.Quantity > 0 ? rtl::RoundDecimals(E.Total->ToDouble() / *E.Quantity, 2) : 0.0;
    }
    Describe(kind);
}

void TEntryModel::SetTipo(const QString& tipo)
{
    E.Tipo = tipo;
    // Only an entry to be paid can be marked as paid; switching to another type takes the mark
    // off.
    if (Editing && tipo != QLatin1String("PAGAR")) E.Pago = QStringLiteral("NÃO");
}

void TEntryModel::LeaveEmissao(rtl::TDateTime onEntering)
{
    // The commission date follows the issue date only if that date really changed. Passing through
    // the field without a change keeps a commission date that was set apart from it.
    if (Editing && E.Emissao != onEntering) E.Comissao = E.Emissao;
}

// ---- The list and the period -----------------------------------------------------------------

std::pair<rtl::TDateTime, rtl::TDateTime> MonthOf(rtl::TDateTime today)
{
    // Both ends are whole days: any moment of 17 June gives 1 June and 30 June. ListSql adds the
    // day that makes the last one count in full.
    const rtl::TDateTime first = rtl::StartOfTheMonth(rtl::Floor(today));
    return {first, rtl::Floor(FuncoesU::LastDayOfMonth(first))};
}

TListStatement ListSql(int employee, rtl::TDateTime first, rtl::TDateTime last)
{
    // The period is matched on the commission date while the order goes by issue date. The upper
    // bound is the day after the last and is excluded, so a row with a time of day on the last day
    // still falls inside. The parameters stand in the order employee, start, end.
    return {
        QStringLiteral(
            "SELECT COMISSOES_CODIGO, COMISSOES_DT_EMISSAO, COMISSOES_DESCRICAO, COMISSOES_TIPO, COMISSOES_VL_TOTAL, "
            "COMISSOES_TP_COMISSAO, COD_CLIENTE FROM CAD_COMISSOES WHERE COMISSOES_COD_FUNCIONARIO = :pFuncionario "
            "AND COMISSOES_DT_COMISSAO >= :pData1 AND COMISSOES_DT_COMISSAO < :pData2 "
            "ORDER BY COMISSOES_DT_EMISSAO, COMISSOES_CODIGO"),
        {employee, rtl::DateTimeToQDateTime(rtl::Floor(first)),
         rtl::DateTimeToQDateTime(rtl::IncDay(rtl::Floor(last), 1))}};
}

TTotals Totals(const QList<TListRow>& rows, rtl::Currency salary)
{
    TTotals t;
    for (const TListRow& r : rows) {
        // Any type other than PAGAR counts as a deduction, an empty one included.
        if (r.Tipo == QLatin1String("PAGAR")) t.Pagar += r.Total;
        else t.Descontar += r.Total;
    }
    t.Salario = salary;
    // With a salary of 2000.00, 300.00 to pay and 120.00 to deduct, Total is 2300.00 and AReceber
    // 2180.00; the deductions show only in the latter.
    t.Total = salary + t.Pagar;
    t.AReceber = salary + t.Pagar - t.Descontar;
    return t;
}

TTotals PeriodTotals(TDatabase& db, int employee, rtl::TDateTime first, rtl::TDateTime last, rtl::Currency salary)
{
    // Uses the list's own statement, so the totals cover the same rows the list shows for that
    // period.
    const TListStatement s = ListSql(employee, first, last);
    TQuery q(&db);
    q.SQL.Add(s.Sql);
    // Bound by position in Params, so a change of their order in ListSql must be repeated here.
    q.ParamByName(QStringLiteral("pFuncionario")).SetValue(s.Params[0]);
    q.ParamByName(QStringLiteral("pData1")).SetValue(s.Params[1]);
    q.ParamByName(QStringLiteral("pData2")).SetValue(s.Params[2]);
    q.Open();
    QList<TListRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({q.FieldByName(QStringLiteral("COMISSOES_TIPO"))->AsString(),
                     q.FieldByName(QStringLiteral("COMISSOES_VL_TOTAL"))->AsCurrency()});
    return Totals(rows, salary);
}

std::optional<TEntry> LoadEntry(TDatabase& db, int codigo)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT * FROM CAD_COMISSOES WHERE COMISSOES_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(codigo);
    q.Open();
    // No row with that code, for instance because it was deleted meanwhile; the caller must test
    // the result before using it.
    if (q.IsEmpty()) return std::nullopt;
    auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)); };
    // These three helpers keep null apart from zero, which the plain As... calls would not show.
    // It matters on saving, where an empty optional is written back as null.
    auto integer = [&](const char* name) {
        return f(name)->IsNull() ? std::nullopt : std::optional<int>(f(name)->AsInteger());
    };
    auto real = [&](const char* name) {
        return f(name)->IsNull() ? std::nullopt : std::optional<double>(f(name)->AsFloat());
    };
    auto money = [&](const char* name) {
        return f(name)->IsNull() ? std::nullopt : std::optional<rtl::Currency>(f(name)->AsCurrency());
    };
    TEntry e;
    e.Codigo = codigo;
    e.Kind = f("COMISSOES_TP_COMISSAO")->AsString();
    e.Emissao = f("COMISSOES_DT_EMISSAO")->AsDateTime();
    e.Comissao = f("COMISSOES_DT_COMISSAO")->AsDateTime();
    e.Departamento = integer("COMISSOES_COD_DEPARTAMENTO");
    e.Unit = money("COMISSOES_VL_UNITARIO");
    e.Total = money("COMISSOES_VL_TOTAL");
    e.Quantity = real("COMISSOES_QTDE");
    e.Litres = real("COMISSOES_QTDE_LT");
    e.Cost = real("COMISSOES_CUSTO_KM");
    e.KmStart = integer("COMISSOES_KM_INICIAL");
    e.KmEnd = integer("COMISSOES_KM_FINAL");
    // Read through TimeOf because the column may arrive as a time, a date with time or a number.
    e.HrStart = TimeOf(f("COMISSOES_HRINICIAL")->Value());
    e.HrEnd = TimeOf(f("COMISSOES_HRFINAL")->Value());
    e.HrTotal = TimeOf(f("COMISSOES_HRTOTAL")->Value());
    e.Description = f("COMISSOES_DESCRICAO")->AsString();
    e.Os = integer("COMISSOES_NF");
    e.Cliente = integer("COD_CLIENTE");
    e.Frota = integer("FROTA_CODIGO");
    e.Tipo = f("COMISSOES_TIPO")->AsString();
    e.Pago = f("COMISSOES_PAGO")->AsString();
    return e;
}

// ---- Save and delete -------------------------------------------------------------------------

namespace {

// The data layer's required-value message, named by the field's caption.
QString Required(const QString& caption) { return QStringLiteral("O campo '%1' deve ter um valor").arg(caption); }

// Reports the first gap only, in this fixed order; an empty text means nothing is missing. The
// total is not looked at, as Save has tested it by then. Save also relies on the check for
// Departamento before dereferencing it.
QString MissingColumn(const TEntry& e)
{
    if (e.Kind.trimmed().isEmpty()) return Required(QStringLiteral("Tipo"));
    if (e.Emissao == 0) return Required(QStringLiteral("Data Emissão"));
    if (e.Comissao == 0) return Required(QStringLiteral("Data Comissão"));
    if (!e.Departamento) return Required(QStringLiteral("Departamento"));
    if (e.Description.trimmed().isEmpty()) return Required(QStringLiteral("Descrição da Despesas"));
    return QString();
}

// The payables of a commission entry not excluded yet.
MoneyRows::TRowsOf OpenPayables(int codigo)
{
    MoneyRows::TRowsOf rows{MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::Commission, codigo};
    // Limits both users, the change in Save and the exclusion in Delete, to payables without an
    // exclusion date; those marked earlier keep their figures and their mark.
    rows.IfNull = "PAGAR_DTEXCLUSAO";
    return rows;
}

// The values must stand in exactly the order of kEntryColumns, because the statements bind by
// position. The code comes last and serves both: in the INSERT it fills the extra COMISSOES_CODIGO
// column, in the UPDATE the WHERE. Total and Departamento are dereferenced, so Save's checks must
// have passed.
QVariantList EntryValues(const TEntry& e, int codigo, int employee)
{
    return {employee,
            e.Kind,
            rtl::DateTimeToQDateTime(e.Emissao),
            rtl::DateTimeToQDateTime(e.Comissao),
            *e.Departamento,
            OptMoney(e.Unit),
            Opt(e.Quantity),
            e.Total->ToDouble(),
            e.Description.trimmed(),
            Opt(e.Os),
            Opt(e.KmStart),
            Opt(e.KmEnd),
            Opt(e.Litres),
            Opt(e.Cost),
            e.Tipo,
            Opt(e.Cliente),
            Opt(e.Frota),
            OptTime(e.HrStart),
            OptTime(e.HrEnd),
            OptTime(e.HrTotal),
            e.Pago,
            codigo};
}

// A new column needs its value at the same position in EntryValues; a mismatch would shift the
// values after it into the wrong columns.
const char* const kEntryColumns[] = {"COMISSOES_COD_FUNCIONARIO",
                                     "COMISSOES_TP_COMISSAO",
                                     "COMISSOES_DT_EMISSAO",
                                     "COMISSOES_DT_COMISSAO",
                                     "COMISSOES_COD_DEPARTAMENTO",
                                     "COMISSOES_VL_UNITARIO",
                                     "COMISSOES_QTDE",
                                     "COMISSOES_VL_TOTAL",
                                     "COMISSOES_DESCRICAO",
                                     "COMISSOES_NF",
                                     "COMISSOES_KM_INICIAL",
                                     "COMISSOES_KM_FINAL",
                                     "COMISSOES_QTDE_LT",
                                     "COMISSOES_CUSTO_KM",
                                     "COMISSOES_TIPO",
                                     "COD_CLIENTE",
                                     "FROTA_CODIGO",
                                     "COMISSOES_HRINICIAL",
                                     "COMISSOES_HRFINAL",
                                     "COMISSOES_HRTOTAL",
                                     "COMISSOES_PAGO"};

// One mark per column plus a last one for the code.
QString InsertSql()
{
    QStringList columns, marks;
    for (const char* c : kEntryColumns) {
        columns << QLatin1String(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO CAD_COMISSOES (%1, COMISSOES_CODIGO) VALUES (%2, ?)")
        .arg(columns.join(", "), marks.join(", "));
}

// The WHERE mark comes after all SET marks, which is why the code closes the value list.
QString UpdateSql()
{
    QStringList sets;
    for (const char* c : kEntryColumns) sets << QLatin1String(c) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE CAD_COMISSOES SET %1 WHERE COMISSOES_CODIGO = ?").arg(sets.join(", "));
}

} // namespace

// Tells whether money has already moved for this entry. Save and Delete ask it inside their
// transaction, before they write.
bool HasSettlement(TDatabase& db, int codigo)
{
    // A payable counts as settled when it is flagged as received or when any amount was paid on
    // it, so a part payment is enough. COALESCE is needed because one null among the three amounts
    // would turn the whole sum into null and hide the payment.
    const int paid =
        db.QueryValue(
              QStringLiteral("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = ? "
                             "AND PAGAR_DTEXCLUSAO IS NULL AND (BO_RECEBIDA = 'S' OR COALESCE(VL_REC_DINHEIRO, 0) "
                             "+ COALESCE(VL_REC_CHEQUE, 0) + COALESCE(VL_REC_BANCO, 0) <> 0)"),
              {codigo})
            .toInt();
    if (paid > 0) return true;
    // Adds three counts in one query; RDB$DATABASE is Firebird's system table with a single row,
    // used to select plain expressions. Cash and bank rows with an exclusion date do not count,
    // whereas a cheque row counts whatever its state.
    const int movements =
        db.QueryValue(
              QStringLiteral(
                  "SELECT (SELECT COUNT(*) FROM CAIXA WHERE CAIXA_COMISSOES_CODIGO = ? AND DTEXCLUSAO IS NULL) + "
                  "(SELECT COUNT(*) FROM CAIXA_BANCO WHERE CAIXABANCO_COMISSOES_CODIGO = ? AND DTEXCLUSAO IS NULL) + "
                  "(SELECT COUNT(*) FROM CHEQUES WHERE CHEQUES_COMISSOES_CODIGO = ?) FROM RDB$DATABASE"),
              {codigo, codigo, codigo})
            .toInt();
    return movements > 0;
}

TSaveResult Save(TDatabase& db, const TEntry& e, const TSaveContext& c)
{
    TSaveResult r;
    // Checked first, so the later dereferences of the total hold.
    if (!e.Total || *e.Total <= rtl::Currency()) {
        r.Outcome = TOutcome::Warning;
        r.Message = QString::fromUtf8(kTotalMessage);
        return r;
    }
    r.Message = MissingColumn(e);
    if (!r.Message.isEmpty()) return r;
    // A code of zero or less marks an entry that was never stored; it decides between INSERT and
    // UPDATE and between creating and changing the payable.
    const bool isNew = e.Codigo <= 0;
    TTransactionGuard guard(&db, QStringLiteral("Despesas: gravar"));
    // A generator in Firebird works outside transactions, so a number drawn for a save that fails
    // is not given out again and leaves a gap.
    const int codigo = isNew ? int(db.GenId(QStringLiteral("GEN_COMISSOES_ID"))) : e.Codigo;
    // The employee's own setting decides whether a new entry also goes to the payables.
    const bool payables =
        db.QueryValue(QStringLiteral("SELECT CONTAS_PAGAR FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"), {c.Employee})
            .toString() == QLatin1String("S");
    if (!isNew) {
        // Held until the commit, so that no settlement slips in between the check and the change.
        TQuery q(&db);
        q.SQL.Add(
            QStringLiteral("SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = :pCodigo "
                           "AND PAGAR_DTEXCLUSAO IS NULL"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(codigo);
        q.Open();
        QList<int> keys;
        // The keys are collected and the query closed before the rows are locked one by one.
        for (; !q.Eof(); q.Next()) keys << q.FieldByName(QStringLiteral("CD_CONTASPAGAR"))->AsInteger();
        q.Close();
        for (int key : keys) MoneyRows::LockRow(db, MoneyRows::TTable::ParcelasPagar, key);
        // Must come after the locks: a check made earlier could be out of date by the time the
        // rows are held. The return leaves the transaction without a Commit.
        if (HasSettlement(db, codigo)) {
            r.Message = QString::fromUtf8(kPaidEditMessage);
            return r;
        }
    }
    QVariantList values = EntryValues(e, codigo, c.Employee);
    db.ExecSQL(isNew ? InsertSql() : UpdateSql(), values);
    // A payable is created only together with a new entry. Changing an old one never adds a
    // payable, even if the employee's setting was switched on since.
    if (isNew && payables && !c.WithoutPayable) {
        MoneyRows::TPayable p;
        p.Departamento = *e.Departamento;
        p.Setor = -11;
        p.UsuarioLancou = c.UserName;
        p.Funcionario = c.Employee;
        p.Descricao = e.Description.trimmed();
        p.DataConta = e.Emissao;
        // One instalment for the full amount, due on the commission date.
        p.Parcela = 1;
        p.Vencimento = e.Comissao;
        p.Valor = *e.Total;
        p.Recebida = QStringLiteral("N");
        p.Empresa = c.Company;
        p.Moeda = 1;
        // The tie to the entry, by which HasSettlement finds the payable later. The received
        // amounts start at zero and not null.
        p.More.Set("PARCPAGAR_COMISSOES_CODIGO", codigo)
            .Set("VLR_JUROS", 0.0)
            .Set("VLR_DESCONTO", 0.0)
            .Set("VL_REC_DINHEIRO", 0.0)
            .Set("VL_REC_CHEQUE", 0.0)
            .Set("VL_REC_BANCO", 0.0)
            .Set("NOTAFISCAL", QString(""));
        MoneyRows::AddPayable(db, p);
    } else if (!isNew) {
        // The open payable follows the entry's amount, dates, department and description, so the
        // two do not drift apart. This is acceptable only because HasSettlement has just ruled out
        // a payment.
        MoneyRows::TColumns set;
        set.Set("VLR_PARCELA", MoneyRows::Money(*e.Total))
            .Set("DT_CONTAPAGAR", MoneyRows::When(e.Emissao))
            .Set("DT_VENCIMENTO", MoneyRows::When(e.Comissao))
            .Set("COD_DEPARTAMENTO", *e.Departamento)
            .Set("DESCRICAO", e.Description.trimmed());
        MoneyRows::Change(db, OpenPayables(codigo), set);
    }
    // The entry and its payable become permanent together; the result is filled in only
    // afterwards, so Saved is not reported for work that failed to commit.
    guard.Commit();
    r.Outcome = TOutcome::Saved;
    r.Codigo = codigo;
    r.Message = QString::fromUtf8(payables ? kPayableMessage : kReportOnlyMessage);
    return r;
}

TDeleteResult Delete(TDatabase& db, int codigo, int user, int authorised)
{
    TDeleteResult r;
    TTransactionGuard guard(&db, QStringLiteral("Despesas: excluir"));
    // Asked inside the transaction, before anything is changed; on a refusal Deleted is not set
    // and the message says why.
    if (HasSettlement(db, codigo)) {
        r.Message = QString::fromUtf8(kPaidDeleteMessage);
        return r;
    }
    MoneyRows::TExclusion x;
    x.Usuario = user;
    // Zero or less means nobody authorised the deletion, and the field is then left unset.
    if (authorised > 0) x.Autorizou = authorised;
    x.Data = rtl::Now();
    // The payables are dealt with while the entry still exists, and the entry's row is then
    // removed for good. Both happen in one transaction, so an open payable cannot be left behind
    // for an entry that is gone.
    MoneyRows::Exclude(db, OpenPayables(codigo), x);
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_COMISSOES WHERE COMISSOES_CODIGO = ?"), {codigo});
    guard.Commit();
    r.Deleted = true;
    return r;
}

} // namespace cadComissoesRules
