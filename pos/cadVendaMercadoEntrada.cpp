/*
 * Item entry in two groups of free functions, none of which keeps state of its own. The first
 * works on the datasets the caller passes in, opening them only when needed and copying values out
 * before closing them. The second reads and changes the flags in TcadVendaMercadoState, which
 * carry a choice from one screen event to a later one. One-shot values are swapped for their empty
 * state as they are read, so the next call does not see them again.
 */
#include "pos/cadVendaMercadoEntrada.h"

#include "platform/data/DB.h"
#include "platform/vcl/Controls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosRungLine.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEstado.h"
#include "pos/cadVendaMercadoRulesPosta.h"

#include <utility>

namespace cadVendaMercadoEntrada {

void OpenSaleTables(TDataSet& sale, TDataSet& lines)
{
    if (!sale.Active()) sale.Open();
    // IsEmpty needs the sale open, hence the order. Lines already open are not read again, and a
    // sale row whose NOTA_FISCAL is 0 leaves them closed.
    if (lines.Active() || sale.IsEmpty()) return;
    if (sale.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger() > 0) lines.Open();
}

std::shared_ptr<TPosRungLine> BeginLine(TDataSet& sale, TDataSet& lines, bool sellerOnSale, const QString& cfop,
                                        bool& markPrinted)
{
    if (!sale.Active()) sale.Open();
    if (!lines.Active()) lines.Open();
    if (sellerOnSale) PosHeaderWriter::Touch(sale);
    // The mark is cleared as the line is built, so it cannot carry over to the next line even if
    // this one is given up.
    return std::make_shared<TPosRungLine>(cadVendaMercadoDadosTela::SaleKey(sale), cfop,
                                          std::exchange(markPrinted, false));
}

int TypedTable(TDataSet& sale, TDataSet& lines, bool numbered)
{
    TField* table = sale.FieldByName(QStringLiteral("NOTA_MESA"));
    // The write comes before the final read of NOTA_MESA: with table 12 and NF 57 the result is 57
    // while the sale is being altered, and 12 otherwise.
    if (numbered && PosHeaderWriter::Altering(sale))
        PosHeaderWriter::WriteColumn(sale, QStringLiteral("NOTA_MESA"),
                                     sale.FieldByName(QStringLiteral("NF"))->AsInteger());
    if (!lines.Active()) lines.Open();
    return table->AsInteger();
}

std::optional<QString> TakeSeller(TDataSet& sellers)
{
    if (!sellers.Active() || sellers.IsEmpty()) return std::nullopt;
    const QString code = sellers.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsString();
    sellers.Close();
    return code;
}

std::optional<cadVendaMercadoLinha::TEntryMove> CodeKeyMove(int key)
{
    using cadVendaMercadoLinha::TEntryMove;
    if (key == VK_ESCAPE || key == VK_LEFT) return TEntryMove::CodeBack;
    if (key == VK_RIGHT) return TEntryMove::CodeOn;
    return std::nullopt;
}

TEntryStop EntryStop(bool startingUp, const QString& code, bool weighing)
{
    if (startingUp) return TEntryStop::StartingUp;
    // Tested before the weight and the blank code, so "3," is a swap even while a weight is being
    // read.
    if (code.contains(QLatin1Char(','))) return TEntryStop::Swap;
    if (weighing) return TEntryStop::Weighing;
    if (code.trimmed().isEmpty()) return TEntryStop::NoCode;
    return TEntryStop::None;
}

cadVendaMercadoDados::TScaleRow ReadScaleRow(TDataSet& rows)
{
    cadVendaMercadoDadosTela::Reopen(rows);
    const cadVendaMercadoDados::TScaleRow row = cadVendaMercadoPosta::ScaleRowOf(rows);
    rows.Close();
    return row;
}

void SearchChosen(TcadVendaMercadoState& state, const std::optional<cadVendaMercadoPosta::TSearchPrice>& chosen)
{
    state.UseSearchPrice = chosen.has_value();
    if (!chosen) return;
    state.SearchPrice = chosen->Price;
    state.SearchName = chosen->Name;
}

bool PreviewRead(TcadVendaMercadoState& state, const cadVendaMercadoDados::TPreview& shown)
{
    // Worked out before PreviewShown is overwritten: a product shown before and none found now
    // still gives true.
    const bool photoGoes = shown.Found || state.PreviewShown;
    if (shown.Found) state.NcmInvalid = shown.NcmInvalid;
    state.PreviewShown = shown.Texts.has_value();
    state.CurrentRestricted = shown.Restricted ? QStringLiteral("S") : QStringLiteral("N");
    return photoGoes;
}

void TableFieldEntered(TcadVendaMercadoState& state, const QString& saleDate, int shownTable)
{
    state.SavedSaleDate = saleDate;
    state.LastTable = shownTable;
}

std::optional<QString> TakeSavedSaleDate(TcadVendaMercadoState& state, const QString& today)
{
    // Today's date returns here without being cleared, so it stays saved.
    if (state.SavedSaleDate.isEmpty() || state.SavedSaleDate == today) return std::nullopt;
    return std::exchange(state.SavedSaleDate, QString());
}

bool AskTableReload(TcadVendaMercadoState& state, bool numbered, const QString& typed)
{
    // Assigned in both cases, so a bill without a number also drops an earlier request.
    state.TableReloadRequest = numbered && typed.isEmpty();
    return state.TableReloadRequest;
}

void PresetLinePrice(TcadVendaMercadoState& state, const rtl::Currency& price)
{
    state.UsePresetPrice = true;
    state.PresetPrice = price;
}

void LineStopped(TcadVendaMercadoState& state)
{
    state.UsePresetPrice = false;
    state.PresetPrice = 0.0;
}

void PromotionLaunched(TcadVendaMercadoState& state)
{
    state.InsidePromotion = false;
    // -1 is the field's starting value, meaning no table chosen.
    state.ChosenPriceTable = -1;
}

} // namespace cadVendaMercadoEntrada
