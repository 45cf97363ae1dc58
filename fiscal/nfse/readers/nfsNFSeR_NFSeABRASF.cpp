// The issued NFS-e: the header that ReadNfse reads for every layout, the rules that the ABRASF
// and Agili readers share, and the readers of the two ABRASF layouts.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "fiscal/nfse/writers/ProviderSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_nfse {

using enum TnfseProvedor;

// Issue date read as a date alone.
constexpr TnfseProvedores kEmissaoSoData{proFreire,   proSpeedGov,   proVitoria, proDBSeller,
                                         proFriburgo, proTcheInfov2, proElotech};
// Issue date written day first with its time.
constexpr TnfseProvedores kEmissaoDiaMesAno{proNFSeBrasil, proSilTecnologia};

// Layout 2: the note's own values copied into the service values.
constexpr TnfseProvedores kValoresDaNota{proWebISSv2, proCoplan, proSystemPro, proTiplanv2, proCenti, proRLZ};
// Layout 2: the withheld ISS is the ISS value of a withheld service.
constexpr TnfseProvedores kRetidoDoValorIss{proISSe,          proGovDigital,     proFiorilli,  proVitoria,
                                            ProTecnos,        proNEAInformatica, proPronimv2,  proVersaTecnologia,
                                            proSmarAPDABRASF, proActconv202,     proDataSmart, proRLZ,
                                            proSigCorp};
// Layout 2: the provider identified through CpfCnpj even in version 2.
constexpr TnfseProvedores kPrestadorPorCpfCnpj{proDigifred, proGoiania, proFiorilli,
                                               proVirtual,  ProTecnos,  proNEAInformatica};

// Tags are read as Latin-1, one byte per character, so a tag with characters outside that range
// would not match.
inline QString T(const char* tag) { return QLatin1String(tag); }

} // namespace nfse_leitor_nfse

using namespace nfse_leitor_nfse;

// ---- Shared steps ---------------------------------------------------------------------------

TDateTime TNFSeR::DataFormato(const QString& tag, const QString& formato)
{
    // The tag is read from the selected group. A text that does not fit the format is refused
    // under its tag name; that path has no return value, so Recusar has to leave the function
    // itself.
    const QString texto = Texto(tag);
    try {
        return rvd::StringToDateTime(texto, formato);
    } catch (const rtl::Exception&) {
        Recusar(tag);
    }
}

// The form of the date is told by the characters in it, and the order of the tests matters.
// "05/07/2019 10:00:00 AM" holds an M and is read month first, as 7 May, while "05/07/2019"
// matches no test and is read day first, as 5 July. A T marks a date with time, and a hyphen
// without a T a date alone.
TDateTime TNFSeR::DataSigCorp(const QString& tag)
{
    const QString texto = Texto(tag);
    if (texto.contains(QLatin1Char('M'))) return DataFormato(tag, QStringLiteral("MM/DD/YYYY hh:nn:ss"));
    if (texto.contains(QLatin1Char('T'))) return DataHora(tag);
    if (texto.contains(QLatin1Char('-'))) return Data(tag);
    // The short date of the fixed regional settings, day first.
    return DataFormato(tag, QStringLiteral("DD/MM/YYYY"));
}

