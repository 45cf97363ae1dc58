// The NFS-e hand-over's send and cancel steps through the fake provider peer: the invoice of a
// screen sent as the company's settings configure the component, its protocol and NFS-e file
// answered, the file cancelled with the code "1"; and the receivables console's "Gerar NFS-e"
// recording the peer's answer on the RECEBER row.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/ReceberNfseEnvio.h"
#include "finance/receivables/ReceberNfseImpressao.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaNfseVista.h"
#include "sales/SalesScreens.h"
#include "tests/fiscal_nfse/NFSePeer.h"
#include "tests/fiscal_nfse/NFSeWsSupport.h"
#include "tests/sales/SalesFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nfse_peer_handover {
namespace {

// gtest prints a std::string as readable text when a check fails, so the QString values compared
// below go through this.
std::string S(const QString& s) { return s.toStdString(); }

// Fiorilli's answer with the NFS-e of the given RPS, the number and code of the provider.
QByteArray ComNota(const char* operacao, const char* grupo, const QString& rps,
                   const QString& serie = QStringLiteral("1"))
{
    // `%1` stands twice, for the opening and closing tag of the answer's group, while `%2` and
    // `%3` name the RPS the note belongs to. Two different `Numero` elements result: 9001 is the
    // provider's NFS-e number, and the one inside `IdentificacaoRps` is the caller's RPS, such as
    // 42. The three values go in with one `arg` call, so a value is not scanned again for markers.
    const QString corpo =
        QStringLiteral("<%1><Protocolo>PROT-77</Protocolo><ListaNfse><CompNfse><Nfse versao=\"2.01\"><InfNfse "
                       "Id=\"n9001\"><Numero>9001</Numero><CodigoVerificacao>CV-9001</CodigoVerificacao><DataEmissao>"
                       "2026-03-02T10:16:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                       "<Rps><IdentificacaoRps><Numero>%2</Numero><Serie>%3</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                       "</Rps><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
                       "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
                       "</ListaNfse></%1>")
            .arg(QLatin1String(grupo), rps, serie);
    return nfse_ws_support::RespostaFiorilli(operacao, corpo);
}
// The provider's confirmation of a cancellation. It carries only a date and time, so the tests
// look for the cancelled number in the request, not in this answer.
QByteArray Cancelada()
{
    return nfse_ws_support::RespostaFiorilli(
        "cancelarNfse", QStringLiteral("<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                       "<DataHora>2026-03-03T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
                                       "</RetCancelamento></CancelarNfseResposta>"));
}
// A refused send. It uses the same operation and group as the successful answer, but holds a
// message list and no `ListaNfse`, so there is no protocol, number or file to record. The tests
// match on the text of `Mensagem`.
QByteArray Recusada()
{
    return nfse_ws_support::RespostaFiorilli(
        "recepcionarLoteRpsSincrono",
        QStringLiteral("<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                       "<Mensagem>Inscricao municipal do prestador nao confere</Mensagem><Correcao>Corrija o cadastro"
                       "</Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"));
}

// The provider files where an installation puts them, written with the peer's port.
void ArquivosDoProvedor(const QString& pasta, int porta)
{
    // `mkpath` creates the missing parents too and succeeds when the folder already exists.
    QDir().mkpath(pasta);
    const QDir origem(QStringLiteral(MIRAV_NFSE_WS_DATA_DIR));
    for (const QString& nome : origem.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        QByteArray texto = ssltest::LerBytes(origem.filePath(nome));
        // The files hold the marker `@PORTA@` where the port belongs, because the peer's port is
        // known only at run time. The replacement works on bytes, so the rest of the file keeps
        // its encoding.
        texto.replace("@PORTA@", QByteArray::number(porta));
        ssltest::GravarBytes(QDir(pasta).filePath(nome), texto);
    }
}

// The transport on the test certificates; the schemas of a provider are not shipped.
void Transporte(nfse::TRvdNFSe& c)
{
    // Runs as the `AntesDeEnviar` hook that the fixtures install, so the component gets these
    // settings without the code under test knowing about the peer.
    ssltest::ConfigurarOpenSSL(c.SSL());
    c.Configuracoes().Geral().Schemas_Validar = false;
}

// An invoice of 150,00 at 2,00 % for the given RPS, built by the same `MontaNfse` that takes the
// screen's data. The issuer matches the `config` of the `HandOver` fixture: same CNPJ, IM, name
// and municipality.
CadVendaNfse::TNfse Nota(const QString& rps)
{
    CadVendaNfse::TEntradaNfse in;
    in.Rps = rps.toInt();
    // A fixed moment, so the invoice does not depend on the day the test runs.
    in.Agora = QDateTime(QDate(2026, 3, 2), QTime(10, 15));
    in.Crt = QStringLiteral("3");
    in.CodServico = QStringLiteral("1.07");
    in.CodIbge = QStringLiteral("3543402");
    in.Cnpj = QStringLiteral("11222333000181");
    in.Im = QStringLiteral("12345");
    in.RazaoSocial = QStringLiteral("OFICINA TESTE LTDA");
    in.Estado = QStringLiteral("SP");
    // Given with its punctuation on purpose: the send test expects the digits alone, 52998224725,
    // in the request.
    in.CpfCnpj = QStringLiteral("529.982.247-25");
    in.Nome = QStringLiteral("CLIENTE DA JORNADA");
    in.EnderecoCli = QStringLiteral("RUA UM");
    in.CepCli = QStringLiteral("14000-000");
    in.BairroCli = QStringLiteral("CENTRO");
    in.CodIbgeCli = QStringLiteral("3543402");
    in.UfCli = QStringLiteral("SP");
    in.Discriminacao = QStringLiteral("INSTALAÇÃO");
    in.Valores = CadVendaNfse::Valores(rtl::Currency(150), QStringLiteral("2,00"), false);
    CadVendaNfse::TNfse n = CadVendaNfse::MontaNfse(in);
    // The number is set as text after `MontaNfse`, from the same `rps` that went in as an integer
    // above, so both forms agree.
    n.Numero = rps;
    return n;
}

class HandOver : public ::testing::Test {
protected:
    // The peer is a member so that it exists before `SetUp` asks for its port. gtest builds a new
    // fixture for each test, so the request counts checked below start from this test's own peer.
    nfse_peer::TPeer peer;
    QTemporaryDir raiz;
    CadVendaNfse::TConfigNfse config;

