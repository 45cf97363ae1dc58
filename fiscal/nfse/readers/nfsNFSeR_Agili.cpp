// The Agili RPS and NFS-e read back, both generations: the first (ve100) writes its codes as
// negative numbers inside small groups with a "Codigo", the later one as plain ABRASF codes.
// The note is flat: its own data, the service lines and the declaration with the RPS and the
// taker side by side.
#include "fiscal/nfse/model/nfsConversaoAgili.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <limits>

namespace nfse {

namespace nfse_leitor_agili {

// Fills the shared NFSe model from Agili XML through two entry points, ReadRpsAgili and
// ReadNfseAgili, with VersaoNFSe choosing between the tag names of the two generations. Grupo
// selects a part of the document and the field readers then look inside it, so a group's own
// fields are read before a nested or sibling group is selected. Service lines come first, because
// the code of the last one later becomes the code of the whole document. Amounts, address,
// municipality and coded groups go through helpers that both entry points share and that rely on
// the caller having selected the right group.
inline QString TagAgili(const char* tag) { return QLatin1String(tag); }

// A service line's code as the lists hold it: a bare group number is the group's first item.
QString CodigoItem(const QString& texto)
{
    // Empty text fails the conversion and, like a number beyond int, becomes 0, which ends as
    // "00.01". The result therefore has the NN.NN shape even for input without digits.
    bool ok = false;
    qlonglong n = rvd::OnlyNumber(texto).toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max()) n = 0;
    // "7" becomes 701, is padded to "0701" and comes out as "07.01". "14.01" is already 1401 and
    // passes unchanged. Digits after the fourth are dropped by the cut below.
    if (n < 100) n = n * 100 + 1;
    const QString f = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    return f.left(2) + QLatin1Char('.') + f.mid(2, 2);
}

} // namespace nfse_leitor_agili

using namespace nfse_leitor_agili;

// Reads the amounts of the declaration, which the caller must have selected. The other
// withholdings go to a field of the caller's choice: the RPS passes ValorOutrasRetencoes, the note
// OutrasRetencoes.
void TNFSeR::LerValoresAgili(Currency& outrasRetencoes)
{
    TValores& v = NFSe->Servico.Valores;
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    v.ValorServicos = Decimal(TagAgili("ValorServicos"));
    v.DescontoIncondicionado = Decimal(TagAgili("ValorDescontos"));
    v.ValorPis = Decimal(TagAgili("ValorPis"));
    v.ValorCofins = Decimal(TagAgili("ValorCofins"));
    v.ValorInss = Decimal(TagAgili("ValorInss"));
    // A later note's "ValorIrrf" is no IR of its own.
    v.ValorIr = Decimal(v1 ? TagAgili("ValorIrrf") : TagAgili("ValorIr"));
    v.ValorCsll = Decimal(TagAgili("ValorCsll"));
    outrasRetencoes = Decimal(TagAgili("ValorOutrasRetencoes"));
    v.BaseCalculo = Decimal(v1 ? TagAgili("ValorBaseCalculoISSQN") : TagAgili("ValorBaseCalculoIss"));
    v.Aliquota = Real(v1 ? TagAgili("AliquotaISSQN") : TagAgili("Aliquota"));
    v.ValorIss = Decimal(v1 ? TagAgili("ValorISSQNCalculado") : TagAgili("ValorIss"));
    // Has to follow the reading of ValorIss, since the withheld amount is copied from it.
    LerIssRetidoAgili(v1 ? TagAgili("ISSQNRetido") : TagAgili("IssRetido"));
    v.ValorLiquidoNfse = Decimal(TagAgili("ValorLiquido"));
}

