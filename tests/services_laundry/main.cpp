/*
 * Hands the command line to the shared test runner and returns its result as the exit code.
 */
#include "platform/vcl/TestingMain.h"

int main(int argc, char** argv) { return vcltest::RunTests(argc, argv); }
