#include "fiscal/nfse/component/RvdNFSeWebServices.h"

#include "fiscal/nfse/NFSeException.h"

namespace nfse {

namespace {

[[noreturn]] void Indisponivel()
{
    throw ERvdNFSeException(QStringLiteral("O envio de NFS-e ainda não está disponível."));
}

} // namespace

TWebServices::TWebServices(TRvdNFSe& owner) : FOwner(owner) {}

TWebServices::~TWebServices() = default;

bool TWebServices::SendAndQueryBatch(const QString&) { Indisponivel(); }

bool TWebServices::Generate(int, int) { Indisponivel(); }

bool TWebServices::Cancel(const QString&, const QString&, const QString&, const QString&) { Indisponivel(); }

} // namespace nfse
