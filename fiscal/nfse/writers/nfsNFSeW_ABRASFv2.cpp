// The ABRASF version 2 RPS and the deviations of its providers.

#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv2.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "fiscal/nfse/writers/ProvidersABRASFv2.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QDateTime>

namespace nfse {

namespace abrasf2_escrita {

using dfe::tcDat;
using dfe::tcDatHor;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcInt;
using dfe::tcStr;

// The competence text as a date, in the local or the ISO form; 0 when it is neither, so that the
// element goes empty with its alert instead of the run failing.
rtl::TDateTime DataDoTexto(const QString& texto)
{
    const QString s = texto.trimmed();
    rtl::TDateTime d = 0;
    if (rtl::TryStrToDateTime(s, d)) return d;
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    if (iso.isValid()) return rtl::QDateTimeToDateTime(iso);
    const QDate data = QDate::fromString(s, Qt::ISODate);
    return data.isValid() ? rtl::QDateToDateTime(data) : 0;
}

} // namespace abrasf2_escrita

using namespace abrasf2_escrita;

const TNFSeWClass::TMoldura* TNFSeW_ABRASFv2::Moldura() const { return &MolduraRpsAbrasf(); }

// Decimal suppression belongs to the run: a later run for another provider writes decimals again.
void TNFSeW_ABRASFv2::AplicarOpcoes() { Gerador.Opcoes.SuprimirDecimais = Em(abrasf2::kDecimaisSuprimidos); }

bool TNFSeW_ABRASFv2::DefTiposPorProvedor() const { return Em(abrasf2::kDefTiposDoServico); }

void TNFSeW_ABRASFv2::AjustarAtributo()
{
    // With a batch number the root carries the RPS number instead of the namespace.
    if (Em(abrasf2::kIdNaRaizComLote) && !NFSe->NumeroLote.isEmpty())
        Atributo = AtributoXml(QStringLiteral("Id"), NFSe->IdentificacaoRps.Numero);
}

bool TNFSeW_ABRASFv2::AtributoNaRaiz() const { return !Em(abrasf2::kRaizSimples); }

void TNFSeW_ABRASFv2::DefinirID()
{
    const TNFSe& n = *NFSe;
    const QString numero = rvd::OnlyNumber(n.IdentificacaoRps.Numero);
    const QString& serie = n.IdentificacaoRps.Serie;
    QString& id = NFSe->InfID.ID;
    if (Em(abrasf2::kIdRpsNumeroSerie)) {
        id = QStringLiteral("rps") + numero + serie;
    } else if (Em(abrasf2::kIdLoteNumero)) {
        id = rvd::OnlyNumber(n.Prestador.Cnpj) + rvd::OnlyNumber(n.Prestador.InscricaoMunicipal) +
             rvd::OnlyNumber(n.NumeroLote) + numero;
    } else if (Em(abrasf2::kIdCnpjNumero16)) {
        bool inteiro = false;
        qlonglong valor = n.IdentificacaoRps.Numero.trimmed().toLongLong(&inteiro);
        if (!inteiro) valor = 1;
        id = QStringLiteral("1") + rvd::OnlyNumber(n.Prestador.Cnpj) +
             QStringLiteral("%1").arg(valor, 16, 10, QLatin1Char('0'));
    } else if (Em(abrasf2::kIdRpsNumeroSerieTipo)) {
        id = QStringLiteral("RPS") + numero + serie + NfseTipoRPSToText(n.IdentificacaoRps.Tipo);
    } else if (Em(abrasf2::kIdRpsMaiusculoNumero)) {
        id = QStringLiteral("Rps") + numero;
    } else if (Em(abrasf2::kIdRpsNumero)) {
        id = QStringLiteral("rps") + numero;
    } else if (Em(abrasf2::kIdNumero)) {
        id = numero;
    } else if (Em(abrasf2::kSemId)) {
        id.clear();
    } else {
        TNFSeWClass::DefinirID();
    }
}

void TNFSeW_ABRASFv2::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    // The attribute named by the setting; none when it is not set, as a nameless one is no XML.
    auto id = [this](const QString& valor) {
        return Identificador.isEmpty() ? QString() : AtributoXml(Identificador, valor);
    };
    const QString ns = AtributoXml(QStringLiteral("xmlns"), QLatin1String(kNamespaceAbrasfNacional));
    const QString& infId = n.InfID.ID;

