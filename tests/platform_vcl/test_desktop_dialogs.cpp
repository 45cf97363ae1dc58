// The desktop dialogs and the look: titles and icons by kind, Escape, focus given back, focus
// frames and readable disabled texts, captions that grow their control instead of being cut.

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace vcltest;

namespace {

// gtest builds a new fixture for each test, so the desktop member is made before the test body
// runs and destroyed after it. No dialog state held there passes from one test to the next.
class DesktopDialogs : public TScreenTest {
protected:
    TDesktopDialogs desktop;
};

// What a handler copies out of the message box while it is open. The test body has no reference to
// the box, so title and icon must be saved before the Escape key closes it.
struct TShownBox {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST_F(DesktopDialogs, TitleAndIconFollowTheKindOrTheCallersCaptionAndEscapeAnswersTheCancelLikeButton)
{
    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        // Replaces the text of single buttons. The mbOKCancel row shows that new captions leave
        // the answer alone: Escape still gives mrCancel although that button reads "Não".
        QMap<TMsgDlgBtn, QString> captions;
        QString caption; // the caller's, empty for none
        QString title;
        QMessageBox::Icon icon;
        // What Escape must answer. A lone OK counts as cancel-like and gives mrOk, Yes/No gives
        // mrNo, and with Yes/No/Cancel the Cancel button wins over No.
        TModalResult escape;
    };
    const std::vector<Case> cases = {
        {mtInformation, {mbOK}, {}, "", "Informação", QMessageBox::Information, mrOk},
        {mtWarning, {mbOK}, {}, "", "Aviso", QMessageBox::Warning, mrOk},
        {mtError, {mbOK}, {}, "", "Erro", QMessageBox::Critical, mrOk},
        {mtConfirmation, mbYesNo, {}, "", "Confirmação", QMessageBox::Question, mrNo},
        {mtConfirmation,
         mbOKCancel,
         {{mbOK, "Sim"}, {mbCancel, "Não"}},
         "",
         "Confirmação",
         QMessageBox::Question,
         mrCancel},
        {mtConfirmation, mbYesNoCancel, {}, "", "Confirmação", QMessageBox::Question, mrCancel},
        // A screen's own caption names the box; the icon still follows the kind.
        {mtConfirmation, mbYesNo, {}, "Informação", "Informação", QMessageBox::Question, mrNo},
        {mtWarning, {mbOK}, {}, "Atenção", "Atenção", QMessageBox::Warning, mrOk},
    };
    for (const Case& c : cases) {
        // A new one for each row, so a handler that never ran leaves an empty title and NoIcon,
        // which match no row. The lambda holds its own share of it.
        auto shown = std::make_shared<TShownBox>();
        // Registered before MessageDlg, because that call returns only once the dialog is answered
        // and nothing after it could press a key.
        OnNextDialog([shown](QDialog& d) {
            // The cast to a reference throws std::bad_cast for another kind of dialog, so a wrong
            // box cannot pass unnoticed.
            auto& box = dynamic_cast<QMessageBox&>(d);
            shown->title = box.windowTitle();
            shown->icon = box.icon();
            // A real key press goes to the focused child, so the test sends it there and falls
            // back to the box when no child has the focus.
            PressKey(box.focusWidget() ? box.focusWidget() : &box, VK_ESCAPE);
        });
        const TModalResult r = MessageDlg("Texto da caixa", c.type, c.buttons, c.caption, c.captions);
        EXPECT_EQ(r, c.escape) << c.title.toStdString();
        EXPECT_EQ(shown->title, c.title);
        EXPECT_EQ(shown->icon, c.icon) << c.title.toStdString();
    }
}

TEST_F(DesktopDialogs, EscapeDoesNothingWithoutACancelLikeButton)
{
    // Starts false, so the test also fails if the handler never runs.
    auto stayedOpen = std::make_shared<bool>(false);
    OnNextDialog([stayedOpen](QDialog& d) {
        PressKey(d.focusWidget() ? d.focusWidget() : &d, VK_ESCAPE);
        // Lets a close caused by the key take effect before the visibility is read; without it a
        // box about to close could still count as open.
        ProcessEvents();
        *stayedOpen = d.isVisible();
        // Escape has left the box open, so a button must end it or MessageDlg would not return. It
        // is found by its caption, mnemonic sign included.
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == "&Ignorar") b->click();
    });
    EXPECT_EQ(MessageDlg("Falha na impressora.", mtError, mbAbortRetryIgnore), mrIgnore);
    EXPECT_TRUE(*stayedOpen);
}

