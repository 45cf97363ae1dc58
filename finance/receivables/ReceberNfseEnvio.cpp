/*
 * Sends and cancels service invoices (NFS-e) through the TRvdNFSe component. Register hooks Envia
 * and Cancela into the sales screens' service, which is how they are reached from there. Both
 * build a new component per call, pass it through Configura and then the AntesDeEnviar hook, and
 * only then load a note, so no settings or notes carry over between calls. Envia fills its note
 * from the TNfse data with Preenche, while Cancela reads the note back from a file.
 */
#include "finance/receivables/ReceberNfseEnvio.h"

#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/component/RvdNFSeWebServices.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Paths.h"

#include <QDir>

namespace ReceberNfseEnvio {

namespace {

using nfse::TnfseSimNao;

// Only Windows-style paths are mapped; other paths pass unchanged, so the settings may hold either
// form.
QString Local(const QString& arquivo) { return win::IsWindowsPath(arquivo) ? win::MapPath(arquivo) : arquivo; }

TnfseSimNao SimNao(bool v) { return v ? TnfseSimNao::snSim : TnfseSimNao::snNao; }

void Endereco(nfse::TEndereco& d, const NfseSettings::TEnderecoNfse& e)
{
    d.Endereco = e.Endereco;
    d.Numero = e.Numero;
    d.Complemento = e.Complemento;
    d.Bairro = e.Bairro;
    d.CodigoMunicipio = e.CodigoMunicipio;
    d.UF = e.Uf;
    d.CEP = e.Cep;
    d.CodigoPais = e.CodigoPais;
}

// The company's certificate: the serial of its NFS-e settings with its password (which opens
// the store's file that keeps none of its own), and the PFX with its password of the fiscal
// settings file when that file names the same certificate (or the NFS-e names none).
void Certificado(nfse::TRvdNFSe& c, const NfseSettings::TConfigNfse& config)
{
    dfe::TCertificadosConf& cert = c.Configuracoes().Certificados();
    // The NFS-e settings go in first because they remain in force whenever one of the returns
    // below is taken.
    cert.SetNumeroSerie(config.Certificado);
    cert.SetSenha(config.SenhaCertificado.toUtf8());
    cert.VerificarValidade = config.VerificarValidade;
    // Without the data module there is no working folder or company code with which to find the
    // fiscal settings file.
    if (!dadosF) return;
    const FuncoesU::TIniFiscal s =
        FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), dadosF->CompanyCode));
    if (s.CertificadoCaminho.isEmpty()) return;
    // Serials are compared without spaces and in upper case, so "1a 2b" matches "1A2B". A
    // different serial leaves the PFX out, so that the note is not signed with another certificate
    // than the one chosen.
    const QString serie = QString(config.Certificado).remove(u' ').toUpper();
    if (!serie.isEmpty() && serie != QString(s.CertificadoNumSerie).remove(u' ').toUpper()) return;
    cert.SetArquivoPFX(s.CertificadoCaminho);
    // Replaces the password set above, because the PFX file opens with its own.
    cert.SetSenha(s.CertificadoSenha.toUtf8());
}

} // namespace

std::function<void(nfse::TRvdNFSe&)>& AntesDeEnviar()
{
    // One hook for the whole program, created on first use and returned by reference so that
    // callers can assign it. It starts empty, and calling an empty std::function throws, hence the
    // test before each use.
    static std::function<void(nfse::TRvdNFSe&)> f;
    return f;
}

