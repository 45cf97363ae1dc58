/*
 * Checks how the NFS-e settings are filled from a city file and a provider file, and what remains
 * of them after a change of municipality, a missing file or an Assign. The folder paths have to be
 * set first, because SetCodigoMunicipio does the reading and looks the files up at that moment. It
 * fills the city's fields, then the provider's, into one settings object that the tests read back
 * as text. Failures are compared by their whole message, path included, and each test builds its
 * own components so that no loaded value passes from one test to another.
 */
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeConfiguracoes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace nfse;

namespace {

// The macro has to expand to a string literal: QStringLiteral builds its data at compile time, so
// a const char* variable would not compile here.
const QString kParams = QStringLiteral(MIRAV_NFSE_PARAMS_DIR);

// Comparing std::string makes gtest print readable text on a failure. The result is UTF-8, which
// the accented messages below have to match byte for byte.
std::string Str(const QString& s) { return s.toStdString(); }

// Runs f and returns the message of what it throws. An exception not derived from std::exception
// passes through and fails the test by itself.
std::string Raised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return dfe::MensagemDe(e).toStdString();
    }
    // A text that no expected message equals, so a call that should have raised shows up as a
    // plain difference.
    return "(nothing raised)";
}

// A component whose parameter folders are the fixtures.
struct Loaded {
    // nfse has to stay declared above geral: members are initialized in declaration order, and
    // geral is bound to settings that live inside nfse.
    TRvdNFSe nfse;
    TGeralConfNFSe& geral = nfse.Configuracoes().Geral();
    Loaded()
    {
        geral.PathIniCidades = kParams;
        geral.PathIniProvedor = kParams;
    }
    // The reference returned points into this Loaded and lasts no longer than it. A second Load on
    // the same object reuses the same settings, which is how the tests look for leftovers.
    TGeralConfNFSe& Load(int codigo)
    {
        geral.SetCodigoMunicipio(codigo);
        return geral;
    }
};

} // namespace

