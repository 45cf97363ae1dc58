// The cancellation of an NFS-e inside its provider's envelope, and the substitution made of it.

#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/requests/nfsNFSeG_Comum.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace {

using namespace pedidos;
using dfe::tcInt;
using dfe::tcStr;

inline constexpr TnfseProvedores kSemCancelamento{proNenhum, proABRASFv1, proABRASFv2, proSiam};
// The requests the web service sends as they are, without the Pedido envelope.
inline constexpr TnfseProvedores kSemEnvelope{
    proGINFES,  proIssDSF, proCTA,     proEquiplano, proEL,  proEgoverneISS, proInfisc,          proInfiscv11, proCONAM,
    proGoverna, proSP,     proNotaBlu, proSMARAPD,   proIPM, proGiap,        proAssessorPublico, proWebFisco};
inline constexpr TnfseProvedores kPedidoComNameSpace{proRecife, proSimplISS, proRJ};
inline constexpr TnfseProvedores kCnpjAgrupadoNoCancelamento{pro4R, proActcon};
inline constexpr TnfseProvedores kComMotivo{proPublica, ProTecnos, proFriburgo};

// CONAM's amount: the shortest number text with a point, no fixed decimals (150.5, 100).
QString ValorGeral(rtl::Currency valor)
{
    QString t = rtl::FormatCurr(QStringLiteral("0.####"), valor);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

QString TNFSeG::BuildCancelarNFSe() { return Build(&TNFSeG::Cancelar, kSemCancelamento); }

QString TNFSeG::BuildSubstituirNFSe()
{
    QString r = BuildCancelarNFSe();
    PossuiAlertas = !Gerador.ListaDeAlertas.isEmpty();
    if (Provedor == proNenhum) r.clear();
    return r;
}

void TNFSeG::Cancelar()
{
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    if (Provedor == proGINFES) {
        Gerador.Prefixo.clear();
        Grupo(QStringLiteral("Prestador"));
        Gerador.Prefixo = Prefixo4;
        Campo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.Prefixo.clear();
        Grupo(QStringLiteral("/Prestador"));
        Campo(tcStr, "#3", "NumeroNfse", 1, 15, 1, NumeroNFSe);
    } else if (kDSF.Contem(Provedor)) {
        CabecalhoDSF();
        Campo(tcStr, "#1", "transacao", 1, 5, 1, Logico(Transacao));
        Campo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
        Grupo(QStringLiteral("/Cabecalho"));
        Bruto(QStringLiteral("<Lote") + AtribIdLote + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
    } else if (Provedor == proEquiplano) {
        PrestadorEquiplano();
        Campo(tcStr, "#1", "nrNfse", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#1", "dsMotivoCancelamento", 1, 255, 1, MotivoCanc);
    } else if (Provedor == proIssCuritiba) {
        Gerador.Prefixo.clear();
        Grupo(QStringLiteral("InfPedidoCancelamento"));
        Grupo(QStringLiteral("IdentificacaoNfse"));
        Campo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        Campo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
        Grupo(QStringLiteral("/IdentificacaoNfse"));
        Grupo(QStringLiteral("/InfPedidoCancelamento"));
    } else if (kAgili.Contem(Provedor)) {
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("IdentificacaoNfse"));
        Campo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
        if (v1) {
            Grupo(QStringLiteral("IdentificacaoPrestador"));
            CampoSecreto("", "ChaveDigital", 1, 32, ChaveAcessoPrefeitura);
        }
        WriteCpfCnpj(FCNPJ, true);
        Campo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        if (v1) Grupo(QStringLiteral("/IdentificacaoPrestador"));
        Grupo(QStringLiteral("/IdentificacaoNfse"));
        Campo(tcStr, "#1", "CodigoCancelamento", 1, 1, 1, CodigoCanc);
        if (v1) {
            Campo(tcStr, "#1", "JustificativaCancelamento", 1, 255, 1, MotivoCanc);
            Campo(tcStr, "", "Versao", 4, 4, 1, QStringLiteral("1.00"));
        }
    } else if (Provedor == proEL) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "numeroNfse", 1, 15, 1, NumeroNFSe);
    } else if (Provedor == proEgoverneISS) {
        Gerador.Prefixo = QStringLiteral("rgm:");
        CampoSecreto("#1", "ChaveAutenticacao", 1, 36, ChaveAcessoPrefeitura);
        Campo(tcStr, "#1", "Homologacao", 4, 5, 1, Logico(Transacao));
        Campo(tcStr, "#1", "NumeroNota", 1, 15, 1, NumeroNFSe);
    } else if (kInfisc.Contem(Provedor)) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
        Bruto(Notas);
    } else if (Provedor == proNFSeBrasil) {
        Bruto(rvd::XmlEncodeEntities(NumeroRps));
    } else if (Provedor == proCONAM) {
        Gerador.Opcoes.DecimalChar = QLatin1Char('.');
        Gerador.Prefixo.clear();
        Grupo(QStringLiteral("Sdt_cancelanfe xmlns=\"NFe\""));
        Grupo(QStringLiteral("Login"));
        CampoCredencial("CodigoUsuario", UserWeb);
        CampoCredencial("CodigoContribuinte", SenhaWeb);
        Grupo(QStringLiteral("/Login"));
        Grupo(QStringLiteral("Nota"));
        Campo(tcStr, "#1", "SerieNota", 1, 36, 1, SerieNFSe);
        Campo(tcStr, "#2", "NumeroNota", 1, 36, 1, NumeroNFSe);
        Campo(tcStr, "#3", "SerieRPS", 1, 36, 1, SerieRps);
        Campo(tcStr, "#4", "NumeroRps", 1, 36, 1, NumeroRps);
        Campo(tcStr, "#4", "ValorNota", 1, 36, 1, ValorGeral(ValorNota));
        Campo(tcStr, "#4", "MotivoCancelamento", 1, 36, 1, MotivoCanc);
        Campo(tcStr, "#4", "PodeCancelarGuia", 1, 1, 1, QStringLiteral("S"));
        Grupo(QStringLiteral("/Nota"));
        Grupo(QStringLiteral("/Sdt_cancelanfe"));
    } else if (Provedor == proGoverna) {
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("LoteCancelamento"));
        Gerador.Prefixo = Prefixo3;
        Campo(tcStr, "", "CodCadBic", 1, 15, 1, IM);
        Campo(tcStr, "", "VrsArq", 1, 1, 1,
              CodMunicipio == kGovernaVersao4 ? QStringLiteral("4") : QStringLiteral("1"));
        CampoSecreto("", "ChvAcs", 30, 30, ChaveAcessoPrefeitura);
        Bruto(Notas);
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("/LoteCancelamento"));
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(false);
        Campo(tcStr, "#3", "transacao", 1, 5, 0, Logico(Transacao));
        Grupo(QStringLiteral("/Cabecalho"));
        Grupo(QStringLiteral("Detalhe xmlns=\"\""));
        Grupo(QStringLiteral("ChaveNFe"));
        Campo(tcStr, "", "InscricaoPrestador", 1, 11, 1, IM);
        Campo(tcStr, "", "NumeroNFe", 1, 12, 1, NumeroNFSe);
        Grupo(QStringLiteral("/ChaveNFe"));
        Campo(tcStr, "", "AssinaturaCancelamento", 1, 2000, 1, AssinaturaCan);
        Grupo(QStringLiteral("/Detalhe"));
    } else if (Provedor == proSMARAPD) {
        // The reason is typed by the user: coded, never raw.
        Grupo(QStringLiteral("nfd"));
        CampoLiteral("inscricaomunicipalemissor", IM);
        CampoLiteral("numeronf", NumeroNFSe);
        CampoLiteral("motivocancelamento", MotivoCanc);
        CampoLiteral("datacancelamento", rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Relogio()));
        Grupo(QStringLiteral("/nfd"));
    } else if (Provedor == proIPM) {
        Grupo(QStringLiteral("nfse"));
        Grupo(QStringLiteral("nf"));
        Campo(tcStr, "#1", "numero", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#2", "situacao", 1, 1, 1, QStringLiteral("C"));
        // Declared 1-1 by the provider: any reason raises its size alert and goes in full.
        Campo(tcStr, "#3", "observacao", 1, 1, 1, MotivoCanc);
        Grupo(QStringLiteral("/nf"));
        Grupo(QStringLiteral("prestador"));
        Campo(tcStr, "#1", "cpfcnpj", 1, 15, 1, FCNPJ);
        Campo(tcInt, "#2", "cidade", 1, 7, 1, CodMunicipio);
        Grupo(QStringLiteral("/prestador"));
        Grupo(QStringLiteral("/nfse"));
    } else if (Provedor == proGiap) {
        Grupo(QStringLiteral("cancelaNota"));
        CampoLiteral("numeroNota", NumeroNFSe);
        CampoLiteral("codigoMotivo", CodigoCanc);
        Grupo(QStringLiteral("/cancelaNota"));
    } else if (Provedor == proAssessorPublico) {
        Webxml("2", WebxmlIdentificacao(true));
    } else if (Provedor == proWebFisco) {
        WebFisco(true);
    } else {
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("IdentificacaoNfse"));
        Campo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
        WriteCpfCnpj(FCNPJ, !v1 || kCnpjAgrupadoNoCancelamento.Contem(Provedor));
        if (Provedor != proBetha || !IM.isEmpty()) Campo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        Campo(tcInt, "#2", "CodigoMunicipio", 1, 7, 1, CodMunicipio);
        Grupo(QStringLiteral("/IdentificacaoNfse"));
        Campo(tcStr, "#1", "CodigoCancelamento", 1, 1, 1, CodigoCanc);
        if (kComMotivo.Contem(Provedor)) Campo(tcStr, "#1", "MotivoCancelamento", 1, 255, 1, MotivoCanc);
        if (Provedor == proISSNET) Campo(tcStr, "#1", "MotivoCancelamentoNfse", 1, 255, 0, MotivoCanc);
    }

    // The envelope around the branch's text.
    if (kSemEnvelope.Contem(Provedor)) return;
    QString abertura, fecho;
    const QString pedido = QLatin1Char('<') + Prefixo3 + QStringLiteral("Pedido");
    const QString fechoPadrao = QStringLiteral("</") + Prefixo4 + QStringLiteral("InfPedidoCancelamento></") +
                                Prefixo3 + QStringLiteral("Pedido>");
    const QString infPedido = QLatin1Char('<') + Prefixo4 + QStringLiteral("InfPedidoCancelamento");
    if (Provedor == proIssCuritiba) {
        abertura = pedido + QLatin1Char('>');
        fecho = QStringLiteral("</") + Prefixo3 + QStringLiteral("Pedido>");
    } else if (kAgili.Contem(Provedor)) {
        abertura = QLatin1Char('<') + Prefixo3 + QStringLiteral("PedidoCancelamento>");
        fecho = QStringLiteral("</") + Prefixo3 + QStringLiteral("PedidoCancelamento>");
    } else if (kPedidoComNameSpace.Contem(Provedor)) {
        // The declaration comes from the provider's file; a blank keeps it apart from the name.
        const QString ns =
            NameSpaceDad.isEmpty() || NameSpaceDad.front().isSpace() ? NameSpaceDad : QLatin1Char(' ') + NameSpaceDad;
        abertura = pedido + ns + QLatin1Char('>') + infPedido + AtribIdCanc + QLatin1Char('>');
        fecho = fechoPadrao;
    } else if (Provedor == ProTecnos) {
        abertura = pedido + QLatin1Char('>') + infPedido + QLatin1Char(' ') + AtribIdCanc +
                   TNFSeWClass::AtributoXml(QStringLiteral("xmlns"), NameSpaceAbrasf) + QLatin1Char('>');
        fecho = fechoPadrao;
    } else {
        abertura = pedido + QLatin1Char('>') + infPedido + AtribIdCanc + QLatin1Char('>');
        fecho = fechoPadrao;
    }
    Gerador.ArquivoFormatoXML = abertura + Gerador.ArquivoFormatoXML + fecho;
}

} // namespace nfse
