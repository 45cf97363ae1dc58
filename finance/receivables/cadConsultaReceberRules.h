#pragma once
// The receivables console without its widgets: the filter it is given, the listing statement and
// its sums statement (text plus parameters: nothing typed by the user is pasted into the text),
// the totals shown under the grid, the selection totals and the customer search.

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

namespace ConsultaReceberRules {

// "Filtrar Parcelas", in screen order.
enum TItem {
    Recebidas,
    AReceber,
    ComBoleto,
    ComDebAut,
    DemaisContas,
    Vencidas,
    AVencer,
    ReciboNormal,
    ReciboFiscal,
    Excluidos,
    ItemCount
};

// " Filtrar data por ", in screen order.
enum class TTipoData {
    Venda,
    Vencimento,
    Recebimento,
    DtCobranca,
    DtProgramacao,
    VctoCobranca,
    ImpressBoleto,
    HistCobranca,
    Exclusao
};

struct TFiltro {
    bool Itens[ItemCount] = {false, true, true, true, true, true, true, true, true, false};
    TTipoData TipoData = TTipoData::Vencimento;
    rtl::TDateTime Inicio = 0, Fim = 0; // 0: empty
    rtl::TDateTime Hoje = 0;
    QString RamoAtividade;    // EMPRESA.EMPRESA_RAMOATIVIDADE
    QString Numero1, Numero2; // the two number boxes
    QString Recibo, Boleto;   // numbers separated by blanks
    QString ArquivoRetorno;
    int ContaRetorno = 0;
    bool NaoRetiradas = false, Cartao = false, Nfse = false, Vendas = false, Permutas = false, Depositos = false,
         Arquivadas = false;
    std::optional<int> Cliente; // "Todos" unchecked: the code before the first "-"
    bool Conveniados = false;
    QString Descricao;
    std::optional<int> Funcionario, Departamento, Usuario, GrupoCliente;
    QString TipoRetornoBoleto;   // empty: "TODOS"
    QString TipoCobrancaCliente; // empty: "TODOS"
    // "Tipo de Cobrança Manual": empty text means "TODOS"; "EM BRANCO" as the text; else the
    // entry's text and code.
    QString TipoCobrancaManual;
    int TipoCobrancaManualCodigo = 0;
    QStringList TiposSelecionados; // the picker's list; "EM BRANCO" stands for none
    bool SomenteOS = false, ApenasMensalistas = false, ContasSemOS = false;
    int CodigoEmpresa = -1, CodigoOrigem = -1, CodigoContrato = 0;
    std::optional<int> CodigoRecto;
    bool AprovarAprazo = false; // EMPRESA.APROVARAPRAZO = 'S'
    bool SomenteAtivos = false; // the company-specific variant that keeps active customers
    // One-shot special listings.
    bool StatusInvalido = false, NaoPublicados = false, UltimoRecibo = false, RemessaPendente = false,
         DebitoPendente = false;
    int UsuarioLogado = 0;
    int ContaRemessa = 0; // the account chosen on "Remessa Boleto"
    // Rows chosen by "Filtrar Selecionadas", by key: used once instead of every filter.
    std::optional<QList<int>> CondicaoLivre;
    QString CampoOrdem = QStringLiteral("RECEBER.DT_VENCIMENTO");
};

struct TStatement {
    QString Sql;
    QList<QPair<QString, QVariant>> Params;
    QString Text() const { return Sql; }
};

// The numbers of a "Recibo"/"Boleto" box ("12 15 "); anything that is not a whole number is
// left out, so a list never reaches the statement as text.
QList<qint64> NumberList(const QString& text);
// The box's text as leaving it leaves it: trimmed, one trailing blank.
QString NormalizeNumberList(const QString& text);
// "Fim" after "Início": one month on, less a day.
rtl::TDateTime EndOfPeriod(rtl::TDateTime start);
// The customer code of the customer box ("12 - MARIA"); empty without a number before the "-".
std::optional<int> CustomerOfBox(const QString& box);

bool IsCacambasOuLocacoes(const QString& ramo);
// The sort column of a title click; only the listed names are accepted (anything else sorts by
// due date).
QString SortColumn(const QString& campoOrdem);

// The listing (the grid's rows).
TStatement BuildListing(const TFiltro& f);
// The sums over the same rows; `openOnly` appends BO_RECEBIDA = 'N'. Nothing for "Hist.Cobrança".
TStatement BuildSums(const TFiltro& f, bool openOnly);
void Apply(const TStatement& st, TQuery& q);
void WriteStatementFile(const TStatement& st);

// One run of the sums statement.
struct TSomas {
    int Linhas = 0, Clientes = 0;
    rtl::Currency Juros, Desconto, Total, Dinheiro, Cheque, CartoesDeposito, TrocoBanco, TrocoCheque, TrocoDinheiro,
        Restante, Boleto, Credito, Debito, CartaoCredito;
};
TSomas RunSums(TDatabase& db, const TStatement& st);

// The first line and the card line of the totals panel.
struct TTotais {
    int Contas = 0, Clientes = 0;
    rtl::Currency Total, Juros, Desc, Recebidos, Bruto, Liqui, CartaoDeb, CartaoCred, TotCartao, Cheque;
};
TTotais ComputeTotals(const TSomas& all, const TSomas& open);
TTotais RunTotals(TDatabase& db, const TFiltro& f);

// `Soma` over the selected rows' listing columns.
struct TLinhaSelecionada {
    double VlJuros = 0, VlDivida = 0, VlRecebido = 0, VlDesconto = 0;
};
struct TSelecionados {
    rtl::Currency Liqui, Bruto, Juros, Desc, Recebidos;
};
TSelecionados Soma(const QList<TLinhaSelecionada>& rows);

// The customer search of the console's panel.
TStatement BuildCustomerSearch(const QString& text, bool inicia);

} // namespace ConsultaReceberRules
