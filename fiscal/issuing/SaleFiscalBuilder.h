#pragma once
// BuildSaleFiscalDocument: one sale into an NF-e or NFC-e. The caller shows the issue dialog and
// passes its answers; the routine reads the sale's rows, builds the whole document in memory
// (TXT, model, XML text), then writes the XML file and, in one transaction, the registry row,
// the taken number, the sale's document slot and the declared columns of its lines. An early stop
// or a failure writes nothing to the database; the TXT file stays as a trace.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace nfe {
class TNFe;
}

namespace issuing {

struct TIssueAnswers {
    bool Confirmed = false; // OK pressed
    int Number = 0;
    QString SeriesText;
    bool Contingency = false;
    QString Justification; // typed in contingency, at least 15 characters
    bool DiscountOnNote = false, NoApproxTaxes = false;
    QString Nature; // the nature chosen in the dialog
    QString FiscalRemark;
    rtl::TDateTime IssueDateTime = 0, ExitDate = 0;
    bool Shift = false, Ctrl = false; // the keyboard when OK was pressed
};

struct TBuildEnvironment {
    int CompanyCode = 1;
    int UserCode = 0;
    QString XmlFolder; // "c:\rivurudi\mirav\nfe\" on a station
    rtl::TDateTime Now = 0;
    int TpAmb = 2; // the environment of the settings applied to the component
    QString ProgramVersion;
    bool FormsMode = false; // PaymentFormsMode
    // The technical-responsible group: installation settings, left out without a CNPJ.
    QString RespTecCnpj, RespTecContato, RespTecEmail, RespTecFone;
};

// The technical-responsible group from section [ResponsavelTecnico] (CNPJ, Contato, Email, Fone) of
// the installation settings file; all empty when it is missing.
void LoadTechnicalResponsible(TBuildEnvironment& env);

enum class TBuildOutcome {
    Cancelled,
    Transmitted,
    NoAccountantCity,
    BadJustification,
    NumberTaken,
    TxtUnreadable,
    NoFiscalProduct,
    Built
};

struct TBuildResult {
    TBuildOutcome Outcome = TBuildOutcome::Cancelled;
    QString Message; // shown by the caller when not empty
    int RegistryCode = 0;
    QString Key, XmlPath, TxtPath;
    QStringList TxtLines; // the TXT as saved, also after a stop that followed it
    int Series = 0;
};

// kind: 0 NF-e, 1 NFC-e. model receives the built document.
TBuildResult BuildSaleFiscalDocument(TDatabase& db, int kind, int sale, const TIssueAnswers& answers,
                                     const TBuildEnvironment& env, nfe::TNFe& model);

// The proposal of "Nº da NF": the largest number taken for the company, model and series, or
// the largest of the registry's documents when that is more (older data), plus one.
int ProposedNumber(TDatabase& db, int companyCode, bool nfce, int series);

} // namespace issuing
