/*
 * Turns the typed dimensions, bar products and markup of one column into totals by passing a
 * single TColuna from step to step. Bars and stirrups run apart, each from metres to weight to
 * price, and meet in PesodaColuna and PrecoTotal, which the setters of the partial results call.
 * Setters and steps call each other in circles, and the chain ends because Troca reports an equal
 * text as no change. Some fields are written straight, without a setter, so the event functions
 * near the end call the dependent steps themselves, in an order that matters.
 */
#include "sales/cadTrelicasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace TrelicasRules {

namespace {

const QString kMoeda2 = QStringLiteral("########0.00");
const QString kMoeda4 = QStringLiteral("########0.0000");
const QString kMoeda7 = QStringLiteral("########0.0000000");
const QString kPeso = QStringLiteral("###,###,######0.000000");
const QString kPrecoEstribo = QStringLiteral("###,###,##0.00");

QString Fmt(const QString& mask, double v) { return rtl::FormatFloat(mask, v); }
// Undoes the four-decimal fixed point, so 6170 becomes 0.617.
double Dec4(int64_t fixed) { return static_cast<double>(fixed) / 10000.0; }

bool Zerado(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0,00") || text == QLatin1String("0");
}

// Writes a text; true when it really changed (the form's change reaction then runs).
bool Troca(QString& field, const QString& text)
{
    if (field == text) return false;
    field = text;
    return true;
}

// The rebar row fields whose change reweighs the bars (metres, share, cost and value per kg).
void SetLinhaV(TColuna& c, QString& field, const QString& text)
{
    if (Troca(field, text)) CalcPesoVergalhao(c);
}
void SetVergM(TColuna& c, const QString& text)
{
    if (Troca(c.VergM, text)) {
        CalcPesoVergalhao(c);
        PrecoColuna(c);
    }
}
void SetVergK(TColuna& c, const QString& text)
{
    if (Troca(c.VergK, text)) PesodaColuna(c);
}
void SetVergR(TColuna& c, const QString& text)
{
    if (Troca(c.VergR, text)) PrecoTotal(c);
}
void SetEstM(TColuna& c, const QString& text)
{
    if (Troca(c.EstM, text)) {
        CalcPesoEstribo(c);
        PrecoEstribo(c);
    }
}
void SetEstK(TColuna& c, const QString& text)
{
    if (Troca(c.EstK, text)) PesodaColuna(c);
}
void SetEstR(TColuna& c, const QString& text)
{
    if (Troca(c.EstR, text)) PrecoTotal(c);
}

double ValorKg(const TrussRowProduct& p, const QString& markup)
{
    // Markup is a percentage on the cost: 8.00 with "25,00" gives 8 * 1.25 = 10.00. A product
    // without a weight per metre keeps its bare cost.
    const double cost = Dec4(p.CostPerKg);
    if (!markup.isEmpty() && markup != QLatin1String("0,00") && p.KgPerMetre > 0) return cost * (1 + Num(markup) / 100);
    return cost;
}

// Legs times length in centimetres, as metres: 4 legs of 300 cm make 12 m.
double MetrosVergalhao(const TVergalhao& r) { return Num(r.Pernas) * Num(r.Cm) / 100; }

// The product a row is weighed and priced with: its own, else that of row 1.
template <class Row> const Row& Fonte(const std::array<Row, Linhas>& rows, int i)
{
    return rows[i].P.ProductCode > 0 ? rows[i] : rows[0];
}

template <class Row> QString ContaTipos(const std::array<Row, Linhas>& rows)
{
    int n = 0;
    for (const auto& r : rows)
        if (r.P.ProductCode > 0) ++n;
    return QString::number(n < 1 ? 1 : n);
}

template <class Row> int64_t SomaKg(const std::array<Row, Linhas>& rows)
{
    int64_t s = 0;
    for (const auto& r : rows) s += r.P.KgPerMetre;
    return s;
}

} // namespace


