// The Governa RPS and note and the CONAM note read back: flat records of short tags with the
// owner as suffix ("NomCidTmd", "RazSocPre"). Some of their amounts and dates are written as
// the regional settings write them (decimal comma, day/month/year).
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_governa {

// Copies flat records into the note in three forms: an RPS, an issued note and the CONAM note.
// Header tags are read from the current group; item groups are extracted afterwards, and since an
// extraction replaces the current group, no header tag may be read after them. Amounts and dates
// in regional form go through MoedaRegional and DataRegional, which let an empty tag pass and
// refuse an unreadable one. A missing main group is no error: the readers still return true.
inline QString TagGoverna(const char* tag) { return QLatin1String(tag); }

} // namespace nfse_leitor_governa

using namespace nfse_leitor_governa;

Currency TNFSeR::MoedaRegional(const QString& tag)
{
    // Nothing written is nothing owed; a text that is no amount refuses the tag.
    const QString texto = Texto(tag);
    // Settled before parsing, since an empty text is no amount and would have the tag refused.
    if (texto.isEmpty()) return Currency();
    Currency valor;
    if (!rtl::TryStrToCurr(texto, valor)) Recusar(tag);
    return valor;
}

// The counterpart of MoedaRegional for dates: an empty tag gives 0, which stands for no date, and
// a text that is no date in the regional form has its tag refused.
TDateTime TNFSeR::DataRegional(const QString& tag)
{
    const QString texto = Texto(tag);
    if (texto.isEmpty()) return 0;
    TDateTime data = 0;
    if (!rtl::TryStrToDate(texto, data)) Recusar(tag);
    return data;
}

// ---- Governa ------------------------------------------------------------------------------------

void TNFSeR::LerIdentificacaoGoverna()
{
    // Reads from whichever group is current, so the caller picks the source: the batch for an RPS,
    // the answer for a note.
    TNFSe& n = *NFSe;
    // The day comes from the clock, with the time of day cut off; no tag is read for it.
    n.dhRecebimento = rtl::DateOf(Relogio());
    n.Prestador.InscricaoMunicipal = Texto(TagGoverna("CodCadBic"));
    n.Prestador.ChaveAcesso = Texto(TagGoverna("ChvAcs"));
}

bool TNFSeR::ReadRpsGoverna()
{
    TNFSe& n = *NFSe;
    // Without the batch the group is empty and every field reads empty.
    Leitor.rExtrai(1, TagGoverna("LoteRps"));
    // Has to follow the extraction above, which decides where its tags are sought.
    LerIdentificacaoGoverna();
    n.CodigoVerificacao = Texto(TagGoverna("CodVer"));
    n.IdentificacaoRps.Numero = Texto(TagGoverna("NumRps"));
    return true;
}