TEST(NfseParametros, CityAndProviderFiles)
{
    // Three codes for three provider texts: 2304400 names ISSFortaleza, 3509502 names ginfes in
    // lower case, and 4202404 is the NotaBlu city, the one of the three whose [Teste] section is
    // read.
    const int fortaleza = 2304400, blumenau = 4202404, campinas = 3509502;
    const struct {
        const char* caso;
        int codigo;
        // The settings arrive as const, so the generic lambdas in the rows deduce a const type and
        // can only call const accessors.
        std::function<std::string(const TGeralConfNFSe&)> valor;
        const char* esperado;
    } casos[] = {
        // ISSFortaleza reads as GINFES, and its own file is the one read.
        {"ISSFortaleza provider", fortaleza,
         [](auto& g) { return std::string(g.Provedor() == TnfseProvedor::proGINFES ? "proGINFES" : "other"); },
         "proGINFES"},
        {"ISSFortaleza text", fortaleza, [](auto& g) { return Str(g.xProvedor()); }, "ISSFortaleza"},
        {"ISSFortaleza file", fortaleza, [](auto& g) { return Str(g.Prefixo3); }, "fort"},
        {"city fields", fortaleza, [](auto& g) { return Str(g.xMunicipio() + "/" + g.xUF() + " " + g.xLinkURL_P()); },
         "Fortaleza/CE https://iss.fortaleza.example"},
        {"Banco_H default", fortaleza, [](auto& g) { return Str(g.Banco_H()); }, "BANCO_DEMONSTRACAO"},
        {"Banco_P", blumenau, [](auto& g) { return Str(g.Banco_P()); }, "NOTABLU_P"},
        {"VersaoDados of the city", fortaleza, [](auto& g) { return Str(g.VersaoDados); }, "3.00"},
        {"VersaoAtrib of the provider", fortaleza, [](auto& g) { return Str(g.VersaoAtrib); }, "2.01"},
        {"VersaoDados of the provider", blumenau, [](auto& g) { return Str(g.VersaoDados); }, "2.02"},
        {"Layout, VersaoXML 1.00", fortaleza, [](auto& g) { return Str(g.Layout); }, "ABRASFv1"},
        {"Layout, VersaoXML 2.00", campinas, [](auto& g) { return Str(g.Layout); }, "ABRASFv2"},
        {"Layout in other case", blumenau, [](auto& g) { return Str(g.Layout); }, "abrasf"},
        {"ENTER", fortaleza, [](auto& g) { return Str(g.QuebradeLinha); }, "\r\n"},
        {"a single bar", campinas, [](auto& g) { return Str(g.QuebradeLinha); }, "|"},
        {"XML namespace trimmed", fortaleza, [](auto& g) { return Str(g.XML_NameSpace); },
         "http://www.abrasf.org.br/nfse.xsd"},
        {"namespace with the URL name", fortaleza, [](auto& g) { return Str(g.NameSpace_Producao); },
         "http://fortaleza.example/ns"},
        {"switches", fortaleza,
         [](auto& g) {
             // Each switch is added to '0' to become one digit, in the order written. "11110"
             // therefore means the first four are on and Assinar_RPS is off. The char casts are
             // needed, since braces refuse to narrow an int.
             return std::string{char('0' + g.UseCertificado), char('0' + g.Remover_EComercial),
                                char('0' + g.Assinar_Lote), char('0' + g.Assinar_Cancelar), char('0' + g.Assinar_RPS)};
         },
         "11110"},
        // Per-municipality actions: the suffixed keys, "*" when missing, Teste not read.
        {"per-city action", campinas, [](auto& g) { return Str(g.SoapAction_Recepcionar); },
         "http://campinas.example/Recepcionar"},
        {"per-city action 2", campinas, [](auto& g) { return Str(g.SoapAction_ConsSit); },
         "http://campinas.example/ConsSit"},
        {"per-city missing action", campinas, [](auto& g) { return Str(g.SoapAction_Cancelar); }, "*"},
        {"per-city Teste untouched", campinas, [](auto& g) { return Str(g.SoapAction_Teste); }, ""},
        {"shared actions", fortaleza, [](auto& g) { return Str(g.SoapAction_Teste + " " + g.SoapAction_Gerar); },
         "http://fortaleza.example/Teste *"},
        // [URL_P] with one address: every other one is it.
        {"one production address", fortaleza,
         [](auto& g) { return Str(g.URL_P_RecepcaoLoteRPS + " " + g.URL_P_CancelaNFSe + " " + g.URL_P_FecharSessao); },
         "https://fortaleza.example/ws https://fortaleza.example/ws https://fortaleza.example/ws"},
        {"no homologation address", fortaleza, [](auto& g) { return Str(g.URL_H_RecepcaoLoteRPS + g.URL_H_GerarNFSe); },
         ""},
        {"per-city addresses", campinas,
         [](auto& g) { return Str(g.URL_H_RecepcaoLoteRPS + " " + g.URL_H_GerarNFSe + " " + g.URL_H_ConsultaNFSe); },
         "https://campinas.example/lote https://campinas.example/gerar https://campinas.example/lote"},
        {"shared production addresses", campinas,
         [](auto& g) { return Str(g.URL_P_GerarNFSe + " " + g.URL_P_ConsultaLoteRPS); },
         "https://producao.ginfes.example/gerar https://producao.ginfes.example/ws"},
        // Templates: A, B, FIM, C gives AB; no Texto1 gives nothing; a gap ends them.
        {"template up to FIM", fortaleza, [](auto& g) { return Str(g.ConfigEnvelope.Recepcionar.Texto); }, "AB"},
        {"template without Texto1", fortaleza, [](auto& g) { return Str(g.ConfigEnvelope.ConsSit.Texto); }, ""},
        {"template with a gap", fortaleza, [](auto& g) { return Str(g.ConfigEnvelope.ConsLote.Texto); }, "X"},
        {"template up to an empty value", campinas, [](auto& g) { return Str(g.DadosSenha); },
         "<usuario>%Usuario%</usuario>"},
        {"header template", fortaleza, [](auto& g) { return Str(g.ConfigEnvelope.CabecalhoMsg); },
         "<cabecalho></cabecalho>"},
        {"envelope defaults", fortaleza,
         [](auto& g) {
             // The bar before the last value makes an empty AbrirSessao.TagGrupo visible: the
             // expected text ends right after it.
             const auto& e = g.ConfigEnvelope;
             return Str(e.Recepcionar.TagGrupo + " " + e.Recepcionar.TagElemento + " " + e.ConsSit.DocElemento + " " +
                        e.Substituir.InfElemento + " " + e.Cancelar.DocElemento + "|" + e.AbrirSessao.TagGrupo);
         },
         "EnviarLoteRpsEnvio LoteRps ConsultarSituacaoLoteRpsEnvio InfPedidoCancelamento Pedido|"},
        {"envelope switches", fortaleza,
         [](auto& g) {
             // One digit for each switch, as above: "1101" has only ConsSit.DadosStr off, so the
             // flags of one service do not follow from those of another.
             const auto& e = g.ConfigEnvelope;
             return std::string{char('0' + e.Recepcionar.CabecalhoStr), char('0' + e.Recepcionar.DadosStr),
                                char('0' + e.ConsSit.DadosStr), char('0' + e.ConsSit.IncluiEncodingCab)};
         },
         "1101"},
        {"link per municipality", fortaleza, [](auto& g) { return Str(g.LinkNFSe_Producao); },
         "https://fortaleza.example/nfse?cod="},
        {"homologation link", fortaleza, [](auto& g) { return Str(g.LinkNFSe_Homologacao); },
         "https://homologa-fortaleza.example/nfse"},
        {"answer group", fortaleza, [](auto& g) { return Str(g.GrupoMsgRet_Recepcionar + "|" + g.GrupoMsgRet_Gerar); },
         "RecepcionarLoteRpsV3Result|"},
        // [Teste] only for proSP and proNotaBlu.
        {"Teste for NotaBlu", blumenau,
         [](auto& g) { return Str(g.ConfigEnvelope.Teste.Texto + " " + g.ConfigEnvelope.Teste.TagGrupo); },
         "<teste>%DadosMsg%</teste> TesteEnvio"},
        {"no Teste for ISSFortaleza", fortaleza, [](auto& g) { return Str(g.ConfigEnvelope.Teste.Texto); }, ""},
        {"Validar missing", fortaleza, [](auto& g) { return std::to_string(g.Schemas_Validar); }, "1"},
        {"Validar=0", blumenau, [](auto& g) { return std::to_string(g.Schemas_Validar); }, "0"},
        {"schema name", fortaleza, [](auto& g) { return Str(g.ServicoEnviar); },
         "servico_enviar_lote_rps_envio_v03.xsd"},
    };
    for (const auto& c : casos) {
        // A new component for each row, so a value cannot come from the municipality of the row
        // before. EXPECT lets the remaining rows run after a mismatch, and c.caso names the one
        // that failed.
        Loaded l;
        EXPECT_EQ(c.valor(l.Load(c.codigo)), c.esperado) << c.caso;
    }
}