    void SetUp() override
    {
        // Written to the same folder that `config.PathIni` names below; the two must stay equal,
        // or the component would not read the files holding the peer's port.
        ArquivosDoProvedor(raiz.filePath(QStringLiteral("ArqINI")), peer.Porta());
        config.PathGer = raiz.filePath(QStringLiteral("nfse"));
        config.CaminhoNfse = raiz.filePath(QStringLiteral("nfse/202603"));
        config.PathIni = raiz.filePath(QStringLiteral("ArqINI"));
        config.Cnpj = QStringLiteral("11222333000181");
        config.InscMun = QStringLiteral("12345");
        config.RazSocial = QStringLiteral("OFICINA TESTE LTDA");
        config.WebUser = QStringLiteral("usuario");
        config.WebSenha = QStringLiteral("senha-da-prefeitura");
        config.CodigoMunicipio = 3543402;
        config.Uf = QStringLiteral("SP");
        // The hook lives outside the fixture and outlasts it, which is why `TearDown` clears it;
        // otherwise the next test would inherit it.
        ReceberNfseEnvio::AntesDeEnviar() = &Transporte;
    }
    void TearDown() override { ReceberNfseEnvio::AntesDeEnviar() = nullptr; }
};

// One test covers both steps because the cancellation works from the file the send has saved:
// `Cancela` gets that path and the settings, but no invoice number.
TEST_F(HandOver, SendsTheInvoiceAndCancelsItsFile)
{
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"),
                   ComNota("recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta", QStringLiteral("42")));
    const SalesScreens::TNfseEnviada enviada = ReceberNfseEnvio::Envia(Nota(QStringLiteral("42")), config);
    EXPECT_EQ(S(enviada.Protocolo), "PROT-77");
    // An assertion that stops the test, since the content check and the cancellation below both
    // need this file.
    ASSERT_TRUE(QFileInfo::exists(enviada.Arquivo)) << S(enviada.Arquivo);
    EXPECT_TRUE(enviada.Arquivo.endsWith(QStringLiteral("-nfse.xml")));
    EXPECT_TRUE(QString::fromUtf8(ssltest::LerBytes(enviada.Arquivo)).contains(QStringLiteral("9001")));
    const QList<QJsonObject> envio = peer.Requisicoes(QStringLiteral("/fiorilli/IssWebWS/sincrono"));
    // Exactly one request, checked before `envio[0]` is read, so a send that never reached the
    // peer ends the test here instead of indexing an empty list.
    ASSERT_EQ(envio.size(), 1);
    const QString corpo = envio[0][QStringLiteral("body")].toString();
    // Each fragment shows a conversion or a value carried through: the CPF without punctuation,
    // the RPS number, and 150 written with a point and two decimals.
    for (const char* t : {"<Cpf>52998224725</Cpf>", "<Numero>42</Numero>", "<ValorServicos>150.00</ValorServicos>"})
        EXPECT_TRUE(corpo.contains(QLatin1String(t))) << t << "\n" << S(corpo);

    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/cancelar"), Cancelada());
    // The query by RPS is answered as well for the cancel step, with the same RPS 42 and NFS-e
    // 9001 as the send.
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/rps"),
                   ComNota("consultarNfsePorRps", "ConsultarNfseRpsResposta", QStringLiteral("42")));
    ReceberNfseEnvio::Cancela(enviada.Arquivo, config);
    const QList<QJsonObject> cancelamento = peer.Requisicoes(QStringLiteral("/fiorilli/IssWebWS/cancelar"));
    ASSERT_EQ(cancelamento.size(), 1);
    const QString pedido = cancelamento[0][QStringLiteral("body")].toString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<CodigoCancelamento>1</CodigoCancelamento>"))) << S(pedido);
    // 9001 was passed in neither argument's settings nor by the test, so it shows that the step
    // found the provider's number and did not send the RPS number 42.
    EXPECT_TRUE(pedido.contains(QStringLiteral("<Numero>9001</Numero>"))) << S(pedido);
}

