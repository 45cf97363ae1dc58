/*
 * Prints a number of identical vouchers by drawing each one on the printer's canvas as a print job
 * of its own. Showing the window starts Timer1, whose single tick runs PrintVouchers. Success
 * starts Timer4, which closes the window, while an error closes it at once and is then reported.
 * Quantity, price, texts, time and printer name are read from the form's fields, so they must be
 * set before the show.
 */
#include "pos/cadImprimeFichaZonaU.h"

#include "core/principalU.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadMesasRules.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>

TcadImprimeFichaZonaF::TcadImprimeFichaZonaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadImprimeFichaZonaF"));
    SetCaption(QStringLiteral("Imprimindo"));
    SetClientSize(320, 80);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("ENVIANDO IMPRESSÃO"));
    Label1->SetBounds(20, 28, 280, 24);
    Label1->Font().SetSize(12);
    Label1->Font().SetBold(true);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer4 = new TTimer(this);
    Timer4->SetInterval(1);
    Timer4->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };
}

TcadImprimeFichaZonaF::~TcadImprimeFichaZonaF() = default;

void TcadImprimeFichaZonaF::FormShow(TObject*) { Timer1->SetEnabled(true); }

// Answers an empty text on success, else an error message. The first failure ends the loop: with
// four vouchers and a failure on the third, Printed has gone up by two.
QString TcadImprimeFichaZonaF::PrintVouchers()
{
    // A missing logo leaves it out instead of stopping the print.
    QImage logo;
    const QString logoPath = win::MapPath(LogoFile);
    // A file that exists but cannot be decoded leaves the image null, and the drawing below then
    // skips it.
    if (QFile::exists(logoPath)) logo.load(logoPath);
    TPrinter& printer = Printer();
    const QString wanted = PrinterName.trimmed().toUpper();
    if (!wanted.isEmpty() && printer.PrinterName().toUpper() != wanted) printer.SetPrinterByName(wanted);
    const int count = cadMesasRules::VoucherCount(Qtde, Fichas);
    const QStringList lines = cadMesasRules::VoucherLines(Fichas, VlUnit);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int n = 0; n < count; ++n) {
        printer.Title = QStringLiteral("MIRAV FICHA");
        if (!printer.BeginDoc())
            return printer.LastError().isEmpty() ? QStringLiteral("Falha ao imprimir \"MIRAV FICHA\".")
                                                 : printer.LastError();
        QPainter* p = printer.Canvas();
        // The layout is in screen pixels (96 per inch), placed in the printer's dots.
        const double scale = printer.Resolution() / 96.0;
        // Fractions of a dot are cut off. At 192 dots per inch the scale is 2, so the left margin
        // of 10 pixels becomes 20 dots.
        const auto dots = [scale](double pixels) { return int(pixels * scale); };
        if (!logo.isNull()) p->drawImage(QRect(0, 0, dots(logo.width() * 2), dots(logo.height() * 2)), logo);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(18);
        p->setFont(font);
        const int left = dots(10);
        // A line's height in screen pixels, as the font's height value gives it.
        auto lineHeight = [&]() { return QFontMetrics(font).height(); };
        // The text starts below a fixed strip of 110 pixels, with or without a logo. The line
        // height follows the current font, so the steps shrink once the size drops to 10.
        double top = 110 + lineHeight() + 5;
        // Qt draws text from its baseline, so the ascent, measured on the printer, is added to
        // make top the upper edge of the line.
        auto draw = [&](const QString& text) {
            p->drawText(left, dots(top) + QFontMetrics(font, p->device()).ascent(), text);
        };
        for (const QString& line : lines) {
            draw(line);
            top += lineHeight() + 5;
        }
        // This gap is measured at 18 points, before the font changes; moving it below the size
        // change would shift the whole footer up.
        top += lineHeight() + 5;
        font.setPointSize(10);
        p->setFont(font);
        top -= 30;
        draw(QStringLiteral("DATA: ") + br.toString(Now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
             Now.time().toString(QStringLiteral("HH:mm:ss")));
        top += lineHeight() + 5;
        draw(QStringLiteral("COMANDA: ") + Comanda);
        top += lineHeight() + 5;
        draw(QStringLiteral("PARA: ") + Companion);
        top += lineHeight() + 10;
        draw(QStringLiteral("MIRAV RIVURUDI"));
        if (!printer.EndDoc())
            return printer.LastError().isEmpty() ? QStringLiteral("Falha ao imprimir \"MIRAV FICHA\".")
                                                 : printer.LastError();
        ++Printed;
    }
    return QString();
}

// Brings returned and thrown errors together in one text. The timer is stopped first so that one
// show prints the vouchers once.
void TcadImprimeFichaZonaF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    QString error;
    try {
        error = PrintVouchers();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        // Reported and filed like any other error; the window does not stay behind.
        Close();
        if (principalF) principalF->ApplicationEvents1Exception(this, rtl::Exception(error));
        else MessageDlg(error, mtError, {mbOK});
        return;
    }
    Timer4->SetEnabled(true);
}

void TcadImprimeFichaZonaF::Timer4Timer(TObject*)
{
    Timer4->SetEnabled(false);
    Close();
}
