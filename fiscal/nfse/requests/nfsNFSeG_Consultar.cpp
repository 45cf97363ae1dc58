// The four queries: a batch's situation, a batch's result, the NFS-e of an RPS and NFS-e by
// number, period, taker or intermediary.

#include "fiscal/nfse/MunicipalityCodes.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/requests/nfsNFSeG_Comum.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace {

using namespace pedidos;
using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

// The providers without the service; the ABRASF rows may have been written for them.
inline constexpr TnfseProvedores kSemSituacao{
    proNenhum,   profintelISS, proSaatri,    proGoiania,  proISSDigital, proISSe, pro4R,      proGovDigital,
    proFiorilli, proCoplan,    proProdata,   proAgili,    proVirtual,    proPVH,  proFreire,  proVitoria,
    ProTecnos,   proSisPMJP,   proSystemPro, proABRASFv1, proABRASFv2,   proSiam, proFriburgo};
inline constexpr TnfseProvedores kSemResultadoLote{proNenhum, proABRASFv1, proABRASFv2};
inline constexpr TnfseProvedores kSemNFSeRps{proNenhum, proABRASFv1, proABRASFv2, proSiam};
inline constexpr TnfseProvedores kSemNFSe{proNenhum, proABRASFv1, proABRASFv2, proSiam};

// The NFS-e query by a range of numbers, and by page.
inline constexpr TnfseProvedores kComFaixa{proWebISSv2, proPublica,   proPVH, ProTecnos,
                                           proSisPMJP,  proSystemPro, proRLZ};
inline constexpr TnfseProvedores kSemPeriodo{proWebISSv2, proPVH};
inline constexpr TnfseProvedores kComPagina{proWebISSv2, profintelISS, proDigifred,  proFiorilli, proPVH,
                                            ProTecnos,   proSisPMJP,   proSystemPro, proPronimv2, proRLZ};

const QString kSemNameSpace = QStringLiteral(" xmlns=\"\"");

} // namespace

QString TNFSeG::BuildConsultarSituacaoLoteRPS() { return Build(&TNFSeG::ConsultarSituacao, kSemSituacao); }
QString TNFSeG::BuildConsultarLoteRPS() { return Build(&TNFSeG::ConsultarLote, kSemResultadoLote); }
QString TNFSeG::BuildConsultarNFSeRPS() { return Build(&TNFSeG::ConsultarNFSeRps, kSemNFSeRps); }
QString TNFSeG::BuildConsultarNFSe() { return Build(&TNFSeG::ConsultarNFSePorFiltro, kSemNFSe); }

void TNFSeG::BlocoPrestador(const QString& atributo, const char* idInscricao, bool agrupado, bool comSenha,
                            bool comRazao)
{
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("Prestador") + atributo);
    Gerador.Prefixo = Prefixo4;
    WriteCpfCnpj(FCNPJ, agrupado);
    if (comRazao && Provedor == ProTecnos) Campo(tcStr, "#3", "RazaoSocial", 1, 115, 1, RazaoSocial);
    if (Provedor != proBetha || !IM.isEmpty()) Campo(tcStr, idInscricao, "InscricaoMunicipal", 1, 15, 1, IM);
    if (comSenha && Provedor == proISSDigital) {
        CampoSecreto("#5", "Senha", 6, 10, SenhaWeb);
        CampoSecreto("#6", "FraseSecreta", 6, 20, FraseSecreta);
    }
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/Prestador"));
}

void TNFSeG::CabecalhoDSF()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("Cabecalho"));
    if (Provedor == proCTA) CampoSecreto("#1", "TokenEnvio", 32, 32, ChaveAcessoPrefeitura);
    Campo(tcStr, "#1", "CodCidade", 4, 4, 1, IbgeCodeToSiafiCode(CodMunicipio));
    Campo(tcStr, "#1", "CPFCNPJRemetente", 11, 14, 1, FCNPJ);
}

void TNFSeG::CabecalhoSP(bool fechar)
{
    Grupo(QStringLiteral("Cabecalho") + AtribVersao + kSemNameSpace);
    Grupo(QStringLiteral("CPFCNPJRemetente"));
    Gerador.wCampoCNPJCPF(QString(), QString(), FCNPJ);
    Grupo(QStringLiteral("/CPFCNPJRemetente"));
    if (fechar) Grupo(QStringLiteral("/Cabecalho"));
}

