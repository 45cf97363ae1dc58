#pragma once
// "RELATÓRIO DE CONTAS A PAGAR" without its layout: the grouping the print options choose, the
// party and description columns, the texts of a line, and every figure of the group footers and
// the summary, computed from the rows before any page is drawn so that a preview drawn twice
// prints the same totals.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>

namespace relPagarRules {

enum class TAgrupamento { Nenhum, Grupo, Fornecedor, PlanoContas };
struct TOpcoes {
    bool ImprimirFornec = true;    // "&Imprimir Fornec./Func."
    bool ImprimirDescricao = true; // "Imprimir Descrição"
    bool ImprimirGrupo = true;     // "Imprimir Grupo"
    bool AgruparFornec = false;    // "Agrupar por Fornec."
    bool AgruparPlano = false;     // "Agrupar por Plano de Conta"
};
// The chart-of-accounts grouping wins when both boxes are ticked; none without "Imprimir Grupo".
TAgrupamento Agrupamento(const TOpcoes& o);
// The listing's field the groups break on ("SETOR", "NOME_RAZAO", "PLANOCONTAS_DESCRICAO"), the
// sort column the report needs ("" when the listing's own order serves), the caption and the
// left position of the group value.
QString GroupField(TAgrupamento a);
QString SortColumn(TAgrupamento a);
QString GroupCaption(TAgrupamento a);
double GroupValueLeft(TAgrupamento a);

// The party and description columns by the two print options.
enum class TCampo { Vazio, NomeRazao, Funcionario, FuncionarioOuNome, Descricao };
struct TColunas {
    QString TituloParte, TituloDescricao;
    TCampo Parte = TCampo::Vazio, Descricao = TCampo::Vazio;
};
TColunas Colunas(bool imprimirFornec, bool imprimirDescricao);
QString Campo(TCampo c, const QString& nomeRazao, const QString& funcionario, const QString& descricao);

// One listed instalment.
struct TLinha {
    QString Grupo;       // the value the groups break on
    rtl::Currency Valor; // the instalment in reais (at rate 1 without a currency)
    rtl::Currency Juros, Desconto;
    rtl::Currency Dinheiro, Cheque, Banco, TrocoDinheiro, TrocoCheque, TrocoBanco;
};
// Paid: the three forms less the three changes. Due: the paid amount once paid, else the value
// with its interest less its discount.
rtl::Currency Paid(const TLinha& l);
rtl::Currency Due(const TLinha& l);

struct TSomas {
    int Parcelas = 0;
    rtl::Currency Valor, Juros, Desconto, Pago, Devido;
    rtl::Currency Restante() const { return Devido - Pago; }
};
struct TTotais {
    QList<TSomas> Grupos;    // in the order the groups come
    QList<int> GrupoDaLinha; // each row's group
    TSomas Relatorio;
};
// Rows in the listing's order; a group is a run of rows with the same value (one group without
// grouping).
TTotais Totals(const QList<TLinha>& rows, bool agrupado);

// "PERÍODO: 01/03/24 à 31/03/24" or "PERÍODO: TODOS", then " - PAGAS POR: " and the user.
QString PeriodLine(const QString& inicio, const QString& fim, const QString& usuarioPagou);
// "* " before a budget entry's document.
QString Document(const QString& nf, bool orcamento);
QString Instalment(int nrParcela, int totParcelas);
QString CountText(int n);       // three digits
QString Money(rtl::Currency c); // "###,###,##0.00"

} // namespace relPagarRules
