// The report preview on the 12-page fixture: its face, navigation, zoom, search, files,
// printing and closing.

#include "PreviewFixture.h"

#include <QApplication>
#include <QFile>
#include <QWheelEvent>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Opens the print preview on a prepared report, works it through its buttons, keys, wheel and
// dialogs, and reads the outcome back from the form, the saved files and the print jobs. The
// PreviewTest fixture supplies Open(), form, printer, report and home. Answers to dialogs are
// queued with the vcltest Expect functions before the press that raises them, because the dialog
// runs within that press. Tests that install a preview or print setup hook clear it at their end,
// since it would otherwise stay in force for later tests.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers mods)
{
    // The centre of the widget, so that the event falls inside it. A delta of 120 is one wheel
    // notch, positive when turned away from the user.
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    // sendEvent delivers the event before it returns, so callers can check the effect on their
    // next line.
    QCoreApplication::sendEvent(target, &e);
}

// The captions of the toolbar in reading order, and how many rows they take.
QStringList ToolBarCaptions(TQRStandardPreview& f, int* rows = nullptr)
{
    // Tuples compare Top first and Left next, so sorting them gives the rows from top to bottom
    // and each row from left to right, whatever the order of the children.
    std::vector<std::tuple<int, int, QString>> bar;
    for (QObject* o : f.ToolBar->children()) {
        if (auto* b = dynamic_cast<TSpeedButton*>(o); b && b->Visible())
            bar.emplace_back(b->Top(), b->Left(), b->Caption());
        if (auto* g = dynamic_cast<TGroupBox*>(o)) bar.emplace_back(g->Top(), g->Left(), g->Caption());
    }
    std::sort(bar.begin(), bar.end());
    QStringList captions;
    std::set<int> tops;
    for (const auto& b : bar) {
        captions << std::get<2>(b);
        tops.insert(std::get<0>(b));
    }
    // Rows are counted as distinct Top values, so controls count as one row only when their Top is
    // exactly the same.
    if (rows) *rows = int(tops.size());
    return captions;
}

TEST_F(PreviewTest, OpensMaximisedWithItsToolbarAndPagePosition)
{
    Open();
    EXPECT_EQ(form->Caption(), "Produtos por página");
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // The captions are compared to the letter, with their leading spaces and the & that marks the
    // shortcut key; the list also fixes the order on screen.
    EXPECT_EQ(ToolBarCaptions(*form),
              QStringList({" Página &Inteira", " &Largura da Página", "Zoom (Ctrl+Scroll)", " P&rim. Pág.",
                           " Pág. &Ant.", "  Pró&x. Pág.", "  &Últ. Pág.", " Ir p/ Pá&g.", " E&scolher Imp.",
                           "  Im&primir", "  PD&F", "&Enviar", "L&ocalizar"}));
    EXPECT_EQ(form->StatusBar->PanelText(0), "100%");
    EXPECT_EQ(Position(), "Página 1 de 12");
    EXPECT_EQ(form->ZoomSlider->Min(), 0);
    EXPECT_EQ(form->ZoomSlider->Max(), 500);
    // Generated: the printer can be chosen; without the data module's mail component no e-mail.
    EXPECT_TRUE(form->PrinterSetup->Enabled());
    EXPECT_FALSE(form->SendMail->Enabled());
    EXPECT_EQ(form->ExitButton->Caption(), "&Sair");
    EXPECT_FALSE(form->SearchPanel->Visible());
    // After a full print this is 12, as the printing test shows; opening the window leaves it at
    // 0.
    EXPECT_EQ(printer->LastPage, 0);

    // Pages that were never a report's keep the window's own caption.
    TQRPrinter pagesOnly{TQRPages()};
    TQRStandardPreview plain(nullptr, pagesOnly);
    EXPECT_EQ(plain.Caption(), "Vizualizar impressão");
}

