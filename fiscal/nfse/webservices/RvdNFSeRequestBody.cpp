#include "fiscal/nfse/webservices/RvdNFSeRequestBody.h"

#include "fiscal/nfse/NFSeException.h"
#include "platform/rvd/RvdUtil.h"

#include <initializer_list>

namespace nfse {

using enum TnfseProvedor;
using enum TnfseServico;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

bool OneOf(TnfseProvedor p, std::initializer_list<TnfseProvedor> list)
{
    for (auto item : list)
        if (item == p) return true;
    return false;
}

QString Attr(const QString& name, const QString& value) { return u' ' + name + QStringLiteral("=\"") + value + u'"'; }

} // namespace

QString TextBetween(const QString& xml, const QString& a, const QString& b)
{
    const qsizetype i = xml.indexOf(a);
    if (i < 0) return {};
    const qsizetype from = i + a.size();
    const qsizetype j = xml.indexOf(b, from);
    if (j < 0) return {};
    return xml.mid(from, j - from);
}

bool TNFSeRequestBody::SingleRps(TnfseProvedor provider, TVersaoNFSe version, bool signedRps)
{
    if (version == TVersaoNFSe::ve200) return false;
    return signedRps ? OneOf(provider, {proSMARAPD, proIPM, proGiap})
                     : OneOf(provider, {proSMARAPD, proIPM, proLencois, proWebFisco});
}

void TNFSeRequestBody::CheckBatchSize(TnfseProvedor provider, const QString& xProvedor, TVersaoNFSe version,
                                      bool signedRps, int count)
{
    if (count > 1 && SingleRps(provider, version, signedRps))
        throw ERvdNFSeException(QStringLiteral("O provedor ") + xProvedor +
                                QStringLiteral(" aceita apenas um RPS por lote."));
}

void TNFSeRequestBody::AppendSignedRps(const QString& xml)
{
    const QString s = QStringLiteral("</Signature>");
    const QString& p4 = Prefixo4;
    const QString rpsI = u'<' + p4 + QStringLiteral("Rps>");
    const QString rpsF = QStringLiteral("</") + p4 + QStringLiteral("Rps>");
    if (VersaoNFSe == TVersaoNFSe::ve200) {
        if (Provedor == ProTecnos) {
            const QString e = u'<' + p4 + QStringLiteral("tcDeclaracaoPrestacaoServico");
            Notas += rpsI + e + TextBetween(xml, e, s) + s + rpsF;
        } else if (Provedor == proFriburgo) {
            const QString e = u'<' + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            Notas += rpsI + e + QStringLiteral(" Id=\"") +
                     TextBetween(xml, QStringLiteral("<Numero>"), QStringLiteral("</Numero>")) + u'"' +
                     TextBetween(xml, e, s) + s + rpsF;
        } else if (OneOf(Provedor, {proTcheInfov2, proSimplISSv2})) {
            const QString e = u'<' + p4 + QStringLiteral("Rps");
            Notas += e + TextBetween(xml, e, s) + s + rpsF;
        } else {
            const QString e = u'<' + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            Notas += rpsI + e + TextBetween(xml, e, s) + s + rpsF;
        }
        return;
    }
    if (Provedor == proEgoverneISS) {
        const QString e = QStringLiteral("<rgm:NotaFiscal");
        Notas += e + TextBetween(xml, e, s) + s + QStringLiteral("</rgm:NotaFiscal>");
    } else if (SingleRps(Provedor, VersaoNFSe, true)) {
        Notas = xml;
    } else {
        const QString e = u'<' + p4 + QStringLiteral("InfRps");
        Notas += rpsI + e + TextBetween(xml, e, s) + s + rpsF;
    }
}