// Reads from the group the caller has selected and selects none itself. The version 2 reader reads
// several of these fields again, such as Competencia and the tax regime, and its values then
// replace these.
void TNFSeR::LerCabecalhoNfse()
{
    TNFSe& n = *NFSe;
    if (Provedor == proPublica) n.Link = Texto(T("LinkVisualizacaoNfse"));
    if (Provedor == ProTecnos || Provedor == proSigCorp) n.Link = Texto(T("LinkNota"));
    n.Numero = Texto(T("Numero"));
    n.SeriePrestacao = Texto(T("Serie"));
    n.CodigoVerificacao = Texto(T("CodigoVerificacao"));
    // For this provider the tag feeds two fields: the receipt time here and the issue date in the
    // general case below.
    if (Provedor == proVersaTecnologia) n.dhRecebimento = DataHora(T("DataEmissao"));
    // The special forms are tested before the general date with time. A provider put in both sets
    // would be read as a date alone, since that test comes first.
    if (kEmissaoSoData.Contem(Provedor)) n.DataEmissao = Data(T("DataEmissao"));
    else if (kEmissaoDiaMesAno.Contem(Provedor))
        n.DataEmissao = DataFormato(T("DataEmissao"), QStringLiteral("DD/MM/YYYY hh:nn:ss"));
    else if (Provedor == proSigCorp) n.DataEmissao = DataSigCorp(T("DataEmissao"));
    else n.DataEmissao = DataHora(T("DataEmissao"));

    // An RPS date of zeros means none was given: the date stays as it was.
    const QString rps = Texto(T("DataEmissaoRps"));
    // The text is compared before any conversion, because a date of zeros is not a valid date. For
    // proSigCorp an empty text is passed over too, while for the others it goes on to the date
    // reader.
    if (rps != QLatin1String("0000-00-00")) {
        if (Provedor == proNFSeBrasil)
            n.DataEmissaoRps = DataFormato(T("DataEmissaoRps"), QStringLiteral("DD/MM/YYYY"));
        else if (Provedor == proSigCorp) {
            if (!rps.trimmed().isEmpty())
                n.DataEmissaoRps = DataFormato(T("DataEmissaoRps"), QStringLiteral("DD/MM/YYYY"));
        } else n.DataEmissaoRps = Data(T("DataEmissaoRps"));
    }

    n.NaturezaOperacao = Codigo(T("NaturezaOperacao"), TextToNfseNaturezaOperacao);
    n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
    n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), TextToNfseSimNao);
    // Competencia is a text. For ProTecnos it is read as a date with time and written back as
    // text; for the others it is kept as it came.
    n.Competencia = Provedor == ProTecnos ? TextoDataHora(DataHora(T("Competencia"))) : Texto(T("Competencia"));
    n.OutrasInformacoes = Texto(T("OutrasInformacoes"));
    n.ValorCredito = Decimal(T("ValorCredito"));
    n.InformacoesComplementares = Texto(T("InformacoesComplementares"));
    // proVitoria uses the tag name of layout 2 for this flag.
    n.IncentivadorCultural =
        Codigo(Provedor == proVitoria ? T("IncentivoFiscal") : T("IncentivadorCultural"), TextToNfseSimNao);
    // For proISSNET the field is emptied without looking at the document. For the others the
    // second spelling of the tag is tried when the first gives nothing.
    if (Provedor == proISSNET) {
        n.NfseSubstituida.clear();
    } else {
        n.NfseSubstituida = Texto(T("NfseSubstituida"));
        if (n.NfseSubstituida.isEmpty()) n.NfseSubstituida = Texto(T("NfseSubstituta"));
    }
}

// Needs the group that holds the address selected. The street, the municipality code and the state
// each have a second source, tried only when the first is empty. The fields are assigned even when
// their tags are missing, so a second call on the same address replaces the first; only the
// country code depends on codigoPais.
void TNFSeR::LerEndereco(TEndereco& e, bool codigoPais, bool tomador)
{
    e.Endereco = Texto(T("EnderecoDescricao"));
    if (e.Endereco.isEmpty()) e.Endereco = Rua();
    e.Numero = Texto(T("Numero"));
    e.Complemento = Texto(T("Complemento"));
    e.Bairro = Texto(T("Bairro"));
    e.CodigoMunicipio = Texto(T("CodigoMunicipio"));
    if (e.CodigoMunicipio.isEmpty()) e.CodigoMunicipio = Texto(T("Cidade"));
    e.UF = Texto(T("Uf"));
    if (e.UF.isEmpty()) e.UF = Texto(T("Estado"));
    if (codigoPais) e.CodigoPais = Inteiro(T("CodigoPais"));
    e.CEP = Texto(T("Cep"));
    // Runs last, when the municipality code and the state are already in the address.
    Municipio(e, tomador);
}