    QString declaracao = QStringLiteral("InfDeclaracaoPrestacaoServico");
    const bool envolvida = Em(abrasf2::kDeclaracaoEnvolvida);
    if (envolvida) {
        Grupo("tcDeclaracaoPrestacaoServico");
        declaracao += id(infId) + ns;
    } else if (Em(abrasf2::kDeclaracaoComId)) {
        declaracao += id(infId);
    } else if (Em(abrasf2::kDeclaracaoIdDec)) {
        declaracao += id(QStringLiteral("dec") + infId);
    } else if (Em(abrasf2::kDeclaracaoIdNamespace)) {
        declaracao += id(infId) + ns;
    } else if (Em(abrasf2::kDeclaracaoIdCnpj)) {
        declaracao += id(QStringLiteral("Declaracao_") + rvd::OnlyNumber(n.Prestador.Cnpj));
    } else if (Em(abrasf2::kDeclaracaoIdVazio)) {
        declaracao += id(QString());
    } else if (Em(abrasf2::kDeclaracaoNamespaceId)) {
        declaracao += ns + id(infId);
    }
    Gerador.wGrupoNFSe(declaracao);

    if (n.IdentificacaoRps.Tipo != TnfseTipoRPS::trNenhum) GerarRps();
    if (Em(abrasf2::kListaServicos)) {
        GerarListaServicos();
        if (!n.Competencia.isEmpty()) Campo(tcStr, "#4", "Competencia", 10, 19, 1, n.Competencia, "Data de emissão");
        else Campo(tcDatHor, "#4", "Competencia", 19, 19, 1, n.DataEmissao, "Data de emissão");
    } else {
        GerarCompetencia();
        if (Em(abrasf2::kIdCidade)) {
            const QString& prestador = n.PrestadorServico.Endereco.CodigoMunicipio;
            Campo(tcStr, "#4", "IdCidade", 7, 7, 1, prestador.isEmpty() ? n.Servico.CodigoMunicipio : prestador,
                  "Código do Município");
        }
        GerarServico();
    }
    GerarPrestador();
    GerarTomador();
    GerarIntermediario();
    GerarConstrucaoCivil();
    GerarIndicadores();

    Grupo("/InfDeclaracaoPrestacaoServico");
    if (envolvida) Grupo("/tcDeclaracaoPrestacaoServico");
}

void TNFSeW_ABRASFv2::GerarCompetencia()
{
    const TNFSe& n = *NFSe;
    if (!n.Competencia.isEmpty()) {
        if (Em(abrasf2::kCompetenciaTexto10)) {
            Campo(tcStr, "#4", "Competencia", 10, 10, 1, n.Competencia, "Data de emissão");
        } else if (Em(abrasf2::kCompetenciaData)) {
            Campo(tcDat, "#4", "Competencia", 10, 10, 1, DataDoTexto(n.Competencia), "Data de emissão");
        } else if (Em(abrasf2::kCompetenciaDataHora)) {
            const rtl::TDateTime d = DataDoTexto(n.Competencia);
            // Optional: a text that is no date would vanish without a word.
            if (d == 0)
                Gerador.wAlerta(QStringLiteral("#4"), QStringLiteral("Competencia"), QStringLiteral("Data de emissão"),
                                QStringLiteral("Conteúdo inválido"));
            Campo(tcDatHor, "#4", "Competencia", 19, 19, 0, d, "Data de emissão");
        } else {
            Campo(tcStr, "#4", "Competencia", 19, 19, 1, n.Competencia, "Data de emissão");
        }
    } else if (Em(abrasf2::kCompetenciaEmissaoData)) {
        Campo(tcDat, "#4", "Competencia", 10, 10, 1, n.DataEmissao, "Data de emissão");
    } else if (!Em(abrasf2::kSemCompetenciaDaEmissao)) {
        Campo(tcDatHor, "#4", "Competencia", 19, 19, 0, n.DataEmissao, "Data de emissão");
    }
}