TEST_F(DesktopDialogs, FocusReturnsToTheControlThatHadIt)
{
    TForm form;
    form.resize(300, 120);
    auto* first = new TEdit(&form);
    first->SetBounds(10, 10, 200, 26);
    // The second edit takes the focus, so a form that merely focused its first control after the
    // dialog would fail.
    auto* second = new TEdit(&form);
    second->SetBounds(10, 44, 200, 26);
    ShowForm(&form);
    second->SetFocus();
    // Without this the later checks would say nothing about the focus being given back.
    ASSERT_TRUE(second->hasFocus());

    OnNextDialog([](QDialog& d) { PressKey(d.focusWidget() ? d.focusWidget() : &d, VK_ESCAPE); });
    ShowMessage("Gravado com sucesso!");
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);

    OnNextDialog([](QDialog& d) { PressKey(d.focusWidget() ? d.focusWidget() : &d, VK_ESCAPE); });
    // Escape in the input dialog makes InputQuery return false, and the focus must return as it
    // does after a message box.
    QString value = "x";
    EXPECT_FALSE(InputQuery("Atenção", "Senha master", value, '*'));
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
}

class Look : public TScreenTest {};

// Pixels of the focus colour in a picture of the control.
int FocusPixels(QWidget* w)
{
    // Pixels are compared for an exact match with this colour, so blended edge pixels are not
    // counted.
    const QColor focus = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == focus) ++n;
    return n;
}

// Focus set from code (Enter as Tab, a dialog giving it back) shows a frame, as Tab does.
TEST_F(Look, FocusedControlsShowAFrameWhateverMovedTheFocus)
{
    TForm form;
    form.resize(320, 160);
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 10, 200, 26);
    auto* box = new TCheckBox(&form);
    box->SetCaption("&Lembrar senha");
    box->SetBounds(10, 46, 200, 24);
    auto* button = new TButton(&form);
    button->SetCaption("&Sair");
    button->SetBounds(10, 80, 95, 32);
    ShowForm(&form);
    for (TControl* c : std::vector<TControl*>{edit, box, button}) {
        QWidget* w = c->Widget();
        // Focus is taken away first, so the count before holds only what the control paints in
        // that colour anyway. The difference is then what the focus added.
        form.SetActiveControl(nullptr);
        ProcessEvents();
        const int before = FocusPixels(w);
        c->SetFocus();
        ProcessEvents();
        ASSERT_TRUE(w->hasFocus());
        // For an edit of 200 by 26 this is 2 * 226 / 3 = 150 pixels, out of a perimeter of 452.
        const int frame = 2 * (w->width() + w->height()) / 3; // most of a perimeter at least
        EXPECT_GE(FocusPixels(w) - before, frame) << w->metaObject()->className();
    }
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1.
double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        // Channel values up to 10 take the linear branch, since 10 / 255 is about 0.0392; from 11
        // on the power curve applies.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the colours does not matter, as the lighter one always goes on top. Black on white
// gives 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps the divisor above zero.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Look, DisabledTextsStayReadable)
{
    const QPalette pal = QApplication::palette();
    struct Pair {
        QPalette::ColorRole text, background;
    };
    // Both colours come from the Disabled group, and 4.5 is the WCAG AA minimum for normal text.
    for (const Pair& p : {Pair{QPalette::ButtonText, QPalette::Button}, Pair{QPalette::Text, QPalette::Base},
                          Pair{QPalette::WindowText, QPalette::Window}})
        EXPECT_GE(Contrast(pal.color(QPalette::Disabled, p.text), pal.color(QPalette::Disabled, p.background)), 4.5)
            << int(p.text);
    EXPECT_EQ(QApplication::font().family(), look::FontFamily());
    EXPECT_EQ(QApplication::font().pointSize(), look::FontPointSize());
}

TEST_F(Look, CaptionsGrowTheirControlInsteadOfBeingCut)
{
    TForm form;
    auto* label = new TLabel(&form);
    label->SetCaption("Problema de configuração, contate o suporte.");
    // Here the bounds come after the caption, while the controls below get their caption last.
    // Growth must work in both orders.
    label->SetBounds(20, 20, 60, 10);
    auto* right = new TLabel(&form);
    right->SetAutoSize(false);
    right->SetAlignment(taRightJustify);
    right->SetBounds(100, 50, 20, 18);
    right->SetCaption("ADMINISTRADOR");
    auto* button = new TButton(&form);
    button->SetBounds(20, 80, 40, 12);
    button->SetCaption("Clique aqui para atualizar");
    auto* box = new TCheckBox(&form);
    box->SetBounds(20, 110, 30, 20);
    box->SetCaption("&Lembrar senha");
    const QFontMetrics fm(QApplication::font());
    EXPECT_GE(label->width(), fm.horizontalAdvance(label->text()));
    EXPECT_GE(label->height(), fm.height());
    // The label began at 100 with width 20, so its right edge is 120. To hold the longer caption
    // it must grow to the left.
    EXPECT_EQ(right->Left() + right->Width(), 120) << "a right-aligned label keeps its right edge";
    EXPECT_GE(right->width(), fm.horizontalAdvance("ADMINISTRADOR"));
    EXPECT_GE(button->width(), fm.horizontalAdvance("Clique aqui para atualizar"));
    EXPECT_GE(button->height(), fm.height());
    // The width of the bare caption would not do: its & is a mnemonic sign and the check mark
    // takes room beside the text.
    EXPECT_GE(box->width(), look::TextNeed(box).width());
    // Room to spare is kept: nothing shrinks.
    auto* wide = new TButton(&form);
    wide->SetBounds(0, 0, 300, 40);
    wide->SetCaption("OK");
    EXPECT_EQ(wide->width(), 300);
    EXPECT_EQ(wide->height(), 40);
}

} // namespace

