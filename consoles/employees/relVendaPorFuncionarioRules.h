#pragma once
// The employee earnings statement ("Recibo de salário"): its options, the union statement of every
// kind of line (sale items, referrals, closings, service orders, collections, transport counts,
// cheques, expenses, rentals, delivery details, advances), and the line model with the running
// totals, worked out once before the layout prints. Nothing here touches a widget: the filter
// fills TOpcoes, Monta gives the statement, Prepara the printed lines and the totals.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class TDatabase;

namespace relVendaPorFuncionarioRules {

// The installation settings the statement reads: section [Comissao] of the installation file.
struct TInstalacao {
    // First six characters of the legal name of the installation whose withdrawals leave out the
    // exchanged containers (and whose statements start summarised).
    QString RetiradasSemTroca;
    // A word of the trade name that gives the service-and-commission title.
    QString TituloAtendimento;
};
TInstalacao LeInstalacao();

// The kinds of activity the user activity filter lists. None ticked: every kind of the statement
// but the quotes and the excluded documents, which are listed only when ticked, in groups of
// their own that add to no total.
struct TAtividades {
    bool Orcamentos = false;       // the sale items of open quotes ("ORÇAMENTOS")
    bool Vendas = false;           // the sale-item, referral and closing lines of closed sales
    bool ProdutosServicos = false; // the sale items of closed sales of kind "PRODUTO" or "SERVIÇO"
    bool Recebimentos = false;     // the collections
    bool Descontos = false;        // the expenses to deduct and the advances
    bool Exclusoes = false;        // the sale items of excluded documents ("EXCLUSÕES")
    bool Nenhuma() const
    {
        return !Orcamentos && !Vendas && !ProdutosServicos && !Recebimentos && !Descontos && !Exclusoes;
    }
};

struct TOpcoes {
    // Employee chosen or locked to the user's own (-1 when the user has none).
    bool TemFuncionario = false;
    int Funcionario = 0;
    bool TemCliente = false;
    int Cliente = 0;
    QDate Data1, Data2;
    int Veiculo = 0;                // > 0: a vehicle is chosen
    bool PorRecebimento = false;    // "Comissão por recebimento"
    bool MostrarZeradas = false;    // "Mostrar Comissões = 0"
    bool MostrarPagas = true;       // "Mostrar Comissões Pagas"
    bool Resumido = false;          // "Relatório Resumido"
    bool Agrupar = false;           // "Agrupar Vendas"
    bool FiltrarVencimento = false; // " Filtrar por ": "Data de Vencimento", else "Data de Emissão"
    bool OrdenarVencimento = false; // " Ordernar por ": "Data de Vencimento", else "Data de Emissão"
    bool MostrarCliente = true;     // "Mostrar nome cliente"
    bool MostrarTotalVenda = true;  // "Mostrar Total Venda": the sales figures of the summary
    rtl::Currency Desconto;         // "% Desc." (only for "CONCESSIONÁRIA")
    // The company row.
    QString Ramo; // EMPRESA_RAMOATIVIDADE
    QString RazaoSocial, Fantasia;
    bool ComissaoIndicacao = false; // EMPRESA.COMISSAO_INDICACAO = 'S'
    bool EmpresaFicha = false;      // EMPRESA.EMPRESA_FICHA = 'S'
    TInstalacao Instalacao;
    // Set by the user activity filter: the kinds its statement lists.
    std::optional<TAtividades> Atividades;

