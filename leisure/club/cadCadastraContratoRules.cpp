/*
 * Holds the rules of the club contract: plan data, who pays, the price, the instalments and the
 * saving. CountPeople supplies the numbers from which ContractValue works out price, down payment
 * and number of instalments. Generate checks the form's texts and builds the instalment rows,
 * Rebalance makes rows add up to the contract value again, and SaveContract writes contract and
 * rows as steps of one action. Rows read by LoadInstalments carry their RecCodigo, which lets
 * SaveContract change them in place instead of generating them again.
 */
#include "leisure/club/cadCadastraContratoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadCadastraContratoRules {

namespace {

using rtl::Currency;

// One plan: the exact stored name, its length, the guest allowance as two-digit text and the name
// of its price tab.
struct TPlanInfo {
    const char* Name;
    int Years;
    const char* Guests;
    const char* Tab;
};
// PlanIndexOf returns fixed positions in this order, and Plans lists the names in it, so moving or
// inserting an entry means changing PlanIndexOf as well.
const TPlanInfo kPlans[] = {
    {"1 ANO A2", 1, "00", "1 Ano - A2"}, {"1 ANO", 1, "00", "1 Ano"},   {"2 ANOS", 2, "02", "2 Anos"},
    {"3 ANOS", 3, "04", "3 Anos"},       {"4 ANOS", 4, "04", "4 Anos"}, {"4 ANOS EA", 4, "04", "4 Anos - EA"},
    {"5 ANOS", 5, "04", "5 Anos"},
};

// Matches the name exactly, so "4 ANOS" and "4 ANOS EA" stay apart. Returns null for any other
// text, and the callers handle that.
const TPlanInfo* Info(const QString& plan)
{
    for (const TPlanInfo& p : kPlans)
        if (plan == QLatin1String(p.Name)) return &p;
    return nullptr;
}

// Tests the text before converting it, since StrToDateTime raises an exception on bad text. The
// time is cut off so that dates compare by day.
std::optional<rtl::TDateTime> DateText(const QString& text)
{
    if (!FuncoesU::IsDateTimeText(text.trimmed())) return std::nullopt;
    return rtl::DateOf(rtl::StrToDateTime(text.trimmed()));
}

// Blank text is zero and not an error: an empty down payment means none, while an empty contract
// value is caught by Generate's test for more than zero.
std::optional<Currency> MoneyOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return Currency();
    return cadContratoClubeRules::ReadMoneyText(t);
}

} // namespace

const QStringList& Plans()
{
    static const QStringList plans = [] {
        QStringList l;
        for (const TPlanInfo& p : kPlans) l << QString::fromUtf8(p.Name);
        return l;
    }();
    return plans;
}

bool IsPlan(const QString& plan) { return Info(plan) != nullptr; }

// Reads the years from the first digit without looking in kPlans, so it also answers for names
// that IsPlan rejects. Text that is empty or does not start with a digit gives 0.
int PlanYears(const QString& plan)
{
    if (plan.isEmpty() || !plan.at(0).isDigit()) return 0;
    return plan.at(0).digitValue();
}

QString PlanGuests(const QString& plan)
{
    const TPlanInfo* p = Info(plan);
    return p ? QString::fromLatin1(p->Guests) : QString();
}

QString PlanPriceTab(const QString& plan)
{
    const TPlanInfo* p = Info(plan);
    return p ? QString::fromUtf8(p->Tab) : QString();
}

// An unknown plan adds no years and gives the contract day itself, which Generate refuses as an
// expiry.
rtl::TDateTime PlanExpiry(const QString& plan, rtl::TDateTime contractDate)
{
    const TPlanInfo* p = Info(plan);
    return rtl::IncYear(rtl::DateOf(contractDate), p ? p->Years : 0); // IncYear clamps 29/02
}

