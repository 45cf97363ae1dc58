#pragma once
// What a label position of the label sheets holds, how it is filled from a product, and the
// three sheet layouts (25 and 65 barcode labels, 40 optical tags) built from the positions.

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TQuickRep;

namespace SelecionaEtiquetaRules {

// The product row a fill reads.
struct TLabelProduct {
    QString NomeProduto;
    QString ProdBalanca;
    QString Codigo;
    QString CodBarras;
    double Custo = 0;
    double PcLucro = 0;
    double VlVenda = 0;
    QString ValorFixo;
};

// One position of a sheet as the screen holds it.
struct TLabelContent {
    bool Selected = false;
    QString Code;      // the code line
    QString Name;      // at most 19 characters
    QString Price;     // the price line
    QString Reference; // CODIGO when it differs from the barcode, else the name
};

// "12" -> "0012"; longer codes unchanged.
QString PadCode(const QString& code);
// PROD_BALANCA when not empty, else NOME_PRODUTO; the first 19 characters.
QString LabelName(const TLabelProduct& p);
QString Reference(const TLabelProduct& p);
// The price line by the first rule that applies. costRanges: GRUPOCUSTO has rows;
// rangeMarkup: PC_LUCRO of the lowest ceiling not below the cost (none: no ceiling reaches it);
// priceValues: the product's price-table values.
QString PriceLine(const TLabelProduct& p, bool costRanges, std::optional<double> rangeMarkup,
                  const QList<double>& priceValues);
// The price line of a 65 label: the reference in parentheses, or the instalments.
QString InstalmentLine(const QString& price, const QString& reference, const QString& name, int instalments);

// Sheet shifts in millimetres, read from the screen's edits.
struct TShifts {
    int Esquerda = 0, Direita = 0, Sobe = 0, Desce = 0;
};
// Reads the four edits in the order Direita, Esqueda, Sobe, Desce; stops at the first text that
// is no whole number (false), keeping the ones read before it.
bool ReadShifts(const QString& esquerda, const QString& direita, const QString& sobe, const QString& desce,
                TShifts& out);

struct TSheetInput {
    std::vector<TLabelContent> Positions; // 65 (page "25/65") or 40 (page "40", row by row, left then right)
    QString CompanyLabelName;             // NOME_ETIQUETA
    TShifts Shifts;
    bool HidePrice = false; // "Não mostra valor"
    int Instalments = 0;    // "Parcelado em até:"
};

// The layouts, ready to prepare, preview or export.
std::unique_ptr<TQuickRep> BuildSheet25(const TSheetInput& in);
std::unique_ptr<TQuickRep> BuildSheet65(const TSheetInput& in);
std::unique_ptr<TQuickRep> BuildOpticalSheet(const TSheetInput& in);

} // namespace SelecionaEtiquetaRules