void Configura(nfse::TRvdNFSe& c, const NfseSettings::TConfigNfse& config)
{
    // The back-ends the NF-e components run on too: the certificate folder by serial, OpenSSL's
    // transport with the installation's CA setting, libxml2's signer.
    c.Configuracoes().Geral().SetSSLLib(dfe::libCapicom);
    Certificado(c, config);
    nfse::TArquivosConfNFSe& a = c.Configuracoes().Arquivos();
    a.AdicionarLiteral = config.AdicionarLiteral;
    a.EmissaoPathNFSe = config.EmissaoPathNFSe;
    a.SetSepararPorMes(config.SepararPorMes);
    a.SepararPorCNPJ = config.SepararPorCNPJ;
    a.PathGer = Local(config.PathGer);
    nfse::TGeralConfNFSe& g = c.Configuracoes().Geral();
    g.PathIniCidades = Local(config.PathIni);
    g.PathIniProvedor = Local(config.PathIni);
    // An empty setting leaves the component's own schema path in place.
    if (!config.PathSchemas.isEmpty()) a.SetPathSchemas(Local(config.PathSchemas));
    g.Emitente.CNPJ = config.Cnpj;
    g.Emitente.InscMun = config.InscMun;
    g.Emitente.RazSocial = config.RazSocial;
    g.Emitente.WebUser = config.WebUser;
    g.Emitente.WebSenha = config.WebSenha;
    g.Emitente.WebFraseSecr.clear();
    // Read back only after the folder and its separation options are set. Cancellations and saved
    // files then share this one folder.
    const QString geral = a.GetPathGer();
    a.PathCan = geral;
    a.SetPathSalvar(geral);
    // Files are saved whatever the settings say; SalvarMensagens governs only the general flag on
    // the next line.
    a.Salvar = true;
    g.Salvar = config.SalvarMensagens;
    g.SetCodigoMunicipio(config.CodigoMunicipio);
    dfe::TWebServicesConf& ws = c.Configuracoes().WebServices();
    if (!config.Uf.isEmpty()) ws.SetUF(config.Uf);
    // Any value other than Producao selects the homologation (test) environment, so real notes are
    // issued only when the setting says so outright.
    ws.SetAmbiente(config.Ambiente == NfseSettings::TAmbiente::Producao ? dfe::taProducao : dfe::taHomologacao);
    ws.Visualizar = config.Visualizar;
    ws.Salvar = true;
    // The same web login also went to the Emitente above; a change to one pair must be made to the
    // other.
    g.SenhaWeb = config.WebSenha;
    g.UserWeb = config.WebUser;
}

// Expects a newly added note: the service item is appended, so a second call on the same note
// would leave it with two.
void Preenche(nfse::TNFSe& d, const NfseSettings::TNfse& n)
{
    bool ok = false;
    d.IdentificacaoRps.Numero = n.Numero;
    d.IdentificacaoRps.Serie = n.Serie;
    d.IdentificacaoRps.Tipo = nfse::TnfseTipoRPS::trRps;
    d.DataEmissao = d.DataEmissaoRps = rtl::QDateTimeToDateTime(n.DataEmissao);
    // `ok` is reused by both conversions and must be read right after each. A code the component
    // does not know falls back to no1 here, and to retNenhum for the tax regime below, instead of
    // stopping the send.
    const nfse::TnfseNaturezaOperacao natureza =
        nfse::TextToNfseNaturezaOperacao(ok, QString::number(n.NaturezaOperacao));
    d.NaturezaOperacao = ok ? natureza : nfse::TnfseNaturezaOperacao::no1;
    const nfse::TnfseRegimeEspecialTributacao regime =
        nfse::TextToNfseRegimeEspecial(ok, QString::number(n.RegimeEspecialTributacao));
    d.RegimeEspecialTributacao = ok ? regime : nfse::TnfseRegimeEspecialTributacao::retNenhum;
    d.OptanteSimplesNacional = SimNao(n.OptanteSimplesNacional);
    d.IncentivadorCultural = SimNao(n.IncentivadorCultural);
    d.Producao = SimNao(n.Producao);
    d.OutrasInformacoes = n.OutrasInformacoes;

    nfse::TDadosServico& s = d.Servico;
    s.ItemListaServico = n.ItemListaServico;
    s.CodigoTributacaoMunicipio = n.CodigoTributacaoMunicipio;
    s.CodigoCnae = n.CodigoCnae;
    s.Discriminacao = n.Discriminacao;
    s.CodigoMunicipio = n.CodigoMunicipio;
    s.MunicipioIncidencia = n.MunicipioIncidencia;
    const NfseSettings::TValoresNfse& v = n.Valores;
    nfse::TValores& dv = s.Valores;
    dv.ValorServicos = v.ValorServicos;
    dv.ValorDeducoes = v.ValorDeducoes;
    dv.ValorPis = v.ValorPis;
    dv.ValorCofins = v.ValorCofins;
    dv.ValorInss = v.ValorInss;
    dv.ValorIr = v.ValorIr;
    dv.ValorCsll = v.ValorCsll;
    dv.OutrasRetencoes = v.OutrasRetencoes;
    dv.DescontoIncondicionado = v.DescontoIncondicionado;
    dv.DescontoCondicionado = v.DescontoCondicionado;
    dv.BaseCalculo = v.BaseCalculo;
    dv.Aliquota = v.Aliquota;
    dv.ValorIss = v.ValorIss;
    dv.ValorIssRetido = v.ValorIssRetido;
    dv.ValorLiquidoNfse = v.ValorLiquidoNfse;
    dv.IssRetido = v.IssRetido ? nfse::TnfseIssRetido::irRetido : nfse::TnfseIssRetido::irNaoRetido;
    // The note carries a single item that repeats its totals: a service of 150,00 gives an item
    // with unit value, total and service value of 150,00. Base, rate and ISS come from the same
    // source as the note's, so the two levels agree.
    nfse::TItemServicoCollectionItem& item = s.ItemServico.New();
    item.Descricao = n.ItemDescricao;
    item.Quantidade = rtl::Currency(n.ItemQuantidade);
    item.ValorUnitario = v.ValorServicos;
    item.ValorTotal = v.ValorServicos;
    item.ValorServicos = v.ValorServicos;
    item.BaseCalculo = v.BaseCalculo;
    item.Aliquota = v.Aliquota;
    item.ValorIss = v.ValorIss;

    // The provider's CNPJ and municipal registration are written in two places, the short
    // identification and the full provider record; keep both in step.
    d.Prestador.Cnpj = n.PrestadorCnpj;
    d.Prestador.InscricaoMunicipal = n.PrestadorIm;
    nfse::TDadosPrestador& p = d.PrestadorServico;
    p.IdentificacaoPrestador.Cnpj = n.PrestadorCnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = n.PrestadorIm;
    p.RazaoSocial = n.PrestadorRazaoSocial;
    p.NomeFantasia = n.PrestadorFantasia;
    Endereco(p.Endereco, n.PrestadorEndereco);

    nfse::TDadosTomador& t = d.Tomador;
    t.IdentificacaoTomador.CpfCnpj = n.TomadorCpfCnpj;
    t.IdentificacaoTomador.InscricaoMunicipal = n.TomadorIm;
    t.IdentificacaoTomador.InscricaoEstadual = n.TomadorIe;
    t.RazaoSocial = n.TomadorRazaoSocial;
    Endereco(t.Endereco, n.TomadorEndereco);
    t.Contato.Telefone = n.TomadorTelefone;
    t.Contato.Email = n.TomadorEmail;
}

