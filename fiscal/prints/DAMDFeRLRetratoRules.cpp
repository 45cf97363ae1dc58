// What the portrait DAMDFE prints, without the report.

#include "fiscal/prints/DAMDFeRLRetratoRules.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/prints/DACTeRLRetratoRules.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace damdfe {

using CteMdfe::TMDFe;

// The number goes through the CT-e layout's formatter, so a change to dacte::NumeroCTe also
// changes the DAMDFE's header, its report title and its PDF keywords.
QString NumeroMDFe(int nMDF) { return dacte::NumeroCTe(nMDF); }

// Three is the least width, not a limit: 1 gives "001", while 1000 stays "1000".
QString Serie(int serie) { return QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')); }

QString ReportTitle(int nMDF) { return QStringLiteral("DAMDFe - MDFe nº ") + NumeroMDFe(nMDF); }

QString PdfKeywords(const TMDFe& m)
{
    return QStringLiteral("Número:") + NumeroMDFe(m.ide.nMDF) + QStringLiteral("; Data de emissão: ") +
           m.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; CNPJ: ") + m.emit_.CNPJCPF;
}

// The prefix is skipped by position and not checked, so the Id must carry its four letters. An Id
// of four characters or fewer gives an empty string.
QString KeyDigits(const TMDFe& m) { return m.Id.trimmed().mid(4, 44); }

QString KeyGroups(const TMDFe& m) { return dfe::FormatAccessKey(KeyDigits(m)); }

QString ModalCaption(int modal)
{
    switch (modal) {
    case 1: return QStringLiteral("MODAL RODOVIÁRIO DE CARGA");
    case 2: return QStringLiteral("MODAL AÉREO DE CARGA");
    case 3: return QStringLiteral("MODAL AQUAVIÁRIO DE CARGA");
    case 4: return QStringLiteral("MODAL FERROVIÁRIO DE CARGA");
    default: return QString();
    }
}

// Manifests win whenever their count is above zero, even if invoices are counted too. With both at
// zero the result is "QTDE NF-e" and "0".
TQuantity SecondQuantity(const TMDFe& m)
{
    if (m.tot.qMDFe > 0) return {QStringLiteral("QTDE MDF-e"), QString::number(m.tot.qMDFe)};
    return {QStringLiteral("QTDE NF-e"), QString::number(m.tot.qNFe)};
}

QString WeightCaption(const TMDFe& m)
{
    return m.tot.cUnid == CteMdfe::TCUnidMdfe::TON ? QStringLiteral("PESO TOTAL (Ton)")
                                                   : QStringLiteral("PESO TOTAL (Kg)");
}

// The figure is printed in the unit it was declared in, with no conversion, so it only reads
// correctly beside WeightCaption.
QString Weight(const TMDFe& m) { return dacte::Quantity4(m.tot.qCarga); }

QString CargoValue(const TMDFe& m) { return dacte::Money(m.tot.vCarga); }

QString ProtocolLine(const TMDFe& m, const QString& protocolo)
{
    // Contingency is tested first, so its notice replaces the protocol even when one is at hand.
    if (m.ide.tpEmis != 1)
        return QStringLiteral("EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (") +
               m.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char(')');
    // Blanks count as no protocol, but a filled one is returned as it came, untrimmed.
    if (!protocolo.trimmed().isEmpty()) return protocolo;
    QString linha = m.protMDFe.nProt + QStringLiteral("   ");
    if (m.protMDFe.dhRecbto.isValid()) linha += dacte::DateTimeBr(m.protMDFe.dhRecbto);
    return linha;
}

QString Plate(const CteMdfe::TVeiculo& v)
{
    // Dropping the hyphen first lets both spellings share one cut: "abc-1d23" and "ABC1D23" with
    // UF "SP" both give "ABC-1D23 - SP".
    QString p = v.placa.trimmed().toUpper();
    p.remove(QLatin1Char('-'));
    return p.left(3) + QLatin1Char('-') + p.mid(3, 4) + QStringLiteral(" - ") + v.UF;
}

QStringList Plates(const TMDFe& m)
{
    // The traction vehicle takes the first line even when its plate is blank. Rntrc walks the
    // vehicles in the same order, so line i of both lists is the same vehicle.
    QStringList l{Plate(m.rodo.veicTracao)};
    for (const CteMdfe::TVeiculo& r : m.rodo.veicReboque) l << Plate(r);
    return l;
}

QStringList Rntrc(const TMDFe& m)
{
    bool ok = false;
    const double versao = m.versao.trimmed().toDouble(&ok);
    // A version that does not parse as a number counts as an old layout and takes the rodo's
    // RNTRC.
    const QString doManifesto = ok && versao >= 3.0 ? m.rodo.infANTT.RNTRC : m.rodo.RNTRC;
    QStringList l{m.rodo.veicTracao.prop.RNTRC.isEmpty() ? doManifesto : m.rodo.veicTracao.prop.RNTRC};
    for (const CteMdfe::TVeiculo& r : m.rodo.veicReboque) l << (r.prop.RNTRC.isEmpty() ? doManifesto : r.prop.RNTRC);
    return l;
}

QStringList DriverCpfs(const TMDFe& m)
{
    QStringList l;
    // DriverNames runs over the same list and also skips nobody, so a CPF and its name share a
    // line.
    for (const CteMdfe::TCondutor& c : m.rodo.condutor) l << rvd::FormatarCPF(rvd::OnlyNumber(c.CPF));
    return l;
}

QStringList DriverNames(const TMDFe& m)
{
    QStringList l;
    for (const CteMdfe::TCondutor& c : m.rodo.condutor) l << c.xNome;
    return l;
}

QString InsuranceCaption(const TMDFe& m)
{
    QString c = QStringLiteral("Responsável pelo Seguro - ");
    // Only the first insurance entry decides. A respSeg of 2 names the service taker and other
    // values the issuer; with no entry the caption ends after the dash.
    if (!m.seg.empty())
        c += m.seg.front().respSeg == 2 ? QStringLiteral("TOMADOR SERVICO") : QStringLiteral("EMITENTE");
    return c;
}

TTollVouchers TollVouchers(const TMDFe& m)
{
    // The choice is all or nothing: one device in the rodo hides the whole infANTT list.
    const CteMdfe::TValePed& v = m.rodo.valePed.disp.empty() ? m.rodo.infANTT.valePed : m.rodo.valePed;
    TTollVouchers t;
    for (const CteMdfe::TValePedDisp& d : v.disp) {
        // A missing payer still adds an empty line, because the three columns are read side by
        // side and would otherwise slip.
        t.Responsavel << (d.CNPJPg.isEmpty() ? QString() : rvd::FormatarCNPJ(d.CNPJPg));
        t.Fornecedor << rvd::FormatarCNPJ(d.CNPJForn);
        t.Comprovante << d.nCompra;
    }
    return t;
}

TTerminals Terminals(const std::vector<CteMdfe::TTerminal>& terminais)
{
    TTerminals t;
    for (const CteMdfe::TTerminal& x : terminais) {
        t.Codigos << x.codigo;
        t.Nomes << x.nome;
    }
    return t;
}

TMunicipio Municipio(const CteMdfe::TInfMunDescarga& d, const QString& cnpjEmitente)
{
    TMunicipio r;
    r.Caption = QStringLiteral("Município %s ").replace(QStringLiteral("%s"), d.xMunDescarga);
    // One counter runs through all five loops, so the sides keep alternating when the document
    // type changes. Two CT-e and one NF-e put the first CT-e and the NF-e left, the second CT-e
    // right.
    int n = 0;
    auto add = [&](const QString& tipo, const QString& resto) {
        (n++ % 2 == 0 ? r.Left : r.Right) << tipo.leftJustified(14, QLatin1Char(' ')) + resto;
    };
    auto chave = [](const QString& k) { return dfe::FormatAccessKey(rvd::OnlyNumber(k)); };
    for (const QString& k : d.chCTe) add(QStringLiteral("CT-e"), chave(k));
    for (const CteMdfe::TInfCT& c : d.infCT)
        add(QStringLiteral("CT"),
            rvd::FormatarCNPJ(cnpjEmitente) + QStringLiteral(" - ") + c.serie + QLatin1Char('-') + c.nCT);
    for (const QString& k : d.chNFe) add(QStringLiteral("NF-e"), chave(k));
    for (const CteMdfe::TInfNF& f : d.infNF)
        add(QStringLiteral("NF"),
            rvd::FormatarCNPJ(f.CNPJ) + QStringLiteral(" - ") + f.serie + QLatin1Char('-') + f.nNF);
    for (const QString& k : d.chMDFe) add(QStringLiteral("MDF-e"), chave(k));
    return r;
}

QString Observation(const QString& infCpl)
{
    QString t = infCpl;
    // Just the plain tag matches, so "<br/>" stays in the text. "a;b<BR>c" becomes three lines.
    t.replace(QRegularExpression(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("\n"));
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return t;
}

TNotices Notices(const TMDFe& m, bool cancelada, bool encerrado)
{
    TNotices n;
    const int cStat = m.protMDFe.cStat;
    // An unsent manifest returns here, so neither the homologation notice nor a second notice can
    // appear with it.
    if (cStat < 1) {
        n.First = QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
        return n;
    }
    if (m.ide.tpAmb == CteMdfe::TAmbiente::Homologacao)
        n.First = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    // These tests are not exclusive and a later match overwrites an earlier one: cStat 100 with
    // both flags set ends as "MDF-e ENCERRADO".
    if (cStat == 101 || cancelada) n.Second = QStringLiteral("MDF-e CANCELADO");
    if (cStat == 100 && encerrado) n.Second = QStringLiteral("MDF-e ENCERRADO");
    if (cStat == 110) n.Second = QStringLiteral("MDF-e DENEGADO");
    return n;
}

QString PrintedLine(const QDateTime& agora, const QString& usuario)
{
    QString l = QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!usuario.isEmpty()) l += QStringLiteral("   USUÁRIO: ") + usuario;
    return l;
}

QString DevelopedBy(const QString& sistema)
{
    return sistema.isEmpty() ? QString() : QStringLiteral("Desenvolvido por ") + sistema;
}

} // namespace damdfe
