// The desktop program.

#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/Forms.h"

#ifdef MIRAV_WITH_CATALOG
#include "catalog/CatalogScreens.h"
#endif
#ifdef MIRAV_WITH_PEOPLE
#include "people/PeopleScreens.h"
#endif
#ifdef MIRAV_WITH_SALES
#include "sales/SalesScreens.h"
#endif

int main(int argc, char** argv)
{
    // Has to exist before RunMirav, which works through Application, and outlives all that
    // RunMirav creates.
    TQtApplication app(argc, argv);
    // Runs after the core screens are registered; RunMirav takes ownership of the returned window.
    return RunMirav([] {
#ifdef MIRAV_WITH_CATALOG
        catalog::RegisterScreens();
#endif
#ifdef MIRAV_WITH_PEOPLE
        PeopleScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SALES
        SalesScreens::RegisterScreens();
#endif
        return new TprincipalF(nullptr);
    });
}