SalesScreens::TNfseEnviada Envia(const NfseSettings::TNfse& nota, const NfseSettings::TConfigNfse& config)
{
    nfse::TRvdNFSe c;
    Configura(c, config);
    // Runs after Configura, so the hook can override any setting, and before a note exists.
    if (AntesDeEnviar()) AntesDeEnviar()(c);
    nfse::TNotasFiscais& notas = c.NotasFiscais();
    notas.Clear();
    notas.BatchNumber = nota.Numero;
    notas.Transaction = true;
    // The item is filled in place through the reference the list returns, so there is nothing to
    // add back afterwards.
    Preenche(notas.AddItem().NFSe(), nota);
    c.SendBatch(nota.Numero, false);
    // Read after the send and from the component, not from `nota`, so that what the send stored
    // there is returned. Index 0 is the only note, as the list was cleared before one was added.
    return {c.WebServices().BatchQuery->Protocolo, notas.ItemAt(0).NFSeFileName, notas.ItemAt(0).NFSe().Numero};
}

void Cancela(const QString& arquivo, const NfseSettings::TConfigNfse& config)
{
    nfse::TRvdNFSe c;
    Configura(c, config);
    if (AntesDeEnviar()) AntesDeEnviar()(c);
    c.NotasFiscais().Clear();
    // The note comes wholly from the file, so the caller has to keep the file name that Envia
    // returned or another saved copy.
    c.NotasFiscais().LoadFromFile(Local(arquivo));
    c.CancelNFSe(QStringLiteral("1"));
}

void Register()
{
    // Must run before a screen sends or cancels through the service; repeating it merely assigns
    // the same two functions.
    SalesScreens::NfseService().Envia = &Envia;
    SalesScreens::NfseService().Cancela = &Cancela;
}

} // namespace ReceberNfseEnvio
