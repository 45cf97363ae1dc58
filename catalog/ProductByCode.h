#pragma once
// One product lookup by a scanned or typed code, for every screen and routine that sells or
// shows a product by its code. Each attempt is one query on one indexed column; the caller reads
// the product's row by the key it returns.
//
// Modes, where the callers really differ:
// - Sale: the point of sale and the sale lines. Scale label of the company's rule first, among
//   the products sold by weight or pack (KG, BL; its amount is handed back), then the barcode, a
//   price table's barcode, the internal code (the first nine digits of an all-digit text of at
//   most nine characters), the box barcode (the caller sells its pack price). A scale label whose
//   product code finds nothing is tried on as a barcode and a price table's barcode only.
// - Preview: the price preview. The barcode or a price table's barcode, the internal code from
//   the first nine digits, the box barcode; no scale label.
// - PriceCheck: the price-check kiosk, active products only. A market's scale label is the
//   barcode of its first seven characters (the zero-right rule) among products sold by weight
//   (KG, BL), and the full label when that finds nothing; any other text the barcode, the
//   internal code from the first nine digits, the box barcode.
// - WeighedLabel: the sale document's item form. A label (13 characters starting with "2" once
//   its leading zeros go) is the barcode of its first seven characters, of a product or of a
//   price table (whose row is handed back).
// - Barcode: the barcode as typed only (the quote's item list, a scanned removal).
// FindEvery gives every product a code may name (the conditional sale's removal by code).

#include <QList>
#include <QString>

class TDatabase;

namespace ProductByCode {

enum class TMode { Sale, Preview, PriceCheck, WeighedLabel, Barcode };

// The company's scale-label rule (EMPRESA): a 13-digit code starting with "2" in the lines of
// business that weigh.
struct TLabelRule {
    QString LineOfBusiness;      // EMPRESA_RAMOATIVIDADE
    bool FirstDigitCode = false; // CODBARRAS1DIGITO = "S": the product code is the first seven digits
    bool ZeroRight = false;      // ZERODIREITA_BALANCA = "S"
    static TLabelRule Read(TDatabase& db);
};

// The internal code a scale label carries, empty when the text is no label under the rule.
QString ScaleLabelCode(const QString& code, const TLabelRule& rule);

enum class TMatchedBy { None, Label, Barcode, PriceBarcode, Code, BoxBarcode };

struct TMatch {
    int Product = 0; // PRODUTOS.COD_PRODUTO, 0 when nothing was found
    TMatchedBy By = TMatchedBy::None;
    double LabelAmount = 0; // the label's five digits after the product code (weight in grams or price in cents)
    int PriceTable = 0;     // CAD_PRECO.PRECO_CODIGO when found by a price table's barcode
    bool Found() const { return Product > 0; }
};

// Each attempt is one statement kept prepared on the connection.
TMatch Find(TDatabase& db, const QString& code, TMode mode, const TLabelRule& rule = {});
// Every product whose barcode is the text or whose internal code is its number.
QList<int> FindEvery(TDatabase& db, const QString& code);

} // namespace ProductByCode
