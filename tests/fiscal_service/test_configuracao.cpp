// The settings: back-end choices and their push into the facade, setter rules, folders, and
// the ini with its secrets.

#include "ServiceFixture.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/rvd/RvdUtil.h"

#include <QDate>
#include <QDir>

using namespace dfe;
using svctest::TDFeTeste;

namespace {

// Fixed dates keep the expected folder names independent of the day the tests run.
rtl::TDateTime Dia(int a, int m, int d) { return rtl::EncodeDate(a, m, d); }

} // namespace

TEST(Configuracao, BackEndChoicesFollowEachStepAndReachTheFacade)
{
    TDFeTeste dfe;
    TGeralConf& g = dfe.Configuracoes().Geral();
    // One change and the state expected after it: the overall choice, then the cryptography, HTTP
    // and signature parts.
    struct Passo {
        std::function<void()> acao;
        TSSLLib lib;
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
    };
    // The steps build on each other, so their order matters. Capicom sets all the parts; moving
    // HTTP to Indy makes the parts match libCapicomWinSoap, and moving the signature to MsXml
    // matches no named choice, hence libCustom. Choosing libCustom by hand changes no part. In the
    // last step WinHttp and WinCrypt join the LibXml2 left from the OpenSSL step, and together
    // they are recognised as libWinCrypt.
    const Passo passos[] = {
        {[&] { g.SetSSLLib(libCapicom); }, libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
        {[&] { g.SetSSLHttpLib(httpIndy); }, libCapicomWinSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
        {[&] { g.SetSSLXmlSignLib(xsMsXml); }, libCustom, cryCapicom, httpIndy, xsMsXml},
        {[&] { g.SetSSLLib(libOpenSSL); }, libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
        {[&] { g.SetSSLLib(libCustom); }, libCustom, cryOpenSSL, httpOpenSSL, xsLibXml2},
        {[&] {
             g.SetSSLHttpLib(httpWinHttp);
             g.SetSSLCryptLib(cryWinCrypt);
         },
         libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
    };
    for (const Passo& p : passos) {
        p.acao();
        EXPECT_EQ(g.SSLLib(), p.lib);
        EXPECT_EQ(g.SSLCryptLib(), p.cry);
        // The settings and the facade must agree after each step, without a separate call to apply
        // the change.
        EXPECT_EQ(dfe.SSL().SSLCryptLib(), p.cry);
        EXPECT_EQ(dfe.SSL().SSLHttpLib(), p.http);
        EXPECT_EQ(dfe.SSL().SSLXmlSignLib(), p.xs);
    }
}

TEST(Configuracao, SetterRules)
{
    TDFeTeste dfe;
    TConfiguracoesNFe& c = dfe.Conf();
    TWebServicesConf& ws = c.WebServices();
    EXPECT_EQ(ws.UF(), "SP");
    EXPECT_EQ(ws.UFCodigo(), 35);
    // Neither call moves the code from 35: the first names the same state in small letters, the
    // second is no state and is ignored without an exception.
    ws.SetUF("sp");
    ws.SetUF("XX");
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.SetUF("RS");
    EXPECT_EQ(ws.UF(), "RS");
    EXPECT_EQ(ws.UFCodigo(), 43);

    // Values out of range are replaced, not refused: 0 attempts reads back as 5, and an interval
    // of 200 as 1000.
    ws.SetTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.SetIntervaloTentativas(200);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);

    // These setters also hand the value on to the facade, so it is current as soon as the setter
    // returns.
    ws.SetProxyHost("proxy.loja");
    ws.SetProxyPass("segredo");
    ws.SetTimeOut(9000);
    EXPECT_EQ(dfe.SSL().ProxyHost, "proxy.loja");
    EXPECT_EQ(dfe.SSL().ProxyPass, "segredo");
    EXPECT_EQ(dfe.SSL().TimeOut, 9000);

    TArquivosConf& a = c.Arquivos();
    // Day folders exist only inside month folders. Turning the day on turns the month on, and
    // turning the month off turns the day off, so both flags have to go through their setters.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    TGeralConfNFe& g = c.Geral();
    // A format with neither placeholder could not show the alert, so the default stays in force.
    g.SetFormatoAlerta("erro");
    EXPECT_EQ(g.FormatoAlerta(), kFormatoAlertaPadrao);
    g.SetFormatoAlerta("%TAG%: %MSG%");
    EXPECT_EQ(g.FormatoAlerta(), "%TAG%: %MSG%");

    // The identifier is kept as six digits, filled with zeros on the left: 12 becomes 000012. Text
    // that is not a number counts as zero.
    for (auto [dado, lido] : {std::pair{"12", "000012"}, {"abc", "000000"}, {"1", "000001"}}) {
        g.SetIdCSC(dado);
        EXPECT_EQ(g.IdCSC(), lido) << dado;
    }
    g.SetCSC("  ABC123  ");
    EXPECT_EQ(g.CSC(), "ABC123");
    EXPECT_EQ(g.ModeloDFCodigo(), 55);
    g.SetModeloDF(moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    EXPECT_EQ(g.VersaoQRCode, veqr000);

    // Blanks are taken out, inside the number too, and letters are raised, so a serial copied from
    // a certificate viewer compares equal to the plain form. The facade receives the cleaned
    // value.
    c.Certificados().SetNumeroSerie(" 0a 1b 2c ");
    EXPECT_EQ(c.Certificados().NumeroSerie(), "0A1B2C");
    EXPECT_EQ(dfe.SSL().NumeroSerie(), "0A1B2C");
    c.Certificados().SetSenha("1234");
    EXPECT_EQ(c.Certificados().Senha(), "1234");
    EXPECT_EQ(dfe.SSL().Senha(), "1234");

    // The defaults of the checks that a call can have switched off.
    EXPECT_TRUE(c.Certificados().VerificarValidade);
    EXPECT_TRUE(g.ValidarDigest);
}

TEST(Configuracao, OwnerMustBeAComponent)
{
    rvd::TRvdComponent outro;
    EXPECT_EQ(ssltest::Mensagem([&] { TConfiguracoes c(&outro); }), "Owner de TConfiguracoes deve ser do tipo TRvdDFe");
    // A null owner is accepted, unlike an owner of the wrong type, which makes the constructor
    // throw.
    TConfiguracoes semDono(nullptr);
    EXPECT_TRUE(semDono.Arquivos().PathSalvar().isEmpty()); // no application default without an owner
}

TEST(Configuracao, Folders)
{
    QTemporaryDir tmp;
    TDFeTeste dfe;
    TArquivosConfNFe& a = dfe.Conf().Arquivos();
    EXPECT_EQ(a.PathSalvar(), TConfiguracoes::ApplicationPath() + "Docs/");
    EXPECT_EQ(a.IniServicos(), TConfiguracoes::ApplicationPath() + "RvdNFeServicos.ini");
    // The setter trims the blanks and adds the closing slash, which is why the expected paths
    // below can simply be joined to base.
    a.SetPathSalvar("  " + tmp.path() + "/Docs  ");
    EXPECT_EQ(a.PathSalvar(), tmp.path() + "/Docs/");
    const QString base = tmp.path() + "/Docs/";

    // The example: CNPJ, date, literal.
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    const QString cnpj = "11.222.333/0001-81";
    // Each flag adds one level: the CNPJ reduced to its 14 digits, year and month together as
    // 202003, then the literal. The call also creates the folder, as the next check shows.
    EXPECT_EQ(a.GetPath("", "NFe", cnpj, "", Dia(2020, 3, 14)), base + "11222333000181/202003/NFe");
    EXPECT_TRUE(QDir(base + "11222333000181/202003/NFe").exists());

    // With the year as a level of its own, the month level shrinks from 202003 to 03.
    a.SepararPorAno = true;
    EXPECT_EQ(a.GetPath("", "NFe", cnpj, "", Dia(2020, 3, 14)), base + "11222333000181/2020/03/NFe");
    a.SetSepararPorDia(true);
    EXPECT_EQ(a.GetPath("", "NFe", cnpj, "", Dia(2020, 3, 14)), base + "11222333000181/2020/03/14/NFe");

    // A flag turned off after a first call takes effect.
    a.SepararPorCNPJ = false;
    EXPECT_EQ(a.GetPath("", "NFe", cnpj, "", Dia(2020, 3, 14)), base + "2020/03/14/NFe");

    // The literal at the end of the base folder is not added again.
    a.SepararPorAno = false;
    // Clearing the month clears the day as well, so no date level is left and the literal alone is
    // under test.
    a.SetSepararPorMes(false);
    EXPECT_EQ(a.GetPath(tmp.path() + "/Evento", "Evento"), tmp.path() + "/Evento/");

    // An order the caller gave is kept whatever the flags.
    a.OrdenacaoPathAdd(opLiteral);
    a.OrdenacaoPathAdd(opCNPJ);
    a.SepararPorCNPJ = false;
    EXPECT_EQ(a.GetPath("", "NFe", cnpj), base + "NFe/11222333000181");

    // The model folders of the NF-e.
    a.OrdenacaoPathClear();
    a.AdicionarLiteral = true;
    // The literal follows the model: 65 gives NFCe and 0 gives NFe, while 57 has none and leaves
    // the base folder as it is.
    EXPECT_EQ(a.GetPathNFe(0, "", "", 65), base + "NFCe");
    EXPECT_EQ(a.GetPathNFe(0, "", "", 0), base + "NFe");
    EXPECT_EQ(a.GetPathNFe(0, "", "", 57), base);
    // Separation by model adds a level even with the literal off, and here model 57 falls under
    // NFe.
    a.SepararPorModelo = true;
    a.AdicionarLiteral = false;
    EXPECT_EQ(a.GetPathNFe(0, "", "", 57), base + "NFe");
}

TEST(Configuracao, AssignCopiesEverySettingTheIniCarries)
{
    TDFeTeste origem, copia;
    TConfiguracoes& o = origem.Configuracoes();
    o.Geral().IdentarXML = true;
    o.Certificados().VerificarValidade = false;
    o.Arquivos().SepararPorAno = true;
    // This sets the month flag too, which is why the copy is checked for SepararPorMes although
    // the test never sets it directly.
    o.Arquivos().SetSepararPorDia(true);
    o.WebServices().SetUF("MG");
    o.Certificados().SetSenha("9876");
    copia.Configuracoes().Assign(o);
    const TConfiguracoes& c = copia.Configuracoes();
    EXPECT_TRUE(c.Geral().IdentarXML);
    EXPECT_FALSE(c.Certificados().VerificarValidade);
    EXPECT_TRUE(c.Arquivos().SepararPorAno);
    EXPECT_TRUE(c.Arquivos().SepararPorMes());
    EXPECT_EQ(c.WebServices().UFCodigo(), 31);
    // Assign must also bring the copy's own facade up to date, not just its settings.
    EXPECT_EQ(copia.SSL().Senha(), "9876");
}

namespace {

// Many of these values differ on purpose from the defaults, such as PR instead of SP, model 65
// instead of 55 and the validity check switched off. A setting lost while writing or reading then
// shows up as its default. A setting added here needs its check in the round trip below.
void Preencher(TConfiguracoesNFe& c, const QString& pasta)
{
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetFormaEmissao(teContingencia);
    c.Geral().Salvar = false;
    c.Geral().IdentarXML = true;
    c.Geral().SetIdCSC("7");
    c.Geral().SetCSC("CSC-DA-LOJA-0001");
    c.Geral().SetModeloDF(moNFCe);
    c.Geral().VersaoDF = ve310;
    c.Geral().ForcarGerarTagRejeicao938 = fgtSempre;
    c.WebServices().SetUF("PR");
    c.WebServices().SetAmbiente(taProducao);
    c.WebServices().SetProxyHost("proxy.loja");
    c.WebServices().SetProxyPort("3128");
    c.WebServices().SetProxyUser("caixa");
    c.WebServices().SetProxyPass("senha-do-proxy");
    c.WebServices().SetTentativas(9);
    c.WebServices().Salvar = true;
    c.Certificados().SetArquivoPFX(pasta + "/empresa.pfx");
    c.Certificados().SetDadosPFX("dados-do-pfx-com-chave");
    c.Certificados().SetSenha("senha-do-pfx");
    c.Certificados().VerificarValidade = false;
    c.Arquivos().SetPathSalvar(pasta + "/Docs");
    c.Arquivos().SetPathSchemas(pasta + "/Schemas");
    c.Arquivos().SepararPorAno = true;
    c.Arquivos().SetSepararPorDia(true);
    c.Arquivos().PathNFe = pasta + "/NFe";
    c.Arquivos().SalvarEvento = true;
    c.RespTec().IdCSRT = 3;
    c.RespTec().CSRT = "CSRT-DO-RESPONSAVEL";
}

// These repeat the secrets set in Preencher. A secret added there has to be added here too, or
// nothing checks that it stays out of the ini text.
const char* const kSegredos[] = {"CSC-DA-LOJA-0001", "senha-do-proxy", "dados-do-pfx-com-chave", "senha-do-pfx",
                                 "CSRT-DO-RESPONSAVEL"};

} // namespace

TEST(ConfiguracaoIni, WrittenThenReadGivesTheSameSettingsAndNoSecretInClear)
{
    QTemporaryDir tmp;
    TDFeTeste origem;
    Preencher(origem.Conf(), tmp.path());
    // The key must be set before GravarIni, since without one the secrets are left out of the
    // file.
    origem.Conf().ChaveCryptINI = "chave-da-instalacao";
    rtl::TMemIniFile ini;
    origem.Conf().GravarIni(ini);
    const QString texto = ini.Text();
    for (const char* s : kSegredos) EXPECT_FALSE(texto.contains(QLatin1String(s))) << s;
    for (auto [secao, chave] :
         {std::pair{"DFe", "Senha"}, {"DFe", "DadosPFX"}, {"Proxy", "Senha"}, {"NFe", "CSC"}, {"NFe", "CSRT"}})
        EXPECT_TRUE(rvd::IsEncryptedSecret(ini.ReadString(secao, chave, ""))) << secao << "." << chave;
    // The choice is stored as a number: fgtSempre is written as 3.
    EXPECT_EQ(ini.ReadString("NFe", "TagNT2018005", ""), "3");

    TDFeTeste lido;
    lido.Conf().ChaveCryptINI = "chave-da-instalacao";
    // The second component reads from the text of the ini, not from the object that was written,
    // so the test covers the written form as well. It needs the same key to get the secrets back.
    lido.Conf().LerIni(rtl::TMemIniFile(texto));
    const TConfiguracoesNFe& c = lido.Conf();
    EXPECT_EQ(c.Geral().SSLLib(), libOpenSSL);
    EXPECT_EQ(c.Geral().FormaEmissao(), teContingencia);
    EXPECT_FALSE(c.Geral().Salvar);
    EXPECT_TRUE(c.Geral().IdentarXML);
    // Set as 7, and read back in the six-digit form that the setter keeps.
    EXPECT_EQ(c.Geral().IdCSC(), "000007");
    EXPECT_EQ(c.Geral().CSC(), "CSC-DA-LOJA-0001");
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(c.Geral().VersaoDF, ve310);
    EXPECT_EQ(c.Geral().ForcarGerarTagRejeicao938, fgtSempre);
    EXPECT_EQ(c.WebServices().UFCodigo(), 41);
    EXPECT_EQ(c.WebServices().Ambiente(), taProducao);
    EXPECT_EQ(c.WebServices().ProxyPass(), "senha-do-proxy");
    EXPECT_EQ(c.WebServices().Tentativas(), 9);
    EXPECT_TRUE(c.WebServices().Salvar);
    EXPECT_EQ(c.Certificados().DadosPFX(), "dados-do-pfx-com-chave");
    EXPECT_EQ(c.Certificados().Senha(), "senha-do-pfx");
    EXPECT_FALSE(c.Certificados().VerificarValidade);
    EXPECT_EQ(c.Arquivos().PathSalvar(), tmp.path() + "/Docs/");
    EXPECT_TRUE(c.Arquivos().SepararPorAno);
    EXPECT_TRUE(c.Arquivos().SepararPorDia());
    // PathNFe is a plain field and comes back exactly as set, while PathSalvar above has gained
    // its closing slash in the setter.
    EXPECT_EQ(c.Arquivos().PathNFe, tmp.path() + "/NFe");
    EXPECT_TRUE(c.Arquivos().SalvarEvento);
    EXPECT_EQ(c.RespTec().IdCSRT, 3);
    EXPECT_EQ(c.RespTec().CSRT, "CSRT-DO-RESPONSAVEL");
    // Loading has to reach the facade as well: the certificate and proxy passwords must be ready
    // for a connection without being set again.
    EXPECT_EQ(lido.SSL().Senha(), "senha-do-pfx");
    EXPECT_EQ(lido.SSL().ProxyPass, "senha-do-proxy");

    // Without a key no secret is written at all.
    origem.Conf().ChaveCryptINI.clear();
    rtl::TMemIniFile semChave;
    origem.Conf().GravarIni(semChave);
    for (auto [secao, chave] :
         {std::pair{"DFe", "Senha"}, {"DFe", "DadosPFX"}, {"Proxy", "Senha"}, {"NFe", "CSC"}, {"NFe", "CSRT"}})
        EXPECT_FALSE(semChave.ValueExists(secao, chave)) << secao << "." << chave;
}

TEST(ConfiguracaoIni, OlderScrambledFormsStillLoad)
{
    const QString chave = "chave-antiga";
    // Builds the old stored form: StrCrypt over the UTF-8 bytes of the value and key, then Base64.
    // Loading has to undo both steps in reverse.
    auto embaralhado = [](const QString& v, const QString& k) {
        return rvd::EncodeBase64(rvd::StrCrypt(v.toUtf8(), k.toUtf8()));
    };
    rtl::TMemIniFile ini;
    ini.WriteString("DFe", "Senha", embaralhado("senha-velha", chave));
    ini.WriteString("DFe", "DadosPFX", embaralhado("pfx-velho", chave));
    ini.WriteString("Proxy", "Servidor", "proxy.antigo");
    ini.WriteString("Proxy", "Senha", embaralhado("proxy-velho", chave));
    ini.WriteString("NFe", "CSC", embaralhado("csc-velho", chave));
    ini.WriteString("NFe", "CSRT", embaralhado("csrt-velho", chave));
    TDFeTeste comChave;
    comChave.Conf().ChaveCryptINI = chave;
    comChave.Conf().LerIni(ini);
    EXPECT_EQ(comChave.Conf().Certificados().Senha(), "senha-velha");
    EXPECT_EQ(comChave.Conf().Certificados().DadosPFX(), "pfx-velho");
    EXPECT_EQ(comChave.Conf().WebServices().ProxyPass(), "proxy-velho");
    EXPECT_EQ(comChave.Conf().Geral().CSC(), "csc-velho");
    EXPECT_EQ(comChave.Conf().RespTec().CSRT, "csrt-velho");

    // Files written without a key: plain Base64, the proxy password under the host, CSC and CSRT
    // as stored.
    rtl::TMemIniFile semChave;
    semChave.WriteString("DFe", "Senha", rvd::EncodeBase64("senha-simples"));
    semChave.WriteString("Proxy", "Servidor", "proxy.antigo");
    // Here the host text itself is the key, so it must be the same as the Servidor entry above for
    // the password to come back.
    semChave.WriteString("Proxy", "Senha", embaralhado("proxy-do-host", "proxy.antigo"));
    semChave.WriteString("NFe", "CSC", "csc-claro");
    semChave.WriteString("NFe", "CSRT", "csrt-claro");
    // No ChaveCryptINI is set on this component, and that is what selects the reading of the forms
    // without a key.
    TDFeTeste lido;
    lido.Conf().LerIni(semChave);
    EXPECT_EQ(lido.Conf().Certificados().Senha(), "senha-simples");
    EXPECT_EQ(lido.Conf().WebServices().ProxyPass(), "proxy-do-host");
    EXPECT_EQ(lido.Conf().Geral().CSC(), "csc-claro");
    EXPECT_EQ(lido.Conf().RespTec().CSRT, "csrt-claro");
}

TEST(Configuracao, DownloadVoidingAndEventFolders)
{
    QTemporaryDir tmp;
    TDFeTeste dfe;
    TArquivosConfNFe& a = dfe.Conf().Arquivos();
    a.SetPathSalvar(tmp.path());
    const QString base = tmp.path() + "/";
    a.AdicionarLiteral = true;
    // The name given is ignored while SepararPorNome is off; only the literal Down is added.
    EXPECT_EQ(a.GetPathDownload("Loja São João Ltda."), base + "Down");
    EXPECT_EQ(a.DownloadDFe.PathDownload, base); // filled once, kept
    a.DownloadDFe.SepararPorNome = true;
    // Characters other than plain letters are dropped from the name and not replaced: São becomes
    // So and João becomes Joo, and the blanks and the final point disappear.
    EXPECT_EQ(a.GetPathDownload("Loja São João Ltda."), base + "LojaSoJooLtda/Down");
    // Events get two levels, Evento and the name of the event type. They come after the name
    // level, since SepararPorNome is still on.
    EXPECT_EQ(a.GetPathDownloadEvento(teCancelamento, "Loja"), base + "Loja/Evento/" + EventTypeToName(teCancelamento));
    EXPECT_EQ(a.GetPathInu(), base + "Inu");
    // A folder given for events takes the place of PathSalvar as the base, and the Evento and type
    // levels still go below it. The field may be set without a closing slash.
    a.PathEvento = tmp.path() + "/Eventos";
    EXPECT_EQ(a.GetPathEvento(teCCe), base + "Eventos/Evento/" + EventTypeToName(teCCe));
    EXPECT_TRUE(QDir(base + "Eventos/Evento/" + EventTypeToName(teCCe)).exists());
}
