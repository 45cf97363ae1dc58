#include "platform/devices/Scale.h"

namespace devices {

TScale::TScale(TPortOpener opener) : opener_(std::move(opener)) {}

TScale::~TScale() { SetActive(false); }

void TScale::SetActive(bool on)
{
    if (on == Active())
        return;
    if (on) {
        link_ = OpenDevicePort(opener_, Port, QStringLiteral("Balança não conectada. "));
        return;
    }
    link_->Close();
    link_.reset();
}

}  // namespace devices
