#pragma once
// The request object of httpWinHttp.

#include "fiscal/core/ssl/RvdWinReqRespClass.h"

namespace dfe {

class TRvdWinHTTPReqResp : public TRvdWinReqResp {
public:
    // The HTTP status is not judged here.
    void Execute(QByteArray& resposta) override;
    using TRvdWinReqResp::Execute;
};

} // namespace dfe