TrussRowProduct Produto(int code, double kgPerMetre, double costPerKg)
{
    return TrussRowProduct{code, rtl::Currency(kgPerMetre).Raw(), rtl::Currency(costPerKg).Raw()};
}

// Text with no readable number gives 0, so blank fields can enter the sums without a test.
double Num(const QString& text) { return rtl::StrToFloatDef(FuncoesU::NumericChars(text), 0); }

QString Tipos(const std::array<TVergalhao, Linhas>& rows) { return ContaTipos(rows); }
QString Tipos(const std::array<TEstribo, Linhas>& rows) { return ContaTipos(rows); }

void SomaCustoVergalhao(TColuna& c, int row)
{
    auto& r = c.V[row];
    SetLinhaV(c, r.ValorKg, Fmt(kMoeda7, ValorKg(r.P, c.Markup)));
}

void SomaCustoEstribo(TColuna& c, int row)
{
    auto& r = c.E[row];
    // Written with no reaction, unlike the bar row above, so a caller has to run PrecoEstribo
    // afterwards for the price to follow.
    r.ValorKg = Fmt(kMoeda7, ValorKg(r.P, c.Markup));
}

void SomaCMVergalhao(TColuna& c)
{
    double total = 0;
    std::array<double, Linhas> m{};
    // A write can set off a reweighing halfway through the loop. That does no harm because
    // CalcPesoVergalhao reads legs and lengths, not the metres or shares being written.
    for (int i = 0; i < Linhas; ++i) {
        m[i] = MetrosVergalhao(c.V[i]);
        total += m[i];
        SetLinhaV(c, c.V[i].M, Fmt(kMoeda2, m[i]));
    }
    c.TotalVergalhao = Fmt(kMoeda2, total);
    // Shares need the finished total, hence the second loop: rows of 12 m and 4 m get 75,00 and
    // 25,00. A total of 0 gives 0 instead of a division by zero.
    for (int i = 0; i < Linhas; ++i) SetLinhaV(c, c.V[i].Pc, Fmt(kMoeda2, total > 0 ? m[i] * 100 / total : 0.0));
}

void VergalhoesUsados(TColuna& c) { SetVergM(c, Fmt(kMoeda2, Num(c.TotalVergalhao))); }

void CalcPesoVergalhao(TColuna& c)
{
    // Written without its reaction.
    c.TpVergalhao = Tipos(c.V);
    if (Zerado(c.VergM) || SomaKg(c.V) <= 0) {
        SetVergK(c, QStringLiteral("0,000000"));
    } else {
        double peso = 0;
        for (int i = 0; i < Linhas; ++i) {
            if (c.V[i].Cm.isEmpty()) c.V[i].Cm = QStringLiteral("00");
            peso += MetrosVergalhao(c.V[i]) * Dec4(Fonte(c.V, i).P.KgPerMetre);
        }
        SetVergK(c, Fmt(kPeso, peso));
    }
    // A changed cost calls this function again from inside the loop. The inner run finds that text
    // already equal and goes on to the next rows, so the nesting is at most one level per row.
    for (auto& r : c.V) SetLinhaV(c, r.Custo, Fmt(kMoeda7, Dec4(r.P.CostPerKg)));
}

void PrecoColuna(TColuna& c)
{
    if (Zerado(c.VergM)) {
        SetVergR(c, QStringLiteral("0,00"));
        return;
    }
    for (auto& r : c.V) {
        if (r.ValorKg.isEmpty()) SetLinhaV(c, r.ValorKg, QStringLiteral("0,00"));
        if (r.Cm.isEmpty()) r.Cm = QStringLiteral("0,00");
    }
    double preco = 0;
    for (int i = 0; i < Linhas; ++i) {
        const auto& f = Fonte(c.V, i);
        // Weight and value per kg come from the same source row, the metres from the row itself:
        // 12 m * 0.617 kg/m * 10.00 = 74.04.
        preco += MetrosVergalhao(c.V[i]) * Dec4(f.P.KgPerMetre) * Num(f.ValorKg);
    }
    SetVergR(c, Fmt(kMoeda2, preco));
}

