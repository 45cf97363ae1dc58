// The batch send and the synchronous send of every provider family.

#include "fiscal/nfse/MunicipalityCodes.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/requests/nfsNFSeG_Comum.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

namespace {

using namespace pedidos;
using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

inline constexpr TnfseProvedores kComPrestador{proSmarAPDABRASF, proELv2, proGiss, proTcheInfov2};
inline constexpr TnfseProvedores kListaRps{proSMARAPD, proIPM, proGiap};
inline constexpr TnfseProvedores kVersaoAntesDoId{proCoplan, proSIAPNet};

inline constexpr TnfseProvedores kSemLote{proNenhum};
// The synchronous services that take no batch.
inline constexpr TnfseProvedores kSemSincrono{
    proNenhum,   proTiplan,    proISSNET,    proWebISS,   proGINFES,   proProdemge,   proAbaco,
    proBetha,    proEquiplano, proISSIntel,  proGovBR,    proRecife,   proSimplISS,   proThema,
    proRJ,       proPublica,   profintelISS, proBetim,    proFISSLEX,  proGoiania,    proIssCuritiba,
    proBHISS,    proNatal,     proProdata,   proAgili,    proFreire,   proSpeedGov,   proPronim,
    proSalvador, proDBSeller,  proLexsom,    proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus};

} // namespace

QString TNFSeG::BuildEnviarLoteRPS() { return Build(&TNFSeG::EnviarLote, kSemLote); }

QString TNFSeG::BuildEnviarSincrono()
{
    QString r = BuildEnviarLoteRPS();
    PossuiAlertas = !Gerador.ListaDeAlertas.isEmpty();
    if (kSemSincrono.Contem(Provedor)) r.clear();
    return r;
}

void TNFSeG::EnviarLote()
{
    if (kComPrestador.Contem(Provedor)) EnviarLoteABRASFPrestador();
    else if (Provedor == proISSJoinville) EnviarLoteJoinville();
    else if (kAgili.Contem(Provedor)) EnviarLoteAgili();
    else if (Provedor == proNFSeBrasil) EnviarLoteNFSeBrasil();
    else if (Provedor == proEL) EnviarLoteEL();
    else if (Provedor == proEquiplano) EnviarLoteEquiplano();
    else if (kInfisc.Contem(Provedor)) EnviarLoteInfisc();
    else if (kDSF.Contem(Provedor)) EnviarLoteDSF();
    else if (Provedor == proGoverna) EnviarLoteGoverna();
    else if (kSP.Contem(Provedor)) EnviarLoteSP();
    else if (Provedor == proCONAM) EnviarLoteCONAM();
    else if (kListaRps.Contem(Provedor)) EnviarLoteListaRps();
    else if (Provedor == proAssessorPublico) EnviarLoteWebxml();
    else EnviarLoteABRASF();
}

void TNFSeG::EnviarLoteABRASF()
{
    if (Provedor == proSigep) CredenciaisSigep();
    Gerador.Prefixo = Prefixo3;
    Grupo(kVersaoAntesDoId.Contem(Provedor) ? QStringLiteral("LoteRps") + AtribVersao + AtribIdLote
                                            : QStringLiteral("LoteRps") + AtribIdLote + AtribVersao + AtribNameSpace);
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    WriteCpfCnpj(FCNPJ, VersaoNFSe != TVersaoNFSe::ve100 || kCnpjAgrupadoEmV1.Contem(Provedor));
    if (Provedor != proBetha || !IM.isEmpty()) Campo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps(Prefixo4, "ListaRps");
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteABRASFPrestador()
{
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("LoteRps") + AtribIdLote + AtribVersao + AtribNameSpace);
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Grupo(QStringLiteral("Prestador"));
    WriteCpfCnpj(FCNPJ, true);
    Campo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    Grupo(QStringLiteral("/Prestador"));
    Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps(Prefixo4, "ListaRps");
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteJoinville()
{
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("LoteRps") + AtribVersao + AtribIdLote);
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Grupo(QStringLiteral("Prestador"));
    WriteCpfCnpj(FCNPJ, true);
    Grupo(QStringLiteral("/Prestador"));
    Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps(Prefixo4, "ListaRps");
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteAgili()
{
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    if (v1) Campo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("LoteRps"));
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    if (v1) {
        Grupo(QStringLiteral("IdentificacaoPrestador"));
        CampoSecreto("", "ChaveDigital", 1, 32, ChaveAcessoPrefeitura);
    }
    WriteCpfCnpj(FCNPJ, true);
    Campo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    if (v1) Grupo(QStringLiteral("/IdentificacaoPrestador"));
    Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps(Prefixo4, "ListaRps");
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/LoteRps"));
    if (v1) Campo(tcStr, "#5", "Versao", 4, 4, 1, QStringLiteral("1.00"));
}

