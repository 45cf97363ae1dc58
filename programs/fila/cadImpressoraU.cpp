/*
 * Shows a small chooser in the corner of the screen and lets it close by itself after a countdown
 * that is kept in the button's caption. The constructor builds the controls and wires their
 * handlers; FormShow fills the list from PrinterChoices and starts the timer. From there
 * Timer1Timer rewrites the caption at each tick until it closes the form, while entering the list
 * ends the count and leaves the closing to the user. Only Button1Click calls Store, so the timed
 * way out changes nothing.
 */
#include "programs/fila/cadImpressoraU.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QScreen>

namespace fila {

namespace {
const QString kNone = QStringLiteral("NENHUMA");
QString Countdown(int seconds) { return QStringLiteral("OK (%1 seg.)").arg(seconds); }
} // namespace

// With printers A and B, stored "B" is found at 1 and gives Index 2, since "NENHUMA" sits before
// them. Stored "C" is appended as the fourth entry, giving Index 3 and StoredMissing. An empty
// name or "NENHUMA" keeps Index 0.
TPrinterChoices PrinterChoices(const QStringList& printers, const QString& stored)
{
    TPrinterChoices c;
    c.Items << kNone << printers;
    const int at = int(printers.indexOf(stored));
    if (at >= 0) {
        c.Index = at + 1;
    } else if (!stored.isEmpty() && stored != kNone) {
        c.Items << stored;
        c.Index = int(c.Items.size()) - 1;
        c.StoredMissing = true;
    }
    return c;
}

TcadImpressoraF::TcadImpressoraF(QWidget* owner, const QString& stored, const QStringList& printers)
    : TForm(owner), stored_(stored), printers_(printers)
{
    setObjectName(QStringLiteral("cadImpressoraF"));
    SetBorderStyle(bsNone);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Over the point of sale of the same station: a barcode scanned meanwhile stays there.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    SetClientSize(292, 172);
    SetColor(TColor(15908253));
    Font().SetName(QStringLiteral("Tahoma"));

    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Impressora não encontrada!"));
    Label1->SetBounds(12, 10, 270, 30);
    Label1->Font().SetSize(13);
    Label1->Font().SetBold(true);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Impressora:"));
    Label2->SetBounds(12, 56, 120, 18);
    // The button first: it holds the focus at show, so the count runs until the list is taken.
    Button1 = new TButton(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(Countdown(5));
    Button1->SetBounds(96, 124, 100, 32);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName(QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetBounds(12, 76, 268, 24);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1000);
    Timer1->SetEnabled(false);

    OnShow = [this](TObject*) { FormShow(); };
    Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
    ComboBox1->OnEnter = [this](TObject*) { ComboBox1Enter(); };
    // Enter in the list goes through the button's click, so it takes the same path as confirming
    // with the mouse.
    ComboBox1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) Button1->Click();
    };
    Button1->OnClick = [this](TObject*) { Button1Click(); };
    DoCreate();
}

TcadImpressoraF::~TcadImpressoraF() { Timer1->SetEnabled(false); }

void TcadImpressoraF::FormShow()
{
    choices_ = PrinterChoices(printers_, stored_);
    ComboBox1->Items().Clear();
    for (const QString& item : choices_.Items) ComboBox1->Items().Add(item);
    ComboBox1->SetItemIndex(choices_.Index);
    if (choices_.StoredMissing) ComboBox1->Font().SetColor(clRed);
    // Bottom right, above the taskbar: the screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() + 1 - width(), area.bottom() + 1 - height());
    }
    Timer1->SetEnabled(true);
}

// The caption is the counter; there is no separate number. Four ticks take it from 5 to 1, and the
// fifth finds no match in the loop, stops the timer and closes. A caption of plain "OK" also
// matches nothing, and the form then stays open.
void TcadImpressoraF::Timer1Timer()
{
    for (int seconds = 5; seconds >= 2; --seconds)
        if (Button1->Caption() == Countdown(seconds)) {
            Button1->SetCaption(Countdown(seconds - 1));
            return;
        }
    Timer1->SetEnabled(false);
    if (Button1->Caption() == Countdown(1)) Close();
}

void TcadImpressoraF::ComboBox1Enter()
{
    Timer1->SetEnabled(false);
    Button1->SetCaption(QStringLiteral("OK"));
    ComboBox1->Font().SetColor(clWindowText);
    update();
}

// The timer stops first so that no tick can close the form while Store runs. An exception from
// Store leaves before Close is reached.
void TcadImpressoraF::Button1Click()
{
    Timer1->SetEnabled(false);
    if (Store) Store(ComboBox1->Text());
    Close();
}

} // namespace fila
