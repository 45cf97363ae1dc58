#pragma once
// The scale driver: model, port and reading interval, and the reading handler. Activating it
// opens its port; the weighing protocols are spoken once readings are requested.

#include "platform/devices/Ports.h"

#include <QString>
#include <functional>

namespace devices {

enum TScaleModel { balFilizola, balToledo };

class TScale {
public:
    explicit TScale(TPortOpener opener = DefaultPortOpener());
    ~TScale();
    TScale(const TScale&) = delete;
    TScale& operator=(const TScale&) = delete;

    TScaleModel Model = balFilizola;
    QString Port = QStringLiteral("COM1");
    int ReadInterval = 400;   // ms
    // A reading: the weight (negative codes for scale states) and the raw answer.
    std::function<void(double weight, const QString& answer)> OnLePeso;

    bool Active() const { return link_ != nullptr; }
    // Throws rtl::Exception ("Balança não conectada. ...") when the port cannot be opened.
    void SetActive(bool on);

private:
    TPortOpener opener_;
    std::unique_ptr<TDevicePort> link_;
};

}  // namespace devices