namespace {

// An upper-case box shows capitals while the operator types, the cursor where it was.
TEST_F(DesktopDialogs, AnUpperCaseBoxShowsCapitalsAsTheyAreTyped)
{
    auto seen = std::make_shared<QStringList>();
    OnNextDialog([seen](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        Type(edit, "neta");
        // The box holds NETA here. With the cursor at 1 the next letter goes after the N and gives
        // NAETA with the cursor at 2; a text set anew on each key could throw it to the end, at 5.
        edit->setCursorPosition(1);
        Type(edit, "a");
        *seen << edit->text() << QString::number(edit->cursorPosition());
        d.accept();
    });
    TInputDialog box;
    box.Prompt = "Parentesco";
    box.UpperCase = true;
    ASSERT_TRUE(box.Execute());
    EXPECT_EQ(*seen, (QStringList{"NAETA", "2"}));
    EXPECT_EQ(box.Value, "NAETA");
}

TEST_F(DesktopDialogs, SaveDialogOffersTheFileTypesAndReturnsTheName)
{
    QTemporaryDir dir;
    auto seen = std::make_shared<QStringList>();
    OnNextDialog([seen, &dir](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        *seen << files.windowTitle() << files.nameFilters() << files.selectedNameFilter();
        files.selectFile(dir.filePath("relatorio"));
        d.accept();
    });
    TSaveDialog dialog;
    dialog.Title = "Save report";
    dialog.Filter = "Relatório (*.QRP)|*.QRP|Arquivo PDF (*.PDF)|*.PDF";
    // Counted from one, so 2 selects the PDF entry, which is the last of the four strings the
    // handler saw.
    dialog.FilterIndex = 2;
    dialog.DefaultExt = "QRP";
    ASSERT_TRUE(dialog.Execute());
    // The name was chosen without an extension and gets the one from DefaultExt, even though the
    // PDF type is selected.
    EXPECT_EQ(dialog.FileName, dir.filePath("relatorio.QRP"));
    EXPECT_EQ(*seen, QStringList({"Save report", "Relatório (*.QRP)", "Arquivo PDF (*.PDF)", "Arquivo PDF (*.PDF)"}));
}

// On a machine set to English the file dialogs and the calendars still speak Portuguese: the
// certificate's file dialog and the manager's calendar showed "Open", "Cancel" and "March".
TEST_F(DesktopDialogs, FileDialogsAndCalendarsSpeakPortuguese)
{
    // A default-built QLocale is a copy of the current default, kept to be put back at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto labels = std::make_shared<QStringList>();
    // One handler for each dialog below, used in turn. Each adds four labels, and only the accept
    // label differs between open and save.
    for (int i = 0; i < 2; ++i) {
        OnNextDialog([labels](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            *labels << files.labelText(QFileDialog::Accept) << files.labelText(QFileDialog::Reject)
                    << files.labelText(QFileDialog::FileName) << files.labelText(QFileDialog::LookIn);
            d.reject();
        });
    }
    TOpenDialog open;
    open.Title = "Certificado";
    open.Filter = "Certificado (*.pfx)|*.pfx";
    EXPECT_FALSE(open.Execute());
    TSaveDialog save;
    save.Title = "Relatório";
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(*labels, QStringList({"&Abrir", "Cancelar", "Nome do arquivo:", "Examinar:", "&Salvar", "Cancelar",
                                    "Nome do arquivo:", "Examinar:"}));

    // Built while the default locale is still English, so the Portuguese month name must come from
    // the controls themselves.
    TMonthCalendar calendar(nullptr);
    TDateTimePicker picker(nullptr);
    for (const QLocale& l : {calendar.locale(), picker.locale(), picker.calendarWidget()->locale()})
        EXPECT_EQ(l.monthName(3), QString::fromUtf8("março"));
    // The default locale belongs to the whole process; left in English it would reach the tests
    // that run later.
    QLocale::setDefault(before);
}

} // namespace