void TNFSeG::EnviarLoteNFSeBrasil()
{
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("LoteRps") +
          TNFSeWClass::AtributoXml(QStringLiteral("codMunicipio"), QString::number(CodMunicipio)) + AtribVersao +
          AtribIdLote);
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Campo(tcStr, "#2", "Cnpj", 14, 14, 1, FCNPJ);
    Campo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps(Prefixo4, "ListaRps");
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteEL()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("LoteRps") + AtribNameSpace);
    Campo(tcStr, "#1", "Id", 13, 32, 1, IdLote);
    Campo(tcStr, "#1", "NumeroLote", 1, 14, 1, NumeroLote);
    Campo(tcInt, "#1", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    Grupo(QStringLiteral("IdentificacaoPrestador"));
    Campo(tcStr, "#1", "CpfCnpj", 11, 14, 1, FCNPJ);
    Campo(tcStr, "#1", "IndicacaoCpfCnpj", 1, 1, 1, FCNPJ.length() == 14 ? QStringLiteral("2") : QStringLiteral("1"));
    Campo(tcStr, "#1", "InscricaoMunicipal", 1, 15, 1, IM);
    Grupo(QStringLiteral("/IdentificacaoPrestador"));
    ListaRps(QString(), "ListaRps");
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteEquiplano()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("lote"));
    Campo(tcStr, "#1", "nrLote", 1, 15, 1, NumeroLote);
    Campo(tcInt, "#1", "qtRps", 1, 14, 1, QtdeNotas);
    Campo(tcStr, "#1", "nrVersaoXml", 1, 5, 1, VersaoXML);
    Grupo(QStringLiteral("prestador"));
    Campo(tcStr, "#1", "nrCnpj", 14, 14, 1, FCNPJ);
    Campo(tcStr, "#1", "nrInscricaoMunicipal", 1, 15, 1, IM);
    Campo(tcStr, "#1", "isOptanteSimplesNacional", 1, 14, 1, NfseSimNaoToText(OptanteSimples));
    Campo(tcStr, "#1", "idEntidade", 1, 3, 1, EquiplanoEntityCode(CodMunicipio));
    Grupo(QStringLiteral("/prestador"));
    ListaRps(QString(), "listaRps");
    Grupo(QStringLiteral("/lote"));
}

void TNFSeG::EnviarLoteInfisc()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("envioLote versao=\"1.0\""));
    Campo(tcStr, "", "CNPJ", 1, 14, 1, FCNPJ);
    Campo(tcStr, "", "dhTrans", 1, 19, 1, rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Relogio()));
    Bruto(Notas);
    Grupo(QStringLiteral("/envioLote"));
}

