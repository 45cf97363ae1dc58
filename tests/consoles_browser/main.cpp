/*
 * Installs the write-transaction guard, then passes the command line to the runner.
 */
#include "platform/vcl/TestingMain.h"
#include "tests/support/WriteTransactionGuard.h"

int main(int argc, char** argv)
{
    testsupport::GuardWriteTransactions();
    return vcltest::RunTests(argc, argv);
}
