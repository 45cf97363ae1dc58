#pragma once
// The sale screens a test opened, closed as the program closes them: an edit of the screen's
// customer in progress cancelled first, and the line form, which lives as long as the program and
// is bound to the test's database, with them.

#include "platform/data/DBTables.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"

namespace testsupport {

inline void CloseSaleScreens()
{
    if (cadVendaF) {
        if (cadVendaF->tbClientes->Active() && cadVendaF->tbClientes->State() != dsBrowse)
            cadVendaF->tbClientes->Cancel();
        delete cadVendaF;
        cadVendaF = nullptr;
    }
    delete CadVendaItemF;
    CadVendaItemF = nullptr;
}

} // namespace testsupport