// The layout gives a yes or no flag and no withheld amount is read, so the amount is all or
// nothing: with an ISS of 50.00, a yes gives 50.00 withheld and a no gives zero.
void TNFSeR::LerIssRetidoAgili(const QString& tag)
{
    TValores& v = NFSe->Servico.Valores;
    // A flag the table lacks counts as withheld, as the provider's first code.
    const bool retido = Codigo(tag, AgiliCodeToSimNao) == TnfseSimNao::snSim;
    v.ValorIssRetido = retido ? v.ValorIss : Currency();
    // The flag itself too, so that the note does not print "not withheld" beside the amount.
    v.IssRetido = retido ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
}

// The tag is a parameter because ve100 keeps the code inside a group and the later layout directly
// in the declaration. The text form is made from the number, so both fields agree, and a 0 gives
// "0" rather than an empty string.
void TNFSeR::LerMunicipioIncidenciaAgili(const QString& tag)
{
    TDadosServico& s = NFSe->Servico;
    s.MunicipioIncidencia = Inteiro(tag);
    s.CodigoMunicipio = QString::number(s.MunicipioIncidencia);
}

// Keeps the code as the document writes it but looks the description up by digits alone: "14.01"
// is stored as it stands and searched as "1401". TabServicosExt decides which of the two tables
// answers.
void TNFSeR::LerCodigoItemAgili(const QString& codigo)
{
    TDadosServico& s = NFSe->Servico;
    s.ItemListaServico = codigo;
    const QString digitos = rvd::OnlyNumber(codigo);
    s.DescricaoItemListaServico =
        TabServicosExt ? TabServicosDescription(digitos) : ItemListaServicoDescription(digitos);
}

// Adds one line to the model from the DadosServico the caller has just extracted. cnae and item
// are overwritten on each call, so after the loop they hold the last line's values. The returned
// reference lets the caller set CodLCServ, which the RPS and the note fill differently.
TItemServicoCollectionItem& TNFSeR::LerLinhaAgili(QString& cnae, QString& item)
{
    TItemServicoCollectionItem& it = NFSe->Servico.ItemServico.Add();
    it.Descricao = Texto(TagAgili("Discriminacao"));
    it.Discriminacao = it.Descricao;
    it.ValorServicos = Decimal(TagAgili("ValorServico"));
    it.DescontoIncondicionado = Decimal(TagAgili("ValorDesconto"));
    it.Quantidade = Decimal(TagAgili("Quantidade"));
    // In the later generation cnae is left alone, so the caller's string stays empty and
    // CodigoCnae is stored empty.
    if (VersaoNFSe == TVersaoNFSe::ve100) cnae = Texto(TagAgili("CodigoCnae"));
    item = Texto(TagAgili("ItemLei116"));
    return it;
}

// Reads the address from the group already selected. Only the city's tag differs between layouts,
// hence the parameter. The callers run Municipio on the result afterwards, once the city code is
// final.
void TNFSeR::LerEnderecoAgili(TEndereco& e, const QString& municipio)
{
    e.TipoLogradouro = Texto(TagAgili("TipoLogradouro"));
    e.Endereco = Texto(TagAgili("Logradouro"));
    e.Numero = Texto(TagAgili("Numero"));
    e.Complemento = Texto(TagAgili("Complemento"));
    e.Bairro = Texto(TagAgili("Bairro"));
    e.CodigoMunicipio = Texto(municipio);
    e.UF = Texto(TagAgili("Uf"));
    e.CEP = Texto(TagAgili("Cep"));
}

// Each ve100 setting sits in a small group of its own whose value is called "Codigo", so the right
// group must be selected immediately before each read. An absent group leaves its field as it was.
// The result says only whether the municipality group was found, not whether the others were.
bool TNFSeR::LerGruposCodigoAgili()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    if (Grupo(TagAgili("ResponsavelISSQN"), 1))
        s.ResponsavelRetencao = Codigo(TagAgili("Codigo"), AgiliCodeToResponsavelRetencao);
    if (Grupo(TagAgili("RegimeEspecialTributacao"), 1))
        n.RegimeEspecialTributacao = Codigo(TagAgili("Codigo"), AgiliCodeToRegimeEspecial);
    if (Grupo(TagAgili("ExigibilidadeISSQN"), 1))
        s.ExigibilidadeISS = Codigo(TagAgili("Codigo"), AgiliCodeToExigibilidade);
    if (!Grupo(TagAgili("MunicipioIncidencia"), 1)) return false;
    LerMunicipioIncidenciaAgili(TagAgili("CodigoMunicipioIBGE"));
    return true;
}

