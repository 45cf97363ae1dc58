/*
 * Turns the sale, item and lookup datasets into plain values for the point-of-sale header and
 * decides where its keys lead. The row readers test for a closed or empty dataset first and answer
 * with an empty value, so a caller can use them before a sale exists. The key logic works only on
 * the flags passed in and touches no data. ShowStoredNf and OpenNeighbourhoods differ from the
 * readers in that they change the dataset they are given.
 */
#include "pos/cadVendaMercadoCabecalho.h"

#include "catalog/ProductByCode.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadVendaMercadoDados.h"
#include "sales/SaleDocument.h"

namespace cadVendaMercadoCabecalho {

using cadVendaMercadoRules::TLoadFocus;

namespace {

// A column the query lacks reads the same as a null one, as empty text, so different sale queries
// can be passed.
QString ColumnText(TDataSet& d, const char* column)
{
    TField* f = d.FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Absent or null counts as 0, and a fraction is cut off toward zero: 12.9 gives 12.
int ColumnNumber(TDataSet& d, const char* column)
{
    TField* f = d.FindField(QLatin1String(column));
    return f && !f->IsNull() ? int(f->AsFloat()) : 0;
}

} // namespace

cadVendaMercadoPlanos::TScreenSale ScreenSaleOf(TDataSet& v)
{
    cadVendaMercadoPlanos::TScreenSale s;
    if (!v.Active() || v.IsEmpty()) return s;
    s.Row = true;
    if (TField* customer = v.FindField(QStringLiteral("COD_CLIENTE")); customer && !customer->IsNull())
        s.Customer = customer->AsInteger();
    s.Shown.Table = ColumnNumber(v, "NOTA_MESA");
    // The table number is 0 both for a null column and for a stored 0; this flag tells the two
    // apart.
    s.HasTable = !v.FieldByName(QStringLiteral("NOTA_MESA"))->IsNull();
    s.Department = ColumnNumber(v, "COD_DEPARTAMENTO");
    s.Total = v.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsCurrency();
    s.Paid = v.FieldByName(QStringLiteral("NOTA_TOT_REC_PARCIAL"))->AsCurrency();
    s.Nf = ColumnText(v, "NF");
    s.Shown.Identification = ColumnText(v, "NOTA_IDENTIFICACAO");
    s.Shown.Delivery = ColumnText(v, "VENDA_ENTREGAR");
    s.Shown.DeliveryPhone = ColumnText(v, "VENDA_ENTREGAR_TELEFONE");
    s.Shown.DeliveryPlace = ColumnText(v, "VENDA_ENTREGAR_LOCAL");
    s.Shown.DeliveryPayment = ColumnText(v, "VENDA_ENTREGAR_PARA");
    s.Shown.DeliveryNote = ColumnText(v, "VENDA_ENTREGAR_OBS");
    return s;
}

void ShowStoredNf(TDatabase& db, TDataSet& sale)
{
    // A row still being inserted is left alone, since only the browse and edit states pass.
    if (!sale.Active() || sale.IsEmpty() || (sale.State() != dsBrowse && sale.State() != dsEdit)) return;
    TField* nf = sale.FieldByName(QStringLiteral("NF"));
    if (!nf->AsString().isEmpty()) return;
    const QVariant stored =
        cadVendaMercadoDados::StoredNf(db, sale.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger());
    if (stored.isValid() && !stored.isNull()) PosHeaderWriter::ShowStoredValue(sale, QStringLiteral("NF"), stored);
}

// An empty step means the key is not handled here. Enter in the table field goes to the comanda
// while that is shown and empty; once it is filled, with the seller enabled, kept and not empty,
// the same key goes straight to SelectedCode.
THeaderStep HeaderKeyStep(THeaderField field, int key, const THeaderFields& f)
{
    const bool on = key == VK_RETURN || key == VK_RIGHT;
    const bool back = key == VK_ESCAPE || key == VK_LEFT;
    switch (field) {
    case THeaderField::Table:
        if (back) return {TLoadFocus::Code};
        if (!on) return {};
        if (f.Entry.ComandaShown && f.ComandaEmpty) return {TLoadFocus::ComandaNumber};
        if (!f.SellerEnabled) return {TLoadFocus::Quantity};
        return {f.SellerKept && !f.Entry.SellerEmpty ? TLoadFocus::SelectedCode : TLoadFocus::SelectedSeller};
    case THeaderField::Comanda:
        if (back) return {TLoadFocus::TableField};
        if (!on) return {};
        // A code already typed is taken ahead of the seller and table checks below, and this is
        // the one step that also asks for a line to be added.
        if (f.CodeTyped) return {TLoadFocus::MarkedCode, true};
        if (!f.Entry.SellerShown) return {TLoadFocus::Quantity};
        return {f.Entry.OnlyTables && f.Entry.TableEmpty ? TLoadFocus::TableField : TLoadFocus::Seller};
    case THeaderField::Seller:
        if (key == VK_DOWN || key == VK_NEXT) return {TLoadFocus::SellerList};
        if (on) return {TLoadFocus::Quantity};
        if (!back) return {};
        // Going back lands on the nearest field that is shown: comanda, else table, else code.
        if (f.Entry.ComandaShown) return {TLoadFocus::ComandaNumber};
        return {f.Entry.TableShown ? TLoadFocus::TableField : TLoadFocus::Code};
    }
    return {};
}

std::optional<qint64> MergeComanda(const QString& typed)
{
    // " 42 " gives 42, while empty text and "42a" give none. Zero and negative numbers convert
    // too, so a caller that needs a positive comanda must test for it.
    bool number = false;
    const qint64 comanda = typed.trimmed().toLongLong(&number);
    return number ? std::optional<qint64>(comanda) : std::nullopt;
}

SalesScreens::TConsoleRequest CustomerConsole(TDatabase& db, int customer)
{
    SalesScreens::TConsoleRequest request;
    request.PorCliente = true;
    request.CustomerText =
        QString::number(customer) + QLatin1Char('-') + cadVendaMercadoDados::CustomerName(db, customer);
    return request;
}

cadVendaMercadoHandOver::TPriceTable CodePriceTable(TDatabase& db, const QString& code, int customer,
                                                    const SaleLines::TSaleSettings& settings,
                                                    const SaleLines::TStationContext& station)
{
    // The line is prepared against a blank sale document, so nothing of the sale on the screen is
    // passed in; the customer travels in the request alone.
    SaleLines::TLineRequest request;
    request.Code = code;
    request.Lookup = ProductByCode::TMode::Preview;
    request.PriceListCustomer = customer;
    return cadVendaMercadoDados::PriceTableOf(
        SaleLines::Prepare(db, SaleDocument::TSaleDocument{}, request, settings, station));
}

int LineSeller(TDataSet& items)
{
    return items.Active() && !items.IsEmpty() ? ColumnNumber(items, "COD_FUNCIONARIO") : 0;
}

SaleLines::TColumns LineSellerColumns(TDataSet& items)
{
    // Without a line no columns are returned at all, whereas a line with a null seller gives the
    // column with 0.
    if (!items.Active() || items.IsEmpty()) return {};
    return {{QStringLiteral("ULTIMOFUC_COMMISSAO1"), LineSeller(items)},
            {QStringLiteral("ULTIMOFUC_BONUS1"), ColumnNumber(items, "COD_FUNCIONARIO_BONUS")}};
}

void OpenNeighbourhoods(TQuery& list, const QString& search, const QString& city)
{
    const cadVendaMercadoDados::TLookupStatement select = cadVendaMercadoDados::NeighbourhoodLookup(search, city);
    cadVendaMercadoDados::Apply(list, select.Text);
    list.Open();
    // The statement may name no fee column, and then there is nothing to format. The field is
    // looked up after Open because the statement just applied decides which columns exist.
    if (select.ValueField.isEmpty()) return;
    TField* field = list.FieldByName(select.ValueField);
    field->DisplayFormat = QStringLiteral("###,###,##0.00");
    field->EditFormat = QStringLiteral("########0.00");
}

// The values are copied out of the row, so the answer stays valid after the list moves or closes.
std::optional<TNeighbourhood> ChosenNeighbourhood(TDataSet& list)
{
    if (!list.Active() || list.IsEmpty()) return std::nullopt;
    return TNeighbourhood{list.FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                          list.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                          list.FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->AsFloat()};
}

} // namespace cadVendaMercadoCabecalho