void TNFSeRequestBody::AppendRps(const QString& xml)
{
    const QString& p4 = Prefixo4;
    const QString rpsI = u'<' + p4 + QStringLiteral("Rps>");
    const QString rpsF = QStringLiteral("</") + p4 + QStringLiteral("Rps>");
    const auto agili = [&] {
        const QString inf = p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
        Notas += u'<' + p4 + QStringLiteral("DeclaracaoPrestacaoServico") +
                 TextBetween(xml, u'<' + inf, QStringLiteral("</") + inf + u'>') + QStringLiteral("</") + p4 +
                 QStringLiteral("DeclaracaoPrestacaoServico>");
    };
    if (VersaoNFSe == TVersaoNFSe::ve200) {
        if (Provedor == ProTecnos) {
            const QString e = p4 + QStringLiteral("tcDeclaracaoPrestacaoServico");
            Notas += rpsI + u'<' + e + TextBetween(xml, u'<' + e, QStringLiteral("</") + e + u'>') +
                     QStringLiteral("</") + e + u'>' + rpsF;
        } else if (OneOf(Provedor, {proCONAM, proGiap})) {
            Notas += xml;
        } else if (Provedor == proAgiliv2) {
            agili();
        } else if (Provedor == proSigep) {
            const QString inf = QStringLiteral("</") + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico>");
            const QString c = u'<' + p4 + QStringLiteral("credenciais>");
            Notas += c + TextBetween(xml, c, inf) + inf + rpsF;
        } else {
            const QString e = p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            Notas += rpsI + u'<' + e + TextBetween(xml, u'<' + e, QStringLiteral("</") + e + u'>') +
                     QStringLiteral("</") + e + u'>' + rpsF;
        }
        return;
    }
    if (OneOf(Provedor, {proIssDSF, proEquiplano, proAssessorPublico})) {
        QString t = xml;
        t.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        Notas += t;
    } else if (Provedor == proAgili) {
        agili();
    } else if (OneOf(Provedor, {proEL, proGoverna})) {
        Notas += xml;
    } else if (Provedor == proEgoverneISS) {
        Notas += QStringLiteral("<rgm:NotaFiscal>") +
                 TextBetween(xml, QStringLiteral("<rgm:NotaFiscal>"), QStringLiteral("</rgm:NotaFiscal>")) +
                 QStringLiteral("</rgm:NotaFiscal>");
    } else if (OneOf(Provedor, {proInfisc, proInfiscv11})) {
        Notas += QStringLiteral("<NFS-e") + TextBetween(xml, QStringLiteral("<NFS-e"), QStringLiteral("</NFS-e>")) +
                 QStringLiteral("</NFS-e>");
    } else if (Provedor == proNFSeBrasil) {
        QString t = xml;
        t.remove(QStringLiteral("</Rps>"));
        t.remove(QStringLiteral("<Rps>"));
        t.remove(QStringLiteral("<InfRps>"));
        Notas += QStringLiteral("<Rps>") + t + QStringLiteral("</Rps>");
    } else if (OneOf(Provedor, {proSP, proNotaBlu, proCTA})) {
        Notas += QStringLiteral("<RPS xmlns=\"\"") +
                 TextBetween(xml, QStringLiteral("<RPS"), QStringLiteral("</RPS>")) + QStringLiteral("</RPS>");
    } else if (SingleRps(Provedor, VersaoNFSe, false)) {
        Notas = xml;
    } else {
        const QString e = u'<' + p4 + QStringLiteral("InfRps");
        Notas += rpsI + e + TextBetween(xml, e, QStringLiteral("</Rps>")) + rpsF;
    }
}