void TNFSeG::PrestadorEquiplano()
{
    Gerador.Prefixo.clear();
    Grupo(QStringLiteral("prestador"));
    Campo(tcStr, "#1", "nrInscricaoMunicipal", 1, 15, 1, IM);
    Campo(tcStr, "#1", "cnpj", 14, 14, 1, FCNPJ);
    Campo(tcStr, "#1", "idEntidade", 1, 3, 1, EquiplanoEntityCode(CodMunicipio));
    Grupo(QStringLiteral("/prestador"));
}

void TNFSeG::ProtocoloCONAM(const char* grupo)
{
    Gerador.Prefixo.clear();
    Grupo(QLatin1String(grupo) + QStringLiteral(" xmlns=\"NFe\""));
    CampoLiteral("Protocolo", Protocolo);
    Grupo(QStringLiteral("Login"));
    CampoCredencial("CodigoUsuario", UserWeb);
    CampoCredencial("CodigoContribuinte", SenhaWeb);
    Grupo(QStringLiteral("/Login"));
    Grupo(QLatin1Char('/') + QLatin1String(grupo));
}

void TNFSeG::WebFisco(bool comObs)
{
    ValidarWebFisco();
    const QString tipo = QStringLiteral("xsi:type=\"xsd:string\"");
    const auto campo = [&](dfe::TdfeTipoCampo t, const char* tag, int max, const QVariant& valor) {
        Gerador.wCampoNFSe(t, QString(), QString::fromLatin1(tag), 1, max, 1, valor, QString(), true, tipo);
    };
    campo(tcInt, "usuario", 6, UserWeb.trimmed().toLongLong());
    // The password is a number here, but a password all the same: its alerts show the mark.
    Gerador.wCampoNFSe(tcInt, QString(), QStringLiteral("pass"), 1, 6, 1,
                       dfe::TSegredo{QString::number(SenhaWeb.trimmed().toLongLong())}, QString(), true, tipo);
    campo(tcStr, "prf", 18, FCNPJPrefeitura);
    campo(tcStr, "usr", 18, FCNPJ);
    campo(tcStr, "ctr", 8, NumeroNFSe);
    campo(tcStr, "tipo", 8, CodigoCanc);
    if (comObs) campo(tcStr, "obs", 100, MotivoCanc);
}

void TNFSeG::ConsultarSituacao()
{
    const bool agrupado = VersaoNFSe != TVersaoNFSe::ve100 || kCnpjAgrupadoEmV1.Contem(Provedor);
    if (Provedor == proIssDSF) {
        return;
    } else if (Provedor == proEquiplano) {
        PrestadorEquiplano();
        Campo(tcStr, "#1", "nrLoteRps", 1, 14, 1, NumeroLote);
    } else if (Provedor == proEL) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "numeroProtocolo", 1, 50, 1, Protocolo);
    } else if (kInfisc.Contem(Provedor)) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
        Campo(tcStr, "#1", "cLote", 1, 15, 1, Protocolo);
    } else if (Provedor == proNFSeBrasil) {
        Bruto(rvd::XmlEncodeEntities(Protocolo));
    } else if (Provedor == proCONAM) {
        ProtocoloCONAM("Sdt_consultaprotocoloin");
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(false);
        Campo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
        Campo(tcStr, "#4", "InscricaoPrestador", 1, 15, 1, IM);
        Grupo(QStringLiteral("/Cabecalho"));
    } else if (Provedor == proAssessorPublico) {
        Webxml("3", WebxmlIdentificacao(false));
    } else {
        // proPublica names its provider by an Id of its own.
        const QString atributo = Provedor != proPublica ? AtribNameSpace
                                 : Identificador.isEmpty()
                                     ? QString()
                                     : TNFSeWClass::AtributoXml(Identificador, QStringLiteral("Ass_") + FCNPJ + IM);
        BlocoPrestador(atributo, "#3", agrupado, false, false);
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampoNFSe(tcStr, QStringLiteral("#4"), QStringLiteral("Protocolo"), 1, 50, 1, Protocolo, QString(),
                           true, AtribNameSpace.trimmed());
    }
}

