#include "platform/vcl/TestingMain.h"
#include "tests/support/WriteTransactionGuard.h"

int main(int argc, char** argv)
{
    // No dialog may wait for the user and no control be read while the connection holds a write
    // transaction open.
    testsupport::GuardWriteTransactions();
    return vcltest::RunTests(argc, argv);
}
