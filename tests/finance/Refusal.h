#pragma once
// The message of the error a write raises; empty when it raised none.

#include "platform/rtl/SysUtils.h"

#include <QString>

#include <exception>
#include <functional>

namespace financetest {

inline QString Refusal(const std::function<void()>& run)
{
    try {
        run();
    } catch (const rtl::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace financetest