void TNFSeW_ABRASFv2::GerarRps()
{
    const TNFSe& n = *NFSe;
    QString rps = QStringLiteral("Rps");
    if (!Identificador.isEmpty() && !Em(abrasf2::kRpsSimples)) {
        if (Em(abrasf2::kRpsIdLoteNumero))
            rps +=
                AtributoXml(Identificador, rvd::OnlyNumber(n.NumeroLote) + rvd::OnlyNumber(n.IdentificacaoRps.Numero));
        else if (Em(abrasf2::kRpsIdInfId)) rps += AtributoXml(Identificador, n.InfID.ID);
        else if (Em(abrasf2::kRpsIdVazio)) rps += AtributoXml(Identificador, QString());
        else rps += AtributoXml(Identificador, QStringLiteral("rps") + n.InfID.ID);
    }
    const bool sigep = Em(abrasf2::kSigep);
    Gerador.wGrupoNFSe(rps);
    Grupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, rvd::OnlyNumber(n.IdentificacaoRps.Numero), "Numero do RPS");
    if (!sigep) Campo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    if (sigep) Campo(tcStr, "#3", "Tipo", 1, 2, 1, QStringLiteral("R1"), "Tipo do RPS");
    else Campo(tcStr, "#3", "Tipo", 1, 1, 1, NfseTipoRPSToText(n.IdentificacaoRps.Tipo), "Tipo do RPS");
    Grupo("/IdentificacaoRps");

    if (Em(abrasf2::kDataEmissaoSoData)) Campo(tcDat, "#4", "DataEmissao", 10, 10, 1, n.DataEmissao, "Data de emissão");
    else Campo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    if (sigep) Campo(tcStr, "#9", "Status", 1, 2, 1, QStringLiteral("CO"), "Indicador de Status");
    else Campo(tcStr, "#9", "Status", 1, 1, 1, NfseStatusRPSToText(n.Status), "Indicador de Status");

    GerarRpsSubstituido();
    Grupo("/Rps");
}

void TNFSeW_ABRASFv2::GerarPrestador()
{
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    Grupo("Prestador");
    GerarCpfCnpj("#34", rvd::OnlyNumber(p.Cnpj));
    if (Em(abrasf2::kRazaoSocialPrestador))
        Campo(tcStr, "#35", "RazaoSocial", 1, 15, 1, NFSe->PrestadorServico.RazaoSocial, "Razão Social ou Nome");
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    if (Em(abrasf2::kSenhaPrestador)) {
        Gerador.wCampoNFSe(tcStr, QStringLiteral("#36"), QStringLiteral("Senha"), 1, 255, 1, dfe::TSegredo{p.Senha},
                           QStringLiteral("Senha"));
        Gerador.wCampoNFSe(tcStr, QStringLiteral("#37"), QStringLiteral("FraseSecreta"), 1, 255, 1,
                           dfe::TSegredo{p.FraseSecreta}, QStringLiteral("Frase Secreta"));
    }
    Grupo("/Prestador");
}

