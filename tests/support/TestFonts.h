#pragma once
// Test programs draw with the program's own fonts only (tests/support/fonts.conf), whatever else
// the machine has installed, also when a test binary is run by hand. Call before the application
// object is created.

#include <QByteArray>

namespace testsupport {

inline void UsePrivateFontConfig()
{
#ifdef MIRAV_TEST_FONTCONFIG
    qputenv("FONTCONFIG_FILE", QByteArray(MIRAV_TEST_FONTCONFIG));
#endif
}

} // namespace testsupport
