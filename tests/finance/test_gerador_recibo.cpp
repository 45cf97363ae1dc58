// The receipt generator on a real database: five receipts as they reach the preview, read back
// from the PDF (a settlement in cash with change, one paid by two cheques, a business receipt
// whose address has no number, an amount with a thousands point, a receivables receipt through
// the hand-over), the numbering (reprint, cancelled and empty prompts, the general counter drawn
// once, the company put back) and the pictures of the screen and of the page.

#include "FinanceStation.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cadReciboU.h"
#include "finance/payables/ReciboPagarRules.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/relReciboU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gerador_recibo {

using rtl::Currency;
// Dates count in days, so 10.0 / 24 is ten in the morning of 15 March 2024. The forms get it as
// their clock, which keeps the printed text the same on any day.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// Runs the external pdftotext program, keeping the page layout and writing to standard output. If
// the program can't be started or takes over 30 seconds the result is empty, so the tests fail on
// missing text instead of hanging.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture that catches each receipt at the preview. SetUp installs a hook that renders the pages
// to a PDF and reads its text back into pdfs, so a test sets up its data, queues the answers to
// the prompts, starts the receipt and then checks pdfs. An empty pdfs means that nothing was
// previewed.
class GeradorRecibo : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    QTemporaryDir dir;
    QStringList pdfs; // one text per receipt that reached the preview
    // Code of the station's own company, read in SetUp: the issuer in most tests, and the one that
    // must be current again after a receipt of another company.
    int empresa = 0;

    void SetUp() override
    {
        dadosF = st.dados.get();
        // The company's number is stored as bare digits and the receipts have to print it
        // punctuated. Supplier 7 below is stored with the punctuation already in place and has to
        // print unchanged.
        st.Exec("UPDATE EMPRESA SET RAZAO_SOCIAL = 'PADARIA PAO BOM LTDA', CNPJ = '12345678000195', CIDADE = 'CUIABÁ', "
                "EMPRESA_RECIBOVENDA = 'S'");
        // Reopened so that the forms read the name and city just written, not the row held before
        // the update.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        empresa = dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger();
        dadosF->CompanyCode = empresa;
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
        // The house number is empty on purpose: it has to come out as "S/N" in the address. The
        // city and state names are found through the two codes inserted above.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, RG_IE, ENDERECO_RESIDENCIAL, "
                "NR_RESIDENCIAL, "
                "BAIRRO_RESIDENCIAL, COD_IBGE, COD_ESTADO) VALUES (8, 'MARIA DA SILVA', 'FÍSICA', '39053344705', "
                "'1234', 'RUA DAS FLORES', "
                "'', 'CENTRO', '5103403', '51')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ) VALUES (7, 'FORNECEDOR SA', "
                "'JURÍDICA', "
                "'11.222.333/0001-81')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
        // The file is numbered by the receipts caught so far, so after a test clears pdfs the next
        // one is r0.pdf again. A failed ASSERT leaves just this callback; pdfs then stays short,
        // and the test's own size check stops it.
        SetPreviewHook([this](TQRPrinter& printer) {
            ASSERT_TRUE(printer.Generate());
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(pdfs.size()));
            ASSERT_TRUE(printer.Pages().ExportToPDF(pdf));
            pdfs << PdfText(pdf);
        });
        // Also makes the generator available to the receivables, which the hand-over test relies
        // on.
        cadReciboU::RegisterScreen();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and is global, so it is dropped before the
        // fixture goes away. The generator registered in SetUp is cleared for the same reason: the
        // next test must start without it.
        SetPreviewHook(nullptr);
        ReciboGerador::Registra({});
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The number prompt answered with `numero` (empty: confirmed empty; cancel: Esc).
    static void Prompt(const QString& numero, bool confirma = true, const QString& proposto = QString())
    {
        // Has to be called before the action that opens the prompt. The number is typed even when
        // the prompt is to be cancelled, so a cancelled answer that was taken after all would show
        // up. An empty `proposto` means the proposed number isn't checked.
        vcltest::ExpectModal<TcadInputBoxF>(
            [numero, confirma, proposto](TcadInputBoxF& f) {
                EXPECT_EQ(f.Label1->Caption(), QString::fromUtf8("Recibo Nº"));
                if (!proposto.isEmpty()) { EXPECT_EQ(f.FlatEdit1->Text(), proposto); }
                f.FlatEdit1->SetText(numero);
                if (confirma) f.FlatButton15Click(nullptr);
            },
            confirma ? mrOk : mrCancel);
    }
    // A payable instalment settled as given, key 1 of document 40 with three instalments.
    void Parcela(const char* pagamento)
    {
        // `pagamento` holds column names and their values, parted by a bar: "VL_REC_CHEQUE|140"
        // adds that column with 140. Both parts go straight into the SQL text, so they have to be
        // literals written in the test; the company code is bound as a parameter.
        st.Exec(
            QString(
                "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, PAGAR_ID, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, "
                "BO_RECEBIDA, NF, "
                "DESCRICAO, COD_CLIENTE, CD_EMPRESA, %1) VALUES (1, 40, 1, 3, 140, 'S', '4512', 'FARINHA', 7, ?, %2)")
                .arg(QString(pagamento).section('|', 0, 0), QString(pagamento).section('|', 1, 1)),
            {empresa});
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, PAGAR_ID, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, "
                "BO_RECEBIDA) VALUES "
                "(2, 40, 3, 3, 140, 'N')");
    }
    // Builds the settlement form on instalment 1 with 140,00 to pay, as if it came from the entry
    // form. It is never shown: the tests call Recibo directly.
    std::unique_ptr<TcadBaixaPagarF> Baixa()
    {
        auto f = std::make_unique<TcadBaixaPagarF>(nullptr, &st.Db());
        f->Clock = [] { return kAgora; };
        f->OpenedFromEntryForm = true;
        f->Instalments = {{1, Currency(140)}};
        return f;
    }
    // Compares the text as laid out with the stored file, then returns it with each run of spaces
    // and line breaks cut to one space. The phrases the tests look for can therefore span lines of
    // the printed page.
    QString Golden(const QString& name, const QString& text)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/") + name, text.toUtf8()));
        return text.simplified();
    }
};