void TNFSeW_ABRASFv2::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TIdentificacaoTomador& id = t.IdentificacaoTomador;
    const TEndereco& e = t.Endereco;
    if (id.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && e.Endereco.isEmpty() && t.Contato.Telefone.isEmpty() &&
        t.Contato.Email.isEmpty()) {
        if (Em(abrasf2::kTomadorVazioOmitido)) return;
        Campo(tcStr, "#", Em(abrasf2::kTomadorServicoVazio) ? "TomadorServico" : "Tomador", 0, 1, 1, QString(), "");
        return;
    }

    const bool servico =
        Em(abrasf2::kTomadorServico) || (Em(abrasf2::kTomadorServicoNa201) && VersaoDados == QLatin1String("2.01"));
    const char* grupo = servico ? "TomadorServico" : "Tomador";
    const bool exterior = e.UF == QLatin1String("EX");
    const bool sigep = Em(abrasf2::kSigep);
    Grupo(grupo);
    if (!e.UF.isEmpty() && !exterior &&
        (!id.CpfCnpj.isEmpty() || !id.InscricaoMunicipal.isEmpty() || !id.InscricaoEstadual.isEmpty())) {
        Grupo("IdentificacaoTomador");
        if (!id.CpfCnpj.isEmpty()) GerarCpfCnpj("#36", rvd::OnlyNumber(id.CpfCnpj));
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
        if (Em(abrasf2::kInscricaoEstadualTomador))
            Campo(tcStr, "#38", "InscricaoEstadual", 1, 30, 0, id.InscricaoEstadual, "Inscrição Estadual");
        Grupo("/IdentificacaoTomador");
    }
    const bool doExterior = Em(abrasf2::kTomadorExterior) && exterior;
    if (doExterior) Campo(tcStr, "#38", "NifTomador", 1, 40, 0, t.NifTomador, "");
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");

    if (doExterior && !e.Endereco.isEmpty()) {
        Grupo("EnderecoExterior");
        Campo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
        Campo(tcStr, "#39", "EnderecoCompletoExterior", 1, 255, 0, e.Endereco, "Logradouro");
        Grupo("/EnderecoExterior");
    } else if (!e.Endereco.isEmpty()) {
        const QString municipio = rvd::OnlyNumber(e.CodigoMunicipio);
        Grupo("Endereco");
        if (sigep) {
            Campo(tcStr, "#39", "TipoLogradouro", 1, 50, 0, e.TipoLogradouro, "Logradouro");
            Campo(tcStr, "#39", "Logradouro", 1, 125, 0, e.Endereco, "Logradouro");
        } else {
            Campo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
        }
        Campo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
        Campo(tcStr, "#41", "Complemento", 1, 60, Em(abrasf2::kComplementoObrigatorio) ? 1 : 0, e.Complemento,
              "Complemento (Endereço)");
        Campo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
        Campo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, municipio, "Código do Município");
        Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
        if (!Em(abrasf2::kSemCodigoPaisTomador) ||
            (Em(abrasf2::kCodigoPaisSoDoExterior) && municipio == QLatin1String("9999999")))
            Campo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
        Campo(tcStr, "#45", "Cep", 8, 8, Em(abrasf2::kCepObrigatorio) ? 1 : 0, rvd::OnlyNumber(e.CEP), "CEP");
        Grupo("/Endereco");
    }

    if (Em(abrasf2::kContatoNoTomador)) {
        Campo(tcStr, "#47", "Email", 1, 80, 1, t.Contato.Email, "Endereço de Email");
        Campo(tcStr, "#46", "Telefone", 1, 11, 1, rvd::OnlyNumber(t.Contato.Telefone), "Telefone");
    } else if (!t.Contato.Telefone.isEmpty() || !t.Contato.Email.isEmpty()) {
        Grupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, 11, 0, rvd::OnlyNumber(t.Contato.Telefone), "Telefone");
        if (sigep) {
            Campo(tcStr, "#048", "Ddd", 1, 3, 0, t.Contato.DDD, "DDD");
            Campo(tcStr, "#049", "TipoTelefone", 1, 2, 0, t.Contato.TipoTelefone, "Tipo Telefone");
        }
        Campo(tcStr, "#47", "Email", 1, 80, 0, t.Contato.Email, "Endereço de Email");
        Grupo("/Contato");
    }
    if (Em(abrasf2::kIndicadoresTomador)) {
        Campo(tcStr, "#", "AtualizaTomador", 1, 1, 1, NfseSimNaoToText(t.AtualizaTomador), "****");
        Campo(tcStr, "#", "TomadorExterior", 1, 1, 1, NfseSimNaoToText(t.TomadorExterior), "****");
    }
    Grupo(servico ? "/TomadorServico" : "/Tomador");
}

