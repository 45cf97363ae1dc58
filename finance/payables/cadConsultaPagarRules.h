#pragma once
// The payables console's listing without its widgets: the filter state it is built from, the
// listing statement, the totals statement over the same rows and the totals panel. Statements
// are text plus parameters: nothing typed by the user is pasted into the text.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TQuery;
class TDatabase;

namespace ConsultaPagarRules {

// The period's date kind: "Conta", "Vencimento", "Pagamento", "Exclusão".
enum class TTipoData { Conta, Vencimento, Pagamento, Exclusao };
// Quotations: "Todos", "Somente Orç.", "Não Mostrar".
enum class TOrcamento { Todos, Somente, NaoMostrar };
// Deleted rows: "Não Excl.", "Excluídos", "Todos".
enum class TExclusao { NaoExcluidos, Excluidos, Todos };

struct TFiltro {
    QString DataInicial, DataFinal; // the two period fields as typed; no digit: empty
    TTipoData TipoData = TTipoData::Vencimento;
    // "Filtrar Parcelas".
    bool Pagas = false, APagar = true, Vencidas = false, AVencer = false;
    TOrcamento Orcamento = TOrcamento::Todos;
    TExclusao Exclusao = TExclusao::NaoExcluidos;
    QString Nf;                      // "NF/Nr.Cheque*": a prefix
    QString Recibo;                  // "Nr. Recibo": a number
    QString Descricao;               // anywhere in the description, accents and case folded
    QString Valor1, Valor2;          // "Valor", as typed with the decimal comma
    std::optional<int> Credor;       // "Fornecedores" not "TODOS": CreditorFilterCode
    std::optional<int> Veiculo;      // "Veículos" not "TODOS": VehicleFilterCode
    std::optional<int> Grupo;        // the group list's code
    std::optional<int> UsuarioPagou; // "Usuário que pagou"
    std::optional<int> Departamento;
    QString Funcionario;     // the employee's name; empty: "TODOS"
    QString CodigoPagamento; // PaymentCodeFilter; empty: none
    int Empresa = -1;        // CompanyFilter; -1: every company
    bool Cheques = false, Despesa = false;
    bool ImprimirGrupo = false, AgruparFornecedor = false, VisualizarHabilitado = true;
    bool AgruparPlano = false;    // "Agrupar por Plano de Conta": the report's groups need the sort column first
    QStringList GruposEscolhidos; // the group chooser's names
    QString SortColumn = QStringLiteral("DT_VENCIMENTO");
    rtl::TDateTime Hoje = 0; // today, for :pData3 and the comparisons with today
};

struct TStatement {
    QString Sql;
    QList<QPair<QString, QVariant>> Params;
};

// A built search: the listing and the totals statement (no ordering), or the message that
// stopped it ("Data inicial inválida!", "Data final inválida!", "Número de recibo inválido!",
// "Código de pagamento inválido!").
struct TBusca {
    QString Erro;
    TStatement Listagem, Totais;
    // When the order starts with the due date, the listing is read in pages along it (see
    // TQuery::KeyPages): the listing with the page's mark and the due dates' statement; empty
    // otherwise.
    TStatement Pagina, Chaves;
    bool Ok() const { return Erro.isEmpty(); }
};

// The output names of the listing's select list, in order (position 54 is MOEDA_VALOR).
const QStringList& ListingColumns();
// The sort expression put first in the ordering: items separated by commas, each a position of
// the select list or one of its output names; anything else gives DT_VENCIMENTO.
QString SortExpression(const QString& sortColumn);

TBusca Build(const TFiltro& f);
// The totals statement with the open rows only (the second run, for "A Pagar:").
TStatement OpenOnly(const TStatement& totais);
void Apply(const TStatement& st, TQuery& q);
// The console's listing on its grid's query: in pages along the due date when it can be.
void ApplyListing(const TBusca& b, TQuery& q);

// One run of the totals statement.
struct TSomas {
    int Contas = 0;
    rtl::Currency Juros, Descontos, Parcelas, Dinheiro, Cheque, Banco, TrocoBanco, TrocoCheque, TrocoDinheiro,
        CartaoDebito, CartaoCredito;
};
TSomas RunSums(TDatabase& db, const TStatement& st);

// The totals panel, each value as shown.
struct TPainel {
    QString SomaParcelas, Juros, Descontos, Pagas, CartaoDeb, CartaoCred, TotCartao, TotalContas, APagar;
};
TPainel Panel(const TSomas& all, const TSomas& open);
// Both runs of the totals of a built search.
TPainel RunTotals(TDatabase& db, const TBusca& b);

} // namespace ConsultaPagarRules