// Turns a stored plan name into its position in Plans, or -1. Names for two years and more are
// matched loosely by their first digit, but the one-year names must be exact, as the digit cannot
// tell them apart.
int PlanIndexOf(const QString& stored)
{
    if (stored == QLatin1String("1 ANO A2")) return 0;
    if (stored == QLatin1String("1 ANO")) return 1;
    // Must come before the test for '4', which would otherwise take this plan as "4 ANOS".
    if (stored == QLatin1String("4 ANOS EA")) return 5;
    if (stored.startsWith(QLatin1Char('2'))) return 2;
    if (stored.startsWith(QLatin1Char('3'))) return 3;
    if (stored.startsWith(QLatin1Char('4'))) return 4;
    if (stored.startsWith(QLatin1Char('5'))) return 6;
    return -1;
}

// Splits the people into those who pay in full and days still to be charged for children who turn
// five during the contract. A child whose fifth birthday is on or after the expiry adds nothing.
TPeopleCount CountPeople(const std::vector<std::optional<rtl::TDateTime>>& births, rtl::TDateTime contractDate,
                         rtl::TDateTime expiry, int planYears)
{
    TPeopleCount c;
    const rtl::TDateTime at = rtl::DateOf(contractDate);
    for (const auto& birth : births) {
        // A missing birth date counts as a paying person, as does anyone already five on the
        // contract day.
        if (!birth || FuncoesU::AgeInYears(*birth, at) >= 5) {
            ++c.Paying;
            continue;
        }
        // Only the days from the fifth birthday to the expiry are charged. With the birthday on
        // 01/07/2024 and expiry on 01/01/2025 that is 184 days.
        const rtl::TDateTime fifth = rtl::IncYear(rtl::DateOf(*birth), 5);
        if (expiry > fifth) c.ExtraDays += int(std::lround(rtl::DateOf(expiry) - fifth));
    }
    // Turns surplus days into paying people, 365 at a time. In a one-year plan two children with
    // 184 days each make 368, which becomes one more payer and 3 days; exactly 365 stays as days.
    while (c.ExtraDays > planYears * 365) {
        c.ExtraDays -= 365;
        ++c.Paying;
    }
    if (c.ExtraDays >= 1) c.Label = QStringLiteral("+ %1 dias").arg(c.ExtraDays);
    return c;
}

