#pragma once
// The labels the product registration screen prints itself: one label of a product just saved
// and the labels of a purchase document's items, in four layouts chosen by the printer model
// and the labels per row of the station's [CONFIG] keys.

#include <QString>

#include <vector>

class TDatabase;
namespace devices {
class TRvdETQ;
}

namespace EtiquetasCadastro {

// The keys the screen keeps (CapturaEtiqueta), with the readers' defaults.
struct TSettings {
    QString Port;   // PORTA_ETIQUETA
    QString Model;  // IMPRESSORA_ETIQUETA, "ARGOX" when empty
    QString PerRow; // QTDE_ETIQUETA, "1" when empty
    QString Left;   // HOR_ETIQUETA, "0" when empty
    QString Top;    // VERT_ETIQUETA, "0" when empty
};
TSettings Capture(const QString& configFile);

enum class TRun { AfterSave, Purchase };

// Resolution, language, port and memory clearing of the printer before a print.
void SetUp(devices::TRvdETQ& etq, const TSettings& s, TRun run);
// Places the elements of one label; offsets that are not numbers raise rtl::EConvertError.
void Place(devices::TRvdETQ& etq, const TSettings& s, TRun run, const QString& name, double price,
           const QString& barcode);
// count labels of one product: each activated, placed, printed (1 copy, feed 600) and deactivated.
void Print(devices::TRvdETQ& etq, const TSettings& s, TRun run, const QString& name, double price,
           const QString& barcode, int count);

// An item of a purchase document as its labels show it: the product's name, current sale price
// and barcode. Cancelled lines are left out.
struct TItem {
    QString Name;
    double Price = 0;
    QString Barcode;
};
std::vector<TItem> PurchaseItems(TDatabase& db, int document);

} // namespace EtiquetasCadastro
