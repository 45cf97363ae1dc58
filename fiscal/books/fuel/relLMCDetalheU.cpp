/*
 * Lays out and fills the daily page of the fuel book, one A4 sheet for each page key. The
 * constructor draws boxes and captions and registers the value labels by name in Labels. When the
 * report starts, the keys are taken from the book's lines and the sheet counter is set; each
 * OnNeedData call then picks the next key, and the band's BeforePrint computes that page from the
 * database and writes its figures into the labels. The sheet counter and running value live in the
 * shared book and move on with each page, so pages must print in order and once.
 */
#include "fiscal/books/fuel/relLMCDetalheU.h"

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/fuel/LMCBookPrint.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"

using cadLMCRules::PlainLitres;

namespace {

const QString kDayMoney = QStringLiteral("###,###,##0.00");

// The labels of the nozzle rows, by row: TQ, BICO, +Fechamento, - Abertura, Aferições, Vendas no Bico.
const int kRowLabels[8][6] = {{154, 146, 138, 130, 27, 108},  {155, 147, 139, 131, 119, 109},
                              {156, 148, 140, 132, 123, 110}, {157, 149, 141, 133, 124, 111},
                              {158, 150, 142, 134, 125, 112}, {159, 151, 143, 135, 126, 113},
                              {160, 152, 144, 136, 127, 114}, {153, 145, 137, 129, 128, 115}};
// Indexed by tank, 0 to 5 for tanks 1 to 6. The numbers run downwards, but 95 and 96 break that
// run, so they are listed rather than computed.
const int kOpeningLabels[6] = {100, 99, 98, 97, 95, 96};
const int kClosingLabels[6] = {93, 92, 91, 90, 89, 88};
const int kInvoiceLabels[3] = {116, 117, 118};
const int kReceiptTankLabels[3] = {120, 121, 122};
const int kReceiptLitreLabels[3] = {103, 104, 105};

QString Name(int n) { return QStringLiteral("QRLabel%1").arg(n); }

} // namespace