void TNFSeRequestBody::BuildGroupTags()
{
    const QString& g = TagGrupo;
    const QString d = u'<' + g + NameSpaceDad + u'>';
    const QString pl = u'<' + g + u'>';
    const QString closing = QStringLiteral("</") + g + u'>';
    const auto ab = [&] { return CodigoMunicipio == QStringLiteral("1302603") ? pl : d; };
    const auto eq = [&](const char* file) {
        return u'<' + g + Attr(QStringLiteral("xmlns:es"), L(body_ns::kEquiplanoEsnfs)) +
               Attr(QStringLiteral("xmlns:xsi"), L(body_ns::kXsi)) +
               Attr(QStringLiteral("xsi:schemaLocation"), L(body_ns::kEquiplanoEnfs) + u' ' + L(file)) + u'>';
    };
    const auto ug = [&] {
        return d + QStringLiteral("<UnidadeGestora>") + rvd::OnlyNumber(CNPJPrefeitura) +
               QStringLiteral("</UnidadeGestora>");
    };
    const auto spns = [&] { return u'<' + g + Attr(QStringLiteral("xmlns"), L(body_ns::kSaoPaulo)) + u'>'; };
    const auto blu = [&] {
        return u'<' + g + Attr(QStringLiteral("xmlns"), L(body_ns::kBlumenau)) +
               Attr(QStringLiteral("xmlns:xsi"), L(body_ns::kXsi)) + u'>';
    };
    const auto p = Provedor;
    // Providers whose request texts carry no group of their own, for the queries.
    const bool semGrupoConsulta = OneOf(p, {proFISSLEX, proSMARAPD, proIPM, proGiap, proAssessorPublico});

    TagI = d;
    TagF = closing;
    switch (ServicoNFSe) {
    case nsRecepcaoLote:
        if (p == proAbaco) TagI = ab();
        else if (p == proEquiplano) TagI = eq("esRecepcionarLoteRpsEnvio_v01.xsd");
        else if (OneOf(p, {proSimplISS, proFISSLEX, proEL, proCONAM, proGiap})) TagI = pl;
        else if (p == proSaatri)
            TagI = u'<' + g + NameSpaceDad + Attr(QStringLiteral("xmlns:xsi"), L(body_ns::kXsi)) +
                   Attr(QStringLiteral("xmlns:xsd"), L(body_ns::kXsd)) + u'>';
        else if (p == proABase)
            TagI = u'<' + g + NameSpaceDad + Attr(QStringLiteral("xmlns:xsi"), L(body_ns::kXsi)) + u'>';
        else if (p == proCTA) {
            const QString base = L(body_ns::kCtaBase);
            TagI = u'<' + g + Attr(QStringLiteral("xmlns:ns1"), base + QStringLiteral("/lote")) +
                   Attr(QStringLiteral("xmlns:tipos"), base + QStringLiteral("/tp")) +
                   Attr(QStringLiteral("xmlns:xsi"), L(body_ns::kXsi)) +
                   Attr(QStringLiteral("xsi:schemaLocation"),
                        base + QStringLiteral("/lote ") + base + QStringLiteral("/xsd/ReqEnvioLoteRPS.xsd")) +
                   u'>';
        }
        if (OneOf(p, {proInfisc, proGoverna, proInfiscv11, proSMARAPD, proIPM, proAssessorPublico}))
            TagI = TagF = QString();
        break;
    case nsConsultaLote:
        if (p == proAbaco) TagI = ab();
        else if (p == proEquiplano) TagI = eq("esConsultarLoteRpsEnvio_v01.xsd");
        else if (OneOf(p, {proSimplISS, proEL, proTinus})) TagI = pl;
        else if (semGrupoConsulta) TagI = TagF = QString();
        else if (p == proAgili) TagI = ug();
        else if (p == proSP) TagI = spns();
        else if (p == proNotaBlu) TagI = blu();
        break;
    case nsConsultaNfseRps:
        if (p == proAbaco) TagI = ab();
        else if (p == proEquiplano) TagI = eq("esConsultarNfsePorRpsEnvio_v01.xsd");
        else if (OneOf(p, {proSimplISS, proEL, proTinus})) TagI = pl;
        else if (semGrupoConsulta || p == proGoverna) TagI = TagF = QString();
        else if (p == proDBSeller) {
            TagI = QStringLiteral("<ConsultarNfsePorRps>") + d;
            TagF = closing + QStringLiteral("</ConsultarNfsePorRps>");
        } else if (p == proSP) TagI = spns();
        else if (p == proNotaBlu) TagI = blu();
        break;
    case nsConsultaSitLoteRps:
        if (p == proAbaco) TagI = ab();
        else if (p == proEquiplano) TagI = eq("esConsultarSituacaoLoteRpsEnvio_v01.xsd");
        else if (OneOf(p, {proSimplISS, proEL, proInfisc, proTinus, proInfiscv11})) TagI = pl;
        else if (semGrupoConsulta) TagI = TagF = QString();
        else if (p == proSP) TagI = spns();
        else if (p == proNotaBlu) TagI = blu();
        break;
    case nsConsultaNfse:
        if (p == proAbaco) TagI = ab();
        else if (OneOf(p, {proSimplISS, proEL, proInfisc, proTinus, proSP, proInfiscv11, proNotaBlu})) TagI = pl;
        else if (semGrupoConsulta) TagI = TagF = QString();
        break;
    case nsCancelaNfse:
        NameSpaceCan.clear();
        if (p == proISSNET) {
            NameSpaceCan = Attr(QStringLiteral("xmlns:p1"), L(body_ns::kIssnetCancelar)) +
                           Attr(QStringLiteral("xmlns:tc"), L(body_ns::kIssnetTiposComplexos)) +
                           Attr(QStringLiteral("xmlns:ts"), L(body_ns::kIssnetTiposSimples));
            TagI = QStringLiteral("<p1:") + g + NameSpaceCan + u'>';
            TagF = QStringLiteral("</p1:") + g + u'>';
        } else if (p == proGINFES) {
            NameSpaceCan = Attr(QStringLiteral("xmlns"), L(body_ns::kGinfesCancelar)) +
                           Attr(QStringLiteral("xmlns:ns4"), L(body_ns::kGinfesTipos));
            TagI = u'<' + g + NameSpaceCan + u'>';
        } else if (p == proAbaco) TagI = ab();
        else if (p == proEquiplano) TagI = eq("esCancelarNfseEnvio_v01.xsd");
        else if (p == proAgili) TagI = ug();
        else if (p == proSP) TagI = spns();
        else if (OneOf(p, {proBetha, proGoverna, proSMARAPD, proIPM, proGiap, proAssessorPublico}))
            TagI = TagF = QString();
        else if (OneOf(p, {proSimplISS, proEL, proInfisc, proTinus, proCONAM, proPronimv2, proInfiscv11})) TagI = pl;
        else if (p == proDSFSJC) {
            const QString u = L(body_ns::kDsfSjcAbrasf);
            NameSpaceCan = Attr(QStringLiteral("xmlns"), u) + Attr(QStringLiteral("xmlns:ns3"), u) +
                           Attr(QStringLiteral("xmlns:ns4"), u);
            TagI = u'<' + g + NameSpaceCan + u'>';
        } else {
            NameSpaceCan = NameSpaceDad;
            TagI = u'<' + g + NameSpaceCan + u'>';
        }
        if (p == proDBSeller) {
            TagI = QStringLiteral("<CancelarNfse>") + TagI;
            TagF += QStringLiteral("</CancelarNfse>");
        }
        break;
    case nsGerar:
        if (OneOf(p, {proSimplISS, proEgoverneISS, proTinus})) TagI = pl;
        else if (OneOf(p, {proSMARAPD, proIPM, proGiap, proAssessorPublico, proWebFisco, proLencois})) TagI.clear();
        // SMARAPD, Giap and Lencois keep the closing text: their envelope template opens the group.
        if (OneOf(p, {proIPM, proAssessorPublico, proWebFisco})) TagF.clear();
        break;
    case nsRecepcaoLoteSincrono:
        if (p == proAssessorPublico) TagI = TagF = QString();
        break;
    case nsSubstituiNfse:
        if (p == proAgili) TagI = ug();
        else if (p == proAgiliv2) TagI = d;
        else if (OneOf(p, {proSMARAPD, proIPM, proGiap, proAssessorPublico})) TagI = TagF = QString();
        else {
            TagI = d + u'<' + Prefixo3 + QStringLiteral("SubstituicaoNfse>");
            TagF = QStringLiteral("</") + Prefixo3 + QStringLiteral("SubstituicaoNfse>") + closing;
        }
        break;
    case nsAbrirSessao:
    case nsFecharSessao: TagI = TagF = QString(); break;
    }
}

