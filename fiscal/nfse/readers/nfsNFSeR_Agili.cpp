// The Agili RPS and NFS-e read back, both generations: the first (ve100) writes its codes as
// negative numbers inside small groups with a "Codigo", the later one as plain ABRASF codes.
// The note is flat: its own data, the service lines and the declaration with the RPS and the
// taker side by side.
#include "fiscal/nfse/readers/nfsNFSeR.h"

#include "fiscal/nfse/model/nfsConversaoAgili.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <limits>

namespace nfse {

namespace nfse_leitor_agili {

inline QString T(const char* tag) { return QLatin1String(tag); }

// A service line's code as the lists hold it: a bare group number is the group's first item.
QString CodigoItem(const QString& texto)
{
    bool ok = false;
    qlonglong n = rvd::OnlyNumber(texto).toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max()) n = 0;
    if (n < 100) n = n * 100 + 1;
    const QString f = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    return f.left(2) + QLatin1Char('.') + f.mid(2, 2);
}

} // namespace nfse_leitor_agili

using namespace nfse_leitor_agili;

void TNFSeR::LerValoresAgili(Currency& outrasRetencoes)
{
    TValores& v = NFSe->Servico.Valores;
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    v.ValorServicos = Decimal(T("ValorServicos"));
    v.DescontoIncondicionado = Decimal(T("ValorDescontos"));
    v.ValorPis = Decimal(T("ValorPis"));
    v.ValorCofins = Decimal(T("ValorCofins"));
    v.ValorInss = Decimal(T("ValorInss"));
    // A later note's "ValorIrrf" is no IR of its own.
    v.ValorIr = Decimal(v1 ? T("ValorIrrf") : T("ValorIr"));
    v.ValorCsll = Decimal(T("ValorCsll"));
    outrasRetencoes = Decimal(T("ValorOutrasRetencoes"));
    v.BaseCalculo = Decimal(v1 ? T("ValorBaseCalculoISSQN") : T("ValorBaseCalculoIss"));
    v.Aliquota = Real(v1 ? T("AliquotaISSQN") : T("Aliquota"));
    v.ValorIss = Decimal(v1 ? T("ValorISSQNCalculado") : T("ValorIss"));
    LerIssRetidoAgili(v1 ? T("ISSQNRetido") : T("IssRetido"));
    v.ValorLiquidoNfse = Decimal(T("ValorLiquido"));
}

void TNFSeR::LerIssRetidoAgili(const QString& tag)
{
    TValores& v = NFSe->Servico.Valores;
    // A flag the table lacks counts as withheld, as the provider's first code.
    const bool retido = Codigo(tag, AgiliCodeToSimNao) == TnfseSimNao::snSim;
    v.ValorIssRetido = retido ? v.ValorIss : Currency();
    // The flag itself too, so that the note does not print "not withheld" beside the amount.
    v.IssRetido = retido ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
}

void TNFSeR::LerMunicipioIncidenciaAgili(const QString& tag)
{
    TDadosServico& s = NFSe->Servico;
    s.MunicipioIncidencia = Inteiro(tag);
    s.CodigoMunicipio = QString::number(s.MunicipioIncidencia);
}

void TNFSeR::LerCodigoItemAgili(const QString& codigo)
{
    TDadosServico& s = NFSe->Servico;
    s.ItemListaServico = codigo;
    const QString digitos = rvd::OnlyNumber(codigo);
    s.DescricaoItemListaServico = TabServicosExt ? TabServicosDescription(digitos) : ItemListaServicoDescription(digitos);
}

TItemServicoCollectionItem& TNFSeR::LerLinhaAgili(QString& cnae, QString& item)
{
    TItemServicoCollectionItem& it = NFSe->Servico.ItemServico.Add();
    it.Descricao = Texto(T("Discriminacao"));
    it.Discriminacao = it.Descricao;
    it.ValorServicos = Decimal(T("ValorServico"));
    it.DescontoIncondicionado = Decimal(T("ValorDesconto"));
    it.Quantidade = Decimal(T("Quantidade"));
    if (VersaoNFSe == TVersaoNFSe::ve100) cnae = Texto(T("CodigoCnae"));
    item = Texto(T("ItemLei116"));
    return it;
}