TrelLMCDetalheF::TrelLMCDetalheF(TLMCBookPrint& book)
    : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("relLMCDetalheF"))), book_(book)
{
    TQuickRep& r = *QuickRep1;
    r.Units = upMM;
    r.PaperSize = A4;
    r.Orientation = poPortrait;
    // The band's handler adds the day's value to the book's running value, so going over the same
    // page twice would count that day twice.
    r.TwoPass = TQuickRep::tpNever;
    r.PrintIfEmpty = false;
    r.ReportTitle = QStringLiteral("Livro de Movimentação de Combustíveis (L.M.C.)");
    r.LeftMargin = r.RightMargin = 10;
    r.TopMargin = r.BottomMargin = 10;
    r.Font.Size = 8;
    TQRBand* b = r.AddBand(rbDetail, QStringLiteral("QRBand1"));
    b->Height = 270;
    // Each record fills a sheet: 270 mm of the 277 left between the margins. The fixed height
    // keeps a page from spilling onto a second sheet.
    b->ForceNewPage = true;
    b->MayStretch = false;

    auto text = [b](const QString& caption, double left, double top, double width, double size = 8, bool bold = false,
                    TQRAlignment align = taLeftJustify) {
        auto* l = b->Add<TQRLabel>(QString(), caption);
        l->SetBounds(left, top, width, 4);
        l->Font.Size = size;
        l->Font.Bold = bold;
        l->Alignment = align;
        return l;
    };
    auto box = [b](double left, double top, double width, double height) {
        auto* s = b->Add<TQRShape>(QString());
        s->Shape = qrsRectangle;
        s->SetBounds(left, top, width, height);
    };

    Value(b, QStringLiteral("nso"), 140, 0, 50);
    text(QStringLiteral("Livro de Movimentação de Combustíveis (L.M.C.)"), 0, 6, 190, 12, true, taCenter);
    text(QStringLiteral("1"), 0, 16, 5, 8, true);
    text(QStringLiteral("Produto:"), 5, 16, 20, 8, true);
    Value(b, Name(11), 26, 16, 100, false);
    text(QStringLiteral("2"), 130, 16, 5, 8, true);
    text(QStringLiteral("Data:"), 135, 16, 12, 8, true);
    Value(b, Name(86), 148, 16, 40, false);

    // 3: opening stocks.
    box(0, 22, 190, 16);
    text(QStringLiteral("3"), 1, 23, 5, 8, true);
    text(QStringLiteral("Estoque de Abertura (Medição Física no início do dia)"), 6, 23, 120, 8, true);
    // Six tank columns of 24 mm every 25 mm: the sixth runs from 131 to 155, just short of the
    // total's number at 156.
    for (int k = 0; k < 6; ++k) {
        text(QStringLiteral("Tanque %1").arg(k + 1), 6 + k * 25, 28, 24, 7, false, taRightJustify);
        Value(b, Name(kOpeningLabels[k]), 6 + k * 25, 33, 24);
    }
    text(QStringLiteral("3.1"), 156, 28, 8, 7, true);
    text(QStringLiteral("Estoque Abertura"), 160, 28, 29, 7, false, taRightJustify);
    Value(b, Name(101), 160, 33, 29);

    // 4: receipts.
    box(0, 40, 190, 30);
    text(QStringLiteral("4"), 1, 41, 5, 8, true);
    text(QStringLiteral("Volume Recebido no dia (em litros)"), 6, 41, 100, 8, true);
    text(QStringLiteral("4.1"), 70, 41, 8, 7, true);
    text(QStringLiteral("Nr. TQ Descarga"), 78, 41, 30, 7);
    text(QStringLiteral("4.2"), 112, 41, 8, 7, true);
    text(QStringLiteral("Volume Recebido"), 120, 41, 30, 7);
    for (int i = 0; i < 3; ++i) {
        const double y = 46 + i * 5;
        text(QStringLiteral("Nota Fiscal nº"), 6, y, 25, 7);
        Value(b, Name(kInvoiceLabels[i]), 32, y, 36, false);
        Value(b, Name(kReceiptTankLabels[i]), 78, y, 20);
        Value(b, Name(kReceiptLitreLabels[i]), 120, y, 28);
    }
    text(QStringLiteral("4.3"), 100, 62, 8, 7, true);
    text(QStringLiteral("Total Recebido:"), 108, 62, 25, 7);
    Value(b, Name(106), 134, 62, 22);
    text(QStringLiteral("4.4"), 100, 66, 8, 7, true);
    text(QStringLiteral("Volume Disponível:"), 108, 66, 25, 7);
    Value(b, Name(107), 134, 66, 22);

    // 5: the nozzle rows.
    box(0, 72, 190, 58);
    text(QStringLiteral("5"), 1, 73, 5, 8, true);
    text(QStringLiteral("Volume Vendido no dia (em litros)"), 6, 73, 100, 8, true);
    const char* const heads[6] = {"5.1 TQ",         "5.2 BICO",      "5.3 +Fechamento",
                                  "5.4 - Abertura", "5.5 Aferições", "5.6 Vendas no Bico"};
    // Left edge and width go together by column: 6 + 18 ends at 24 before the next starts at 26,
    // and the last ends at 186 inside the 190 mm box.
    const double colLeft[6] = {6, 26, 50, 82, 114, 146};
    const double colWidth[6] = {18, 22, 30, 30, 30, 40};
    for (int c = 0; c < 6; ++c) text(QString::fromUtf8(heads[c]), colLeft[c], 79, colWidth[c], 7, true, taRightJustify);
    // Eight rows 5 mm apart put the last from 119 to 123, above the day's total at 125. A ninth
    // would need room here and a row in kRowLabels.
    for (int row = 0; row < 8; ++row)
        for (int c = 0; c < 6; ++c) Value(b, Name(kRowLabels[row][c]), colLeft[c], 84 + row * 5, colWidth[c]);
    text(QStringLiteral("5.7"), 120, 125, 8, 7, true);
    text(QStringLiteral("Vendas do dia"), 128, 125, 30, 7);
    Value(b, Name(55), 156, 125, 30);

    // 6, 7, 8.
    box(0, 132, 190, 16);
    text(QStringLiteral("6"), 1, 133, 5, 8, true);
    text(QStringLiteral("Estoque Escritural (4.4 - 5.7)"), 6, 133, 80, 8);
    Value(b, Name(65), 120, 133, 40);
    text(QStringLiteral("7"), 1, 138, 5, 8, true);
    text(QStringLiteral("Estoque de Fechamento (9.1)"), 6, 138, 80, 8);
    Value(b, Name(66), 120, 138, 40);
    text(QStringLiteral("8"), 1, 143, 5, 8, true);
    text(QStringLiteral("- Perdas + Sobras"), 6, 143, 80, 8);
    Value(b, Name(67), 120, 143, 40);

    // 10: the sales values.
    box(0, 150, 95, 22);
    text(QStringLiteral("10"), 1, 151, 6, 8, true);
    text(QStringLiteral("Valor das Vendas"), 8, 151, 60, 8, true);
    text(QStringLiteral("10.1"), 1, 157, 8, 7, true);
    text(QStringLiteral("Valor das Vendas do dia"), 9, 157, 45, 7);
    text(QStringLiteral("5.7 x Preço da Bomba"), 9, 161, 45, 6);
    Value(b, Name(71), 55, 157, 38);
    text(QStringLiteral("10.2"), 1, 166, 8, 7, true);
    text(QStringLiteral("Valor Acumulado do mês"), 9, 166, 45, 7);
    Value(b, Name(70), 55, 166, 38);

    // 11, 12, 13: boxes left for hand.
    box(97, 150, 93, 22);
    text(QStringLiteral("11"), 98, 151, 6, 8, true);
    text(QStringLiteral("Para uso do Revendedor-"), 104, 151, 80, 8);
    box(0, 174, 95, 30);
    text(QStringLiteral("12"), 1, 175, 6, 8, true);
    text(QStringLiteral("Destinado a Fiscalização"), 8, 175, 80, 8);
    text(QStringLiteral("A.N.P"), 8, 181, 40, 7);
    text(QStringLiteral("Outros Órgãos Fiscais"), 48, 181, 45, 7);
    box(97, 174, 93, 30);
    text(QStringLiteral("13"), 98, 175, 6, 8, true);
    text(QStringLiteral("Observações"), 104, 175, 80, 8);

    // 9: the closing stocks.
    box(0, 206, 190, 20);
    text(QStringLiteral("9"), 1, 207, 5, 8, true);
    text(QStringLiteral("Conciliação dos Estoques"), 6, 207, 100, 8, true);
    for (int k = 0; k < 6; ++k) {
        text(QStringLiteral("Tanque %1").arg(k + 1), 26 + k * 24, 212, 23, 7, false, taRightJustify);
        Value(b, Name(kClosingLabels[k]), 26 + k * 24, 217, 23);
    }
    text(QStringLiteral("Fechamento"), 6, 217, 20, 7);
    text(QStringLiteral("TOTAL"), 170, 212, 19, 7, false, taRightJustify);
    Value(b, Name(87), 170, 217, 19);
    text(QStringLiteral("(*) ATENÇÃO: Se o resultado for negativo, pode estar havendo vazamento de produto para o "
                        "meio ambiente."),
         0, 228, 190, 7);

    r.BeforePrint = [this](bool&) { QuickRepBeforePrint(); };
    // Hands over one key per call and stops when they run out. With no keys the first call already
    // says no, and PrintIfEmpty being false leaves the report without a page. The key is only
    // stored here; its figures are computed when the band prints.
    r.OnNeedData = [this](bool& more) {
        more = next_ < keys_.size();
        if (more) current_ = keys_[next_++];
    };
    b->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
}

