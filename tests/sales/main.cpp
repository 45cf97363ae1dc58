#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/TestingMain.h"

int main(int argc, char** argv)
{
    // No dialog may wait for the user while the connection holds a write transaction open.
    vcltest::SetDialogGuard([]() -> QString {
        if (dadosF && dadosF->Dados && dadosF->Dados->Connected() && dadosF->Dados->InTransaction())
            return QStringLiteral("a write transaction is open");
        return QString();
    });
    return vcltest::RunTests(argc, argv);
}