// Call it once the number and series of the RPS are read. Number "000-123" with series "A1" gives
// "000123A1". An identifier that is already set, such as one taken from the Id attribute, is kept.
void TNFSeR::IdDoRps()
{
    TNFSe& n = *NFSe;
    if (n.InfID.ID.isEmpty()) n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
}

// Fills in the net value and the tax base only where they are zero, so amounts given by the
// document win. With services of 1000, deductions of 100, an unconditional discount of 50 and
// withheld ISS of 20, the net is 1000 - 50 - 20 = 930 and the base 1000 - 100 - 50 = 850.
// Deductions lower the base but not the net. The discounts and withholdings must be read before
// the call.
void TNFSeR::TotaisCalculados()
{
    TValores& v = NFSe->Servico.Valores;
    if (v.ValorLiquidoNfse == Currency())
        v.ValorLiquidoNfse = Diferenca(T("ValorServicos"), v.ValorServicos,
                                       {v.DescontoIncondicionado, v.DescontoCondicionado, v.ValorPis, v.ValorCofins,
                                        v.ValorIr, v.ValorInss, v.ValorCsll, v.OutrasRetencoes, v.ValorIssRetido});
    if (v.BaseCalculo == Currency())
        v.BaseCalculo = Diferenca(T("ValorServicos"), v.ValorServicos, {v.ValorDeducoes, v.DescontoIncondicionado});
}

// ---- ABRASF version 2 -----------------------------------------------------------------------

