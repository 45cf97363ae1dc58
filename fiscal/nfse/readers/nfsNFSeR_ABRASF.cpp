// The RPS of the two ABRASF layouts. ReadRps has found an RPS group at level 1 already, so both
// read what they find and return true.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "fiscal/nfse/writers/ProviderSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_abrasf {

using enum TnfseProvedor;

// The providers whose withheld ISS is the "ValorIss" of a withheld document.
constexpr TnfseProvedores kIssRetidoDoValorIss = {proISSe,     proFiorilli,        proEReceita, proNEAInformatica,
                                                  proPronimv2, proVersaTecnologia, proSigCorp};

// Widens a tag literal to QString byte for byte, as Latin-1. Keep the literals plain ASCII: an
// accented letter saved as UTF-8 would turn into two wrong characters and match no tag.
inline QString T(const char* tag) { return QLatin1String(tag); }

} // namespace nfse_leitor_abrasf


// Each successful Grupo call moves the current group, and the typed reads work on that group. The
// fields of a group are therefore read before any group inside it is opened. A field that does not
// convert leaves by exception, with the fields read so far still in the model.
bool TNFSeR::ReadRpsABRASFv1()
{
    using namespace nfse_leitor_abrasf;
    TNFSe& n = *NFSe;
    // The second lookup runs only when the first fails, so DataEmissaoRps comes from InfRps when
    // it is there and from Rps otherwise. With neither, nothing is read and the model stays as it
    // was handed over.
    if (!Grupo(T("InfRps"), 2) && !Grupo(T("Rps"), 1)) return true;
    n.DataEmissaoRps = Data(T("DataEmissao"));

    // Read from InfRps; without it the fields read as empty.
    if (Grupo(T("InfRps"), 1)) n.DataEmissao = DataHora(T("DataEmissao"));
    n.NaturezaOperacao = Codigo(T("NaturezaOperacao"), TextToNfseNaturezaOperacao);
    n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
    n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), TextToNfseSimNao);
    n.IncentivadorCultural = Codigo(T("IncentivadorCultural"), TextToNfseSimNao);
    n.Status = Codigo(T("Status"), TextToNfseStatusRPS);
    n.OutrasInformacoes = Texto(T("OutrasInformacoes"));

    // Level 3 is tried first, then level 2, so the group is found at either depth. The same pair
    // of levels serves the substituted RPS, the service and the provider below.
    if (Grupo(T("IdentificacaoRps"), 3, 2)) {
        n.IdentificacaoRps.Numero = Texto(T("Numero"));
        n.IdentificacaoRps.Serie = Texto(T("Serie"));
        n.IdentificacaoRps.Tipo = Codigo(T("Tipo"), TextToNfseTipoRPS);
        // The identifier joins the number passed through OnlyNumber and the series exactly as
        // written: number 15 with series A1 gives "15A1".
        n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    }

    if (Grupo(T("RpsSubstituido"), 3, 2)) {
        n.RpsSubstituido.Numero = Texto(T("Numero"));
        n.RpsSubstituido.Serie = Texto(T("Serie"));
        n.RpsSubstituido.Tipo = Codigo(T("Tipo"), TextToNfseTipoRPS);
    }

    if (Grupo(T("Servico"), 3, 2)) {
        TDadosServico& s = n.Servico;
        s.CodigoCnae = Texto(T("CodigoCnae"));
        s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacaoMunicipio"));
        s.Discriminacao = Texto(T("Discriminacao"));
        s.Descricao.clear();
        s.CodigoMunicipio = Texto(T("MunicipioPrestacaoServico"));
        // The place where the service was rendered wins, and CodigoMunicipio counts only when that
        // tag is empty or absent.
        if (s.CodigoMunicipio.isEmpty()) s.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        ReadItemListaServico();
        // Brings a short code to seven characters: "3512" becomes "35" followed by "00012", that
        // is "3500012". A code that already has seven characters is not padded.
        s.CodigoMunicipio = RegraCodigoMunicipio(s.CodigoMunicipio);

        // Opened after the service's own fields, because from here on the current group is Valores
        // and those tags would no longer be looked up in Servico.
        if (Grupo(T("Valores"), 4, 3)) LerValoresLayout1(false);

        if (Provedor == proSimplISS) {
            // Occurrences count from 1 and the first empty extraction ends the loop, with no upper
            // limit. Each extraction also makes that ItensServico group the current one for the
            // reads below.
            for (int i = 1; !Leitor.rExtrai(4, T("ItensServico"), T("ItensServico"), i).isEmpty(); ++i) {
                TItemServicoCollectionItem& item = s.ItemServico.Add();
                item.Descricao = Texto(T("Descricao"));
                item.Quantidade = Decimal(T("Quantidade"));
                item.ValorUnitario = Decimal(T("ValorUnitario"));
                item.ValorTotal = Decimal(T("ValorTotal"));
                // Decimal gives 0 for an absent or unreadable amount as well as for a written
                // zero, and in each case the total is computed: quantity 3 at 12.50 gives 37.50.
                if (item.ValorTotal == Currency()) {
                    try {
                        item.ValorTotal = item.Quantidade * item.ValorUnitario;
                    } catch (const rtl::Exception&) {
                        // A product that cannot be computed is turned into the reader's own
                        // ERvdNFSeException, so callers see the same error as for any other
                        // invalid field.
                        Recusar(T("ValorUnitario"));
                    }
                }
            }
        }
    }

    if (Grupo(T("Prestador"), 3, 2)) {
        n.Prestador.Cnpj = Texto(T("Cnpj"));
        // The CNPJ is kept in two places of the model, and both must stay equal.
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
        n.Prestador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
    }

    // The alternatives stop at the first hit, which becomes the current group. Level 3 is tried
    // under both names before level 2.
    if (Grupo(T("Tomador"), 3) || Grupo(T("TomadorServico"), 3) || Grupo(T("Tomador"), 2) ||
        Grupo(T("TomadorServico"), 2)) {
        // The name and address are read while the taker's group is current; opening
        // IdentificacaoTomador first would take that group away.
        LerEnderecoTomador(false);
        if (Grupo(T("IdentificacaoTomador"), 4, 3)) {
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), 5)) n.Tomador.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), 4)) LerContato(n.Tomador.Contato);
    }

    if (Grupo(T("IntermediarioServico"), 3)) {
        n.IntermediarioServico.RazaoSocial = Texto(T("RazaoSocial"));
        n.IntermediarioServico.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        // Comes last because it moves the current group away from the intermediary's own fields.
        // Without a CpfCnpj group the document number keeps its earlier value.
        if (Grupo(T("CpfCnpj"), 4)) n.IntermediarioServico.CpfCnpj = CpfOuCnpj();
    }

    // Betha's RPS spells the group "ContrucaoCivil".
    if (Grupo(T("ConstrucaoCivil"), 3) || Grupo(T("ContrucaoCivil"), 3)) {
        n.ConstrucaoCivil.CodigoObra = Texto(T("CodigoObra"));
        n.ConstrucaoCivil.Art = Texto(T("Art"));
    }
    return true;
}

