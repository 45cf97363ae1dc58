#include "pos/CertificadoPdvRules.h"

namespace CertificadoPdvRules {

TCertificadoLinha Linha(const QString& serial, rtl::TDateTime expiry, rtl::TDateTime today)
{
    TCertificadoLinha l;
    const rtl::TDateTime day = rtl::DateOf(expiry);
    if (serial.trimmed().isEmpty() || rtl::DateOf(today) - day > 1000) return l;
    l.Visible = true;
    l.Expired = rtl::DateOf(today) >= day;
    l.Text = (l.Expired ? QStringLiteral(" Certificado expirado dia: ") : QStringLiteral(" Certificado válido até: ")) +
             rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), day);
    return l;
}

} // namespace CertificadoPdvRules
