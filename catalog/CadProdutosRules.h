#pragma once
// Rules of the vehicle dealers' product screen that need no widget: the price and margin
// formulas, the margin of a cost range, the barcode lookup key, the stored photo size, the keys
// of new products and identified units, the correction snapshot written at save and the delete.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;
class TDatabase;

namespace CadProdutosRules {

// ---- Prices and margins (extended precision, results not rounded) --------------------------
// c + c x (m / 100).
double PriceFromMargin(double cost, double margin);
// p x 100 / c - 100; callers use it only when the cost is above 0.
double MarginFromPrice(double price, double cost);
// (p - c) x 100 / c when the cost is above 0, else 0.
double MarginFromTypedPrice(double price, double cost);
// "###,###,##0.00".
QString DisplayText(double value);
// The number a display text shows: its digits, comma and minus sign (thousands dots dropped).
double DisplayNumber(const QString& text);
// The cost ranges decide the retail margin when the table has a row.
bool HasCostRanges(TDatabase& db);
// The margin of the range with the smallest ceiling not below the cost; 0 above every ceiling.
double RangeMargin(TDatabase& db, double cost);

// ---- Main tab ------------------------------------------------------------------------------
// The text a typed barcode is looked for as: digits only lose their leading zeros.
QString BarcodeSearchKey(const QString& typed);
// The key of the first product, in key order, whose barcode begins with the found one (case
// ignored); -1 when none has the typed key as its upper-cased barcode.
int ProductOfBarcode(TDatabase& db, const QString& key);
// The distinct manufacturers in alphabetical order.
QStringList Manufacturers(TDatabase& db);
// The label name: the first 22 characters of the name.
QString LabelNameOf(const QString& name);

// ---- Records ---------------------------------------------------------------------------------
// Values read when the row was put into edit, compared at save.
struct TReadValues {
    bool NewProduct = true;
    double Stock = 0;
    double FiscalStock = 0;
    double Cost = 0;
};
TReadValues ReadValuesOf(TDataSet& row, bool newProduct);
// Completes the row before it is written: purchase unit and units, the empty barcode, the
// correction snapshots with the server time, the author and kind of a stock change, TEM_FOTO.
inline const QString kStockLogKind = QStringLiteral("Cadastro de Produtos");
void CompleteBeforeSave(TDatabase& db, TDataSet& row, const TReadValues& read, int userCode);
// "SIM" when the product has a photo, else "NÃO".
QString PhotoFlag(TDatabase& db, int productKey);
// Deletes the product with its photos in one transaction; its identified units stay.
void DeleteProduct(TDatabase& db, int productKey);
// What a cancelled insert wrote under its key: photos and identified units.
void DropInsertLeftovers(TDatabase& db, int productKey);
// A fresh key for an identified unit, above every key given before.
int NextIdentificationKey(TDatabase& db);

// ---- Photos ----------------------------------------------------------------------------------
constexpr int kPhotoSlots = 7;
// At most 400 pixels wide: the ratio height x 100 / width kept to four decimals, the height
// ratio / 100 x 400 rounded half to even.
QSize PhotoSize(const QSize& picture);
// The JPEG file drawn stretched onto a bitmap of PhotoSize, as a BMP; false with a message when
// it cannot be read.
bool PhotoBitmap(const QString& path, QByteArray& bitmap, QString& error);
// Stores the bitmap in the product's slot, adding the row when the slot is empty.
void StorePhoto(TDatabase& db, int productKey, int slot, const QByteArray& bitmap);

} // namespace CadProdutosRules
