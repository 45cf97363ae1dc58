/*
 * Builds the admCscNFCe request, reads its retAdmCscNFCe answer and masks the security codes in a
 * text. GerarXML turns the fields set beforehand into XML inside Gerador, while LerXml needs the
 * answer placed in Leitor.Arquivo before the call. Both report through their result: an alert
 * while writing, or a missing root or an exception while reading, gives false. MascararCodigosCsc
 * shares no state with the two classes and takes any text, complete or cut.
 */
#include "fiscal/nfe/messages/dfeAdmCSCNFCe.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"

#include <QRegularExpression>

#include <exception>

namespace nfe {

using namespace dfe;

bool TAdmCSCNFCe::GerarXML()
{
    // Alerts and XML of an earlier call are dropped first, because the result is judged by the
    // alert list alone. The XML is written to its end even when alerts come up.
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
    // Only a revocation carries the dadosCsc group; for any other operation idCsc and codigoCsc
    // are ignored.
    if (indOP == ioRevogaCSC) {
        Gerador.wGrupo(QStringLiteral("dadosCsc"));
        // An idCsc of 7 goes out as 000007, filling the six characters asked for.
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
        // Occurrences count from 1: with two dadosCsc groups, i = 3 gives an empty text and ends
        // the loop.
        for (int i = 1;; ++i) {
            if (l.rExtrai(2, QStringLiteral("dadosCsc"), QString(), i).isEmpty()) break;
            auto d = std::make_unique<TRetdadosCscCollectionItem>();
            d->idCsc = l.rCampo(tcInt, QStringLiteral("idCsc")).toInt();
            d->codigoCsc = l.rCampo(tcStr, QStringLiteral("codigoCsc")).toString();
            dadosCsc.push_back(std::move(d));
        }
        // A successful read leaves at least one entry. An answer without codes gives one with
        // idCsc 0 and an empty codigoCsc, so the list size does not tell whether codes came.
        if (dadosCsc.empty()) dadosCsc.push_back(std::make_unique<TRetdadosCscCollectionItem>());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString MascararCodigosCsc(const QString& texto)
{
    // Plain tags, and tags written as entities when a message travels as text inside another; the
    // whole content up to the closing tag, on several lines or in CDATA as it may come. A damaged
    // or cut answer still hides its code: a closing tag without its opening one hides back to the
    // end of the tag before it (not the end of a CDATA section), an opening one without its
    // closing one hides to the end of the text.
    static const QRegularExpression abre(QStringLiteral("(?:<|&lt;)(?:\\w+:)?codigoCsc(?:\\s[^>&]*)?(?<!/)(?:>|&gt;)"));
    static const QRegularExpression fecha(QStringLiteral("(?:<|&lt;)/(?:\\w+:)?codigoCsc\\s*(?:>|&gt;)"));
    static const QRegularExpression fimDeTag(QStringLiteral("(?<!\\]\\])(?:>|&gt;)"));
    const QString mascara = QStringLiteral("********");
    QString r;
    qsizetype de = 0;
    while (de < texto.size()) {
        const QRegularExpressionMatch a = abre.match(texto, de);
        const QRegularExpressionMatch f = fecha.match(texto, de);
        if (!a.hasMatch() && !f.hasMatch()) break;
        // The closing tag comes first, so its opening one is lost. If the last tag before it ends
        // at position 8 and it starts at 11, characters 8 to 10 become asterisks and both tags
        // stay readable.
        if (f.hasMatch() && (!a.hasMatch() || f.capturedStart() < a.capturedStart())) {
            qsizetype inicio = de;
            // Cutting the text on the right only keeps the positions found valid for texto.
            for (QRegularExpressionMatchIterator it = fimDeTag.globalMatch(texto.left(f.capturedStart()), de);
                 it.hasNext();)
                inicio = it.next().capturedEnd();
            r += texto.mid(de, inicio - de);
            if (f.capturedStart() > inicio) r += mascara;
            r += f.captured();
            de = f.capturedEnd();
            continue;
        }
        r += texto.mid(de, a.capturedEnd() - de);
        const QRegularExpressionMatch fim = fecha.match(texto, a.capturedEnd());
        const qsizetype ate = fim.hasMatch() ? fim.capturedStart() : texto.size();
        // The mask has a fixed length, so it does not show how long the code was; an empty element
        // gets none.
        if (ate > a.capturedEnd()) r += mascara;
        if (!fim.hasMatch()) return r;
        r += fim.captured();
        de = fim.capturedEnd();
    }
    r += texto.mid(de);
    return r;
}

} // namespace nfe
