#include "fiscal/nfe/model/dfeProcNFe.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QFileInfo>

namespace nfe {

namespace {

const QString kArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");

bool ArquivoExiste(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isFile(); }

// Text between the first "abre" and the following "fecha"; "" when either is missing.
QString Entre(const QString& s, const QString& abre, const QString& fecha)
{
    const int p = int(s.indexOf(abre));
    if (p < 0) return QString();
    const int de = p + int(abre.length());
    const int ate = int(s.indexOf(fecha, de));
    if (ate < 0) return QString();
    return s.mid(de, ate - de);
}

QString Elemento(const QString& tag, const QString& valor)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + valor + QStringLiteral("</") + tag + QLatin1Char('>');
}

// The element rebuilt from its first occurrence in the response text, escaped as received.
QString Copiado(const QString& fonte, const QString& tag)
{
    return Elemento(
        tag, Entre(fonte, QLatin1Char('<') + tag + QLatin1Char('>'), QStringLiteral("</") + tag + QLatin1Char('>')));
}

} // namespace

QString TProcNFe::ProtocoloDoRecibo()
{
    if (!ArquivoExiste(PathRetConsReciNFe)) {
        FGerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"),
                         kArquivoNaoEncontrado);
        return QString();
    }
    dfe::TLeitor leitor;
    leitor.CarregarArquivo(PathRetConsReciNFe);
    for (int i = 1;; ++i) {
        if (leitor.rExtrai(1, QStringLiteral("protNFe"), QString(), i).isEmpty()) break;
        if (leitor.rCampo(dfe::tcStr, QStringLiteral("chNFe")).toString() == chNFe)
            nProt = leitor.rCampo(dfe::tcStr, QStringLiteral("nProt")).toString();
        if (!rtl::Trim(nProt).isEmpty()) {
            FGerador.ListaDeAlertas.clear();
            return leitor.Grupo;
        }
        FGerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/NFe"), QStringLiteral("Numero do protocolo"),
                         kNenhumValor);
    }
    return QString();
}

QString TProcNFe::ProtocoloDaSituacao()
{
    if (!ArquivoExiste(PathRetConsSitNFe)) {
        FGerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"),
                         kArquivoNaoEncontrado);
        return QString();
    }
    const QString r = rtl::Text(rtl::LoadFromFile(PathRetConsSitNFe));
    const QString status = rtl::Trim(Entre(r, QStringLiteral("<cStat>"), QStringLiteral("</cStat>")));
    const bool cancelada =
        status == QLatin1String("101") || status == QLatin1String("151") || status == QLatin1String("155");
    const QString p = cancelada ? Entre(r, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                : Entre(r, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    const QString numero = Entre(p, QStringLiteral("<nProt>"), QStringLiteral("</nProt>"));
    return QStringLiteral("<protNFe versao=\"") + Versao + QStringLiteral("\"><infProt Id=\"ID") + numero +
           QStringLiteral("\">") + Copiado(r, QStringLiteral("tpAmb")) + Copiado(r, QStringLiteral("verAplic")) +
           Copiado(r, QStringLiteral("chNFe")) + Copiado(p, QStringLiteral("dhRecbto")) +
           Copiado(p, QStringLiteral("nProt")) + Copiado(r, QStringLiteral("digVal")) +
           Copiado(r, QStringLiteral("cStat")) + Copiado(r, QStringLiteral("xMotivo")) +
           Copiado(r, QStringLiteral("cMsg")) + Copiado(r, QStringLiteral("xMsg")) +
           QStringLiteral("</infProt></protNFe>");
}

QString TProcNFe::ProtocoloDosCampos() const
{
    // Field values hold plain text (the reader decoded them), so they are escaped here.
    auto esc = [](const QString& s) { return rvd::XmlEncodeEntities(s); };
    QString uf = verAplic.left(2);
    if (uf == QLatin1String("SV")) uf = dfe::UFCodeToSigla(rtl::StrToIntDef(chNFe.left(2), 0));
    QString recebimento = rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss"), dhRecbto);
    if (Versao.compare(QLatin1String("3.10")) >= 0) recebimento += dfe::UFTimeZoneOffset(uf, dhRecbto);
    const QString id = nProt.contains(QLatin1String("ID")) ? nProt : QStringLiteral("ID") + nProt;
    return QStringLiteral("<protNFe versao=\"") + esc(Versao) + QStringLiteral("\"><infProt Id=\"") + esc(id) +
           QStringLiteral("\">") + Elemento(QStringLiteral("tpAmb"), dfe::EnvironmentToCode(tpAmb)) +
           Elemento(QStringLiteral("verAplic"), esc(verAplic)) + Elemento(QStringLiteral("chNFe"), esc(chNFe)) +
           Elemento(QStringLiteral("dhRecbto"), recebimento) + Elemento(QStringLiteral("nProt"), esc(nProt)) +
           Elemento(QStringLiteral("digVal"), esc(digVal)) + Elemento(QStringLiteral("cStat"), QString::number(cStat)) +
           Elemento(QStringLiteral("xMotivo"), esc(xMotivo)) + Elemento(QStringLiteral("cMsg"), QString::number(cMsg)) +
           Elemento(QStringLiteral("xMsg"), esc(xMsg)) + QStringLiteral("</infProt></protNFe>");
}

bool TProcNFe::GerarXML()
{
    FGerador.ListaDeAlertas.clear();

    if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
        QString textoNFe;
        if (ArquivoExiste(PathNFe)) textoNFe = rtl::Text(rtl::LoadFromFile(PathNFe));
        else
            FGerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"),
                             kArquivoNaoEncontrado);

        chNFe = Entre(textoNFe, QStringLiteral("Id=\"NFe"), QStringLiteral("\""));
        if (rtl::Trim(chNFe).isEmpty())
            FGerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"), QStringLiteral("Numero da chave da NFe"),
                             kNenhumValor);

        QString protocolo;
        const bool semRecibo = PathRetConsReciNFe.isEmpty();
        const bool semSituacao = PathRetConsSitNFe.isEmpty();
        if (semRecibo && semSituacao) {
            if (!chNFe.isEmpty() || !nProt.isEmpty()) protocolo = ProtocoloDosCampos();
            else
                FGerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                                 QStringLiteral("RECIBO/SITUAÇÃO"), kArquivoNaoEncontrado);
        } else if (!semRecibo && semSituacao) protocolo = ProtocoloDoRecibo();
        else if (semRecibo && !semSituacao) protocolo = ProtocoloDaSituacao();

        XML_NFe = textoNFe;
        XML_prot = protocolo;
    }

    if (FGerador.ListaDeAlertas.isEmpty() && !XML_NFe.isEmpty() && !XML_prot.isEmpty()) {
        FGerador.ArquivoFormatoXML.clear();
        FGerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
        FGerador.wGrupo(QStringLiteral("nfeProc versao=\"") + Versao + QStringLiteral("\" xmlns=\"") +
                        dfe::NAME_SPACE_NFE + QLatin1Char('"'));
        const int ini = int(XML_NFe.indexOf(QLatin1String("<NFe xmlns")));
        if (ini >= 0) {
            const int fim = int(XML_NFe.indexOf(QLatin1String("</NFe>"), ini));
            FGerador.wTexto(fim < 0 ? XML_NFe.mid(ini) : XML_NFe.mid(ini, fim - ini + 6));
        }
        FGerador.wTexto(XML_prot);
        FGerador.wGrupo(QStringLiteral("/nfeProc"));
    }
    return FGerador.ListaDeAlertas.isEmpty();
}

} // namespace nfe