void TNFSeW_ABRASFv2::GerarIntermediario()
{
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty()) return;
    const QString digitos = rvd::OnlyNumber(i.CpfCnpj);
    const bool ambos = Em(abrasf2::kIntermediarioCpfECnpj);
    Grupo("Intermediario");
    Grupo("IdentificacaoIntermediario");
    if (ambos) {
        // Both elements: the one the length does not fit stays empty, with its alert.
        const bool cpf = digitos.length() <= 11;
        Grupo("CpfCnpj");
        Campo(tcStr, "#49", "Cpf", 11, 11, 1, cpf ? digitos : QString(), cpf ? "CPF" : "");
        Campo(tcStr, "#49", "Cnpj", 14, 14, 1, cpf ? QString() : digitos, cpf ? "" : "CNPJ(MF)");
        Grupo("/CpfCnpj");
    } else {
        GerarCpfCnpj("#49", digitos);
    }
    Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, Em(abrasf2::kInscricaoIntermediarioObrigatoria) ? 1 : 0,
          i.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoIntermediario");
    Campo(tcStr, "#48", "RazaoSocial", 1, 115, Em(abrasf2::kRazaoIntermediarioObrigatoria) ? 1 : 0, i.RazaoSocial,
          "Razão Social ou Nome");
    Grupo("/Intermediario");
}

void TNFSeW_ABRASFv2::GerarIndicadores()
{
    const TNFSe& n = *NFSe;
    if (n.RegimeEspecialTributacao != TnfseRegimeEspecialTributacao::retNenhum && !Em(abrasf2::kSemRegimeEspecial))
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0, NfseRegimeEspecialToText(n.RegimeEspecialTributacao),
              "Regime Especial de Tributação do ISSQN");
    const bool proprios = Em(abrasf2::kIndicadoresProprios);
    if (proprios) {
        Campo(tcStr, "#7", "NaturezaOperacao", 1, 1, 1, NfseNaturezaOperacaoToText(n.NaturezaOperacao),
              "Indicador de Natureza de Operação");
        Campo(tcStr, "#8", "OptanteSimplesNacional", 1, 1, 1, NfseSimNaoToText(n.OptanteSimplesNacional),
              "Indicador do Optante pelo Simples Nacional");
        Campo(tcStr, "#9", "IncentivoFiscal", 1, 1, 1, NfseSimNaoToText(n.IncentivadorCultural),
              "Indicador de Incentivo Fiscal");
    }
    if (!Em(abrasf2::kSemOptanteIncentivo)) {
        Campo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, NfseSimNaoToText(n.OptanteSimplesNacional),
              "Indicador do Optante pelo Simples Nacional");
        Campo(tcStr, "#8", "IncentivoFiscal", 1, 1, 1, NfseSimNaoToText(n.IncentivadorCultural),
              "Indicador de Incentivo Fiscal");
    }
    if (proprios) Campo(tcStr, "#9", "OutrasInformacoes", 0, 255, 0, n.OutrasInformacoes, "Outras Informações");
    if (Em(abrasf2::kInformacoesComplementares))
        Campo(tcStr, "#9", "InformacoesComplementares", 0, 2000, 0, n.InformacoesComplementares, "Outras Informações");
    if (Em(abrasf2::kValoresServico)) GerarValoresServico();
    if (Em(abrasf2::kProducao))
        Campo(tcStr, "#9", "Producao", 1, 1, 1, NfseSimNaoToText(n.Producao), "Identificação do Ambiente");
}