bool TNFSeR::ReadNfseGoverna()
{
    TNFSe& n = *NFSe;
    TValores& v = n.Servico.Valores;
    // The group ReadNfse left current: the answer's "RetornoConsultaRPS".
    LerIdentificacaoGoverna();
    // Both numbers are taken from the answer first, so they are known even when no Nfse group
    // follows and the method ends at the next test.
    n.Numero = Texto(TagGoverna("NumNot"));
    n.IdentificacaoRps.Numero = Texto(TagGoverna("NumRps"));
    if (Leitor.rExtrai(1, TagGoverna("Nfse")).isEmpty()) return true;

    // Read again, this time from the Nfse group just extracted; these values replace the answer's.
    n.Numero = Texto(TagGoverna("NumNot"));
    n.IdentificacaoRps.Numero = Texto(TagGoverna("NumRps"));
    n.CodigoVerificacao = Texto(TagGoverna("CodVer"));
    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = Texto(TagGoverna("RzSocialPr"));
    p.IdentificacaoPrestador.Cnpj = Texto(TagGoverna("CNPJPr"));
    p.IdentificacaoPrestador.InscricaoEstadual = Texto(TagGoverna("IEPr"));
    p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagGoverna("CodCadBic"));
    p.Endereco.Endereco = Texto(TagGoverna("EndLogradouroPr"));
    p.Endereco.Numero = Texto(TagGoverna("EndNumeroPr"));
    p.Endereco.Bairro = Texto(TagGoverna("EndBairroPr"));
    p.Endereco.Complemento = Texto(TagGoverna("EndComplPr"));
    p.Endereco.xMunicipio = Texto(TagGoverna("EndCidadePr"));
    p.Endereco.CEP = Texto(TagGoverna("EndCEPPr"));
    p.Endereco.UF = Texto(TagGoverna("EndUFPr"));
    v.ValorServicos = MoedaRegional(TagGoverna("VlrUnt"));
    v.ValorPis = MoedaRegional(TagGoverna("VlrPIS"));
    v.ValorCofins = MoedaRegional(TagGoverna("VlrCofins"));
    v.ValorInss = MoedaRegional(TagGoverna("VlrINSS"));
    v.ValorIr = MoedaRegional(TagGoverna("VlrIR"));
    n.DataEmissao = Data(TagGoverna("DtemiNfse"));
    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = Texto(TagGoverna("NomTmd"));
    t.IdentificacaoTomador.CpfCnpj = Texto(TagGoverna("NumDocTmd"));
    n.TipoRecolhimento = Texto(TagGoverna("TipRec"));
    t.IdentificacaoTomador.InscricaoEstadual = Texto(TagGoverna("InscricaoEstadual"));
    n.OutrasInformacoes = Texto(TagGoverna("Obs"));
    t.Endereco.Endereco = Texto(TagGoverna("DesEndTmd"));
    t.Endereco.Bairro = Texto(TagGoverna("NomBaiTmd"));
    t.Endereco.xMunicipio = Texto(TagGoverna("NomCidTmd"));
    t.Endereco.UF = Texto(TagGoverna("CodEstTmd"));
    t.Endereco.CEP = Texto(TagGoverna("CEPTmd"));
    // Keeps the text of the tag as it stands, while DataEmissao above holds the same tag parsed.
    // ReadNfseCONAM builds its Competencia as month and year instead.
    n.Competencia = Texto(TagGoverna("DtemiNfse"));
    n.Servico.CodigoCnae = Texto(TagGoverna("CodAti"));
    n.Servico.Discriminacao = Texto(TagGoverna("DesSvc"));
    n.Servico.Descricao = Texto(TagGoverna("DescricaoServ"));

    TItemServicoCollection& itens = n.Servico.ItemServico;
    // Items are counted from 1 until an index yields no text. They are sought at level 1, in the
    // whole text and not inside Nfse, and each one becomes the current group, so DesSvc and VlrUnt
    // below are the item's own.
    for (int i = 1; !Leitor.rExtrai(1, TagGoverna("ItemNfse"), QString(), i).isEmpty(); ++i) {
        TItemServicoCollectionItem& it = itens.Add();
        it.Descricao = Texto(TagGoverna("DesSvc"));
        it.Quantidade = MoedaRegional(TagGoverna("QdeSvc"));
        it.ValorUnitario = MoedaRegional(TagGoverna("VlrUnt"));
        try {
            // The total is computed, not read: a quantity of 3 at 12.50 gives 37.50. The product
            // is a double, and one too large for an amount throws on conversion.
            it.ValorTotal = Currency(it.ValorUnitario.ToDouble() * it.Quantidade.ToDouble());
        } catch (const rtl::Exception&) {
            Recusar(TagGoverna("QdeSvc")); // beyond what an amount holds
        }
    }
    // Added to what the net value held: it is not emptied first.
    for (int i = 0; i < itens.Count(); ++i) {
        // The raw integers are added so that an overflow is noticed: items of 37.50 and 20.00 on a
        // net value of 0 give 57.50. The loop covers the whole collection, including items it held
        // before this read.
        int64_t soma = 0;
        if (__builtin_add_overflow(v.ValorLiquidoNfse.Raw(), itens[i].ValorTotal.Raw(), &soma))
            Recusar(TagGoverna("VlrUnt"));
        v.ValorLiquidoNfse = Currency::FromRaw(soma);
    }
    return true;
}

// ---- CONAM --------------------------------------------------------------------------------------

