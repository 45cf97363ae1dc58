#pragma once
// The best-sellers report ("Produtos Mais Vendidos"): the statement of each of its three variants
// and the period of its filter. Nothing here touches a widget or the database.

#include "consoles/reports/ConsultaRelatorio.h"

#include <QDate>

namespace MaisVendidosRules {

// " Tipo Relatório ", by index.
enum class TVariante { Vendidos, VendidosComEstoque, EstoqueSemVenda };

// The filter's defaults: the previous month of today.
std::pair<QDate, QDate> MesAnterior(QDate hoje);
// Leaving "Início": the end follows, one month later less one day.
QDate FimSeguinte(QDate inicio);

// The statement of a variant for the days from data1 to data2, both whole ([data1, data2 + 1)).
// Columns: NOME_PRODUTO, QT_ESTOQUE, UNIDADE, TOTAL, CODIGO, COD_BARRAS, FABRICANTE. Equal
// quantities come in product name order, so that two prints agree.
TConsultaRelatorio Monta(TVariante v, QDate data1, QDate data2);

// The last three columns' printed text: its first 10 characters.
QString Corta(const QString& texto);

} // namespace MaisVendidosRules
