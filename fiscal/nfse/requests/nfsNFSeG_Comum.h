#pragma once
// The provider families and small texts the request builds share.

#include "fiscal/nfse/writers/ProviderSet.h"

#include <QString>

namespace nfse::pedidos {

using enum TnfseProvedor;

inline constexpr TnfseProvedores kAgili{proAgili, proAgiliv2};
inline constexpr TnfseProvedores kInfisc{proInfisc, proInfiscv11};
inline constexpr TnfseProvedores kDSF{proIssDSF, proCTA};
inline constexpr TnfseProvedores kSP{proSP, proNotaBlu};
// The ABRASF version 1 providers that group the CNPJ as version 2 does.
inline constexpr TnfseProvedores kCnpjAgrupadoEmV1{proISSNET, proActcon};

// Governa's city of file version 4.
inline constexpr int kGovernaVersao4 = 3104007;

inline QString Logico(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace nfse::pedidos
