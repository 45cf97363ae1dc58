/*
 * Draws the payment booklet, repeating one fixed-height detail band for each instalment, with the
 * stub on the left and the coupon on the right. The constructor builds the layout once; whatever
 * varies by instalment is filled in by OnPrint handlers while the report runs. OnNeedData advances
 * atual_ through parcelas_, and the handlers read that row through Atual(), so they are valid only
 * after OnNeedData has supplied a row.
 */
#include "finance/receivables/relCarneU.h"

#include "platform/rtl/SysUtils.h"

namespace {

TQRLabel* Texto(TQRBand* band, const QString& name, double l, double t, double w, double h, double size = 7,
                bool bold = false)
{
    auto* x = band->Add<TQRLabel>(name);
    x->SetBounds(l, t, w, h);
    x->Font.Size = size;
    x->Font.Bold = bold;
    return x;
}

} // namespace

TrelCarneF::TrelCarneF(const QList<CarneRules::TParcela>& parcelas, const QString& fantasia, double pcMes)
    : TQuickRep(QStringLiteral("relCarne")), parcelas_(parcelas), fantasia_(fantasia), pcMes_(pcMes)
{
    ReportTitle = QStringLiteral("Carnê");
    Units = upMM;
    LeftMargin = RightMargin = 3;
    TopMargin = 0.5;
    BottomMargin = 3;
    // Rewinds the cursor at the start of a run, so printing after a preview begins again at the
    // first instalment. atual_ at -1 means no row is current yet.
    BeforePrint = [this](bool&) {
        proxima_ = 0;
        atual_ = -1;
    };
    // With three instalments atual_ becomes 0, 1 and 2; the fourth call finds proxima_ at 3 and
    // ends the report. An empty list prints no detail band.
    OnNeedData = [this](bool& more) {
        more = proxima_ < parcelas_.size();
        if (more) atual_ = proxima_++;
    };
    TQRBand* b = AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // Four bands take 292 mm, which with the margins of 0.5 and 3 makes 295.5 of A4's 297. Any
    // growth would push the fourth coupon off the page, hence no stretching.
    b->Height = 73;
    b->MayStretch = false;
    const QString mascara = QStringLiteral("###,###,##0.00");
    // One set of boxes for the stub (left) and one for the coupon (right).
    auto boxes = [&](const QString& lado, double x, double w) {
        Texto(b, lado + QStringLiteral("Empresa"), x, 2, w, 5, 9, true)->Caption = fantasia_;
        // l and w are fractions of the panel's width, while t is in millimetres. Data Venda on the
        // coupon thus starts at 70 + 0.33 * 134 = 114.22 and is 44.22 wide, and the same table
        // also fits the narrower stub.
        const struct {
            const char* titulo;
            double l, t, w;
            std::function<void(QString&)> valor;
        } campos[] = {
            {"Nome do Cliente", 0, 8, 1, [this](QString& v) { v = Atual().Nome; }},
            {"Vencimento", 0, 16, 0.33,
             [this](QString& v) { v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Atual().Vencimento); }},
            {"Data Venda", 0.33, 16, 0.33,
             [this](QString& v) {
                 // Zero stands for no sale date. Formatting it would print 30/12/1899, the day
                 // zero of TDateTime.
                 v = Atual().DtVenda == 0 ? QString()
                                          : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Atual().DtVenda);
             }},
            {"Venda Nº", 0.66, 16, 0.34, [this](QString& v) { v = Atual().Nf; }},
            {"Parc.Nº", 0, 24, 0.33,
             [this](QString& v) {
                 v = QString::number(Atual().Parcela) + QStringLiteral("/") + QString::number(Atual().TotalParcelas);
             }},
            {"Valor Parcela", 0.33, 24, 0.33,
             [this, mascara](QString& v) { v = rtl::FormatCurr(mascara, Atual().VlParcela); }},
            {"Descontos", 0.66, 24, 0.34, [](QString& v) { v.clear(); }},
            {"Juros", 0, 32, 0.5, [](QString& v) { v.clear(); }},
            {"Valor Pago", 0.5, 32, 0.5, [](QString& v) { v.clear(); }},
        };
        int i = 0;
        for (const auto& c : campos) {
            // The panel's prefix keeps names distinct within the band, such as shpCanhoto0 and
            // shpCupom0.
            const QString n = lado + QString::number(i++);
            auto* frame = b->Add<TQRShape>(QStringLiteral("shp") + n);
            frame->SetBounds(x + c.l * w, c.t, c.w * w, 8);
            Texto(b, QStringLiteral("tit") + n, x + c.l * w + 1, c.t + 0.3, c.w * w - 2, 3, 5)->Caption =
                QString::fromUtf8(c.titulo);
            Texto(b, QStringLiteral("val") + n, x + c.l * w + 1, c.t + 3.5, c.w * w - 2, 4, 7, true)->OnPrint = c.valor;
        }
    };
    boxes(QStringLiteral("Canhoto"), 0, 62);
    // The coupon runs from 70 to 204 mm, the full A4 width less the two 3 mm margins. The cut line
    // at 65 falls in the gap after the stub, which ends at 62.
    boxes(QStringLiteral("Cupom"), 70, 134);
    auto* corte = b->Add<TQRShape>(QStringLiteral("shpCorte"));
    corte->Shape = qrsVertLine;
    corte->SetBounds(65, 0, 1, 72);
    // The stub's payment date and the customer.
    Texto(b, QStringLiteral("lblDataPgtoCanhoto"), 0, 41, 62, 4)->Caption =
        QStringLiteral("Data do pagamento ______/_____/________");
    // Text that depends on the instalment is set in OnPrint, because no row is current while the
    // constructor runs. Fixed text goes straight into Caption.
    Texto(b, QStringLiteral("lblTelefone"), 0, 46, 62, 4)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaTelefone(Atual());
    };
    Texto(b, QStringLiteral("lblCliente"), 0, 50, 62, 4)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaCliente(Atual(), false);
    };
    Texto(b, QStringLiteral("lblDocumento"), 0, 54, 62, 4)->OnPrint = [this](QString& v) {
        v = CarneRules::LinhaDocumento(Atual());
    };
    // The address may wrap, so it gets a smaller font and 12 mm of height, ending at 70 within the
    // 73 mm band.
    auto* endereco = Texto(b, QStringLiteral("lblEndereco"), 0, 58, 62, 12, 6);
    endereco->WordWrap = true;
    endereco->OnPrint = [this](QString& v) { v = CarneRules::LinhaEndereco(Atual()); };
    // The coupon's notes.
    Texto(b, QStringLiteral("lblNota1"), 70, 42, 134, 4)->OnPrint = [this, mascara](QString& v) {
        v = QStringLiteral("- Após o vencimento, cobrar juros de ") + rtl::FormatFloat(mascara, pcMes_) +
            QStringLiteral("% ao mês");
    };
    Texto(b, QStringLiteral("lblNota2"), 70, 46, 134, 4)->OnPrint = [this, mascara](QString& v) {
        // The daily charge is worked out for each coupon from its own instalment value and the
        // shared monthly rate.
        v = QStringLiteral("- Após o vencimento, cobrar mora diária R$ ") +
            rtl::FormatCurr(mascara, CarneRules::MoraDiaria(Atual().VlParcela, pcMes_));
    };
    Texto(b, QStringLiteral("lblNota3"), 70, 50, 134, 4)->Caption = QStringLiteral("- PAGÁVEL SOMENTE EM MÃOS");
    Texto(b, QStringLiteral("lblDataPgtoCupom"), 70, 58, 80, 4)->Caption =
        QStringLiteral("Data do pagamento ____/_____/______");
    auto* linha = b->Add<TQRShape>(QStringLiteral("shpAssinatura"));
    linha->Shape = qrsHorLine;
    // The signature line and the name below it span 150 to 204, flush with the coupon's right
    // edge.
    linha->SetBounds(150, 62, 54, 1);
    auto* assina = Texto(b, QStringLiteral("lblAssinatura"), 150, 63, 54, 4);
    assina->Caption = fantasia_;
    assina->Alignment = taCenter;
}