// Works in two parts: first the price, then the suggested down payment and number of instalments.
// Both choose a bracket by plan and number of people, so a new plan needs a branch in each chain.
TValue ContractValue(const QString& plan, const TPeopleCount& count, const std::array<Currency, 5>& prices,
                     Currency previous, int contractDays)
{
    const int n = count.Paying, d = count.ExtraDays;
    // Leftover days count as one more person when the price bracket is chosen, though only n
    // people are charged in full. In "1 ANO A2" with n = 2, d = 73, P(3) = 900 and 365 contract
    // days, k is 3: 900 / 3 * 2 = 600, and the days add 300 / 365 * 73 = 60, giving 660.
    const int k = d > 0 ? n + 1 : n;
    // prices[0] is the price for one person, so people must be from 1 to 5. The branches below
    // keep to that by testing k before they use it as an index.
    auto P = [&](int people) { return prices[size_t(people - 1)].ToDouble(); };
    std::optional<double> v;
    bool proRata = false;
    TValue r;
    // pro says whether the extra days are added to the price below; clear is passed on as
    // ClearLabel. Branches that ask for the label to be cleared do not charge the days.
    auto set = [&](double value, bool pro, bool clear = false) {
        v = value;
        proRata = pro;
        r.ClearLabel = clear;
    };
    if (plan == QLatin1String("1 ANO A2")) {
        // The case k == 1 can be one payer, or no payer and some days. The formula with n would
        // give zero for the second, so P(1) is taken whole.
        if (k >= 5) set(P(5) / 5 * n, true);
        else if (k >= 1) set(k == 1 ? P(1) : P(k) / k * n, true);
    } else if (plan == QLatin1String("1 ANO")) {
        // One or two people pay the full price for two. From three on, each pays a third of P(3),
        // so four people pay P(3) / 3 * 4.
        if (k >= 3) set(P(3) / 3 * n, true);
        else set(P(2), false, true);
    } else if (plan == QLatin1String("2 ANOS")) {
        if (k >= 4) set(P(4) / 4 * n, true);
        else if (k == 3) set(P(2) / 2 * n, true);
        else set(P(2), false, true);
    } else if (plan == QLatin1String("3 ANOS")) {
        if (k >= 5) set(P(5) / 5 * n, true);
        else if (k >= 1) set(P(k), true);
        else set(P(2), false, true);
    } else if (plan == QLatin1String("4 ANOS EA")) {
        if (k >= 4) set(P(4) / 4 * n, true);
        else if (k == 3) set(P(2) / 2 * 3, false, true);
        else set(P(2), false, true);
    } else if (plan == QLatin1String("5 ANOS")) {
        // This plan uses fixed amounts instead of prices, and picks them by n, not k. With n = 2,
        // d = 73 and 1825 contract days, 1020 grows by 510 / 1825 * 73 = 20.40 to 1040.40.
        if (n >= 5) set(499.80 * n, true);
        else if (n == 4) set(505.50 * 4, true);
        else if (n == 3) set(1520.0 / 3 * 3, true);
        else if (n == 2) set(510.00 * 2, true);
        else if (n == 1) set(1020.00, true);
        else if (d > 0) set(0, true);
    }
    // Without a paying person or without days between the dates there is no daily price to add.
    if (v && proRata && d > 0 && n > 0 && contractDays > 0) *v += *v / n / contractDays * d;
    // Rounding to cents comes last, after the extra days, so that no rounding error is multiplied.
    if (v) r.Value = Currency(rtl::RoundCents(*v));
    (void)previous;

    auto entry = [&](const char* fixed, int total) {
        r.Entry = QString::fromUtf8(fixed);
        r.Instalments = total;
    };
    // For counts above the fixed brackets, the down payment is a whole amount per paying person,
    // without decimals in the text. In "1 ANO A2", n = 5 with extra days gives k = 6 and so "250":
    // the days raise the bracket but add no share.
    auto computed = [&](int each, int total) {
        r.Entry = QString::number(each * n);
        r.Instalments = total;
    };
    if (plan == QLatin1String("1 ANO A2")) {
        if (k <= 1) entry("50,00", 5);
        else if (k == 2) entry("100,00", 5);
        else if (k == 3) entry("150,00", 6);
        else if (k == 4) entry("200,00", 7);
        else if (k == 5) entry("250,00", 8);
        else computed(50, 8);
    } else if (plan == QLatin1String("1 ANO")) {
        if (k <= 2) entry("100,00", 4);
        else if (k == 3) entry("150,00", 4);
        else if (k == 4) entry("200,00", 5);
        else computed(50, 5);
    } else if (plan == QLatin1String("2 ANOS")) {
        if (k <= 2) entry("120,00", 5);
        else if (k == 3) entry("180,00", 6);
        else if (k == 4) entry("240,00", 7);
        else computed(60, 5);
    } else if (plan == QLatin1String("3 ANOS")) {
        if (k <= 1) entry("50,00", 4);
        else if (k == 2) entry("120,00", 5);
        else if (k == 3) entry("180,00", 6);
        else if (k == 4) entry("240,00", 7);
        else computed(40, 5);
    } else if (plan == QLatin1String("4 ANOS")) {
        if (k <= 5) entry("300,00", 8);
        else computed(60, 8);
    } else if (plan == QLatin1String("4 ANOS EA")) {
        // Here, and for "5 ANOS", the bracket follows n, so extra days do not raise the down
        // payment.
        if (n <= 2) entry("120,00", 5);
        else if (n == 3) entry("180,00", 6);
        else computed(60, 7);
    } else if (plan == QLatin1String("5 ANOS")) {
        if (n <= 2) entry("160,00", 5);
        else if (n == 3) entry("230,00", 6);
        else if (n == 4) entry("300,00", 7);
        else if (n == 5) entry("350,00", 8);
    }
    return r;
}

