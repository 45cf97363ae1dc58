/*
 * Lays out the booklet's cover as a single title band: one picture on top, centred lines of
 * customer and due date text, and a second picture filling the lower half. The constructor does
 * all the work from its copy of the TCapa and only places the images, without loading a picture.
 */
#include "finance/receivables/relCapaCarneU.h"

TrelCapaCarneF::TrelCapaCarneF(const CarneRules::TCapa& capa) : TQuickRep(QStringLiteral("relCapaCarne")), capa_(capa)
{
    ReportTitle = QStringLiteral("Capa do Carnê");
    PreviewMaximized = false; // the cover, unlike the booklet, opens in a normal window
    Units = upMM;
    LeftMargin = RightMargin = 10;
    TopMargin = BottomMargin = 10;
    TQRBand* b = AddBand(rbTitle, QStringLiteral("TitleBand1"));
    b->Height = 270;
    b->MayStretch = false;
    auto texto = [&](const QString& name, double t, double size, bool bold, const QString& caption) {
        auto* x = b->Add<TQRLabel>(name);
        // The box height follows the font at 0.6 mm per point, so the 16 point title gets 9.6 mm
        // and ends at 53.6, above the next line at 58.
        x->SetBounds(0, t, 190, size * 0.6);
        x->Font.Size = size;
        x->Font.Bold = bold;
        x->Alignment = taCenter;
        x->Caption = caption;
        return x;
    };
    imgLogo7 = b->Add<TQRImage>(QStringLiteral("imgLogo7"));
    imgLogo7->SetBounds(45, 0, 100, 40);
    imgLogo7->Stretch = true;
    texto(QStringLiteral("lblTitulo"), 44, 16, true, QStringLiteral("BOLETO MIRAV RIVURUDI"));
    texto(QStringLiteral("lblFantasia"), 58, 14, true, capa_.Fantasia);
    texto(QStringLiteral("lblNome"), 68, 12, true, capa_.Nome);
    texto(QStringLiteral("lblCelular"), 77, 11, false, capa_.Celular);
    texto(QStringLiteral("lblEndereco"), 85, 11, false, capa_.Endereco);
    texto(QStringLiteral("lblVencimento"), 95, 12, true, QStringLiteral("Vencimento todo dia: ") + capa_.DiaVencimento);
    texto(QStringLiteral("lblPrimeiro"), 104, 11, false, QStringLiteral("Primeiro: ") + capa_.Primeiro);
    texto(QStringLiteral("lblUltimo"), 112, 11, false, QStringLiteral("Último: ") + capa_.Ultimo);
    imgLogo8 = b->Add<TQRImage>(QStringLiteral("imgLogo8"));
    // Starts at 135 and is 135 high, ending exactly at the band's 270 mm.
    imgLogo8->SetBounds(0, 135, 190, 135);
    imgLogo8->Stretch = true;
}
