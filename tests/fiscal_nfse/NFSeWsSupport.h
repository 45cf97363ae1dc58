#pragma once
// What the NFS-e web-service tests against the fake provider peer share: a component configured for
// one fixture municipality, one RPS in each layout's shape, the answers in each fixture provider's
// envelope, and the raising of a call as a text.

#include "NFSePeer.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"

#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfse_ws_support {

using namespace nfse;

inline std::string S(const QString& s) { return s.toStdString(); }

inline const QString kSenha = QStringLiteral("senha-real-9");

// One RPS in each layout's shape.
inline const char* const kRpsV1 = "<Rps><ns4:InfRps Id=\"rps1\"><ns4:IdentificacaoRps><ns4:Numero>1</ns4:Numero>"
                                  "</ns4:IdentificacaoRps></ns4:InfRps></Rps>";
inline const char* const kRpsV2 =
    "<Rps><InfDeclaracaoPrestacaoServico Id=\"rps1\"><Rps><IdentificacaoRps><Numero>1</Numero>"
    "</IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></Rps>";
inline const char* const kRpsIpm = "<nfse><rps><nro_recibo_provisorio>1</nro_recibo_provisorio></rps></nfse>";


// A component configured for one of the fixture municipalities, posting to its own peer.
struct TAmbiente {
    std::unique_ptr<nfse_peer::TPeer> peer;
    QTemporaryDir params;
    QTemporaryDir saida;
    TRvdNFSe nfse;
    TGeralConfNFSe& geral = nfse.Configuracoes().Geral();
    QStringList log;
    std::vector<TNFSeStatus> status;

    // Without a peer the addresses lead nowhere: for the steps before the post.
    explicit TAmbiente(int municipio, bool comPeer = true)
        : peer(comPeer ? std::make_unique<nfse_peer::TPeer>() : nullptr)
    {
        const QDir origem(QStringLiteral(MIRAV_NFSE_WS_DATA_DIR));
        for (const QString& nome : origem.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
            QByteArray texto = ssltest::LerBytes(origem.filePath(nome));
            texto.replace("@PORTA@", QByteArray::number(peer ? peer->Porta() : 9));
            ssltest::GravarBytes(params.filePath(nome), texto);
        }
        geral.PathIniCidades = params.path();
        geral.PathIniProvedor = params.path();
        nfse.Configuracoes().WebServices().SetAmbiente(dfe::taHomologacao);
        nfse.Configuracoes().Arquivos().SetPathSalvar(saida.path());
        nfse.Configuracoes().WebServices().Salvar = true;
        ssltest::ConfigurarOpenSSL(nfse.SSL());
        geral.Emitente.CNPJ = QStringLiteral("11.222.333/0001-81");
        geral.Emitente.InscMun = QStringLiteral("12345");
        geral.Emitente.RazSocial = QStringLiteral("Oficina Teste Ltda");
        geral.Emitente.WebUser = QStringLiteral("usuario");
        geral.Emitente.WebSenha = kSenha;
        nfse.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
        nfse.OnStatusChange = [this] { status.push_back(nfse.Status()); };
        geral.SetCodigoMunicipio(municipio);
    }

    QString Caminho(const QString& url) const { return QUrl(url).path(); }
};

inline std::string Levanta(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nada foi levantado)";
}

inline QString Golden(const char* nome)
{
    return QStringLiteral(MIRAV_NFSE_GOLDEN_DIR) + QStringLiteral("/envelopes/") + QString::fromLatin1(nome);
}


// An answer in the shape each fixture provider gives: ABRASF 1 escaped in its result, ABRASF 2 as
// it is.
inline QByteArray RespostaPronim(const QString& resposta)
{
    QString t = resposta;
    t.replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                           "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
                           "<RecepcionarLoteRpsSincronoResponse xmlns=\"http://tempuri.org/\">"
                           "<RecepcionarLoteRpsSincronoResult>") +
            t +
            QStringLiteral(
                "</RecepcionarLoteRpsSincronoResult></RecepcionarLoteRpsSincronoResponse></s:Body></s:Envelope>"))
        .toUtf8();
}
inline QByteArray RespostaFiorilli(const char* operacao, const QString& resposta)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ns2:%1Response "
                           "xmlns:ns2=\"http://ws.issweb.fiorilli.com.br/\">")
                .arg(QLatin1String(operacao)) +
            resposta + QStringLiteral("</ns2:%1Response></s:Body></s:Envelope>").arg(QLatin1String(operacao)))
        .toUtf8();
}

inline const QString kRecibo =
    QStringLiteral("<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><DataRecebimento>"
                   "2026-03-02T10:15:00</DataRecebimento><Protocolo>PROT-7</Protocolo>"
                   "</EnviarLoteRpsSincronoResposta>");
inline QString ComNotas(const char* grupo)
{
    return QStringLiteral(
               "<%1><ListaNfse><CompNfse><Nfse versao=\"2.01\"><InfNfse Id=\"n101\"><Numero>101</Numero>"
               "<CodigoVerificacao>CV101</CodigoVerificacao><DataEmissao>2026-03-02T10:16:00</DataEmissao>"
               "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
               "<Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps><Prestador><CpfCnpj>"
               "<Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador></InfDeclaracaoPrestacaoServico>"
               "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse></ListaNfse></%1>")
        .arg(QLatin1String(grupo));
}

// The documents of the list, as the component's SignAll leaves them.
inline void Documentos(TAmbiente& a, int quantidade, const QString& xml)
{
    for (int i = 0; i < quantidade; ++i) {
        NotaFiscal& n = a.nfse.NotasFiscais().AddItem();
        n.SetDocumentXml(xml);
        n.NFSe().IdentificacaoRps.Numero = QString::number(i + 1);
        n.NFSe().IdentificacaoRps.Serie = QStringLiteral("A");
    }
}


} // namespace nfse_ws_support
