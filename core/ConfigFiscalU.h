#pragma once
// The shared routines that carry the fiscal settings file into the components that use it: the
// fiscal data module's NF-e and CT-e components, the main data module's mail component, and the
// station's NFC-e printer as the current printer.

#include <QString>
#include <QStringList>

namespace FuncoesU {

// Settings of the company's fiscal settings file into the NF-e and CT-e components of dmNFEF. When the
// installation has several companies ("nfe2.ini" exists) the company chooser asks which one;
// another company than the one in use loads that company's file. Sets
// dadosF->FiscalCompanyNumber to the company loaded (1 for "nfe.ini").
void LoadNfeSettings();

// The [Email] account of "nfe.ini" (one account per installation, whatever the company in use)
// into dadosF->RERuZuze1, with the company's trade name as the sender name and the Mensagem
// text as the body. The component's bodies are added to, not cleared first.
void LoadMailSettings();

// Makes the station's NFC-e printer (CAD_ECF.ECF_IMPRESSORA_NFCE, kept in
// dadosF->NfcePrinterName) the current printer.
void SelectNfcePrinter();

// Which printer SelectNfcePrinter makes current: the index of the first whose upper-cased name
// is the stored name exactly (a name stored in lower case matches none), or -1 when the current
// printer already is that one or none matches.
int NfcePrinterIndex(const QStringList& printers, const QString& current, const QString& stored);

} // namespace FuncoesU
