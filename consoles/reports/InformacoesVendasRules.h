#pragma once
// The monthly sales figures ("Informações de Vendas"): the five statements over one set of sale
// lines, their rows as money, and the four top-five rankings. Nothing here touches a widget or
// the database.

#include "consoles/reports/ConsultaRelatorio.h"
#include "platform/rtl/Currency.h"

#include <QDate>

#include <array>
#include <vector>

namespace InformacoesVendasRules {

enum class TConsultaTipo { ProdutosPorQuantidade, ProdutosPorLucro, GruposPorQuantidade, GruposPorLucro, Totais };

// The statement of one of the five over the lines of [data1, data2 + 1). Columns: NOME (the
// product's name through udf_CollateBr, or the group), GRUPO, QTDE, CUSTO_MEDIO, CUSTO, VENDA
// (empty NOME and GRUPO for the totals). Profit is worked out from the row.
TConsultaRelatorio Monta(TConsultaTipo tipo, QDate data1, QDate data2);

struct TLinha {
    QString Nome, Grupo;
    double Quantidade = 0;
    bool TemQuantidade = false; // a total over no line has none
    rtl::Currency Custo, Venda;
    rtl::Currency Lucro() const { return Venda - Custo; }
};

// The row of one of the statements (the products' rows start with the product's code).
TLinha LinhaDe(TConsultaTipo tipo, const QVariantList& colunas);

// The five best rows by quantity or by profit: largest first, among equals the later name first.
std::vector<TLinha> Ranking(std::vector<TLinha> linhas, bool porLucro);

// The texts of a ranked line: its name (products: "name - group"), its quantity ("0,00" when it
// has none) and its three values, each padded to 11 characters.
QString Nome(const TLinha& l, bool produto);
QString Quantidade(const TLinha& l);
QString Valores(const TLinha& l);
// "###,###,##0.00".
QString Formata(rtl::Currency v);

} // namespace InformacoesVendasRules
