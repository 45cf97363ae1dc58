#pragma once
// The exception of the whole fiscal document layer.

#include "platform/rtl/SysUtils.h"

class ERvdDFeException : public rtl::Exception {
public:
    // The message is taken to the program's native text form (already native here).
    explicit ERvdDFeException(const QString& msg);
    // Uses the message as it is.
    static ERvdDFeException CreateDef(const QString& msg);
};