// Cuts the share down to whole cents and lets the last part take the remainder, so the parts add
// up exactly to amount. 100.00 in 3 gives 33.33, 33.33 and 33.34. A count below 1 gives no parts.
std::vector<Currency> SplitIntoInstalments(Currency amount, int count)
{
    std::vector<Currency> parts;
    if (count < 1) return parts;
    // Integer division cuts toward zero; hundreds of the raw value are the cents.
    const int64_t share = amount.Raw() / count / 100 * 100;
    for (int i = 1; i < count; ++i) parts.push_back(Currency::FromRaw(share));
    // 100.00 is 1000000 raw and the share 333300, so 100 raw, one cent, is left over for the last
    // part.
    parts.push_back(Currency::FromRaw(share + (amount.Raw() - share * count)));
    return parts;
}

// Keeps the digits and drops everything else, so "12.345-6" becomes 123456. No digits, or a number
// above the largest 32-bit int, gives no value.
std::optional<int> NumberDigits(const QString& number)
{
    QString digits;
    for (QChar ch : number)
        if (ch.isDigit()) digits += ch;
    if (digits.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!ok || v > 2147483647LL) return std::nullopt;
    return int(v);
}

// Checks the form's fields in turn and stops at the first fault, returning its message and the
// field to focus, with no rows. Only when all checks pass are the rows built, so the code below
// them can rely on the optional values it reads.
TGenerated Generate(const TForm& f)
{
    TGenerated g;
    g.TotalParcelas = f.TotalParcelas;
    const std::optional<Currency> entrada = MoneyOf(f.Entrada);
    bool totalOk = false;
    int total = f.TotalParcelas.trimmed().toInt(&totalOk);
    // The down payment takes up instalment 1, so at least one more is needed for the rest. A total
    // of 1, or one that cannot be read, becomes 2 here, and the corrected text goes back in g even
    // if a later check fails.
    if (entrada && *entrada > Currency() && (!totalOk || total < 2)) {
        g.TotalParcelas = QStringLiteral("2");
        total = 2;
        totalOk = true;
    }
    auto fail = [&](const char* message, TField focus) {
        g.Message = QString::fromUtf8(message);
        g.Focus = focus;
        return g;
    };
    const auto date = DateText(f.DataContrato);
    if (!date) return fail("Favor informar a data do contrato!", TField::DataContrato);
    const auto nf = NumberDigits(f.Numero);
    if (f.Numero.trimmed().isEmpty() || !nf) return fail("Favor informar o número da credencial!", TField::Numero);
    // Plan and number of people are required only without ProfileB, while the monthly fees further
    // down are read only with it.
    if (!f.ProfileB) {
        if (!IsPlan(f.Plano)) return fail("Favor informar o plano!", TField::Plano);
        if (f.Pessoas.trimmed().isEmpty()) return fail("Favor informar a quantidade de pessoas!", TField::Pessoas);
    }
    const auto valor = MoneyOf(f.Valor);
    if (!valor || *valor <= Currency()) return fail("Favor informar o valor do contrato!", TField::Valor);
    const auto expiry = DateText(f.Vencimento);
    if (!expiry || *expiry == *date) return fail("Favor informar o vencimento do contrato!", TField::Vencimento);
    if (!totalOk || total < 1 || total > 32767)
        return fail("Favor informar o total de parcelas (de 1 a 32767)!", TField::TotalParcelas);
    if (!entrada) return fail("Favor informar o valor da entrada corretamente!", TField::TotalParcelas);
    const Currency e = *entrada;
    const bool withEntry = e > Currency();
    const auto dataEntrada = DateText(f.DataEntrada);
    const auto venc1 = DateText(f.Venc1);
    // The down payment date matters only if there is a down payment; the first due date is needed
    // in either case.
    if ((withEntry && !dataEntrada) || !venc1)
        return fail("Favor informar o vencimento das parcelas!", TField::TotalParcelas);
    int mensal = 0;
    Currency mensalidade;
    std::optional<rtl::TDateTime> vencMensal;
    if (f.ProfileB && !f.TotalMensal.trimmed().isEmpty()) {
        bool ok = false;
        mensal = f.TotalMensal.trimmed().toInt(&ok);
        const auto m = MoneyOf(f.Mensalidade);
        vencMensal = DateText(f.VencMensal);
        // A due date is needed only when there are monthly fees to generate; a count of 0 passes
        // without one.
        if (!ok || mensal < 0 || mensal > 32767 || !m || (mensal > 0 && !vencMensal))
            return fail("Favor informar as mensalidades corretamente!", TField::Mensalidade);
        mensalidade = *m;
    }

    const QString descricao = f.ProfileB ? QStringLiteral("JÓIA") : QStringLiteral("CONTRATO");
    // Always at least 1 here: a down payment has forced total to 2 or more, and without one total
    // was checked to be 1 or more. So parts has a value for each remaining row.
    const int splitCount = withEntry ? total - 1 : total;
    const std::vector<Currency> parts = SplitIntoInstalments(*valor - e, splitCount);
    rtl::TDateTime due = 0;
    // The down payment, if there is one, is row 1 on its own date; the other rows start at Venc1
    // and go on by month. For 1000 with 100 down on 10/03, 4 instalments and Venc1 on 05/04, the
    // rows are 100 on 10/03 and 300 each on 05/04, 05/05 and 05/06.
    for (int p = 1; p <= total; ++p) {
        TInstalment row;
        row.Parcela = p;
        row.NrParcelas = total;
        row.Descricao = descricao;
        if (p == 1) due = withEntry ? *dataEntrada : *venc1;
        else if (p == 2 && withEntry) due = *venc1;
        else due = rtl::IncMonth(due, 1);
        row.Due = due;
        // A down payment in row 1 shifts the index by one, so row 2 takes parts[0]; without it row
        // 1 does.
        row.Value = (p == 1 && withEntry) ? e : parts[size_t(withEntry ? p - 2 : p - 1)];
        g.Rows.push_back(row);
    }
    // The monthly fees are numbered from 1 again with their own total and come on top of the
    // contract value, which the rows above already cover in full.
    for (int p = 1; p <= mensal; ++p) {
        TInstalment row;
        row.Parcela = p;
        row.NrParcelas = mensal;
        row.Descricao = QStringLiteral("MENSALIDADE");
        due = p == 1 ? *vencMensal : rtl::IncMonth(due, 1);
        row.Due = due;
        row.Value = mensalidade;
        g.Rows.push_back(row);
    }
    g.Nf = *nf;
    g.Value = *valor;
    g.Date = *date;
    g.Expiry = *expiry;
    return g;
}

