#pragma once
// The settings of the NF-e/NFC-e component: the general and file groups of the DFe configuration
// with the NF-e settings and folders, the ini section "NFe" and the services file
// "RvdNFeServicos".

#include "fiscal/core/service/RvdDFeConfiguracoes.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"

namespace dfe {

using nfe::moNFCe;
using nfe::moNFe;
using nfe::TdfeModeloDF;
using nfe::TdfeVersaoDF;
using nfe::TdfeVersaoQrCode;
using nfe::ve200;
using nfe::ve300;
using nfe::ve310;
using nfe::ve400;
using nfe::veqr000;
using nfe::veqr100;
using nfe::veqr200;

class TGeralConfNFe : public TGeralConf {
public:
    explicit TGeralConfNFe(TConfiguracoes* AOwner);

    void Assign(const TGeralConf& source) override;
    void GravarIni(rtl::TMemIniFile& ini) const override;
    void LerIni(const rtl::TMemIniFile& ini) override;

    TdfeModeloDF ModeloDF() const { return FModeloDF; }
    void SetModeloDF(TdfeModeloDF value);
    int ModeloDFCodigo() const { return FModeloDFCodigo; }
    TdfeVersaoDF VersaoDF = ve400;
    // Six digits: "12" reads "000012", a text that is not a number "000000".
    const QString& IdCSC() const { return FIdCSC; }
    void SetIdCSC(const QString& value);
    const QString& CSC() const { return FCSC; }
    void SetCSC(const QString& value) { FCSC = value.trimmed(); }

    bool AtualizarXMLCancelado = false;
    // Host name of the shared virtual authority of Rio Grande do Sul, whose status answers may
    // carry a clock an hour off outside daylight saving; empty until its public address is set.
    QString HostSVRS;
    TdfeVersaoQrCode VersaoQRCode = veqr000;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

private:
    TdfeModeloDF FModeloDF = moNFe;
    int FModeloDFCodigo = 55;
    QString FIdCSC;
    QString FCSC;
};

class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes* AOwner);

    void GravarIni(rtl::TMemIniFile& ini) const override;
    void LerIni(const rtl::TMemIniFile& ini) override;

    // Modelo 55 "NFe", 65 "NFCe", 0 the component's model; anything else no model text.
    QString GetPathNFe(rtl::TDateTime Data = 0, const QString& CNPJ = QString(), const QString& IE = QString(),
                       int Modelo = 0);
    QString GetPathInu(const QString& CNPJ = QString(), const QString& IE = QString());
    QString GetPathEvento(TdfeTpEvento tipoEvento, const QString& CNPJ = QString(), const QString& IE = QString(),
                          rtl::TDateTime Data = 0);

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    QString PathNFe;
    QString PathInu;
    QString PathEvento;
    QString PathArquivoMunicipios;
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
    explicit TConfiguracoesNFe(rvd::TRvdComponent* AOwner);

    TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CreateGeral() override;
    std::unique_ptr<TArquivosConf> CreateArquivos() override;
};

} // namespace dfe
