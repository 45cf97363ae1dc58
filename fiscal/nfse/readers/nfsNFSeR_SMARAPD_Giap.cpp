// The SMARAPD note and RPS (one flat record, the provider's identity in the printed letterhead
// lines) and the Giap note (notaFiscal with its four groups) read back.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_smarapd_giap {

inline QString TagSg(const char* tag) { return QLatin1String(tag); }

// count characters of s from the 1-based start, as the letterhead rules count them; nothing for
// a count below one or a start past the end.
QString CopiaSg(const QString& s, qsizetype inicio, qsizetype quantos)
{
    if (quantos < 1 || inicio > s.length()) return QString();
    if (inicio < 1) inicio = 1;
    return s.mid(inicio - 1, quantos);
}

// 1-based position of the first sub in s; 0 when absent.
qsizetype PosSg(const QString& sub, const QString& s) { return s.indexOf(sub) + 1; }

} // namespace nfse_leitor_smarapd_giap

using namespace nfse_leitor_smarapd_giap;

void TNFSeR::LerTotaisPorAliquota()
{
    TValores& v = NFSe->Servico.Valores;
    try {
        v.ValorIss = Currency(v.ValorServicos.ToDouble() * v.Aliquota / 100);
    } catch (const rtl::Exception&) {
        Recusar(TagSg("Aliquota")); // beyond what an amount holds
    }
    v.ValorLiquidoNfse =
        Diferenca(TagSg("ValorTotal"), v.ValorServicos,
                  {v.ValorDeducoes, v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
    v.BaseCalculo = v.ValorLiquidoNfse;
}

// ---- SMARAPD -------------------------------------------------------------------------------------

void TNFSeR::LerTimbreSMARAPD()
{
    TDadosPrestador& p = NFSe->PrestadorServico;
    TEndereco& e = p.Endereco;
    const auto linha = [this](int i) { return Texto(QStringLiteral("TimbreContribuinteLinha%1").arg(i)).trimmed(); };
    p.RazaoSocial = linha(1);

    // "Rua Um, 120 - Vila Nova": the street, the number and the district.
    const QString l2 = linha(2);
    const qsizetype virgula = PosSg(TagSg(","), l2);
    const qsizetype traco = PosSg(TagSg("-"), l2);
    e.Endereco = CopiaSg(l2, 1, virgula - 1).trimmed();
    e.Numero = CopiaSg(l2, virgula + 1, traco - virgula - 1).trimmed();
    e.Bairro = CopiaSg(l2, traco + 1, l2.length() - 1).trimmed();
    e.Complemento.clear();

    // "Telefone 3333 - Ribeirao Preto - SP": the city and the state after the first "-".
    const QString l3 = linha(3);
    const QString cidade = CopiaSg(l3, PosSg(TagSg("-"), l3) + 1, l3.length() - 1);
    const qsizetype tracoCidade = PosSg(TagSg("-"), cidade);
    e.xMunicipio = CopiaSg(cidade, 1, tracoCidade - 1).trimmed();
    e.UF = CopiaSg(cidade, tracoCidade + 1, cidade.length()).trimmed();

    // A label, the municipal registration from the 23rd character, then "CPF/CNPJ: " and the number.
    const QString l4 = linha(4);
    const qsizetype documento = PosSg(TagSg("CPF/CNPJ:"), l4);
    p.IdentificacaoPrestador.InscricaoMunicipal = CopiaSg(l4, 23, documento - 2 - 23 + 1).trimmed();
    p.IdentificacaoPrestador.Cnpj = CopiaSg(l4, documento + 10, l4.length()).trimmed();
    p.Contato.Telefone.clear();
}

bool TNFSeR::ReadSMARAPD()
{
    TNFSe& n = *NFSe;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = QStringLiteral("1");
    n.Numero = Texto(TagSg("NumeroNota"));
    n.CodigoVerificacao = Texto(TagSg("ChaveValidacao"));
    n.DataEmissaoRps = DataHora(TagSg("DataEmissao"));
    n.DataEmissao = n.DataEmissaoRps;
    n.Competencia = Texto(TagSg("DataEmissao"));
    // Compared exactly, as the provider writes it.
    if (Texto(TagSg("SituacaoNf")) == TagSg("Cancelada")) {
        n.Status = TnfseStatusRPS::srCancelado;
        n.Cancelada = TnfseSimNao::snSim;
        n.NfseCancelamento.DataHora = DataHora(TagSg("DataEmissao"));
    } else {
        n.Status = TnfseStatusRPS::srNormal;
        n.Cancelada = TnfseSimNao::snNao;
    }
    n.IdentificacaoRps.Numero = Texto(TagSg("NumeroRps"));
    n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
    n.InfID.ID = rvd::OnlyNumber(n.Numero);
    LerTimbreSMARAPD();

    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagSg("ClienteInscricaoMunicipal"));
    t.IdentificacaoTomador.CpfCnpj = Texto(TagSg("ClienteCNPJCPF"));
    t.RazaoSocial = Texto(TagSg("ClienteNomeRazaoSocial"));
    t.Endereco.TipoLogradouro.clear();
    t.Endereco.Endereco = Texto(TagSg("ClienteEndereco"));
    t.Endereco.Numero = Texto(TagSg("ClienteNumeroLogradouro"));
    t.Endereco.Complemento.clear();
    t.Endereco.TipoBairro.clear();
    t.Endereco.Bairro = Texto(TagSg("ClienteBairro"));
    t.Endereco.CodigoMunicipio = QStringLiteral("0");
    t.Endereco.xMunicipio = Texto(TagSg("ClienteCidade"));
    t.Endereco.UF = Texto(TagSg("ClienteUF"));
    t.Endereco.CEP = Texto(TagSg("ClienteCEP"));
    t.Contato.Email = Texto(TagSg("ClienteEmail"));
    t.Contato.Telefone = Texto(TagSg("ClienteFone")) + Texto(TagSg("TelefoneTomador"));

    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    s.CodigoCnae = Texto(TagSg("CodigoAtividade"));
    s.CodigoMunicipio.clear();
    v.Aliquota = Real(TagSg("Aliquota"));
    const QString retido = Texto(TagSg("ImpostoRetido"));
    v.IssRetido =
        retido.compare(TagSg("R"), Qt::CaseInsensitive) == 0 ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
    v.ValorPis = Decimal(TagSg("Pis"));
    v.ValorCofins = Decimal(TagSg("Cofins"));
    v.ValorInss = Decimal(TagSg("Inss"));
    v.ValorIr = Decimal(TagSg("Irrf"));
    v.ValorCsll = Decimal(TagSg("Csll"));
    n.OutrasInformacoes.clear();
    s.Discriminacao.clear();
    s.CodigoTributacaoMunicipio = Texto(TagSg("CodigoAtividade"));
    n.MotivoCancelamento.clear();
    n.IntermediarioServico.CpfCnpj.clear();

    if (Grupo(TagSg("ITENS"), 1)) {
        for (int i = 1; !Leitor.rExtrai(1, TagSg("ITENS"), QString(), i).isEmpty(); ++i) {
            if (s.Discriminacao.isEmpty()) s.Discriminacao = Texto(TagSg("Servico"));
            TItemServicoCollectionItem& it = s.ItemServico.Add();
            it.Descricao = Texto(TagSg("Servico"));
            // Written with the regional decimal comma; nothing written is none.
            it.Quantidade = MoedaRegional(TagSg("Quantidade"));
            it.ValorUnitario = Decimal(TagSg("ValorUnitario"));
            it.ValorTotal = Decimal(TagSg("ValorTotal"));
            it.Tributavel = TnfseSimNao::snSim;
            it.Aliquota = Real(TagSg("Aliquota"));
            v.ValorServicos = Soma(TagSg("ValorTotal"), v.ValorServicos, it.ValorTotal);
        }
    }
    LerTotaisPorAliquota();
    return true;
}

// ---- Giap ----------------------------------------------------------------------------------------

bool TNFSeR::ReadNfseGiap()
{
    TNFSe& n = *NFSe;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = QStringLiteral("1");
    if (!Grupo(TagSg("notaFiscal"), 1)) return false;
    if (Grupo(TagSg("dadosPrestador"), 2)) {
        n.DataEmissao = DataRegional(TagSg("dataEmissao"));
        n.DataEmissaoRps = n.DataEmissao;
        // No date, no competence: never the zero date's month.
        n.Competencia = n.DataEmissao == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("mm/yyyy"), n.DataEmissao);
        n.Numero = Texto(TagSg("numeroNota"));
        n.IdentificacaoRps.Numero = Texto(TagSg("numeroRps"));
        n.IdentificacaoRps.Serie.clear();
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
        n.Status = TnfseStatusRPS::srNormal;
        n.Cancelada = TnfseSimNao::snNao;
        n.CodigoVerificacao = Texto(TagSg("codigoVerificacao"));
        n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagSg("im"));
    }
    n.InfID.ID = rvd::OnlyNumber(n.Numero);
    if (Grupo(TagSg("dadosServico"), 2)) {
        TDadosPrestador& p = n.PrestadorServico;
        p.IdentificacaoPrestador.Cnpj.clear();
        p.RazaoSocial.clear();
        p.Endereco.Endereco = Texto(TagSg("logradouro"));
        p.Endereco.Numero = Texto(TagSg("numero"));
        p.Endereco.Bairro = Texto(TagSg("bairro"));
        p.Endereco.Complemento = Texto(TagSg("complemento"));
        p.Endereco.xMunicipio = Texto(TagSg("cidade"));
        p.Endereco.UF = Texto(TagSg("uf"));
        p.Endereco.xPais = Texto(TagSg("pais"));
        p.Endereco.CEP = Texto(TagSg("cep"));
    }
    if (Grupo(TagSg("dadosTomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.InscricaoMunicipal.clear();
        t.IdentificacaoTomador.CpfCnpj = Texto(TagSg("documento"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagSg("ie"));
        t.RazaoSocial = Texto(TagSg("nomeTomador"));
        t.Endereco.TipoLogradouro.clear();
        t.Endereco.Endereco = Texto(TagSg("logradouro"));
        t.Endereco.Numero = Texto(TagSg("numero"));
        t.Endereco.Complemento = Texto(TagSg("complemento"));
        t.Endereco.TipoBairro.clear();
        t.Endereco.Bairro = Texto(TagSg("bairro"));
        t.Endereco.CodigoMunicipio = QStringLiteral("0");
        t.Endereco.xMunicipio = Texto(TagSg("cidade"));
        t.Endereco.UF = Texto(TagSg("uf"));
        t.Endereco.CEP = Texto(TagSg("cep"));
        t.Contato.Email = Texto(TagSg("email"));
        t.Contato.Telefone.clear();
    }
    if (Grupo(TagSg("detalheServico"), 2)) {
        TDadosServico& s = n.Servico;
        TValores& v = s.Valores;
        v.Aliquota = Real(TagSg("Aliquota"));
        v.ValorPis = Decimal(TagSg("pisPasep"));
        v.ValorCofins = Decimal(TagSg("cofins"));
        v.ValorInss = Decimal(TagSg("inss"));
        v.ValorIr = Decimal(TagSg("ir"));
        v.ValorCsll = Decimal(TagSg("csll"));
        v.ValorIssRetido = Decimal(TagSg("issRetido"));
        v.ValorDeducoes = Decimal(TagSg("deducaoMaterial"));
        v.DescontoIncondicionado = Decimal(TagSg("descontoIncondicional"));
        v.IssRetido = v.ValorIssRetido > Currency() ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
        v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
        n.OutrasInformacoes = Texto(TagSg("obs"));
        // One line for the whole service: the first item only, no service line added.
        if (Grupo(TagSg("item"), 3)) {
            s.CodigoCnae = Texto(TagSg("cnae"));
            s.ItemListaServico = Texto(TagSg("codigo"));
            s.Discriminacao = Texto(TagSg("descricao"));
            v.Aliquota = Real(TagSg("aliquota"));
            v.ValorServicos = Decimal(TagSg("valor"));
        }
    }
    LerTotaisPorAliquota();
    return true;
}

} // namespace nfse
