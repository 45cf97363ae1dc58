#pragma once
// The console's changes of listed instalments: due dates, description, sale and order number and
// the archive mark. Each writes its rows in one transaction; rows without a key are not touched.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

class TdadosF;

namespace ReceberAlterarRules {

// Every row gets the due date and, when set (not 0), the programmed date; each change is logged.
void SetDueDates(TdadosF& dados, const QList<int>& recCodigos, rtl::TDateTime vencimento, rtl::TDateTime programacao);
void SetDescription(TdadosF& dados, const QList<int>& recCodigos, const QString& descricao);
// "Número da Venda": the typed text as a whole number; anything else raises rtl::Exception.
void SetSaleNumber(TdadosF& dados, const QList<int>& recCodigos, const QString& numero);
// "Número da OS", of the current row only.
void SetOrderNumber(TdadosF& dados, int recCodigo, const QString& numero);
// `arquivar` false clears the mark (the current row was archived).
void SetArchived(TdadosF& dados, const QList<int>& recCodigos, bool arquivar);

} // namespace ReceberAlterarRules