// Reads the current group, so the caller opens Valores first. Every amount is assigned even when
// its tag is absent, which sets it to 0.
void TNFSeR::LerValoresLayout1(bool nfse)
{
    using namespace nfse_leitor_abrasf;
    TValores& v = NFSe->Servico.Valores;
    v.ValorServicos = Decimal(T("ValorServicos"));
    v.ValorDeducoes = Decimal(T("ValorDeducoes"));
    // For a note this field is left untouched, not zeroed.
    if (!nfse) v.ValorTotalRecebido = Decimal(T("ValorTotalRecebido"));
    v.ValorPis = Decimal(T("ValorPis"));
    v.ValorCofins = Decimal(T("ValorCofins"));
    v.ValorInss = Decimal(T("ValorInss"));
    v.ValorIr = Decimal(T("ValorIr"));
    v.ValorCsll = Decimal(T("ValorCsll"));
    v.IssRetido = Codigo(T("IssRetido"), TextToNfseIssRetido);
    v.ValorIss = Decimal(T("ValorIss"));
    v.OutrasRetencoes = Decimal(T("OutrasRetencoes"));
    v.BaseCalculo = Decimal(T("BaseCalculo"));
    v.Aliquota = Real(T("Aliquota"));
    // The second tag is consulted only when the first rate reads as 0, so a nonzero Aliquota is
    // never replaced.
    if (nfse && v.Aliquota == 0) v.Aliquota = Real(T("AliquotaServicos"));
    v.ValorLiquidoNfse = Decimal(T("ValorLiquidoNfse"));
    v.ValorIssRetido = Decimal(T("ValorIssRetido"));
    v.DescontoCondicionado = Decimal(T("DescontoCondicionado"));
    v.DescontoIncondicionado = Decimal(T("DescontoIncondicionado"));
}

