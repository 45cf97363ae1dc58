/*
 * Lays out a receipt whose one detail band is drawn twice from the same data. The constructor
 * copies the data, places the texts from the top down with a running height y, and sets two
 * callbacks that share the counter via_ to end the report after the second copy. It only makes
 * room for the pictures: CarregaFiguras must be called before printing for them to appear.
 */
#include "finance/receivables/relReciboPersBrastemU.h"

#include "core/Funcoes/ExtensoU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

TrelReciboPersBrastemF::TrelReciboPersBrastemF(const TDados& dados)
    : TQuickRep(QStringLiteral("relReciboPersBrastem")), d_(dados)
{
    ReportTitle = QStringLiteral("Recibo");
    Units = upMM;
    LeftMargin = RightMargin = 10;
    TopMargin = BottomMargin = 8;
    // Two copies of the receipt on each page.
    BeforePrint = [this](bool&) { via_ = 0; };
    // No dataset drives the report, so this decides how many bands come out: via_ goes from 0 to 1
    // and from 1 to 2 with more true, then stays at 2 with more false. Without the reset in
    // BeforePrint a second rendering would start at 2 and print no copy.
    OnNeedData = [this](bool& more) {
        more = via_ < 2;
        if (more) ++via_;
    };
    TQRBand* b = AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // A4 less the two 8 mm margins leaves 281 mm, so two bands of 140 fit. Stretching is off
    // because a taller band would push the second copy to another page.
    b->Height = 140;
    b->MayStretch = false;
    imgCabecalho = b->Add<TQRImage>(QStringLiteral("imgCabecalho"));
    imgCabecalho->SetBounds(0, 0, 190, 22);
    imgCabecalho->Stretch = true;
    auto label = [&](const QString& name, double l, double t, double w, const QString& caption, double size = 10,
                     bool bold = false) {
        auto* x = b->Add<TQRLabel>(name);
        x->SetBounds(l, t, w, 5);
        x->Font.Size = size;
        x->Font.Bold = bold;
        x->Caption = caption;
        return x;
    };
    auto* titulo = label(QStringLiteral("lblTitulo"), 0, 25, 120, QStringLiteral("RECIBO"), 16, true);
    titulo->Alignment = taLeftJustify;
    auto* numero =
        label(QStringLiteral("lblNumero"), 140, 24, 50, rtl::FormatFloat(QStringLiteral("0000"), d_.Numero), 12, true);
    numero->Frame.SetAll(true);
    numero->Alignment = taCenter;
    auto* valor = label(QStringLiteral("lblValor"), 140, 31, 50,
                        QStringLiteral("R$ ") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), d_.Valor), 12, true);
    valor->Frame.SetAll(true);
    valor->Alignment = taCenter;
    // Seven rows of 6.5 take y from 40 to 85.5, where the Proveniente text starts. A row added
    // here moves the texts below it, but not the footer picture, which has a fixed place.
    double y = 40;
    const std::pair<const char*, QString> linhas[] = {
        {"Recebi(emos) de:", d_.Cliente.Nome},
        {"Telefone:", d_.Cliente.Telefone},
        {"Endereço:", d_.Cliente.Endereco},
        {"CNPJ/CPF:", d_.Cliente.CpfCnpj},
        {"Endereço Cobrança:", d_.Cliente.EnderecoCobranca},
        {"IE/RG:", d_.Cliente.RgIe},
        {"A quantia de:", ExtensoU::AmountInWords(d_.Valor.ToDouble()).toUpper()},
    };
    int i = 0;
    for (const auto& [titulo_, valor_] : linhas) {
        label(QStringLiteral("lblTit%1").arg(i), 0, y, 38, QString::fromUtf8(titulo_), 9, true);
        // The number advances here, after the title has used it, so a pair shares it: lblTit0 goes
        // with lblVal0.
        auto* v = label(QStringLiteral("lblVal%1").arg(i++), 40, y, 150, valor_, 9);
        v->WordWrap = true;
        y += 6.5;
    }
    label(QStringLiteral("lblTitProveniente"), 0, y, 38, QStringLiteral("Proveniente de:"), 9, true);
    auto* proveniente = label(QStringLiteral("lblProveniente"), 40, y, 150, d_.Proveniente, 9);
    // The helper gives a height of 5; this text may wrap over several lines and gets 20.
    proveniente->SetBounds(40, y, 150, 20);
    proveniente->WordWrap = true;
    y += 24;
    auto* data = label(QStringLiteral("lblData"), 0, y, 190, d_.DataLinha, 10);
    data->Alignment = taRightJustify;
    y += 14;
    auto* linha = b->Add<TQRShape>(QStringLiteral("shpAssinatura"));
    linha->Shape = qrsHorLine;
    linha->SetBounds(50, y, 90, 1);
    auto* empresa = label(QStringLiteral("lblEmpresa"), 0, y + 1, 190, d_.RazaoSocial, 9, true);
    empresa->Alignment = taCenter;
    imgRodape = b->Add<TQRImage>(QStringLiteral("imgRodape"));
    imgRodape->SetBounds(0, 122, 190, 16);
    imgRodape->Stretch = true;
}

void TrelReciboPersBrastemF::CarregaFiguras()
{
    const QString cabecalho = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\cabecalho.bmp"));
    const QString rodape = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\rodape.bmp"));
    if (QFileInfo::exists(cabecalho)) imgCabecalho->LoadFromFile(cabecalho);
    if (QFileInfo::exists(rodape)) imgRodape->LoadFromFile(rodape);
}
