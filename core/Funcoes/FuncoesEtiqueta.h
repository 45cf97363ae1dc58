#pragma once
// Product labels on the label printers (Argox in PPLA, Zebra in PPLB, Bematech in EPL2) and on
// the receipt printer, and the station's label printer settings: section [CONFIG] of CONFIG.INI
// in the working folder.

#include "platform/rtl/Currency.h"

#include <QString>

#include <functional>

namespace devices {
class TRvdETQ;
}

namespace FuncoesU {

// The six keys of [CONFIG], as texts.
struct TLabelSettings {
    QString Porta;      // PORTA_ETIQUETA
    QString Impressora; // IMPRESSORA_ETIQUETA
    QString Qtde;       // QTDE_ETIQUETA: "1" one label across, anything else three
    QString Hor;        // HOR_ETIQUETA: horizontal offset in dots, as typed
    QString Vert;       // VERT_ETIQUETA
    QString SemValor;   // SEM_VALOR: "SIM" prints no price
    bool operator==(const TLabelSettings&) const = default;
};

// CONFIG.INI of a folder, found whatever its case.
QString StationConfigFile(const QString& folder);
// The keys as stored: empty where a key (or the file, or its section) is missing.
TLabelSettings ReadStoredLabelSettings(const QString& configFile);
// What the printing takes: model "ARGOX", labels per row "1" and offsets "0" where a key is
// missing or empty.
TLabelSettings ReadLabelSettings(const QString& configFile);
// Writes the six keys into [CONFIG] in their order (the section is added at the end when the file
// has none; a missing file is created). Every other line keeps its bytes; a key line keeps its
// line end. Values go in Windows-1252 unless the file is already UTF-8. Raises rtl::Exception when
// the file cannot be written.
void WriteLabelSettings(const QString& configFile, const TLabelSettings& settings);

// What the receipt printer's shelf label prints.
struct TShelfLabel {
    int Count = 1;             // labels
    int WholesaleQuantity = 0; // 0: no wholesale line
    QString Name;
    QString Price;          // "###,###,##0.00"
    QString WholesalePrice; // "###,###,##0.00"
    QString Code;
};
// The shelf label of the receipt printer, registered by the folder that builds it; while empty
// the model "CUPOM" says it is not available and prints nothing.
std::function<void(const TShelfLabel&)>& ShelfLabelPrinter();
extern const char* const kShelfLabelUnavailable;

// What the label routine takes from the running program (the main data module sets it).
struct TLabelEnvironment {
    devices::TRvdETQ* Printer = nullptr; // the main data module's RvdETQ
    QString ConfigFile;                  // CONFIG.INI of the working folder
    QString CompanyLabelName;            // EMPRESA.NOME_ETIQUETA of the current company row
};
void SetLabelEnvironment(std::function<TLabelEnvironment()> source);
TLabelEnvironment CurrentLabelEnvironment();

// The web address some layouts print: the setting EnderecoWebEtiqueta (empty when not set).
QString LabelWebAddress();

// Prints labels of one product. Unless `automatic`, asks how many ("Quantidade de Etiquetas");
// Cancel prints nothing, a text that is not a number raises rtl::EConvertError before any byte is
// sent. The model "BEMATECH" prints one label whatever the quantity; "QTDE_ETIQUETA" other than
// "1" prints three across. Errors of the component or the port propagate.
void PrintProductLabels(const QString& storeName, const QString& productName, const QString& productCode,
                        const QString& barcode, const QString& unit, rtl::Currency wholesaleQuantity,
                        rtl::Currency price, rtl::Currency wholesaleUnitPrice, int validityDays, bool automatic);

// A barcode as the Zebra and three-across layouts print it: a 12-character code gets a "0" in
// front (an EAN-13 from a UPC-A), one of 1 or 2 characters zeros up to 3.
QString PrepareLabelBarcode(const QString& barcode);

} // namespace FuncoesU
