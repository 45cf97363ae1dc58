// What the A5 DACTE prints where it differs from the portrait.

#include "fiscal/prints/DACTeRLRetratoA5Rules.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

namespace dacte {

using namespace CteMdfe;

namespace {

// A semicolon counts as a line break, so "a;b" gives two lines. Empty text gives an empty list,
// because split alone would return one blank line.
QStringList Linhas(QString texto)
{
    texto.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

} // namespace

QString A5Folha(int sheet, int sheets)
{
    // Padding sets a minimum width and never cuts: 1 of 2 gives "01/02", while sheet 100 keeps its
    // three digits.
    return QString::number(sheet).rightJustified(2, u'0') + QLatin1Char('/') +
           QString::number(sheets).rightJustified(2, u'0');
}

int A5CnpjWidth(const QString& documento) { return documento.trimmed().isEmpty() ? 290 : 128; }

QString A5Serie(int serie) { return rtl::FormatFloat(QStringLiteral("000"), serie); }

TStubs A5StubsFor(const TCTe& c, dfe::TPosRecibo pos)
{
    // An air CT-e rules out both road stubs whatever pos says. Top and Air can be set without
    // their drawn forms, so a complement CT-e at prCabecalho gets Top but not TopDrawn. Bottom has
    // no such split and needs a normal CT-e itself.
    TStubs s;
    const bool aereo = c.ide.modal == TModal::Aereo;
    const bool normal = c.ide.tpCTe == TTpCTe::Normal;
    s.Top = !aereo && pos == dfe::prCabecalho;
    s.TopDrawn = s.Top && normal;
    s.Air = aereo;
    s.AirDrawn = aereo && normal;
    s.Bottom = normal && !aereo && pos == dfe::prRodape;
    return s;
}

QStringList A5IssuerLines(const TParte& issuer, const QString& site)
{
    // Passing an empty site and e-mail makes IssuerLines leave out its two labelled lines, so the
    // site can follow here without the "SITE: " label.
    QStringList l = IssuerLines(issuer, QString(), QString());
    if (!site.trimmed().isEmpty()) l << site;
    return l;
}

// A name in toma4 means the taker is a separately identified party, and it overrides the toma
// code.
QString A5Taker(const TCTe& c) { return CteTakerToText(c.ide.toma4.xNome.isEmpty() ? c.ide.toma : TToma::Outros); }

TProtocolArea A5ProtocolArea(const TCTe& c)
{
    TProtocolArea a;
    // This title survives under pfProtocol when the status is not 100, 101 or 110, since
    // FillProtocolArea replaces it just for those three.
    a.Title = QStringLiteral("N° PROTOCOLO");
    const int st = c.protCTe.cStat;
    switch (c.ide.tpEmis) {
    case teNormal:
    case teSCAN: a.Form = pfProtocol; break;
    case teContingencia:
    case teFSDA: a.Form = ComResposta(st) ? pfProtocol : pfContingency; break;
    // Returns before FillProtocolArea, which keeps the registration title and leaves protocol and
    // barcode unfilled.
    case teDPEC: a.Title = QStringLiteral("NÚMERO DE REGISTRO DPEC"); return a;
    default: return a;
    }
    FillProtocolArea(a, c);
    return a;
}

TA5Insurance A5Insurance(const TCTe& c)
{
    TA5Insurance i;
    // front() on an empty container is undefined, so a CT-e without insurance leaves here with
    // four empty texts.
    if (c.infCTeNorm.seg.empty()) return i;
    const TCteSeg& s = c.infCTeNorm.seg.front();
    i.Seguradora = s.xSeg;
    i.Responsavel = CteInsuranceResponsibleToText(s.respSeg);
    i.Apolice = s.nApol;
    i.Averbacao = s.nAver;
    return i;
}

TA5Road A5Road(const TCTe& c)
{
    TA5Road r;
    r.RNTRC = c.infCTeNorm.RNTRC;
    r.CIOT = c.infCTeNorm.CIOT;
    r.Lotacao = c.infCTeNorm.lota ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    // Decided: an absent forecast (always so from layout 3.00 on) leaves the box empty.
    if (c.infCTeNorm.dPrev.isValid()) r.DataPrevista = c.infCTeNorm.dPrev.toString(QStringLiteral("dd/MM/yyyy"));
    return r;
}

TA5Air A5Air(const TCTe& c)
{
    const TCteAereo& a = c.infCTeNorm.aereo;
    TA5Air r;
    r.OperationalNumber = a.nOCA;
    r.Class = a.tarifa.CL;
    r.TariffCode = a.tarifa.cTar;
    r.TariffValue = Money(a.tarifa.vTar);
    r.Account = a.IdT;
    // Zero-filled to ten digits; no minuta leaves the box empty rather than ten zeros.
    const QString minuta = a.nMinu.trimmed();
    r.Minuta =
        minuta.isEmpty() ? QString() : rtl::FormatFloat(QStringLiteral("0000000000"), double(minuta.toLongLong()));
    r.Agent = a.xLAgEmi;
    r.Retira = c.ide.retira ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    return r;
}

// Empty when IcmsValues does not recognise the CST.
QString A5Situacao(const TCTe& c) { return IcmsValues(c).Situacao; }

TObservations A5Observations(const TCTe& c)
{
    TObservations o;
    // The order is general remarks, then the taxpayer's fields as "field: text", then the
    // contingency or DPEC line.
    QStringList linhas;
    if (!c.compl_.xObs.isEmpty()) linhas << QuebraBR(c.compl_.xObs);
    for (const TCteObs& obs : c.compl_.ObsCont) linhas << QuebraBR(obs.xCampo + QStringLiteral(": ") + obs.xTexto);
    const int tpEmis = c.ide.tpEmis;
    const int st = c.protCTe.cStat;
    if ((tpEmis == teContingencia || tpEmis == teFSDA) && !ComResposta(st))
        linhas << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    if (tpEmis == teDPEC)
        linhas << QStringLiteral("DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
    // Joining before splitting lets breaks inside an entry count too: xObs "a;b" and a field X
    // with text "y" print as "a", "b", "X: y".
    o.Lines = Linhas(linhas.join(QLatin1Char('\n')));
    // The first match wins, so in the test environment the status is not looked at. Status 100
    // leaves the stamp empty, and a status not named here shows the reason text from the protocol.
    if (c.ide.tpAmb == TAmbiente::Homologacao) o.Stamp = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    else if (st <= 0) o.Stamp = QStringLiteral("CT-E NÃO ENVIADO PARA SEFAZ");
    else if (st == 101) o.Stamp = QStringLiteral("CT-e CANCELADO");
    else if (st == 110) o.Stamp = QStringLiteral("CT-e DENEGADO");
    else if (st != 100) o.Stamp = c.protCTe.xMotivo;
    return o;
}

QStringList A5FiscoLines(const TCTe& c)
{
    QStringList l;
    for (const TCteObs& obs : c.compl_.ObsFisco) l << QuebraBR(obs.xCampo + QStringLiteral(": ") + obs.xTexto);
    // Goes through Linhas so that semicolons and "<BR>" break lines here just as in the
    // observations.
    return Linhas(l.join(QLatin1Char('\n')));
}

} // namespace dacte