TrelLMCDetalheF::~TrelLMCDetalheF() = default;

// Makes an empty label and registers it under its name. Labels keeps one entry per name, so a
// number used twice would leave the earlier label on the page but never filled.
TQRLabel* TrelLMCDetalheF::Value(TQRBand* band, const QString& name, double left, double top, double width, bool right)
{
    auto* l = band->Add<TQRLabel>(name, QString());
    l->SetBounds(left, top, width, 4);
    l->Font.Size = 8;
    l->Alignment = right ? taRightJustify : taLeftJustify;
    Labels.insert(name, l);
    return l;
}

// Starting the report rewinds the keys and sets the counter from the typed first sheet, so
// anything counted before this point is dropped. The keys are a snapshot: lines changed later do
// not add or remove pages.
void TrelLMCDetalheF::QuickRepBeforePrint()
{
    book_.SheetCounter = cadLMCRules::FirstSheet(book_.FirstSheet);
    keys_ = cadLMCRules::PageKeys(book_.Lines(), book_.ProductName);
    next_ = 0;
}

void TrelLMCDetalheF::QRBand1BeforePrint()
{
    page_ = cadLMCRules::ComputePage(*book_.Database, current_);
    // The value is added before the label is set, so item 10.2 includes the page's own day: after
    // 1000.00, a day of 500.00 shows 1500.00.
    book_.RunningValue += page_.DayValue();
    // The counter is raised before it is printed: starting at 1, the first daily page is sheet 2,
    // which leaves sheet 1 to the opening term.
    ++book_.SheetCounter;
    // Labels.value gives null for an unknown name, so each name set below must have been made
    // through Value in the constructor.
    auto set = [this](const QString& name, const QString& v) { Labels.value(name)->Caption = v; };
    auto n = [](int v) { return QString::number(v); };
    set(QStringLiteral("nso"), QStringLiteral("Folha: ") + n(book_.SheetCounter));
    set(Name(11), page_.ProductName);
    set(Name(86), page_.Day.toString(QStringLiteral("dd/MM/yyyy")));
    for (int k = 0; k < 6; ++k) {
        set(Name(kOpeningLabels[k]), PlainLitres(page_.Opening[size_t(k)]));
        set(Name(kClosingLabels[k]), PlainLitres(page_.Closing[size_t(k)]));
    }
    set(Name(101), PlainLitres(page_.OpeningTotal()));
    set(Name(87), PlainLitres(page_.ClosingTotal()));
    // One receipt fills the first line; the other two show a blank invoice with 0 for tank and
    // litres, which also clears what the previous page left there.
    for (int i = 0; i < 3; ++i) {
        const bool used = i < int(page_.Receipts.size());
        set(Name(kInvoiceLabels[i]), used ? page_.Receipts[size_t(i)].Invoice : QString());
        set(Name(kReceiptTankLabels[i]), used ? n(page_.Receipts[size_t(i)].Tank) : QStringLiteral("0"));
        set(Name(kReceiptLitreLabels[i]), used ? n(page_.Receipts[size_t(i)].Litres) : QStringLiteral("0"));
    }
    set(Name(106), n(page_.Received()));
    set(Name(107), PlainLitres(page_.Available()));
    // Unused rows are written too, from an empty row, because the labels are reused on each page
    // and would otherwise keep the previous page's nozzles.
    for (int row = 0; row < 8; ++row) {
        const bool used = row < int(page_.Rows.size());
        const cadLMCRules::TNozzleRow r = used ? page_.Rows[size_t(row)] : cadLMCRules::TNozzleRow{};
        // Same column order as kRowLabels and the headings; a cell moved here has to move in both.
        const int cells[6] = {r.Tank, r.Nozzle, r.Closing, r.Opening, r.Afericoes, r.Litres};
        for (int c = 0; c < 6; ++c) set(Name(kRowLabels[row][c]), n(cells[c]));
    }
    set(Name(55), n(page_.Sold()));
    set(Name(65), PlainLitres(page_.Book()));
    // No physical measurement is recorded: item 7 repeats item 6 and item 8 is nought.
    set(Name(66), PlainLitres(page_.Book()));
    set(Name(67), QStringLiteral("0"));
    set(Name(71), rtl::FormatCurr(kDayMoney, page_.DayValue()));
    set(Name(70), rtl::FormatCurr(kDayMoney, book_.RunningValue));
}
