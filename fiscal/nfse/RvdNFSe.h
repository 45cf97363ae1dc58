#pragma once
// The NFS-e component on the DFe component base, as far as its print component needs it: its
// configuration (TConfiguracoesNFSe, which loads the city's and provider's parameters), the
// loaded NFS-e, the file key of an NFS-e and the link to its print component; and the base of
// that print component with its settings.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/component/RvdNFSeConfiguracoes.h"
#include "fiscal/nfse/model/nfsNFSe.h"

#include <deque>

namespace nfse {

class TRvdNFSeDANFSeClass;

struct TNotaFiscal {
    TNFSe NFSe;
};

class TRvdNFSe : public dfe::TRvdDFe {
public:
    explicit TRvdNFSe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSe() override;

    TConfiguracoesNFSe& Configuracoes() const
    {
        return static_cast<TConfiguracoesNFSe&>(dfe::TRvdDFe::Configuracoes());
    }
    QString GetNomeModeloDFe() override { return QStringLiteral("NFSe"); }

    std::deque<TNotaFiscal> NotasFiscais;
    TRvdNFSeDANFSeClass* DANFSE() const { return FDANFSE; }
    void SetDANFSE(TRvdNFSeDANFSeClass* danfse);

    // The key of an NFS-e's file names: Numero, or the RPS number when it is empty; the long key
    // with the long-name option, else the number and the RPS series. Raises without an NFS-e.
    QString NFSeFileKey(const TNFSe* nfse) const;

protected:
    std::unique_ptr<dfe::TConfiguracoes> CreateConfiguration() override;
    void Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation) override;

private:
    TRvdNFSeDANFSeClass* FDANFSE = nullptr;
};

class TRvdNFSeDANFSeClass : public dfe::TRvdDFeReport {
public:
    explicit TRvdNFSeDANFSeClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSeDANFSeClass() override;

    TRvdNFSe* RvdNFSe() const { return FRvdNFSe; }
    // A component of another class raises "RvdDANFSe.NFSe deve ser do tipo TRvdNFSe"; linking
    // also sets the NFS-e component's DANFSE.
    void SetRvdNFSe(rvd::TRvdComponent* component);

    QString PrestLogo, Prefeitura, RazaoSocial, Endereco, Complemento, Fone, Municipio, UF, OutrasInformacaoesImp,
        InscMunicipal, EMail_Prestador, T_InscEstadual, T_InscMunicipal, T_Fone, T_Endereco, T_Complemento, T_Email,
        Atividade;
    bool Cancelada = false;
    bool ImprimeCanhoto = false;
    bool FormatarNumeroDocumentoNFSe = true;
    int TipoDANFSE = 0;
    QString Provedor = QStringLiteral("proNenhum");
    int TamanhoFonte = 6;

    // The base versions raise the operation's name.
    virtual void VisualizarDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSePDF(TNFSe* nfse = nullptr);

protected:
    void Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation) override;

private:
    TRvdNFSe* FRvdNFSe = nullptr;
};

} // namespace nfse