void TNFSeG::ConsultarLote()
{
    const bool agrupado = VersaoNFSe != TVersaoNFSe::ve100 || kCnpjAgrupadoEmV1.Contem(Provedor);
    const QString protocolo = AtribNameSpace.trimmed();
    if (kDSF.Contem(Provedor)) {
        CabecalhoDSF();
        Campo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
        Campo(tcStr, "#1", "NumeroLote", 1, 14, 1, Provedor == proCTA ? Protocolo : NumeroLote);
        Grupo(QStringLiteral("/Cabecalho"));
    } else if (Provedor == proEquiplano || Provedor == proEL || Provedor == proAssessorPublico) {
        ConsultarSituacao();
    } else if (kAgili.Contem(Provedor)) {
        Grupo(QStringLiteral("IdentificacaoPrestador"));
        CampoSecreto("", "ChaveDigital", 1, 32, ChaveAcessoPrefeitura);
        WriteCpfCnpj(FCNPJ, true);
        Campo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IM);
        Grupo(QStringLiteral("/IdentificacaoPrestador"));
        Gerador.wCampoNFSe(tcStr, QStringLiteral("#4"), QStringLiteral("Protocolo"), 1, 50, 1, Protocolo, QString(),
                           true, protocolo);
        if (VersaoNFSe == TVersaoNFSe::ve100) Campo(tcStr, "", "Versao", 4, 4, 1, QStringLiteral("1.00"));
    } else if (kInfisc.Contem(Provedor)) {
        return;
    } else if (Provedor == proNFSeBrasil) {
        Bruto(rvd::XmlEncodeEntities(Protocolo));
    } else if (Provedor == proCONAM) {
        ProtocoloCONAM("Sdt_consultanotasprotocoloin");
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(false);
        Campo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
        Grupo(QStringLiteral("/Cabecalho"));
    } else if (Provedor == proSMARAPD) {
        Bruto(QStringLiteral("<recibo>"));
        CampoLiteral("codrecibo", Protocolo);
        Bruto(QStringLiteral("</recibo>"));
    } else if (Provedor == proIPM) {
        Grupo(QStringLiteral("nfse"));
        Grupo(QStringLiteral("pesquisa"));
        Campo(tcStr, "", "codigo_autenticidade", 1, 16, 0, Protocolo);
        // The provider's form always carries the three, empty.
        Campo(tcStr, "", "numero", 0, 9, 1, QString());
        Campo(tcStr, "", "serie", 0, 1, 1, QString());
        Campo(tcStr, "", "cadastro", 0, 9, 1, QString());
        Grupo(QStringLiteral("/pesquisa"));
        Grupo(QStringLiteral("/nfse"));
    } else {
        BlocoPrestador(AtribNameSpace, "#4", agrupado, true, true);
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampoNFSe(tcStr, QStringLiteral("#4"), QStringLiteral("Protocolo"), 1, 50, 1, Protocolo, QString(),
                           true, protocolo);
    }
}

