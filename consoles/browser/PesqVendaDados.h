#pragma once
// The browser's work on the database that needs no form: the search statement put into a
// dataset, the order's partial-payment totals and the rental
// deletion through the browser. The screen files only call these.

#include "consoles/browser/PesqVendaRules.h"

#include <QDateTime>
#include <QString>

class TDatabase;
class TDataSet;
class TQuery;

namespace PesqVendaDados {

// The statement and its parameters into `q` (closed first); the caller opens it.
void Prepara(TQuery& q, const PesqVendaRules::TPesquisa& pesquisa);

// The mode's display formats on the fields of the open result that has them.
void Formata(TDataSet& resultado, PesqVendaRules::TModo modo);

// An order's partial receipts: the sum over its 'PARCIAL' instalments of what came in (cash,
// bank, card, cheque) less the change given. True when NOTA_TOT_REC_PARCIAL differed and the two
// totals were written, in one transaction.
bool RetotalizaParcial(TDatabase& db, int notaFiscal);

// A rental deleted through the browser: the document is marked cancelled by `usuario`,
// authorised by `autorizou`, at `quando`, in one transaction.
void MarcaLocacaoExcluida(TDatabase& db, int notaFiscal, int usuario, int autorizou, const QDateTime& quando);

} // namespace PesqVendaDados
