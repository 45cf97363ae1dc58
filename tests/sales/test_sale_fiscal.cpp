// The document's fiscal data: the CFOP following the customer's place and the lines, the
// supplier's access key, and the hand-over of a sale to the fiscal document manager.

#include "SalesFixture.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaChaveVista.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaFreteVista.h"
#include "sales/CadVendaReferenciadasVista.h"
#include "sales/CadVendaRules.h"
#include "sales/SalesScreens.h"

namespace {

namespace Fis = CadVendaFiscal;

// The company sits in SP in every row, so a customer in SP is inside the state, RJ is another
// state, and EX with country 249 is abroad. The table runs each move in both directions, because a
// CFOP has to come back to its first form when the customer is changed back.
TEST(SaleFiscalRules, TheDocumentCfopFollowsTheCustomersPlace)
{
    // The first digit carries direction and place: exits use 5, 6 or 7 and entries 1, 2 or 3 for
    // same state, other state and abroad. Usually only that digit moves, as in 1.102 to 2.102. The
    // substitution pair also changes its ending: 5.405 becomes 6.403, since swapping the digit
    // alone would give 6.405.
    const struct {
        const char* name;
        const char* doc;
        const char* transport;
        const char* country;
        const char* uf;
        const char* direction;
        const char* wantDoc;
        const char* wantTransport;
        bool changed;
    } cases[] = {
        {"other state", "5.405", "5.353", "1058", "RJ", "SAÍDA", "6.403", "6.353", true},
        {"back home", "6.403", "6.353", "1058", "SP", "SAÍDA", "5.405", "5.353", true},
        {"entry from another state", "1.102", "1.353", "", "RJ", "ENTRADA", "2.102", "2.353", true},
        {"entry back home", "2.102", "", "", "SP", "ENTRADA", "1.102", "", true},
        {"never filled exit", " .   ", "", "", "SP", "SAÍDA", "5.102", "5.353", true},
        {"never filled entry", " .   ", "", "", "", "ENTRADA", "1.101", "1.353", true},
        {"never filled elsewhere", " .   ", "", "", "RJ", "SAÍDA", " .   ", "", false},
        {"exit abroad", "5.102", "", "249", "EX", "SAÍDA", "7.102", "", true},
        // A supplier abroad: the entry stays an entry.
        {"entry abroad", "1.102", "", "249", "EX", "ENTRADA", "3.102", "", true},
        {"already right", "5.102", "5.353", "1058", "SP", "SAÍDA", "5.102", "5.353", false},
        {"empty", "", "", "", "RJ", "SAÍDA", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fis::TCfopEntrada in;
        in.Documento = QString::fromUtf8(c.doc);
        in.Transporte = QString::fromUtf8(c.transport);
        in.Pais = c.country;
        in.UfCliente = c.uf;
        in.UfEmpresa = "SP";
        in.Direcao = QString::fromUtf8(c.direction);
        // These two defaults matter only to a document whose CFOP is still the blank mask. At home
        // such a document takes 5.102 or 1.101 and also gains a transport CFOP, 5.353 or 1.353.
        // For a customer in RJ the mask stays blank and nothing is reported as changed.
        in.CfopSaida = "5.102";
        in.CfopEntrada = "1.101";
        const Fis::TCfopSaida out = Fis::TrocaCfop(in);
        EXPECT_EQ(out.Documento, QString::fromUtf8(c.wantDoc));
        EXPECT_EQ(out.Transporte, QString::fromUtf8(c.wantTransport));
        // Mudou has to be false when the result equals the input, as for 5.102 with a customer in
        // SP, and not merely when no rule applied.
        EXPECT_EQ(out.Mudou, c.changed);
    }
    // Direction is read from the first digit: 3 is an entry from abroad and 7 an exit abroad,
    // though both end in 102.
    EXPECT_FALSE(Fis::CfopDeSaida("3.102"));
    EXPECT_TRUE(Fis::CfopDeSaida("7.102"));
    // The lines take the document's first digit, the substitution pair kept in step.
    EXPECT_EQ(Fis::CfopDaLinha("6.403", "5.403"), "6.403");
    // The ending comes from the line, not from the document: under 6.102 a line at 5.405 becomes
    // 6.403 and does not fall to 6.102.
    EXPECT_EQ(Fis::CfopDaLinha("6.102", "5.405"), "6.403");
    EXPECT_EQ(Fis::CfopDaLinha("5.405", "6.403"), "5.405");
    // The ending is put right even when the first digits already agree: 403 belongs with 6, so
    // under a document starting with 5 the line's 5.403 turns into 5.405.
    EXPECT_EQ(Fis::CfopDaLinha("5.102", "5.403"), "5.405");
    // A typed CFOP gets the same pairing on its own, without a document to compare with: 405 goes
    // with first digit 5, so 2.405 becomes 2.403 and 5.405 stays.
    EXPECT_EQ(Fis::CfopDigitado("2.405"), "2.403");
    EXPECT_EQ(Fis::CfopDigitado("5.405"), "5.405");
    // The count and the last entry are both pinned because a later test picks the last model by
    // position and expects it to allow an access key.
    EXPECT_EQ(Fis::Modelos().size(), 33);
    EXPECT_EQ(Fis::Modelos().last(), QString::fromUtf8("65 NOTA FISCAL DE CONSUMIDOR ELETRÔNICA - NFC-E"));
}

// A 44-digit key with its check digit.
QString KeyOf(const QString& first43)
{
    // Tries the ten possible check digits against the program's own validator, so the tests hold
    // no second copy of the check digit arithmetic.
    for (int d = 0; d <= 9; ++d)
        if (FuncoesU::IsValidAccessKey(first43 + QString::number(d))) return first43 + QString::number(d);
    // An empty result means that no digit was accepted, for instance because the first part was
    // not 43 digits long. Callers that index position 43 rely on this not happening.
    return {};
}

TEST(SaleFiscalRules, TheAccessKeyIsPrefilledAndReadBack)
{
    // The prefilled part is 34 digits: state 2, year and month 4, CNPJ 14, model 2, series 3 and
    // number 9. The CNPJ loses its punctuation, only the leading 55 of the model text is used, and
    // series 1 and number 123 are padded to 001 and 000000123. The last ten digits of a full key
    // are not prefilled.
    EXPECT_EQ(
        Fis::ChaveInicial("41", QDate(2024, 1, 15), "12.345.678/0001-95", "55 NOTA FISCAL ELETRÔNICA", "1", "123"),
        "41"
        "2401"
        "12345678000195"
        "55"
        "001"
        "000000123");
    EXPECT_TRUE(Fis::ChaveInicial("41", QDate(2024, 1, 15), "", "55", "1", "123").isEmpty());
    // Adjacent literals join into one string, one per field of the key. After the number come one
    // digit and then eight more, which makes 43; KeyOf adds the 44th.
    const QString key = KeyOf("41"
                              "2401"
                              "12345678000195"
                              "55"
                              "000"
                              "000000123"
                              "1"
                              "00000001");
    ASSERT_EQ(key.size(), 44);
    const Fis::TDadosChave d = Fis::LeChave(key);
    // The key holds year and month but no day, so 2401 reads back as the first of January 2024,
    // even for a document issued on the 15th.
    EXPECT_EQ(d.Data, QDate(2024, 1, 1));
    // Leading zeros are dropped but a series of 000 must still leave one: it reads as 0, not as an
    // empty text. The number 000000123 reads as 123.
    EXPECT_EQ(d.Serie, "0");
    EXPECT_EQ(d.Numero, "123");
    EXPECT_EQ(d.CpfCnpj, "12345678000195");
    // What the key writes into the header: its month's first day at midnight, number and series.
    const TCampos header = d.Cabecalho().Columns();
    // This stops the test on a wrong count, because the checks below index the columns by position
    // and so also fix their order.
    ASSERT_EQ(header.size(), 3u);
    EXPECT_STREQ(header[0].first, "DT_VENDA");
    EXPECT_EQ(header[0].second.toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_STREQ(header[1].first, "NF_ENTRADA");
    EXPECT_EQ(header[1].second.toString(), "123");
    EXPECT_STREQ(header[2].first, "NOTA_SERIE");
    EXPECT_EQ(header[2].second.toString(), "0");
    EXPECT_EQ(Fis::TDadosChave{}.Cabecalho().Columns().size(), 2u); // no date: the header's date is left alone
}

// Sets up a company in SP and a second customer in RJ, so that choosing customer 2 makes a
// document interstate. Tests prepare rows with SQL first and then call Open, which loads them on
// the screen and starts a header change; a test must end that change by giving it up or saving it.
class SaleFiscal : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', COD_CFOP_COMPRA_DENTRO = '1.102', EMPRESA_COD_CONSUMIDOR = 1, "
                "ESTADO = 'SP'");
        dadosF->DepartmentCode = 1;
        Business("COMÉRCIO");
        // The three inserts form a chain: customer 2 points to municipality 3304557 and state 33,
        // and that state carries the UF RJ. This is how the customer comes to be outside SP.
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('33', 'RJ')");
        st.Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3304557', '33', 'RIO DE JANEIRO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE, COD_ESTADO, CPF_CNPJ) "
                "VALUES (2, 'CARIOCA LTDA', 'ATIVO', '3304557', '33', '12345678000195')");
    }
    // The document on screen, its header being changed, the list standing on a customer.
    TcadVendaF& Open(int document, int customer)
    {
        TcadVendaF& f = Screen();
        // The request has to be in place before the form is shown, because showing it is what
        // loads the document.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = document;
        vcltest::ShowForm(&f);
        // Puts the header into a change, which the tests need before they write its fields.
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        // The query is closed before its SQL is replaced, then reopened and moved to the wanted
        // customer, so the tests do not depend on which list the screen had loaded.
        f.qryListaClientes->Close();
        f.qryListaClientes->SQL.SetText(
            CadVendaRules::CustomerListSql(CadVendaRules::TCustomerListMode::FullActive, false));
        f.qryListaClientes->Open();
        f.qryListaClientes->Locate("COD_CLIENTE", customer);
        return f;
    }
    // Moves the line table to the given line and leaves it there, so a test that needs the first
    // line afterwards has to go back to it. A missing line is reported as a failure but the read
    // still goes on, from whatever row is current.
    QString LineCfop(TcadVendaF& f, int code)
    {
        EXPECT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", code));
        return f.tbVendaItem->FieldByName("COD_CFOP")->AsString();
    }
};