// ---- The service -------------------------------------------------------------------------------

template <class V> void TNFSeW_ABRASFv2::GerarRetencoesFederais(const V& v, int ocorrencias)
{
    Campo(tcDe2, "#15", "ValorPis", 1, 15, ocorrencias, Reais(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, ocorrencias, Reais(v.ValorCofins), "Valor do COFINS");
    Campo(tcDe2, "#17", "ValorInss", 1, 15, ocorrencias, Reais(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#18", "ValorIr", 1, 15, ocorrencias, Reais(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, ocorrencias, Reais(v.ValorCsll), "Valor do CSLL");
}

void TNFSeW_ABRASFv2::GerarValores()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    Grupo("Valores");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "Valor do Serviço");

    // The deductions, the federal withholdings and the other withholdings by group; the ISS after
    // them where the group has it there.
    int deducoes = 0, retencoes = 0, outras = 0;
    bool outrasAqui = true, issAqui = true;
    if (Em(abrasf2::kValoresObrigatorios)) {
        deducoes = retencoes = outras = 1;
        issAqui = false;
    } else if (Em(abrasf2::kValoresRetencoesObrigatorias)) {
        retencoes = 1;
    } else if (Em(abrasf2::kValoresSimplISSv2)) {
        deducoes = retencoes = 1;
        outrasAqui = issAqui = false;
    }
    Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, deducoes, Reais(v.ValorDeducoes), "Valor das deduções para ISSQN");
    GerarRetencoesFederais(v, retencoes);
    if (outrasAqui)
        Campo(tcDe2, "#23", "OutrasRetencoes", 1, 15, outras, Reais(v.OutrasRetencoes), "Valor de Outras Retenções");
    if (issAqui && !Em(abrasf2::kSemValorIss))
        Campo(tcDe2, "#21", "ValorIss", 1, 15, Em(abrasf2::kValorIssObrigatorio) ? 1 : 0, Reais(v.ValorIss),
              "Valor do Imposto sobre Serviço");

    if (Em(abrasf2::kValoresSimplISSv2)) {
        Campo(tcDe2, "#23", "OutrasRetencoes", 1, 15, 1, Reais(v.OutrasRetencoes), "Valor de Outras Retenções");
        Campo(tcDe2, "#22", "ValTotTributos", 1, 15, 1, 0.0, "Valor do INSS");
    }
    if (Em(abrasf2::kBaseCalculo))
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, 0, Reais(v.BaseCalculo), "Valor da Base de Cálculo do ISSQN");
    if (Em(abrasf2::kValorIssDepois) || Em(abrasf2::kValorIssDepoisOpcional))
        Campo(tcDe2, "#21", "ValorIss", 1, 15, Em(abrasf2::kValorIssDepois) ? 1 : 0, Reais(v.ValorIss),
              "Valor do Imposto sobre Serviço");

    dfe::TdfeTipoCampo tipoAliquota = tcDe4;
    int ocorrenciasAliquota = 0;
    bool comAliquota = true;
    if (Em(abrasf2::kAliquotaDuasOpcional)) {
        tipoAliquota = tcDe2;
    } else if (Em(abrasf2::kAliquotaDuasObrigatoria)) {
        tipoAliquota = tcDe2;
        ocorrenciasAliquota = 1;
    } else if (Em(abrasf2::kAliquotaQuatroObrigatoria)) {
        ocorrenciasAliquota = 1;
    } else if (Em(abrasf2::kAliquotaPeloSimples)) {
        comAliquota = n.OptanteSimplesNacional == TnfseSimNao::snSim;
    }
    if (comAliquota) Campo(tipoAliquota, "#25", "Aliquota", 1, 5, ocorrenciasAliquota, v.Aliquota, "Alíquota");

    const QVariant incondicionado = Reais(v.DescontoIncondicionado);
    const QVariant condicionado = Reais(v.DescontoCondicionado);
    if (Em(abrasf2::kDescontosObrigatorios)) {
        Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 1, incondicionado, "Valor Desconto Incondicionado");
        Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 1, condicionado, "Valor Desconto Condicionado");
    } else if (Em(abrasf2::kDescontoIncondicionadoPrimeiro)) {
        Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, incondicionado, "Valor Desconto Incondicionado");
        if (!Em(abrasf2::kSemDescontoCondicionado))
            Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, condicionado, "Valor Desconto Condicionado");
    } else if (Em(abrasf2::kSoDescontoIncondicionado)) {
        Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 1, incondicionado, "Valor Desconto Incondicionado");
    } else {
        Campo(tcDe2, "#27", "DescontoCondicionado", 1, 15, 0, condicionado, "Valor Desconto Condicionado");
        Campo(tcDe2, "#28", "DescontoIncondicionado", 1, 15, 0, incondicionado, "Valor Desconto Incondicionado");
    }
    Grupo("/Valores");
}

