#pragma once
// The settings of a fiscal document component, in five groups: general, web services,
// certificates, files and folders, technical responsible. Setters that the certificate and
// transport facade needs push their value into the component's TDFeSSL at once.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/service/RvdDFeBase.h"
#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdComponent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace dfe {

class TConfiguracoes;

// The default mask of the writers' alert lines.
extern const QString kFormatoAlertaPadrao;

class TGeralConf : public rvd::TRvdComponent {
public:
    explicit TGeralConf(TConfiguracoes* AOwner);

    virtual void Assign(const TGeralConf& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);

    TSSLLib SSLLib() const { return FSSLLib; }
    void SetSSLLib(TSSLLib value);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    TdfeTipoEmissao FormaEmissao() const { return FFormaEmissao; }
    void SetFormaEmissao(TdfeTipoEmissao value);
    int FormaEmissaoCodigo() const { return FFormaEmissaoCodigo; }

    // Reads as the default mask when the stored one is empty or holds no placeholder.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString& value) { FFormatoAlerta = value; }

    bool Salvar = true;
    bool ExibirErroSchema = true;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    void RecomputarSSLLib();
    TSSLLib FSSLLib = libNone;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    bool FSuspenderRecalculo = false;
    TdfeTipoEmissao FFormaEmissao = teNormal;
    int FFormaEmissaoCodigo = 1;
    QString FFormatoAlerta = kFormatoAlertaPadrao;
};

class TWebServicesConf : public rvd::TRvdComponent {
public:
    explicit TWebServicesConf(TConfiguracoes* AOwner);

    virtual void Assign(const TWebServicesConf& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);
    // The services file on disk (IniServicos) when present, else the built-in one.
    virtual void LerParams();
    virtual QString ReadServicesFile() const;
    virtual QString ReadServicesResource() const;

    const QString& UF() const { return FUF; }
    // Exact abbreviation ("RS"); anything else is ignored.
    void SetUF(const QString& value);
    int UFCodigo() const { return FUFCodigo; }

    TdfeTipoAmbiente Ambiente() const { return FAmbiente; }
    void SetAmbiente(TdfeTipoAmbiente value);
    int AmbienteCodigo() const { return FAmbiente == taProducao ? 1 : 2; }

    const QString& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& value);
    const QString& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString& value);
    const QString& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& value);
    const QString& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& value);

    int Tentativas() const { return FTentativas; }
    void SetTentativas(int value) { FTentativas = value <= 0 ? 5 : value; }
    unsigned IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(unsigned value) { FIntervaloTentativas = value < 1000 ? 1000 : value; }

    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int value);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool value);
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType value);

    bool Visualizar = false;
    unsigned AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QStringList Params;
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    QString ResourceName = QStringLiteral("RvdServicos");

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    QString FUF = QStringLiteral("SP");
    int FUFCodigo = 35;
    TdfeTipoAmbiente FAmbiente = taHomologacao;
    QString FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    int FTentativas = 5;
    unsigned FIntervaloTentativas = 1000;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TSSLType FSSLType = LT_all;
};

class TCertificadosConf : public rvd::TRvdComponent {
public:
    explicit TCertificadosConf(TConfiguracoes* AOwner);

    virtual void Assign(const TCertificadosConf& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);

    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& value); // blanks removed, upper case
    // Held scrambled under a key taken from the clock; read back in clear.
    QByteArray Senha() const;
    void SetSenha(const QByteArray& value);

    bool VerificarValidade = true;

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    QByteArray FSenha;
    QByteArray FK;
};

enum TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };
QString TagOrdenacaoPathNome(TTagOrdenacaoPath t); // "(nenhum)", "CNPJ", ...

struct TDownloadConf {
    QString PathDownload;
    bool SepararPorNome = false;
    // The largest distributed document accepted once decompressed, in bytes: far above any real
    // one, so that a small compressed item cannot fill the memory.
    qint64 TamanhoMaximoDocumento = 20LL * 1024 * 1024;
};

class TArquivosConf : public rvd::TRvdComponent {
public:
    explicit TArquivosConf(TConfiguracoes* AOwner);

    virtual void Assign(const TArquivosConf& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);