TEST_F(GeradorRecibo, ASettlementPaidInCashWithChange)
{
    // 150,00 handed over less 10,00 of change settles the instalment of 140,00, and the receipt
    // has to show all three amounts.
    Parcela("VL_REC_DINHEIRO, VL_TROCO_DINHEIRO|150, 10");
    auto f = Baixa();
    // The date typed here is the one printed: 20 March, not the clock's 15 March.
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    // The form proposes 1, as no receipt has been numbered yet; 31 is typed over it and has to be
    // both printed and stored on the instalment.
    Prompt("31", true, "1");
    f->Recibo();
    vcltest::Verify();
    ASSERT_EQ(pdfs.size(), 1);
    const QString t = Golden("recibo-pagar-dinheiro.txt", pdfs[0]);
    for (const char* s :
         {"RECIBO Nº31", "R$ 140,00", "RECEBEMOS DE PADARIA PAO BOM LTDA, PORTADOR DO C.N.P.J.: 12.345.678/0001-95",
          "CENTO E QUARENTA REAIS", "PAGAMENTO DA PARC.1/3 DO DOC 4512 REF: FARINHA.",
          "FORMA DE PAGAMENTO:", "PAGO EM DINHEIRO: 150,00", "TROCO EM DINHEIRO: 10,00", "CUIABÁ, 20 DE MARÇO DE 2024",
          "FORNECEDOR SA", "CPF/CNPJ: 11.222.333/0001-81"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_EQ(st.Value("SELECT NR_RECIBO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt(), 31);
}

TEST_F(GeradorRecibo, ASettlementPaidByTwoCheques)
{
    Parcela("VL_REC_CHEQUE|140");
    auto f = Baixa();
    ChequesRules::TCheque a;
    a.NrCheque = 101;
    a.CodBanco = 341;
    a.Valor = Currency(90);
    a.Predatado = rtl::EncodeDate(2024, 4, 10);
    a.Agencia = "0123";
    a.Conta = "45678";
    a.DigitoC = "9";
    a.Titular = "PADARIA PAO BOM";
    // The second cheque is a copy with another number and value, so bank, account, date and holder
    // are the same; 90,00 and 50,00 make up the 140,00. Its branch is cleared, and its line then
    // begins at the account with no empty label before it.
    ChequesRules::TCheque b = a;
    b.NrCheque = 102;
    b.Valor = Currency(50);
    b.Agencia.clear();
    // The cheques are placed on the form directly, without going through the screen where they
    // would be entered.
    f->ChequesPagos.Rows = {a, b};
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    Prompt("32");
    f->Recibo();
    vcltest::Verify();
    ASSERT_EQ(pdfs.size(), 1);
    const QString t = Golden("recibo-pagar-cheques.txt", pdfs[0]);
    for (const char* s :
         {"PAGO EM CHEQUE: 140,00",
          "AGÊNCIA:0123 - C.C.:45678 - DÍGITO:9 - CHEQUE Nº 101 DT.PRÉ. 10/04/2024 VLR. 90,00 BANCO ITAU",
          "C.C.:45678 - DÍGITO:9 - CHEQUE Nº 102 DT.PRÉ. 10/04/2024 VLR. 50,00 BANCO ITAU TITULAR PADARIA PAO BOM"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The business's receipts: the customer's address without a number, and an amount typed with a
// thousands point written in words as its number.
TEST_F(GeradorRecibo, BusinessReceiptsAddressAndAmountInWords)
{
    // The first case is about the address, the second about reading the amount: the point in
    // 1.234,56 parts thousands and the comma the cents, so the words have to say one thousand two
    // hundred and thirty-four and fifty-six cents.
    struct TCaso {
        const char* valor;
        const char* golden;
        const char* espera;
    } casos[] = {
        {"300,00", "recibo-endereco-sn.txt",
         "RESIDENTE NO(A) RUA DAS FLORES, S/N - CENTRO - CUIABÁ/MT, A IMPORTÂNCIA DE R$ 300,00(TREZENTOS REAIS)"},
        {"1.234,56", "recibo-milhar.txt",
         "R$ 1.234,56(UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.valor);
        pdfs.clear();
        TcadReciboF g(nullptr, &st.Db());
        g.Clock = [] { return kAgora; };
        g.CustomerCode = 8;
        // With the choice skipped and the company given, no company dialog opens and the number
        // prompt is the one expectation to queue.
        g.SkipCompanyChoice = true;
        g.CompanyCode = empresa;
        g.suiComboBox1->SetText("MARIA DA SILVA");
        // CustomerCode is already 8, so the handler can fill in the label for a natural person and
        // the document, punctuated from its eleven stored digits.
        g.suiComboBox1Change(nullptr);
        EXPECT_EQ(g.Label1->Caption(), "CPF:");
        EXPECT_EQ(g.suiEdit1->Text(), "390.533.447-05");
        g.CustomerAddress = cadReciboRules::LeCliente(st.Db(), 8).Endereco;
        g.suiEdit3->SetText(c.valor);
        g.suiEdit4->SetText("MENSALIDADE");
        Prompt("12");
        g.suiButton3Click(nullptr);
        vcltest::Verify();
        ASSERT_EQ(pdfs.size(), 1);
        const QString t = Golden(c.golden, pdfs[0]);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.espera))) << t.toStdString();
        EXPECT_TRUE(t.contains(
            QString::fromUtf8("RECEBEMOS DE MARIA DA SILVA, PORTADOR DO C.P.F.: 390.533.447-05, R.G.: 1234")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("RECIBO Nº12")));
        EXPECT_TRUE(t.contains("PADARIA PAO BOM LTDA"));
    }
}

// The receivables' A4 receipt hands its fields over and prints through the generator.
TEST_F(GeradorRecibo, AReceivablesReceiptThroughTheHandOver)
{
    // Without a registered generator there is nothing to hand the receipt to, so the test stops
    // here.
    ASSERT_TRUE(ReciboGerador::Disponivel());
    ReciboGerador::TCampos c;
    // The proposed and the printed number are both given; the receipt carries 7 as it stands.
    c.NumeroProposto = c.NumeroImpresso = 7;
    c.Cliente = "MARIA DA SILVA";
    c.CodCliente = 8;
    c.RotuloDocumento = "CPF:";
    c.Documento = "390.533.447-05";
    c.RotuloRegistro = "R.G.:";
    c.Registro = "1234";
    c.Valor = "300,00";
    c.Referente = "PARCELAS 1, 2 E 3 DO DOC 123";
    // Passed in mixed case and expected in capitals on the page.
    c.Localidade = QString::fromUtf8("Cuiabá, 20 de Março de 2024");
    c.Empresa = "PADARIA PAO BOM LTDA";
    c.Endereco = "Rua das Flores, S/N - Centro";
    ReciboGerador::Visualiza(c); // numbered by the receivables: no prompt
    ASSERT_EQ(pdfs.size(), 1);
    const QString t = Golden("recibo-receber-a4.txt", pdfs[0]);
    for (const char* s : {"RECIBO Nº7", "R$ 300,00",
                          "A IMPORTÂNCIA DE R$ 300,00(TREZENTOS REAIS), REFERENTE PARCELAS 1, 2 E 3 DO DOC 123",
                          "CUIABÁ, 20 DE MARÇO DE 2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(GeradorRecibo, Numbering)
{
    Parcela("VL_REC_DINHEIRO|140");
    // A NULL number reads as 0, so "nothing stored" can be compared like any other case.
    auto nr = [&] {
        return st.Value("SELECT COALESCE(NR_RECIBO, 0) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt();
    };
    // Each case gives the number the caller proposes, the answers typed, and the three results. In
    // the second, 99 is typed and cancelled, and the caller's 6 has to stay; in the third, 0 makes
    // the form propose 1, the empty answer brings the error, and 9 is taken at the second prompt.
    struct TCaso {
        const char* nome;
        int proposto;                  // the caller's ReceiptNumber
        std::function<void()> prompts; // the answers
        int impressos;                 // receipts that reached the preview
        int numero;                    // ReceiptNumber afterwards
        int gravado;                   // NR_RECIBO afterwards
    } casos[] = {
        {"a reprint keeps its number", 5, [] { Prompt("5", true, "5"); }, 1, 5, 5},
        {"a cancelled prompt writes nothing", 6, [] { Prompt("99", false, "6"); }, 0, 6, 0},
        {"an empty answer asks again", 0,
         [] {
             Prompt("", true, "1");
             vcltest::ExpectDialog(cadReciboRules::kNumeroInvalido);
             Prompt("9");
         },
         1, 9, 9},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The stored number and the caught receipts are cleared for each case, so no result can
        // come from the one before.
        st.Exec("UPDATE PARCELAS_PAGAR SET NR_RECIBO = NULL");
        pdfs.clear();
        TcadReciboF g(nullptr, &st.Db());
        g.IssuedByCompany = true;
        g.SkipCompanyChoice = true;
        g.CompanyCode = empresa;
        g.ReceiptNumber = c.proposto;
        g.suiEdit3->SetText("140,00");
        c.prompts();
        g.suiButton3Click(nullptr);
        vcltest::Verify();
        EXPECT_EQ(int(pdfs.size()), c.impressos);
        EXPECT_EQ(g.ReceiptNumber, c.numero);
        // The form itself doesn't store the number on the instalment: its caller does, and only
        // when Previewed says that a receipt was shown. This step is why the cancelled case ends
        // with 0 stored although ReceiptNumber is 6.
        if (g.Previewed) ReciboPagarRules::GravaNumero(st.Db(), 1, g.ReceiptNumber);
        EXPECT_EQ(nr(), c.gravado);
    }

    // The settlement's own receipt: a cancelled prompt stores no number either.
    st.Exec("UPDATE PARCELAS_PAGAR SET NR_RECIBO = NULL");
    // The same rule through the real caller: Recibo asks for the date, then for the number, and
    // the cancelled number has to stop both the preview and the storing.
    auto f = Baixa();
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    Prompt("40", false);
    pdfs.clear();
    f->Recibo();
    vcltest::Verify();
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_EQ(nr(), 0);
}

// A business receipt below 0 draws the general counter once: a preview rendered again (to print)
// keeps the title, and the next receipt draws the next value.
TEST_F(GeradorRecibo, TheGeneralCounterIsDrawnOncePerReceipt)
{
    // The counter holds the next number to print: the first receipt takes 41 and leaves 42 behind.
    st.Exec("UPDATE CONFIGURACOES SET QTRECIBONORMAL = 41");
    // Finds the title among the items of the first page; an empty result means that the page has
    // none.
    auto titulo = [](TrelReciboF& rel) {
        for (const TQRPageItem& i : rel.Pages().pages.front().items)
            if (i.text.startsWith(QString::fromUtf8("RECIBO Nº"))) return i.text;
        return QString();
    };
    TrelReciboF rel(&st.Db());
    rel.ReceiptNumber = -1;
    rel.QRLabel3->Lines = {"TEXTO"};
    ASSERT_TRUE(rel.Prepare());
    EXPECT_EQ(titulo(rel), QString::fromUtf8("RECIBO Nº41"));
    // Printing from the preview prepares the report again. The title stays at 41 and the counter
    // at 42, which shows that the number is drawn once per report object and not once per
    // rendering.
    ASSERT_TRUE(rel.Prepare());
    EXPECT_EQ(titulo(rel), QString::fromUtf8("RECIBO Nº41"));
    EXPECT_EQ(st.Value("SELECT QTRECIBONORMAL FROM CONFIGURACOES").toInt(), 42);
    TrelReciboF outro(&st.Db());
    outro.ReceiptNumber = -1;
    ASSERT_TRUE(outro.Prepare());
    EXPECT_EQ(titulo(outro), QString::fromUtf8("RECIBO Nº42"));
    EXPECT_EQ(st.Value("SELECT QTRECIBONORMAL FROM CONFIGURACOES").toInt(), 43);
    // Two stations drawing in turn never get the same number.
    TDatabase a, b;
    // Two connections of their own to the same database stand for two stations.
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    QList<int> sorteados;
    for (int i = 0; i < 3; ++i)
        sorteados << cadReciboRules::SorteiaContadorGeral(a) << cadReciboRules::SorteiaContadorGeral(b);
    // The counter stood at 43 and the first draw returns 44: the function gives the value after
    // the increment, while a title prints the one before it. Code that prints a drawn number has
    // to take this step of one into account.
    EXPECT_EQ(sorteados, (QList<int>{44, 45, 46, 47, 48, 49}));
    // The other titles.
    EXPECT_EQ(cadReciboRules::Titulo(false, true, 0, {}), QString::fromUtf8("RECIBO FISCAL Nº0"));
    // With a number below 0 and nothing in the last argument, the title shows the number as given.
    EXPECT_EQ(cadReciboRules::Titulo(true, false, -3, {}), QString::fromUtf8("RECIBO Nº-3"));
}

TEST_F(GeradorRecibo, AReceiptOfAnotherCompanyPutsTheCurrentOneBack)
{
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, CNPJ, CIDADE) VALUES (900, 'FILIAL NORTE LTDA', "
            "'98765432000198', 'SINOP')");
    // Reopened so that the second company is among the rows the receipt can move to; the station's
    // own company is made current again straight after.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadReciboF g(nullptr, &st.Db());
    g.SkipCompanyChoice = true;
    g.CompanyCode = 900;
    g.suiComboBox1->SetText("MARIA DA SILVA");
    g.suiEdit3->SetText("10,00");
    Prompt("3");
    g.suiButton3Click(nullptr);
    vcltest::Verify();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0].contains("FILIAL NORTE LTDA")) << pdfs[0].toStdString();
    // The company code and the position of the company query are separate pieces of state, and the
    // receipt moves off both. If either stayed on 900, later work at the station would go on under
    // the wrong company.
    EXPECT_EQ(dadosF->CompanyCode, empresa);
    EXPECT_EQ(dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger(), empresa);
}

TEST_F(GeradorRecibo, PicturesOfTheScreenAndThePage)
{
    TcadReciboF g(nullptr, &st.Db());
    g.Clock = [] { return kAgora; };
    g.CustomerCode = 8;
    vcltest::ShowForm(&g);
    g.suiComboBox1->SetText("MARIA DA SILVA");
    g.suiComboBox1Change(nullptr);
    g.suiEdit3->SetText("300,00");
    g.suiEdit4->SetText("MENSALIDADE DE MARÇO");
    // Fills the memo with the receipt's text without printing; FillFailed tells whether the fields
    // could be used.
    g.suiButton1Click(nullptr);
    EXPECT_FALSE(g.FillFailed);
    EXPECT_TRUE(g.suiMemo1->Text().startsWith("          RECEBEMOS DE MARIA DA SILVA"));
    EXPECT_FALSE(vcltest::SavePng(&g, "gerador_recibo").isEmpty());
    // The placeholder still in "Valor:" stops the fill.
    g.suiEdit3->SetText("#.###,##");
    // The mask left in the amount field is no number, so the fill has to stop and report it
    // instead of writing a receipt with a wrong value.
    g.suiButton1Click(nullptr);
    EXPECT_TRUE(g.FillFailed);

    // The page is built straight from the report and the text rules, without the screen, so its
    // picture doesn't depend on what the form above was left with.
    TrelReciboF rel(&st.Db());
    rel.ReceiptNumber = 12;
    rel.QRLabel2->Caption = "R$ 300,00";
    cadReciboRules::TTexto t;
    t.Cliente = "MARIA DA SILVA";
    t.RotuloDocumento = "CPF:";
    t.Documento = "390.533.447-05";
    t.Valor = "300,00";
    t.Referente = QString::fromUtf8("MENSALIDADE DE MARÇO");
    t.Localidade = QString::fromUtf8("Cuiabá, 15 de Março de 2024");
    t.Empresa = "PADARIA PAO BOM LTDA";
    // The text comes as one string, and the report label takes it line by line.
    rel.QRLabel3->Lines = cadReciboRules::Texto(t)->split('\n');
    ASSERT_TRUE(rel.Prepare());
    EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/recibo_pagina.png"));
}

} // namespace gerador_recibo
