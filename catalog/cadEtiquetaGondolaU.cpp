/*
 * Prints a shelf label on the receipt printer from a small window that starts by itself and closes
 * by itself. RegisterShelfLabel installs the entry point, which fills a form and shows it modally.
 * Showing it calls Button2Click, which builds the lines with Compose, displays them in RichEdit1
 * and prints their ToHtml form once per copy. Timer4 then closes the window.
 */
#include "catalog/cadEtiquetaGondolaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

namespace cadEtiquetaGondolaRules {

namespace {

// Blanks that centre a text of `length` in `width`: half the room, halves to the even number.
QString CentringBlanks(int width, int length)
{
    // For width 30, a text of 20 gets 5 blanks and one of 25 gets 2, as 2.5 rounds to even. A text
    // longer than the width gives a negative number and so no blanks.
    const int n = int(rtl::Round((width - length) / 2.0));
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

} // namespace

// Builds the label from top to bottom, each line with its own size and weight. The layout is done
// with blanks, so it only lines up in a fixed-width font.
std::vector<TLine> Compose(const QString& name, const QString& priceText, int wholesaleQuantity,
                           const QString& wholesalePriceText, const QString& barcode, const QString& tradeName)
{
    std::vector<TLine> lines;
    // A name of 40 characters prints 28 with a hyphen and the other 12 on a second line; anything
    // after the 57th is dropped. If only blanks follow the 28th, there is neither hyphen nor
    // second line.
    const QString rest = rtl::Copy(name, 29, 29).trimmed();
    lines.push_back(
        {QStringLiteral(" ") + rtl::Copy(name, 1, 28) + (rest.isEmpty() ? QString() : QStringLiteral("-")), 12, true});
    if (!rest.isEmpty()) lines.push_back({QStringLiteral(" ") + rest, 12, true});
    // A quantity of 1 or less means no wholesale price, so one large price is printed instead of
    // two side by side.
    if (wholesaleQuantity <= 1) {
        const QString price = QStringLiteral("  R$ ") + priceText;
        lines.push_back({CentringBlanks(10, int(price.size())) + price, 30, true});
    } else {
        lines.push_back(
            {priceText.rightJustified(9) + QStringLiteral(" |") + wholesalePriceText.rightJustified(9), 18, true});
        lines.push_back({QStringLiteral("    1 Unidade   A Partir de ") + QString::number(wholesaleQuantity) +
                             QStringLiteral(" Und"),
                         11, true});
    }
    lines.push_back({QStringLiteral("         Código: ") + barcode, 10, false});
    lines.push_back({CentringBlanks(30, int(tradeName.size())) + rtl::Copy(tradeName, 1, 30).trimmed(), 12, true});
    return lines;
}

QString ToHtml(const std::vector<TLine>& lines)
{
    // Texts are escaped: a name can never become markup of the document.
    QString html = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans Mono'\">");
    // The text is filled in last, so a "%1" inside a product name is not taken for a placeholder.
    // The pre setting keeps the runs of blanks that do the centring.
    for (const TLine& l : lines)
        html += QStringLiteral("<p style=\"margin:0; white-space:pre; font-size:%1pt; font-weight:%2\">%3</p>")
                    .arg(l.Size)
                    .arg(l.Bold ? 700 : 400)
                    .arg(l.Text.toHtmlEscaped());
    return html + QStringLiteral("</body></html>");
}

} // namespace cadEtiquetaGondolaRules

TcadEtiquetaGondolaF::TcadEtiquetaGondolaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadEtiquetaGondolaF"));
    SetCaption(QStringLiteral("Imprimindo"));
    SetClientSize(420, 330);
    SetPosition(poScreenCenter);
    RichEdit1 = new TRichEdit(this);
    RichEdit1->SetName(QStringLiteral("RichEdit1"));
    RichEdit1->SetBounds(8, 8, 404, 270);
    RichEdit1->SetReadOnly(true);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("ENVIANDO IMPRESSÃO"));
    Label1->SetBounds(8, 290, 404, 24);
    Button2 = new TButton(this);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetVisible(false);
    Timer4 = new TTimer(this);
    Timer4->SetInterval(1);
    Timer4->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };
    DoCreate();
}

void TcadEtiquetaGondolaF::FormShow(TObject*) { Button2Click(Button2); }

// Finds the receipt printer and the trade name in the open queries of dadosF, either of which may
// stay empty, then prints the copies. Without a printer of that name, the current one is used.
void TcadEtiquetaGondolaF::Button2Click(TObject*)
{
    QString receiptPrinter;
    if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        receiptPrinter = dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFCE"))->AsString();
    QString tradeName;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        tradeName = dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString();
    if (dadosF) dadosF->ReceiptPrinterName = receiptPrinter;

    // The label goes to the receipt printer; the program's current printer is given back after,
    // so that later prints still go where the user chose.
    TPrinter& printer = Printer();
    const QString previous = printer.PrinterName();
    // The destructor gives the printer back on every way out, including the exception thrown when
    // a copy fails.
    struct TRestore {
        TPrinter& printer;
        QString name;
        ~TRestore() { printer.SetPrinterByName(name); }
    } restore{printer, previous};
    if (previous.toUpper() != receiptPrinter)
        for (const QString& p : printer.Printers())
            if (p.toUpper() == receiptPrinter) {
                printer.SetPrinterByName(p);
                break;
            }

    const auto lines = cadEtiquetaGondolaRules::Compose(ProductName, PriceText, WholesaleQuantity, WholesalePriceText,
                                                        Barcode, tradeName);
    for (int i = 0; i < Copies; ++i) {
        RichEdit1->Clear();
        for (const auto& l : lines) {
            RichEdit1->SelAttributes().SetName(QStringLiteral("DejaVu Sans Mono"));
            RichEdit1->SelAttributes().SetSize(l.Size);
            RichEdit1->SelAttributes().SetStyle(l.Bold ? TFontStyles(fsBold) : TFontStyles(0));
            RichEdit1->Lines().Add(l.Text);
        }
        // The printer gets the HTML built from the same lines; RichEdit1 only shows them on
        // screen.
        if (!printer.PrintRichText(QStringLiteral("ETIQUETA"), cadEtiquetaGondolaRules::ToHtml(lines)))
            throw rtl::Exception(printer.LastError());
        // Lets the window repaint between copies. The timer is still off, so it cannot close the
        // form in the middle of the loop.
        QApplication::processEvents();
    }
    // Reached once the copies are done, or at once when Copies is zero. The timer lets the show
    // handler return before the form is closed.
    Timer4->SetEnabled(true);
}

void TcadEtiquetaGondolaF::Timer4Timer(TObject*)
{
    // Switched off first, so that it fires only once.
    Timer4->SetEnabled(false);
    Close();
}

namespace catalog {

// Has to run before a label is requested through FuncoesU::ShelfLabelPrinter. The form lives on
// the stack, which works because ShowModal returns only after it has closed.
void RegisterShelfLabel()
{
    FuncoesU::ShelfLabelPrinter() = [](const FuncoesU::TShelfLabel& label) {
        TcadEtiquetaGondolaF box(nullptr);
        box.Copies = label.Count;
        box.WholesaleQuantity = label.WholesaleQuantity;
        box.ProductName = label.Name;
        box.PriceText = label.Price;
        box.WholesalePriceText = label.WholesalePrice;
        box.Barcode = label.Code;
        box.ShowModal();
    };
}

} // namespace catalog