    // Folders as local names with a trailing separator (Windows names of the settings mapped);
    // the empty ones become the application folder's "Docs" and "Schemas".
    QString PathSalvar() const;
    void SetPathSalvar(const QString& value) { FPathSalvar = value; }
    QString PathSchemas() const;
    void SetPathSchemas(const QString& value) { FPathSchemas = value; }
    QString IniServicos() const;
    void SetIniServicos(const QString& value) { FIniServicos = value; }

    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool value);
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool value);

    // The order of the subfolders. Empty, or filled by GetPath: GetPath follows the flags as
    // they are at each call. Filled by the caller: used as given.
    const QList<TTagOrdenacaoPath>& OrdenacaoPath() const { return FOrdenacaoPath; }
    void OrdenacaoPathAdd(TTagOrdenacaoPath item);
    void OrdenacaoPathClear();

    virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                            const QString& IE = QString(), rtl::TDateTime Data = 0,
                            const QString& ModeloDescr = QString());
    QString GetPathDownload(const QString& xNome = QString(), const QString& CNPJ = QString(),
                            const QString& IE = QString(), rtl::TDateTime Data = 0);
    QString GetPathDownloadEvento(TdfeTpEvento tipoEvento, const QString& xNome = QString(),
                                  const QString& CNPJ = QString(), const QString& IE = QString(),
                                  rtl::TDateTime Data = 0);

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    TDownloadConf DownloadDFe;

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    mutable QString FPathSalvar, FPathSchemas, FIniServicos;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    QList<TTagOrdenacaoPath> FOrdenacaoPath;
    bool FOrdenacaoDosFlags = false;
};

class TRespTecConf : public rvd::TRvdComponent {
public:
    explicit TRespTecConf(TConfiguracoes* AOwner);

    virtual void Assign(const TRespTecConf& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);

    int IdCSRT = 0;
    QString CSRT;

protected:
    TConfiguracoes* fpConfiguracoes;
};

class TConfiguracoes : public rvd::TRvdComponent {
public:
    // owner: a TRvdDFe or none; anything else raises ERvdDFeException.
    explicit TConfiguracoes(rvd::TRvdComponent* AOwner);
    ~TConfiguracoes() override;

    virtual void Assign(const TConfiguracoes& source);
    virtual void GravarIni(rtl::TMemIniFile& ini) const;
    virtual void LerIni(const rtl::TMemIniFile& ini);

    TRvdDFeBase* DFe() const { return FDFe; }
    TDFeSSL* SSL() const; // the owner's facade, or nullptr

    TGeralConf& Geral() const { return *FGeral; }
    TWebServicesConf& WebServices() const { return *FWebServices; }
    TCertificadosConf& Certificados() const { return *FCertificados; }
    TArquivosConf& Arquivos() const { return *FArquivos; }
    TRespTecConf& RespTec() const { return *FRespTec; }

    QString SessaoIni;
    QString ChaveCryptINI;

    // The folder of the running program, with a trailing separator.
    static QString ApplicationPath();

protected:
    // Called once from Init, in this order; a document kind returns its derived groups.
    virtual std::unique_ptr<TGeralConf> CreateGeral();
    virtual std::unique_ptr<TWebServicesConf> CreateWebServices();
    virtual std::unique_ptr<TCertificadosConf> CreateCertificados();
    virtual std::unique_ptr<TArquivosConf> CreateArquivos();
    virtual std::unique_ptr<TRespTecConf> CreateRespTec();
    // Creates the groups through the factories. A derived configuration passes criarGrupos =
    // false to the base constructor and calls Init from its own (a factory is virtual).
    TConfiguracoes(rvd::TRvdComponent* AOwner, bool criarGrupos);
    void Init();

private:
    TRvdDFeBase* FDFe = nullptr;
    std::unique_ptr<TGeralConf> FGeral;
    std::unique_ptr<TWebServicesConf> FWebServices;
    std::unique_ptr<TCertificadosConf> FCertificados;
    std::unique_ptr<TArquivosConf> FArquivos;
    std::unique_ptr<TRespTecConf> FRespTec;
};

// Secrets of the ini: written encrypted with the installation's key; the older scrambled forms
// still read (see GravarIni/LerIni).
namespace segredo_ini {
QString Gravar(const QByteArray& valor);
// stored: an encrypted text, else the Base64 text of the value scrambled under chave (nothing
// scrambled when chave is empty).
QByteArray LerBase64(const QString& stored, const QString& chave);
// stored: an encrypted text, else as stored when chave is empty, else the Base64 text
// scrambled under chave.
QString LerTexto(const QString& stored, const QString& chave);
} // namespace segredo_ini

} // namespace dfe