bool TNFSeR::ReadNfseABRASFv2()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;

    // The second argument is the nesting level. The parts of the note's body are at 3 and their
    // children at 4 and 5, so a child is looked up only after its parent.
    if (Grupo(T("ValoresNfse"), 3)) {
        n.ValoresNfse.BaseCalculo = Decimal(T("BaseCalculo"));
        n.ValoresNfse.Aliquota = Real(T("Aliquota"));
        n.ValoresNfse.ValorIss = Decimal(T("ValorIss"));
        n.ValoresNfse.ValorLiquidoNfse = Decimal(T("ValorLiquidoNfse"));
        // Values copied here survive the "Valores" step below, which reads ValorIss and Aliquota
        // only while they are zero; TotaisCalculados treats the net value and the base in the same
        // way.
        if (kValoresDaNota.Contem(Provedor)) {
            v.BaseCalculo = n.ValoresNfse.BaseCalculo;
            v.Aliquota = n.ValoresNfse.Aliquota;
            v.ValorIss = n.ValoresNfse.ValorIss;
            v.ValorLiquidoNfse = n.ValoresNfse.ValorLiquidoNfse;
            // The item loop of this provider fills only the amounts of the items, so the service
            // total is taken from the net value here.
            if (Provedor == proSystemPro) v.ValorServicos = n.ValoresNfse.ValorLiquidoNfse;
        }
    }

    TDadosPrestador& p = n.PrestadorServico;
    // The issuer's group goes by three names. The first one found is used and the others are not
    // tried.
    if (Grupo(T("PrestadorServico"), 3) || Grupo(T("DadosPrestador"), 3) || Grupo(T("Prestador"), 3)) {
        p.RazaoSocial = Texto(T("RazaoSocial"));
        p.NomeFantasia = Texto(T("NomeFantasia"));
        LerEndereco(p.Endereco, true, false);
        if (Grupo(T("IdentificacaoPrestador"), 4)) {
            p.IdentificacaoPrestador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            p.IdentificacaoPrestador.Cnpj = Texto(T("Cnpj"));
            // The number is first sought under "Cnpj" in the identification; the "CpfCnpj" group
            // is opened only when that gives nothing.
            if (p.IdentificacaoPrestador.Cnpj.isEmpty() && Grupo(T("CpfCnpj"), 5))
                p.IdentificacaoPrestador.Cnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), 4)) LerContato(p.Contato);
    }
    // An address or contact placed beside the issuer's group is read after it, and so replaces
    // what the group held.
    if (Grupo(T("EnderecoPrestadorServico"), 3)) LerEndereco(p.Endereco, true, false);
    if (Grupo(T("ContatoPrestadorServico"), 3) || Grupo(T("Contato"), 3)) LerContato(p.Contato);
    if (Grupo(T("OrgaoGerador"), 3)) {
        n.OrgaoGerador.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        n.OrgaoGerador.Uf = Texto(T("Uf"));
    }
    if (Grupo(T("ConstrucaoCivil"), 3)) {
        n.ConstrucaoCivil.CodigoObra = Texto(T("CodigoObra"));
        n.ConstrucaoCivil.Art = Texto(T("Art"));
    }
    if (Grupo(T("Intermediario"), 3)) n.IntermediarioServico.CpfCnpj = Texto(T("Cnpj"));

    // The declaration the issuer sent, else the note's body itself.
    const int L = Grupo(T("InfDeclaracaoPrestacaoServico"), 3) || Grupo(T("DeclaracaoPrestacaoServico"), 3) ? 4 : 3;

    // L is the level of the declaration's children: 4 when a declaration group was found, 3 when
    // the note's body takes its place. The attribute is read now, while that group is still the
    // selected one; once it is set, IdDoRps leaves it alone.
    if (Provedor == proSystemPro) {
        n.InfID.ID = Leitor.rAtributo(T("Id="));
        if (n.InfID.ID.isEmpty()) n.InfID.ID = Leitor.rAtributo(T("id="));
    }

    if (Provedor == ProTecnos) {
        n.Competencia = TextoDataHora(DataHora(T("Competencia")));
    } else if (Provedor == proSigCorp) {
        // "201905" and "20195" are both May 2019.
        const QString c = Texto(T("Competencia"));
        // The month is whatever follows the four digits of the year, padded to two places, so both
        // forms come out as "2019/05".
        QString mes = c.mid(4, 2);
        if (mes.size() == 1) mes.prepend(QLatin1Char('0'));
        n.Competencia = c.left(4) + QLatin1Char('/') + mes;
    } else n.Competencia = Texto(T("Competencia"));
    n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
    n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), TextToNfseSimNao);
    n.IncentivadorCultural = Codigo(T("IncentivoFiscal"), TextToNfseSimNao);

    // Reads the number of the RPS and of the one it replaces, both at the given level. With tipo
    // false the type tag is not read and the type is the plain RPS.
    auto identificacao = [&](int nivel, bool tipo) {
        if (Grupo(T("IdentificacaoRps"), nivel)) {
            n.IdentificacaoRps.Numero = Texto(T("Numero"));
            n.IdentificacaoRps.Serie = Texto(T("Serie"));
            n.IdentificacaoRps.Tipo = tipo ? Codigo(T("Tipo"), TextToNfseTipoRPS) : TnfseTipoRPS::trRps;
            IdDoRps();
        }
        if (Grupo(T("RpsSubstituido"), nivel)) {
            n.RpsSubstituido.Numero = Texto(T("Numero"));
            n.RpsSubstituido.Serie = Texto(T("Serie"));
            n.RpsSubstituido.Tipo = Codigo(T("Tipo"), TextToNfseTipoRPS);
        }
    };
    // With an "Rps" group its date and status are read inside it and the identification lies one
    // level deeper. Without one, and for proABase in any case, the same tags are read at the level
    // of the declaration's own children.
    if (Provedor != proABase && Grupo(T("Rps"), L)) {
        n.DataEmissaoRps = Provedor == proSigCorp ? DataSigCorp(T("DataEmissao")) : Data(T("DataEmissao"));
        n.Status = Codigo(T("Status"), TextToNfseStatusRPS);
        identificacao(L + 1, Provedor != proSigCorp);
    } else {
        n.DataEmissaoRps = Data(T("DataEmissao"));
        n.Status = Codigo(T("Status"), TextToNfseStatusRPS);
        identificacao(L, true);
    }

    if (Provedor == proSystemPro) {
        // One "Servico" group per item; the service's own fields keep the last one's.
        s.ItemServico.Clear();
        for (int i = 1; !Leitor.rExtrai(L, T("Servico"), T("Servico"), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& item = s.ItemServico.Add();
            // IssRetido belongs to the service and not to the item, so each turn overwrites it, as
            // it does the fields of s.
            v.IssRetido = Codigo(T("IssRetido"), TextToNfseIssRetido);
            s.ItemListaServico = Texto(T("ItemListaServico"));
            item.Descricao = Texto(T("Discriminacao"));
            s.CodigoMunicipio = Texto(T("CodigoMunicipio"));
            s.ExigibilidadeISS = Codigo(T("ExigibilidadeISS"), TextToNfseExigibilidadeISS);
            s.MunicipioIncidencia = Inteiro(T("MunicipioIncidencia"));
            s.CodigoCnae = Texto(T("CodigoCnae"));
            s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacaoMunicipio"));
            s.CodigoPais = Inteiro(T("CodigoPais"));
            s.NumeroProcesso = Texto(T("NumeroProcesso"));
            s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
            if (Grupo(T("Valores"), L + 1)) {
                // The group gives one amount and no quantity. One unit at that amount keeps the
                // unit value, the total and the service value equal: 250.00 makes 1 x 250.00.
                item.Quantidade = Currency(1);
                item.ValorUnitario = Decimal(T("ValorServicos"));
                item.ValorTotal = item.ValorUnitario;
                item.ValorServicos = item.ValorUnitario;
                item.ValorDeducoes = Decimal(T("ValorDeducoes"));
                item.ValorIss = Decimal(T("ValorIss"));
                item.ValorTTS = Decimal(T("ValorTTS"));
                item.QuantDiarias = Decimal(T("QuantDiarias"));
                item.Aliquota = Real(T("Aliquota"));
                item.BaseCalculo = Decimal(T("BaseCalculo"));
                item.DescontoIncondicionado = Decimal(T("DescontoIncondicionado"));
                item.DescontoCondicionado = Decimal(T("DescontoCondicionado"));
                item.ValorPis = Decimal(T("ValorPis"));
                item.ValorCofins = Decimal(T("ValorCofins"));
                item.ValorInss = Decimal(T("ValorInss"));
                item.ValorIr = Decimal(T("ValorIr"));
                item.ValorCsll = Decimal(T("ValorCsll"));
            }
        }
    } else if (Grupo(T("Servico"), L)) {
        // These fields are direct children of "Servico" and are read before "Valores" is selected.
        v.IssRetido = Codigo(T("IssRetido"), TextToNfseIssRetido);
        s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
        ReadItemListaServico();
        s.CodigoCnae = Texto(T("CodigoCnae"));
        s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacaoMunicipio"));
        s.Discriminacao = Texto(T("Discriminacao"));
        s.Descricao = Texto(T("Descricao"));
        s.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        s.CodigoPais = Inteiro(T("CodigoPais"));
        s.ExigibilidadeISS =
            Codigo(Provedor == proABase ? T("Exigibilidade") : T("ExigibilidadeISS"), TextToNfseExigibilidadeISS);
        s.MunicipioIncidencia = Inteiro(T("MunicipioIncidencia"));
        // Without a place of incidence, the municipality of the service is used.
        if (s.MunicipioIncidencia == 0) s.MunicipioIncidencia = Inteiro(T("CodigoMunicipio"));

        if (Grupo(T("Valores"), L + 1)) {
            v.ValorServicos = Decimal(T("ValorServicos"));
            v.ValorDeducoes = Decimal(T("ValorDeducoes"));
            v.ValorPis = Decimal(T("ValorPis"));
            v.ValorCofins = Decimal(T("ValorCofins"));
            v.ValorInss = Decimal(T("ValorInss"));
            v.ValorIr = Decimal(T("ValorIr"));
            v.ValorCsll = Decimal(T("ValorCsll"));
            v.OutrasRetencoes = Decimal(T("OutrasRetencoes"));
            // A value already copied from "ValoresNfse" is kept. For the rate, a second tag is
            // tried when the first leaves it at zero.
            if (v.ValorIss == Currency()) v.ValorIss = Decimal(T("ValorIss"));
            if (v.Aliquota == 0) v.Aliquota = Real(T("Aliquota"));
            if (v.Aliquota == 0) v.Aliquota = Real(T("AliquotaServicos"));
            // This provider writes the rate as a fraction.
            if (Provedor == proActconv202) v.Aliquota = v.Aliquota * 100;
            // For the listed providers "ValorIss" is read again from this group and not taken from
            // v, which may hold the note's own value, as it does for proRLZ. A service that is not
            // withheld gets zero.
            if (kRetidoDoValorIss.Contem(Provedor))
                v.ValorIssRetido = v.IssRetido == TnfseIssRetido::irRetido ? Decimal(T("ValorIss")) : Currency();
            else v.ValorIssRetido = Decimal(T("ValorIssRetido"));
            v.DescontoCondicionado = Decimal(T("DescontoCondicionado"));
            v.DescontoIncondicionado = Decimal(T("DescontoIncondicionado"));
            // Reached when the service is marked as withheld but no withheld amount was found. For
            // proGoiania the amount is worked out from the rate in percent: 1000 x 5 / 100 = 50.
            // ValorIss is then set to zero for any provider that comes here.
            if (v.ValorIssRetido == Currency() && v.IssRetido == TnfseIssRetido::irRetido) {
                if (Provedor == proGoiania) {
                    try {
                        v.ValorIssRetido = Currency(v.ValorServicos.ToDouble() * v.Aliquota / 100);
                    } catch (const rtl::Exception&) {
                        Recusar(T("Aliquota"));
                    }
                }
                v.ValorIss = Currency();
            }
            // Has to follow the withheld ISS, which is one of the amounts taken off the net value.
            TotaisCalculados();
        }
    }

    if (Grupo(T("Prestador"), L)) {
        n.Prestador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        // Outside version 1.00 the number is read straight from the "Prestador" group, except for
        // the listed providers. The other branch opens "CpfCnpj" and, if it is missing, keeps the
        // number read earlier from the issuer's group. Both branches leave Prestador and
        // IdentificacaoPrestador with the same number.
        if (VersaoNFSe != TVersaoNFSe::ve100 && !kPrestadorPorCpfCnpj.Contem(Provedor)) {
            n.Prestador.Cnpj = Texto(T("Cnpj"));
            p.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
            p.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        } else {
            p.IdentificacaoPrestador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Provedor == ProTecnos) p.RazaoSocial = Texto(T("RazaoSocial"));
            if (Grupo(T("CpfCnpj"), L + 1)) p.IdentificacaoPrestador.Cnpj = CpfOuCnpj();
            n.Prestador.Cnpj = p.IdentificacaoPrestador.Cnpj;
        }
    }

    // The taker's group has two names. The name and address are read with it selected; the
    // identification and contact are one level below, and the document number two.
    if (Grupo(T("TomadorServico"), L) || Grupo(T("Tomador"), L)) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = Texto(T("RazaoSocial"));
        LerEndereco(t.Endereco, false, true);
        if (Grupo(T("IdentificacaoTomador"), L + 1)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), L + 2)) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), L + 1)) LerContato(t.Contato);
    }
    return true;
}

