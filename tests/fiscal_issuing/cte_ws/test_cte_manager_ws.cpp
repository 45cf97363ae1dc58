// The manager's CT-e actions against the fake tax server: "F4 - Transmitir" authorises the row and
// writes the registry, the CT-e row and the sale; the cancellation and the correction letters are
// registered and counted.

#include "tests/fiscal_ssl/SslFixture.h"

#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/fiscal_cte_mdfe/CteDocs.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class CteManagerWs : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // The company's settings file, which the manager applies on every row: the company's certificate.
        st.WriteFile("nfe.ini", {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                                 "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=MS", "Ambiente=1"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        issuing::dmNFEF = fiscal.get();
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ) VALUES (1, 'MATRIZ LTDA', "
                "'MATRIZ', '11.222.333/0001-81') MATCHING (COD_EMPRESA)");
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        QDir().mkpath(win::MapPath("\\\\SERVIDOR\\rivurudi\\mirav\\nfe"));
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, BO_ORCAMENTO, STATUS) VALUES (9, 9, 57, 'N', 'FECHADO')");
        st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS) VALUES (1, 9, 'PENDENTE')");
        doc = ctetest::Cte(7);
        xml = "c:\\rivurudi\\mirav\\nfe\\" + CteMdfe::ChaveDoId(doc.Id) + "-cte.xml";
        CteMdfe::SalvarXml(doc, win::MapFileForWriting(xml));
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
                "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (5, 9, 'CT-E', ?, 'NÃO', "
                "'NÃO', 'NÃO', '', ?, 1)",
                {QDateTime(QDate(2026, 12, 17), QTime(10, 30)), xml});
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        // The manager applied the company's settings file as it opened: the tests' ones go over them.
        dfe::TRvdCTe& cte = *fiscal->RvdCTe1;
        const QString caminho = ssltest::NovoCaminho();
        QString ini = "[CTe_MS_H]\nSoapAction=ACOES_CTE\n";
        const QStringList servicos{"CTeStatusServico_4.00", "CTeRecepcaoSinc_4.00", "CTeConsulta_4.00",
                                   "RecepcaoEvento_4.00"};
        const QStringList acoes{"urn:mirav:cte:status", "urn:mirav:cte:recepcao", "urn:mirav:cte:consulta", acaoEvento};
        for (const QString& s : servicos) ini += s + "=" + ssltest::Url(caminho + "/CTe" + s.section('_', 0, 0)) + "\n";
        ini += "[ACOES_CTE]\n";
        for (int i = 0; i < servicos.size(); ++i) ini += servicos[i] + "=" + acoes[i] + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        f.close();
        dfe::TConfiguracoes& c = cte.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().SetPathSchemas(ctetest::SchemaDir("CTe") + "/");
        c.Geral().Salvar = false;
        c.WebServices().SetUF("MS");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        cte.PathEvento = tmp.filePath("eventos");
        cte.PathCTe = tmp.filePath("cte");
        c.Certificados().SetArquivoPFX(ssltest::Cert("empresa.pfx"));
        c.Certificados().SetSenha(ssltest::kSenha);
        ssltest::ConfigurarOpenSSL(cte.SSL());
        // The authorisation the fake server gives to the transmission.
        QString arquivo;
        for (QChar ch : QString(caminho + "/CTeCTeRecepcaoSinc").mid(1))
            arquivo += ch.isLetterOrNumber() || ch == '-' || ch == '.' ? ch : QChar('_');
        QDir().mkpath(ssltest::Fixture() + "/server/answers");
        ssltest::GravarBytes(
            ssltest::Fixture() + "/server/answers/" + arquivo,
            QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                    "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><resultado><retCTe versao=\"4.00\" "
                    "xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>50</cUF><verAplic>SVRS</verAplic>"
                    "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo><protCTe versao=\"4.00\"><infProt>"
                    "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chCTe>" +
                    CteMdfe::ChaveDoId(doc.Id) +
                    "</chCTe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>150260000000123</nProt><digVal>"
                    "AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso</xMotivo>"
                    "</infProt></protCTe></retCTe></resultado></soap:Body></soap:Envelope>")
                .toUtf8());
        // The print shows a preview (none in the tests) and writes its PDF here.
        dacte.SetRvdCTE(&cte);
        dacte.MostraPreview = true;
        dacte.SetPathPDF(tmp.filePath("pdf"));
        SetPreviewHook([](TQRPrinter&) {});

        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }
    void TearDown() override
    {
        SetPreviewHook({});
        vcltest::TScreenTest::TearDown();
    }
    // The server copy of the processed document.
    QString Copia() const
    {
        return win::MapPath("\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\202612\\" + CteMdfe::ChaveDoId(doc.Id) + "-cte.xml");
    }
    QString Row(const char* col) { return st.Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = 5").arg(col)).toString(); }
    void Transmite()
    {
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        manager->btnTransmitir->Click();
    }

    QString acaoEvento = "urn:mirav:cte:evento";
    QTemporaryDir tmp;
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    dfe::TRvdCTeDACTeRL dacte;
    std::unique_ptr<TcadNFeF> manager;
    CteMdfe::TCTe doc;
    QString xml;
};