TEST_F(HandOver, TheProvidersRefusalIsRaised)
{
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"), Recusada());
    std::string m;
    try {
        ReceberNfseEnvio::Envia(Nota(QStringLiteral("43")), config);
    } catch (const std::exception& e) {
        m = e.what();
    }
    // `m` stays empty when nothing is raised, and the search then finds nothing, so a missing
    // exception fails here too.
    EXPECT_NE(m.find("Inscricao municipal do prestador nao confere"), std::string::npos) << m;
}

// The console's "Gerar NFS-e" through the real hand-over: the peer's number and protocol on the row.
class ConsoleHandOver : public vcltest::TScreenTest {
protected:
    nfse_peer::TPeer peer;
    // The station's constructor has already written the configuration and opened the database, so
    // `SetUp` can run statements at once.
    TFinanceStation st;

    void SetUp() override
    {
        // `dadosF` is the global the screens read; it borrows the station's data module, which
        // `st` continues to own.
        dadosF = st.dados.get();
        dadosF->CompanyCode = st.Value("SELECT MIN(COD_EMPRESA) FROM EMPRESA").toInt();
        // This test passes no `TConfigNfse` of its own, so the provider files go into the mapped
        // installation folder instead of a temporary one.
        ArquivosDoProvedor(win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"), true), peer.Porta());
        // The RPS counter starts at 41, so the next invoice is 42, the number the peer's answer
        // carries. User and password are stored encrypted, and the password is a distinctive word
        // so that the test can search the shown texts for it. There is no WHERE: every company row
        // gets these values.
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, EMPRESA_CONT_COD_IBGE = '3543402', NFSE_ALIQUOTA = "
                "'2,5', NFSE_RPS = 41, CRT = '3', NFSE_CODSERVICO1 = '7.02', CNPJ = '11222333000181', IM = '12345', "
                "ESTADO = 'SP', NFSE_USUARIO = ?, NFSE_SENHA = ?",
                {rvd::EncryptSecret("usuario"), rvd::EncryptSecret("s3nha-web")});
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (4, 'A B LTDA', 'ATIVO', '12345678000195', "
                "'JURÍDICA', '14000-100', 'AV GETULIO', 'CENTRO')");
        // The one open title the console lists; `Row` and `Caminho` read it back by its code 1.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
                "VL_RECEBER, DESCRICAO) VALUES (1, 4, 'N', '2024-03-05', 1, 1000, 1000, 'MANUTENCAO PREVENTIVA')");
        ReceberNfseImpressao::Register();
        ReceberNfseEnvio::Register();
        // Assigned after the two registrations, so these are the handlers in force: the
        // description is confirmed without a dialog, and printing does nothing but return an empty
        // text.
        SalesScreens::NfseService().Descricao = [](SalesScreens::TNfseDescricao& d) { d.Confirmado = true; };
        SalesScreens::NfseService().Imprime = [](const QString&, const CadVendaNfse::TConfigNfse&) {
            return QString();
        };
        ReceberNfseEnvio::AntesDeEnviar() = &Transporte;
    }
    void TearDown() override
    {
        ReceberNfseEnvio::AntesDeEnviar() = nullptr;
        // The service table is shared as well, so it is emptied along with the hook before the
        // base class tears down the screens.
        SalesScreens::NfseService() = {};
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Protocol and sent flag joined into one text. NULL joined with `||` gives NULL in SQL, hence
    // the COALESCE on each column: an untouched row reads "|", a sent one "PROT-77|SIM".
    QString Row()
    {
        return st
            .Value("SELECT COALESCE(NFSE_PROTOCOLO, '') || '|' || COALESCE(NFSE_TRANSMITIDA, '') FROM RECEBER "
                   "WHERE REC_CODIGO = 1")
            .toString();
    }
    QString Caminho() { return st.Value("SELECT NFSE_CAMINHO FROM RECEBER WHERE REC_CODIGO = 1").toString(); }
};

