#pragma once
// The cash closings lists: the closed shifts of a period by chosen operators with their
// withdrawals and the seven totals ("Lista de Fechamentos de Caixa"), and the shifts opened on one
// day ("LISTA DE CAIXAS ABERTOS DIA "). Nothing here touches a widget or the database.

#include "consoles/reports/ConsultaRelatorio.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <vector>

namespace FechamentosCaixaRules {

// The shifts closed in [data1, data2 + 1) of the operators (no operator: no row). Columns:
// LOGIN, FECHAMENTO_ABERTURA, FECHAMENTO_DATA, DINHEIRO, RETIRADOS, CARTAO, CHEQUE, ONLINE, APRAZO.
// A withdrawal is a debit of the operator's cash without a sale, from the opening to the
// closing inclusive, not excluded.
TConsultaRelatorio Fechamentos(QDate data1, QDate data2, const QList<int>& usuarios);

struct TLinha {
    QString Login;
    QDateTime Abertura, Fechamento;
    rtl::Currency Dinheiro, Retirados, Cartao, Cheque, Online, Aprazo;
    // The grid's "Total": the money columns and the withdrawals.
    rtl::Currency Total() const { return Dinheiro + Retirados + Cartao + Cheque + Online + Aprazo; }
};
TLinha LinhaDe(const QVariantList& colunas);

struct TTotais {
    rtl::Currency Dinheiro, Cartao, Cheque, Online, Aprazo, Retirados;
    // Under the grid "Total" leaves the withdrawals out.
    rtl::Currency Total() const { return Dinheiro + Cartao + Cheque + Online + Aprazo; }
};
TTotais Soma(const std::vector<TLinha>& linhas);

// The shifts opened on the day ([dia, dia + 1)), by opening. Columns: FECHAMENTO_ABERTURA,
// FECHAMENTO_DATA, CAIXA_NRCAIXA, LOGIN.
TConsultaRelatorio Abertos(QDate dia);
// The register number as printed: the installation named by the setting prints a number above
// 19 without its first character.
QString NumeroCaixa(int numero, bool variante);

} // namespace FechamentosCaixaRules
