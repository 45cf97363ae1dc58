#pragma once
// main() for a GoogleTest executable of screens: one application, the scripted dialogs and
// modal forms installed, failures reported to the running test, expectations checked after each.

#include "platform/vcl/Testing.h"
#include "tests/support/TestFonts.h"

#include <gtest/gtest.h>

namespace vcltest {

class TVerifyListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
};

// Fixture of screen tests: a dialog or modal form that was expected but never shown fails the test.
class TScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Verify(); }
};

inline int RunTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::UsePrivateFontConfig();
    TQtApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Install();
    SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new TVerifyListener);
    return RUN_ALL_TESTS();
}

} // namespace vcltest
