// The desktop program.

#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/Forms.h"

#ifdef MIRAV_WITH_CATALOG
#include "catalog/CatalogScreens.h"
#endif

int main(int argc, char** argv)
{
    TQtApplication app(argc, argv);
    return RunMirav([] {
#ifdef MIRAV_WITH_CATALOG
        catalog::RegisterScreens();
#endif
        return new TprincipalF(nullptr);
    });
}
