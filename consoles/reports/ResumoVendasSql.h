#pragma once
// The statements of the sales summary ("Resumo de Vendas"): the register and city trees, the
// chart, the products sold without cost and the lines the cost correction changes. Free of widgets: each routine
// returns the text and its parameters. Dates, codes and code lists are always parameters; the
// only identifiers put into the text come from the fixed lists of this file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace ResumoVendasSql {

enum class TBase { Venda, Recebimento };

// " Agrupar por ", in the order of the screen.
enum TAgrupamento {
    agCaixa = 0,
    agUsuario,
    agSemana,
    agDia,
    agMes,
    agAno,
    agGrupo,
    agProduto,
    agCidade,
    agRecebido,
    agVendido,
    agTipoVenda
};
inline constexpr int kAgrupamentos = 12;

// A node of a filter tree: level 0 a register (codes: ECF_CODIGO, -) or a state (COD_ESTADO, -;
// empty or "-1" for the customers without a city); level 1 a user (ECF_CODIGO, user code) or a
// city (COD_ESTADO, COD_IBGE).
struct TNoFiltro {
    int Nivel = 0;
    QVariant Codigo1;
    QVariant Codigo2;
    bool Marcado = true;
};

struct TOpcoes {
    TBase Base = TBase::Venda;
    int Agrupar = agCaixa;
    bool OrdenarPorValor = true; // " Ordenar por " "Valor"; else "Agrupamento"
    QDate Inicio, Fim;           // the period's first and last day
    // The product choice: comma-separated codes, empty when not chosen.
    QString Grupos, Subgrupos, Produtos;
    std::vector<TNoFiltro> Caixas, Cidades; // the trees, in tree order
};

struct TComando {
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
};

// The grouping that the base allows ("Recebimento" has no "Grupo", "Produto" or "Vendido": they
// fall back to "Caixa").
int AgrupamentoEfetivo(TBase base, int agrupar);
bool PorPagamento(int agrupar); // "Recebido" or "Vendido": one row of payment columns

// Register tree. Sales: one statement. Receipts: the pass over CAIXA (banco false) or CAIXA_BANCO.
// Columns: ecf_nrcaixa, login, ecf_codigo, codigousuario, totalusuario, totalcaixa.
TComando Caixas(const TOpcoes& o, bool banco = false);
// City tree. Columns: cod_estado, uf, cod_ibge, nome_municipio, totalcidade, totalestado.
TComando Cidades(const TOpcoes& o);
// Chart. Columns: agrupamento; for "Recebido"/"Vendido" the twelve payment columns; for receipts
// or those two, juros and desconto; then total and lucro.
TComando Graficos(const TOpcoes& o);
// Products without cost (sales only): the count ("semcusto") and the list (cod_produto).
TComando SemCustoContagem(const TOpcoes& o);
TComando SemCustoLista(const TOpcoes& o);
// The lines without cost of the period and the filters that the cost correction gives their
// product's cost (nota_fiscal, cod_vendaitem), and their count ("linhas").
TComando CorrecaoCustoContagem(const TOpcoes& o);
TComando CorrecaoCusto(const TOpcoes& o);

// The register filter (suffix "1" or "2"): empty when every node is ticked.
TComando FiltroCaixas(const std::vector<TNoFiltro>& nos, const QString& s);
TComando FiltroCidades(const std::vector<TNoFiltro>& nos, const QString& s);

} // namespace ResumoVendasSql
