#pragma once
// The list and the label printer layouts of the screen of changed prices.

#include "core/Funcoes/FuncoesEtiqueta.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace devices {
class TRvdETQ;
}

namespace cadEtiquetaRules {

// Active products changed from :pInicio (inclusive) to :pFim (exclusive), weighed and bulk ones
// first (TIPO 1), then by name; without the products :pExcluido0 ... of the exclusion list.
QStringList ListLines(int excludedCount);
// The codes of an exclusion list ("12,7,"), in order; what is not a whole number is skipped.
QList<int> ExcludedCodes(const QString& exclusionList);
// Painted in the legend's colour: sold by 'KG' or 'BL' under a 7-character code beginning with "2".
bool IsScaleRow(const QString& unit, const QString& barcode);

struct TLabelRow {
    QString Name;
    QString Price; // "###,###,##0.00"
    QString Barcode;
    QString Unit;
};

// Configures the component for the station's settings (resolution, model by name, port, memory
// cleared), activates it, places one label, prints one copy with advance 600 and deactivates.
// Offsets that are not numbers raise rtl::EConvertError.
void PrintLabel(devices::TRvdETQ& etq, const FuncoesU::TLabelSettings& settings, const TLabelRow& row,
                const QString& tradeName);

} // namespace cadEtiquetaRules
