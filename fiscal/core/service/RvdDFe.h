#pragma once
// The base of every fiscal document component: its configuration and its certificate and
// transport facade, the links to a mail component and a fiscal integrator, the log and
// transmission events, saving files, e-mail, and the lookups in the services file and in the
// schema folder.

#include "fiscal/core/service/RvdDFeBase.h"
#include "fiscal/core/service/RvdDFeConfiguracoes.h"
#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdComponent.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QIODevice;

namespace rvd {
class TRERuZuze;
class TRvdIntegrador;
} // namespace rvd

namespace dfe {

using TRvdDFeOnTransmit =
    std::function<void(const QString& Dados, const QString& URL, const QString& SoapAction, const QString& MimeType,
                       QString& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
using TRvdDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const QString& URL, const QString& DadosEnviados,
                       const QString& SoapAction, bool& Retentar, bool& Tratado)>;
using TRvdGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;

// The mail component is not a TRvdComponent of its own: this holder is what the component
// links to, and it tells the component when it goes away.
class TRvdMail : public rvd::TRvdComponent {
public:
    explicit TRvdMail(rvd::TRvdComponent* owner = nullptr);
    ~TRvdMail() override;
    rvd::TRERuZuze& Mail() { return *FMail; }

private:
    std::unique_ptr<rvd::TRERuZuze> FMail;
};

class TRvdDFe : public TRvdDFeBase {
public:
    // A derived component passes iniciar = false and calls Init from its own constructor, so
    // that its CreateConfiguration is the one used.
    explicit TRvdDFe(rvd::TRvdComponent* AOwner = nullptr, bool iniciar = true);
    ~TRvdDFe() override;

    TConfiguracoes& Configuracoes() const { return *FConfiguracoes; }
    TDFeSSL& SSL() const override { return *FSSL; }
    bool HasSSL() const override { return FSSL != nullptr; }

    TRvdMail* MAIL() const { return FMAIL; }
    void SetMAIL(TRvdMail* value);
    rvd::TRvdIntegrador* Integrador() const { return FIntegrador; }
    void SetIntegrador(rvd::TRvdIntegrador* value);

    TRvdDFeOnTransmit OnTransmit;
    TRvdDFeOnTransmitError OnTransmitError;
    std::function<void()> OnStatusChange;
    TRvdGravarLog OnGerarLog;
    const TDFeSSLAntesDeAssinar& OnAntesDeAssinar() const { return FSSL->AntesDeAssinar; }
    void SetOnAntesDeAssinar(const TDFeSSLAntesDeAssinar& value) { FSSL->AntesDeAssinar = value; }

    // Writes the file whole or not at all (a temporary beside it, then renamed). False when it
    // failed and the log handler took the failure. A copy (Copia: the exchanges with the
    // authority, a draft) is written in place, without the temporary file and the wait for the disk.
    bool Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath = QString(),
                bool ConteudoEhUTF8 = true, bool Copia = false);

    virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                             const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                             QIODevice* StreamNFe = nullptr, const QString& NomeArq = QString(),
                             const QStringList* sReplyTo = nullptr);

    void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL);
    void LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL)
    {
        LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, URL);
    }
    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL);
    virtual double LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                     const QString& NomeServico, double VersaoBase);
    virtual QString LerURLDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase);

    virtual void LoadServiceParams(bool somenteSeNaoCarregado = true);
    virtual QString SchemaNameForEvent(const QString& NomeServico);
    virtual QString SchemaVersionFromFileName(const QString& NomeArquivo) const;
    virtual QString VersionToText(double versao) const;
    virtual double TextToVersion(const QString& texto) const;
    // path: the local file name, or empty when no schema file qualifies.
    virtual void FindSchemaFile(const QString& NomeSchema, double& Versao, QString& path);
    QString GetNomeModeloDFe() override;
    virtual QString GetNameSpaceURI();

    void FazerLog(const QString& Msg, bool& Tratado);
    // Logs "ERRO: " and the message, then raises ERvdDFeException unless the handler took it.
    void GerarException(const QString& Msg, const std::exception* causa = nullptr);

    const rtl::TMemIniFile& ServicosIni() const { return FServicosIni; }

protected:
    virtual std::unique_ptr<TConfiguracoes> CreateConfiguration();
    void Init();
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
    std::unique_ptr<TDFeSSL> FSSL;
    TRvdMail* FMAIL = nullptr;
    rvd::TRvdIntegrador* FIntegrador = nullptr;
    QStringList FListaDeArquivosXSD;
    QString FPathListaDeArquivosXSD;
    rtl::TMemIniFile FServicosIni;
    bool FServicosCarregados = false;
    QString FSeparadorVersao;
};

// The text of a caught exception.
QString MensagemDe(const std::exception& e);

} // namespace dfe