// The order of the two loads matters. The first municipality fills fields that the second has no
// value for, so anything found in them afterwards would be a leftover.
TEST(NfseParametros, AnotherMunicipalityLeavesNothingOfTheFirst)
{
    Loaded l;
    TGeralConfNFSe& g = l.Load(4202404);
    // Proves that the first load did fill the field; without it the empty checks further down
    // would pass for nothing.
    ASSERT_EQ(Str(g.ConfigEnvelope.Teste.Texto), "<teste>%DadosMsg%</teste>");
    ASSERT_EQ(Str(g.SoapAction_Teste), "http://blumenau.example/Teste");
    // GINFES has a [Teste] section it does not read, and per-city actions without Teste.
    l.Load(3509502);
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proGINFES);
    EXPECT_EQ(Str(g.ConfigEnvelope.Teste.Texto), "");
    EXPECT_EQ(Str(g.ConfigEnvelope.Teste.TagGrupo), "");
    EXPECT_EQ(Str(g.SoapAction_Teste), "");
    // 4202404 gives "NOTABLU_P" here, as the table above shows, so an empty text means the city's
    // own fields are reset as well as the provider's.
    EXPECT_EQ(Str(g.Banco_P()), "");
}

// The three failures run on one settings object, each starting from the state the previous one
// left.
TEST(NfseParametros, MissingFiles)
{
    Loaded l;
    TGeralConfNFSe& g = l.Load(2304400);
    // Gives the next step something to lose: the address is filled now and has to be empty after
    // the failed load.
    ASSERT_FALSE(g.URL_P_RecepcaoLoteRPS.isEmpty());

    // The provider file of 9999999 is missing: the city is read, no provider value is left.
    const QString provedor = QDir(kParams).filePath("Ausente.ini");
    // The exception comes after the city part is done, so it leaves the object half loaded: the
    // new code and city names are in place, while the provider's values are gone. A caller that
    // catches it cannot count on the earlier settings.
    EXPECT_EQ(Raised([&] { g.SetCodigoMunicipio(9999999); }), "Arquivo de Parâmetro não encontrado: " + Str(provedor));
    EXPECT_EQ(g.CodigoMunicipio(), 9999999);
    EXPECT_EQ(Str(g.xMunicipio()), "Sem Provedor");
    EXPECT_EQ(Str(g.xProvedor()), "Ausente");
    // The provider's text and its enum value can disagree: the text "Ausente" stays as read while
    // the value is proNenhum.
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proNenhum);
    // The texts are joined because the sum is empty only if each part is, so one comparison covers
    // them.
    EXPECT_EQ(Str(g.URL_P_RecepcaoLoteRPS + g.URL_P_GerarNFSe + g.SoapAction_Recepcionar + g.Prefixo3), "");
    EXPECT_EQ(Str(g.ConfigEnvelope.Recepcionar.Texto + g.QuebradeLinha), "");

    // A code without a section: no provider text, so the file sought is ".ini" alone.
    EXPECT_EQ(Raised([&] { g.SetCodigoMunicipio(1100015); }),
              "Arquivo de Parâmetro não encontrado: " + Str(QDir(kParams).filePath(".ini")));

    QTemporaryDir vazia;
    // Only the city folder changes; the provider folder still points at the fixtures. The message
    // names Cidades.ini, which shows that the city file is sought first.
    g.PathIniCidades = vazia.path();
    EXPECT_EQ(Raised([&] { g.SetCodigoMunicipio(2304400); }),
              "Arquivo de Parâmetro não encontrado: " + Str(QDir(vazia.path()).filePath("Cidades.ini")));
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proNenhum);
}

