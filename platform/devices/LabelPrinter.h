#pragma once
// The label printer driver: model (its command language), port, and raw jobs sent while active.

#include "platform/devices/Ports.h"

#include <QByteArray>
#include <QString>

namespace devices {

enum TLabelLanguage { etqPPLA, etqPPLB, etqZPL, etqEPL2 };

class TLabelPrinter {
public:
    explicit TLabelPrinter(TPortOpener opener = DefaultPortOpener());
    ~TLabelPrinter();
    TLabelPrinter(const TLabelPrinter&) = delete;
    TLabelPrinter& operator=(const TLabelPrinter&) = delete;

    TLabelLanguage Model = etqPPLA;
    QString Port = QStringLiteral("LPT1");

    bool Active() const { return link_ != nullptr; }
    // Throws rtl::Exception ("Impressora de etiquetas não conectada. ...") when the port fails.
    void SetActive(bool on);
    // Throws rtl::Exception when inactive or when the port fails.
    void Send(const QByteArray& commands);

private:
    TPortOpener opener_;
    std::unique_ptr<TDevicePort> link_;
};

} // namespace devices