void TNFSeW_ABRASFv2::GerarServico()
{
    const TDadosServico& s = NFSe->Servico;
    const TnfseIssRetido retido = s.Valores.IssRetido;
    const bool sigep = Em(abrasf2::kSigep);
    const bool dados = Em(abrasf2::kDadosServico);
    Grupo("Servico");
    if (dados) Grupo("tcDadosServico");
    GerarValores();

    if (!Em(abrasf2::kSemIssRetido)) {
        Campo(tcStr, "#20", "IssRetido", 1, 1, 1, NfseIssRetidoToText(retido), "Indicador de ISS Retido");
        if (retido != TnfseIssRetido::irNaoRetido && !Em(abrasf2::kResponsavelRetencaoSempre))
            Campo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, NfseResponsavelRetencaoToText(s.ResponsavelRetencao),
                  "Indicador de Responsável pela Retenção");
    }
    if (Em(abrasf2::kResponsavelRetencaoSempre))
        Campo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, NfseResponsavelRetencaoToText(s.ResponsavelRetencao),
              "Indicador de Responsável pela Retenção");

    if (!Em(abrasf2::kSemCodigosDoServico)) {
        QString item = s.ItemListaServico;
        if (Em(abrasf2::kItemListaDigitos)) item = rvd::OnlyNumber(item);
        else if (Em(abrasf2::kItemListaSemZero) && item.startsWith(QLatin1Char('0'))) item = item.mid(1, 4);
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, Em(abrasf2::kItemListaObrigatorio) ? 1 : 0, item,
              "Lista Prestação de Serviços");
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, Em(abrasf2::kCnaeObrigatorio) ? 1 : 0, rvd::OnlyNumber(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
    }
    Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, Em(abrasf2::kTributacaoObrigatoria) ? 1 : 0,
          Em(abrasf2::kTributacaoSemFiltro) ? s.CodigoTributacaoMunicipio
                                            : rvd::OnlyNumber(s.CodigoTributacaoMunicipio),
          "Codigo de tributação pelo ISSQN do municipio");
    // The generator's text filter turns a line break back into ";".
    QString discriminacao = s.Discriminacao;
    discriminacao.replace(QLatin1Char(';'), QuebradeLinha);
    Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço");
    Campo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, rvd::OnlyNumber(s.CodigoMunicipio), "Código do Município");
    if (!sigep)
        Campo(tcInt, "#34", "CodigoPais", 4, 4, Em(abrasf2::kCodigoPaisObrigatorio) ? 1 : 0, s.CodigoPais,
              "Código do País");
    if (sigep)
        Campo(tcStr, "#35", "ExigibilidadeISS", 1, 2, 1,
              QStringLiteral("0") + NfseExigibilidadeISSToText(s.ExigibilidadeISS),
              "Indicador da Exigibilidade do ISS");
    else if (!Em(abrasf2::kSemExigibilidade))
        Campo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, NfseExigibilidadeISSToText(s.ExigibilidadeISS),
              "Indicador da Exigibilidade do ISS");
    if (!Em(abrasf2::kSemMunicipioIncidencia))
        Campo(tcInt, "#36", "MunicipioIncidencia", 7, 7, Em(abrasf2::kMunicipioIncidenciaObrigatorio) ? 1 : 0,
              s.MunicipioIncidencia, "Municipio de Incidencia");
    Campo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    if (dados) Grupo("/tcDadosServico");
    Grupo("/Servico");
}

