#pragma once
// The preview window over the 12-page fixture report, in a private data root.

#include "core/controls/ControlsLink.h"
#include "core/controls/QRPrev.h"
#include "core/controls/QRPrevCtrl.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/platform_report/TwelvePages.h"

#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

class PreviewTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        qputenv("MIRAV_HOME", home.path().toUtf8());
        ControlsLink() = TControlsLink();
        ASSERT_TRUE(Printer().SetPrinterByName(TPrinter::VirtualPrinterName));
    }
    void TearDown() override
    {
        form.reset();
        printer.reset();
        ControlsLink() = TControlsLink();
        vcltest::TScreenTest::TearDown();
    }

    TQRStandardPreview* Open()
    {
        printer = std::make_unique<TQRPrinter>(&report.rep);
        form = std::make_unique<TQRStandardPreview>(nullptr, *printer);
        vcltest::ShowForm(form.get());
        return form.get();
    }
    QString Position() const { return form->StatusBar->PanelText(1); }
    static QString PdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

    QTemporaryDir home;
    TTwelvePages report;
    std::unique_ptr<TQRPrinter> printer;
    std::unique_ptr<TQRStandardPreview> form;
};
