#pragma once
// "Adicionar na nota fiscal" of the rental menu without widgets: the checks on the rental sale,
// the CFOP of a copied line, its unit price and order number, and the goods of the selected item
// as the note's lines. The write is SaleDocumentSave::StoreRentalNote.

#include "consoles/browser/PesqVendaLocacaoMenu.h"
#include "platform/rtl/Currency.h"
#include "services/stays/SaleDocumentRentalNote.h"

#include <QString>

class TDatabase;

namespace PesqVendaLocacao {

inline const char* MsgSemProdutos = "O.S. deve conter produtos!";
inline const char* MsgSemCliente = "Favor informar um cliente!";

// The CFOP of a copied line: own production ("PRODUTO EM PROCESSO", "PRODUTO ACABADO") 5.101 or,
// for a customer of another state, 6.101; other goods 5.102 or 6.102.
QString CfopNota(const QString& tipoItem, const QString& ufCliente, const QString& ufEmpresa);
// The line's value divided by its quantity, to four decimals (0 without quantity).
double UnitarioNota(rtl::Currency valor, double qtde);
// The order number's digits and its other characters, each trimmed; null when empty.
QPair<QVariant, QVariant> OsNota(const QString& numero);

// The rental sale's goods and customer: the message that stops the action, empty when it may go on.
QString ChecaNota(TDatabase& db, int venda);
// The note of the selected item: its goods that have a quantity, a value and a unit price and are
// not cancelled, for the rental's customer.
SaleDocumentSave::TRentalNote NotaDaLinha(TDatabase& db, const TLinhaLocacao& l);

} // namespace PesqVendaLocacao
