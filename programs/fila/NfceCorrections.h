#pragma once
// The corrections of the NFC-e model after its text is read, the payment table from the sale's
// receivables and the decisions of the transmission's outcome, free of widgets and of the
// database: the issue routine reads the rows into these structures.

#include "fiscal/core/codes/dfeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nfe {
class TNFe;
}

namespace fila {

// ---- Payments --------------------------------------------------------------------------------

// One receivable row of the sale (hidden rows left out), in the order of the sale's receivables.
struct TReceivable {
    double Dinheiro = 0, Juros = 0, TrocoDinheiro = 0, Cheque = 0, Banco = 0, Credito = 0, CredCli = 0, Deposito = 0,
           Boleto = 0;
    QString Autorizacao; // card authorisation
};
struct TPayment {
    dfe::TdfeFormaPagamento tPag = dfe::fpDinheiro;
    rtl::Currency vPag;
    bool Card = false; // the card group: "99999999999999", bcOutros, the authorisation, not integrated
    QString cAut;
    bool operator==(const TPayment&) const = default;
};
struct TPayments {
    QList<TPayment> List;
    bool BillingReset = false; // more than the total paid: billing of the whole total, no instalment
};
TPayments NfcePayments(const QList<TReceivable>& rows, rtl::Currency vNF);
// Writes them into the model; nFat of a reset billing is the key's numeric code.
void ApplyPayments(nfe::TNFe& m, const TPayments& p, const QString& chave);

// ---- Corrections -----------------------------------------------------------------------------

// The PIS/COFINS rows of an item's tax table (PISCOFINS), in the order of their start.
struct TPisCofinsRow {
    QString Imposto;      // "PIS" or "COFINS"
    QString EntradaSaida; // "SAÍDA" for sales
    QString Cst;
    double Incidencia = 0;
    bool Ended = false; // FIM_VIGENCIA set
};
// The row of CAD_PISCOFINS for the company and the product's NCM.
struct TCadPisCofins {
    bool Found = false;
    int CstPis = 0, CstCofins = 0;
    double AliqPis = 0, AliqCofins = 0;
};
// The sale row an item was written from.
struct TItemRow {
    QString CodProduto, ProdTipoItem, Cst;
    double BcIcmsSt = 0, VlIcmsSubst = 0, PcIpi = 0, VlIpi = 0, VlVendido = 0;
    TCadPisCofins CadPisCofins;
    QList<TPisCofinsRow> PisCofins;
};
struct TCorrectionInput {
    // The sale, on its first row.
    double Frete = 0, Seguro = 0, Outras = 0, Ipi = 0, BcSubst = 0, VlSubst = 0;
    QString FirstCsosn;         // CSOSN of the first row's tax table
    bool CliSubstituto = false; // of the first row's customer
    bool ProdutorSN = false;    // the customer is a rural producer
    QString Crt, CrtEsp;        // of the company
    int Year = 0;               // today's
    QList<TItemRow> Rows;       // one per document item, in order
};
// The totals, each item, the PIS and COFINS totals. The document's ICMS base and value
// are the sums of the items' ICMS groups.
void CorrectModel(nfe::TNFe& m, const TCorrectionInput& in);

// ---- Completion and outcome ------------------------------------------------------------------

// The CSC identifier sent: "000001" when the setting is empty or all zeros.
QString IdCscToSend(const QString& id);
// "NFCE-" + number + "_" + "HH-MM-SS" + ".XML".
QString PendingName(int number, rtl::TDateTime now);
// The additional information: the observation (first "#13" made a blank, accents stripped), the
// order number, the Simples sentence for a company of CRT 1 and the consumer notice.
QString InfCpl(const QString& crt, bool notaObsNfe, const QString& observacao, const QString& nf,
               const QString& obsProcon);
extern const QString kSimplesSentence;

enum class TOutcome {
    Authorised, // a protocol
    Retry,      // the number is already used or voided: counter + 1, the job again
    Refused,    // any other failure
    NoProtocol, // sent, no protocol and no failure
};
TOutcome OutcomeOf(const QString& nProt, const QString& failure);
// "DD/MM/YYYY HH:MM:SS".
QString ReciboText(rtl::TDateTime dhRecbto);
// The validation failure file: "c:\rivurudi\erros\FILA " + date digits + "-" + time digits + ".txt".
QString ValidationErrorFileName(rtl::TDateTime now);
QString ValidationErrorLine(const QString& message); // "FILA - FALHA AO VALIDAR: " + message
// A failure's reason on one line, for the document's row and the job log: its lines trimmed and
// joined with " - ", the empty ones left out (a transmission failure began with a line break, and
// the manager and the log showed nothing of it).
QString OneLineReason(const QString& failure);

} // namespace fila
