#pragma once
// How the fiscal document manager opens and closes, without a form: the opening modes its callers
// ask for, the company whose fiscal settings it applies, the sale's pending rows it replaces
// before generating, and the start of the queue program when it closes.

#include "core/LoginU.h"

#include <QString>

#include <functional>

namespace cadNFeAbertura {

// The opening mode of one manager instance.
struct TAbertura {
    bool ModoConsulta = true; // stays open for browsing; false: generates or prints and may close itself
    int TipoNotaGerar = 0;    // 0 NF-e, 1 NFC-e, 2 CT-e, 3 MDF-e
    int NotaGerar = -1;       // the sale to generate or show; -1 none
    int NotaImprimir = -1;    // the sale whose NFC-e is printed; -1 none
};

// The main menu: every document.
TAbertura Browse();
// The sale screen: its model (0 to 3), its sale (-1 none) and whether the sale's NF-e was sent or
// cancelled already (it is then shown, not generated).
TAbertura FromSaleScreen(int modelo, int venda, bool notaExistente);
// The main window, on the queue's signal: print the sale's NFC-e.
TAbertura Print(int venda);

// The company whose settings apply at opening. Browsing: the list row's company, else the first
// company. Generating or printing: with nfe2.ini the chooser's answer when it differs from the first
// company (0 is no choice). An empty or "0" choice is company 1.
QString CompanyToApply(bool modoConsulta, const QString& rowCompany, int codEmpresaAtual, bool severalCompanies,
                       const std::function<int()>& chooser);

// Before the NFC-e of a sale is generated, its rows that never reached the authority give way:
// neither transmitted nor cancelled (an empty mark counts as not) and not marked sent (those are
// resumed by "F4 - Transmitir"). Other kinds, and the show mode, delete nothing. The rows deleted.
int DeletePendingRows(TDatabase* db, const TAbertura& abertura);

// The queue program a closing manager starts: only with EMPRESA_USAFILA "S", only the installed
// one beside the running program (whatever the current folder holds), and never a second one
// while its window is up.
inline const QString kFilaProgram = QStringLiteral("Fila.exe");
inline const QString kFilaWindow = QStringLiteral("Fila Mirav");
// True when the installation uses the queue program and it is installed (the manager is then
// brought to the front); the program is started when its window is not up.
bool StartQueueProgram(const QString& usaFila, const LoginHooks::TFilaLauncher& launcher);

// The message of the print mode when the sale's NFC-e is missing or not transmitted.
QString NotTransmittedText(int venda);

} // namespace cadNFeAbertura