void TNFSeW_ABRASFv2::GerarListaServicos()
{
    const TDadosServico& s = NFSe->Servico;
    const bool retencoes = Em(abrasf2::kItemComRetencoes);
    const bool grupo = !Em(abrasf2::kListaSemGrupo);
    if (grupo) Grupo("ListaServicos");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& item = s.ItemServico[i];
        Grupo("Servico");
        Grupo("Valores");
        Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, Reais(item.ValorServicos), "Valor do Serviço");
        Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, 1, Reais(item.ValorDeducoes), "Valor das deduções para ISSQN");
        Campo(tcDe2, "#21", "ValorIss", 1, 15, 1, Reais(item.ValorIss), "Valor do Imposto sobre Serviço");
        if (retencoes) {
            Campo(tcDe2, "", "ValorTTS", 1, 15, 0, Reais(item.ValorTTS), "");
            Campo(tcDe2, "", "QuantDiarias", 1, 15, 0, Reais(item.QuantDiarias), "");
        }
        Campo(tcDe2, "#25", "Aliquota", 1, 5, 1, item.Aliquota, "Alíquota");
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, 1, Reais(item.BaseCalculo), "Valor da Base de Cálculo do ISSQN");
        Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, Reais(item.DescontoIncondicionado),
              "Valor Desconto Incondicionado");
        Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, Reais(item.DescontoCondicionado),
              "Valor Desconto Condicionado");
        if (retencoes) { GerarRetencoesFederais(item, 1); }
        Grupo("/Valores");
        Campo(tcStr, "#20", "IssRetido", 1, 1, 1, NfseIssRetidoToText(s.Valores.IssRetido), "Indicador de ISS Retido");
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, 1, s.ItemListaServico, "Lista Prestação de Serviços");
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, rvd::OnlyNumber(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, rvd::OnlyNumber(s.CodigoTributacaoMunicipio),
              "Codigo de tributação pelo ISSQN do municipio");
        QString discriminacao = item.Discriminacao;
        discriminacao.replace(QLatin1Char(';'), QuebradeLinha);
        Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço");
        Campo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, rvd::OnlyNumber(s.CodigoMunicipio), "Código do Município");
        Campo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País");
        Campo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, NfseExigibilidadeISSToText(s.ExigibilidadeISS),
              "Indicador da Exigibilidade do ISS");
        Campo(tcInt, "#36", "MunicipioIncidencia", 7, 7, 0, s.MunicipioIncidencia, "Municipio de Incidencia");
        Campo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
        if (retencoes && s.Valores.IssRetido != TnfseIssRetido::irNaoRetido)
            Campo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, NfseResponsavelRetencaoToText(s.ResponsavelRetencao),
                  "Indicador de Responsável pela Retenção");
        Grupo("/Servico");
    }
    if (grupo) Grupo("/ListaServicos");
}

void TNFSeW_ABRASFv2::GerarValoresServico()
{
    const TValores& v = NFSe->Servico.Valores;
    Grupo("ValoresServico");
    GerarRetencoesFederais(v, 0);
    Campo(tcDe2, "#21", "ValorIss", 1, 15, 1, Reais(v.ValorIss), "Valor do Imposto sobre Serviço");
    Campo(tcDe2, "#13", "ValorLiquidoNfse", 1, 15, 1, Reais(v.ValorLiquidoNfse), "Valor Liquido da NFS-e");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "Valor do Serviço");
    Grupo("/ValoresServico");
}

} // namespace nfse
