// The NFS-e document model.

#include "fiscal/nfse/model/nfsNFSe.h"

namespace nfse {

TNFSe::TNFSe() : Femail(std::make_unique<TemailCollection>()) {}

void TNFSe::SetEmail(std::unique_ptr<TemailCollection> lista)
{
    Femail = lista ? std::move(lista) : std::make_unique<TemailCollection>();
}

} // namespace nfse