// Expects the Contato group to be current already; both layouts open it and then call this.
void TNFSeR::LerContato(TContato& c)
{
    c.Telefone = Texto(QStringLiteral("Telefone"));
    c.Email = Texto(QStringLiteral("Email"));
}

// Reads the totals and the service list first, then the declaration, whose service values replace
// those found earlier. The order matters: reversed, the list's codes would override the
// declaration's.
bool TNFSeR::ReadRpsABRASFv2()
{
    using namespace nfse_leitor_abrasf;
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;

    // ValorServicos and ValorIss are read again if the declaration has a Valores group.
    // ValorLiquidoNfse is not, so a nonzero value found here stops the net value from being
    // computed further down.
    if (Grupo(T("ValoresServico"), 2)) {
        v.ValorServicos = Decimal(T("ValorServicos"));
        v.ValorLiquidoNfse = Decimal(T("ValorLiquidoNfse"));
        v.ValorIss = Decimal(T("ValorIss"));
    }

    if (Grupo(T("ListaServicos"), 2)) {
        // The document's own codes are taken from the list before the loop, which moves the
        // current group to one Servico after another.
        v.IssRetido = Codigo(T("IssRetido"), TextToNfseIssRetido);
        s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
        ReadItemListaServico();
        s.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        s.CodigoPais = Inteiro(T("CodigoPais"));
        s.ExigibilidadeISS = Codigo(T("ExigibilidadeISS"), TextToNfseExigibilidadeISS);
        s.MunicipioIncidencia = Inteiro(T("MunicipioIncidencia"));
        v.Aliquota = Real(T("Aliquota"));
        // The layout holds at most ten services.
        for (int i = 1; i <= 10 && !Leitor.rExtrai(2, T("Servico"), T("Servico"), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& item = s.ItemServico.Add();
            item.Descricao = Texto(T("Discriminacao"));
            // A service without this group still stays in the list, with its description and no
            // amounts read.
            if (Grupo(T("Valores"), 3)) {
                item.ValorServicos = Decimal(T("ValorServicos"));
                item.ValorDeducoes = Decimal(T("ValorDeducoes"));
                item.ValorIss = Decimal(T("ValorIss"));
                item.Aliquota = Real(T("Aliquota"));
                item.BaseCalculo = Decimal(T("BaseCalculo"));
            }
        }
    }

    // Without a declaration the reading ends here and still counts as successful, with only the
    // totals and the list filled.
    if (!Grupo(T("InfDeclaracaoPrestacaoServico"), 2, 1)) return true;

    if (Provedor == ProTecnos) {
        // For this provider the text must convert to a date-time, or the tag is refused. It is
        // stored in the platform's form, so a midnight value keeps only its date. Other providers'
        // text is stored unchecked.
        n.Competencia = TextoDataHora(DataHora(T("Competencia")));
    } else n.Competencia = Texto(T("Competencia"));
    n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
    n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), TextToNfseSimNao);
    n.IncentivadorCultural = Codigo(T("IncentivoFiscal"), TextToNfseSimNao);
    n.Producao = Codigo(T("Producao"), TextToNfseSimNao);

    if (Grupo(T("Rps"), 3, 2)) {
        n.DataEmissaoRps = Data(T("DataEmissao"));
        // Both dates come from one tag read as a date, so in this layout the issue date carries no
        // time of day.
        n.DataEmissao = n.DataEmissaoRps;
        n.Status = Codigo(T("Status"), TextToNfseStatusRPS);
        if (Grupo(T("IdentificacaoRps"), 3)) {
            n.IdentificacaoRps.Numero = Texto(T("Numero"));
            n.IdentificacaoRps.Serie = Texto(T("Serie"));
            n.IdentificacaoRps.Tipo = Codigo(T("Tipo"), TextToNfseTipoRPS);
            n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }

    if (Grupo(T("Servico"), 3, 2)) {
        // Must be read before the amounts, since the withheld ISS below depends on this flag for
        // some providers.
        v.IssRetido = Codigo(T("IssRetido"), TextToNfseIssRetido);
        s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
        s.CodigoCnae = Texto(T("CodigoCnae"));
        ReadItemListaServico();
        s.Discriminacao = Texto(T("Discriminacao"));
        s.Descricao.clear();
        // The service's municipality is kept as written in this layout.
        s.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        s.CodigoPais = Inteiro(T("CodigoPais"));
        s.ExigibilidadeISS =
            Codigo(Provedor == proABase ? T("Exigibilidade") : T("ExigibilidadeISS"), TextToNfseExigibilidadeISS);
        s.MunicipioIncidencia = Inteiro(T("MunicipioIncidencia"));
        s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacaoMunicipio"));

        if (Grupo(T("Valores"), 4, 3)) {
            v.ValorServicos = Decimal(T("ValorServicos"));
            v.ValorDeducoes = Decimal(T("ValorDeducoes"));
            v.ValorPis = Decimal(T("ValorPis"));
            v.ValorIss = Decimal(T("ValorIss"));
            v.Aliquota = Real(T("Aliquota"));
            v.OutrasRetencoes = Decimal(T("OutrasRetencoes"));
            v.ValorCofins = Decimal(T("ValorCofins"));
            v.ValorInss = Decimal(T("ValorInss"));
            v.ValorIr = Decimal(T("ValorIr"));
            v.ValorCsll = Decimal(T("ValorCsll"));
            v.DescontoIncondicionado = Decimal(T("DescontoIncondicionado"));
            v.DescontoCondicionado = Decimal(T("DescontoCondicionado"));

            // For the providers in the set, a ValorIss of 50.00 becomes 50.00 withheld when the
            // flag is irRetido and 0 otherwise; their ValorIssRetido tag is not consulted.
            if (kIssRetidoDoValorIss.Contem(Provedor))
                v.ValorIssRetido = v.IssRetido == TnfseIssRetido::irRetido ? Decimal(T("ValorIss")) : Currency();
            else v.ValorIssRetido = Decimal(T("ValorIssRetido"));
            // Needs ValorIssRetido settled first, as it is subtracted here. Services of 1000.00
            // with PIS 6.50, COFINS 30.00 and withheld ISS 50.00 leave 913.50. ValorDeducoes is
            // not subtracted: it lowers only the base.
            if (v.ValorLiquidoNfse == Currency())
                v.ValorLiquidoNfse =
                    Diferenca(T("ValorServicos"), v.ValorServicos,
                              {v.DescontoIncondicionado, v.DescontoCondicionado, v.ValorPis, v.ValorCofins, v.ValorIr,
                               v.ValorInss, v.ValorCsll, v.OutrasRetencoes, v.ValorIssRetido});
            // No read in this method fills the document's base, so it is computed whenever the
            // model still holds zero: 1000.00 less deductions of 200.00 and an unconditional
            // discount of 50.00 gives 750.00. The conditional discount does not lower it.
            if (v.BaseCalculo == Currency())
                v.BaseCalculo =
                    Diferenca(T("ValorServicos"), v.ValorServicos, {v.ValorDeducoes, v.DescontoIncondicionado});
        }
    }

    if (Grupo(T("Prestador"), 3, 2)) {
        TIdentificacaoPrestador& p = n.PrestadorServico.IdentificacaoPrestador;
        p.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        n.Prestador.InscricaoMunicipal = p.InscricaoMunicipal;
        // Versions other than ve100 write Cnpj directly in the provider's group, except for
        // proDigifred. Otherwise it sits in a CpfCnpj group, which may hold a CPF instead; without
        // that group the field is emptied. VersaoNFSe and Provedor must be settled before this
        // point.
        if (VersaoNFSe != TVersaoNFSe::ve100 && Provedor != proDigifred) p.Cnpj = Texto(T("Cnpj"));
        else p.Cnpj = Grupo(T("CpfCnpj"), 4, 3) ? CpfOuCnpj() : QString();
        n.Prestador.Cnpj = p.Cnpj;
    }

    if (Grupo(T("Tomador"), 3) || Grupo(T("TomadorServico"), 3) || Grupo(T("Tomador"), 2) ||
        Grupo(T("TomadorServico"), 2)) {
        LerEnderecoTomador(true);
        // Read from whichever group LerEnderecoTomador leaves current, so keep it directly after
        // that call and before the next Grupo.
        n.Tomador.Endereco.CodigoPais = Inteiro(T("CodigoPais"));
        if (Grupo(T("IdentificacaoTomador"), 4, 3)) {
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), 5, 4)) n.Tomador.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), 4, 3)) LerContato(n.Tomador.Contato);
    }
    return true;
}

} // namespace nfse
