#pragma once
// The exception of the NFS-e documents, with a Portuguese message the caller shows as it is.

#include "fiscal/core/util/RvdDFeException.h"

namespace nfse {

class ERvdNFSeException : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

} // namespace nfse