TEST_F(SaleFiscal, ACustomerOfAnotherStateCarriesTheDocumentAndItsLines)
{
    Document(10);
    // The document starts with a substitution CFOP while its two lines differ, 5.102 and 5.405.
    // The conversion must therefore work line by line: the expected results are 6.102 and 6.403.
    st.Exec("UPDATE VENDA SET COD_CFOP = '5.405', COD_CLIENTE = 2 WHERE NOTA_FISCAL = 10");
    for (int code : {1, 2}) Line(10, code);
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '5.102' WHERE COD_VENDAITEM = 1");
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '5.405' WHERE COD_VENDAITEM = 2");
    TcadVendaF& f = Open(10, 2);
    // Taken before the conversion, to show that rewriting the CFOPs of the lines leaves the
    // document's total as it was.
    const double total = f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat();
    f.TrocaCFOP();
    EXPECT_EQ(LineCfop(f, 1), "6.102");
    EXPECT_EQ(LineCfop(f, 2), "6.403");
    // The document holds the lines' new CFOPs; the lines only show them.
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    EXPECT_TRUE(f.Linhas.Pending());
    // The document takes its first line's CFOP.
    f.tbVendaItem->First();
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CFOP")->AsString(), f.tbVendaItem->FieldByName("COD_CFOP")->AsString());
    EXPECT_EQ(f.tbClientes->FieldByName("ENTRADA_SAIDA")->AsString(), "SAÍDA");
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat(), total);

    // Leaving the CFOP edit unchanged converts nothing; a typed CFOP not in the table is refused.
    f.edtCfop->SetFocus();
    // The enter and exit handlers are run as a pair, as the focus would run them. With the text
    // untouched between them CFOPAlterado stays false; with 6.999 typed in between it turns true,
    // even though the value is refused.
    f.edtCfopEnter(nullptr);
    f.edtCfopExit(nullptr);
    EXPECT_FALSE(f.CFOPAlterado);
    f.edtCfopEnter(nullptr);
    f.edtCfop->SetText("6.999");
    // An expected dialog is announced before the call that raises it, here and in the other tests,
    // since the dialog is answered while that call is still running.
    vcltest::ExpectDialog("CFOP Inválido!");
    f.edtCfopExit(nullptr);
    EXPECT_TRUE(f.CFOPAlterado);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleFiscal, TheSuppliersAccessKeyFillsTheHeaderOrIsRefused)
{
    const QString key = KeyOf("35"
                              "2401"
                              "12345678000195"
                              "55"
                              "000"
                              "000000123"
                              "1"
                              "00000001");
    Document(20);
    // Document 20 holds the key from the start. It does not get in the way while document 10 is
    // being changed, but it causes the refusal on the new document at the end.
    st.Exec("UPDATE VENDA SET NOTA_CHAVE_NFE = ? WHERE NOTA_FISCAL = 20", {key});
    Document(10);
    st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = 'ENTRADA', COD_CFOP = '1.102', NOTA_MODELO = '55 NOTA FISCAL ELETRÔNICA' "
            "WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Open(10, 2);

    // A wrong check digit: the label turns red, nothing else changes.
    QString wrong = key;
    // Adding one modulo 10 always gives a different digit, with 9 wrapping to 0. The key keeps its
    // 44 digits, so the check digit is the only thing wrong with it.
    wrong[43] = QChar('0' + (key[43].digitValue() + 1) % 10);
    f.edtChave->SetText(wrong);
    vcltest::ExpectDialog("Chave inválida, confira o número digitado!");
    f.Chave->Sai();
    EXPECT_EQ(f.lblChave->Font().Color(), clRed);

    f.edtChave->SetText(key);
    f.Chave->Sai();
    EXPECT_NE(f.lblChave->Font().Color(), clRed);
    EXPECT_EQ(rtl::DateTimeToQDate(f.tbClientes->FieldByName("DT_VENDA")->AsDateTime()), QDate(2024, 1, 1));
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_SERIE")->AsString(), "0");
    EXPECT_EQ(f.tbClientes->FieldByName("NF_ENTRADA")->AsString(), "123");
    // The CNPJ inside the key is the one customer 2 is registered with, which links the header to
    // that customer.
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 2);
    GiveUpHeader(*f.tbClientes);

    // On a new document a key already on a live one is refused and emptied.
    CadVendaCabecalhoEscrita::ComecaNovo(*f.tbClientes);
    f.edtChave->SetText(key);
    vcltest::ExpectDialog("Chave já cadastrada!");
    f.Chave->Sai();
    EXPECT_TRUE(f.tbClientes->FieldByName("NOTA_CHAVE_NFE")->AsString().isEmpty());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleFiscal, F10HandsTheSaleToTheManagerAndKeepsWhatWasSent)
{
    // The starting value -2 is none of the values checked below: 0 and 1 are the kinds, 10 is the
    // sale and -1 is the cleared state. A manager that never opened would therefore show up.
    struct THandOver {
        int kind = -2, sale = -2;
        bool existing = false;
    } seen;
    PrincipalScreens::Register("TcadNFeF", [&seen](TprincipalF&) {
        seen = {dadosF->ModeloDocFiscal, dadosF->VendaDocFiscal, SalesScreens::FiscalManagerRequest().NotaExistente};
    });
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
            "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (3, 'COMPLETO', 'ATIVO', '39053344705', 'FÍSICA', "
            "'01310-100', "
            "'AV PAULISTA', 'BELA VISTA')");
    Document(10);
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 3 WHERE NOTA_FISCAL = 10");
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) VALUES (1, 10, 'NF-E', "
            "'NAO')");
    // The screen is opened directly and not through Open, so no header change is under way when
    // the buttons are clicked and none has to be given up at the end.
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);

    // A draft that never left gives way; the manager generates the document.
    f.btnNfeClick(nullptr);
    EXPECT_EQ(seen.kind, 0);
    EXPECT_EQ(seen.sale, 10);
    EXPECT_FALSE(seen.existing);
    EXPECT_EQ(dadosF->VendaDocFiscal, -1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 0);

    // A transmitted one is never deleted: the manager opens on it.
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) VALUES (2, 10, 'NF-E', "
            "'SIM')");
    // A draft is added beside the transmitted row. Once a transmitted one exists the draft is kept
    // as well, hence the count of 2.
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) VALUES (3, 10, 'NF-E', "
            "'NAO')");
    f.btnNfeClick(nullptr);
    EXPECT_TRUE(seen.existing);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 2);

    f.btnNfceClick(nullptr);
    EXPECT_EQ(seen.kind, 1);
    EXPECT_EQ(seen.sale, 10);
    // The registered handler refers to a local variable of this test, so it must be removed before
    // that variable goes out of scope.
    PrincipalScreens::Unregister("TcadNFeF");
}

