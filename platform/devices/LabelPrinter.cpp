/*
 * Keeps one port link for label jobs, where a non-null link_ is the active state that switching
 * and sending both go by.
 */
#include "platform/devices/LabelPrinter.h"

#include "platform/rtl/SysUtils.h"

namespace devices {

TLabelPrinter::TLabelPrinter(TPortOpener opener) : opener_(std::move(opener)) {}

TLabelPrinter::~TLabelPrinter() { SetActive(false); }

void TLabelPrinter::SetActive(bool on)
{
    // Port is read only when switching on, so a change made while active waits for the next
    // activation.
    if (on == Active()) return;
    if (on) {
        link_ = OpenDevicePort(opener_, Port, QStringLiteral("Impressora de etiquetas não conectada. "));
        return;
    }
    link_->Close();
    link_.reset();
}

void TLabelPrinter::Send(const QByteArray& commands)
{
    if (!link_) throw rtl::Exception(QStringLiteral("A impressora de etiquetas não está ativa."));
    link_->Write(commands);
}

} // namespace devices