    bool Cacambas() const { return Ramo == QStringLiteral("CAÇAMBAS"); }
    // The rule of the two value columns: column 6 is VL_VENDIDO for containers and grouped sales.
    bool Coluna6Vendido() const { return Cacambas() || Agrupar; }
};

struct TConsulta {
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
};

// Options to statement: text and named parameters (:pData1 the first day, :pData2 the day after
// the last, :pFuncionario, :pCliente, :pVeiculo when in force).
TConsulta Monta(const TOpcoes& o);

// One row of the union, by its 29 columns (Valor is VL_VENDIDO, Valor1 VL_VENDIDO1).
struct TLinha {
    QString Tipo; // COLUMN1
    QDateTime DtVenda;
    QString Nf, NomeProduto, Servico;
    rtl::Currency Valor, Valor1;
    double Qtde = 0;
    QString MaoDeObra;
    rtl::Currency Comissao;
    double PcComissao = 0;
    QString Deslocamento, TipoVendaItem;
    QDateTime DtMovimento;
    double TaxaTroca = 0;
    rtl::Currency JurosTroca, NovoValor;
    QString NomeRazao, NmFuncionario, ComissoesTipo, ComissoesNf;
    double Fichas = 0;
    QString FuncBonus;
    rtl::Currency Unitario;
    QString HrFinal, HrInicial, Veiculo;
    int LocacaoCodigo = 0, RecCodigo = 0;
};

// Runs the statement (and writes its text to the support file while the activity log is on).
std::vector<TLinha> Consulta(TDatabase& db, const TOpcoes& o, bool logAtividades = false);

// The running totals of the statement.
struct TTotais {
    rtl::Currency Produto, Servico, MaoDeObra, Deslocamento, Horas, Diarias, Adiantamentos, Refeicoes, Avulsas,
        Descontos, ComissaoCheque, ChequeDevolvido, Cobranca, Transporte, Vales, Fichas, FichasVales, TotalProdutos,
        TotalServicos, TotalMaoDeObra, TotalDeslocamento, TotalCheques, JurosTroca;
    bool ChequeTrocado = false; // the exchange lines of the summary print
    bool operator==(const TTotais&) const = default;
};

// One printed line: the row, its line commission, its colour and its group.
struct TLinhaImpressa {
    TLinha L;
    rtl::Currency ComissaoLinha;
    bool Vermelha = false;
    QString Grupo; // COLUMN1 followed by COMISSOES_TIPO
};

struct TGrupo {
    QString Chave, Titulo;
    rtl::Currency Comissao;
    double Quantidade = 0;
    bool Rodape = true; // "Total:" lines printed
};

struct TModelo {
    std::vector<TLinhaImpressa> Linhas;
    std::vector<TGrupo> Grupos; // in the order of the lines
    TTotais Totais;
};

// The line commission before the kind's replacements (kind "4": the value; kind "10": the value
// once printed), rounded to four decimals.
rtl::Currency ComissaoDaLinha(const TOpcoes& o, const TLinha& l);
// A received instalment's commission: the received amount shared over the employee's items of
// the sale by their part of the sale's value, each at its own percentage. The rows are the items
// of one instalment; Valor1/Valor by the column rule hold the received amount and the item value,
// Comissao the sale's value.
rtl::Currency ComissaoRecebida(const TOpcoes& o, const std::vector<TLinha>& itens);
// The whole preparation: the rows in their order to the printed lines, groups and totals.
TModelo Prepara(const TOpcoes& o, const std::vector<TLinha>& linhas);

// ---- Summary and net pay ---------------------------------------------------------------------
enum class TTipoResumo { Padrao, Transporte, Agrupado };
// The band the statement ends with: containers their transport summary, grouped sales theirs; the
// user activity filter's statement always the standard one.
TTipoResumo TipoResumo(const TOpcoes& o);

// What the summary reads of the employee: VL_SALARIO, FUNC_AJUDA_CUSTO and VL_APARTIR.
struct TFuncionarioResumo {
    rtl::Currency Salario, AjudaCusto, Apartir;
};

// One summary line: caption and value, both empty when the line is hidden.
struct TLinhaResumo {
    QString Legenda, Valor;
    bool operator==(const TLinhaResumo&) const = default;
};

struct TResumo {
    std::vector<TLinhaResumo> Direita;  // the pay, top to bottom
    std::vector<TLinhaResumo> Esquerda; // the sales figures (standard summary only)
    rtl::Currency Bruto, Receber;
    bool SalarioDispensado = false, ComissaoNaoPaga = false;
};

// The summary of the band chosen by TipoResumo, from the statement's totals.
TResumo Resumo(const TOpcoes& o, const TTotais& t, const TFuncionarioResumo& f);
// Token counts: two decimals when they have a fraction, else three digits.
QString FichasTexto(rtl::Currency fichas);

// ---- Printed texts ---------------------------------------------------------------------------
QString Titulo(const TOpcoes& o, const QString& data1, const QString& data2);
QString TituloGrupo(const TLinha& l);
// The expense of an expense line as the description shows it: its customer, its fleet machine
// and chassis, its readings and times.
struct TDespesa {
    QString Cliente, Chassis, Maquina, Modelo, HrInicial, HrFinal;
    QString KmInicial, KmFinal;
};
// The expense `codigo`; false when there is none.
bool LeDespesa(TDatabase& db, int codigo, TDespesa& d);
// despesa: the line's expense when it was found (expense lines whose FICHAS holds its code).
QString Descricao(const TOpcoes& o, const TLinha& l, const TDespesa* despesa = nullptr);
QString Quantidade(const TLinha& l);
QString ValorTotal(const TOpcoes& o, const TLinha& l);
QString Data(const TOpcoes& o, const TLinha& l);
QString Cliente(const TLinha& l);
QString ValorUnitario(const TOpcoes& o, const TLinha& l);
QString Taxa(const TOpcoes& o, const TLinha& l);
QString ComissaoTexto(const TLinhaImpressa& p);
// The rental words of COMISSOES_TIPO: their lines print no unit and total values.
bool PalavraLocacao(const QString& comissoesTipo);
// The employee line of the page header, and the details line of the chosen employee.
QString LinhaFuncionario(bool escolhido, const QString& nome, const QString& cpf);
QString LinhaDetalhes(const QString& dadosBancario, const QStringList& endereco);
// "HH:MM" of the end less the start ("HH:MM[:SS]" texts).
QString Duracao(const QString& inicio, const QString& fim);

// The company's columns the statement reads (line of business, names, referral and token
// settings) and the installation's settings, into the options the filters start from.
void LeEmpresa(TDatabase& db, TOpcoes& o);

} // namespace relVendaPorFuncionarioRules