// Puts the difference into the row with the highest Parcela, so that the rows add up to
// contractValue. If rows of 300, 300 and 300 under a contract of 900 have the first changed to
// 350, the last becomes 250.
void Rebalance(std::vector<TInstalment>& rows, Currency contractValue)
{
    if (rows.empty()) return;
    size_t last = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Parcela >= rows[last].Parcela) last = i;
    Currency others;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != last) others += rows[i].Value;
    rows[last].Value = contractValue - others;
}

// Reduces a database date to its day, whichever type the driver returns; a null gives 0. Types
// other than QDate and QDateTime are read as a day number.
rtl::TDateTime DayOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::DateOf(rtl::QDateTimeToDateTime(v.toDateTime()));
    return rtl::DateOf(v.toDouble());
}

// Returns the reason why the instalments may not be generated again, or an empty text if they may.
// A received instalment refuses at once; otherwise the earliest cash or bank movement of the
// contract is put to CashLock.
QString RegenerateRefusal(TDatabase& db, int contractKey)
{
    const QVariant received = data::CachedValue(
        db, QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? AND BO_RECEBIDA = 'S'"),
        {contractKey});
    if (received.toInt() > 0)
        return QStringLiteral("Este contrato tem parcela recebida: as parcelas não podem ser geradas de novo!");
    const QVariant first = data::CachedValue(
        db,
        QStringLiteral("SELECT MIN(D) FROM (SELECT DT_CAIXA AS D FROM CAIXA WHERE CONTRATOCLUB_CODIGO = ? "
                       "UNION ALL SELECT DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE CONTRATOCLUB_CODIGO = ?)"),
        {contractKey, contractKey});
    // MIN over no rows is null, so a contract without movements skips the lock check.
    if (!first.isNull()) { return MoneyRows::CashLock(db, DayOf(first), true); }
    return {};
}