TEST_F(ConsoleHandOver, GerarNfseRecordsThePeersAnswer)
{
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"),
                   ComNota("recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta", QStringLiteral("42"),
                           QStringLiteral("30")));
    TcadConsultaReceberF f(nullptr);
    // Set before the form is shown, because it governs what happens on opening: the list must be
    // filled for the menu to have a title to act on.
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    f.PrepararMenu(false);
    TMenuItem* gerar = f.ItensMenu.value("Gerar NFS-e");
    // `value` gives a null pointer for a caption that is not there, so the pointer is tested
    // before `Enabled`.
    ASSERT_TRUE(gerar && gerar->Enabled());
    // The "NFS-e / NF-e" sub-menu as it opens.
    TMenuItem* grupo = f.ItensMenu.value("NFS-e / NF-e");
    ASSERT_TRUE(grupo);
    // The sub-menu is never popped up, so its style and size are applied by hand before the
    // picture is taken.
    QMenu* sub = grupo->SubMenu();
    sub->ensurePolished();
    sub->adjustSize();
    EXPECT_TRUE(
        sub->grab().save(QDir(vcltest::OutputFolder()).filePath(QStringLiteral("receber-menu-nfse.png")), "PNG"));
    // Dialog answers are queued before the click, since the dialogs open while `Click` is still
    // running. Cancelling the e-mail question must not undo the recorded send.
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    gerar->Click();
    EXPECT_EQ(S(Row()), "PROT-77|SIM");
    // The provider's NFS-e number, which the saved file's name does not hold.
    EXPECT_EQ(st.Value("SELECT NFSE_NR FROM RECEBER WHERE REC_CODIGO = 1").toLongLong(), 9001);
    EXPECT_TRUE(Caminho().endsWith(QStringLiteral("-nfse.xml"))) << S(Caminho());
    EXPECT_TRUE(QFileInfo::exists(Caminho())) << S(Caminho());
    EXPECT_EQ(peer.Requisicoes(QStringLiteral("/fiorilli/IssWebWS/sincrono")).size(), 1);

    // A refusal: the provider's message without the password, nothing beyond the RPS counter.
    st.Exec("UPDATE RECEBER SET NFSE_NR = NULL, NFSE_PROTOCOLO = NULL, NFSE_TRANSMITIDA = NULL, NFSE_CAMINHO = NULL "
            "WHERE REC_CODIGO = 1");
    // The same path now answers with the refusal; the row was cleared first, so anything found in
    // it afterwards would come from this second attempt.
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"), Recusada());
    vcltest::ExpectDialog("Inscricao municipal do prestador nao confere");
    f.GerarNFSe1Click();
    // Both columns are still NULL, which `Row` shows as the bare separator.
    EXPECT_EQ(S(Row()), "|");
    EXPECT_TRUE(Caminho().isEmpty());
    for (const QString& t : vcltest::ShownTexts()) EXPECT_FALSE(t.contains("s3nha-web")) << t.toStdString();
}

