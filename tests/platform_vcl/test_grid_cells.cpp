// The grids' default cell drawing: the canvas font's face, size and styles, strike-out included,
// with the text placed as the painter lays it out.

#include "platform/vcl/Fonts.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QRect kCell(3, 2, 120, 22);

QImage Cell(const QFont& font, TFontStyles style, const QString& text, int alignment)
{
    QImage img(130, 28, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::gray);
    QPainter p(&img);
    TCanvas canvas;
    canvas.Begin(&p);
    canvas.SetFont(font);
    canvas.Font().SetStyle(style);
    canvas.Brush().SetColor(clWhite);
    canvas.Font().SetColor(clBlack);
    TCellDelegate::DrawDefault(canvas, kCell, text, static_cast<TAlignment>(alignment));
    canvas.End();
    return img;
}

// The same cell through the painter's own text layout.
QImage Expected(QFont font, const QString& text, int alignment)
{
    QImage img(130, 28, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::gray);
    QPainter p(&img);
    p.fillRect(kCell, Qt::white);
    font = QFont(font.family(), font.pointSize());
    p.setFont(font);
    p.setPen(Qt::black);
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(kCell.adjusted(2, 0, -2, 0), int(h | Qt::AlignVCenter), text);
    return img;
}

// Rows of the cell with dark pixels along most of the text's width: a struck-out or underlined
// text has one, a plain one none.
int LinedRows(const QImage& img)
{
    int rows = 0;
    for (int y = kCell.top(); y <= kCell.bottom(); ++y) {
        int dark = 0;
        for (int x = kCell.left() + 3; x < kCell.left() + 60; ++x) dark += qGray(img.pixel(x, y)) < 128;
        rows += dark > 50;
    }
    return rows;
}

} // namespace

TEST(GridCells, TextIsDrawnAsThePainterLaysItOut)
{
    // Plain texts, accented capitals, a kerned pair, a ligature, a combining accent and a text
    // too long for the cell, in the screens' faces and each alignment.
    const QString texts[] = {"CLIENTE 123",
                             "10/12/26 18:00",
                             "1.234,56",
                             QString::fromUtf8("JOÃO DA CONCEIÇÃO"),
                             "AV. WAVE",
                             "Raffinato fino",
                             QString::fromUtf8("Jose\u0301"),
                             "UM NOME DE CLIENTE LONGO DEMAIS PARA A COLUNA"};
    for (const char* family : {"Tahoma", "MS Sans Serif", "Verdana"})
        for (int size : {8, 9}) {
            const QFont font(fonts::Family(family), size);
            for (const QString& text : texts)
                for (int alignment : {0, 1, 2})
                    EXPECT_EQ(Cell(font, 0, text, alignment), Expected(font, text, alignment))
                        << family << " " << size << " " << text.toStdString() << " " << alignment;
        }
    // An empty text fills the cell only.
    QImage blank(130, 28, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::gray);
    QPainter(&blank).fillRect(kCell, Qt::white);
    EXPECT_EQ(Cell(QFont(fonts::Family("Tahoma"), 8), 0, QString(), 0), blank);
}

TEST(GridCells, TheCanvasFontsStrikeOutAndUnderlineAreDrawn)
{
    const QFont font(fonts::Family("Tahoma"), 8);
    const QString text = "MMMMMMMMMMMMMM";
    EXPECT_EQ(LinedRows(Cell(font, 0, text, 0)), 0);
    EXPECT_GE(LinedRows(Cell(font, fsStrikeOut, text, 0)), 1);
    EXPECT_GE(LinedRows(Cell(font, fsUnderline, text, 0)), 1);
    EXPECT_NE(Cell(font, fsStrikeOut, text, 0), Cell(font, fsUnderline, text, 0));
    // Through the painter's layout too.
    const QString marked = QString::fromUtf8("Jose\u0301 Jose\u0301 Jose\u0301 Jose\u0301");
    EXPECT_EQ(LinedRows(Cell(font, 0, marked, 0)), 0);
    EXPECT_GE(LinedRows(Cell(font, fsStrikeOut, marked, 0)), 1);
}

// A row drawn bold, or not, keeps the cell's other styles.
TEST(GridCells, TheCanvasFontsBoldGoesOnAndOffAlone)
{
    TCanvas canvas;
    canvas.Font().SetStyle(fsItalic | fsStrikeOut);
    canvas.Font().SetBold(true);
    EXPECT_EQ(canvas.Font().Style(), fsBold | fsItalic | fsStrikeOut);
    EXPECT_TRUE(canvas.Font().Bold());
    canvas.Font().SetBold(true);
    EXPECT_EQ(canvas.Font().Style(), fsBold | fsItalic | fsStrikeOut);
    canvas.Font().SetBold(false);
    EXPECT_EQ(canvas.Font().Style(), fsItalic | fsStrikeOut);
    EXPECT_FALSE(canvas.Font().Bold());
}
