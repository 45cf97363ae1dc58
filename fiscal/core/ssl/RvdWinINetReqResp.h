#pragma once
// The request object of httpWinINet, the transport the program uses.

#include "fiscal/core/ssl/RvdWinReqRespClass.h"

namespace dfe {

class TRvdWinINetReqResp : public TRvdWinReqResp {
public:
    // An exchange that brings no body is a failure, whatever its status.
    void Execute(QByteArray& resposta) override;
    using TRvdWinReqResp::Execute;
};

} // namespace dfe
