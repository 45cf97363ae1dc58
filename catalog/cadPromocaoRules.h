#pragma once
// The statements of the promotions screen and of its printed list.

#include <QString>
#include <QStringList>

class TDatabase;

namespace cadPromocaoRules {

// The next key of GEN_PROMOCAO_ID, for promotions and their company rows alike (1 when it gives 0).
int NewKey(TDatabase& db);

enum class TFilter { All = 0, ScaleOnly = 1, Others = 2 };

// The sellable units of the three kinds ('UNIDADE', 'CAIXA', 'SUBPRECO') that match :pBusca,
// or every one of them when withText is false; ordered by name.
QStringList SearchLines(bool withText);
// The value of :pBusca for the text of the search edit (escaped, cut to 60 characters).
QString SearchPattern(const QString& text);
// The promotions whose last day is :pHoje or later, the three kinds, narrowed by the filter.
// Columns: TIPO, COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROMOCAO_INICIO, PROMOCAO_FIM,
// VALOR_NORMAL, PROMOCAO_VALOR, PROMOCAO_MAXIMO, PROMOCAO_CODIGO, EMPRESAS, PROMOCAO_CAIXA,
// PRECO_CODIGO; by name, then newest first.
QStringList ListLines(TFilter filter, bool boxNamedShort = false);

} // namespace cadPromocaoRules
