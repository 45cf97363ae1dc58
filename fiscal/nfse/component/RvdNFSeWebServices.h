#pragma once
// The service container of the NFS-e component: the flows the component's entry points hand the
// list to. Until the services are in place every flow refuses with a clear message, after the
// component's own checks have run.

#include <QString>

namespace nfse {

class TRvdNFSe;

class TWebServices {
public:
    explicit TWebServices(TRvdNFSe& owner);
    virtual ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TRvdNFSe& Owner() const { return FOwner; }

    // Sends the list as one batch and queries it as configured.
    virtual bool SendAndQueryBatch(const QString& ALote);
    // Generates the NFS-e of the list, one call per NFS-e.
    virtual bool Generate(int ARps, int ALote);
    // Cancels an NFS-e; an empty number is the first document's.
    virtual bool Cancel(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                        const QString& AMotivoCancelamento, const QString& ANumLote);

private:
    TRvdNFSe& FOwner;
};

} // namespace nfse