TEST(NfseParametros, FoldersAndCodeZero)
{
    // The file names are found whatever their case ("ginfes" reads GINFES.ini), and the folders
    // may be given with blanks around them.
    Loaded l;
    // Only the city path gets the blanks; the provider path keeps the value set by the
    // constructor.
    l.geral.PathIniCidades = "  " + kParams + "  ";
    EXPECT_EQ(l.Load(3509502).Provedor(), TnfseProvedor::proGINFES);
    EXPECT_EQ(Str(l.geral.xProvedor()), "ginfes");

    // Code 0 reads no file and keeps what was loaded.
    l.geral.PathIniCidades = QStringLiteral("/nenhuma/pasta");
    // The folder does not exist, so the call would raise if code 0 looked for a file. Code 0 thus
    // changes the stored code alone, and the provider no longer belongs to it.
    l.geral.SetCodigoMunicipio(0);
    EXPECT_EQ(l.geral.CodigoMunicipio(), 0);
    EXPECT_EQ(l.geral.Provedor(), TnfseProvedor::proGINFES);

    // No folders: the program's folder, stored back for Cidades.ini only.
    TRvdNFSe sem;
    TGeralConfNFSe& g = sem.Configuracoes().Geral();
    const QString programa = dfe::TConfiguracoes::ApplicationPath();
    // A precondition of this test: with a Cidades.ini beside the test program the next call would
    // find it and not raise. The name is appended directly, so ApplicationPath has to end in a
    // separator.
    ASSERT_FALSE(QFileInfo::exists(programa + "Cidades.ini"));
    EXPECT_EQ(Raised([&] { g.SetCodigoMunicipio(2304400); }),
              "Arquivo de Parâmetro não encontrado: " + Str(programa + "Cidades.ini"));
    EXPECT_EQ(Str(g.PathIniCidades), Str(programa));
    EXPECT_EQ(Str(g.PathIniProvedor), "");
}