// Reads the stored rows in instalment order. The values are taken by position, so the column list
// and the indexes below must change together. The LEFT JOIN keeps rows without a charge type.
std::vector<TInstalment> LoadInstalments(TDatabase& db, int contractKey)
{
    std::vector<TInstalment> rows;
    const QList<QVariantList> found = data::CachedRows(
        db,
        QStringLiteral("SELECT R.REC_CODIGO, R.PARCELA, R.RECEBER_NRPARCELAS, R.DT_VENCIMENTO, R.VL_PARCELA, "
                       "R.DESCRICAO, R.TPCOBRANCA_CODIGO, T.TPCOBRANCA_DESCRICAO FROM RECEBER R "
                       "LEFT JOIN CAD_TPCOBRANCA T ON T.TPCOBRANCA_CODIGO = R.TPCOBRANCA_CODIGO "
                       "WHERE R.CONTRATOCLUB_CODIGO = ? ORDER BY R.CONTRATOCLUB_CODIGO, R.PARCELA, R.REC_CODIGO"),
        {contractKey});
    for (const QVariantList& r : found) {
        TInstalment i;
        i.RecCodigo = r[0].toInt();
        i.Parcela = r[1].toInt();
        i.NrParcelas = r[2].toInt();
        i.Due = DayOf(r[3]);
        // Rounds to the four decimals that Currency holds, which removes the noise of the
        // conversion through double.
        i.Value = Currency(rtl::RoundDecimals(r[4].toDouble(), 4));
        i.Descricao = r[5].toString();
        // Left unset for null, so that no charge type is not confused with a code of 0.
        if (!r[6].isNull()) i.TipoCobranca = r[6].toInt();
        i.TipoCobrancaDescricao = r[7].toString();
        rows.push_back(i);
    }
    return rows;
}

