#pragma once
// The options of the sales and purchases report ("Compras / Vendas") and the statement of its
// main query. The dialog fills TOpcoes; the query, the layout and the print rules read only it.
// Nothing here touches a widget or the database: a table of option sets checks the text and the
// parameters, and the same statements run on a fixture.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace VendaGrupoRules {

// " Tipo de Movimento ", by index.
enum class TMovimento { Compra, Venda, Orcamento, VendaOrcamento };
// " Filtro " (purchases only); Nenhuma is the greyed group with no item.
enum class TBaseData { Nenhuma, Compra, Entrada };
// The eight grouping buttons; Nenhum when an item type is chosen.
enum class TAgrupamento {
    Nenhum,
    PorGrupo,
    PorProduto,
    PorDia,
    PorMes,
    PorPedido,
    PorCidade,
    PorBairro,
    PorDepartamento
};
// " Por Tipo de Serviço".
enum class TTipoItem { Nenhum, Produtos, Servicos, Ambos };
// " Ordernar por".
enum class TOrdem { Data, Produto, Bairro, Cliente, Valor };

struct TOpcoes {
    TMovimento Movimento = TMovimento::Venda;
    TBaseData BaseData = TBaseData::Nenhuma;
    TAgrupamento Agrupamento = TAgrupamento::PorGrupo;
    TTipoItem TipoItem = TTipoItem::Nenhum;
    TOrdem Ordem = TOrdem::Data;
    // The period; a null date is an empty field.
    QDate Data1, Data2;
    QString Hora1 = QStringLiteral("05:00"), Hora2 = QStringLiteral("05:00");
    // The choosers' hidden codes; empty is "TODOS" (or no item).
    std::optional<int> Cliente, Usuario, Caixa, Funcionario;
    QStringList Grupos;  // chosen group names
    QList<int> Produtos; // chosen product codes
    QStringList Cfops;   // chosen CFOP codes
    bool LugarCidade = true;
    QStringList Lugares; // chosen IBGE codes (cities) or neighbourhood names
    bool VerCusto = false;
    bool AgruparProdutos = true;
    bool MostrarFuncionario = false;
    bool SomenteFalta = false;
    bool MostrarPgto = false;
    bool ApenasFiscal = false;
    bool MostrarEndereco = false;
    bool MostrarObservacao = false;
    bool ApenasBaixadas = false;
    bool ComTaxa = true;
    bool CustoAtual = false;
    bool CanalMesa = true, CanalBalcao = true, CanalEntrega = true, CanalApp = true;
    QString Ramo; // EMPRESA.EMPRESA_RAMOATIVIDADE
};

struct TConsulta {
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
};

// "Ver Custo / Lucro" with "Por Grupo" on anything but purchases: one row per group of like lines.
bool ModoAgregado(const TOpcoes& o);

// The statement of the report's query.
TConsulta Monta(const TOpcoes& o);

// The GROUP BY positions of the aggregated mode (column 35 only with the current cost).
QString GroupByAgregado(bool custoAtual);

// The dialog's product search: every typed word must occur in the name (one single character
// matches the start of the name), and a text with digits also finds the barcodes equal to it, to
// its digits or containing it. The chosen products leave the result.
TConsulta BuscaProdutos(const QString& texto, const QList<int>& escolhidos);

} // namespace VendaGrupoRules
