/*
 * Holds the global module pointer, which a module's destructor clears if it points there.
 */
#include "core/dmNFEU.h"

#include "platform/rtl/SysUtils.h"

TdmNFEF* dmNFEF = nullptr;

TdmNFEF::~TdmNFEF()
{
    if (dmNFEF == this) dmNFEF = nullptr;
}

rtl::TDateTime TdmNFEFSettings::CertificateExpiry()
{
    throw rtl::Exception(QStringLiteral("Nenhum certificado digital carregado."));
}
