#pragma once
// Rules of the product record that need no screen: the item kinds, the values a new product
// starts with, the key a new product gets when it is saved, the values a product linked to
// another one derives from it, and the small field rules of the registration screen.

#include "platform/rtl/DateUtils.h"

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;
class TDatabase;

namespace cadProdutosBasicoRules {

// ---- Item kinds ----------------------------------------------------------------------------
// The values of PROD_TIPOITEM in the order of the screen's choice, with their captions.
QStringList ItemKindValues();
QStringList ItemKindCaptions();
// The choice of a line of business: the container lines caption the apartment "Caçamba" and
// do not offer fuel.
QStringList ItemKindValues(const QString& lineOfBusiness);
QStringList ItemKindCaptions(const QString& lineOfBusiness);
bool IsContainerLine(const QString& lineOfBusiness);
// The kind remembered when the screen opens.
QString InitialItemKind(const QString& lineOfBusiness);

inline const QString kMerchandise = QStringLiteral("MERCADORIA PARA REVENDA");
inline const QString kInProcess = QStringLiteral("PRODUTO EM PROCESSO");
inline const QString kFinished = QStringLiteral("PRODUTO ACABADO");
inline const QString kApartment = QStringLiteral("APARTAMENTO");
inline const QString kKit = QStringLiteral("KIT");
inline const QString kService = QStringLiteral("SERVIÇO");
inline const QString kRental = QStringLiteral("LOCAÇÃO");
inline const QString kFuel = QStringLiteral("COMBUSTÍVEL");

// ---- What the screen hides and shows for this company, user and station ---------------------
struct TScreenSettings {
    QString LineOfBusiness;         // EMPRESA_RAMOATIVIDADE
    QString FiscalStock;            // EMPRESA_BO_ESTOQUE_FISCAL as stored
    QString CompanionAtSale;        // EMPRESA_COMISSAO_PDV
    QString SellerAtSale;           // EMPRESA_VENDEDOR_PDV
    bool Supervisor = false;        // USUARIOS.SUPERVISOR = 'S'
    QString CostRight;              // USUARIOS.CUSTO_PRODUTO as stored
    bool SalesHistoryRight = false; // USUARIOS.USUARIOS_REL_VENDASCOMPRAS = 'S'
    int StationDepot = 0;           // CAD_ECF.DEPESTOQUE_CODIGO; 0: none
    int UserCode = 0;
    int CompanyCode = 0;             // the company the user works in
    int DepartmentCode = 0;          // the station's department (promotions of the scale files)
    bool StockDecreaseRight = false; // USUARIOS.USUARIOS_QTDE = 'S': may lower the stock
};

// The scale files are written again after a save of a weighed unit ("KG", "BL") when the
// company's scale folder is set and exists.
bool WritesScaleFiles(const QString& unit, const QString& scaleFolder);

// ---- Prices, packs and units ---------------------------------------------------------------
// Markup from the price: price x 100 / cost - 100 when the cost is above 0, else 0; clamp
// replaces a negative markup by 0 (the price and loyalty exits).
double MarkupFromPrice(double cost, double price, bool clamp);
// Price from the markup, rounded through "########0.00"; a markup of 0 or less keeps price.
double PriceFromMarkup(double cost, double markup, double price);
// Whole packs of the stock; 0 when the pack is larger than the stock or not above 0.
int PacksOfStock(double stock, double packQuantity);
// Stock in whole units of unitQuantity (halves to the even number).
double WholeUnits(double stock, double unitQuantity);
// Metres shown with 5, 4, 3 or 2 decimals as they have them, else whole with at least two digits.
QString MetresText(double metres);

// ---- A new product -------------------------------------------------------------------------
struct TNewProductInputs {
    QString LineOfBusiness;
    QString LastItemKind;  // the kind of the last save (or the one remembered at opening)
    int LastGroupCode = 0; // the group of the last save; 0: none
};
// The default group ('S' in GRUPO_PADRAO), else lastGroup; null when neither.
QVariant DefaultGroup(TDatabase& db, int lastGroup);
// The first department in code order and the tax table the tax list opens on; null when none.
QVariant FirstDepartment(TDatabase& db);
QVariant FirstTaxTable(TDatabase& db);
// The key the next save will take, read without advancing the generator.
int PreviewProductKey(TDatabase& db);
// The largest short code plus one.
int NextShortCode(TDatabase& db);
// Fills a row in insert state with the values a new product starts with, in the order the
// screen gives them: the data-change reactions see them in that order.
void ApplyNewProductDefaults(TDataSet& row, TDatabase& db, const TNewProductInputs& in, rtl::TDateTime today,
                             int previewedKey, int shortCode);

// The next key from the generator (advancing it), skipping keys equal to some product's barcode
// or short code.
int TakeProductKey(TDatabase& db);
// The key of a new row at save, from the generator: keys equal to some product's barcode or
// short code are skipped. CODIGO follows the key when it still equals previewedKey; an empty
// barcode becomes the short code. Returns the key.
int AssignKeyAtSave(TDatabase& db, TDataSet& row, int previewedKey);

// ---- A product linked to another one -------------------------------------------------------
struct TLinkedValues {
    bool Valid = false; // false when the quantities do not give a value
    double Stock = 0;
    double FiscalStock = 0;
    double Cost = 0;
};
// The stock, fiscal stock and cost of a product standing for ownRef units of the base product.
TLinkedValues LinkedValues(double baseStock, double baseFiscalStock, double baseRef, double baseCost, double ownRef);

// ---- Field rules ---------------------------------------------------------------------------
// Availability for rent by the stock.
QString FilmStatus(double stock);
// The name printed on shelf labels.
QString LabelName(const QString& name);
// DT_INATIVO after STATUS changed: today for "INATIVO" when empty, null for "ATIVO".
void ApplyStatusDate(TDataSet& row, rtl::TDateTime today);
// GERA_LMC of a new product of that kind.
QString LmcFlagFor(const QString& itemKind);
// The product table's filters: by key and by short code, numbers only.
QString KeyFilter(int key);
QString ShortCodeFilter(int code);
// A scale label scanned into an empty barcode of a supermarket: 13 or 7 characters from "2".
bool IsScaleLabelCandidate(const QString& text, bool emptyWhenEntered, const QString& lineOfBusiness);
// The weighed item's code inside a scale label.
QString ScaleLabelItemCode(const QString& text);
// A typed barcode that may be a short code instead: digits only, shorter than 9.
bool LooksLikeShortCode(const QString& text);
// Keys the NCM, CFOP and CST edits accept: digits, Backspace, Ctrl+C, Ctrl+V, Ctrl+X.
bool AcceptsFiscalCodeKey(QChar key);

// ---- Save and delete -----------------------------------------------------------------------
// The values "&Reaprov." hands to the next product: name, NCM, EX_TIPI, unit, model, location
// and linked product.
struct TReuseValues {
    bool Set = false;
    QVariant Values[7];
};
TReuseValues ReadReuseValues(TDataSet& row);
void ApplyReuseValues(TDataSet& row, const TReuseValues& values);
// Kinds that keep their composition rows when saved.
bool KeepsComposition(const QString& itemKind);
// The message that refuses deleting a product used by a sale or purchase line; empty when free.
QString DeleteRefusal(TDatabase& db, int key);
// Removes the product with its composition, photos, prices, supplier codes and movement log,
// all in one transaction.
void DeleteProduct(TDatabase& db, int key);

// ---- Barcodes and photo 1 --------------------------------------------------------------------
// The GS1 check digit of a body of digits: weights 3 and 1 from the rightmost digit.
int Ean13CheckDigit(const QString& body);
// The internal EAN-13: "1", the short code in eleven digits and the check digit.
QString InternalBarcode(qint64 shortCode);
// The next weighed-item code after FindFreeWeighedCode's result; "2000001" when none is used.
QString NextWeighedBarcode(qint64 lastUsed);
// The stored size of a picture: at most 400 pixels wide, the height in proportion.
QSize PhotoSize(const QSize& picture);
// The picture file as the Windows bitmap photo 1 stores; false when it cannot be read.
bool PhotoBitmap(const QString& path, QByteArray& bitmap);
// A picture as the Windows bitmap the photo columns hold (empty for a null picture).
QByteArray BitmapBytes(const QImage& picture);

// ---- Fiscal presets ------------------------------------------------------------------------
// The CFOP and CST values of a preset button ("Limpar": all empty), in the field order
// COD_CFOP_DENTRO, COD_CFOP_FORA, COD_CFOP_DENTRO_ENTRADA, COD_CFOP_FORA_ENTRADA, CST_DENTRO,
// CST_FORA, CST_DENTRO_ENTRADA, CST_FORA_ENTRADA.
QStringList FiscalPreset(const QString& caption);
extern const char* const kFiscalPresetFields[8];

// ---- Units, display formats, containers and the stock check of the registration screen ------
// The status-bar text of a unit ("UNIDADE - ..."); empty for a unit without one.
QString UnitDescription(const QString& unit);
// The decimals of a value that decide its display: the last non-zero one of the first eight.
int SignificantDecimals(double value);
// The display and edit formats of a stock (money false) or a cost or price (money true).
struct TDisplayFormats {
    QString Display;
    QString Edit;
};
TDisplayFormats DisplayFormatsFor(double value, bool money);
// The name a container of that size gets; empty for the sizes that name none.
QString ContainerName(const QString& size);
// The stock is below the remembered one, compared at four decimals.
bool StockDecreased(double stock, double remembered);

} // namespace cadProdutosBasicoRules
