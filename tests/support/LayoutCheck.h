#pragma once
// A screen as a person sees it: every caption whole and no control lying over another
// (vcltest::LayoutFaults), with the faults named when it fails.

#include "platform/vcl/Testing.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline ::testing::AssertionResult NoLayoutFaults(const QWidget* window)
{
    const QStringList faults = vcltest::LayoutFaults(window);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace testsupport
