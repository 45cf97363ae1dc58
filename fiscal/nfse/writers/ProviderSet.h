#pragma once
// A set of municipal providers, one bit per ordinal of TnfseProvedor. The layout writers keep
// each list of providers that share a deviation once, as a constant of this type, so that every
// rule reads "provider in list".

#include "fiscal/nfse/model/nfsConversao.h"

#include <cstdint>
#include <initializer_list>

namespace nfse {

class TnfseProvedores {
public:
    // One past the last provider.
    static constexpr int kTamanho = int(TnfseProvedor::proMegaSoft) + 1;

    constexpr TnfseProvedores() = default;
    constexpr TnfseProvedores(std::initializer_list<TnfseProvedor> provedores)
    {
        for (const TnfseProvedor p : provedores) FBits[Palavra(p)] |= Bit(p);
    }

    constexpr bool Contem(TnfseProvedor p) const { return int(p) < kTamanho && (FBits[Palavra(p)] & Bit(p)) != 0; }

    constexpr TnfseProvedores operator|(const TnfseProvedores& o) const
    {
        TnfseProvedores r;
        r.FBits[0] = FBits[0] | o.FBits[0];
        r.FBits[1] = FBits[1] | o.FBits[1];
        return r;
    }
    constexpr bool operator==(const TnfseProvedores&) const = default;

private:
    static constexpr int Palavra(TnfseProvedor p) { return int(p) / 64; }
    static constexpr std::uint64_t Bit(TnfseProvedor p) { return std::uint64_t(1) << (int(p) % 64); }

    std::uint64_t FBits[2] = {};
};

static_assert(TnfseProvedores::kTamanho <= 128, "TnfseProvedores holds two words");

} // namespace nfse