void TNFSeG::ConsultarNFSeRps()
{
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    if (kDSF.Contem(Provedor)) {
        CabecalhoDSF();
        Campo(tcStr, "#1", "transacao", 1, 14, 1, Logico(Transacao));
        Campo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
        Grupo(QStringLiteral("/Cabecalho"));
        Bruto(QStringLiteral("<Lote") + AtribIdLote + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
    } else if (Provedor == proEquiplano) {
        Gerador.Prefixo.clear();
        Grupo(QStringLiteral("rps"));
        Campo(tcStr, "#1", "nrRps", 1, 15, 1, NumeroRps);
        Campo(tcStr, "#1", "nrEmissorRps", 1, 1, 1, QStringLiteral("1"));
        Grupo(QStringLiteral("/rps"));
        PrestadorEquiplano();
    } else if (kAgili.Contem(Provedor)) {
        if (v1) Campo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("IdentificacaoRps") + AtribNameSpace);
        Gerador.Prefixo = Prefixo4;
        Campo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
        Campo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
        // A code outside the table is read as an RPS.
        bool ok = false;
        const TnfseTipoRPS tipo = TextToNfseTipoRPS(ok, TipoRps);
        QString codigo;
        switch (ok ? tipo : TnfseTipoRPS::trRps) {
        case TnfseTipoRPS::trRps: codigo = QStringLiteral("-2"); break;
        case TnfseTipoRPS::trNotaConjugada: codigo = QStringLiteral("-4"); break;
        case TnfseTipoRPS::trCupom: codigo = QStringLiteral("-5"); break;
        case TnfseTipoRPS::trNenhum: break;
        }
        Campo(tcStr, "#3", "Tipo", 1, 1, 1, codigo);
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("/IdentificacaoRps"));
        Grupo(QStringLiteral("IdentificacaoPrestador"));
        CampoSecreto("", "ChaveDigital", 1, 32, ChaveAcessoPrefeitura);
        Gerador.Prefixo = Prefixo4;
        WriteCpfCnpj(FCNPJ, true);
        Campo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("/IdentificacaoPrestador"));
        if (v1) Campo(tcStr, "#5", "Versao", 4, 4, 1, QStringLiteral("1.00"));
    } else if (Provedor == proEL) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "identificacaoRps", 1, 15, 1, NumeroRps);
    } else if (kInfisc.Contem(Provedor) || Provedor == proNFSeBrasil) {
        return;
    } else if (Provedor == proGoverna) {
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("ConsultaRps"));
        Gerador.Prefixo = Prefixo3;
        Campo(tcStr, "", "CodCadBic", 1, 10, 1, IM);
        if (CodMunicipio == kGovernaVersao4) Campo(tcStr, "", "VrsArq", 1, 1, 1, QStringLiteral("4"));
        else Campo(tcStr, "", "VrsArq", 1, 10, 1, QStringLiteral("1"));
        CampoSecreto("", "ChvAcs", 1, 30, ChaveAcessoPrefeitura);
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("InfConsultaRPS"));
        Gerador.Prefixo = Prefixo3;
        Campo(tcStr, "", "NumRPS", 1, 10, 1, NumeroRps);
        Campo(tcStr, "", "CodVer", 1, 10, 1, CodVerificacaoRPS);
        Gerador.Prefixo = Prefixo4;
        Grupo(QStringLiteral("/InfConsultaRPS"));
        Grupo(QStringLiteral("/ConsultaRps"));
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(true);
        Grupo(QStringLiteral("Detalhe") + kSemNameSpace);
        Grupo(QStringLiteral("ChaveRPS"));
        Campo(tcStr, "", "InscricaoPrestador", 1, 11, 1, IM);
        Campo(tcStr, "", "SerieRPS", 1, 2, 1, SerieRps);
        Campo(tcStr, "", "NumeroRPS", 1, 12, 1, NumeroRps);
        Grupo(QStringLiteral("/ChaveRPS"));
        Grupo(QStringLiteral("/Detalhe"));
    } else if (Provedor == proGiap) {
        Grupo(QStringLiteral("consulta"));
        Campo(tcStr, "", "inscricaoMunicipal", 1, 11, 1, IM);
        Campo(tcStr, "", "codigoVerificacao", 1, 2, 1, CodVerificacaoRPS);
        Grupo(QStringLiteral("/consulta"));
    } else {
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("IdentificacaoRps") + AtribNameSpace);
        Gerador.Prefixo = Prefixo4;
        Campo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
        Campo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
        Campo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRps);
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("/IdentificacaoRps"));
        BlocoPrestador(AtribNameSpace, "#4", !v1 || kCnpjAgrupadoEmV1.Contem(Provedor) || Provedor == pro4R, true,
                       true);
    }
}