// The sale screen's "F11 - NFS-e" through the real hand-over: sent, recorded on VENDA, cancelled.
class SaleHandOver : public SalesScreenTest {
protected:
    nfse_peer::TPeer peer;

    void SetUp() override
    {
        // The base fixture comes first: the station, the login and the document helpers used below
        // belong to it.
        SalesScreenTest::SetUp();
        LogIn();
        ArquivosDoProvedor(win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"), true), peer.Porta());
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, EMPRESA_CONT_COD_IBGE = '3543402', NFSE_ALIQUOTA = "
                "'2,00', NFSE_RPS = 41, CRT = '3', NFSE_CODSERVICO1 = '1.07', CNPJ = '11222333000181', IM = '12345', "
                "ESTADO = 'SP', NFSE_USUARIO = ?, NFSE_SENHA = ?",
                {rvd::EncryptSecret("usuario"), rvd::EncryptSecret("s3nha-web")});
        dadosF->CompanyCode = st.Value("SELECT MIN(COD_EMPRESA) FROM EMPRESA").toInt();
        Business("COMÉRCIO");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE) VALUES (3, 'CLIENTE DA JORNADA', 'ATIVO', "
                "'52998224725', 'FÍSICA', '14000-000', 'RUA UM', 'CENTRO', '3543402')");
        // The taker's state comes from its municipality.
        st.Exec("UPDATE OR INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP') "
                "MATCHING (COD_ESTADO)");
        // Completes the chain from customer to state: COD_IBGE 3543402 leads to the municipality,
        // its COD_ESTADO 35 to the state row, and that to SP.
        st.Exec("UPDATE OR INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3543402', '35', "
                "'RIBEIRÃO PRETO') MATCHING (COD_IBGE)");
        Document(10);
        Line(10, 1);
        // The document is moved to customer 3, whose CPF the test then looks for in the request;
        // the company's default consumer is customer 1.
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 3 WHERE NOTA_FISCAL = 10");
        ReceberNfseImpressao::Register();
        ReceberNfseEnvio::Register();
        SalesScreens::NfseService().Descricao = [](SalesScreens::TNfseDescricao& d) { d.Confirmado = true; };
        SalesScreens::NfseService().Imprime = [](const QString&, const CadVendaNfse::TConfigNfse&) {
            return QString();
        };
        ReceberNfseEnvio::AntesDeEnviar() = &Transporte;
    }
    void TearDown() override
    {
        ReceberNfseEnvio::AntesDeEnviar() = nullptr;
        SalesScreens::NfseService() = {};
        SalesScreenTest::TearDown();
    }
    // A column name cannot be bound as a parameter, so it is put into the statement itself; pass
    // only literals. A NULL column comes back as an empty text.
    QString Venda(const char* coluna)
    {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 10").arg(QLatin1String(coluna)))
            .toString();
    }
};

