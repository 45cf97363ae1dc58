// The São Paulo style of layout read back: its RPS (the "RPS" element with its "ChaveRPS" key)
// and the issued notes of SP, SigIss and Elotech, one "NFe" element of flat, self-describing tags
// with a few keyed groups. SigIss and Elotech differ from SP only where their readers say so.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_sp {

inline QString TagSp(const char* tag) { return QLatin1String(tag); }

TnfseStatusRPS StatusRps(const QString& s)
{
    return s.compare(TagSp("C"), Qt::CaseInsensitive) == 0 ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
}

int CodigoInteiro(const QString& codigo)
{
    bool ok = false;
    const int c = codigo.toInt(&ok);
    return ok ? c : 0;
}

} // namespace nfse_leitor_sp

using namespace nfse_leitor_sp;

double TNFSeR::AliquotaSP()
{
    const double a = Real(TagSp("AliquotaServicos"));
    return Provedor == TnfseProvedor::proSP ? a * 100 : a;
}

bool TNFSeR::ReadRpsSP()
{
    TNFSe& n = *NFSe;
    if (Grupo(TagSp("RPS"), 1)) {
        n.DataEmissaoRps = Data(TagSp("DataEmissao"));
        n.Status = StatusRps(Texto(TagSp("StatusRPS")));
        n.TipoTributacaoRPS = Codigo(TagSp("TributacaoRPS"), LetterToTributacaoRPS);
        TDadosServico& s = n.Servico;
        s.Discriminacao = Texto(TagSp("Discriminacao"));
        s.CodigoTributacaoMunicipio = Texto(TagSp("CodigoServico"));
        TValores& v = s.Valores;
        v.ValorServicos = Decimal(TagSp("ValorServicos"));
        v.ValorDeducoes = Decimal(TagSp("ValorDeducoes"));
        v.Aliquota = AliquotaSP();
        v.IssRetido = Texto(TagSp("ISSRetido")).compare(TagSp("true"), Qt::CaseInsensitive) == 0
                          ? TnfseIssRetido::irRetido
                          : TnfseIssRetido::irNaoRetido;
        v.ValorPis = Decimal(TagSp("ValorPIS"));
        v.ValorCofins = Decimal(TagSp("ValorCOFINS"));
        v.ValorInss = Decimal(TagSp("ValorINSS"));
        v.ValorIr = Decimal(TagSp("ValorIR"));
        v.ValorCsll = Decimal(TagSp("ValorCSLL"));
        v.AliquotaPis = Decimal(TagSp("AliquotaPIS"));
        v.AliquotaCofins = Decimal(TagSp("AliquotaCOFINS"));
        v.AliquotaInss = Decimal(TagSp("AliquotaINSS"));
        v.AliquotaIr = Decimal(TagSp("AliquotaIR"));
        v.AliquotaCsll = Decimal(TagSp("AliquotaCSLL"));
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagSp("InscricaoMunicipalTomador"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagSp("InscricaoEstadualTomador"));
        t.RazaoSocial = Texto(TagSp("RazaoSocialTomador"));
        t.Contato.Email = Texto(TagSp("EmailTomador"));
        n.OutrasInformacoes = Texto(TagSp("Discriminacao"));
    }
    ReadItemListaServico();
    if (Grupo(TagSp("EnderecoTomador"), 2)) {
        TEndereco& e = n.Tomador.Endereco;
        e.Endereco = Texto(TagSp("Logradouro"));
        e.Numero = Texto(TagSp("NumeroEndereco"));
        e.Complemento = Texto(TagSp("Complemento"));
        // Our own RPS names it "ComplementoEndereco".
        if (e.Complemento.isEmpty()) e.Complemento = Texto(TagSp("ComplementoEndereco"));
        e.Bairro = Texto(TagSp("Bairro"));
        e.UF = Texto(TagSp("UF"));
        e.CodigoMunicipio = Texto(TagSp("Cidade"));
        e.CEP = Texto(TagSp("CEP"));
    }
    if (Grupo(TagSp("ChaveRPS"), 1)) {
        n.Prestador.InscricaoMunicipal = Texto(TagSp("InscricaoPrestador"));
        n.IdentificacaoRps.Serie = Texto(TagSp("SerieRPS"));
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
        n.IdentificacaoRps.Numero = Texto(TagSp("NumeroRPS"));
        n.InfID.ID = rvd::OnlyNumber(n.IdentificacaoRps.Numero);
    }
    if (Grupo(TagSp("CPFCNPJTomador"), 1)) n.Tomador.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
    return true;
}