void TNFSeG::EnviarLoteDSF()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("Cabecalho"));
    if (Provedor == proCTA) CampoSecreto("#1", "TokenEnvio", 32, 32, ChaveAcessoPrefeitura);
    Campo(tcStr, "#1", "CodCidade", 4, 4, 1, IbgeCodeToSiafiCode(CodMunicipio));
    Campo(tcStr, "#1", "CPFCNPJRemetente", 11, 14, 1, FCNPJ);
    // The provider declares 14 characters: a longer name raises its alert and goes in full.
    Campo(tcStr, "#1", "RazaoSocialRemetente", 1, 14, 1, RazaoSocial);
    Campo(tcStr, "#1", "transacao", 1, 14, 1, Logico(Transacao));
    Campo(tcDat, "#1", "dtInicio", 1, 10, 1, DataInicial);
    Campo(tcDat, "#1", "dtFim", 1, 10, 1, DataFinal);
    Campo(tcInt, "#1", "QtdRPS", 1, 14, 1, QtdeNotas);
    Campo(tcDe2, "#1", "ValorTotalServicos", 1, 14, 1, Reais(ValorTotalServicos));
    Campo(tcDe2, "#1", "ValorTotalDeducoes", 1, 14, 1, Reais(ValorTotalDeducoes));
    Campo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
    Campo(tcStr, "#1", "MetodoEnvio", 1, 2, 1, QStringLiteral("WS"));
    Grupo(QStringLiteral("/Cabecalho"));
    Bruto(QStringLiteral("<Lote") + AtribIdLote + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
}

void TNFSeG::EnviarLoteGoverna()
{
    Gerador.Prefixo = Prefixo4;
    Grupo(QStringLiteral("LoteRps"));
    Gerador.Prefixo = Prefixo3;
    Campo(tcStr, "", "CodCadBic", 1, 15, 1, IM);
    Campo(tcStr, "", "VrsArq", 1, 1, 1, CodMunicipio == kGovernaVersao4 ? QStringLiteral("4") : QStringLiteral("1"));
    CampoSecreto("", "ChvAcs", 30, 30, ChaveAcessoPrefeitura);
    Bruto(Notas);
    Gerador.Prefixo = Prefixo4;
    Grupo(QStringLiteral("/LoteRps"));
}

void TNFSeG::EnviarLoteSP()
{
    Gerador.Opcoes.SuprimirDecimais = true;
    Grupo(QStringLiteral("Cabecalho") + AtribVersao + QStringLiteral(" xmlns=\"\""));
    Grupo(QStringLiteral("CPFCNPJRemetente"));
    Gerador.wCampoCNPJCPF(QString(), QString(), FCNPJ);
    Grupo(QStringLiteral("/CPFCNPJRemetente"));
    Campo(tcStr, "#1", "transacao", 1, 5, 0, Logico(Transacao));
    Campo(tcDat, "#1", "dtInicio", 1, 10, 1, DataInicial);
    Campo(tcDat, "#1", "dtFim", 1, 10, 1, DataFinal);
    Campo(tcInt, "#1", "QtdRPS", 1, 14, 1, QtdeNotas);
    Campo(tcDe2, "#1", "ValorTotalServicos", 1, 15, 1, Reais(ValorTotalServicos));
    Campo(tcDe2, "#1", "ValorTotalDeducoes", 1, 15, 1, Reais(ValorTotalDeducoes));
    Grupo(QStringLiteral("/Cabecalho"));
    Bruto(Notas);
    Gerador.Opcoes.SuprimirDecimais = false;
}

