#pragma once
// The certificate line of the point of sale: whether it shows, its text and its colour, from the
// NF-e component's certificate serial and expiry date.

#include "platform/rtl/DateUtils.h"

#include <QString>

#include <optional>

namespace CertificadoPdvRules {

struct TCertificadoLinha {
    bool Visible = false;
    QString Text;
    bool Expired = false; // red; navy otherwise
};

// Without a serial, or expired more than 1000 days ago, nothing shows; else " Certificado válido
// até: " or, from the expiry day on, " Certificado expirado dia: " with the date.
TCertificadoLinha Linha(const QString& serial, rtl::TDateTime expiry, rtl::TDateTime today);

} // namespace CertificadoPdvRules
