#pragma once
// What the parts of the NFS-e component (its list of RPS and NFS-e, its service container) use of
// it, without the parts themselves: its configuration (TConfiguracoesNFSe, which loads the city's
// and provider's parameters), its status, the file key of an NFS-e, the services' addresses and
// the link to its print component; and the base of that print component with its settings. The
// component that holds the parts and sends through them is TRvdNFSe (RvdNFSe.h).

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/component/RvdNFSeConfiguracoes.h"
#include "fiscal/nfse/model/nfsNFSe.h"

#include <cstdint>
#include <memory>

namespace nfse {

class TRvdNFSeDANFSeClass;
class TNotasFiscais;
class TWebServices;

// What the component is doing; every change fires OnStatusChange.
enum class TNFSeStatus : std::uint8_t {
    stIdle,
    stSending,
    stQuerying,
    stBatchSituation,
    stCancelling,
    stEmailing,
    stReserved,
    stSubstituting,
    stOpeningSession,
    stClosingSession,
    stSendingGeneric
};

class TRvdNFSeBase : public dfe::TRvdDFe {
public:
    explicit TRvdNFSeBase(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSeBase() override;

    TConfiguracoesNFSe& Configuracoes() const
    {
        return static_cast<TConfiguracoesNFSe&>(dfe::TRvdDFe::Configuracoes());
    }
    QString GetNomeModeloDFe() override { return QStringLiteral("NFSe"); }
    // The namespaces come from the provider's file.
    QString GetNameSpaceURI() override { return QString(); }
    // The schema of the service a method name names ("NFSe", "ConsNFSe"...); empty for any other.
    QString SchemaNameForEvent(const QString& NomeServico) override;
    // The core's e-mail with the status stEmailing meanwhile, back to stIdle also when it raises.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                     QIODevice* StreamNFe = nullptr, const QString& NomeArq = QString(),
                     const QStringList* sReplyTo = nullptr) override;

    // The parts, made by TRvdNFSe.
    TNotasFiscais& NotasFiscais() const { return *FNotasFiscais; }
    TWebServices& WebServices() const { return *FWebServices; }
    // The first document of the list, or nullptr.
    virtual const TNFSe* FirstDocument() const = 0;
    TRvdNFSeDANFSeClass* DANFSE() const { return FDANFSE; }
    void SetDANFSE(TRvdNFSeDANFSeClass* danfse);

    TNFSeStatus Status() const { return FStatus; }
    // Fires OnStatusChange, synchronously, only when the value changes.
    void SetStatus(TNFSeStatus value);

    // The key of an NFS-e's file names: Numero, or the RPS number when it is empty; the long key
    // with the long-name option, else the number and the RPS series. Raises without an NFS-e.
    QString NFSeFileKey(const TNFSe* nfse) const;
    // The service's address for the configured environment (empty when the provider has none);
    // versao is left as it is.
    QString ServiceURL(TnfseServico servico, double& versao) const;
    // The service's version from the services file of the core, as "0.00"; the core's lookup
    // raises what it raises.
    QString ServiceVersionText(TnfseServico servico);
    // SHA-512, in lower-case hexadecimal, of the text's characters 33 to 126 followed by the
    // issuer's access key, as the provider computes it.
    QString HashWithAccessKey(const QString& texto);

protected:
    std::unique_ptr<dfe::TConfiguracoes> CreateConfiguration() override;
    void Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation) override;

    // Set by TRvdNFSe, which owns them.
    TNotasFiscais* FNotasFiscais = nullptr;
    TWebServices* FWebServices = nullptr;

private:
    TRvdNFSeDANFSeClass* FDANFSE = nullptr;
    TNFSeStatus FStatus = TNFSeStatus::stIdle;
};

class TRvdNFSeDANFSeClass : public dfe::TRvdDFeReport {
public:
    explicit TRvdNFSeDANFSeClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSeDANFSeClass() override;

    TRvdNFSeBase* RvdNFSe() const { return FRvdNFSe; }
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
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    int TamanhoFonte = 6;

    // The RPS folders of the first document of the linked list, from the file settings.
    QString SeparatePath(const QString& APath) override;

    // The base versions raise the operation's name.
    virtual void VisualizarDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSePDF(TNFSe* nfse = nullptr);

protected:
    void Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation) override;

private:
    TRvdNFSeBase* FRvdNFSe = nullptr;
};

} // namespace nfse