bool TNFSeR::ReadNfseSP() { return LerNotaSP(TLayoutNotaSP::SP); }
bool TNFSeR::ReadNfseSigIss() { return LerNotaSP(TLayoutNotaSP::SigIss); }
bool TNFSeR::ReadNfseElotech() { return LerNotaSP(TLayoutNotaSP::Elotech); }

bool TNFSeR::LerNotaSP(TLayoutNotaSP layout)
{
    TNFSe& n = *NFSe;
    if (!Grupo(TagSp("NFe"), 1) && !Grupo(TagSp("CompNfse"), 1)) return false;
    const bool sp = layout == TLayoutNotaSP::SP;
    const bool elotech = layout == TLayoutNotaSP::Elotech;
    n.dhRecebimento = Relogio();

    if (!elotech) {
        n.Protocolo = Texto(TagSp("NumeroLote"));
        n.NumeroLote = Texto(TagSp("NumeroLote"));
    }
    if (sp) n.DataEmissao = DataHora(TagSp("DataEmissaoNFe"));
    else if (elotech) n.DataEmissao = Data(TagSp("DataEmissao"));
    else n.DataEmissao = Data(TagSp("DataEmissaoNFe"));
    if (!elotech) n.DataEmissaoRps = Data(TagSp("DataEmissaoRPS"));
    // Compared exactly: only "C" cancels.
    const bool cancelada = Texto(TagSp("StatusNFe")) == TagSp("C");
    n.Status = cancelada ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
    n.Cancelada = cancelada ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.TipoTributacaoRPS = Codigo(TagSp("TributacaoNFe"), LetterToTributacaoRPS);
    n.OptanteSimplesNacional = Texto(TagSp("OpcaoSimples")) == TagSp("0") ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    const double aliquota = sp ? AliquotaSP() : Real(TagSp("AliquotaServicos"));
    n.ValoresNfse.ValorLiquidoNfse = Decimal(TagSp("ValorServicos"));
    n.ValoresNfse.BaseCalculo = n.ValoresNfse.ValorLiquidoNfse;
    n.ValoresNfse.Aliquota = aliquota;
    n.ValoresNfse.ValorIss = Decimal(TagSp("ValorISS"));
    TDadosServico& s = n.Servico;
    s.ItemListaServico = Texto(TagSp("CodigoServico"));
    s.Discriminacao = Texto(TagSp("Discriminacao"));
    ReadItemListaServico();

    TValores& v = s.Valores;
    v.ValorServicos = Decimal(TagSp("ValorServicos"));
    v.BaseCalculo = v.ValorServicos;
    v.Aliquota = aliquota;
    v.ValorIss = Decimal(TagSp("ValorISS"));
    v.ValorPis = Decimal(TagSp("ValorPis"));
    v.ValorCofins = Decimal(TagSp("ValorCofins"));
    v.ValorInss = Decimal(TagSp("ValorInss"));
    v.ValorIr = Decimal(TagSp("ValorIr"));
    v.ValorCsll = Decimal(TagSp("ValorCsll"));
    // Compared exactly: only "false" is not withheld.
    v.IssRetido = Texto(TagSp("ISSRetido")) == TagSp("false") ? TnfseIssRetido::irNaoRetido : TnfseIssRetido::irRetido;
    v.ValorLiquidoNfse = Diferenca(TagSp("ValorServicos"), v.ValorServicos,
                                   {v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll, v.ValorDeducoes,
                                    v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});

    TDadosPrestador& p = n.PrestadorServico;
    TDadosTomador& t = n.Tomador;
    if (!elotech) p.RazaoSocial = Texto(TagSp("RazaoSocialPrestador"));
    p.Contato.Email = Texto(TagSp("EmailPrestador"));
    if (!sp) p.Contato.Telefone = Texto(TagSp("TelefonePrestador"));
    t.RazaoSocial = Texto(TagSp("RazaoSocialTomador"));
    t.Contato.Email = Texto(TagSp("EmailTomador"));
    if (!sp) t.Contato.Telefone = Texto(TagSp("TelefoneTomador"));

    if (Grupo(TagSp("ChaveNFe"), 2)) {
        if (!elotech) p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagSp("InscricaoPrestador"));
        n.Numero = Texto(TagSp("NumeroNFe"));
        n.CodigoVerificacao = Texto(TagSp("CodigoVerificacao"));
    }
    if (Grupo(TagSp("ChaveRPS"), 2)) {
        p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagSp("InscricaoPrestador"));
        n.IdentificacaoRps.Numero = Texto(TagSp("NumeroRPS"));
        n.IdentificacaoRps.Serie = Texto(TagSp("SerieRPS"));
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
        IdDoRps();
    }
    if (elotech) LerPartesElotech();
    else LerPartesSP(sp);
    return true;
}