void TNFSeRequestBody::DefineSignatureNode(const QString& tag, const QString& dadosMsg)
{
    const QString bare = RemoveNamespacePrefixes(u'<' + tag, Provedor).mid(1);
    XPathAssinatura.clear();
    NameSpaceAssinatura.clear();
    IdAssinatura.clear();

    const bool servicoAssinado =
        ServicoNFSe == nsRecepcaoLote || ServicoNFSe == nsGerar || ServicoNFSe == nsRecepcaoLoteSincrono;
    if (!servicoAssinado || !(AssinarRps || AssinarRpsGerar)) return;

    QString prefixo3SemDoisPontos = Prefixo3;
    if (const qsizetype c = prefixo3SemDoisPontos.indexOf(u':'); c >= 0) prefixo3SemDoisPontos.remove(c, 1);
    const QString prefix = Prefixo3.isEmpty() ? QStringLiteral("ds1:") : Prefixo3;
    const QString head = Prefixo3.isEmpty() ? QStringLiteral(" xmlns=\"")
                                            : QStringLiteral(" xmlns:") + prefixo3SemDoisPontos + QStringLiteral("=\"");

    const auto notFound = [&] {
        throw ERvdNFSeException(QStringLiteral("Não foi possível definir o nó da assinatura: <") + tag +
                                QStringLiteral("> não encontrado na mensagem."));
    };
    // 0-based: the first character of the namespace value text, and one past its end.
    qsizetype start = 0;
    if (OneOf(Provedor, {proInfisc, proInfiscv11})) {
        XPathAssinatura = QStringLiteral(".//ds:Signature");
        const qsizetype at = dadosMsg.indexOf(bare);
        if (at < 0) notFound();
        // From the opening quote as for the others: one character later the declaration would
        // lose its opening quote and the signer could not parse it.
        start = at + bare.size() + head.size() - 1;
    } else {
        XPathAssinatura = QStringLiteral(".//") + prefix + bare + QStringLiteral("/ds:Signature");
        const qsizetype at = dadosMsg.indexOf(bare + head);
        if (at < 0) notFound();
        start = at + bare.size() + head.size() - 1; // from the opening quote
    }
    const qsizetype quote = dadosMsg.indexOf(QStringLiteral("\">"));
    if (quote < 0 || quote + 1 < start) notFound();
    const qsizetype stop = quote + 1;

    QString prefixSemDoisPontos = prefix;
    prefixSemDoisPontos.remove(prefixSemDoisPontos.indexOf(u':'), 1);
    if (Provedor == proIssDSF)
        NameSpaceAssinatura =
            QStringLiteral("xmlns:") + prefixSemDoisPontos + QStringLiteral("=\"") + NameSpace.trimmed() + u'"';
    else
        NameSpaceAssinatura = QStringLiteral("xmlns:") + prefixSemDoisPontos + u'=' + dadosMsg.mid(start, stop - start);
    if (Provedor == proSigep) NameSpaceAssinatura = QStringLiteral("xmlns:ds=");
}

} // namespace nfse