// The steps share one component and depend on their order: defaults are read before anything is
// set, then the folders are changed, and Assign comes last.
TEST(NfseConfiguracoes, DefaultsFoldersAndAssign)
{
    TRvdNFSe nfse;
    TConfiguracoesNFSe& c = nfse.Configuracoes();
    TGeralConfNFSe& g = c.Geral();
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proNenhum);
    EXPECT_FALSE(g.ConsultaLoteAposEnvio);
    EXPECT_FALSE(g.Schemas_Validar);
    EXPECT_EQ(g.CodigoMunicipio(), 0);
    EXPECT_EQ(Str(g.PathIniCidades + g.PathIniProvedor + g.Banco_H() + g.SoapAction_Recepcionar), "");
    TArquivosConfNFSe& a = c.Arquivos();
    // Joined by ||, so the check holds only when the four flags are off.
    EXPECT_FALSE(a.EmissaoPathNFSe || a.SalvarApenasNFSeProcessadas || a.NomeLongoNFSe || a.TabServicosExt);
    EXPECT_EQ(Str(a.PathGer + a.PathRPS + a.PathNFSe + a.PathCan), "");
    EXPECT_EQ(Str(c.WebServices().ResourceName), "RvdNFSeServicos");
    EXPECT_EQ(Str(nfse.GetNomeModeloDFe()), "NFSe");

    // The built-in services file: every state on the two SVAN sections, with empty addresses.
    const rtl::TMemIniFile servicos(c.WebServices().ReadServicesResource());
    EXPECT_TRUE(c.WebServices().ReadServicesResource().startsWith(";;;;;;;;;;;;;; ENDERECOS DA NFSe ;;;;;;;;;;;;;;;;"));
    // 27 federative units with a _P and an _H section each make 54, and the two SVAN sections they
    // point to make 56.
    EXPECT_EQ(servicos.ReadSections().size(), 56);
    for (const char* uf : {"AC", "DF", "SP", "TO"}) {
        EXPECT_EQ(Str(servicos.ReadString(QStringLiteral("NFSe_%1_P").arg(uf), "Usar", "")), "NFSe_SVAN_P") << uf;
        EXPECT_EQ(Str(servicos.ReadString(QStringLiteral("NFSe_%1_H").arg(uf), "Usar", "")), "NFSe_SVAN_H") << uf;
    }
    EXPECT_EQ(servicos.ReadSection("NFSe_SVAN_H").size(), 9);
    EXPECT_TRUE(servicos.ValueExists("NFSe_SVAN_P", "NFSeSubNFSe_1.00"));
    // The default "x" tells the two cases apart: a missing key would return "x", while an empty
    // result means the key is there with no value.
    EXPECT_EQ(Str(servicos.ReadString("NFSe_SVAN_P", "NFSeRecepcao_1.00", "x")), "");

    // Without PathNFSe and PathRPS, the general NFS-e folder's "Notas" and "Recibos", created.
    QTemporaryDir dir;
    // Has to come before the folder getters, since they create directories on disk and these
    // should land in the temporary folder.
    a.SetPathSalvar(dir.path());
    a.PathGer = dir.filePath("ger");
    // Read back instead of being taken from PathGer, so the checks below do not depend on how the
    // general folder is composed from it.
    const QString geral = a.GetPathGer();
    const QString notas = a.GetPathNFSe();
    EXPECT_EQ(Str(notas), Str(QDir(geral).filePath("Notas")));
    EXPECT_TRUE(QFileInfo(notas).isDir());
    EXPECT_EQ(Str(a.GetPathRPS()), Str(QDir(geral).filePath("Recibos")));
    // With PathNFSe: the core's folder under it, the literal added as the core's settings say.
    a.PathNFSe = dir.filePath("notas-proprias");
    a.AdicionarLiteral = true;
    // cleanPath removes a trailing or doubled separator, so only the folder itself is compared.
    EXPECT_EQ(Str(QDir::cleanPath(a.GetPathNFSe())), Str(dir.filePath("notas-proprias/Notas")));
    EXPECT_TRUE(QFileInfo(dir.filePath("notas-proprias/Notas")).isDir());

    // Assign copies the core's settings only; the settings file holds none of the NFS-e's.
    TRvdNFSe outro;
    TConfiguracoesNFSe& o = outro.Configuracoes();
    // Salvar stands for the core's settings and has to reach the target; the values set below
    // belong to the NFS-e part and have to stay behind.
    o.Geral().Salvar = false;
    o.Geral().SenhaWeb = "segredo-da-prefeitura";
    o.Geral().Emitente.WebSenha = "senha-do-emitente";
    o.Geral().PathIniCidades = kParams;
    o.Geral().PathIniProvedor = kParams;
    o.Geral().SetCodigoMunicipio(2304400);
    o.Arquivos().NomeLongoNFSe = true;
    c.Assign(o);
    EXPECT_FALSE(g.Salvar);
    // The source had 2304400 loaded, yet the target stays at code 0 with no provider. After an
    // Assign the target needs its own paths and its own SetCodigoMunicipio call.
    EXPECT_EQ(g.CodigoMunicipio(), 0);
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proNenhum);
    EXPECT_EQ(Str(g.SenhaWeb + g.Emitente.WebSenha + g.URL_P_RecepcaoLoteRPS), "");
    EXPECT_FALSE(a.NomeLongoNFSe);
    rtl::TMemIniFile ini;
    // Written from o, the component that holds the two passwords and the loaded addresses. Writing
    // c would prove nothing, since Assign left them out.
    o.GravarIni(ini);
    EXPECT_FALSE(ini.Text().contains("segredo-da-prefeitura"));
    EXPECT_FALSE(ini.Text().contains("senha-do-emitente"));
    EXPECT_FALSE(ini.Text().contains("fortaleza"));
}

