#pragma once
// The truss calculator's steps: metres, weights and prices of one reinforcement column, over the
// texts its form shows. Every step reads and writes those texts; a write that really changes a
// text runs the reaction the form has on it, so the steps chain as on the screen.
//
// Each row is weighed and priced with its own bar product; a row without one takes the product of
// row 1, so the same steel gives the same figures in the weight and in the price.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace TrelicasRules {

// The bar product of one row; kilograms per metre and cost per kilogram in four-decimal fixed
// point (value x 10000).
struct TrussRowProduct {
    int ProductCode = 0; // 0: no product of its own
    int64_t KgPerMetre = 0;
    int64_t CostPerKg = 0;
};
// A product's value kept with four decimals (halves away from zero).
TrussRowProduct Produto(int code, double kgPerMetre, double costPerKg);

struct TVergalhao {
    QString Nome;
    QString Custo = QStringLiteral("0,0000000");   // cost per kg
    QString Pernas = QStringLiteral("4");          // legs
    QString Cm = QStringLiteral("00");             // length of the bars
    QString M = QStringLiteral("0,00");            // metres
    QString Pc = QStringLiteral("0,00");           // share of the metres
    QString ValorKg = QStringLiteral("0,0000000"); // value per kg
    TrussRowProduct P;
};

struct TEstribo {
    QString Nome;
    QString Dist = QStringLiteral("00"); // spacing
    QString Cm = QStringLiteral("00");   // stretch of column served
    QString Pc = QStringLiteral("0,00"); // share of the total stretch
    std::array<QString, 4> Lado{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString Gancho = QStringLiteral("06"); // hook per stirrup, cm
    QString Qtde = QStringLiteral("00");   // number of stirrups
    QString M = QStringLiteral("0,00");    // metres of steel
    QString ValorKg = QStringLiteral("0,0000000");
    TrussRowProduct P;
};

constexpr int Linhas = 10;

struct TColuna {
    QString Descricao;
    QString Markup = QStringLiteral("0,00");
    QString TpVergalhao = QStringLiteral("1");
    QString TpEstribo = QStringLiteral("1");
    QString TotalVergalhao = QStringLiteral("0,00"); // "Total:" of the bar tab
    QString VergM = QStringLiteral("0,00");          // "Vergalhões Usados" M, K, R$
    QString VergK = QStringLiteral("0,000000");
    QString VergR = QStringLiteral("0,00");
    QString TotalCm = QStringLiteral("0");       // total stretch of the stirrup rows (hidden)
    QString TotalEstribo = QStringLiteral("00"); // "Total:" of the stirrup tab
    QString EstM = QStringLiteral("0,0000");     // "Estribos Usados" M, K, UN, R$
    QString EstK = QStringLiteral("0,000000");
    QString EstUN = QStringLiteral("00");
    QString EstR = QStringLiteral("0,00");
    QString Peso = QStringLiteral("0,000000"); // "Peso da Coluna"
    QString Valor = QStringLiteral("0,00");    // "Valor Final"
    std::array<TVergalhao, Linhas> V;
    std::array<TEstribo, Linhas> E;
};

// A shown text read as a number: its digits, decimal comma and minus sign.
double Num(const QString& text);

// ---- Steps (row indexes 0..9) -------------------------------------------------------------
void SomaCustoVergalhao(TColuna& c, int row);
void SomaCustoEstribo(TColuna& c, int row);
void SomaCMVergalhao(TColuna& c);
void VergalhoesUsados(TColuna& c);
void CalcPesoVergalhao(TColuna& c);
void PrecoColuna(TColuna& c);
void SomaVergalhao(TColuna& c);
void TotalComprimento(TColuna& c);
void QtEstribosUsados(TColuna& c);
void EstribosUsados(TColuna& c);
void CalcPesoEstribo(TColuna& c);
void PrecoEstribo(TColuna& c);
void PesodaColuna(TColuna& c);
void PrecoTotal(TColuna& c);

// ---- The form's events --------------------------------------------------------------------
void SaiVergalhao(TColuna& c);          // a bar length or legs field is left
void SaiComprimentoEstribo(TColuna& c); // a stirrup stretch field is left
void SaiEstribo(TColuna& c);            // a stirrup spacing or side field is left
void MudaMarkup(TColuna& c, const QString& text);
// The lookup of a row ended: the product chosen with its name, or none (cancelled). A cancelled
// stirrup row also loses its dimensions.
void ProdutoVergalhao(TColuna& c, int row, const std::optional<TrussRowProduct>& p, const QString& name);
void ProdutoEstribo(TColuna& c, int row, const std::optional<TrussRowProduct>& p, const QString& name);
// A stored rebar type count loaded into the form.
void CarregaTpVergalhao(TColuna& c, const QString& text);
// The start-up's recomputation, after the stored values and products were loaded; progress gets
// the positions 23..26.
template <class F> void Recalcula(TColuna& c, F&& progress);
void Recalcula(TColuna& c);

// How many rows have a product of their own ("1" at least).
QString Tipos(const std::array<TVergalhao, Linhas>& rows);
QString Tipos(const std::array<TEstribo, Linhas>& rows);

// The stirrup row that has a product and a spacing of 0 (index), or -1.
int EstriboSemDistancia(const TColuna& c);

void SetTpEstribo(TColuna& c, const QString& text);

template <class F> void Recalcula(TColuna& c, F&& progress)
{
    SetTpEstribo(c, Tipos(c.E));
    TotalComprimento(c);
    QtEstribosUsados(c);
    EstribosUsados(c);
    CalcPesoEstribo(c);
    PrecoEstribo(c);
    CalcPesoVergalhao(c);
    SomaCMVergalhao(c);
    progress(23);
    VergalhoesUsados(c);
    progress(24);
    PrecoColuna(c);
    progress(25);
    SomaVergalhao(c);
    progress(26);
}

} // namespace TrelicasRules