void SomaVergalhao(TColuna& c)
{
    for (int i = 0; i < 5; ++i)
        if (c.V[i].Cm.isEmpty()) c.V[i].Cm = QStringLiteral("0,00");
}

void TotalComprimento(TColuna& c)
{
    double total = 0;
    for (const auto& r : c.E) total += Num(r.Cm);
    c.TotalCm = Fmt(QStringLiteral("0"), total);
}

void QtEstribosUsados(TColuna& c)
{
    const double total = Num(c.TotalCm);
    double un = 0;
    for (auto& r : c.E) {
        const double cm = Num(r.Cm);
        r.Pc = Fmt(kMoeda2, total > 0 ? cm * 100 / total : 0.0);
        const double dist = Num(r.Dist);
        // A spacing of 0 yields no stirrups rather than a division by zero. The quantity keeps its
        // fraction: 300 cm at 15 cm gives 20, but 100 cm at 15 cm gives about 6.67.
        const double q = (r.Dist.isEmpty() || r.Dist == QLatin1String("00") || dist == 0) ? 0.0 : cm / dist;
        r.Qtde = q == 0 ? QStringLiteral("00") : rtl::FloatToStr(q);
        // Steel per stirrup is the hook plus the four sides: 6 + 4 * 15 = 66 cm, and 20 of them
        // take 13.20 m.
        double lados = Num(r.Gancho);
        for (const auto& l : r.Lado) lados += Num(l);
        r.M = Fmt(kMoeda2, lados * q / 100);
        un += q;
    }
    c.EstUN = un == 0 ? QStringLiteral("00") : Fmt(QStringLiteral("0"), un);
}

void EstribosUsados(TColuna& c)
{
    double total = 0;
    for (const auto& r : c.E) total += Num(r.M);
    c.TotalEstribo = total == 0 ? QStringLiteral("00") : Fmt(kMoeda2, total);
    // When this text changes, SetEstM reweighs and reprices the stirrups, which is why EstUN and
    // the row metres must already be fresh.
    SetEstM(c, Fmt(kMoeda4, !c.EstUN.isEmpty() && total > 0 ? total : 0.0));
}

void SetTpEstribo(TColuna& c, const QString& text)
{
    if (Troca(c.TpEstribo, text)) {
        QtEstribosUsados(c);
        EstribosUsados(c);
    }
}

void CalcPesoEstribo(TColuna& c)
{
    // Comes first because a changed count reruns the quantities and can rewrite EstM, which the
    // next test reads.
    SetTpEstribo(c, Tipos(c.E));
    if (Zerado(c.EstM) || SomaKg(c.E) <= 0) {
        SetEstK(c, QStringLiteral("0,000000"));
        return;
    }
    double peso = 0;
    for (int i = 0; i < Linhas; ++i) {
        if (c.E[i].Cm.isEmpty()) c.E[i].Cm = QStringLiteral("00");
        peso += Num(c.E[i].M) * Dec4(Fonte(c.E, i).P.KgPerMetre);
    }
    SetEstK(c, Fmt(kPeso, peso));
}

void PrecoEstribo(TColuna& c)
{
    if (c.TotalCm.isEmpty() || Zerado(c.EstM)) {
        SetEstR(c, QStringLiteral("0,00"));
        return;
    }
    for (auto& r : c.E) {
        if (r.ValorKg.isEmpty()) r.ValorKg = QStringLiteral("0,0000000");
        if (r.Cm.isEmpty()) r.Cm = QStringLiteral("00");
    }
    if (Num(c.TotalCm) == 0) {
        SetEstR(c, QStringLiteral("0,00"));
        return;
    }
    double preco = 0;
    for (int i = 0; i < Linhas; ++i) {
        const auto& f = Fonte(c.E, i);
        preco += Num(c.E[i].M) * Dec4(f.P.KgPerMetre) * Num(f.ValorKg);
    }
    SetEstR(c, Fmt(kPrecoEstribo, preco));
}

