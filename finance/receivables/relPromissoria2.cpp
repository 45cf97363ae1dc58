/*
 * Lays out the promissory note as a single detail band that is printed once per instalment. The
 * constructor places the labels and attaches handlers; the texts are only made when the band
 * prints. BeforePrint rewinds the row counter, OnNeedData moves to the next row, and the OnPrint
 * handlers read that row through Atual(), so they depend on OnNeedData having run first. The
 * wording of the promise and of the customer's lines comes from CarneRules.
 */
#include "finance/receivables/relPromissoria2.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Position and size are in the report's units, millimetres here. The label is returned so that the
// caller can attach OnPrint in the same statement.
TQRLabel* Texto(TQRBand* band, const QString& name, double l, double t, double w, double h, double size = 9,
                bool bold = false)
{
    auto* x = band->Add<TQRLabel>(name);
    x->SetBounds(l, t, w, h);
    x->Font.Size = size;
    x->Font.Bold = bold;
    return x;
}

} // namespace

TrelPromissoria2F::TrelPromissoria2F(const QList<CarneRules::TParcela>& parcelas, const CarneRules::TEmpresa& empresa,
                                     double pcMes)
    : TQuickRep(QStringLiteral("relPromissoria2")), parcelas_(parcelas), empresa_(empresa), pcMes_(pcMes)
{
    ReportTitle = QStringLiteral("Nota Promissória");
    Units = upMM;
    // An A4 page is 210 mm wide, so margins of 8 leave 194, the width of the frame below.
    LeftMargin = RightMargin = 8;
    TopMargin = BottomMargin = 6;
    // Without this reset a second rendering would find proxima_ at the end of the list and print
    // no notes.
    BeforePrint = [this](bool&) {
        proxima_ = 0;
        atual_ = -1;
    };
    OnNeedData = [this](bool& more) {
        more = proxima_ < parcelas_.size();
        // With three rows the calls set atual_ to 0, 1 and 2; the fourth call reports no more and
        // leaves it at 2.
        if (more) atual_ = proxima_++;
    };
    TQRBand* b = AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // Four bands of 70 and the two margins of 6 take 292 of the page's 297 mm. A taller band, or
    // one allowed to stretch, would push the fourth note to the next page.
    b->Height = 70;
    b->MayStretch = false;
    auto* frame = b->Add<TQRShape>(QStringLiteral("shpMoldura"));
    frame->SetBounds(0, 2, 194, 66);
    // Upright along the left edge: a tall box, the text turned within it.
    auto* titulo = Texto(b, QStringLiteral("lblTitulo"), 2, 5, 8, 60, 12, true);
    titulo->Alignment = taCenter;
    titulo->Caption = QStringLiteral("NOTA PROMISSÓRIA");
    titulo->Angle = 90;
    const QString mascara = QStringLiteral("###,###,##0.00");
    Texto(b, QStringLiteral("lblNota"), 14, 5, 100, 6, 10, true)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Nota Promissória: ") + Atual().Nf + QStringLiteral(" - Parcela: ") +
            QString::number(Atual().Parcela) + QStringLiteral("/") + QString::number(Atual().TotalParcelas);
    };
    Texto(b, QStringLiteral("lblVencimento"), 116, 5, 76, 6)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Vencimento: ") + CarneRules::DataPorExtenso(Atual().Vencimento);
    };
    // mascara is captured by value because the handler runs after the constructor has returned.
    Texto(b, QStringLiteral("lblValor"), 116, 11, 76, 6)->OnPrint = [this, mascara](QString& v) {
        v = QStringLiteral("Valor: ") + rtl::FormatCurr(mascara, Atual().VlParcela);
    };
    auto* promessa = b->Add<TQRMemo>(QStringLiteral("memPromessa"));
    promessa->SetBounds(14, 18, 178, 24);
    promessa->WordWrap = true;
    promessa->Font.Size = 8;
    promessa->OnPrint = [this](QString& v) { v = CarneRules::Promessa(Atual(), empresa_, pcMes_); };
    Texto(b, QStringLiteral("lblCliente"), 14, 44, 110, 5, 8, true)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaCliente(Atual(), true);
    };
    Texto(b, QStringLiteral("lblTelefone"), 14, 49, 110, 5, 8)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaTelefone(Atual());
    };
    Texto(b, QStringLiteral("lblDocumento"), 14, 54, 110, 5, 8)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaDocumento(Atual());
    };
    auto* endereco = Texto(b, QStringLiteral("lblEndereco"), 14, 59, 120, 8, 7);
    endereco->WordWrap = true;
    endereco->OnPrint = [this](QString& v) { v = CarneRules::LinhaEndereco(Atual()); };
    Texto(b, QStringLiteral("lblDataVenda"), 136, 44, 56, 5, 8, true)->OnPrint = [this](QString& v) {
        // A sale date of 0 means none and prints blank. The quoted "de" is literal text in the
        // mask, so its letters are not read as date codes.
        v = Atual().DtVenda == 0
                ? QString()
                : rtl::FormatDateTime(QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"), Atual().DtVenda).toUpper();
    };
    // Only placed here, inside the frame; the creator of the report loads the picture after
    // construction.
    imgPromissoria = b->Add<TQRImage>(QStringLiteral("imgPromissoria"));
    imgPromissoria->SetBounds(150, 50, 40, 16);
    imgPromissoria->Stretch = true;
}
