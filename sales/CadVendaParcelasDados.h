#pragma once
// The money rows of the tab "Receber" and of the payment forms as the screen walks them: their
// values and sums, the last instalment balanced against the net amount shown, every row given up,
// what a receivable's post reads, the plan's expense on the header, the settlement a saved
// document opens at once, and the payment grid's texts.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/SalesScreens.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class TDataSet;
class TDatabase;

namespace CadVendaParcelasDados {

// The column's value of every row, first to last.
std::vector<rtl::Currency> Valores(TDataSet& rows, const char* column);

// The column's sum over every row; none while the rows are closed.
rtl::Currency Soma(TDataSet& rows, const char* column);

// The last row takes the difference to the net amount shown (none before a plan is shown); its own
// post finds the sums equal. Then the row `posted` is current again.
void BalanceiaUltima(TDataSet& rows, const std::vector<rtl::Currency>& values, const QString& netShown, int posted);

// The payments' total, read from the last to the first (which stays current); opened if closed.
rtl::Currency TotalPagamentos(TDataSet& payments);

// The row being changed given up; with `cached`, every change not saved yet too (the payables).
void DesfazAlteracao(TDataSet& rows, bool cached);

// What a receivable's post takes from the header and, for a row that is not a card's, the service
// of the document's first line (the lines stand on it afterwards).
CadVendaParcelasPlano::TReceberAoGravar AoGravar(const TDataSet& header, const TDataSet& row, TDataSet& lines);

// The plan's expense on the header (NOTA_VL_OUTRAS_DESP): its interest on the gross and its surcharge
// on every instalment of the count.
void GravaDespesaDoPlano(TDataSet& header, const CadVendaLeituras::TPlano& plan);

// The grid colour of the current receivable or payable row by its payment and due date (see
// RowColour); none without a row.
std::optional<int> CorDaLinha(const TDataSet& rows, const QDate& today, int plain = 0);

// The payment grid's texts once the payments open: the codes' names, the administrator looked up
// by its CNPJ each time a cell is drawn (see Celula), and the value's format.
void TextosDosPagamentos(TDataSet& payments, TDatabase& db);

// The settlement screen a saved document opens at once, by its header (see TelaBaixa); empty for
// none.
QString TelaDaBaixa(const TDataSet& header, bool userMay);
// Its request: the document's first row read from the database, when it is due (see BaixaImediata).
std::optional<SalesScreens::TSettlementRequest> PedidoDeBaixa(TDatabase& db, const TDataSet& header,
                                                              const QDate& today);

} // namespace CadVendaParcelasDados