void TNFSeR::LerEnderecoAgili(TEndereco& e, const QString& municipio)
{
    e.TipoLogradouro = Texto(T("TipoLogradouro"));
    e.Endereco = Texto(T("Logradouro"));
    e.Numero = Texto(T("Numero"));
    e.Complemento = Texto(T("Complemento"));
    e.Bairro = Texto(T("Bairro"));
    e.CodigoMunicipio = Texto(municipio);
    e.UF = Texto(T("Uf"));
    e.CEP = Texto(T("Cep"));
}

bool TNFSeR::LerGruposCodigoAgili()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    if (Grupo(T("ResponsavelISSQN"), 1)) s.ResponsavelRetencao = Codigo(T("Codigo"), AgiliCodeToResponsavelRetencao);
    if (Grupo(T("RegimeEspecialTributacao"), 1))
        n.RegimeEspecialTributacao = Codigo(T("Codigo"), AgiliCodeToRegimeEspecial);
    if (Grupo(T("ExigibilidadeISSQN"), 1)) s.ExigibilidadeISS = Codigo(T("Codigo"), AgiliCodeToExigibilidade);
    if (!Grupo(T("MunicipioIncidencia"), 1)) return false;
    LerMunicipioIncidenciaAgili(T("CodigoMunicipioIBGE"));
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
    if (Grupo(T("ListaServico"), 1)) {
        for (int i = 1; !Leitor.rExtrai(2, T("DadosServico"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = LerLinhaAgili(cnae, item);
            it.CodLCServ = CodigoItem(item);
        }
    }

    if (v1 && LerGruposCodigoAgili()) s.CodigoPais = 1058;

    if (!Grupo(T("InfDeclaracaoPrestacaoServico"), 2, 1)) return true;
    n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), AgiliCodeToSimNao);
    if (v1) {
        n.NfseSubstituida = Texto(T("NfseSubstituida"));
        n.IncentivadorCultural = Codigo(T("IncentivoFiscal"), AgiliCodeToSimNao);
    } else {
        n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
        s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
        s.ExigibilidadeISS = Codigo(T("ExigibilidadeIss"), TextToNfseExigibilidadeISS);
        LerMunicipioIncidenciaAgili(T("MunicipioIncidencia"));
    }
    n.Producao = Codigo(T("Producao"), AgiliCodeToSimNao);
    s.CodigoTributacaoMunicipio = Texto(T("CodigoAtividadeEconomica"));
    s.CodigoCnae = cnae;
    LerCodigoItemAgili(item);

    s.NumeroProcesso = Texto(v1 ? T("BeneficioProcesso") : T("NumeroProcesso"));
    LerValoresAgili(v.ValorOutrasRetencoes);
    if (v1) n.OutrasInformacoes = Texto(T("Observacao"));

    if (Grupo(T("Rps"), 3, 2)) {
        n.DataEmissaoRps = Data(T("DataEmissao"));
        n.DataEmissao = n.DataEmissaoRps;
        if (Grupo(T("IdentificacaoRps"), 3)) {
            n.IdentificacaoRps.Numero = Texto(T("Numero"));
            n.IdentificacaoRps.Serie = Texto(T("Serie"));
            n.IdentificacaoRps.Tipo = v1 ? Codigo(T("Tipo"), AgiliCodeToTipoRps) : Codigo(T("Tipo"), TextToNfseTipoRPS);
            n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }

    if (Grupo(T("IdentificacaoPrestador"), 3, 2)) {
        TIdentificacaoPrestador& p = n.PrestadorServico.IdentificacaoPrestador;
        p.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        p.ChaveAcesso = Texto(T("ChaveDigital"));
        p.Cnpj = Texto(T("Cnpj"));
        n.Prestador.InscricaoMunicipal = p.InscricaoMunicipal;
        n.Prestador.ChaveAcesso = p.ChaveAcesso;
        n.Prestador.Cnpj = p.Cnpj;
    }

    if (Grupo(T("DadosTomador"), 3, 2)) {
        TDadosTomador& t = n.Tomador;
        TEndereco& e = t.Endereco;
        t.RazaoSocial = Texto(T("RazaoSocial"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(T("InscricaoEstadual"));
        LerEnderecoAgili(e, T("CodigoMunicipioIBGE"));
        // The later layout writes the taker's city as "CodigoMunicipio".
        if (!v1 && e.CodigoMunicipio.isEmpty()) e.CodigoMunicipio = Texto(T("CodigoMunicipio"));
        Municipio(e, true);
        if (Grupo(T("IdentificacaoTomador"), 4, 3)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), 5, 4)) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), 4, 3)) LerContato(t.Contato);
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
    auto declaracao = [this] {
        return Grupo(T("InfDeclaracaoPrestacaoServico"), 1) || Grupo(T("DeclaracaoPrestacaoServico"), 1);
    };

    if (declaracao()) v.ValorServicos = Decimal(T("ValorServicos"));

    QString cnae, item;
    if (Grupo(T("ListaServico"), 1)) {
        int64_t soma = 0;
        for (int i = 1; !Leitor.rExtrai(2, T("DadosServico"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = LerLinhaAgili(cnae, item);
            it.CodLCServ = item;
            if (__builtin_add_overflow(soma, it.ValorServicos.Raw(), &soma)) Recusar(T("ValorServico"));
        }
        // The lines carry either their totals, when they add up to the declared value, or unit values.
        const bool totais = Currency::FromRaw(soma) == v.ValorServicos;
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            TItemServicoCollectionItem& it = s.ItemServico[i];
            try {
                if (totais) {
                    it.ValorTotal = it.ValorServicos;
                    it.ValorUnitario = it.Quantidade == Currency() ? Currency() : it.ValorServicos / it.Quantidade;
                } else {
                    it.ValorUnitario = it.ValorServicos;
                    it.ValorTotal = it.ValorUnitario * it.Quantidade;
                }
            } catch (const rtl::Exception&) {
                Recusar(T("Quantidade")); // beyond what an amount holds
            }
        }
    }

    if (Grupo(T("Nfse"), 1)) {
        n.Numero = Texto(T("Numero"));
        n.CodigoVerificacao = Texto(T("CodigoAutenticidade"));
        n.DataEmissao = DataHora(T("DataEmissao"));
        if (VersaoNFSe == TVersaoNFSe::ve200) {
            n.NfseSubstituida = Texto(T("NfseSubstituida"));
            n.OutrasInformacoes = Texto(T("Observacao"));
        }
    }

    if (Grupo(T("SituacaoNfse"), 1)) {
        n.Situacao = Texto(T("Codigo"));
        // A code that is empty or no number names no situation: the header's flags stand.
        bool ok = false;
        const int situacao = n.Situacao.toInt(&ok);
        if (ok && situacao == -8) {
            n.Cancelada = TnfseSimNao::snNao;
        } else if (ok && situacao == -2) {
            n.Cancelada = TnfseSimNao::snSim;
            n.MotivoCancelamento = Texto(T("MotivoCancelamento"));
        }
    }

    if (Grupo(T("IdentificacaoOrgaoGerador"), 1)) {
        n.OrgaoGerador.CodigoMunicipio = Texto(v1 ? T("CodigoMunicipioIBGE") : T("CodigoMunicipio"));
        n.OrgaoGerador.Uf = Texto(T("Uf"));
    }

    TDadosPrestador& p = n.PrestadorServico;
    if (Grupo(T("DadosPrestador"), 1)) {
        TEndereco& e = p.Endereco;
        p.RazaoSocial = Texto(T("RazaoSocial"));
        p.NomeFantasia = Texto(T("NomeFantasia"));
        LerEnderecoAgili(e, v1 ? T("CodigoMunicipioIBGE") : T("CodigoMunicipio"));
        e.CodigoPais = Inteiro(v1 ? T("CodigoPaisBacen") : T("CodigoPais"));
        Municipio(e, false);
        if (Grupo(T("Contato"), 2)) LerContato(p.Contato);
    }

    TIdentificacaoPrestador& id = p.IdentificacaoPrestador;
    if (Grupo(T("IdentificacaoPrestador"), 1)) {
        // The provider's key stays out of the model that is shown and saved.
        id.ChaveAcesso = QString(32, QLatin1Char('*'));
        id.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
        id.Cnpj = Texto(T("Cnpj"));
        if (id.Cnpj.isEmpty() && Grupo(T("CpfCnpj"), 2)) id.Cnpj = CpfOuCnpj();
    }
    n.Prestador.Cnpj = id.Cnpj;
    n.Prestador.InscricaoMunicipal = id.InscricaoMunicipal;
    n.Prestador.Senha = id.Senha;
    n.Prestador.FraseSecreta = id.FraseSecreta;
    n.Prestador.InscricaoEstadual = id.InscricaoEstadual;
    n.Prestador.ChaveAcesso = id.ChaveAcesso;

    if (v1) LerGruposCodigoAgili();

    if (declaracao()) {
        if (v1) {
            n.NfseSubstituida = Texto(T("NfseSubstituida"));
        } else {
            n.RegimeEspecialTributacao = Codigo(T("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
            s.ResponsavelRetencao = Codigo(T("ResponsavelRetencao"), TextToNfseResponsavelRetencao);
            s.ExigibilidadeISS = Codigo(T("ExigibilidadeIss"), TextToNfseExigibilidadeISS);
            LerMunicipioIncidenciaAgili(T("MunicipioIncidencia"));
        }
        s.CodigoTributacaoMunicipio = Texto(T("CodigoAtividadeEconomica"));
        s.CodigoCnae = cnae;
        LerCodigoItemAgili(item);

        TValoresNfse& vn = n.ValoresNfse;
        s.NumeroProcesso = Texto(v1 ? T("BeneficioProcesso") : T("NumeroProcesso"));
        vn.BaseCalculo = Decimal(v1 ? T("ValorBaseCalculoISSQN") : T("ValorBaseCalculoIss"));
        vn.Aliquota = Real(v1 ? T("AliquotaISSQN") : T("Aliquota"));
        vn.ValorIss = Decimal(v1 ? T("ValorISSQNRecolher") : T("ValorIss"));
        vn.ValorLiquidoNfse = Decimal(T("ValorLiquido"));
        for (int i = 0; i < s.ItemServico.Count(); ++i) s.ItemServico[i].Aliquota = vn.Aliquota;

        v.DescontoCondicionado = Currency();
        v.ValorDeducoes = Currency();
        LerValoresAgili(v.OutrasRetencoes);
        TotaisCalculados();
        n.Competencia = rtl::FormatDateTime(QStringLiteral("mm/yyyy"), n.DataEmissao);
        n.OptanteSimplesNacional = Codigo(T("OptanteSimplesNacional"), AgiliCodeToSimNao);
        if (v1) n.OutrasInformacoes = Texto(T("Observacao"));
    }

    if (Grupo(T("Rps"), 2)) {
        n.DataEmissaoRps = Data(T("DataEmissao"));
        if (Grupo(T("IdentificacaoRps"), 3)) {
            n.IdentificacaoRps.Numero = Texto(T("Numero"));
            n.IdentificacaoRps.Serie = Texto(T("Serie"));
            n.IdentificacaoRps.Tipo = v1 ? Codigo(T("Tipo"), AgiliCodeToTipoRps) : Codigo(T("Tipo"), TextToNfseTipoRPS);
        }
        IdDoRps();
    }

    if (Grupo(T("DadosTomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        TEndereco& e = t.Endereco;
        t.RazaoSocial = Texto(T("RazaoSocial"));
        LerEnderecoAgili(e, v1 ? T("CodigoMunicipioIBGE") : T("CodigoMunicipio"));
        Municipio(e, true);
        if (Grupo(T("IdentificacaoTomador"), 2)) {
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(T("InscricaoMunicipal"));
            if (Grupo(T("CpfCnpj"), 3)) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
        }
        if (Grupo(T("Contato"), 2)) LerContato(t.Contato);
    }
    return true;
}

} // namespace nfse
