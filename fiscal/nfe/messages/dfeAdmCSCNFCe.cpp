#include "fiscal/nfe/messages/dfeAdmCSCNFCe.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"

#include <QRegularExpression>

#include <exception>

namespace nfe {

using namespace dfe;

bool TAdmCSCNFCe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("admCscNFCe xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\" versao=\"") + Versao +
                   QLatin1Char('"'));
    Gerador.wCampo(tcStr, QStringLiteral("AP03"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(tcStr, QStringLiteral("AP04"), QStringLiteral("indOp"), 1, 1, 1, CscOperationToCode(indOP),
                   QStringLiteral("Indicador de Operação"));
    Gerador.wCampo(tcStr, QStringLiteral("AP05"), QStringLiteral("raizCNPJ"), 8, 8, 1, raizCNPJ,
                   QStringLiteral("Raiz do CNPJ"));
    if (indOP == ioRevogaCSC) {
        Gerador.wGrupo(QStringLiteral("dadosCsc"));
        Gerador.wCampo(tcStr, QStringLiteral("AP07"), QStringLiteral("idCsc"), 6, 6, 1, ZeroPadInt(idCsc, 6),
                       QStringLiteral("Identificador do CSC"));
        Gerador.wCampo(tcStr, QStringLiteral("AP08"), QStringLiteral("codigoCsc"), 16, 16, 1, codigoCsc,
                       QStringLiteral("Código do CSC"));
        Gerador.wGrupo(QStringLiteral("/dadosCsc"));
    }
    Gerador.wGrupo(QStringLiteral("/admCscNFCe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TRetAdmCSCNFCe::LerXml()
{
    try {
        TLeitor& l = Leitor;
        l.Grupo = l.Arquivo;
        if (l.rExtrai(1, QStringLiteral("retAdmCscNFCe")).isEmpty()) return false;
        bool ok = false;
        versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("retAdmCscNFCe"));
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        indOP = CodeToCscOperation(ok, l.rCampo(tcStr, QStringLiteral("indOp")).toString());
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        dadosCsc.clear();
        for (int i = 1;; ++i) {
            if (l.rExtrai(2, QStringLiteral("dadosCsc"), QString(), i).isEmpty()) break;
            auto d = std::make_unique<TRetdadosCscCollectionItem>();
            d->idCsc = l.rCampo(tcInt, QStringLiteral("idCsc")).toInt();
            d->codigoCsc = l.rCampo(tcStr, QStringLiteral("codigoCsc")).toString();
            dadosCsc.push_back(std::move(d));
        }
        if (dadosCsc.empty()) dadosCsc.push_back(std::make_unique<TRetdadosCscCollectionItem>());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString MascararCodigosCsc(const QString& texto)
{
    // Plain tags, and tags written as entities when a message travels as text inside another; the
    // whole content up to the closing tag, on several lines or in CDATA as it may come.
    static const QRegularExpression re(QStringLiteral("((?:<|&lt;)(?:\\w+:)?codigoCsc(?:\\s[^>&]*)?(?:>|&gt;))"
                                                      "(.*?)(?=(?:<|&lt;)/(?:\\w+:)?codigoCsc\\s*(?:>|&gt;))"),
                                       QRegularExpression::DotMatchesEverythingOption);
    QString r;
    qsizetype de = 0;
    for (QRegularExpressionMatchIterator it = re.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += texto.mid(de, m.capturedStart(2) - de);
        if (m.capturedLength(2) > 0) r += QStringLiteral("********");
        de = m.capturedEnd(2);
    }
    r += texto.mid(de);
    return r;
}

} // namespace nfe
