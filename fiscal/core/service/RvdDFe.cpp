#include "fiscal/core/service/RvdDFe.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rtl/Classes.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSaveFile>

namespace dfe {

QString MensagemDe(const std::exception& e)
{
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromLocal8Bit(e.what());
}

TRvdMail::TRvdMail(rvd::TRvdComponent* owner) : rvd::TRvdComponent(owner), FMail(std::make_unique<rvd::TRERuZuze>()) {}
TRvdMail::~TRvdMail() = default;

TRvdDFe::TRvdDFe(rvd::TRvdComponent* AOwner, bool iniciar) : TRvdDFeBase(AOwner)
{
    if (iniciar) Init();
}

void TRvdDFe::Init()
{
    FSeparadorVersao = QStringLiteral("_v");
    FConfiguracoes = CreateConfiguration();
    FConfiguracoes->Name = QStringLiteral("Configuracoes");
    FMAIL = nullptr;
    FIntegrador = nullptr;
    FSSL = std::make_unique<TDFeSSL>();
    FListaDeArquivosXSD.clear();
    TCertificadosConf& cert = FConfiguracoes->Certificados();
    TWebServicesConf& ws = FConfiguracoes->WebServices();
    TGeralConf& geral = FConfiguracoes->Geral();
    // The settings set before the facade existed.
    cert.SetArquivoPFX(cert.ArquivoPFX());
    FSSL->SetDadosPFX(cert.DadosPFX());
    FSSL->NameSpaceURI = GetNameSpaceURI();
    if (!cert.NumeroSerie().isEmpty()) FSSL->SetNumeroSerie(cert.NumeroSerie());
    FSSL->SetSenha(cert.Senha());
    FSSL->ProxyHost = ws.ProxyHost();
    FSSL->ProxyPort = ws.ProxyPort();
    FSSL->ProxyUser = ws.ProxyUser();
    FSSL->ProxyPass = ws.ProxyPass();
    FSSL->TimeOut = ws.TimeOut();
    FSSL->TimeOutPorThread = ws.TimeOutPorThread();
    FSSL->SetSSLCryptLib(geral.SSLCryptLib());
    FSSL->SetSSLHttpLib(geral.SSLHttpLib());
    FSSL->SetSSLXmlSignLib(geral.SSLXmlSignLib());
    OnTransmit = nullptr;
    OnTransmitError = nullptr;
    OnGerarLog = nullptr;
    FServicosIni.Clear();
    FServicosCarregados = false;
}

TRvdDFe::~TRvdDFe()
{
    SetMAIL(nullptr);
    SetIntegrador(nullptr);
}

std::unique_ptr<TConfiguracoes> TRvdDFe::CreateConfiguration() { return std::make_unique<TConfiguracoes>(this); }

void TRvdDFe::SetMAIL(TRvdMail* value)
{
    if (FMAIL == value) return;
    if (FMAIL) RemoveFreeNotification(FMAIL);
    FMAIL = value;
    if (value) FreeNotification(value);
}

void TRvdDFe::SetIntegrador(rvd::TRvdIntegrador* value)
{
    if (FIntegrador == value) return;
    if (FIntegrador) RemoveFreeNotification(FIntegrador);
    FIntegrador = value;
    if (value) FreeNotification(value);
}

void TRvdDFe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    if (operation != rvd::opRemove) return;
    if (component == FMAIL) FMAIL = nullptr;
    if (component == FIntegrador) FIntegrador = nullptr;
}

QString TRvdDFe::GetNomeModeloDFe() { return {}; }
QString TRvdDFe::GetNameSpaceURI() { return {}; }
QString TRvdDFe::SchemaNameForEvent(const QString&) { return {}; }

// ---- Log and failures --------------------------------------------------------------------------

void TRvdDFe::FazerLog(const QString& Msg, bool& Tratado)
{
    Tratado = false;
    if (!Msg.isEmpty() && OnGerarLog) OnGerarLog(Msg, Tratado);
}