TEST_F(SaleFiscal, FreightRowsWaitForAModalityAndReferencedKeysAreStoredAsDigits)
{
    bool dialogShown = false;
    PrincipalScreens::Register("TcadFreteF", [&dialogShown](TprincipalF&) {
        dialogShown = true;
        SalesScreens::FreightRequest().Row->DataSet()->Post(); // the dialog's "F4 - Salvar"
    });
    Document(10);
    TcadVendaF& f = Open(10, 2);
    // Writing the field does not stand alone: Habilita is called after it so that the freight
    // buttons follow the new modality.
    auto modality = [&](const char* text) {
        WriteHeader(*f.tbClientes, "FRETE", QString::fromUtf8(text));
        f.Frete->Habilita();
    };
    modality("9 - SEM FRETE");
    EXPECT_FALSE(f.btnLancarFrete->Enabled());
    modality("3 - TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE"); // not a payer of the fiscal block
    EXPECT_FALSE(f.btnLancarFrete->Enabled());
    modality("1 - POR CONTA DO DESTINATÁRIO/REMETENTE");
    ASSERT_TRUE(f.btnLancarFrete->Enabled());
    EXPECT_FALSE(f.btnRemoverFrete->Enabled());
    f.Frete->Lanca();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(SalesScreens::FreightRequest().IbgeOrigem, "-1");
    ASSERT_FALSE(f.tbFrete->IsEmpty());
    EXPECT_EQ(f.tbFrete->FieldByName("FRETE_TIPOFRETE")->AsString(),
              QString::fromUtf8("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"));
    EXPECT_EQ(f.tbFrete->FieldByName("FRETE_MODALIDADE")->AsString(), "0 - CT-E NORMAL");
    // The freight row keeps its CFOP as a plain number without the dot, unlike the header, where
    // it is text such as 5.102.
    EXPECT_EQ(f.tbFrete->FieldByName("FRETE_CFOP")->AsInteger(), 5393);
    EXPECT_EQ(f.tbFrete->FieldByName("NOTA_FISCAL")->AsInteger(), 10);
    EXPECT_GT(f.tbFrete->FieldByName("FRETE_CODIGO")->AsInteger(), 0);
    EXPECT_TRUE(f.btnRemoverFrete->Enabled());
    f.Frete->Remove();
    EXPECT_TRUE(f.tbFrete->IsEmpty());
    EXPECT_FALSE(f.btnRemoverFrete->Enabled());
    PrincipalScreens::Unregister("TcadFreteF");

    const QString key = KeyOf("35"
                              "2401"
                              "12345678000195"
                              "55"
                              "001"
                              "000000123"
                              "1"
                              "00000001");
    // The typed text is 46 characters: 4 digits, a space, 20 digits, a dot and the last 20. The
    // separators are dropped before storing, which leaves the 44 digits of the key.
    f.edtChaveReferenciada->SetText(key.left(4) + " " + key.mid(4, 20) + "." + key.mid(24));
    f.Referenciadas->Acrescenta();
    EXPECT_EQ(f.tbDevolucao->FieldByName("CHAVE")->AsString(), key);
    EXPECT_TRUE(f.edtChaveReferenciada->Text().isEmpty());
    // Still 44 characters long, but the last is not a digit. The refusal must leave the row added
    // before as the only one.
    f.edtChaveReferenciada->SetText(key.left(43) + "X");
    vcltest::ExpectDialog("CHAVE INVÁLIDA");
    f.Referenciadas->Acrescenta();
    EXPECT_EQ(f.tbDevolucao->RecordCount(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    f.Referenciadas->Exclui();
    EXPECT_TRUE(f.tbDevolucao->IsEmpty());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleFiscal, TheModelAndPurposeListsOfAPurchase)
{
    const QString key = KeyOf("35"
                              "2401"
                              "12345678000195"
                              "55"
                              "001"
                              "000000123"
                              "1"
                              "00000001");
    Document(10);
    st.Exec(
        "UPDATE VENDA SET ENTRADA_SAIDA = 'ENTRADA', COD_CFOP = '1.102', NOTA_MODELO = '55 NOTA FISCAL ELETRÔNICA', "
        "NOTA_SIT_DOCUMENTO = '1 - NORMAL', NOTA_SERIE = '1', NOTA_CHAVE_NFE = ? WHERE NOTA_FISCAL = 10",
        {key});
    st.Exec("INSERT INTO CAD_NFREF (NOTA_FISCAL, CHAVE) VALUES (10, ?)", {key});
    TcadVendaF& f = Open(10, 2);
    EXPECT_EQ(f.edtModelo->Items().Count(), Fis::Modelos().size());
    EXPECT_EQ(f.edtModelo->Text(), QString::fromUtf8("55 NOTA FISCAL ELETRÔNICA"));
    // Both lists show the same header field, one in the fiscal block and one on the referenced
    // documents tab, so a choice made in either has to appear in the other.
    EXPECT_EQ(f.edtFinalidade->Text(), "1 - NORMAL");
    EXPECT_EQ(f.cbFinalidadeRef->Text(), "1 - NORMAL");
    f.tbDevolucao->Open();
    EXPECT_FALSE(vcltest::SavePng(f.edtModelo->Widget()->parentWidget(), "venda-fiscal-compra").isEmpty());
    f.suiPageControl1->SetActivePage(f.tsReferenciados);
    EXPECT_FALSE(vcltest::SavePng(f.tsReferenciados->Widget(), "venda-documentos-referenciados").isEmpty());

    // The whole item text is stored; another purpose chosen on the tab is the block's too.
    auto choose = [](TDBComboBox* c, int index) {
        // Setting the index from code does not send Qt's activated signal, which is meant for a
        // choice by the user, so it is sent by hand to get the field written.
        c->SetItemIndex(index);
        emit c->activated(index); // as the user picks it
    };
    choose(f.cbFinalidadeRef, 3);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_SIT_DOCUMENTO")->AsString(), QString::fromUtf8("4 - DEVOLUÇÃO"));
    EXPECT_EQ(f.edtFinalidade->Text(), QString::fromUtf8("4 - DEVOLUÇÃO"));
    // The key handler takes its key by reference, so it needs a variable. Delete must leave the
    // field null, which is checked here rather than an empty text.
    Word del = VK_DELETE;
    f.edtFinalidade->OnKeyDown(nullptr, del, {});
    EXPECT_TRUE(f.tbClientes->FieldByName("NOTA_SIT_DOCUMENTO")->IsNull());

    // A paper model carries no access key.
    choose(f.edtModelo, 0);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_MODELO")->AsString(), "01 NOTA FISCAL 1/1A");
    // Choosing the model stores it; the rule about the access key is checked after leaving the
    // field. The key loaded with the document is then cleared and its edit disabled.
    f.edtModelo->OnExit(nullptr);
    EXPECT_FALSE(f.edtChave->Enabled());
    EXPECT_TRUE(f.tbClientes->FieldByName("NOTA_CHAVE_NFE")->IsNull());
    choose(f.edtModelo, Fis::Modelos().size() - 1);
    f.edtModelo->OnExit(nullptr);
    EXPECT_TRUE(f.edtChave->Enabled());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleFiscal, TheTransporterVehicleAndVolumesOfTheTransportTab)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_TRANSP_SN) VALUES (7, 'TRANSPORTES "
            "RAPIDO', 'ATIVO', 'S')");
    Document(10);
    st.Exec("UPDATE VENDA SET COD_TRANSPORTADORA = 7, VEIC_UF = 'SP' WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Open(10, 2);
    EXPECT_EQ(f.Frete->cbVeicUf->Items().Count(), 27);
    EXPECT_EQ(f.Frete->cbVeicUf->Text(), "SP");
    // Only the customers marked as transporters are listed.
    EXPECT_EQ(f.qryTransportadoras->RecordCount(), 1);
    EXPECT_EQ(f.Frete->cbTransportadora->Text(), "TRANSPORTES RAPIDO");
    EXPECT_EQ(f.Frete->edtVeicPlaca->CharCase(), ecUpperCase);
    for (TControl* c : std::initializer_list<TControl*>{f.Frete->cbTransportadora, f.Frete->cbVeicUf}) {
        // A fresh variable for each control, because a key handler may change the key it is given.
        Word del = VK_DELETE;
        c->OnKeyDown(nullptr, del, {});
    }
    EXPECT_TRUE(f.tbClientes->FieldByName("COD_TRANSPORTADORA")->IsNull());
    EXPECT_TRUE(f.tbClientes->FieldByName("VEIC_UF")->IsNull());

    // "&Novo": the registration in return mode hands back the new transporter's code.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& r) {
        EXPECT_TRUE(r.ReturnMode);
        // The field was emptied just above, so finding 7 in it afterwards shows that the code came
        // back from the registration form.
        r.SavedCustomerCode = 7;
    });
    f.Frete->NovaTransportadora();
    EXPECT_EQ(f.tbClientes->FieldByName("COD_TRANSPORTADORA")->AsInteger(), 7);
    // Twenty digits, more than a signed 64-bit integer can hold, so the value survives only if it
    // is handled as text all the way to the database.
    WriteHeader(*f.tbClientes, "VEIC_ANTT", QStringLiteral("12345678901234567890"));
    vcltest::ExpectDialog("Sucesso");
    // Saving ends the header change, so this test has nothing to give up. If it fails, the texts
    // of the dialogs shown are printed as the reason.
    EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{})) << vcltest::ShownTexts().join("|").toStdString();
    EXPECT_EQ(st.Value("SELECT VEIC_ANTT FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "12345678901234567890");
}

} // namespace
