#pragma once
// The screen tests' guard: no dialog may wait for the user and no control's value be read while
// the program's connection holds a write transaction open.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Testing.h"

namespace testsupport {

inline void GuardWriteTransactions()
{
    vcltest::SetDialogGuard([]() -> QString {
        if (dadosF && dadosF->Dados && dadosF->Dados->Connected() && dadosF->Dados->InTransaction())
            return QStringLiteral("a write transaction is open");
        return QString();
    });
    vcltest::GuardControlReads(true);
}

} // namespace testsupport