void TRvdDFe::GerarException(const QString& Msg, const std::exception* causa)
{
    QString texto = Msg;
    if (causa) texto += QStringLiteral("\r\n") + MensagemDe(*causa);
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado) throw ERvdDFeException(texto);
}

// ---- Files and mail ----------------------------------------------------------------------------

namespace {

// The UTF-8 bytes of an XML text, with the declaration in front when it has none of UTF-8.
QByteArray ConteudoUTF8Gravar(QString conteudo, bool jaUTF8)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (!XmlDeclaraUTF8(conteudo)) conteudo = decl + conteudo;
    (void)jaUTF8; // the text is held decoded either way; it is written as UTF-8
    return conteudo.toUtf8();
}

} // namespace

bool TRvdDFe::Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath, bool ConteudoEhUTF8,
                     bool Copia)
{
    try {
        const QString nome = NomeArquivo.contains(QLatin1Char('\\')) || win::IsWindowsPath(NomeArquivo)
                                 ? win::MapPath(NomeArquivo)
                                 : NomeArquivo;
        const QFileInfo info(nome);
        if (info.fileName().isEmpty() || NomeArquivo.trimmed().isEmpty() || nome.endsWith(QLatin1Char('/')))
            throw ERvdDFeException(QStringLiteral("Nome de arquivo não informado"));
        QString pasta =
            NomeArquivo.contains(QLatin1Char('/')) || NomeArquivo.contains(QLatin1Char('\\')) ? info.path() : QString();
        if (pasta.isEmpty()) pasta = aPath.trimmed().isEmpty() ? QString() : win::MapPath(aPath.trimmed());
        if (pasta.isEmpty()) pasta = FConfiguracoes->Arquivos().PathSalvar();
        if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');

        QString conteudo = ConteudoXML;
        conteudo.remove(QStringLiteral("<-><->"));
        const QByteArray bytes = ConteudoUTF8Gravar(conteudo, ConteudoEhUTF8);

        if (!QDir().mkpath(pasta)) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        // A file that already holds these very bytes (a document saved again after its
        // consultation) is left as it is.
        const QString alvo = pasta + info.fileName();
        if (QFileInfo(alvo).size() == bytes.size()) {
            QFile atual(alvo);
            if (atual.open(QIODevice::ReadOnly) && atual.readAll() == bytes) return true;
        }
        if (Copia) {
            rtl::WriteCopyBytes(alvo, bytes);
            return true;
        }
        // Whole or nothing: a temporary file beside the target, renamed over it at the end.
        QSaveFile f(alvo);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw rtl::Exception(f.errorString());
        return true;
    } catch (const std::exception& e) {
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TRvdDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                          const QStringList* sCC, const QStringList* Anexos, QIODevice* StreamNFe,
                          const QString& NomeArq, const QStringList* sReplyTo)
{
    if (!FMAIL) throw ERvdDFeException(QStringLiteral("Componente RERuZuze não associado"));
    rvd::TRERuZuze& m = FMAIL->Mail();
    m.Clear();
    m.AddAddress(sPara);
    m.Subject = sAssunto;
    if (sMensagem) {
        m.Body = *sMensagem;
        QString texto = sMensagem->join(QStringLiteral("\r\n"));
        texto.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        m.AltBody = texto.split(QStringLiteral("\r\n"));
    }
    m.ClearAttachments();
    if (StreamNFe) {
        StreamNFe->seek(0);
        m.AddAttachment(StreamNFe->readAll(), NomeArq);
    }
    if (Anexos)
        for (const QString& a : *Anexos) m.AddAttachment(win::MapPath(a));
    if (sCC)
        for (const QString& c : *sCC) m.AddCC(c);
    if (sReplyTo)
        for (const QString& r : *sReplyTo) m.AddReplyTo(r);
    m.Send(false);
}

// ---- Versions ----------------------------------------------------------------------------------

QString TRvdDFe::VersionToText(double versao) const
{
    if (versao <= 0) return {};
    return QString::number(versao, 'f', 2);
}

double TRvdDFe::TextToVersion(const QString& texto) const
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString TRvdDFe::SchemaVersionFromFileName(const QString& NomeArquivo) const
{
    const qsizetype p = NomeArquivo.indexOf(FSeparadorVersao);
    if (p < 0) return {};
    const qsizetype inicio = p + FSeparadorVersao.size();
    const qsizetype fim = NomeArquivo.indexOf(QStringLiteral(".xsd"), inicio, Qt::CaseInsensitive);
    return fim < 0 ? NomeArquivo.mid(inicio) : NomeArquivo.mid(inicio, fim - inicio);
}

// ---- Services file -----------------------------------------------------------------------------

void TRvdDFe::LoadServiceParams(bool somenteSeNaoCarregado)
{
    if (somenteSeNaoCarregado && FServicosCarregados) return;
    TWebServicesConf& ws = FConfiguracoes->WebServices();
    if (ws.Params.isEmpty() || ws.Params.join(QString()).trimmed().isEmpty()) ws.LerParams();
    FServicosIni.SetText(ws.Params.join(QStringLiteral("\n")));
    FServicosCarregados = true;
}

void TRvdDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                      QString& URL)
{
    URL.clear();
    LoadServiceParams(true);
    if (!FServicosIni.SectionExists(NomeSessao)) return;
    const QString prefixo = (NomeServico + QLatin1Char('_')).toUpper();
    const QString exata = prefixo + VersionToText(Versao);
    QString chave;
    double achada = 0;
    if (!FServicosIni.ReadString(NomeSessao, exata, QString()).isEmpty()) {
        chave = exata;
        achada = Versao;
    } else {
        for (const QString& k : FServicosIni.ReadSection(NomeSessao)) {
            if (!k.toUpper().startsWith(prefixo)) continue;
            const double v = TextToVersion(k.mid(prefixo.size()));
            if (v > achada && v <= Versao) {
                achada = v;
                chave = k;
            }
        }
    }
    Versao = achada;
    URL = Versao > 0 ? FServicosIni.ReadString(NomeSessao, chave, QString())
                     : FServicosIni.ReadString(NomeSessao, NomeServico, QString());
}

void TRvdDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                                 QString& SoapAction)
{
    if (ModeloDFe.isEmpty()) throw ERvdDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (UF.isEmpty()) throw ERvdDFeException(QStringLiteral("UF não pode ser vazia"));
    LoadServiceParams(true);
    const QString arquivo = QLatin1Char('"') + FConfiguracoes->WebServices().ResourceName + QLatin1Char('"');
    QString sessao = ModeloDFe + QLatin1Char('_') + UF + QLatin1Char('_') +
                     (TipoAmbiente == taProducao ? QStringLiteral("P") : QStringLiteral("H"));

    double copia = Versao;
    auto lerSessao = [&](const QString& s) {
        LerServicoChaveDeParams(s, NomeServico, copia, URL);
        const QString wsdl = FServicosIni.ReadString(s, QStringLiteral("WSDL"), QString());
        if (!wsdl.isEmpty()) {
            double v = copia;
            LerDeParams(wsdl, NomeServico, v, Servico);
        }
        const QString acao = FServicosIni.ReadString(s, QStringLiteral("SoapAction"), QString());
        if (!acao.isEmpty()) {
            double v = copia;
            LerDeParams(acao, NomeServico, v, SoapAction);
        }
    };
    Servico.clear();
    SoapAction.clear();
    lerSessao(sessao);

    QStringList visitadas;
    while (URL.isEmpty()) {
        if (visitadas.contains(sessao, Qt::CaseInsensitive))
            throw ERvdDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão \"") + sessao +
                                   QStringLiteral("\" no arquivo ") + arquivo);
        visitadas << sessao;
        if (!FServicosIni.SectionExists(sessao))
            throw ERvdDFeException(QStringLiteral("Sessão \"") + sessao +
                                   QStringLiteral("\", não encontrada no arquivo ") + arquivo);
        const QString proxima = FServicosIni.ReadString(sessao, QStringLiteral("Usar"), QString());
        // The end of the chain without an address: say which service, state and environment, and
        // which file to fill, instead of posting to an empty URL.
        if (proxima.isEmpty())
            throw ERvdDFeException(
                QStringLiteral("Endereço do serviço ") + NomeServico + QStringLiteral(" não configurado para ") + UF +
                QStringLiteral(" (") +
                (TipoAmbiente == taProducao ? QStringLiteral("produção") : QStringLiteral("homologação")) +
                QStringLiteral("). Informe-o na sessão \"") + sessao + QStringLiteral("\" do arquivo de serviços ") +
                FConfiguracoes->Arquivos().IniServicos() + QLatin1Char('.'));
        sessao = proxima;
        copia = Versao;
        const QString servicoAntes = Servico, acaoAntes = SoapAction;
        lerSessao(sessao);
        // What a section found stays; only what it lacks comes from the next one.
        if (!servicoAntes.isEmpty()) Servico = servicoAntes;
        if (!acaoAntes.isEmpty()) SoapAction = acaoAntes;
    }

    const QString schema = SchemaNameForEvent(NomeServico);
    if (!schema.isEmpty()) {
        double v = Versao;
        QString path;
        FindSchemaFile(schema, v, path);
        if (!path.isEmpty()) copia = v;
    }
    if (copia > 0) Versao = copia;
}

void TRvdDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double& Versao, QString& URL)
{
    QString servico, acao;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, acao);
}

double TRvdDFe::LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double VersaoBase)
{
    double v = VersaoBase;
    QString url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
    return v;
}

QString TRvdDFe::LerURLDeParams(const QString& ModeloDFe, const QString& UF, TdfeTipoAmbiente TipoAmbiente,
                                const QString& NomeServico, double VersaoBase)
{
    double v = VersaoBase;
    QString url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
    return url;
}

// ---- Schemas -----------------------------------------------------------------------------------

void TRvdDFe::FindSchemaFile(const QString& NomeSchema, double& Versao, QString& path)
{
    if (NomeSchema.isEmpty()) return;
    path.clear();
    const QString pasta = FConfiguracoes->Arquivos().PathSchemas();
    if (FPathListaDeArquivosXSD != pasta) {
        FListaDeArquivosXSD.clear();
        FPathListaDeArquivosXSD = pasta;
    }
    if (FListaDeArquivosXSD.isEmpty()) {
        // Names whatever their letter case, as on Windows.
        QDir dir(pasta);
        FListaDeArquivosXSD = dir.entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (FListaDeArquivosXSD.isEmpty())
            throw ERvdDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta);
        FListaDeArquivosXSD.sort(Qt::CaseInsensitive);
    }
    const QString desejado = Versao != 0
                                 ? NomeSchema + FSeparadorVersao + VersionToText(Versao) + QStringLiteral(".xsd")
                                 : NomeSchema + QStringLiteral(".xsd");
    double achada = 0;
    for (const QString& a : FListaDeArquivosXSD)
        if (a.size() == desejado.size() && a.compare(desejado, Qt::CaseInsensitive) == 0) {
            path = a;
            achada = Versao;
            break;
        }
    if (path.isEmpty() && Versao > 0) {
        const QString inicio = NomeSchema + FSeparadorVersao;
        for (const QString& a : FListaDeArquivosXSD) {
            if (!a.startsWith(inicio, Qt::CaseInsensitive)) continue;
            const double v = TextToVersion(SchemaVersionFromFileName(a.mid(NomeSchema.size())));
            if (v > 0 && v > achada && v <= Versao) {
                achada = v;
                path = a;
            }
        }
    }
    Versao = achada;
    if (!path.isEmpty()) path = pasta + path;
}

} // namespace dfe
