/*
 * Swaps the product's photo and the shop's picture by listening to the product dataset: opening it
 * decides which is visible, closing it brings the shop's picture back. Code that reopens the
 * dataset therefore need not call Show itself.
 */
#include "pos/PosProductPhoto.h"

#include "core/cadTelaCheiaU.h"
#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "pos/cadVendaMercadoAbertura.h"

#include <stdexcept>

namespace {

TImage* PhotoPart(QWidget& screen, const char* name)
{
    TImage* found = screen.findChild<TImage*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("product photo: no ") + name);
    return found;
}

} // namespace

TPosProductPhoto::TPosProductPhoto(QWidget& screen, TDataSet& product, TDataSource& source, TCalls calls)
    : screen_(screen), source_(source), calls_(std::move(calls))
{
    DBImage1 = PhotoPart(screen, "DBImage1");
    Image2 = PhotoPart(screen, "Image2");
    product.AfterClose = [this](TDataSet*) { Show(false); };
    product.AfterOpen = [this](TDataSet* d) {
        const cadVendaMercadoAbertura::TProductShown shown = cadVendaMercadoAbertura::ProductShown(*d);
        // The listener is optional, and hears of the NCM before the pictures change.
        if (calls_.Read) calls_.Read(shown.NcmInvalid);
        Show(shown.Photo);
    };
    DBImage1->OnDblClick = [this](TObject*) { ShowFullScreen(); };
}

void TPosProductPhoto::Show(bool photo)
{
    DBImage1->SetVisible(photo);
    Image2->SetVisible(!photo);
}

void TPosProductPhoto::ShowFullScreen()
{
    // Nothing to enlarge while the shop's picture is showing.
    if (!DBImage1->Visible()) return;
    // The mark gives Enter back as it was once the viewer is closed.
    const std::shared_ptr<void> mark = calls_.Dialog ? calls_.Dialog() : nullptr;
    // Must follow the mark, which has to be taken while the Enter setting is still the old one.
    // The viewer, declared last, is destroyed before the mark is released.
    KeepEnterKey(true);
    TcadTelaCheiaF viewer(&screen_);
    viewer.DBImage1->SetDataSource(&source_);
    viewer.DBImage1->SetDataField(QStringLiteral("FOTO"));
    viewer.ShowModal();
}
