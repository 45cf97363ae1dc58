#pragma once
// The least of the NFS-e component the DANFSE needs: the loaded NFS-e, the provider's and the web
// services' line-break markers, the file key of an NFS-e and the link to its print component, and
// the base of that print component with its settings.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/model/nfsNFSe.h"

#include <deque>

namespace nfse {

class ERvdNFSeException : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

class TRvdNFSeDANFSeClass;

// The provider's parameters: setting the city code reads the provider's file (the provider's
// name + ".ini" in PathIniProvedor), whose [Geral] QuebradeLinha is its line-break marker.
class TGeralConfNFSe {
public:
    QString Provedor;
    QString PathIniProvedor;
    int CodigoMunicipio() const { return FCodigoMunicipio; }
    void SetCodigoMunicipio(int codigo);
    // Trimmed; "ENTER" stands for a carriage return and line feed; empty without the key.
    QString QuebradeLinha() const { return FQuebradeLinha; }

private:
    int FCodigoMunicipio = 0;
    QString FQuebradeLinha;
};

struct TWebServicesConf {
    // Copied from the provider's marker each time the web services prepare a call.
    QString QuebradeLinha;
    int UFCodigo = 0; // the state's IBGE code
};

struct TArquivosConfNFSe {
    // File names from the long key (BuildNfseKey).
    bool NomeLongoNFSe = false;
};

struct TConfiguracoesNFSe {
    TGeralConfNFSe Geral;
    TWebServicesConf WebServices;
    TArquivosConfNFSe Arquivos;
};

struct TNotaFiscal {
    TNFSe NFSe;
};

class TRvdNFSe : public rvd::TRvdComponent {
public:
    explicit TRvdNFSe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSe() override;

    std::deque<TNotaFiscal> NotasFiscais;
    TConfiguracoesNFSe Configuracoes;
    TRvdNFSeDANFSeClass* DANFSE() const { return FDANFSE; }
    void SetDANFSE(TRvdNFSeDANFSeClass* danfse);

    // The key of an NFS-e's file names: Numero, or the RPS number when it is empty; the long key
    // with the long-name option, else the number and the RPS series. Raises without an NFS-e.
    QString NFSeFileKey(const TNFSe* nfse) const;

protected:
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
