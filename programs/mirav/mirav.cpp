// The desktop program.

#include "core/DadosU.h"
#include "core/dmNFEU.h"
#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/InputScript.h"
#include "programs/mirav/MiravScreens.h"

#ifdef MIRAV_WITH_FISCAL_ISSUING
#include "fiscal/issuing/dmNFEU.h"

#include <memory>
#endif

// Has two optional parts, the input script taken from the environment and the fiscal module, and
// leaves the rest of the program to RunMirav.
int main(int argc, char** argv)
{
    TQtApplication app(argc, argv);
    vcl::StartInputScriptFromEnvironment();
    // Stays default-constructed when MIRAV_WITH_FISCAL_ISSUING is not defined.
    TFiscalModuleFactory fiscalModule;
#ifdef MIRAV_WITH_FISCAL_ISSUING
    // The fiscal data module with its components, configured from nfe.ini of the station's folder.
    fiscalModule = []() -> std::unique_ptr<TdmNFEF> {
        auto module = std::make_unique<issuing::TdmNFEF>(dadosF->WorkingFolder());
        // The global only borrows the module, whose ownership leaves with the returned pointer.
        issuing::dmNFEF = module.get();
        return module;
    };
#endif
    return RunMirav(
        [] {
            RegisterMiravScreens();
            return new TprincipalF(nullptr);
        },
        QString(), fiscalModule);
}