TEST_F(CteManagerWs, TransmitAuthorisesAndWritesTheThreeTables)
{
    manager->CopiaServidor = true;
    Transmite();
    EXPECT_TRUE(QFileInfo::exists(Copia())) << Copia().toStdString();
    ASSERT_EQ(Row("NFE_ERRO").toStdString(), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_FALSE(Row("NFE_PROTOCOLO").isEmpty());
    EXPECT_TRUE(Row("NFE_CAMINHO").endsWith(CteMdfe::ChaveDoId(doc.Id) + "-cte.xml"));
    EXPECT_NE(Row("NFE_CAMINHO"), xml); // the processed document
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "EMITIDA");
    EXPECT_EQ(st.Value("SELECT NFE_TRANSMITIDA || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 9").toString(), "SEMITIDA");
    // F2 ran for the row: the e-mail was skipped and the PDF written.
    EXPECT_TRUE(QFileInfo::exists(dacte.PathPDF() + CteMdfe::ChaveDoId(doc.Id) + "-cte.pdf"));
    vcltest::SavePng(manager.get(), "gerenciador-cte-transmitido");
}

TEST_F(CteManagerWs, CancellationAndCorrectionLettersAreRegistered)
{
    Transmite();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_FALSE(QFileInfo::exists(Copia())); // the flag is clear
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    for (int n = 1; n <= 3; ++n) {
        vcltest::ExpectInput(QString::fromUtf8("Discriminação"), "Corrigir o peso para 1.300 kg");
        manager->btnCorrecao->Click();
        // The registered letter's print, opened for the user.
        EXPECT_TRUE(QFileInfo::exists(dacte.PathPDF() + "110110" + CteMdfe::ChaveDoId(doc.Id) +
                                      QString("%1-procEventoCTe.pdf").arg(n, 3, 10, QChar('0'))))
            << vcltest::ShownTexts().join(" / ").toStdString();
        EXPECT_EQ(Row("NFE_QTCORRECAO").toInt(), n);
        EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.nSeqEvento, n);
        EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.detEvento.infCorrecao.ItemAt(0).campoAlterado,
                  "xObs");
        // The request kept for the processed event: signed, with the correction group.
        const QString pedido = fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).XmlAssinado;
        EXPECT_EQ(ssltest::XmlsecErros(pedido, {"http://www.portalfiscal.inf.br/cte:infEvento"}), "");
        for (const char* parte : {"<grupoAlterado>compl</grupoAlterado>", "<campoAlterado>xObs</campoAlterado>",
                                  "<valorAlterado>Corrigir o peso para 1.300 kg</valorAlterado>",
                                  "<nroItemAlterado>1</nroItemAlterado>", "<xCondUso>"})
            EXPECT_TRUE(pedido.contains(parte)) << parte;
    }
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Frete lançado em duplicidade");
    vcltest::ExpectDialog("CANCELADO COM SUCESSO!");
    manager->btnCancelar->Click();
    EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.detEvento.xJust, "Frete lançado em duplicidade");
    EXPECT_EQ(Row("NFE_ERRO"), "CANCELADA");
    EXPECT_EQ(Row("NFE_CANCELADA"), "SIM");
    EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString(), "CANCELADO");
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "CANCELADA");
}

TEST_F(CteManagerWs, PrintSendsTheXmlAndThePdfByEmail)
{
    smtpsink::SmtpSink sink("loja@mirav.test", "senha-smtp");
    st.WriteFile("nfe.ini", {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                             "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=MS", "Ambiente=1",
                             "[Email]", "Host=127.0.0.1", "Port=" + QString::number(sink.Port()), "User=loja@mirav.test",
                             "Pass=senha-smtp", "Assunto=Seu CT-e"});
    // The sink speaks plain SMTP on loopback only.
    QFile reg(st.home + "/registry.ini");
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write("[HKEY_LOCAL_MACHINE\\Software\\Mirav]\r\nSmtpAllowPlainTextLogin=1\r\n");
    reg.close();
    vcltest::ExpectInput("Email de destino", "cliente@exemplo.test");
    manager->btnTransmitir->Click();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
    const QByteArray dados = sink.Data();
    EXPECT_TRUE(dados.contains((CteMdfe::ChaveDoId(doc.Id) + "-cte.xml").toLatin1()));
    EXPECT_TRUE(dados.contains((CteMdfe::ChaveDoId(doc.Id) + "-cte.pdf").toLatin1()));
    EXPECT_TRUE(dados.contains("Seu CT-e"));
}

// The authority refuses every event.
class CteManagerWsRecusa : public CteManagerWs {
protected:
    void SetUp() override
    {
        acaoEvento = "urn:mirav:cte:eventorecusa";
        CteManagerWs::SetUp();
    }
};

TEST_F(CteManagerWsRecusa, ARefusedEventChangesNothing)
{
    Transmite();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Frete lançado em duplicidade");
    vcltest::ExpectDialog("Rejeicao");
    manager->btnCancelar->Click();
    EXPECT_EQ(Row("NFE_ERRO"), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Row("NFE_CANCELADA"), "NÃO");
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "EMITIDA");

    vcltest::ExpectInput(QString::fromUtf8("Discriminação"), "Corrigir o peso");
    vcltest::ExpectDialog("Rejeicao");
    manager->btnCorrecao->Click();
    EXPECT_TRUE(st.Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 5").isNull());
    EXPECT_FALSE(QFileInfo::exists(dacte.PathPDF() + "110110" + CteMdfe::ChaveDoId(doc.Id) + "01-procEventoCTe.pdf"));
}

} // namespace