TEST_F(SaleHandOver, SentRecordedAndCancelled)
{
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"),
                   ComNota("recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta", QStringLiteral("42")));
    TcadVendaF& f = Screen();
    // The request and number must be set before the form is shown, as the screen opens on document
    // 10 from them.
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.btnNfse->Enabled());
    f.Nfse->AtualizaMenu();
    EXPECT_TRUE(f.GerarNFSe1->Enabled());
    EXPECT_FALSE(vcltest::SaveMenuPng(*f.suiPopupMenu4, QStringLiteral("venda-menu-nfse")).isEmpty());

    vcltest::ExpectDialog("Somente Serviços?", mrNo);
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    // Expected even though the send succeeds: the checks below still find the invoice recorded and
    // its XML on disk.
    vcltest::ExpectDialog("O arquivo da NFS-e não foi encontrado");
    f.Nfse->Gera();
    EXPECT_EQ(S(Venda("NFSE_TRANSMITIDA")), "SIM");
    EXPECT_EQ(S(Venda("NFSE_PROTOCOLO")), "PROT-77");
    EXPECT_TRUE(Venda("NFSE_CAMINHO").endsWith(QStringLiteral("-nfse.xml"))) << S(Venda("NFSE_CAMINHO"));
    EXPECT_TRUE(QFileInfo::exists(Venda("NFSE_CAMINHO"))) << S(Venda("NFSE_CAMINHO"));
    const QList<QJsonObject> envio = peer.Requisicoes(QStringLiteral("/fiorilli/IssWebWS/sincrono"));
    ASSERT_EQ(envio.size(), 1);
    const QString corpo = envio[0][QStringLiteral("body")].toString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("<Cpf>52998224725</Cpf>")))
        << S(corpo.mid(corpo.indexOf("<Tomador"), 400));

    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/cancelar"), Cancelada());
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/rps"),
                   ComNota("consultarNfsePorRps", "ConsultarNfseRpsResposta", QStringLiteral("42")));
    // The menu is refreshed again because the document's state has changed since the first call:
    // now that it is sent, cancelling must be enabled.
    f.Nfse->AtualizaMenu();
    EXPECT_TRUE(f.CancelarNFSe1->Enabled());
    vcltest::ExpectDialog("Tem certeza que deseja cancelar a NFS-e?", mrYes);
    f.Nfse->Cancela();
    EXPECT_EQ(S(Venda("NFSE_CANCELADA")), "SIM");
    const QList<QJsonObject> cancelamento = peer.Requisicoes(QStringLiteral("/fiorilli/IssWebWS/cancelar"));
    ASSERT_EQ(cancelamento.size(), 1);
    EXPECT_TRUE(cancelamento[0][QStringLiteral("body")].toString().contains(
        QStringLiteral("<CodigoCancelamento>1</CodigoCancelamento>")));
}

// Only two dialogs are queued here, the services question and the provider's message; the e-mail
// question belongs to a successful send.
TEST_F(SaleHandOver, ARefusalShowsTheProvidersMessageAndWritesOnlyTheCounter)
{
    peer.Responder(QStringLiteral("/fiorilli/IssWebWS/sincrono"), Recusada());
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Somente Serviços?", mrNo);
    vcltest::ExpectDialog("Inscricao municipal do prestador nao confere");
    f.Nfse->Gera();
    EXPECT_TRUE(Venda("NFSE_TRANSMITIDA").isEmpty());
    EXPECT_TRUE(Venda("NFSE_PROTOCOLO").isEmpty());
    EXPECT_TRUE(Venda("NFSE_CAMINHO").isEmpty());
    // The counter moves from 41 to 42 although the provider refused, so a refused attempt still
    // uses up its RPS number.
    EXPECT_EQ(st.Value("SELECT NFSE_RPS FROM EMPRESA WHERE COD_EMPRESA = ?", {dadosF->CompanyCode}).toInt(), 42);
    for (const QString& t : vcltest::ShownTexts()) EXPECT_FALSE(t.contains("s3nha-web")) << t.toStdString();
}

} // namespace
} // namespace nfse_peer_handover
