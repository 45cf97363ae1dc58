/*
 * Builds one button per table and turns a click into a call about a sale or a table. Reload
 * deletes the earlier buttons, reads the occupied tables and makes the buttons again; each keeps
 * its open sale's number in its hint, which is all Click looks at to choose between OpenSale and
 * TakeTable. AskCount changes Count and then reloads, so Count and the buttons agree.
 */
#include "pos/PosTablesPanel.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "platform/vcl/ControlLook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoPlanos.h"

namespace TM = cadVendaMercadoMesas;
namespace P = cadVendaMercadoPlanos;

namespace {

template <class T> T* TablesPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("tables panel: no ") + name);
    return found;
}

} // namespace

TPosTablesPanel::TPosTablesPanel(TForm& screen, TDatabase& db, TCalls calls)
    : screen_(screen), db_(db), calls_(std::move(calls))
{
    Panel38 = TablesPart<TPanel>(screen, "Panel38");
    ScrollBox1 = TablesPart<TScrollBox>(screen, "ScrollBox1");
    suiButton1 = TablesPart<TButton>(screen, "suiButton1");
    suiButton1->OnClick = [this](TObject*) { Reload(); };
}

void TPosTablesPanel::Reload()
{
    // Every earlier button goes.
    for (TSpeedButton* b : ScrollBox1->findChildren<TSpeedButton*>())
        if (b->objectName().startsWith(QLatin1String("flatMesa"))) delete b;
    // Read from the database on every call; a sale opened or closed elsewhere shows only after the
    // next Reload.
    const QMap<int, int> occupied = TM::OccupiedTables(db_, Count);
    const QList<TM::TTableButton> buttons = TM::TableButtons(Count, Panel38->Width(), occupied);
    for (const TM::TTableButton& t : buttons) {
        auto* b =
            dynamic_cast<TSpeedButton*>(vcl::LoadFormFile(&screen_, ScrollBox1->Client(),
                                                          QStringLiteral(":/forms/pos/cadVendaMercadoUMesasBotao.dfm"))
                                            .first());
        // The loop above finds old buttons by the "flatMesa" prefix; one named otherwise would
        // survive the next Reload.
        b->SetName(t.Name);
        vcl::ApplyLook(*b, P::TableButtonLook(t));
        // Tab order counts from 0 and tables from 1: table 1 gets 0, table 50 gets 49.
        b->SetTabOrder(t.Number - 1);
        // Click reads this hint as data: sale 812 gives "812", a free table an empty text.
        b->SetHint(t.Sale > 0 ? QString::number(t.Sale) : QString());
        b->setStyleSheet(P::TableButtonStyle(t.Sale > 0));
        b->OnClick = [this, b](TObject*) {
            b->SetFocus();
            Click(b);
        };
        b->SetVisible(true);
    }
    // The content is 20 narrower than the panel, 280 for a panel of 300, and as high as the
    // buttons need.
    ScrollBox1->SetClientSize(Panel38->Width() - 20, P::TableButtonsHeight(buttons));
}

void TPosTablesPanel::Click(TSpeedButton* button)
{
    // A hint of "812" opens sale 812. With no hint the caption is the table number, so it must
    // stay a plain number: toInt gives 0 for other text.
    if (!button->Hint().isEmpty()) calls_.OpenSale(FuncoesU::OnlyDigits(button->Hint()).toInt());
    else calls_.TakeTable(button->Caption().toInt());
}

std::optional<int> TPosTablesPanel::AskCount()
{
    std::optional<int> count;
    {
        QString typed = QStringLiteral("50");
        // Held to the end of this block, so it is released before the buttons are rebuilt.
        const std::shared_ptr<void> dialog = calls_.Dialog();
        KeepEnterKey(true);
        if (InputQuery(QStringLiteral("Atenção"), QStringLiteral("Total de Mesas"), typed,
                       {{mbOK, QStringLiteral("C&onfirmar")}, {mbCancel, QStringLiteral("&Cancelar")}}))
            count = TM::TableCount(typed);
    }
    // Cancelling, or typing something that is not a count, leaves Count and the buttons as they
    // were.
    if (count) {
        Count = *count;
        Reload();
    }
    return count;
}
