// The Equiplano RPS and notes (tags prefixed by kind: nr, dt, vl, nm, ds, cd) and the IPM notes
// (lower-case words joined by "_") read back.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_equiplano_ipm {

// Fills the note behind NFSe from XML text in two tag vocabularies. Values are read from Leitor's
// current group, which a successful Grupo call narrows, so a tag shared by provider and customer,
// such as nrDocumento, belongs to whichever group was opened last. Level 1 is sought in the whole
// text, deeper levels inside the one above. Header fields are therefore read before the first
// Grupo call that would leave them behind. An absent group skips its block and leaves those fields
// as they were.
inline QString TagEq(const char* tag) { return QLatin1String(tag); }

// Exactly n characters: padded on the left with c, or its first n.
QString Largura(const QString& s, qsizetype n, QChar c = QLatin1Char('0'))
{
    // A longer text loses its tail, not its head: with n = 2, "7" becomes "07" and "1401" becomes
    // "14". An empty text becomes n fill characters, so the length is n whatever comes in.
    return s.length() >= n ? s.left(n) : s.rightJustified(n, c);
}

} // namespace nfse_leitor_equiplano_ipm

using namespace nfse_leitor_equiplano_ipm;

// ---- Equiplano ---------------------------------------------------------------------------------

bool TNFSeR::ReadRpsEquiplano()
{
    // The header is read first, while the RPS group is still current. After a block below opens
    // its own group, these tags would be sought in there instead, so further header fields belong
    // above the first Grupo call.
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    // The RPS group that ReadRps found.
    n.IdentificacaoRps.Numero = Texto(TagEq("nrRps"));
    n.IdentificacaoRps.Serie = Texto(TagEq("nrEmissorRps"));
    n.DataEmissao = DataHora(TagEq("dtEmissaoNfs"));
    n.DataEmissaoRps = Data(TagEq("dtEmissaoRps"));
    n.NaturezaOperacao = Codigo(TagEq("NaturezaOperacao"), TextToNfseNaturezaOperacao);
    v.IssRetido = Codigo(TagEq("isIssRetido"), TextToNfseIssRetido);
    v.ValorLiquidoNfse = Decimal(TagEq("vlLiquidoRps"));

    // nrDocumento, dsEndereco, nmUf and nrCep serve provider and customer alike; the open group
    // decides whose they are. Both groups are sought at level 2, inside the RPS, so opening one
    // does not hide the other.
    if (Grupo(TagEq("prestadorServico"), 2)) {
        TDadosPrestador& p = n.PrestadorServico;
        p.RazaoSocial = Texto(TagEq("nmPrestador"));
        p.IdentificacaoPrestador.Cnpj = Texto(TagEq("nrDocumento"));
        p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagEq("nrInscricaoMunicipal"));
        p.Endereco.Endereco = Texto(TagEq("dsEndereco"));
        p.Endereco.Numero = Texto(TagEq("nrEndereco"));
        p.Endereco.xPais = Texto(TagEq("nmPais"));
        p.Endereco.xMunicipio = Texto(TagEq("nmCidade"));
        p.Endereco.Bairro = Texto(TagEq("nmBairro"));
        p.Endereco.UF = Texto(TagEq("nmUf"));
        p.Endereco.CEP = Texto(TagEq("nrCep"));
    }
    if (Grupo(TagEq("tomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = Texto(TagEq("nrDocumento"));
        t.IdentificacaoTomador.DocTomadorEstrangeiro = Texto(TagEq("dsDocumentoEstrangeiro"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagEq("nrInscricaoEstadual"));
        t.RazaoSocial = Texto(TagEq("nmTomador"));
        t.Endereco.Endereco = Texto(TagEq("dsEndereco"));
        t.Endereco.Numero = Texto(TagEq("nrEndereco"));
        t.Endereco.Complemento = Texto(TagEq("dsComplemento"));
        t.Endereco.Bairro = Texto(TagEq("nmBairro"));
        // The customer's municipality comes as a code and the provider's as a name, so the two
        // addresses fill different fields.
        t.Endereco.CodigoMunicipio = Texto(TagEq("nrCidadeIbge"));
        t.Endereco.UF = Texto(TagEq("nmUf"));
        t.Endereco.xPais = Texto(TagEq("nmPais"));
        t.Endereco.CEP = Texto(TagEq("nrCep"));
        t.Contato.Telefone = Texto(TagEq("nrTelefone"));
        t.Contato.Email = Texto(TagEq("dsEmail"));
    }
    // Only the first service of the list: each tag's first occurrence is its.
    if (Grupo(TagEq("listaServicos"), 2)) {
        // Item and sub-item are padded separately before they are joined, or "7" and "2" would
        // give "72" instead of "0702". Trimming comes first because a blank would count towards
        // the width.
        const QString codigo = Largura(Texto(TagEq("nrServicoItem")).trimmed(), 2) +
                               Largura(Texto(TagEq("nrServicoSubItem")).trimmed(), 2);
        bool ok = false;
        // Going through a number lets the group-only case be told by size. "0702" gives 702 and is
        // left alone; an empty item with sub-item "7" gives "0007", so 7, which becomes 7 * 100 +
        // 1 = 701.
        qlonglong numero = rvd::OnlyNumber(codigo).toLongLong(&ok);
        if (!ok) numero = 0;
        // A bare group number stands for the group's first item.
        if (numero < 100) numero = numero * 100 + 1;
        // Written back with four digits so that both halves sit at fixed positions: 702 becomes
        // "0702" and then "07.02", 1401 becomes "14.01".
        const QString f = QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
        s.ItemListaServico = f.left(2) + QLatin1Char('.') + f.mid(2, 2);
        // The descriptions are looked up by digits alone, so the dot just inserted is taken out
        // again. TabServicosExt decides which of the two lookups answers.
        const QString digitos = rvd::OnlyNumber(s.ItemListaServico);
        s.DescricaoItemListaServico =
            TabServicosExt ? TabServicosDescription(digitos) : ItemListaServicoDescription(digitos);
        v.ValorServicos = Decimal(TagEq("vlServico"));
        v.Aliquota = Real(TagEq("vlAliquota"));
        v.ValorDeducoes = Decimal(TagEq("vlDeducao"));
        v.BaseCalculo = Decimal(TagEq("vlBaseCalculo"));
        v.ValorIss = Decimal(TagEq("vlIssServico"));
        v.JustificativaDeducao = Texto(TagEq("dsJustificativaDeducao"));
        s.Discriminacao = Texto(TagEq("dsDiscriminacaoServico"));
    }
    // These amounts and rates share no field with the service block, so either block may be
    // missing without disturbing the other's values.
    if (Grupo(TagEq("retencoes"), 2)) {
        v.ValorCofins = Decimal(TagEq("vlCofins"));
        v.ValorCsll = Decimal(TagEq("vlCsll"));
        v.ValorInss = Decimal(TagEq("vlInss"));
        v.ValorIr = Decimal(TagEq("vlIrrf"));
        v.ValorPis = Decimal(TagEq("vlPis"));
        // The withholdings' ISS; the service's own is vlIssServico.
        v.ValorIssRetido = Decimal(TagEq("vlIss"));
        v.AliquotaCofins = Decimal(TagEq("vlAliquotaCofins"));
        v.AliquotaCsll = Decimal(TagEq("vlAliquotaCsll"));
        v.AliquotaInss = Decimal(TagEq("vlAliquotaInss"));
        v.AliquotaIr = Decimal(TagEq("vlAliquotaIrrf"));
        v.AliquotaPis = Decimal(TagEq("vlAliquotaPis"));
    }
    // True whatever was found: a missing group is skipped, not reported.
    return true;
}

// Reads from the cancelamento group, which the caller must have opened. It sets the date, the
// reason and the status but not Cancelada, since the two forms in ReadNfseEquiplano treat that
// field differently.
void TNFSeR::LerCancelamentoEquiplano()
{
    NFSe->NfseCancelamento.DataHora = DataHora(TagEq("dtCancelamento"));
    NFSe->MotivoCancelamento = Texto(TagEq("dsCancelamento"));
    NFSe->Status = TnfseStatusRPS::srCancelado;
}

bool TNFSeR::ReadNfseEquiplano()
{
    TNFSe& n = *NFSe;
    const QString& texto = Leitor.Arquivo;
    // The whole text becomes the current group, so the flat form can be read without opening a
    // group of its own.
    Leitor.Grupo = texto;
    // "<nfs" is also the start of "<nfse>", so a text is turned down just when no tag begins that
    // way. The note is still untouched at that point.
    if (!texto.contains(TagEq("<nfse>")) && !texto.contains(TagEq("<nfs"))) return false;
    // Without "<nfse>" the number is in nrNfs, and provider, service and taxes are read here as
    // well. With it the number is in nrNfse, and the other branch takes the identification and the
    // cancellation. The customer is read after both.
    if (!texto.contains(TagEq("<nfse>"))) {
        n.Numero = Texto(TagEq("nrNfs"));
        n.CodigoVerificacao = Texto(TagEq("cdAutenticacao"));
        n.DataEmissao = DataHora(TagEq("dtEmissaoNfs"));
        n.IdentificacaoRps.Numero = Texto(TagEq("nrRps"));
        TDadosPrestador& p = n.PrestadorServico;
        // No provider group is opened, so these general tags are read from the whole note, where
        // the first occurrence counts. dsEndereco and nrDocumento are the provider's as long as
        // its data come before the customer's.
        p.RazaoSocial = Texto(TagEq("nmPrestador"));
        p.NomeFantasia = p.RazaoSocial;
        p.Endereco.Endereco = Texto(TagEq("dsEndereco"));
        p.Endereco.Numero = Texto(TagEq("nrEndereco"));
        p.Endereco.Bairro = Texto(TagEq("nmBairro"));
        p.Endereco.UF = Texto(TagEq("nmUf"));
        p.Endereco.CEP = Texto(TagEq("nrCEP"));
        p.Endereco.xMunicipio = Texto(TagEq("nmCidade"));
        p.Endereco.xPais = Texto(TagEq("nmPais"));
        p.IdentificacaoPrestador.Cnpj = Texto(TagEq("nrDocumento"));
        p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagEq("nrInscricaoMunicipal"));
        n.Servico.Discriminacao = Texto(TagEq("dsDiscriminacaoServico"));
        TValores& v = n.Servico.Valores;
        v.ValorServicos = Decimal(TagEq("vlServico"));
        v.Aliquota = Real(TagEq("vlAliquota"));
        // Must be read before the isIssRetido test below, which copies it: with vlImposto at 50.00
        // and "Sim", ISS and withheld ISS are both 50.00. With another answer ValorIssRetido keeps
        // what it had.
        v.ValorIss = Decimal(TagEq("vlImposto"));
        v.BaseCalculo = Decimal(TagEq("vlBaseCalculo"));
        // Compared exactly, as the provider writes it.
        if (Texto(TagEq("isIssRetido")) == TagEq("Sim")) v.ValorIssRetido = v.ValorIss;
        v.ValorPis = Decimal(TagEq("vlPis"));
        v.ValorCofins = Decimal(TagEq("vlCofins"));
        // The provider's answer carries the income tax under this name.
        v.ValorIr = Decimal(TagEq("vlAliquotaIrpj"));
        v.ValorCsll = Decimal(TagEq("vlCsll"));
        v.ValorInss = Decimal(TagEq("vlInss"));
        // Sought in the whole note: the level above it is never filled for this form, so a
        // cancellation there would go unseen. Cancelada stays as it was.
        if (Grupo(TagEq("cancelamento"), 1)) LerCancelamentoEquiplano();
    } else {
        n.Numero = Texto(TagEq("nrNfse"));
        n.CodigoVerificacao = Texto(TagEq("cdAutenticacao"));
        n.DataEmissao = DataHora(TagEq("dtEmissaoNfs"));
        n.IdentificacaoRps.Numero = Texto(TagEq("nrRps"));
        if (Grupo(TagEq("cancelamento"), 1, 3)) {
            LerCancelamentoEquiplano();
            n.Cancelada = TnfseSimNao::snSim;
        }
    }
    // Level 1 again, so the customer is found in the whole note whichever form was read, even when
    // the cancellation group is the current one by now.
    if (Grupo(TagEq("tomadorServico"), 1)) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = Texto(TagEq("nmTomador"));
        t.IdentificacaoTomador.CpfCnpj = Texto(TagEq("nrDocumento"));
        t.Endereco.Endereco = Texto(TagEq("dsEndereco"));
        t.Endereco.Numero = Texto(TagEq("nrEndereco"));
        t.Endereco.xPais = Texto(TagEq("nmPais"));
        t.Endereco.xMunicipio = Texto(TagEq("nmCidade"));
        t.Endereco.CodigoMunicipio = Texto(TagEq("cdIbge"));
        t.Endereco.Bairro = Texto(TagEq("nmBairro"));
        t.Endereco.UF = Texto(TagEq("nmUf"));
        t.Endereco.CEP = Texto(TagEq("nrCep"));
    }
    return true;
}

