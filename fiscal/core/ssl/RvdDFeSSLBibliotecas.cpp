// The back-ends the facade can choose, registered in one place that none of them includes.
#include "fiscal/core/ssl/RvdDFeCapicom.h"
#include "fiscal/core/ssl/RvdDFeHttpIndy.h"
#include "fiscal/core/ssl/RvdDFeHttpOpenSSL.h"
#include "fiscal/core/ssl/RvdDFeHttpWinApi.h"
#include "fiscal/core/ssl/RvdDFeOpenSSL.h"
#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/ssl/RvdDFeWinCrypt.h"
#include "fiscal/core/ssl/RvdDFeXsLibXml2.h"
#include "fiscal/core/ssl/RvdDFeXsMsXml.h"
#include "fiscal/core/ssl/RvdDFeXsMsXmlCapicom.h"

namespace dfe {

void RegistrarBibliotecas()
{
    TDFeOpenSSL::Registrar();
    TDFeCapicom::Registrar();
    TDFeWinCrypt::Registrar();
    TDFeHttpWinHttp::Registrar();
    TDFeHttpOpenSSL::Registrar();
    TDFeHttpIndy::Registrar();
    TDFeSSLXmlSignMsXml::Registrar();
    TDFeSSLXmlSignMsXmlCapicom::Registrar();
    TDFeSSLXmlSignLibXml2::Registrar();
}

} // namespace dfe