// Saves the contract first, because its key is needed by the rows. With Regenerated set, the old
// movements and receivables are deleted and all rows inserted anew; otherwise only the existing
// rows are updated.
TSaveResult SaveContract(TDatabase& db, const TContract& c, const std::vector<TInstalment>& rows,
                         const TSaveContext& ctx)
{
    TSaveResult out;
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("contrato do clube"));
    // The steps capture key by reference, so the number generated for a new contract in step 1
    // reaches the later steps and out.Key.
    int key = c.Key.value_or(0);
    action.Step(1, [&] {
        // The order must match the columns of both statements below. UPDATE adds the key at the
        // end for its WHERE; INSERT puts it in front and adds the names, which UPDATE leaves as
        // they are.
        const QVariantList values = {c.Holder,
                                     c.Credencial,
                                     c.Plano.isEmpty() ? QVariant() : QVariant(c.Plano),
                                     MoneyRows::Money(c.Valor),
                                     MoneyRows::When(c.Data),
                                     MoneyRows::When(c.Vencimento),
                                     c.Pessoas,
                                     c.MaxConvidados};
        if (c.Key) {
            QVariantList p = values;
            p << key;
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_CONTRATOCLUB SET COD_CLIENTE = ?, CONTRATOCLUB_CREDENCIAL = ?, "
                                            "CONTRATOCLUB_PLANO = ?, CONTRATOCLUB_VALOR = ?, CONTRATOCLUB_DATA = ?, "
                                            "CONTRATOCLUB_VENCIMENTO = ?, CONTRATOCLUB_PESSOAS = ?, "
                                            "CONTRATOCLUB_MAXCONVIDADOS = ? WHERE CONTRATOCLUB_CODIGO = ?"),
                             p);
        } else {
            // RDB$DATABASE has exactly one row, so the generator advances once. A number taken
            // stays used even if the action is rolled back.
            key = int(data::CachedValue(db, QStringLiteral("SELECT CAST(GEN_ID(GEN_CONTRATOCLUB_ID, 1) AS INTEGER) "
                                                           "FROM RDB$DATABASE"))
                          .toInt());
            QVariantList p = {key};
            p << values << (c.Nomes.isEmpty() ? QVariant() : QVariant(c.Nomes));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_CONTRATOCLUB (CONTRATOCLUB_CODIGO, COD_CLIENTE, "
                                            "CONTRATOCLUB_CREDENCIAL, CONTRATOCLUB_PLANO, CONTRATOCLUB_VALOR, "
                                            "CONTRATOCLUB_DATA, CONTRATOCLUB_VENCIMENTO, CONTRATOCLUB_PESSOAS, "
                                            "CONTRATOCLUB_MAXCONVIDADOS, CONTRATOCLUB_NOMES) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             p);
        }
    });
    if (ctx.Regenerated) {
        action.Step(2, [&] {
            // Checked inside the action, just before the deletion, so the refusal reflects the
            // data at the time of saving. The exception keeps the deletion from running. A new
            // contract has nothing to protect yet.
            if (c.Key) {
                const QString refusal = RegenerateRefusal(db, key);
                if (!refusal.isEmpty()) throw rtl::Exception(refusal);
            }
            MoneyRows::DeleteClubMovements(db, MoneyRows::TClubLink::Contrato, key);
        });
        action.Step(3, [&] { MoneyRows::DeleteClubReceivables(db, MoneyRows::TClubLink::Contrato, key); });
        action.Step(4, [&] {
            for (const TInstalment& i : rows) {
                MoneyRows::TReceivable r;
                r.Cliente = c.Holder;
                r.Nf = QString::number(ctx.Nf);
                r.Parcela = i.Parcela;
                r.Vencimento = i.Due;
                r.Valor = i.Value;
                r.Descricao = i.Descricao;
                r.Recebida = QStringLiteral("N");
                r.Venda = c.Data;
                r.Usuario = ctx.User;
                // The open amount starts equal to the instalment's value, and the interest,
                // received and change amounts start at 0 instead of null.
                r.More.Set("CONTRATOCLUB_CODIGO", key)
                    .Set("RECEBER_NRPARCELAS", i.NrParcelas)
                    .Set("VL_RECEBER", MoneyRows::Money(i.Value));
                for (const char* zero :
                     {"VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO",
                      "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO"})
                    r.More.Set(zero, 0);
                if (i.TipoCobranca) r.More.Set("TPCOBRANCA_CODIGO", *i.TipoCobranca);
                MoneyRows::AddReceivable(db, r);
            }
        });
    } else {
        action.Step(4, [&] {
            for (const TInstalment& i : rows)
                if (i.RecCodigo) MoneyRows::ChangeClubInstalment(db, *i.RecCodigo, i.Value, i.TipoCobranca);
        });
    }
    out.Action = action.Finish();
    out.Key = key;
    return out;
}

} // namespace cadCadastraContratoRules