TEST_F(PreviewTest, NavigationAndGoToPage)
{
    Open();
    vcltest::Press(form->NextPage);
    EXPECT_EQ(Position(), "Página 2 de 12");
    vcltest::Press(form->LastPage);
    EXPECT_EQ(Position(), "Página 12 de 12");
    // Next on the last page stays there, without wrapping round or running past the end.
    vcltest::Press(form->NextPage);
    EXPECT_EQ(Position(), "Página 12 de 12");
    vcltest::Press(form->PrevPage);
    EXPECT_EQ(Position(), "Página 11 de 12");
    vcltest::Press(form->FirstPage);
    EXPECT_EQ(Position(), "Página 1 de 12");

    // Numbers outside 1 to 12 and text that is no number lead to page 1, and so does cancelling:
    // the last case goes from page 5 to page 1 although "9" was typed. Blanks around a number are
    // accepted.
    const struct {
        const char* answer;
        TModalResult button;
        int page;
    } cases[] = {{"7", mrOk, 7},  {"15", mrOk, 1},   {"12", mrOk, 12}, {"0", mrOk, 1},
                 {"-3", mrOk, 1}, {"sete", mrOk, 1}, {" 4 ", mrOk, 4}, {"9", mrCancel, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Leaves page 1 first, so that a fall back to page 1 is a real move and not the page
        // already on view.
        vcltest::Press(form->NextPage);
        vcltest::ExpectInput("Selecione uma página de 1 a 12:", c.answer, c.button);
        vcltest::Press(form->GotoPage);
        EXPECT_EQ(Position(), QStringLiteral("Página %1 de 12").arg(c.page));
        EXPECT_EQ(form->QRPreview->PageNumber(), c.page);
        // The dialog offers "1" whatever page is open; the page shown at this point varies from 2
        // to 12 over the cases.
        const TDialogRequest& asked = vcltest::ShownDialogs().back();
        EXPECT_EQ(asked.Caption, "Mudar de Página");
        EXPECT_EQ(asked.Value, "1");
    }
}

TEST_F(PreviewTest, ZoomBySliderButtonsAndCtrlWheel)
{
    Open();
    QWidget* viewport = form->QRPreview->viewport();
    // One notch is worth 10 points of zoom, so a delta of 240 takes 100 to 120. The result is held
    // to the slider's range: 495 plus 10 stops at 500, and 5 minus 10 stops at 0.
    const struct {
        int start;
        int delta;
        int zoom;
    } cases[] = {{500, 120, 500}, {495, 120, 500}, {490, 120, 500}, {500, -120, 490},
                 {100, 240, 120}, {100, -120, 90}, {5, -120, 0},    {0, -120, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.delta);
        form->ZoomSlider->SetPosition(c.start);
        Wheel(viewport, c.delta, Qt::ControlModifier);
        // The zoom shows in three places, the slider, the preview and the label, and the wheel has
        // to move them together.
        EXPECT_EQ(form->ZoomSlider->Position(), c.zoom);
        EXPECT_EQ(form->QRPreview->Zoom(), c.zoom);
        EXPECT_EQ(form->ZoomLabel->Caption(), QStringLiteral("%1%").arg(c.zoom));
    }

    // Whole page: the page fits the visible area; page width: the width fits, the height does not.
    vcltest::Press(form->ZoomToFit);
    // maximumViewportSize() measures the area as if no scroll bars were needed, so bars that come
    // or go between the two fits do not change the reference.
    const QSize area = form->QRPreview->maximumViewportSize();
    const QSize page = form->QRPreview->PageView()->size();
    EXPECT_LE(page.width(), area.width());
    EXPECT_LE(page.height(), area.height());
    // The lower bound keeps a tiny page from passing as a fit: it must fill more than nine tenths
    // of the height.
    EXPECT_GT(page.height(), area.height() * 0.9);
    EXPECT_EQ(form->ZoomSlider->Position(), form->QRPreview->Zoom());
    vcltest::Press(form->ZoomToWidth);
    EXPECT_GT(form->QRPreview->PageView()->width(), area.width() * 0.9);
    EXPECT_LE(form->QRPreview->PageView()->width(), area.width());
    EXPECT_GT(form->QRPreview->PageView()->height(), area.height());

    // Without Ctrl a notch scrolls four lines; Page Down and Page Up 23.
    form->ZoomSlider->SetPosition(300);
    // Lets the layout settle at the new zoom before the scroll range is read.
    vcltest::ProcessEvents();
    QScrollBar* bar = form->QRPreview->verticalScrollBar();
    const int step = bar->singleStep();
    // The moves below reach 27 steps. With a shorter range the bar would stop at its maximum and
    // the sums would not hold, so the test ends here in that case.
    ASSERT_GT(bar->maximum(), 30 * step);
    Wheel(viewport, -120, Qt::NoModifier);
    // From the top, one notch down makes 4 steps, Page Down adds 23 to reach 27, and Page Up
    // returns to 4.
    EXPECT_EQ(bar->value(), 4 * step);
    EXPECT_EQ(form->QRPreview->Zoom(), 300);
    vcltest::PressKey(form->QRPreview, VK_NEXT);
    EXPECT_EQ(bar->value(), 27 * step);
    EXPECT_TRUE(form->QRPreview->Focused());
    vcltest::PressKey(nullptr, VK_PRIOR);
    EXPECT_EQ(bar->value(), 4 * step);
}

TEST_F(PreviewTest, WholePageWhenTheDataModuleAsksForIt)
{
    bool wholePage = true;
    // Set before Open(), because the first view is expected to be fitted without a button being
    // pressed.
    ControlsLink().PreviewWholePage = [&] { return wholePage; };
    Open();
    vcltest::ProcessEvents();
    EXPECT_EQ(form->QRPreview->ZoomState(), TQRPreview::zsFitPage);
    // The fitted percentage depends on the size of the window, so it is measured here and used as
    // the reference for the later presses.
    const int fitted = form->ZoomSlider->Position();
    EXPECT_EQ(form->QRPreview->Zoom(), fitted);
    vcltest::Press(form->ZoomToWidth);
    EXPECT_GT(form->ZoomSlider->Position(), fitted);
    vcltest::Press(form->ZoomToFit);
    EXPECT_EQ(form->ZoomSlider->Position(), fitted);
}

TEST_F(PreviewTest, SearchListsThePagesAndAMissShowsOneDisabledEntry)
{
    Open();
    // Queues the answers of the find dialog and then presses the button that raises it. The inner
    // lambda holds its own copies of text and matchCase.
    auto search = [&](const QString& text, bool matchCase) {
        vcltest::ExpectModal<TQRFindTextF>(
            [=](TQRFindTextF& f) {
                vcltest::Type(f.TextEdit, text);
                f.MatchCaseCheck->SetChecked(matchCase);
                vcltest::Press(f.OKButton);
            },
            mrNone);
        vcltest::Press(form->FindText);
    };
    search("cliente ouro", false);
    EXPECT_TRUE(form->SearchPanel->Visible());
    EXPECT_TRUE(form->SearchSplitter->Visible());
    EXPECT_EQ(form->SearchedText->Caption(), "cliente ouro");
    EXPECT_EQ(form->SearchResults->Items().ToStringList(), QStringList({"Page 1", "Page 4", "Page 12"}));
    EXPECT_TRUE(form->SearchResults->Enabled());
    // Rows stand for hits and not for page numbers: row 1 is the second hit, page 4, and row 2 is
    // page 12.
    form->SearchResults->setCurrentRow(1);
    EXPECT_EQ(Position(), "Página 4 de 12");
    form->SearchResults->setCurrentRow(2);
    EXPECT_EQ(Position(), "Página 12 de 12");
    // The picture as a common station screen shows it.
    form->SetWindowState(wsNormal);
    form->resize(1366, 768);
    vcltest::ProcessEvents();
    int rows = 0;
    EXPECT_EQ(ToolBarCaptions(*form, &rows).size(), 13);
    EXPECT_EQ(rows, 1) << "the toolbar fits one row";
    EXPECT_FALSE(vcltest::SavePng(form.get(), "visualizar-impressao-localizar").isEmpty());

    search("cliente ouro", true);
    // One entry takes the place of the three earlier hits, and the list is disabled so that this
    // entry cannot be picked as if it were a page.
    EXPECT_EQ(form->SearchResults->Items().ToStringList(), QStringList({"No matching text"}));
    EXPECT_FALSE(form->SearchResults->Enabled());

    // A cancelled search changes nothing.
    vcltest::ExpectModal<TQRFindTextF>([](TQRFindTextF& f) { vcltest::Type(f.TextEdit, "Produto"); }, mrCancel);
    vcltest::Press(form->FindText);
    // The report does contain "Produto", as its saved PDF shows, so the old miss still standing
    // here means that no search ran.
    EXPECT_EQ(form->SearchResults->Items().ToStringList(), QStringList({"No matching text"}));
}

TEST_F(PreviewTest, SaveWritesPdfByExtensionAndTheReportFileOtherwise)
{
    Open();
    QTemporaryDir dir;
    vcltest::ExpectSaveFile("Salvar relatório", dir.filePath("relatorio.pdf"));
    vcltest::Press(form->SaveReport);
    const TDialogRequest& asked = vcltest::ShownDialogs().back();
    EXPECT_TRUE(asked.Filter.startsWith("Relatório (*.QRP)|*.QRP|")) << asked.Filter.toStdString();
    EXPECT_TRUE(asked.Filter.contains("|*.PDF"));
    // FilterIndex counts from 1, so 2 is the second type in the filter.
    EXPECT_EQ(asked.FilterIndex, 2) << "the PDF type, the last of the list, is chosen first";
    const QString text = PdfText(dir.filePath("relatorio.pdf"));
    EXPECT_TRUE(text.contains("RELAÇÃO DE PRODUTOS"));
    EXPECT_TRUE(text.contains("Produto 0555"));

    // Both names lead to the same file, since a name without an extension gets .QRP; the load and
    // the removal can therefore use relatorio.QRP in both rounds.
    for (const char* name : {"relatorio.QRP", "relatorio"}) {
        SCOPED_TRACE(name);
        vcltest::ExpectSaveFile("Salvar relatório", dir.filePath(name));
        vcltest::Press(form->SaveReport);
        TQRPages back;
        QString error;
        ASSERT_TRUE(back.LoadFromFile(dir.filePath("relatorio.QRP"), &error)) << error.toStdString();
        EXPECT_EQ(back.Count(), 12);
        // Without this the second round could pass on the file written by the first.
        QFile::remove(dir.filePath("relatorio.QRP"));
    }
    // No filter writes the extension: the user is told, nothing is written.
    vcltest::ExpectSaveFile("Salvar relatório", dir.filePath("relatorio.xls"));
    vcltest::ExpectDialog("Não há como gravar arquivos do tipo \"xls\".");
    vcltest::Press(form->SaveReport);
    EXPECT_FALSE(QFile::exists(dir.filePath("relatorio.xls")));
}

TEST_F(PreviewTest, PrintGoesToThePrinterAndThePrintButtonRestsOneSecond)
{
    Open();
    vcltest::Press(form->Print);
    // The job is already complete when the press returns; the button stays disabled until
    // PrintTimer fires.
    EXPECT_FALSE(form->Print->Enabled());
    EXPECT_EQ(printer->LastPage, 12);
    const QString text = PdfText(Printer().LastJobFile());
    // The extracted text has one form feed per page, so counting them counts the printed pages.
    EXPECT_EQ(text.count(u'\f'), 12);
    EXPECT_TRUE(text.contains("Produto 0600"));
    // Fires the timer by hand instead of waiting for it. The tick has to enable the button and
    // also stop the timer, or it would keep firing.
    vcltest::FireTimer(form->PrintTimer);
    EXPECT_TRUE(form->Print->Enabled());
    EXPECT_FALSE(form->PrintTimer->Enabled());

    // The printer setup chooses the pages.
    vcltest::ExpectModal<TQRPrinterSetupF>(
        [](TQRPrinterSetupF& f) {
            EXPECT_EQ(f.PrinterBox->Text(), TPrinter::VirtualPrinterName);
            // The range includes both ends, so 2 to 3 prints two pages.
            f.FirstPageEdit->SetValue(2);
            f.LastPageEdit->SetValue(3);
            vcltest::Press(f.OKButton);
        },
        mrNone);
    vcltest::Press(form->PrinterSetup);
    // This press counts on the timer fired above, which enabled the button again.
    vcltest::Press(form->Print);
    EXPECT_EQ(PdfText(Printer().LastJobFile()).count(u'\f'), 2);
}

TEST_F(PreviewTest, EscapeClosesUnlessThePrinterIsPrinting)
{
    int cleared = 0;
    bool keep = false;
    ControlsLink().ClearReportEmail = [&] { ++cleared; };
    ControlsLink().SetKeepEnterKey = [&](bool on) { keep = on; };
    Open();
    EXPECT_TRUE(form->QRPreview->Focused());
    EXPECT_TRUE(keep) << "the preview takes Escape for itself";
    TPrinter& p = Printer();
    // Puts the shared printer into a running job. Escape must then leave the window open and must
    // not clear the e-mail suggestions.
    ASSERT_TRUE(p.BeginDoc());
    vcltest::PressKey(form->QRPreview, VK_ESCAPE);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cleared, 0);
    // Ends the job, so the same key now closes the window, clears the suggestions once and gives
    // Escape back.
    p.Abort();
    vcltest::PressKey(form->QRPreview, VK_ESCAPE);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(keep);
}