void PesodaColuna(TColuna& c)
{
    if (c.VergK.isEmpty()) c.VergK = QStringLiteral("0,000000");
    if (c.EstK.isEmpty()) c.EstK = QStringLiteral("0,000000");
    c.Peso = Fmt(kPeso, Num(c.VergK) + Num(c.EstK));
}

void PrecoTotal(TColuna& c) { c.Valor = Fmt(kMoeda2, Num(c.VergR) + Num(c.EstR)); }

void SaiVergalhao(TColuna& c)
{
    // The total set here feeds VergM in the next step. PrecoColuna is then called outright because
    // an unchanged VergM would not set it off.
    SomaCMVergalhao(c);
    VergalhoesUsados(c);
    PrecoColuna(c);
    SomaVergalhao(c);
}

void SaiComprimentoEstribo(TColuna& c)
{
    TotalComprimento(c);
    QtEstribosUsados(c);
    EstribosUsados(c);
}

void SaiEstribo(TColuna& c)
{
    QtEstribosUsados(c);
    EstribosUsados(c);
}

void MudaMarkup(TColuna& c, const QString& text)
{
    if (!Troca(c.Markup, text)) return;
    for (int i = 0; i < Linhas; ++i) SomaCustoEstribo(c, i);
    for (int i = 0; i < Linhas; ++i) SomaCustoVergalhao(c, i);
    // A new value per kg reweighs the bars but does not reprice them, so the price is asked for
    // here. The stirrup steps below are explicit too, as markup alters no metres and EstM stays
    // the same.
    PrecoColuna(c);
    QtEstribosUsados(c);
    EstribosUsados(c);
    CalcPesoEstribo(c);
    PrecoEstribo(c);
}

void ProdutoVergalhao(TColuna& c, int row, const std::optional<TrussRowProduct>& p, const QString& name)
{
    auto& r = c.V[row];
    r.P = p.value_or(TrussRowProduct{});
    r.Nome = p ? name : QString();
    if (!p) SetLinhaV(c, r.ValorKg, QStringLiteral("0,0000000"));
    SomaCustoVergalhao(c, row);
    CalcPesoVergalhao(c);
    PrecoColuna(c);
    VergalhoesUsados(c);
}

void ProdutoEstribo(TColuna& c, int row, const std::optional<TrussRowProduct>& p, const QString& name)
{
    auto& r = c.E[row];
    r.P = p.value_or(TrussRowProduct{});
    r.Nome = p ? name : QString();
    if (!p) {
        r.Dist = r.Cm = r.Qtde = QStringLiteral("0");
        for (auto& l : r.Lado) l = QStringLiteral("0");
        r.Pc = QStringLiteral("0,00");
        r.ValorKg = QStringLiteral("0,0000000");
        // Takes the cleared stretch out of the total and the shares before the row is priced.
        SaiComprimentoEstribo(c);
    }
    SomaCustoEstribo(c, row);
    CalcPesoEstribo(c);
    PrecoEstribo(c);
}

void CarregaTpVergalhao(TColuna& c, const QString& text)
{
    if (!Troca(c.TpVergalhao, text)) return;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 10) c.TpVergalhao.clear();
    SaiVergalhao(c);
}

void Recalcula(TColuna& c)
{
    Recalcula(c, [](int) {});
}

int EstriboSemDistancia(const TColuna& c)
{
    for (int i = 0; i < Linhas; ++i)
        if (c.E[i].P.ProductCode > 0 && Num(c.E[i].Dist) == 0) return i;
    return -1;
}

} // namespace TrelicasRules
