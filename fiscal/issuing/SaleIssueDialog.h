#pragma once
// The issue dialog as the sale-to-document builder presets it (fiscal remark, CND warning,
// proposed number, issue date, CFOP and nature list), and its answers read back for
// BuildSaleFiscalDocument.

#include "fiscal/issuing/SaleDocumentRules.h"
#include "fiscal/issuing/SaleFiscalBuilder.h"

class TcadNF_EmissorF;
class TDatabase;
class TdadosF;

namespace issuing {

struct TIssuePresets {
    QString FiscalRemark;
    sale::TCndWarning Cnd;
    int Number = 1;
    QString Cfop;
    QStringList Natures;
    bool Complementary = false; // "2 - COMPLEMENTAR": approximate taxes unchecked
    bool ModeKeys = false;      // EMPRESA_NFE_MODOS_TECLADO: Shift and Ctrl change the declared values
    bool ReducedMode = false;   // ANEXOII_SECAOI_TANELAI_DESC filled: Ctrl declares the reduced value
};

// Reads the company and the sale; the number is the proposal of ProposedNumber.
TIssuePresets IssuePresets(TDatabase& db, int companyCode, int sale, bool nfce, int stationSeries,
                           rtl::TDateTime today);
void PresetIssueDialog(TcadNF_EmissorF& dialog, const TIssuePresets& presets, rtl::TDateTime now);
// The justification of a contingency issue: "Servidor da Sefaz Indisponível!" offered, asked again
// until it has 15 characters; false when the user gives up.
bool AskContingencyJustification(QString& justification);
// What the dialog answered; the justification of a contingency issue is asked apart.
TIssueAnswers IssueAnswersFrom(const TcadNF_EmissorF& dialog);
// A build's answers on the data module: the dialog's OK and "Desconto na Nota.", the TXT lines,
// "Nota sem produto fiscal!", and NotaFiscalAtual back to -1 unless the document was built.
void RecordBuildState(TdadosF& dados, const TIssueAnswers& answers, const TBuildResult& result);

} // namespace issuing
