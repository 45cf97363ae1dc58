#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// The glyphs and advances a face gives a text: two faces that agree on them draw it the same.
std::pair<QList<quint32>, QList<QPointF>> Shape(const QRawFont& font, const QString& text)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return {glyphs, font.advancesForGlyphIndexes(glyphs)};
}

} // namespace

// Every family the forms, layouts and receipts name is drawn from the file the table gives, not
// from whatever the machine's font configuration would pick for it.
TEST(FontTable, EachNamedFamilyIsDrawnFromItsFile)
{
    const QString wine = "/usr/share/wine/fonts/", liberation = "/usr/share/fonts/truetype/liberation2/",
                  dejavu = "/usr/share/fonts/truetype/dejavu/";
    struct Case {
        QString named, family, file;
        bool bold = false;
    };
    const Case cases[] = {
        {"Tahoma", "Tahoma", wine + "tahoma.ttf"},
        {"Tahoma", "Tahoma", wine + "tahomabd.ttf", true},
        {"MS Sans Serif", "MS Sans Serif", wine + "ms_sans_serif.ttf"},
        {"Arial", "Liberation Sans", liberation + "LiberationSans-Regular.ttf"},
        {"Arial", "Liberation Sans", liberation + "LiberationSans-Bold.ttf", true},
        {"Times New Roman", "Liberation Serif", liberation + "LiberationSerif-Regular.ttf"},
        {"Courier New", "Liberation Mono", liberation + "LiberationMono-Regular.ttf"},
        {"Verdana", "DejaVu Sans", dejavu + "DejaVuSans.ttf"},
        {"DejaVu Sans Mono", "DejaVu Sans Mono", dejavu + "DejaVuSansMono.ttf"},
        {"courier new", "Liberation Mono", liberation + "LiberationMono-Regular.ttf"}, // as Windows: any case
        {"Arial Black", "Liberation Sans", liberation + "LiberationSans-Regular.ttf"}, // the order tickets' headers
        {"Lucida Console", "DejaVu Sans Mono", dejavu + "DejaVuSansMono.ttf"},
        {"Comic Sans MS", "DejaVu Sans", dejavu + "DejaVuSans.ttf"}, // unknown: the fallback
        {"Nimbus Sans", "DejaVu Sans", dejavu + "DejaVuSans.ttf"},
        {"", "DejaVu Sans", dejavu + "DejaVuSans.ttf"},
    };
    const QString sample = QString::fromUtf8("RELATÓRIO DE CLIENTES E FORNECEDORES, preço: R$ 1.234,56");
    for (const Case& c : cases) {
        SCOPED_TRACE((c.named + (c.bold ? " bold" : "")).toStdString());
        EXPECT_EQ(fonts::Family(c.named), c.family);
        if (!c.bold) { EXPECT_EQ(fonts::Face(c.named).file, c.file); }
        ASSERT_TRUE(QFile::exists(c.file));
        QFont font(fonts::Family(c.named));
        font.setPixelSize(40);
        font.setBold(c.bold);
        const QRawFont drawn = QRawFont::fromFont(font);
        // MS Sans Serif holds bitmap sizes only: the nearest one is drawn.
        const QRawFont fromFile(c.file, drawn.pixelSize());
        ASSERT_TRUE(fromFile.isValid());
        EXPECT_EQ(drawn.familyName(), fromFile.familyName());
        EXPECT_EQ(drawn.styleName(), fromFile.styleName());
        EXPECT_EQ(Shape(drawn, sample), Shape(fromFile, sample));
    }
    for (const QString& named : fonts::NamedFamilies())
        EXPECT_TRUE(QFile::exists(fonts::Face(named).file)) << named.toStdString();
    // The screens' font is the real Tahoma face at the forms' 8 points, not a substitute.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Tahoma");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// The check run over every saved screen picture: it names cut captions and overlapping controls,
// and says nothing of a window where everything fits.
TEST(FontTable, LayoutFaultsNameCutCaptionsAndOverlaps)
{
    QWidget window;
    window.resize(400, 200);
    auto* fits = new QLabel(QStringLiteral("Código:"), &window);
    fits->setObjectName("lblCodigo");
    fits->adjustSize();
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(fits->width() + 4, 0, 100, 21);
    EXPECT_TRUE(vcltest::LayoutFaults(&window).isEmpty()) << vcltest::LayoutFaults(&window).join('\n').toStdString();

    auto* cut = new QLabel(QString::fromUtf8("Observações do cliente"), &window);
    cut->setObjectName("lblObs");
    cut->setGeometry(0, 40, 30, 16);
    auto* button = new QPushButton(QStringLiteral("&Gravar alterações"), &window);
    button->setObjectName("btnGravar");
    button->setGeometry(0, 70, 40, 25);
    auto* over = new QLineEdit(&window);
    over->setObjectName("edtOver");
    over->setGeometry(edit->x() + 50, 5, 100, 21);
    const QStringList faults = vcltest::LayoutFaults(&window);
    ASSERT_EQ(faults.size(), 3) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.filter("lblObs").size() == 1 && faults.filter("lblObs").front().startsWith("cortado"));
    EXPECT_TRUE(faults.filter("btnGravar").size() == 1 && faults.filter("btnGravar").front().startsWith("cortado"));
    EXPECT_TRUE(faults.filter("edtOver").size() == 1 && faults.filter("edtOver").front().startsWith("sobreposto"));
}

