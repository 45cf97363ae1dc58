#pragma once
// "Imprimindo": the shelf label of one product on the station's receipt printer, for shops
// without a label printer. The caller fills in the product and the copies and shows the box
// modally; it prints one document "ETIQUETA" per copy and closes itself.

#include "platform/vcl/Forms.h"

#include <QString>

#include <vector>

namespace cadEtiquetaGondolaRules {

// One line of the label, with the size and weight it is printed at.
struct TLine {
    QString Text;
    int Size = 12;
    bool Bold = true;
    bool operator==(const TLine&) const = default;
};

// The label's lines: the name on one or two lines, the price line (or the retail and wholesale
// prices with their quantities), the code, and the trade name centred.
std::vector<TLine> Compose(const QString& name, const QString& priceText, int wholesaleQuantity,
                           const QString& wholesalePriceText, const QString& barcode, const QString& tradeName);

// The lines as one rich text in the monospaced face that stands for "Consolas".
QString ToHtml(const std::vector<TLine>& lines);

} // namespace cadEtiquetaGondolaRules

class TcadEtiquetaGondolaF : public TForm {
public:
    explicit TcadEtiquetaGondolaF(QWidget* owner = nullptr);

    int Copies = 0;
    int WholesaleQuantity = 0;
    QString ProductName;
    QString PriceText;
    QString WholesalePriceText;
    QString Barcode;

    TRichEdit* RichEdit1;
    TLabel* Label1;   // "ENVIANDO IMPRESSÃO"
    TButton* Button2; // hidden
    TTimer* Timer4;   // 1 ms, closes the box

    void FormShow(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Timer4Timer(TObject* Sender);
};

namespace catalog {
// Makes this box the shelf label of the model "CUPOM".
void RegisterShelfLabel();
}
