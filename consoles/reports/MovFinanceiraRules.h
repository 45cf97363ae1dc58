#pragma once
// The financial movement report ("Movimentação Financeira"): the period of its filter, the
// statement of its four parts (advances, paid payables, bank debits, received receivables), its
// grouping and order, and the figures of a row and of the summary. Nothing here touches a widget
// or the database: the filter fills TOpcoes, the layout reads TLinha rows and TResumo.

#include "consoles/reports/ConsultaRelatorio.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace MovFinanceiraRules {

using TConsulta = TConsultaRelatorio;

struct TOpcoes {
    // " Tipo Movimentação ".
    bool Pagas = true, Recebidas = true, Vales = true;
    // " Agrupar por ".
    bool PorDepartamento = false, PorTipo = true;
    // The chosen department names; empty: every department, and the rows without one.
    QStringList Departamentos;
    QDate Data1, Data2;
};

// ---- The period filters' shared pattern ------------------------------------------------------
// "TODOS" (0) is the whole year, 1..12 that month of the year.
std::pair<QDate, QDate> PeriodoDoMes(int mes, int ano);
// A masked "DD/MM/YY" text as a date (the two-digit year in this century); null when it is none.
QDate DataDigitada(const QString& texto);
// The check of "&OK": empty when the period is good, else the message; which points at the edit
// that gets the focus (1 the first date, 2 the last).
QString ValidaPeriodo(const QString& texto1, const QString& texto2, int* foco = nullptr);

// ---- The statement ---------------------------------------------------------------------------
// The business day runs from 05:00 to 05:00 of the next: [first date 05:00, day after the last
// 05:00).
std::pair<QDateTime, QDateTime> Limites(QDate data1, QDate data2);
// The union of the ticked parts with its order; empty when no kind is ticked.
TConsulta Monta(const TOpcoes& o);

struct TAgrupamento {
    bool MostraTipo = true;                 // "TIPO:" and the type in the group header
    bool MostraDepartamento = true;         // "DEPARTAMENTO:" and the department
    bool DepartamentoNoLugarDoTipo = false; // the department's caption moves where "TIPO:" stood
    bool TipoPrimeiro = false;              // the group key: type then department, else the reverse
};
TAgrupamento Agrupamento(const TOpcoes& o);

// ---- A row and the summary --------------------------------------------------------------------
struct TLinha {
    QString Tipo; // "VALES", "PAGO", "RECEBIDO"
    QDateTime Data;
    QString Motivo, Nf;
    rtl::Currency Dinheiro, Cheque, Banco, TrocoDinheiro, TrocoCheque, TrocoBanco;
    QString Departamento, Nome;
};
// The row from the twelve columns of the statement, in their order.
TLinha LinhaDe(const QVariantList& colunas);
// The group of the row under the grouping.
QString ChaveGrupo(const TLinha& l, const TAgrupamento& a);

QString Cliente(const TLinha& l);   // "Clientes / Fornecedores"
QString Descricao(const TLinha& l); // "Descrição"
QString FormaPgto(const TLinha& l); // "Forma Pgto": the last positive of cash, bank, cheque
// Cash + cheque + bank less the three change amounts.
rtl::Currency Liquido(const TLinha& l);

struct TResumo {
    rtl::Currency Pagos, Recebidos, Vales;
    rtl::Currency SaidaDinheiro, SaidaBanco, SaidaCheque;
    rtl::Currency EntradaDinheiro, EntradaBanco, EntradaCheque;
    rtl::Currency Saida() const { return Pagos + Vales; }
    rtl::Currency Saldo() const { return Recebidos - Pagos - Vales; }
};
// The nine accumulators over the rows (gross amounts by means, net amounts by type).
TResumo Resume(const std::vector<TLinha>& linhas);

} // namespace MovFinanceiraRules
