#include "platform/devices/Scale.h"

#include "platform/rtl/SysUtils.h"

namespace devices {

TScale::TScale(TPortOpener opener) : opener_(std::move(opener)) {}

TScale::~TScale() { SetActive(false); }

void TScale::SetActive(bool on)
{
    if (on == Active())
        return;
    if (!on) {
        link_->Close();
        link_.reset();
        return;
    }
    try {
        link_ = opener_(Port);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(QStringLiteral("Balança não conectada. ") + e.Message());
    }
}

}  // namespace devices