// ---- RPS ----------------------------------------------------------------------------------------

bool TNFSeR::ReadRpsAgili()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;

    QString cnae, item;
    if (Grupo(TagAgili("ListaServico"), 1)) {
        // Lines are fetched by ordinal, starting at 1, and the first empty extraction ends the
        // list. A document without lines leaves cnae and item empty.
        for (int i = 1; !Leitor.rExtrai(2, TagAgili("DadosServico"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = LerLinhaAgili(cnae, item);
            // The RPS normalises the code to NN.NN, while the note reader keeps it as written.
            it.CodLCServ = CodigoItem(item);
        }
    }

    // The country is set only when the municipality group was present. The version test comes
    // first, so the later layout never looks for these groups.
    if (v1 && LerGruposCodigoAgili()) s.CodigoPais = 1058;

    // An RPS without a declaration is still accepted: the lines and coded groups read so far stay,
    // and the rest of the model is left untouched.
    if (!Grupo(TagAgili("InfDeclaracaoPrestacaoServico"), 2, 1)) return true;
    n.OptanteSimplesNacional = Codigo(TagAgili("OptanteSimplesNacional"), AgiliCodeToSimNao);
    if (v1) {
        n.NfseSubstituida = Texto(TagAgili("NfseSubstituida"));
        n.IncentivadorCultural = Codigo(TagAgili("IncentivoFiscal"), AgiliCodeToSimNao);
    } else {
        n.RegimeEspecialTributacao = Codigo(TagAgili("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
        s.ResponsavelRetencao = Codigo(TagAgili("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
        s.ExigibilidadeISS = Codigo(TagAgili("ExigibilidadeIss"), TextToNfseExigibilidadeISS);
        LerMunicipioIncidenciaAgili(TagAgili("MunicipioIncidencia"));
    }
    n.Producao = Codigo(TagAgili("Producao"), AgiliCodeToSimNao);
    s.CodigoTributacaoMunicipio = Texto(TagAgili("CodigoAtividadeEconomica"));
    // Both values come from the last service line, the declaration itself being asked for neither.
    s.CodigoCnae = cnae;
    LerCodigoItemAgili(item);

    s.NumeroProcesso = Texto(v1 ? TagAgili("BeneficioProcesso") : TagAgili("NumeroProcesso"));
    LerValoresAgili(v.ValorOutrasRetencoes);
    if (v1) n.OutrasInformacoes = Texto(TagAgili("Observacao"));

    if (Grupo(TagAgili("Rps"), 3, 2)) {
        n.DataEmissaoRps = Data(TagAgili("DataEmissao"));
        // The RPS carries a single date, which serves as issue date of the document too. The note
        // reader keeps the two apart.
        n.DataEmissao = n.DataEmissaoRps;
        if (Grupo(TagAgili("IdentificacaoRps"), 3)) {
            n.IdentificacaoRps.Numero = Texto(TagAgili("Numero"));
            n.IdentificacaoRps.Serie = Texto(TagAgili("Serie"));
            n.IdentificacaoRps.Tipo =
                v1 ? Codigo(TagAgili("Tipo"), AgiliCodeToTipoRps) : Codigo(TagAgili("Tipo"), TextToNfseTipoRPS);
            // The identifier is the digits of the number followed by the series: number "12" with
            // series "A" gives "12A".
            n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }

    if (Grupo(TagAgili("IdentificacaoPrestador"), 3, 2)) {
        TIdentificacaoPrestador& p = n.PrestadorServico.IdentificacaoPrestador;
        p.InscricaoMunicipal = Texto(TagAgili("InscricaoMunicipal"));
        // The key stays out of the model, as the note's does.
        p.ChaveAcesso = Texto(TagAgili("ChaveDigital"));
        p.Cnpj = Texto(TagAgili("Cnpj"));
        n.Prestador.InscricaoMunicipal = p.InscricaoMunicipal;
        n.Prestador.ChaveAcesso = p.ChaveAcesso;
        n.Prestador.Cnpj = p.Cnpj;
    }

    if (Grupo(TagAgili("DadosTomador"), 3, 2)) {
        TDadosTomador& t = n.Tomador;
        TEndereco& e = t.Endereco;
        t.RazaoSocial = Texto(TagAgili("RazaoSocial"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagAgili("InscricaoEstadual"));
        LerEnderecoAgili(e, TagAgili("CodigoMunicipioIBGE"));
        // The later layout writes the taker's city as "CodigoMunicipio".
        if (!v1 && e.CodigoMunicipio.isEmpty()) e.CodigoMunicipio = Texto(TagAgili("CodigoMunicipio"));
        // Runs after the fallback above, so that it works on the city code finally chosen.
        Municipio(e, true);
        if (Grupo(TagAgili("IdentificacaoTomador"), 4, 3)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagAgili("InscricaoMunicipal"));
            if (Grupo(TagAgili("CpfCnpj"), 5, 4)) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(TagAgili("Contato"), 4, 3)) LerContato(t.Contato);
    }
    return true;
}

// ---- NFS-e --------------------------------------------------------------------------------------

bool TNFSeR::ReadNfseAgili()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    // The declaration appears under one of two names. It is selected twice in this method, because
    // the groups read in between move the selection away from it.
    auto declaracao = [this] {
        return Grupo(TagAgili("InfDeclaracaoPrestacaoServico"), 1) || Grupo(TagAgili("DeclaracaoPrestacaoServico"), 1);
    };

    // The declared total is needed this early to judge the lines below. LerValoresAgili reads it
    // again with the other amounts.
    if (declaracao()) v.ValorServicos = Decimal(TagAgili("ValorServicos"));

    QString cnae, item;
    if (Grupo(TagAgili("ListaServico"), 1)) {
        int64_t soma = 0;
        for (int i = 1; !Leitor.rExtrai(2, TagAgili("DadosServico"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = LerLinhaAgili(cnae, item);
            it.CodLCServ = item;
            // The sum runs on the raw integers of the amounts, and an overflow is refused instead
            // of wrapping into a total that might match by accident.
            if (__builtin_add_overflow(soma, it.ValorServicos.Raw(), &soma)) Recusar(TagAgili("ValorServico"));
        }
        // The lines carry either their totals, when they add up to the declared value, or unit values.
        const bool totais = Currency::FromRaw(soma) == v.ValorServicos;
        // A second pass is needed because the meaning of a line's value is known only after all
        // are summed. Take lines of 100.00 with quantity 2 and 200.00 with quantity 4. If 300.00
        // is declared they are totals and both unit values are 50.00; if 1000.00 is declared they
        // are unit values and the totals are 200.00 and 800.00.
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            TItemServicoCollectionItem& it = s.ItemServico[i];
            try {
                if (totais) {
                    it.ValorTotal = it.ValorServicos;
                    // A zero quantity gives a zero unit value, which avoids the division.
                    it.ValorUnitario = it.Quantidade == Currency() ? Currency() : it.ValorServicos / it.Quantidade;
                } else {
                    it.ValorUnitario = it.ValorServicos;
                    it.ValorTotal = it.ValorUnitario * it.Quantidade;
                }
            } catch (const rtl::Exception&) {
                Recusar(TagAgili("Quantidade")); // beyond what an amount holds
            }
        }
    }

    if (Grupo(TagAgili("Nfse"), 1)) {
        n.Numero = Texto(TagAgili("Numero"));
        n.CodigoVerificacao = Texto(TagAgili("CodigoAutenticidade"));
        n.DataEmissao = DataHora(TagAgili("DataEmissao"));
        // For ve100 these two fields are taken from the declaration further down instead.
        if (VersaoNFSe == TVersaoNFSe::ve200) {
            n.NfseSubstituida = Texto(TagAgili("NfseSubstituida"));
            n.OutrasInformacoes = Texto(TagAgili("Observacao"));
        }
    }

    if (Grupo(TagAgili("SituacaoNfse"), 1)) {
        n.Situacao = Texto(TagAgili("Codigo"));
        // A code that is empty or no number names no situation: the header's flags stand.
        bool ok = false;
        const int situacao = n.Situacao.toInt(&ok);
        // Only -8 and -2 decide the cancellation. Any other number leaves Cancelada as it was,
        // while Situacao keeps the text in every case. The reason is read for a cancelled note
        // alone.
        if (ok && situacao == -8) {
            n.Cancelada = TnfseSimNao::snNao;
        } else if (ok && situacao == -2) {
            n.Cancelada = TnfseSimNao::snSim;
            n.MotivoCancelamento = Texto(TagAgili("MotivoCancelamento"));
        }
    }

    if (Grupo(TagAgili("IdentificacaoOrgaoGerador"), 1)) {
        n.OrgaoGerador.CodigoMunicipio = Texto(v1 ? TagAgili("CodigoMunicipioIBGE") : TagAgili("CodigoMunicipio"));
        n.OrgaoGerador.Uf = Texto(TagAgili("Uf"));
    }

    TDadosPrestador& p = n.PrestadorServico;
    if (Grupo(TagAgili("DadosPrestador"), 1)) {
        TEndereco& e = p.Endereco;
        p.RazaoSocial = Texto(TagAgili("RazaoSocial"));
        p.NomeFantasia = Texto(TagAgili("NomeFantasia"));
        LerEnderecoAgili(e, v1 ? TagAgili("CodigoMunicipioIBGE") : TagAgili("CodigoMunicipio"));
        e.CodigoPais = Inteiro(v1 ? TagAgili("CodigoPaisBacen") : TagAgili("CodigoPais"));
        Municipio(e, false);
        if (Grupo(TagAgili("Contato"), 2)) LerContato(p.Contato);
    }

    TIdentificacaoPrestador& id = p.IdentificacaoPrestador;
    if (Grupo(TagAgili("IdentificacaoPrestador"), 1)) {
        id.ChaveAcesso = Texto(TagAgili("ChaveDigital"));
        id.InscricaoMunicipal = Texto(TagAgili("InscricaoMunicipal"));
        id.Cnpj = Texto(TagAgili("Cnpj"));
        // The nested group is tried only when no plain Cnpj was found. It comes last because
        // selecting it moves the reading away from the fields above.
        if (id.Cnpj.isEmpty() && Grupo(TagAgili("CpfCnpj"), 2)) id.Cnpj = CpfOuCnpj();
    }
    // The copy stands outside the condition, so it also runs when the group is absent and then
    // carries over what the model already held. Senha and FraseSecreta are not read by this
    // method.
    n.Prestador.Cnpj = id.Cnpj;
    n.Prestador.InscricaoMunicipal = id.InscricaoMunicipal;
    n.Prestador.Senha = id.Senha;
    n.Prestador.FraseSecreta = id.FraseSecreta;
    n.Prestador.InscricaoEstadual = id.InscricaoEstadual;
    n.Prestador.ChaveAcesso = id.ChaveAcesso;

    // Has to come before the declaration is selected again, since it moves the selection. The
    // result is not used here: unlike the RPS, the note sets no country from it.
    if (v1) LerGruposCodigoAgili();

    if (declaracao()) {
        if (v1) {
            n.NfseSubstituida = Texto(TagAgili("NfseSubstituida"));
        } else {
            n.RegimeEspecialTributacao = Codigo(TagAgili("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
            s.ResponsavelRetencao = Codigo(TagAgili("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
            s.ExigibilidadeISS = Codigo(TagAgili("ExigibilidadeIss"), TextToNfseExigibilidadeISS);
            LerMunicipioIncidenciaAgili(TagAgili("MunicipioIncidencia"));
        }
        s.CodigoTributacaoMunicipio = Texto(TagAgili("CodigoAtividadeEconomica"));
        s.CodigoCnae = cnae;
        LerCodigoItemAgili(item);

        // ValoresNfse holds the note's own view of the amounts next to Servico.Valores. In ve100
        // the two ISS values differ in source: this one is the tax to be paid, the other the
        // calculated tax. The later layout feeds both from "ValorIss".
        TValoresNfse& vn = n.ValoresNfse;
        s.NumeroProcesso = Texto(v1 ? TagAgili("BeneficioProcesso") : TagAgili("NumeroProcesso"));
        vn.BaseCalculo = Decimal(v1 ? TagAgili("ValorBaseCalculoISSQN") : TagAgili("ValorBaseCalculoIss"));
        vn.Aliquota = Real(v1 ? TagAgili("AliquotaISSQN") : TagAgili("Aliquota"));
        vn.ValorIss = Decimal(v1 ? TagAgili("ValorISSQNRecolher") : TagAgili("ValorIss"));
        vn.ValorLiquidoNfse = Decimal(TagAgili("ValorLiquido"));
        // No rate is read from the lines, so each one receives the rate of the note.
        for (int i = 0; i < s.ItemServico.Count(); ++i) s.ItemServico[i].Aliquota = vn.Aliquota;

        // The declaration is not asked for these two, so they are set to zero before the totals
        // are worked out.
        v.DescontoCondicionado = Currency();
        v.ValorDeducoes = Currency();
        LerValoresAgili(v.OutrasRetencoes);
        TotaisCalculados();
        // The period is derived from the issue date, so the "Nfse" group has to be read before
        // this point.
        n.Competencia = rtl::FormatDateTime(QStringLiteral("mm/yyyy"), n.DataEmissao);
        n.OptanteSimplesNacional = Codigo(TagAgili("OptanteSimplesNacional"), AgiliCodeToSimNao);
        if (v1) n.OutrasInformacoes = Texto(TagAgili("Observacao"));
    }

    if (Grupo(TagAgili("Rps"), 2)) {
        n.DataEmissaoRps = Data(TagAgili("DataEmissao"));
        if (Grupo(TagAgili("IdentificacaoRps"), 3)) {
            n.IdentificacaoRps.Numero = Texto(TagAgili("Numero"));
            n.IdentificacaoRps.Serie = Texto(TagAgili("Serie"));
            n.IdentificacaoRps.Tipo =
                v1 ? Codigo(TagAgili("Tipo"), AgiliCodeToTipoRps) : Codigo(TagAgili("Tipo"), TextToNfseTipoRPS);
        }
        // Called once number and series are in place, and also when the identification group is
        // missing.
        IdDoRps();
    }

    if (Grupo(TagAgili("DadosTomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        TEndereco& e = t.Endereco;
        // The name and address are read before IdentificacaoTomador is selected; afterwards the
        // same tags would be searched inside that smaller group.
        t.RazaoSocial = Texto(TagAgili("RazaoSocial"));
        LerEnderecoAgili(e, v1 ? TagAgili("CodigoMunicipioIBGE") : TagAgili("CodigoMunicipio"));
        Municipio(e, true);
        if (Grupo(TagAgili("IdentificacaoTomador"), 2)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagAgili("InscricaoMunicipal"));
            if (Grupo(TagAgili("CpfCnpj"), 3)) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(TagAgili("Contato"), 2)) LerContato(t.Contato);
    }
    // Missing groups are no failure here. Values that cannot be accepted are reported through
    // Recusar instead.
    return true;
}

} // namespace nfse