TEST_F(PreviewTest, AReportThatCannotBePreparedSaysWhyAndShowsNoPage)
{
    TQuickRep broken;
    // The unclosed "SUM(" cannot be evaluated, and the dialogs expected below have to name the
    // field it belongs to.
    broken.AddBand(rbTitle)->Add<TQRExpr>("exErro", "SUM(");
    TQRPrinter brokenPrinter(&broken);
    // Queued before the preview exists, so the error finds its answer whether it comes up while
    // the window is built or while it is shown.
    vcltest::ExpectDialog("exErro");
    TQRStandardPreview f(nullptr, brokenPrinter);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.PagePosition(), "Página 0 de 0");
    // Print reports the preparation error again, whereas saving has its own message and must leave
    // no file behind.
    vcltest::ExpectDialog("exErro");
    vcltest::Press(f.Print);
    vcltest::ExpectSaveFile("Salvar relatório", home.filePath("vazio.pdf"));
    vcltest::ExpectDialog("não tem páginas");
    vcltest::Press(f.SaveReport);
    EXPECT_FALSE(QFile::exists(home.filePath("vazio.pdf")));
}

TEST_F(PreviewTest, EveryReportPreviewsThroughTheStandardPreview)
{
    // Makes Preview() on a report open this window; the handler checks that it received the same
    // report with its 12 pages.
    InstallStandardPreview();
    int shown = 0;
    vcltest::ExpectModal<TQRStandardPreview>(
        [&](TQRStandardPreview& f) {
            ++shown;
            EXPECT_EQ(f.QRPrinter().Report(), &report.rep);
            EXPECT_EQ(f.QRPrinter().PageCount(), 12);
            vcltest::Press(f.LastPage);
            EXPECT_EQ(f.PagePosition(), "Página 12 de 12");
        },
        mrCancel);
    // Preview() returns after the window has closed, and closing with mrCancel still counts as a
    // preview that worked.
    EXPECT_TRUE(report.rep.Preview());
    EXPECT_EQ(shown, 1);
    SetPreviewHook(nullptr);
}