void TNFSeG::EnviarLoteCONAM()
{
    Gerador.Opcoes.DecimalChar = QLatin1Char(',');
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("Sdt_processarpsin xmlns=\"NFe\""));
    Grupo(QStringLiteral("Login"));
    CampoCredencial("CodigoUsuario", UserWeb);
    CampoCredencial("CodigoContribuinte", SenhaWeb);
    Grupo(QStringLiteral("/Login"));
    Grupo(QStringLiteral("SDTRPS"));
    Campo(tcStr, "", "Ano", 1, 4, 0, rtl::FormatDateTime(QStringLiteral("yyyy"), DataInicial));
    Campo(tcStr, "", "Mes", 1, 2, 0, rtl::FormatDateTime(QStringLiteral("mm"), DataInicial));
    Campo(tcStr, "", "CPFCNPJ", 1, 14, 0, FCNPJ);
    Campo(tcStr, "", "DTIni", 1, 10, 0, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataInicial));
    Campo(tcStr, "", "DTFin", 1, 10, 0, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataFinal));
    const bool simples = OptanteSimples == TnfseSimNao::snSim;
    int tipoTrib = 0;
    if (simples) {
        tipoTrib = 4;
    } else {
        using enum TnfseExigibilidadeISS;
        switch (ExigibilidadeISS) {
        case exiExigivel: tipoTrib = 1; break;
        case exiNaoIncidencia:
        case exiIsencao:
        case exiImunidade: tipoTrib = 2; break;
        case exiExportacao: tipoTrib = 5; break;
        case exiSuspensaDecisaoJudicial:
        case exiSuspensaProcessoAdministrativo: tipoTrib = 3; break;
        case exiISSFixo: break;
        }
    }
    if (tipoTrib != 0) Campo(tcInt, "", "TipoTrib", 1, 1, 0, tipoTrib);
    if (simples) {
        Campo(tcStr, "", "DtAdeSN", 1, 10, 0, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataOptanteSimples));
        Campo(tcDe2, "", "AlqIssSN_IP", 1, 6, 0, Reais(AliquotaSN));
    }
    Campo(tcStr, "", "Versao", 1, 4, 0, QStringLiteral("2.00"));
    Grupo(QStringLiteral("Reg20"));
    Bruto(Notas);
    Grupo(QStringLiteral("/Reg20"));
    Grupo(QStringLiteral("Reg90"));
    Campo(tcStr, "", "QtdRegNormal", 1, 5, 1, QString::number(QtdeNotas));
    Campo(tcDe2, "", "ValorNFS", 1, 16, 2, Reais(ValorTotalServicos));
    Campo(tcDe2, "", "ValorISS", 1, 16, 2, Reais(ValorIss));
    Campo(tcDe2, "", "ValorDed", 1, 16, 2, Reais(ValorTotalDeducoes));
    Campo(tcDe2, "", "ValorIssRetTom", 1, 16, 2, Reais(ValorIssRetido));
    Campo(tcDe2, "", "ValorTributos", 1, 16, 2, Reais(ValorTotalTributos));
    Campo(tcStr, "", "QtdReg30", 1, 5, 1, QString::number(QtdTributos));
    Grupo(QStringLiteral("/Reg90"));
    Grupo(QStringLiteral("/SDTRPS"));
    Grupo(QStringLiteral("/Sdt_processarpsin"));
}

void TNFSeG::EnviarLoteListaRps() { Bruto(Notas); }

void TNFSeG::EnviarLoteWebxml()
{
    // The inner document goes through a writer of its own, so IM and the version are coded
    // before the whole is coded again as Webxml's content.
    const rtl::TDateTime hoje = Relogio();
    dfe::TGerador interno;
    interno.Opcoes = Gerador.Opcoes;
    interno.Opcoes.IdentarXML = false;
    interno.Opcoes.SaidaUTF8 = false;
    const auto campo = [&interno](const char* tag, const QString& valor) {
        interno.wCampo(tcStr, QString(), QString::fromLatin1(tag), 0, 0x7fff, 1, valor);
    };
    interno.wGrupo(QStringLiteral("NFSE"));
    interno.wGrupo(QStringLiteral("IDENTIFICACAO"));
    campo("MESCOMP", rtl::FormatDateTime(QStringLiteral("mm"), hoje));
    campo("ANOCOMP", rtl::FormatDateTime(QStringLiteral("yyyy"), hoje));
    campo("INSCRICAO", IM);
    campo("VERSAO", VersaoXML);
    interno.wGrupo(QStringLiteral("/IDENTIFICACAO"));
    interno.wGrupo(QStringLiteral("NOTAS"));
    interno.ArquivoFormatoXML += Notas;
    interno.wGrupo(QStringLiteral("/NOTAS"));
    interno.wGrupo(QStringLiteral("/NFSE"));
    Webxml("1", interno.ArquivoFormatoXML);
}

} // namespace nfse