void TNFSeR::LerPartesSP(bool sp)
{
    TNFSe& n = *NFSe;
    if (Grupo(TagSp("CPFCNPJPrestador"), 2)) n.PrestadorServico.IdentificacaoPrestador.Cnpj = Texto(TagSp("CNPJ"));
    // SP gives the municipality's code, SigIss its name.
    const auto endereco = [&](TEndereco& e, bool tipoLogradouro) {
        if (tipoLogradouro) e.TipoLogradouro = Texto(TagSp("TipoLogradouro"));
        e.Endereco = Texto(TagSp("Logradouro"));
        e.Numero = Texto(TagSp("NumeroEndereco"));
        e.Complemento = Texto(TagSp("ComplementoEndereco"));
        e.Bairro = Texto(TagSp("Bairro"));
        e.UF = Texto(TagSp("UF"));
        e.CEP = Texto(TagSp("CEP"));
        if (sp) {
            e.CodigoMunicipio = Texto(TagSp("Cidade"));
            e.xMunicipio = IbgeCodeToCityName(CodigoInteiro(e.CodigoMunicipio));
        } else {
            e.xMunicipio = Texto(TagSp("Cidade"));
        }
    };
    if (Grupo(TagSp("EnderecoPrestador"), 2)) endereco(n.PrestadorServico.Endereco, true);
    if (Grupo(TagSp("CPFCNPJTomador"), 2)) n.Tomador.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
    if (Grupo(TagSp("EnderecoTomador"), 2)) endereco(n.Tomador.Endereco, false);
}

void TNFSeR::LerPartesElotech()
{
    TNFSe& n = *NFSe;
    TDadosPrestador& p = n.PrestadorServico;
    TDadosTomador& t = n.Tomador;
    // The street comes after ten characters of its own kind.
    const auto rua = [&] { return Texto(TagSp("Endereco")).mid(10, 125); };
    if (Grupo(TagSp("IdentificacaoPrestador"), 2)) {
        p.IdentificacaoPrestador.Cnpj = Texto(TagSp("CNPJ"));
        p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagSp("InscricaoMunicipal"));
    }
    if (Grupo(TagSp("DadosPrestador"), 2)) {
        p.RazaoSocial = Texto(TagSp("RazaoSocial"));
        p.Endereco.Endereco = rua();
        p.Endereco.Numero = Texto(TagSp("Numero"));
        p.Endereco.Bairro = Texto(TagSp("Bairro"));
        p.Endereco.xMunicipio = Texto(TagSp("CidadeNome"));
        p.Endereco.UF = Texto(TagSp("UF"));
        p.Endereco.CEP = Texto(TagSp("CEP"));
    }
    if (Grupo(TagSp("IdentificacaoTomador"), 2)) t.IdentificacaoTomador.CpfCnpj = Texto(TagSp("CNPJ"));
    if (Grupo(TagSp("Tomador"), 2)) {
        t.RazaoSocial = Texto(TagSp("RazaoSocial"));
        t.Endereco.Endereco = rua();
        t.Endereco.Numero = Texto(TagSp("Numero"));
        t.Endereco.Bairro = Texto(TagSp("Bairro"));
        t.Endereco.UF = Texto(TagSp("UF"));
        t.Endereco.CEP = Texto(TagSp("CEP"));
        t.Endereco.xMunicipio = Texto(TagSp("CidadeNome"));
        t.Endereco.CodigoMunicipio = Texto(TagSp("CodigoMunicipio"));
    }
}

} // namespace nfse