void TNFSeG::ConsultarNFSePorFiltro()
{
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    const bool agrupado = !v1 || kCnpjAgrupadoEmV1.Contem(Provedor);
    if (kDSF.Contem(Provedor)) {
        CabecalhoDSF();
        Campo(tcStr, "#1", "InscricaoMunicipalPrestador", 1, 15, 1, IM);
        Campo(tcDat, "#1", "dtInicio", 10, 10, 1, DataInicial);
        Campo(tcDat, "#1", "dtFim", 10, 10, 1, DataFinal);
        if (Provedor == proIssDSF) Campo(tcStr, "#1", "NotaInicial", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
        Grupo(QStringLiteral("/Cabecalho"));
    } else if (Provedor == proEquiplano) {
        return;
    } else if (kAgili.Contem(Provedor)) {
        Gerador.Prefixo.clear();
        if (v1) Campo(tcStr, "", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
        Grupo(QStringLiteral("IdentificacaoPrestador"));
        CampoSecreto("", "ChaveDigital", 1, 32, ChaveAcessoPrefeitura);
        WriteCpfCnpj(FCNPJ, true);
        Campo(tcStr, "#1", "InscricaoMunicipal", 1, 15, 1, IM);
        Grupo(QStringLiteral("/IdentificacaoPrestador"));
        Campo(tcStr, "#1", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#1", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
        if (v1) Campo(tcStr, "#1", "Versao", 4, 4, 1, QStringLiteral("1.00"));
    } else if (Provedor == proEL) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
        Campo(tcStr, "#2", "numeroNfse", 1, 15, 1, NumeroNFSe);
        Campo(tcDat, "#3", "dataInicial", 10, 10, 1, DataInicial);
        Campo(tcDat, "#4", "dataFinal", 10, 10, 1, DataFinal);
        Campo(tcStr, "#5", "identificacaoTomador", 11, 14, 1, FCNPJTomador);
        Campo(tcStr, "#6", "identificacaoItermediarioServico", 11, 14, 1, FCNPJInter);
    } else if (kInfisc.Contem(Provedor)) {
        Gerador.Prefixo.clear();
        Campo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
        Campo(tcStr, "#1", "notaInicial", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#1", "notaFinal", 1, 15, 1, NumeroNFSe);
        Campo(tcDat, "#1", "emissaoInicial", 1, 15, 0, DataInicial);
        Campo(tcDat, "#1", "emissaoFinal", 1, 15, 0, DataFinal);
        Campo(tcStr, "#1", "serieNotaFiscal", 1, 15, 0, SerieNFSe);
    } else if (Provedor == proGoverna) {
        // The web service passes the registration, the access key and the verification code in
        // these three fields.
        Gerador.Prefixo = Prefixo3;
        Campo(tcStr, "#1", "CodCadBic", 1, 15, 1, IMTomador);
        CampoSecreto("#1", "ChvAcs", 1, 15, SerieNFSe);
        Campo(tcStr, "#1", "NumNot", 1, 15, 1, NumeroNFSe);
        Campo(tcStr, "#1", "CodVer", 1, 15, 1, NomeInter);
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(true);
        Grupo(QStringLiteral("Detalhe") + kSemNameSpace);
        Grupo(QStringLiteral("ChaveNFe"));
        Campo(tcStr, "", "InscricaoPrestador", 1, 11, 1, IM);
        Campo(tcStr, "", "Numero", 1, 12, 1, NumeroNFSe);
        Grupo(QStringLiteral("/ChaveNFe"));
        Grupo(QStringLiteral("/Detalhe"));
    } else if (Provedor == proWebFisco) {
        WebFisco(false);
    } else {
        BlocoPrestador(AtribNameSpace, "#4", agrupado, true, false);
        Gerador.Prefixo = Prefixo3;
        if (!NumeroNFSe.isEmpty()) {
            if (kComFaixa.Contem(Provedor)) {
                Grupo(QStringLiteral("Faixa"));
                Campo(tcStr, "#5", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
                Campo(tcStr, "#6", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
                Grupo(QStringLiteral("/Faixa"));
            } else {
                Gerador.wCampoNFSe(tcStr, QStringLiteral("#5"), QStringLiteral("NumeroNfse"), 1, 15, 1, NumeroNFSe,
                                   QString(), true, AtribNameSpace.trimmed());
            }
        }
        if (DataInicial > 0 && DataFinal > 0 && !kSemPeriodo.Contem(Provedor)) {
            Grupo(QStringLiteral("PeriodoEmissao") + AtribNameSpace);
            Campo(tcDat, "#5", "DataInicial", 10, 10, 1, DataInicial);
            Campo(tcDat, "#6", "DataFinal", 10, 10, 1, DataFinal);
            Grupo(QStringLiteral("/PeriodoEmissao"));
        }
        if (!FCNPJTomador.isEmpty() || !IMTomador.isEmpty()) {
            Grupo(QStringLiteral("Tomador") + AtribNameSpace);
            Gerador.Prefixo = Prefixo4;
            WriteCpfCnpj(FCNPJTomador, true);
            Campo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IMTomador);
            Gerador.Prefixo = Prefixo3;
            Grupo(QStringLiteral("/Tomador"));
        }
        if (!NomeInter.isEmpty() && !FCNPJInter.isEmpty()) {
            Grupo(QStringLiteral("IntermediarioServico") + AtribNameSpace);
            Gerador.Prefixo = Prefixo4;
            Campo(tcStr, "#4", "RazaoSocial", 1, 115, 1, NomeInter);
            WriteCpfCnpj(FCNPJInter, agrupado);
            Campo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IMInter);
            Gerador.Prefixo = Prefixo3;
            Grupo(QStringLiteral("/IntermediarioServico"));
        }
        if (kComPagina.Contem(Provedor)) Campo(tcInt, "#4", "Pagina", 1, 6, 1, Pagina);
    }
}

} // namespace nfse