// With the metric-compatible face the forms' own bounds hold their captions: a four-column radio
// group shares its width as VCL does and shows each option whole, a check box given the room of
// its caption keeps its bounds instead of growing over the one beside it, and a tab bar's own
// scroll buttons are not taken for the form's controls.
TEST(FontTable, FormBoundsHoldTheirCaptions)
{
    TForm form(nullptr);
    form.resize(400, 200);
    auto* group = new TRadioGroup(&form);
    group->Items().SetText(QString::fromUtf8("Entrega\nBalcão\nIfood\nMesa"));
    group->SetColumns(4);
    group->SetBounds(10, 4, 230, 56);
    auto* left = new TCheckBox(&form);
    left->SetCaption(QStringLiteral("Cliente"));
    left->SetBounds(10, 70, 52, 17);
    auto* right = new TCheckBox(&form);
    right->SetCaption(QStringLiteral("Fornecedor"));
    right->SetBounds(64, 70, 72, 17);
    EXPECT_EQ(left->Widget()->geometry(), QRect(10, 70, 52, 17));
    auto* tabs = new TPageControl(&form);
    tabs->SetBounds(10, 100, 120, 80);
    for (int i = 0; i < 8; ++i) (new TTabSheet(tabs))->SetCaption(QStringLiteral("Página %1").arg(i));
    vcltest::ShowForm(&form);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group->Button(i)->x(), 8 + i * 55) << i;
        EXPECT_EQ(group->Button(i)->width(), 55) << i;
        EXPECT_GE(group->Button(i)->width(), look::TextNeed(group->Button(i)).width()) << i;
    }
    const QStringList faults = vcltest::LayoutFaults(&form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    // The controls on a page are the form's own: one cut there is named.
    auto* onPage = new QLabel(QString::fromUtf8("Observações"), tabs->Pages(0)->Widget());
    onPage->setObjectName(QStringLiteral("lblNaPagina"));
    onPage->setGeometry(0, 0, 20, 16);
    onPage->show();
    EXPECT_EQ(vcltest::LayoutFaults(&form).filter("lblNaPagina").size(), 1)
        << vcltest::LayoutFaults(&form).join('\n').toStdString();

    // Given less room than its caption needs, a check box grows to what it needs.
    auto* narrow = new TCheckBox(&form);
    narrow->SetCaption(QStringLiteral("Transportadora"));
    narrow->SetBounds(200, 70, 40, 17);
    EXPECT_EQ(narrow->Widget()->width(), look::TextNeed(narrow->Widget()).width());
}
