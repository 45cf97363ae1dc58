#pragma once
// The printed "Compras / Vendas" report without its widgets: which bands and columns the options
// switch on, every text a component prints, the number formats, and the one preparation pass
// that computes the lines, the group and grand totals and the payment breakdowns from the rows
// of the query. The layout prints the prepared model as it stands, so every generation of the
// report (the page count, the preview, the print) shows the same figures.

#include "consoles/reports/VendaGrupoRules.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TDataSet;

namespace RelVendaPorGrupo {

using VendaGrupoRules::TConsulta;
using VendaGrupoRules::TOpcoes;

// ---- Number formats: each reads the number itself, never a formatted text ----
QString Dinheiro(rtl::Currency v);                       // "###,###,##0.00"
QString Dinheiro(const std::optional<rtl::Currency>& v); // empty prints 0,00
// By the decimals the value has: four or more, three, one or two, none (printed as it stands).
QString Quantidade(double v);
QString Quantidade(const std::optional<double>& v); // empty prints "0"
QString Percentual(double v);                       // two or more decimals, one, none; then "%"
QString Tres(double v);                             // "000"
// The decimals a value shows when written in full (at most ten).
int Decimais(double v);

// ---- Texts of the dialog the report prints ----
struct TTextos {
    QString Cliente;      // the chosen customer's name; empty: none chosen
    QString Funcionario;  // the employee chooser's text
    QStringList Cfops;    // the chosen CFOP lines
    QString Data1, Data2; // as typed ("  /  /  " or empty: no date)
};

QString Titulo(const TOpcoes& o, const TTextos& t);
QString LinhaFiltro(const TOpcoes& o, const TTextos& t);

// ---- One row of the query and the customer it names ----
struct TCliente {
    QString Endereco, Bairro, Numero, Telefone, Celular, Referencia;
};
QString EnderecoCliente(const TCliente& c, const QString& bairroNome);

struct TLinha {
    QDateTime DtVenda, NotaDtEntrada;
    std::optional<int> Nf, NfEmissor, NrOrcamento, NotaFiscal, CodCliente;
    int Ano = 0, Mes = 0, Dia = 0, AnoEntrada = 0, MesEntrada = 0;
    QString Grupo, Servico, Codigo, NomeProduto, TipoVendaItem, ProdTipoItem, Unidade, NomeRazao, Transportadora,
        NmFuncionario, Observacao, NotaFormaPgto, NomeMunicipio, BairroNome, BairroResidencial, Departamento;
    std::optional<double> Qtde;
    rtl::Currency VlVendido, VlIcmsSubst, VlIpi, VlFrete, VlSeguro, VlOutrasDesp, Juros, VlCusto;
    TCliente Cliente; // looked up by COD_CLIENTE
};
// Reads the rows of the report's query to the end; `clientes` gives the customers' addresses.
std::vector<TLinha> LeLinhas(TDataSet& q, const QHash<int, TCliente>& clientes);

// ---- The layout the options choose ----
struct TLayout {
    bool Custo = false;        // "Ver Custo / Lucro": QRBand6/QRBand4 (totals only) or QRBand7/QRBand8
    bool SomenteTotal = false; // the detail and the group header off (not with places)
    bool Lugares = false;      // the place totals layout: cities or neighbourhoods with totals only
    bool Pagamentos = false;   // the breakdown bands: by note, day or month, standard footers only
    bool Laboratorio = false;  // quantities only
    bool Cacambas = false;
    bool PorDia = false, PorPedido = false, Departamento = false;
    bool Endereco = false;   // the address line of the note header
    bool LinhaGrupo = false; // QRLabel31: the footer's own group line
    bool Itens = true;       // the item counts
    bool ItemCresce = false; // the item text grows downwards
    double LarguraItem = 269;
};
TLayout Layout(const TOpcoes& o);

// The heading texts that depend on the options.
struct TCabecalhos {
    QString Data = QStringLiteral("Dt.Venda");
    QString Item = QStringLiteral("Produto/Serviço"), Qtde = QStringLiteral("Qtde."),
            Valor1 = QStringLiteral("Vlr.Unit."), Valor2 = QStringLiteral("Vlr.Unit."),
            Total = QStringLiteral("Vlr.Total");
    QString DtGrupo = QStringLiteral("DT.VENDA:"), ClienteGrupo = QStringLiteral("CLIENTE:");
    QString QtdeRodape = QStringLiteral("Qtde:"), QtdeResumo = QStringLiteral("Qtde:"),
            TotalRodape = QStringLiteral("Total:");
};
TCabecalhos Cabecalhos(const TOpcoes& o);

// ---- Rules on one row ----
QString ChaveGrupo(const TOpcoes& o, const TLinha& l);
QString TituloGrupo(const TOpcoes& o, const TLinha& l);
QString TextoItem(const TOpcoes& o, const TLinha& l);
QString QtdeLinha(const TOpcoes& o, const TLinha& l);
QString LinhaNota(const TOpcoes& o, const TLinha& l);
QString LinhaTotal(const TOpcoes& o, const TLinha& l);  // QRLabel31
QString TituloCusto(const TOpcoes& o, const TLinha& l); // QRLabel29, QRLabel58
QString EnderecoNota(const TLinha& l);                  // QRLabel50
QString ClienteGrupo(const TLinha& l);                  // QRDBText8
// The markup of a line in percent: 0 below cost, 100 with no cost.
double Lucro(rtl::Currency custo, rtl::Currency venda);

// The line's values by the value expressions of the options.
rtl::Currency ValorVenda(const TLinha& l);                   // with the service charge
rtl::Currency ValorLinha(const TOpcoes& o, const TLinha& l); // QRDBText5 / QRExpr2 value
rtl::Currency CustoLinha(const TLinha& l);

// ---- The payment breakdown ----
enum { pgAPrazo, pgDinheiro, pgDebito, pgCredito, pgCheque, pgDeposito, pgDesconto, kPagamentos };
using TPagamentos = std::array<rtl::Currency, kPagamentos>;
extern const char* const kPagamentoRotulo[kPagamentos]; // "À receber: " ... "Desconto: "
bool TemPagamentos(const TOpcoes& o);
// The statement of one group's breakdown, its grouping values as parameters.
TConsulta ConsultaPagamentos(const TOpcoes& o, const TLinha& l);

// ---- The prepared report ----
struct TLinhaImpressa {
    int Grupo = 0;
    QString Data, Item, Qtde, Valor, Custo, Total, Lucro;
};
struct TTotais {
    int Itens = 0;
    double Qtde = 0;
    rtl::Currency Total, Custo, Venda, Produtos, Servicos;
    QString TItens, TQtde, TTotal, TCusto, TVenda, TLucro, TPerc, TProdutos, TServicos;
};
struct TGrupo {
    QString Chave, Titulo, DtGrupo, ClienteGrupo, Endereco, LinhaTotal, TituloCusto;
    TTotais Totais;
    TPagamentos Pagamentos{};
};
struct TModelo {
    TLayout Layout;
    TCabecalhos Cabecalhos;
    QString Titulo, Filtro;
    std::vector<TGrupo> Grupos;
    std::vector<TLinhaImpressa> Linhas;
    TTotais Geral;
    TPagamentos Pagamentos{}; // the sum of the groups' breakdowns
    QDateTime Emissao;        // the header's date and time; none: the clock's, read once as it is laid out
};
using TBuscaPagamentos = std::function<TPagamentos(const TLinha& primeira)>;
TModelo Prepara(const TOpcoes& o, const TTextos& t, const std::vector<TLinha>& linhas,
                const TBuscaPagamentos& pagamentos = {});

} // namespace RelVendaPorGrupo
