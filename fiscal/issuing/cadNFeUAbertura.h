#pragma once
// The manager's opening modes as its callers set them, the company chooser it shows when
// generating with several companies (replaceable by tests), and the NFC-e report's hand-over.

#include "fiscal/issuing/cadNFeAberturaRules.h"

#include <QString>

#include <functional>

class TcadNFeF;

namespace cadNFeAbertura {

// Gives a new manager the fields of the opening mode.
void Apply(TcadNFeF& manager, const TAbertura& abertura);
// The chosen COD_EMPRESA, 0 when the chooser is closed without a choice.
std::function<int()>& CompanyChooser();

// The NFC-e report of a sale in the report preview, whose e-mail offers Email. The report belongs
// to the point of sale, which the program hands over here; until then the NFC-e report of "F2" and
// "F8" is not available. Raises with the reason when the sale has no receipt.
struct TNfceReport {
    int Venda = 0;
    int Cliente = 0;
    bool SemProdutos = false; // "Imp. NFC-e s/produtos": no product lines
    QString Email;
};
std::function<void(const TNfceReport&)>& NfceReportPreview();

} // namespace cadNFeAbertura