// The texts are joined in a fixed order, so a value copied into the wrong field changes the result
// just as a missing one does.
TEST(NfseConfiguracoes, IssuerAssignCopiesTheSevenTexts)
{
    TEmitenteConfNFSe origem, destino;
    origem.CNPJ = "11222333000181";
    origem.InscMun = "12345";
    origem.RazSocial = "OFICINA";
    origem.WebUser = "usuario";
    origem.WebSenha = "senha";
    origem.WebFraseSecr = "frase";
    origem.WebChaveAcesso = "chave";
    // Both sides get one entry of their own, so a list that was replaced or appended to would
    // show: the count has to stay 1 and the entry has to remain "meu".
    origem.DadosSenhaParams.Add() = {"p", "v"};
    TDadosSenhaParamsCollectionItem& proprio = destino.DadosSenhaParams.Add();
    proprio.Param = "meu";
    destino.Assign(origem);
    EXPECT_EQ(Str(destino.CNPJ + destino.InscMun + destino.RazSocial + destino.WebUser + destino.WebSenha +
                  destino.WebFraseSecr + destino.WebChaveAcesso),
              "11222333000181"
              "12345"
              "OFICINA"
              "usuario"
              "senha"
              "frase"
              "chave");
    ASSERT_EQ(destino.DadosSenhaParams.Count(), 1);
    EXPECT_EQ(Str(destino.DadosSenhaParams.Items(0).Param), "meu");
}

TEST(NfseParametros, CityFileProvider)
{
    EXPECT_EQ(Str(CityFileProvider(2304400, kParams)), "ISSFortaleza");
    // The text comes back as the city file spells it, in lower case here, so a comparison with a
    // provider's name has to ignore case.
    EXPECT_EQ(Str(CityFileProvider(3509502, kParams)), "ginfes");
    // A code without a section gives an empty text and no exception, unlike SetCodigoMunicipio,
    // which goes on to seek a provider file and raises. Callers have to test for the empty result.
    EXPECT_EQ(Str(CityFileProvider(1234567, kParams)), "");
    QTemporaryDir vazia;
    EXPECT_EQ(Raised([&] { CityFileProvider(2304400, vazia.path()); }),
              "Arquivo de Parâmetro não encontrado: " + Str(QDir(vazia.path()).filePath("Cidades.ini")));
}
