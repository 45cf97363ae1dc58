/*
 * Builds a one-band receipt page in the constructor and works out its title only while the page
 * prints. The caller fills in the number, the two flags, the amount and the text on the public
 * members before rendering, because the title handler reads them at that moment.
 */
#include "finance/relReciboU.h"

#include "core/DadosU.h"
#include "finance/cadReciboRules.h"
#include "platform/data/DBTables.h"

// A given database wins; otherwise the data module's is used, and with no data module the pointer
// stays null, which the title handler allows for.
TrelReciboF::TrelReciboF(TDatabase* db)
    : TQuickRep(QStringLiteral("relReciboF")), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    ReportTitle = QStringLiteral("RECIBO");
    Units = upMM;
    PaperSize = A4;
    Orientation = poPortrait;
    LeftMargin = RightMargin = TopMargin = 10;
    TitleBand1 = AddBand(rbTitle, QStringLiteral("TitleBand1"));
    TitleBand1->Height = 47.4;
    TitleBand1->Frame.DrawBottom = true;
    TitleBand1->Frame.Style = Qt::DotLine;
    QRImage1 = TitleBand1->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 189.2, 21.2);
    QRImage1->Stretch = true;
    auto grande = [this](const QString& name, double left, double width, TQRAlignment a) {
        auto* l = TitleBand1->Add<TQRLabel>(name);
        l->SetBounds(left, 23.3, width, 8.7);
        l->Font.Name = QStringLiteral("Arial");
        l->Font.Size = 18;
        l->Font.Bold = true;
        l->Alignment = a;
        return l;
    };
    QRLabel1 = grande(QStringLiteral("QRLabel1"), 0, 189.2, taCenter);
    QRLabel1->Caption = QStringLiteral("RECIBO");
    QRLabel1->OnPrint = [this](QString& v) { QRLabel1Print(v); };
    QRLabel2 = grande(QStringLiteral("QRLabel2"), 124.6, 64.6, taRightJustify);
    QRLabel3 = TitleBand1->Add<TQRMemo>(QStringLiteral("QRLabel3"));
    QRLabel3->SetBounds(0, 33.6, 190, 5);
    QRLabel3->Font.Name = QStringLiteral("Arial");
    QRLabel3->Font.Size = 10;
    QRLabel3->Font.Bold = true;
    QRLabel3->Justify = true;
}

void TrelReciboF::QRLabel1Print(QString& value)
{
    value = cadReciboRules::Titulo(IssuedByCompany, FiscalReceipt, ReceiptNumber, [this] {
        // The draw sits inside the callback, so a title that never asks for the counter uses up no
        // number. Without a database the number is 1.
        if (!contador_) contador_ = db_ ? cadReciboRules::SorteiaContadorGeral(*db_) : 1;
        return *contador_;
    });
}