// ---- IPM ---------------------------------------------------------------------------------------

TDateTime TNFSeR::DataHoraIPM(const QString& data, const QString& hora)
{
    // Date and time come in separate tags and are parsed as one text with a blank between them. A
    // pair that does not parse gives 0 and the read goes on.
    TDateTime d = 0;
    return rtl::TryStrToDateTime(data + QLatin1Char(' ') + hora, d) ? d : 0;
}

// Adds the raw 64-bit integers, so no rounding enters through double. The builtin reports a sum
// beyond the range, and the tag passed in is the one then refused; callers give the tag the amount
// was derived from.
Currency TNFSeR::Soma(const QString& tag, Currency a, Currency b)
{
    int64_t r = 0;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &r)) Recusar(tag);
    return Currency::FromRaw(r);
}

bool TNFSeR::ReadNfseIPM()
{
    TNFSe& n = *NFSe;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = QStringLiteral("1");
    // A text without this group still returns true, with the note's fields as they were.
    if (!Grupo(TagEq("nfse"), 1)) return true;
    // rps, nf, prestador, tomador and itens are all sought at level 2, inside nfse. One may be
    // missing without affecting the search for the next.
    if (Grupo(TagEq("rps"), 2)) {
        n.IdentificacaoRps.Numero = Texto(TagEq("nro_recibo_provisorio"));
        n.IdentificacaoRps.Serie = Texto(TagEq("serie_recibo_provisorio"));
        n.DataEmissaoRps =
            DataHoraIPM(Texto(TagEq("data_emissao_recibo_provisorio")), Texto(TagEq("hora_emissao_recibo_provisorio")));
    }
    if (Grupo(TagEq("nf"), 2)) {
        n.Numero = Texto(TagEq("numero"));
        n.CodigoVerificacao = Texto(TagEq("codigo_autenticidade"));
        // The note's own tags only where the answer has no plain number.
        if (n.Numero.isEmpty()) {
            n.Numero = Texto(TagEq("numero_nfse"));
            n.SeriePrestacao = Texto(TagEq("serie_nfse"));
            n.DataEmissao = DataHoraIPM(Texto(TagEq("data_nfse")), Texto(TagEq("hora_nfse")));
        }
        // Exactly "C" means cancelled; another text, or none, counts as normal. Status and
        // Cancelada are written in both cases, so an earlier cancellation mark does not survive
        // the read.
        const bool cancelada = Texto(TagEq("situacao")) == TagEq("C");
        n.Status = cancelada ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
        n.Cancelada = cancelada ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        TValores& v = n.Servico.Valores;
        v.ValorServicos = Decimal(TagEq("valor_total"));
        v.ValorLiquidoNfse = v.ValorServicos;
        v.DescontoIncondicionado = Decimal(TagEq("valor_desconto"));
        v.ValorIr = Decimal(TagEq("valor_ir"));
        v.ValorInss = Decimal(TagEq("valor_inss"));
        v.ValorCsll = Decimal(TagEq("valor_contribuicao_social"));
        v.ValorPis = Decimal(TagEq("valor_pis"));
        v.ValorCofins = Decimal(TagEq("valor_cofins"));
        n.OutrasInformacoes = Texto(TagEq("observacao"));
    }
    if (Grupo(TagEq("prestador"), 2)) {
        n.Prestador.Cnpj = Texto(TagEq("cpfcnpj"));
        // The document is kept twice: as written in Prestador, and here with 14 digits, so a CNPJ
        // that lost its leading zero gets it back.
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = Largura(n.Prestador.Cnpj, 14);
        n.PrestadorServico.Endereco.CodigoMunicipio = Texto(TagEq("cidade"));
    }
    if (Grupo(TagEq("tomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        // "J" asks for the 14 digits of a CNPJ; another answer, or none, for the 11 of a CPF. The
        // choice matters in both directions, since Largura pads a shorter text and cuts a longer
        // one.
        const qsizetype largura = Texto(TagEq("tipo")) == TagEq("J") ? 14 : 11;
        t.IdentificacaoTomador.CpfCnpj = Largura(Texto(TagEq("cpfcnpj")), largura);
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagEq("ie"));
        t.RazaoSocial = Texto(TagEq("nome_razao_social"));
        t.Endereco.Endereco = Texto(TagEq("logradouro"));
        t.Endereco.Numero = Texto(TagEq("numero_residencia"));
        t.Endereco.Complemento = Texto(TagEq("complemento"));
        t.Endereco.Bairro = Texto(TagEq("bairro"));
        t.Endereco.CodigoMunicipio = Texto(TagEq("cidade"));
        t.Endereco.CEP = Texto(TagEq("cep"));
        t.Contato.Email = Texto(TagEq("email"));
        t.Contato.Telefone = Texto(TagEq("ddd_fone_comercial")) + Texto(TagEq("fone_comercial"));
    }
    if (Grupo(TagEq("itens"), 2)) {
        TDadosServico& s = n.Servico;
        TValores& v = s.Valores;
        // The three totals are summed over the lines below and must start from zero, or amounts
        // already in the note would be counted in. Without an itens group they are left alone.
        v.ValorIssRetido = Currency();
        v.BaseCalculo = Currency();
        v.ValorIss = Currency();
        // Each line's codes overwrite the note's: the last line's stand.
        for (int i = 1; !Leitor.rExtrai(3, TagEq("lista"), QString(), i).isEmpty(); ++i) {
            // Lines are counted from 1 until an index yields no text. Each extraction makes its
            // line the current group, so the tags below are that line's own.
            TItemServicoCollectionItem& it = s.ItemServico.Add();
            const QString tributa = Texto(TagEq("tributa_municipio_prestador"));
            // "1" gives no1 and "0" gives no2; an absent tag falls to no0 together with unknown
            // texts.
            n.NaturezaOperacao = tributa == TagEq("1")   ? TnfseNaturezaOperacao::no1
                                 : tributa == TagEq("0") ? TnfseNaturezaOperacao::no2
                                                         : TnfseNaturezaOperacao::no0;
            s.CodigoMunicipio = Texto(TagEq("codigo_local_prestacao_servico"));
            const QString situacao = Texto(TagEq("situacao_tributaria"));
            s.CodigoTributacaoMunicipio = situacao;
            // Restores a dropped leading zero: "702" becomes "0702".
            it.ItemListaServico = Largura(Texto(TagEq("codigo_item_lista_servico")), 4);
            it.TipoUnidade = Codigo(TagEq("unidade_codigo"), TextToNfseUnidade);
            it.Quantidade = Decimal(TagEq("unidade_quantidade"));
            it.ValorUnitario = Decimal(TagEq("unidade_valor_unitario"));
            it.Descricao = Texto(TagEq("descritivo"));
            it.Aliquota = Real(TagEq("aliquota_item_lista_servico"));
            it.ValorServicos = Decimal(TagEq("valor_tributavel"));
            it.BaseCalculo = it.ValorServicos;
            it.ValorDeducoes = Decimal(TagEq("valor_deducao"));
            try {
                // The line's ISS is computed, not read, with the rate as a percentage: 1500.00 at
                // 2.5 gives 1500 * 2.5 / 100 = 37.50. The product is a double, and converting it
                // back can throw, which becomes a refusal of the rate's tag.
                it.ValorIss = Currency(it.BaseCalculo.ToDouble() * it.Aliquota / 100);
            } catch (const rtl::Exception&) {
                Recusar(TagEq("aliquota_item_lista_servico")); // beyond what an amount holds
            }
            v.ValorIssRetido = Soma(TagEq("valor_issrf"), v.ValorIssRetido, Decimal(TagEq("valor_issrf")));
            v.BaseCalculo = Soma(TagEq("valor_tributavel"), v.BaseCalculo, it.BaseCalculo);
            // Sums the computed values, so lines of 37.50 and 12.00 give 49.50. A refusal names
            // the rate's tag because the ISS has no tag of its own here.
            v.ValorIss = Soma(TagEq("aliquota_item_lista_servico"), v.ValorIss, it.ValorIss);
            // An unknown code reads as withheld, the first value of the table.
            v.IssRetido = situacao == TagEq("0")   ? TnfseIssRetido::irNaoRetido
                          : situacao == TagEq("2") ? TnfseIssRetido::irSubstituicao
                                                   : TnfseIssRetido::irRetido;
        }
    }
    return true;
}

} // namespace nfse
