/*
 * Ties the seller field, its name label and frame to a grid of sellers. Entering the field reopens
 * the query, typing looks up the name, and ShowList hands the focus to the grid, where Enter or a
 * double click runs Choose. The query has to stay open while the focus goes from field to grid,
 * since Choose reads its current row; Exit closes it only when the focus went elsewhere.
 */
#include "pos/PosSellerList.h"

#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"

namespace {

// The text colour the field and the name go back to when the field is left.
constexpr TColor kSellerNameText = 13986304;

template <class T> T* SellerPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("seller list: no ") + name);
    return found;
}

} // namespace

TPosSellerList::TPosSellerList(QWidget& screen, TDatabase* db, TCalls calls)
    : calls_(std::move(calls)), db_(db), field_(SellerPart<TEdit>(screen, "suiEdit2")),
      name_(SellerPart<TLabel>(screen, "Label42")), keep_(SellerPart<TCheckBox>(screen, "suiCheckBox5"))
{
    Shape27 = SellerPart<TShape>(screen, "Shape27");
    suiDBGrid1 = SellerPart<TDBGrid>(screen, "suiDBGrid1");
    qryVendedores = cadVendaMercadoDados::NewSellersQuery(db);
    dsVendedores = new TDataSource(qryVendedores);
    suiDBGrid1->SetDataSource(dsVendedores);
    // The frame lies under the field it frames.
    Shape27->lower();
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        // Zeroing the key marks Enter as handled, so the grid does nothing more with it.
        key = 0;
        Choose();
    };
    suiDBGrid1->OnDblClick = [this](TObject*) { Choose(); };
    field_->OnEnter = [this](TObject*) { Enter(); };
    field_->OnChange = [this](TObject*) { Change(); };
    field_->OnKeyPress = [this](TObject*, QChar& key) { KeyPress(key); };
    field_->OnExit = [this](TObject*) { Exit(); };
}

TPosSellerList::~TPosSellerList()
{
    // The grid was found on the screen, not made here, so it is detached before its source is
    // deleted; the source goes before the query it serves.
    suiDBGrid1->SetDataSource(nullptr);
    delete dsVendedores;
    delete qryVendedores;
}

void TPosSellerList::Enter()
{
    KeepEnterKey(true);
    vcl::SetColors(field_, clYellow, clBlack);
    calls_.Entered();
    Shape27->SetBrushColor(clYellow);
    name_->Font().SetColor(clBlack);
    // Reopened at each entry, so the list shows the sellers as they are now.
    cadVendaMercadoDadosTela::Reopen(*qryVendedores);
}

void TPosSellerList::Change()
{
    const QString code = field_->Text().trimmed();
    const bool has = !code.isEmpty();
    vcl::SetVisible(has, name_, Shape27);
    // A ticked box stays visible even with an empty field, otherwise it could not be unticked.
    keep_->SetVisible(has || keep_->Checked());
    name_->SetCaption(cadVendaMercadoPlanos::SellerCaption(*db_, code));
}

void TPosSellerList::KeyPress(QChar& key)
{
    // A refused key becomes the null character, which drops it. The product code's text takes part
    // in the decision.
    if (!cadVendaMercadoRules::SellerKeyPasses(key, calls_.CodeText())) key = QChar(0);
}

void TPosSellerList::Exit()
{
    KeepEnterKey(false);
    vcl::SetColors(field_, clWhite, kSellerNameText);
    Shape27->SetBrushColor(clWhite);
    name_->Font().SetColor(kSellerNameText);
    // ShowList moves the focus to the grid, which also runs this handler; the list must then stay
    // visible and open.
    if (!suiDBGrid1->hasFocus()) {
        suiDBGrid1->SetVisible(false);
        qryVendedores->Close();
    }
}

void TPosSellerList::ShowList()
{
    suiDBGrid1->SetVisible(true);
    suiDBGrid1->raise();
    suiDBGrid1->SetFocus();
}

void TPosSellerList::Choose()
{
    const std::optional<QString> code = cadVendaMercadoEntrada::TakeSeller(*qryVendedores);
    // With no seller to take, the list stays up and Chosen is not called.
    if (!code) return;
    suiDBGrid1->SetVisible(false);
    field_->SetText(*code);
    calls_.Chosen();
}

void TPosSellerList::SaleLoaded(bool afterTable)
{
    // The seller is cleared only when a table's sale came before and the box is not ticked; in the
    // other cases it carries over.
    if (keep_->Checked() || !afterTable) return;
    field_->Clear();
    name_->SetCaption(QString());
}
