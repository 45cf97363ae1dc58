// The ISSDSF layout read back: its RPS (batch header and "RPS" element) and its issued notes.
// Flat tags named after their owner, municipalities as TOM (SIAFI) codes, one-letter codes for
// the operation and the taxation, and repeated "Deducao" and "Item" groups.
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfse/MunicipalityCodes.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_issdsf {

// Reads RPS documents and issued notes of one flat layout and derives totals from their items.
// Small converters turn letters, phrases and TOM codes into enum values and IBGE codes, falling
// back to a default instead of failing. Both readers share three helpers whose place matters:
// LerLetrasISSDSF comes after the operation's nature is chosen, LerValoresISSDSF while the header
// group is still current, and LerDeducoesItensISSDSF last, because it moves on to other groups and
// sums the items. The net value and the tax base follow from that sum.
inline QString TagDsf(const char* tag) { return QLatin1String(tag); }

// The IBGE code of a TOM code. An empty one stays empty; one that is no whole number counts as
// an unlisted code ("-1") instead of stopping the read.
QString IbgeDoTom(const QString& tom)
{
    // A text of blanks counts as empty too, and must be caught here, before the conversion could
    // turn it into an unlisted code.
    if (tom.trimmed().isEmpty()) return QString();
    try {
        return SiafiCodeToIbgeCode(tom);
    } catch (const rtl::Exception&) {
        return QStringLiteral("-1");
    }
}

TnfseStatusRPS Situacao(const QString& s)
{
    // "C" in either case means cancelled; every other text, an empty one included, reads as
    // normal.
    return s.compare(TagDsf("C"), Qt::CaseInsensitive) == 0 ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
}

TnfseIssRetido Recolhimento(const QString& s)
{
    // An absent or unknown letter reads as not withheld.
    return s.compare(TagDsf("R"), Qt::CaseInsensitive) == 0 ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
}

TnfseSimNao Tributavel(const QString& s)
{
    return s.compare(TagDsf("S"), Qt::CaseInsensitive) == 0 ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

TnfseDeducaoPor DeducaoPor(const QString& s)
{
    // Whole words are compared without regard to case; a text that is neither leaves the deduction
    // without a basis, dpNenhum.
    if (s.compare(TagDsf("Percentual"), Qt::CaseInsensitive) == 0) return TnfseDeducaoPor::dpPercentual;
    if (s.compare(TagDsf("Valor"), Qt::CaseInsensitive) == 0) return TnfseDeducaoPor::dpValor;
    return TnfseDeducaoPor::dpNenhum;
}

// Both spellings of the subcontracting: the providers' notes hyphenate it, the RPS does not.
TnfseTipoDeducao TipoDeducao(const QString& s)
{
    // The whole phrase has to match, apart from case. A further spelling is one more pair in this
    // list.
    for (const auto& [texto, tipo] : {std::pair{"Despesas com Materiais", TnfseTipoDeducao::tdMateriais},
                                      std::pair{"Despesas com Sub-empreitada", TnfseTipoDeducao::tdSubempreitada},
                                      std::pair{"Despesas com Subempreitada", TnfseTipoDeducao::tdSubempreitada},
                                      std::pair{"Deducao de Valor", TnfseTipoDeducao::tdValor}})
        if (s.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0) return tipo;
    return TnfseTipoDeducao::tdNenhum;
}

} // namespace nfse_leitor_issdsf

using namespace nfse_leitor_issdsf;

// Expects both letters in upper case, since they are compared exactly here; the two callers
// convert them first. It also has to run after the caller has chosen NaturezaOperacao, because
// taxation "K" overrides that choice with no5.
void TNFSeR::LerLetrasISSDSF(const QString& operacao, const QString& tributacao)
{
    TNFSe& n = *NFSe;
    bool ok = false;
    n.Servico.Operacao = LetterToNfseOperacao(ok, operacao);
    n.Servico.Tributacao = LetterToNfseTributacao(ok, tributacao);
    if (tributacao == TagDsf("K")) n.NaturezaOperacao = TnfseNaturezaOperacao::no5;
    // These three fields are written for every letter, so an earlier value is replaced.
    // NaturezaOperacao, by contrast, changes only for "K".
    n.OptanteSimplesNacional = tributacao == TagDsf("H") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.DeducaoMateriais = operacao == TagDsf("B") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.RegimeEspecialTributacao = tributacao == TagDsf("M") ? TnfseRegimeEspecialTributacao::retMicroempresarioIndividual
                                                           : TnfseRegimeEspecialTributacao::retNenhum;
}

// Takes the five taxes and their rates from the current group, so it has to run before
// LerDeducoesItensISSDSF replaces that group.
void TNFSeR::LerValoresISSDSF()
{
    TValores& v = NFSe->Servico.Valores;
    v.ValorPis = Decimal(TagDsf("ValorPIS"));
    v.ValorCofins = Decimal(TagDsf("ValorCOFINS"));
    v.ValorInss = Decimal(TagDsf("ValorINSS"));
    v.ValorIr = Decimal(TagDsf("ValorIR"));
    v.ValorCsll = Decimal(TagDsf("ValorCSLL"));
    v.AliquotaPis = Decimal(TagDsf("AliquotaPIS"));
    v.AliquotaCofins = Decimal(TagDsf("AliquotaCOFINS"));
    v.AliquotaInss = Decimal(TagDsf("AliquotaINSS"));
    v.AliquotaIr = Decimal(TagDsf("AliquotaIR"));
    v.AliquotaCsll = Decimal(TagDsf("AliquotaCSLL"));
}

void TNFSeR::LerDeducoesItensISSDSF()
{
    TDadosServico& s = NFSe->Servico;
    // Opening Deducoes just tests that the list exists; the entries themselves are sought at level
    // 1, in the whole text. Each one becomes the current group, and so the caller's header group
    // is gone when this method returns.
    if (Grupo(TagDsf("Deducoes"), 1)) {
        for (int i = 1; !Leitor.rExtrai(1, TagDsf("Deducao"), QString(), i).isEmpty(); ++i) {
            TDeducaoCollectionItem& d = s.Deducao.Add();
            d.DeducaoPor = DeducaoPor(Texto(TagDsf("DeducaoPor")));
            d.TipoDeducao = TipoDeducao(Texto(TagDsf("TipoDeducao")));
            d.CpfCnpjReferencia = Texto(TagDsf("CPFCNPJReferencia"));
            d.NumeroNFReferencia = Texto(TagDsf("NumeroNFReferencia"));
            d.ValorTotalReferencia = Decimal(TagDsf("ValorTotalReferencia"));
            d.PercentualDeduzir = Decimal(TagDsf("PercentualDeduzir"));
            d.ValorDeduzir = Decimal(TagDsf("ValorDeduzir"));
        }
    }
    if (Grupo(TagDsf("Itens"), 1)) {
        // The document carries no services total: it is the items' sum.
        for (int i = 1; !Leitor.rExtrai(1, TagDsf("Item"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = s.ItemServico.Add();
            it.Descricao = Texto(TagDsf("DiscriminacaoServico"));
            it.Quantidade = Decimal(TagDsf("Quantidade"));
            it.ValorUnitario = Decimal(TagDsf("ValorUnitario"));
            it.ValorTotal = Decimal(TagDsf("ValorTotal"));
            it.Tributavel = Tributavel(Texto(TagDsf("Tributavel")));
            // Subtracting the negated total adds it: 100.00 - (-50.00) = 150.00. The sum goes on
            // from whatever ValorServicos held, as it is not emptied first.
            s.Valores.ValorServicos = Diferenca(TagDsf("ValorTotal"), s.Valores.ValorServicos, {-it.ValorTotal});
        }
    }
}

bool TNFSeR::ReadRpsISSDSF()
{
    TNFSe& n = *NFSe;
    VersaoNFSe = TVersaoNFSe::ve100;
    // Header and RPS are both level 1 groups, read one after the other. The provider's document,
    // name and city are in the header, so they are taken before the RPS becomes current.
    if (Grupo(TagDsf("Cabecalho"), 1)) {
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = Texto(TagDsf("CPFCNPJRemetente"));
        n.Prestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj;
        n.PrestadorServico.RazaoSocial = Texto(TagDsf("RazaoSocialRemetente"));
        n.PrestadorServico.Endereco.CodigoMunicipio = IbgeDoTom(Texto(TagDsf("CodCidade")));
    }
    // With no RPS element the method still returns true, and the note holds just what the header
    // gave.
    if (!Grupo(TagDsf("RPS"), 1)) return true;

    n.DataEmissaoRps = DataHora(TagDsf("DataEmissaoRPS"));
    // Our own RPS names the situation "SituacaoRPS".
    QString situacao = Texto(TagDsf("Status"));
    // Status is tried first; the second name is read only when the first is empty.
    if (situacao.isEmpty()) situacao = Texto(TagDsf("SituacaoRPS"));
    n.Status = Situacao(situacao);
    n.IdentificacaoRps.Numero = Texto(TagDsf("NumeroRPS"));
    // Digits alone: a number written "12-3" gives the ID "123". Here an ID already in the note is
    // replaced, while ReadNfseISSDSF keeps it.
    n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero);
    n.IdentificacaoRps.Serie = Texto(TagDsf("SerieRPS"));
    n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
    n.SeriePrestacao = Texto(TagDsf("SeriePrestacao"));
    n.Prestador.InscricaoMunicipal = Texto(TagDsf("InscricaoMunicipalPrestador"));
    n.PrestadorServico.Contato.Telefone = Texto(TagDsf("DDDPrestador")) + Texto(TagDsf("TelefonePrestador"));

    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = Texto(TagDsf("RazaoSocialTomador"));
    t.Endereco.TipoLogradouro = Texto(TagDsf("TipoLogradouroTomador"));
    t.Endereco.Endereco = Texto(TagDsf("LogradouroTomador"));
    t.Endereco.Numero = Texto(TagDsf("NumeroEnderecoTomador"));
    t.Endereco.Complemento = Texto(TagDsf("ComplementoEnderecoTomador"));
    t.Endereco.TipoBairro = Texto(TagDsf("TipoBairroTomador"));
    t.Endereco.Bairro = Texto(TagDsf("BairroTomador"));
    t.Endereco.CEP = Texto(TagDsf("CEPTomador"));
    // The tag carries a TOM code, so it is converted; the city's name comes from its own tag and
    // is not looked up, unlike in ReadNfseISSDSF.
    t.Endereco.CodigoMunicipio = IbgeDoTom(Texto(TagDsf("CidadeTomador")));
    t.Endereco.xMunicipio = Texto(TagDsf("CidadeTomadorDescricao"));
    t.Endereco.UF = Texto(TagDsf("Uf"));
    t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagDsf("InscricaoMunicipalTomador"));
    t.IdentificacaoTomador.CpfCnpj = Texto(TagDsf("CPFCNPJTomador"));
    t.IdentificacaoTomador.DocTomadorEstrangeiro = Texto(TagDsf("DocTomadorEstrangeiro"));
    t.Contato.Email = Texto(TagDsf("EmailTomador"));
    t.Contato.Telefone = Texto(TagDsf("DDDTomador")) + Texto(TagDsf("TelefoneTomador"));

    TDadosServico& s = n.Servico;
    s.CodigoCnae = Texto(TagDsf("CodigoAtividade"));
    s.Valores.Aliquota = Real(TagDsf("AliquotaAtividade"));
    s.Valores.IssRetido = Recolhimento(Texto(TagDsf("TipoRecolhimento")));
    s.CodigoMunicipio = IbgeDoTom(Texto(TagDsf("MunicipioPrestacao")));

    // Upper case from here on, because the comparisons below and those in LerLetrasISSDSF are
    // exact.
    const QString operacao = Texto(TagDsf("Operacao")).toUpper();
    const QString tributacao = Texto(TagDsf("Tributacao")).toUpper();
    n.TipoRecolhimento = Texto(TagDsf("TipoRecolhimento")).toUpper();
    using enum TnfseNaturezaOperacao;
    // The pair of letters decides: "A" with "N" gives no7, "A" or "B" with "G" gives no2 and with
    // "T" no1. A pair not listed, such as "B" with "N", leaves the field as it was.
    if (operacao == TagDsf("A") || operacao == TagDsf("B")) {
        if (operacao == TagDsf("A") && tributacao == TagDsf("N")) n.NaturezaOperacao = no7;
        else if (tributacao == TagDsf("G")) n.NaturezaOperacao = no2;
        else if (tributacao == TagDsf("T")) n.NaturezaOperacao = no1;
    } else if (operacao == TagDsf("C") && tributacao == TagDsf("C")) {
        // For operation "C" the taxation letter tells the two cases apart: "C" gives no3 and "F"
        // gives no4.
        n.NaturezaOperacao = no3;
    } else if (operacao == TagDsf("C") && tributacao == TagDsf("F")) {
        n.NaturezaOperacao = no4;
    }
    LerLetrasISSDSF(operacao, tributacao);
    LerValoresISSDSF();
    n.OutrasInformacoes = Texto(TagDsf("DescricaoRPS"));
    n.MotivoCancelamento = Texto(TagDsf("MotCancelamento"));
    n.IntermediarioServico.CpfCnpj = Texto(TagDsf("CpfCnpjIntermediario"));

    // Last of the reads, since it replaces the current group, and ahead of the net value, which
    // needs the sum of the items.
    LerDeducoesItensISSDSF();
    TValores& v = s.Valores;
    // The five federal taxes are not taken off here, unlike in ReadNfseISSDSF. Items of 100.00 and
    // 50.00 with nothing to subtract give 150.00, which also becomes the tax base.
    v.ValorLiquidoNfse =
        Diferenca(TagDsf("ValorTotal"), v.ValorServicos,
                  {v.ValorDeducoes, v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
    v.BaseCalculo = v.ValorLiquidoNfse;
    return true;
}

bool TNFSeR::ReadNfseISSDSF()
{
    TNFSe& n = *NFSe;
    // The whole text is the current group, so the tags below are found whichever of the three
    // wrappers surrounds them.
    Leitor.Grupo = Leitor.Arquivo;
    const QString& arquivo = Leitor.Arquivo;
    // A text with none of these tags skips the reading; the net value and the tax base at the end
    // are still worked out from what the note held.
    if (arquivo.contains(TagDsf("<Notas>")) || arquivo.contains(TagDsf("<Nota>")) ||
        arquivo.contains(TagDsf("<ConsultaNFSe>"))) {
        VersaoNFSe = TVersaoNFSe::ve100;
        n.Numero = Texto(TagDsf("NumeroNota"));
        // The number and the verification code each have a second tag name, tried when the first
        // is empty.
        if (n.Numero.isEmpty()) n.Numero = Texto(TagDsf("NumeroNFe"));
        n.NumeroLote = Texto(TagDsf("NumeroLote"));
        n.CodigoVerificacao = Texto(TagDsf("CodigoVerificacao"));
        if (n.CodigoVerificacao.isEmpty()) n.CodigoVerificacao = Texto(TagDsf("CodigoVerificao"));
        n.DataEmissaoRps = DataHora(TagDsf("DataEmissaoRPS"));
        const QString data = rtl::DateToStr(Data(TagDsf("DataEmissaoRPS")));
        // Cut from a dd/mm/yyyy text as year and month: "15/03/2024" gives "2024" + "03" =
        // "202403". The positions depend on that order and on two-digit days and months.
        n.Competencia = data.mid(6, 4) + data.mid(3, 2);
        n.DataEmissao = DataHora(TagDsf("DataProcessamento"));
        // A note without a processing date takes the RPS's issue date, which is why that one is
        // read first.
        if (n.DataEmissao == 0) n.DataEmissao = n.DataEmissaoRps;
        // The RPS's situation, not the note's cancellation.
        n.Status = Situacao(Texto(TagDsf("SituacaoRPS")));
        n.IdentificacaoRps.Numero = Texto(TagDsf("NumeroRPS"));
        n.IdentificacaoRps.Serie = Texto(TagDsf("SerieRPS"));
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
        if (n.InfID.ID.isEmpty()) n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero);
        n.SeriePrestacao = Texto(TagDsf("SeriePrestacao"));

        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagDsf("InscricaoMunicipalTomador"));
        t.IdentificacaoTomador.CpfCnpj = Texto(TagDsf("CPFCNPJTomador"));
        t.RazaoSocial = Texto(TagDsf("RazaoSocialTomador"));
        t.Endereco.TipoLogradouro = Texto(TagDsf("TipoLogradouroTomador"));
        t.Endereco.Endereco = Texto(TagDsf("LogradouroTomador"));
        t.Endereco.Numero = Texto(TagDsf("NumeroEnderecoTomador"));
        t.Endereco.Complemento = Texto(TagDsf("ComplementoEnderecoTomador"));
        t.Endereco.TipoBairro = Texto(TagDsf("TipoBairroTomador"));
        t.Endereco.Bairro = Texto(TagDsf("BairroTomador"));
        // An empty city leaves code, name and state as they were.
        if (const QString cidade = Texto(TagDsf("CidadeTomador")); !cidade.isEmpty()) {
            t.Endereco.CodigoMunicipio = IbgeDoTom(cidade);
            bool ok = false;
            const int codigo = t.Endereco.CodigoMunicipio.toInt(&ok);
            // Name and state are derived from the IBGE code, not read. A code that is no number is
            // looked up as 0.
            t.Endereco.xMunicipio = IbgeCodeToCityName(ok ? codigo : 0);
            // The first two digits of an IBGE municipality code are the state's: 3550308 gives 35,
            // which is SP.
            t.Endereco.UF = dfe::UFCodeToSigla(t.Endereco.CodigoMunicipio.left(2).toInt());
        }
        t.Endereco.CEP = Texto(TagDsf("CEPTomador"));
        t.Contato.Email = Texto(TagDsf("EmailTomador"));

        TDadosServico& s = n.Servico;
        s.CodigoCnae = Texto(TagDsf("CodigoAtividade"));
        s.Valores.Aliquota = Real(TagDsf("AliquotaAtividade"));
        s.Valores.IssRetido = Recolhimento(Texto(TagDsf("TipoRecolhimento")));
        // Converted before the operation is examined below, which compares it. An empty tag keeps
        // the code the note already had.
        if (const QString municipio = Texto(TagDsf("MunicipioPrestacao")); !municipio.isEmpty())
            s.CodigoMunicipio = IbgeDoTom(municipio);

        const QString operacao = Texto(TagDsf("Operacao")).toUpper();
        const QString tributacao = Texto(TagDsf("Tributacao")).toUpper();
        n.TipoRecolhimento = Texto(TagDsf("TipoRecolhimento")).toUpper();
        using enum TnfseNaturezaOperacao;
        if (!operacao.isEmpty()) {
            // Inside the provider's own municipality the nature is no1, elsewhere no2. The
            // provider's code is not read in this method, so it is the one the note already held;
            // two empty codes count as equal and give no1.
            if (operacao == TagDsf("A") || operacao == TagDsf("B"))
                n.NaturezaOperacao = s.CodigoMunicipio == n.PrestadorServico.Endereco.CodigoMunicipio ? no1 : no2;
            else if (operacao == TagDsf("C") && tributacao == TagDsf("C")) n.NaturezaOperacao = no3;
            else if (operacao == TagDsf("C") && tributacao == TagDsf("F")) n.NaturezaOperacao = no4;
        }
        LerLetrasISSDSF(operacao, tributacao);
        LerValoresISSDSF();
        // In an issued note DescricaoRPS is the description of the service, so it goes to
        // Discriminacao and this field is emptied. ReadRpsISSDSF puts the same tag here.
        n.OutrasInformacoes.clear();
        s.Discriminacao = Texto(TagDsf("DescricaoRPS"));
        s.CodigoTributacaoMunicipio = Texto(TagDsf("CodigoAtividade"));
        n.PrestadorServico.Contato.Telefone = Texto(TagDsf("DDDPrestador")) + Texto(TagDsf("TelefonePrestador"));
        t.Contato.Telefone = Texto(TagDsf("DDDTomador")) + Texto(TagDsf("TelefoneTomador"));
        n.MotivoCancelamento = Texto(TagDsf("MotCancelamento"));
        n.IntermediarioServico.CpfCnpj = Texto(TagDsf("CPFCNPJIntermediario"));
        // Kept as the last read, because the tags above would not be found in an item's group.
        LerDeducoesItensISSDSF();
    }
    TValores& v = n.Servico.Valores;
    // An issued note's net value also loses the five federal taxes: services of 1000.00 with PIS
    // 6.50 and COFINS 30.00 leave 963.50.
    v.ValorLiquidoNfse = Diferenca(TagDsf("ValorTotal"), v.ValorServicos,
                                   {v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll, v.ValorDeducoes,
                                    v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
    // The tax base is this same net figure, so a change to the subtractions above changes both.
    v.BaseCalculo = v.ValorLiquidoNfse;
    return true;
}

} // namespace nfse
