// The desktop program.

#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/Forms.h"

int main(int argc, char** argv)
{
    TQtApplication app(argc, argv);
    return RunMirav([] { return new TprincipalF(nullptr); });
}
