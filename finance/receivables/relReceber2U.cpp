/*
 * Prints the acceptance form, one detail band per instalment, from a copy of the rows and options
 * given to the constructor. OnNeedData picks the next row and works out its interest and texts
 * into aceite_; the OnPrint handlers then only read that row and aceite_. The captions and values
 * come from one table that the constructor turns into pairs of labels, with the signature line
 * placed below the last pair.
 */
#include "finance/receivables/relReceber2U.h"

#include "platform/rtl/SysUtils.h"

TrelReceber2F::TrelReceber2F(const QList<CarneRules::TParcela>& parcelas, const TOpcoes& o)
    : TQuickRep(QStringLiteral("relReceber2")), parcelas_(parcelas), o_(o)
{
    ReportTitle = QStringLiteral("Aceite");
    Units = upMM;
    // Margins of 9 leave 192 of A4's 210 mm, the width the labels below are laid out for.
    LeftMargin = RightMargin = 9;
    TopMargin = 6;
    BottomMargin = 6;
    // The counter and the interest start at zero each time the rows are walked.
    BeforePrint = [this](bool&) {
        proxima_ = 0;
        atual_ = -1;
        aceite_ = {};
    };
    OnNeedData = [this](bool& more) {
        more = proxima_ < parcelas_.size();
        if (!more) return;
        atual_ = proxima_++;
        const CarneRules::TParcela& p = parcelas_[atual_];
        // Computed once per row, before the band prints, so that the interest, the amount to
        // receive and the amount in words on a form come from the same calculation. The interest
        // is reckoned at o_.Agora, a fixed moment, and a second rendering gives the same figures.
        aceite_ = CarneRules::Aceite(p, CarneRules::JurosAceite(p, o_.PcMes, o_.Agora, o_.ImprimirJuros), o_.Telefones);
    };
    TQRBand* b = AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // Two bands of 142 and the margins of 6 take 296 of the page's 297 mm, so there is no room to
    // make the form taller.
    b->Height = 142;
    b->MayStretch = false;
    // Two forms to a page: the cut line belongs to the first of each.
    auto* corte = b->Add<TQRLabel>(QStringLiteral("lblCorte"));
    corte->SetBounds(0, 0, 192, 4);
    corte->Font.Size = 7;
    corte->OnPrint = [this](QString& v) {
        // Rows 0, 2 and 4 open a page and get the cut line; rows 1 and 3 leave it blank.
        v = atual_ % 2 == 0
                ? QString(40, QLatin1Char('-')) + QStringLiteral(" Corte aqui ") + QString(40, QLatin1Char('-'))
                : QString();
    };
    imgEmpresa = b->Add<TQRImage>(QStringLiteral("imgEmpresa"));
    imgEmpresa->SetBounds(0, 8, 60, 24);
    imgEmpresa->Stretch = true;
    // The order of the entries is the order on the form. The handlers capture only this and read
    // the current row at print time.
    const struct {
        const char* titulo;
        bool bold;
        std::function<void(QString&)> valor;
    } linhas[] = {
        {"Nome do Sacado:", true, [this](QString& v) { v = parcelas_[atual_].Nome; }},
        {"C.N.P.J./C.P.F.:", false, [this](QString& v) { v = parcelas_[atual_].CpfCnpj; }},
        {"I.E./R.G.:", false, [this](QString& v) { v = parcelas_[atual_].RgIe; }},
        {"Endereço:", false, [this](QString& v) { v = aceite_.Endereco; }},
        {"Telefone:", false, [this](QString& v) { v = aceite_.Telefone; }},
        {"NF nº:", false, [this](QString& v) { v = parcelas_[atual_].Nf; }},
        {"Vencimento:", false,
         [this](QString& v) {
             const rtl::TDateTime d = parcelas_[atual_].Vencimento;
             // A due date of 0 prints blank instead of the calendar's base date.
             v = d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
         }},
        {"Valor Parcela:", false, [this](QString& v) { v = aceite_.ValorParcela; }},
        {"Juros:", false, [this](QString& v) { v = aceite_.Juros; }},
        {"Valor a Receber:", true, [this](QString& v) { v = aceite_.ValorReceber; }},
        {"Valor por Extenso:", false, [this](QString& v) { v = aceite_.Extenso; }},
    };
    double y = 36;
    int i = 0;
    for (const auto& l : linhas) {
        auto* t = b->Add<TQRLabel>(QStringLiteral("lblTit%1").arg(i));
        t->SetBounds(0, y, 38, 5);
        t->Font.Size = 9;
        t->Caption = QString::fromUtf8(l.titulo);
        // The number advances only here, so a caption and its value share it: lblTit0 with
        // lblVal0.
        auto* v = b->Add<TQRLabel>(QStringLiteral("lblVal%1").arg(i++));
        v->SetBounds(40, y, 152, 5);
        v->Font.Size = 9;
        v->Font.Bold = l.bold;
        v->WordWrap = true;
        // The handler is copied into the label, since the table is gone once the constructor ends.
        v->OnPrint = l.valor;
        y += 7;
    }
    auto* linha = b->Add<TQRShape>(QStringLiteral("shpAceite"));
    linha->Shape = qrsHorLine;
    // After eleven rows of 7 mm y is 36 + 77 = 113, which puts the line at 127, its caption at 128
    // and the date at 123, all within the band's 142.
    linha->SetBounds(0, y + 14, 90, 1);
    auto* aceite = b->Add<TQRLabel>(QStringLiteral("lblAceite"));
    aceite->SetBounds(0, y + 15, 90, 5);
    aceite->Caption = QStringLiteral("Aceite");
    aceite->Alignment = taCenter;
    auto* data = b->Add<TQRLabel>(QStringLiteral("lblData"));
    data->SetBounds(100, y + 10, 92, 5);
    data->Caption = QStringLiteral("Data ________/________/____________");
}