TEST_F(PreviewTest, AReportPrintingWithItsDialogAsksTheStandardPrintSetup)
{
    InstallStandardPrintSetup();
    report.rep.ShowPrintDialog = true;
    vcltest::ExpectModal<TQRPrinterSetupF>(
        [](TQRPrinterSetupF& f) {
            EXPECT_EQ(f.LastPageEdit->Value(), 12) << "the pages are prepared before it opens";
            f.FirstPageEdit->SetValue(2);
            f.LastPageEdit->SetValue(4);
            vcltest::Press(f.OKButton);
        },
        mrOk);
    ASSERT_TRUE(report.rep.Print()) << report.rep.ErrorText().toStdString();
    EXPECT_FALSE(report.rep.PrintCancelled());
    // Kept as a reference for the two calls below: the cancelled one must leave the last job as it
    // is, the one without a dialog must produce a new job.
    const QString job = Printer().LastJobFile();
    EXPECT_EQ(PdfText(job).count(u'\f'), 3);
    // Cancelled: nothing prints, and that is no failure.
    vcltest::ExpectModal<TQRPrinterSetupF>([](TQRPrinterSetupF&) {}, mrCancel);
    // Print() returns true on a cancel as well, so a caller has to ask PrintCancelled() to tell it
    // from a finished print.
    EXPECT_TRUE(report.rep.Print());
    EXPECT_TRUE(report.rep.PrintCancelled());
    EXPECT_EQ(Printer().LastJobFile(), job);
    // Without its dialog the report prints at once.
    report.rep.ShowPrintDialog = false;
    EXPECT_TRUE(report.rep.Print());
    EXPECT_NE(Printer().LastJobFile(), job);
    SetPrintSetupHook(nullptr);
}

} // namespace
