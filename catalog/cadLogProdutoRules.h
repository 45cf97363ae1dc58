#pragma once
// The stock movement log: its query and the kinds of stock it filters on.

#include "platform/rtl/DateUtils.h"

#include <QString>

#include <utility>

class TDatabase;
class TQuery;

namespace cadLogProdutoRules {

// " Tipo Estoque ": 0 "Normal", 1 "Fiscal", 2 "Todos".
std::pair<QString, QString> Kinds(int tipoEstoque);
// The log rows above a number, of one day, of the two kinds, in number order.
void MontarLog(TQuery& q, int fromCode, rtl::TDateTime day, int tipoEstoque);
int LastCode(TDatabase* db);

} // namespace cadLogProdutoRules
