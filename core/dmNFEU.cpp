#include "core/dmNFEU.h"

TdmNFEF* dmNFEF = nullptr;

TdmNFEF::~TdmNFEF()
{
    if (dmNFEF == this) dmNFEF = nullptr;
}