bool TNFSeR::ReadNfseCONAM()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    // The order matters: CompNfse is extracted just when Reg20Item yields nothing, so a Reg20Item
    // that was found stays the current group for the reads below. With neither, the note is left
    // as it was.
    if (Leitor.rExtrai(1, TagGoverna("Reg20Item")).isEmpty() && Leitor.rExtrai(1, TagGoverna("CompNfse")).isEmpty())
        return true;

    n.Numero = Texto(TagGoverna("NumNf"));
    n.SeriePrestacao = Texto(TagGoverna("SerNf"));
    // Picks the name of the tag, not its value, so that a date that cannot be read is refused
    // under the tag it came from. DtEmi wins when both are filled.
    const QString emissao = Texto(TagGoverna("DtEmi")).isEmpty() ? TagGoverna("DtEmiNf") : TagGoverna("DtEmi");
    if (!Texto(emissao).isEmpty()) {
        n.DataEmissao = DataRegional(emissao);
        // Month and year of the issue date: 15 March 2024 gives "03/2024". Without an issue date
        // both fields keep what they had.
        n.Competencia = rtl::FormatDateTime(QStringLiteral("mm/yyyy"), n.DataEmissao);
    }
    // An RPS without its date is read as one without a date.
    n.DataEmissaoRps = DataRegional(TagGoverna("DtEmiRps"));
    // Unlike the dates read by DataRegional, a missing or unreadable time is not refused: the
    // clock's time takes its place.
    if (!rtl::TryStrToDateTime(Texto(TagGoverna("DtHrGerNf")), n.dhRecebimento)) n.dhRecebimento = Relogio();
    n.IdentificacaoRps.Numero = Texto(TagGoverna("NumRps"));
    n.IdentificacaoRps.Serie = Texto(TagGoverna("SerRps"));
    n.CodigoVerificacao = Texto(TagGoverna("CodVernf"));
    // Read here, with the header, and used further down to choose between the withheld and the
    // normal case.
    const Currency retido = Decimal(TagGoverna("VlIssRet"));
    n.OptanteSimplesNacional =
        Texto(TagGoverna("TipoTribPre")) == QLatin1String("SN") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    // "/  /" is a date mask left blank. It is not empty, so DataRegional would refuse it; the test
    // treats it as no date.
    if (const QString adesao = Texto(TagGoverna("DtAdeSN")); !adesao.isEmpty() && adesao != QLatin1String("/  /"))
        n.DataOptanteSimplesNacional = DataRegional(TagGoverna("DtAdeSN"));

    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = Texto(TagGoverna("RazSocPre"));
    p.IdentificacaoPrestador.Cnpj = Texto(TagGoverna("CpfCnpjPre"));
    p.IdentificacaoPrestador.InscricaoEstadual = Texto(TagGoverna("IEPr"));
    p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagGoverna("CodCadBic"));
    p.Endereco.Endereco = Texto(TagGoverna("LogPre"));
    p.Endereco.Numero = Texto(TagGoverna("NumEndPre"));
    p.Endereco.Bairro = Texto(TagGoverna("BairroPre"));
    p.Endereco.Complemento = Texto(TagGoverna("ComplEndPre"));
    p.Endereco.xMunicipio = Texto(TagGoverna("MunPre"));
    p.Endereco.CEP = Texto(TagGoverna("CepPre"));
    p.Endereco.UF = Texto(TagGoverna("SiglaUFPre"));

    TValoresNfse& vn = n.ValoresNfse;
    // A first value: both branches of the withholding test below replace it with the net value
    // they arrive at.
    vn.ValorLiquidoNfse = Decimal(TagGoverna("VlNFS"));
    vn.Aliquota = Real(TagGoverna("AlqIss"));
    vn.ValorIss = Decimal(TagGoverna("VlIss"));
    vn.BaseCalculo = Decimal(TagGoverna("VlBasCalc"));
    v.BaseCalculo = Decimal(TagGoverna("VlBasCalc"));
    v.ValorServicos = Decimal(TagGoverna("VlNFS"));
    v.Aliquota = Real(TagGoverna("AlqIss"));
    v.ValorDeducoes = Decimal(TagGoverna("VlDed"));
    v.JustificativaDeducao = Texto(TagGoverna("DiscrDed"));

    // With tax withheld the service's own ISS is zeroed and the net value loses the amount:
    // 1000.00 with 50.00 withheld gives 950.00. ValoresNfse receives the same net value but keeps
    // VlIss as its ISS.
    if (retido > Currency()) {
        v.IssRetido = TnfseIssRetido::irRetido;
        v.ValorIssRetido = retido;
        v.ValorIss = Currency();
        v.ValorLiquidoNfse = Diferenca(TagGoverna("VlIssRet"), v.ValorServicos, {retido});
        vn.ValorLiquidoNfse = v.ValorLiquidoNfse;
    } else {
        // Zero, an absent tag and a negative amount all come here: nothing is withheld and the net
        // value is the note's total as written.
        v.IssRetido = TnfseIssRetido::irNaoRetido;
        v.ValorIssRetido = Currency();
        v.ValorIss = Decimal(TagGoverna("VlIss"));
        v.ValorLiquidoNfse = Decimal(TagGoverna("VlNFS"));
        vn.ValorLiquidoNfse = v.ValorLiquidoNfse;
    }

    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = Texto(TagGoverna("RazSocTom"));
    t.IdentificacaoTomador.CpfCnpj = Texto(TagGoverna("CpfCnpjTom"));
    t.Endereco.Endereco = Texto(TagGoverna("LogTom"));
    t.Endereco.Numero = Texto(TagGoverna("NumEndTom"));
    t.Endereco.Complemento = Texto(TagGoverna("ComplEndTom"));
    t.Endereco.Bairro = Texto(TagGoverna("BairroTom"));
    t.Endereco.xMunicipio = Texto(TagGoverna("MunTom"));
    t.Endereco.UF = Texto(TagGoverna("SiglaUFTom"));
    t.Endereco.CEP = Texto(TagGoverna("CepTom"));

    s.ItemListaServico = Texto(TagGoverna("CodSrv"));
    // Only the lookup uses the bare digits; ItemListaServico keeps the code as the note writes it.
    const QString digitos = rvd::OnlyNumber(s.ItemListaServico);
    s.DescricaoItemListaServico =
        TabServicosExt ? TabServicosDescription(digitos) : ItemListaServicoDescription(digitos);
    s.Discriminacao = Texto(TagGoverna("DiscrSrv"));
    n.Situacao = Texto(TagGoverna("SitNf"));
    n.MotivoCancelamento = Texto(TagGoverna("MotivoCncNf"));

    // From here on the current group is no longer the note's record, so tags of the header have to
    // be read above this line.
    if (!Leitor.rExtrai(1, TagGoverna("Reg30")).isEmpty()) {
        for (int i = 1; !Leitor.rExtrai(1, TagGoverna("Reg30Item"), QString(), i).isEmpty(); ++i) {
            // The two references point into the note's own values, so the loop below writes to
            // them directly. Another tax needs one more row here.
            const struct {
                const char* sigla;
                Currency &aliquota, &valor;
            } tributos[] = {{"IR", v.AliquotaIr, v.ValorIr},
                            {"PIS", v.AliquotaPis, v.ValorPis},
                            {"COFINS", v.AliquotaCofins, v.ValorCofins},
                            {"CSLL", v.AliquotaCsll, v.ValorCsll},
                            {"INSS", v.AliquotaInss, v.ValorInss}};
            // The sigla as written: a lower-case one names no tax.
            const QString sigla = Texto(TagGoverna("TributoSigla"));
            // A sigla that matches no row changes nothing. If one tax is listed twice, the later
            // entry replaces the earlier; the two are not added.
            for (const auto& tributo : tributos) {
                if (sigla != QLatin1String(tributo.sigla)) continue;
                tributo.aliquota = Decimal(TagGoverna("TributoAliquota"));
                tributo.valor = Decimal(TagGoverna("TributoValor"));
            }
        }
    }
    // Built from values already read, so the change of group does not matter: number "123" with
    // series "A" gives "123A". Non-digits are dropped from the number, not from the series.
    n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    return true;
}

} // namespace nfse