// ---- ABRASF version 1 -----------------------------------------------------------------------

bool TNFSeR::ReadNfseABRASFv1()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    // N is the level of the note's body, which varies here, so each lookup is written relative to
    // it: N + 1 for its parts, N + 2 and N + 3 for theirs.
    const int N = NivelInfNfse;
    // Keeps only the digits of a tag's text, so a document number written with dots, slash or
    // hyphen is stored without them: "12.34/5-6" gives "123456".
    auto digitos = [&](const char* tag) { return rvd::OnlyNumber(Texto(T(tag))); };

    // This provider writes the number in a tag of its own, with no identification group. The
    // series and type are not read in this branch.
    if (Provedor == proNFSeBrasil) {
        n.IdentificacaoRps.Numero = Texto(T("NumeroRps"));
        IdDoRps();
    } else if (Grupo(T("IdentificacaoRps"), N + 1)) {
        n.IdentificacaoRps.Numero = Texto(T("Numero"));
        n.IdentificacaoRps.Serie = Texto(T("Serie"));
        n.IdentificacaoRps.Tipo = Codigo(T("Tipo"), TextToNfseTipoRPS);
        IdDoRps();
    }

    if (Provedor == proMegaSoft) {
        if (Grupo(T("ValoresNfse"), N + 1)) {
            v.BaseCalculo = Decimal(T("BaseCalculo"));
            v.Aliquota = Real(T("Aliquota"));
            v.ValorIss = Decimal(T("ValorIss"));
            v.ValorLiquidoNfse = Decimal(T("ValorLiquidoNfse"));
            if (v.ValorLiquidoNfse <= Currency()) v.ValorLiquidoNfse = v.ValorIss;
        }
        s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacao"));
    }

    if (Grupo(T("Servico"), N + 1)) {
        ReadItemListaServico();
        s.CodigoCnae = Texto(T("CodigoCnae"));
        s.CodigoTributacaoMunicipio = Texto(T("CodigoTributacaoMunicipio"));
        s.Discriminacao = Texto(T("Discriminacao"));
        s.Descricao.clear();
        // For proISSNET the place of the service has its own tag name.
        s.CodigoMunicipio = Texto(Provedor == proISSNET ? T("MunicipioPrestacaoServico") : T("CodigoMunicipio"));
        if (Grupo(T("Valores"), N + 2)) LerValoresLayout1(true);
        // Runs even without a "Valores" group, and after it when there is one, because the amounts
        // it subtracts come from there.
        TotaisCalculados();
        if (Provedor == proSimplISS) {
            // Each item is a whole "ItensServico" group, repeated, and not a child of a single
            // one. They are numbered from 1 until none is found.
            for (int i = 1; !Leitor.rExtrai(N + 2, T("ItensServico"), T("ItensServico"), i).isEmpty(); ++i) {
                TItemServicoCollectionItem& item = s.ItemServico.Add();
                item.Descricao = Texto(T("Descricao"));
                item.Quantidade = Decimal(T("Quantidade"));
                item.ValorUnitario = Decimal(T("ValorUnitario"));
                try {
                    // The total is not read but worked out: 3 x 12.50 = 37.50. A product that
                    // cannot be held is reported under the unit value's tag.
                    item.ValorTotal = item.Quantidade * item.ValorUnitario;
                } catch (const rtl::Exception&) {
                    Recusar(T("ValorUnitario"));
                }
            }
        }
    }

    TDadosPrestador& p = n.PrestadorServico;
    if (Grupo(T("PrestadorServico"), N + 1)) {
        p.RazaoSocial = Texto(T("RazaoSocial"));
        p.NomeFantasia = Texto(T("NomeFantasia"));
        LerEndereco(p.Endereco, false, false);
        if (Grupo(T("IdentificacaoPrestador"), N + 2)) {
            p.IdentificacaoPrestador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            p.IdentificacaoPrestador.Cnpj = digitos("Cnpj");
            // "Cpf" is tried before "Cnpj" inside the group, which is opened only when the
            // identification itself gave no digits.
            if (p.IdentificacaoPrestador.Cnpj.isEmpty() && Grupo(T("CpfCnpj"), N + 3)) {
                p.IdentificacaoPrestador.Cnpj = digitos("Cpf");
                if (p.IdentificacaoPrestador.Cnpj.isEmpty()) p.IdentificacaoPrestador.Cnpj = digitos("Cnpj");
            }
        }
        if (Grupo(T("Contato"), N + 2)) LerContato(p.Contato);
    }

    if (Grupo(T("Tomador"), N + 1) || Grupo(T("TomadorServico"), N + 1)) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = Texto(T("RazaoSocial"));
        // The state registration is read from the taker's group itself, before the address and the
        // identification are handled.
        t.IdentificacaoTomador.InscricaoEstadual = Texto(T("InscricaoEstadual"));
        LerEndereco(t.Endereco, false, true);
        if (Grupo(T("IdentificacaoTomador"), N + 2)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), N + 3)) {
                // Some documents write the number straight inside CpfCnpj.
                QString doc = digitos("Cpf");
                if (doc.isEmpty()) doc = digitos("Cnpj");
                if (doc.isEmpty()) doc = digitos("CpfCnpj");
                t.IdentificacaoTomador.CpfCnpj = doc;
            }
        }
        if (Grupo(T("Contato"), N + 2)) LerContato(t.Contato);
    }

    if (Grupo(T("IntermediarioServico"), N + 1)) {
        n.IntermediarioServico.RazaoSocial = Texto(T("RazaoSocial"));
        n.IntermediarioServico.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        // The intermediary's document group lies directly under it, at N + 2, one level higher
        // than those of the issuer and the taker.
        if (Grupo(T("CpfCnpj"), N + 2)) {
            n.IntermediarioServico.CpfCnpj = digitos("Cpf");
            if (n.IntermediarioServico.CpfCnpj.isEmpty()) n.IntermediarioServico.CpfCnpj = digitos("Cnpj");
        }
    }

    if (Grupo(T("OrgaoGerador"), N + 1)) {
        n.OrgaoGerador.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        n.OrgaoGerador.Uf = Texto(T("Uf"));
    }
    if (Grupo(T("ConstrucaoCivil"), N + 1)) {
        n.ConstrucaoCivil.CodigoObra = Texto(T("CodigoObra"));
        n.ConstrucaoCivil.Art = Texto(T("Art"));
    }

    // The provider is tested first, so for the others the group is not even looked up.
    if (Provedor == proBetha && Grupo(T("CondicaoPagamento"), N + 1)) {
        TCondicaoPagamento& c = n.CondicaoPagamento;
        c.Condicao = Codigo(T("Condicao"), TextToNfseCondicaoPagamento);
        c.QtdParcela = Inteiro(T("QtdParcela"));
        // The list starts empty, so the parcels held afterwards are those of this document.
        c.Parcelas.Clear();
        for (int i = 1; !Leitor.rExtrai(N + 2, T("Parcelas"), T("Parcelas"), i).isEmpty(); ++i) {
            TParcelasCollectionItem& parcela = c.Parcelas.Add();
            parcela.Parcela = Inteiro(T("Parcela"));
            // The due date is written without its time (our own writer does so): it is midnight.
            const QString vencimento = Texto(T("DataVencimento")).trimmed();
            // The length tells a date alone from one with time, and the slash tells the day-first
            // form. "31/12/2019" is read by format, "2019-12-31" as a date, and
            // "2019-12-31T08:00:00", with 19 characters, as a date with time.
            parcela.DataVencimento = vencimento.size() <= 10 && vencimento.contains(QLatin1Char('/'))
                                         ? DataFormato(T("DataVencimento"), QStringLiteral("DD/MM/YYYY"))
                                     : vencimento.size() <= 10 ? Data(T("DataVencimento"))
                                                               : DataHora(T("DataVencimento"));
            parcela.Valor = Decimal(T("Valor"));
        }
    }
    return true;
}

} // namespace nfse
