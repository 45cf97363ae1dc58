// The header events of the document screen against a real database: the defaults of a new
// document by line of business and mode, what a post completes (credit approval, the return mark,
// the definitive numbers drawn at posting), the payment plan cleared by a new customer, and the
// fiscal buttons' colours after a document is shown.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Drives the real document screen by its own events and compares three things: the header dataset,
// the controls and the row stored in VENDA. A test starts with NewDocument, changes columns
// through WriteHeader, then either stores the document with Post or Save, or drops it with
// GiveUpHeader. Tests that run several cases call screen.reset() between them, before Screen() is
// asked for again. The order of writes matters throughout, because a column written to the header
// can set off the screen's events and change other columns.
class SaleHeader : public SalesScreenTest {
protected:
    // The base set-up comes first because the login and the UPDATE need what it prepares. The two
    // CFOPs differ on purpose: a sale must propose 5.102 and a purchase 1.102, so a mix-up of the
    // two columns shows. Department 1 is read back later as COD_DEPARTAMENTO.
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', COD_CFOP_COMPRA_DENTRO = '1.102'");
        dadosF->DepartmentCode = 1;
    }
    // The screen shown with a new document started, after the given line of business and modes.
    TcadVendaF& NewDocument(const QString& business, bool purchase = false, bool startAsQuote = false)
    {
        // Line of business, quote start and purchase mode must all be set before ShowForm, since
        // showing the screen already starts the new document and takes its defaults from them.
        Business(business);
        dadosF->StartAsQuote = startAsQuote;
        main->PurchaseMode = purchase;
        TcadVendaF& f = Screen();
        vcltest::ShowForm(&f);
        // EXPECT and not ASSERT, because a fatal assertion needs a void function and this one
        // returns a reference; a failure is recorded and the test goes on.
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        return f;
    }
    QVariant Field(TcadVendaF& f, const char* name) { return f.tbClientes->FieldByName(name)->Value(); }
    QDateTime Date(TcadVendaF& f, const char* name)
    {
        return rtl::DateTimeToQDateTime(f.tbClientes->FieldByName(name)->AsDateTime());
    }
    QString Text(TcadVendaF& f, const char* name) { return f.tbClientes->FieldByName(name)->AsString(); }
    // Completes the required columns and stores the new document by the screen's save.
    int Post(TcadVendaF& f)
    {
        // Replaces whatever customer the test wrote before with customer 1, and sets off the
        // events of a new customer. A test that needs another customer or a chosen payment plan
        // calls Save directly.
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
        // Read before the save, so the key does not depend on where the dataset stands afterwards.
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        Save(f);
        return key;
    }
    static void Save(TcadVendaF& f)
    {
        // The expected dialog is announced first because it opens inside GravaVenda, before that
        // call returns.
        vcltest::ExpectDialog("Sucesso");
        // On failure the message carries the texts the screen showed, which usually tell why the
        // save was refused.
        EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{})) << vcltest::ShownTexts().join("|").toStdString();
    }
};

// Each row is a full set of defaults. HOTEL starts as a quote even though startAsQuote is false,
// while COMÉRCIO does so only when asked. A quote has neither NF nor closing user; a purchase is
// closed by the user but still gets no NF.
TEST_F(SaleHeader, NewDocumentDefaultsByLineOfBusinessAndMode)
{
    const struct {
        const char* business;
        bool purchase, startAsQuote;
        const char* orcamento;
        bool nfNull;
        bool closedByUser;
        const char *statusNota, *direction, *freight;
        bool dateOnly;
        const char* group;
    } cases[] = {
        {"HOTEL", false, false, "S", true, false, "VENDA", "SAÍDA",
         "1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)", false, ""},
        {"COMÉRCIO", false, false, "N", false, true, "VENDA", "SAÍDA",
         "1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)", false, ""},
        {"COMÉRCIO", false, true, "S", true, false, "VENDA", "SAÍDA",
         "1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)", false, ""},
        {"COMÉRCIO", true, false, "N", true, true, "COMPRA", "ENTRADA", "9 - SEM OCORRÊNCIA DE TRANSPORTE", true,
         "COMPRAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.business) + (c.purchase ? " compra" : "") +
                     (c.startAsQuote ? " INICIAORCAMENTO" : ""));
        TcadVendaF& f = NewDocument(c.business, c.purchase, c.startAsQuote);
        EXPECT_EQ(Text(f, "BO_ORCAMENTO"), c.orcamento);
        EXPECT_EQ(Field(f, "NF").isNull(), c.nfNull);
        if (!c.nfNull && !c.purchase) {
            EXPECT_EQ(Field(f, "NF").toInt(), 1); // the generator's proposal
        }
        EXPECT_EQ(Field(f, "USUARIO_ENCERROU").isNull(), !c.closedByUser);
        if (c.closedByUser) { EXPECT_EQ(Field(f, "USUARIO_ENCERROU").toInt(), 50); }
        EXPECT_EQ(Text(f, "STATUS_NOTA"), c.statusNota);
        EXPECT_EQ(Text(f, "ENTRADA_SAIDA"), c.direction);
        EXPECT_EQ(Text(f, "FRETE").toStdString(), c.freight);
        // Compares two booleans, so it checks both ways: a purchase must carry midnight as its
        // time, and an outgoing document must not.
        EXPECT_EQ(Date(f, "DT_VENDA").time() == QTime(0, 0), c.dateOnly);
        EXPECT_EQ(f.FlatEdit7->Text(), c.group);
        if (c.purchase) { EXPECT_EQ(f.GrupoEscolhido, -2); }
        EXPECT_EQ(Text(f, "COD_CFOP"), c.purchase ? "1.102" : "5.102");
        EXPECT_EQ(Field(f, "USUARIO_CODIGO").toInt(), 50);
        EXPECT_EQ(Field(f, "COD_DEPARTAMENTO").toInt(), 1);
        EXPECT_EQ(Text(f, "STATUS"), "NORMAL");
        EXPECT_EQ(f.StatusBar1->PanelText(1), "USUÁRIO QUE FEZ A VENDA: CAIXA");
        EXPECT_EQ(f.btnNfe->Color(), TColor(16757606));
        // The document was never stored, so its header is given up before the screen is dropped
        // and the next case begins.
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
    // The station's freight modality replaces FOB on outgoing documents.
    st.WriteFile("config.ini", {"[CONFIG]", "MODELO_FRETE=0 - CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)"});
    TcadVendaF& f = NewDocument("COMÉRCIO");
    EXPECT_EQ(Text(f, "FRETE").toStdString(), "0 - CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)");
    GiveUpHeader(*f.tbClientes);
}

// The expected keys are 1, 1 and 2. A first draw of zero is replaced by 1 without moving the
// generator on, so the second document draws a real 1 and the third draws 2. The repeated 1 does
// not collide because none of these documents is stored.
TEST_F(SaleHeader, ANewKeyComesFromTheGeneratorAndZeroGivesOne)
{
    st.Exec("ALTER SEQUENCE GEN_VENDA_ID RESTART WITH -1");
    TcadVendaF& f = NewDocument("COMÉRCIO");
    EXPECT_EQ(Field(f, "NOTA_FISCAL").toInt(), 1);
    GiveUpHeader(*f.tbClientes);
    f.btnNovo->Click();
    EXPECT_EQ(Field(f, "NOTA_FISCAL").toInt(), 1); // drawn 1
    GiveUpHeader(*f.tbClientes);
    f.btnNovo->Click();
    EXPECT_EQ(Field(f, "NOTA_FISCAL").toInt(), 2);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleHeader, PostingCompletesCreditApprovalAndTheReturnMark)
{
    st.Exec("UPDATE EMPRESA SET APROVARAPRAZO = 'S'");
    // APROVARAPRAZO: one instalment due today approves; two do not.
    for (int instalments : {1, 2}) {
        SCOPED_TRACE(instalments);
        TcadVendaF& f = NewDocument("COMÉRCIO");
        for (int p = 1; p <= instalments; ++p) {
            CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
                // Gives 101 for the first case and 201 and 202 for the second, so no code repeats
                // between the cases.
                r.FieldByName("REC_CODIGO")->SetAsInteger(100 * instalments + p);
                r.FieldByName("PARCELA")->SetAsInteger(p);
                r.FieldByName("DT_VENCIMENTO")
                    ->SetValue(QDateTime(QDate::currentDate().addDays(30 * (p - 1)), QTime()));
            });
        }
        const int key = Post(f);
        EXPECT_EQ(st.Value("SELECT VENDA_APROVADO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toString(),
                  instalments == 1 ? "S" : "N");
        // Drops any instalment changes still pending before the screen goes.
        f.tbParcelas->CancelUpdates();
        screen.reset();
    }
    // Every instalment and payable takes the header's customer.
    Document(10);
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
            r.FieldByName("REC_CODIGO")->SetAsInteger(7);
            // The instalment starts with the wrong customer and the payable below with none, so
            // the test covers both overwriting a value and filling an empty one. Both must end
            // with customer 1.
            r.FieldByName("COD_CLIENTE")->SetAsInteger(2);
        });
        CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar,
                                            [&](TDataSet& r) { r.FieldByName("CD_CONTASPAGAR")->SetAsInteger(8); });
        // The header's work the save runs before it stores the header.
        f.CabecalhoAoGravar();
        f.tbParcelas->First();
        EXPECT_EQ(f.tbParcelas->FieldByName("COD_CLIENTE")->AsInteger(), 1);
        f.tbPagar->First();
        EXPECT_EQ(f.tbPagar->FieldByName("COD_CLIENTE")->AsInteger(), 1);
        f.tbParcelas->CancelUpdates();
        f.tbPagar->CancelUpdates();
        screen.reset();
    }
    // An incoming document typed in sale mode is a return.
    TcadVendaF& f = NewDocument("COMÉRCIO");
    // PurchaseMode is false here, so the direction alone makes the document a return.
    WriteHeader(*f.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    const int key = Post(f);
    EXPECT_EQ(st.Value("SELECT DEVOLUCAO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toString(), "S");
    // An outgoing one is not.
    f.btnNovo->Click();
    const int sale = Post(f);
    // The mark stays null on an ordinary sale; it is not written as 'N'.
    EXPECT_TRUE(st.Value("SELECT DEVOLUCAO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
}

// Three sources of numbers are told apart. Ordinary sales and the laundry share the generator, a
// rental invoice takes the highest rental number plus one (7 gives 8), and a quote takes the
// highest live quote plus one (4 gives 5, the excluded 9 being ignored). The order of the cases
// matters: the laundry expects 3 only because the sale before it took 2.
TEST_F(SaleHeader, DefinitiveNumbersAreDrawnWhenTheHeaderIsPosted)
{
    // Earlier documents: a rental invoice numbered 7, live quotes up to 4 and an excluded quote 9.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_LOCACAO, ENTRADA_SAIDA, BO_ORCAMENTO, COD_CLIENTE) "
            "VALUES (900, 7, 'S', 'SAÍDA', 'N', 1)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, ENTRADA_SAIDA, BO_ORCAMENTO, COD_CLIENTE) VALUES (901, 4, "
            "'SAÍDA', 'S', 1)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, ENTRADA_SAIDA, BO_ORCAMENTO, COD_CLIENTE, EXCLUIDO) "
            "VALUES (902, 9, 'SAÍDA', 'S', 1, 'S')");
    const struct {
        const char* name;
        const char* business;
        bool quote, rental;
        const char* column;
        int expected;
    } cases[] = {
        // The shown proposal was 1; another station drew 1 meanwhile.
        {"venda", "COMÉRCIO", false, false, "NF", 2},
        // "Com essência" is ticked by default and never decides the numbering.
        {"lavanderia", "LAVANDERIA", false, false, "NF", 3},
        {"fatura de locação", "COMÉRCIO", false, true, "NF", 8},
        {"orçamento", "COMÉRCIO", true, false, "NR_ORCAMENTO", 5},
    };
    // The outside draw must happen once only; a second one would move the laundry's number from 3
    // to 4.
    bool drawnElsewhere = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcadVendaF& f = NewDocument(c.business, false, c.quote);
        if (!c.quote) {
            EXPECT_EQ(Text(f, "COM_ESSENCIA"), "S");
            if (!drawnElsewhere) {
                EXPECT_EQ(Field(f, "NF").toInt(), 1);
                // Getting 1 here also proves that the proposal shown on the screen did not advance
                // the generator. The post then has to draw 2 instead of storing the 1 it showed.
                EXPECT_EQ(st.Value("select gen_id(GEN_NF_ID, 1) from RDB$DATABASE").toInt(), 1);
                drawnElsewhere = true;
            }
        }
        if (c.rental) WriteHeader(*f.tbClientes, "BO_LOCACAO", QStringLiteral("S"));
        // The whole part of a TDateTime counts days and the fraction is the time, so this validity
        // is midnight two days from today.
        if (QString(c.business) == "LAVANDERIA")
            WriteHeader(*f.tbClientes, "VALIDADE_ORC", rtl::TDateTime(std::floor(rtl::Now()) + 2));
        const int key = Post(f);
        // A column name cannot be a bound parameter, so it is put into the text from the table
        // above; the key is bound.
        EXPECT_EQ(st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(c.column), {key}).toInt(),
                  c.expected);
        if (c.quote) { EXPECT_TRUE(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {key}).isNull()); }
        screen.reset();
    }
    // A typed number is kept.
    TcadVendaF& f = NewDocument("COMÉRCIO");
    // Both the typed text and the column are set, as when a user fills in the number. The post
    // must then keep 77 and not replace it with the next draw.
    f.NumeroDigitado = "77";
    WriteHeader(*f.tbClientes, "NF", 77);
    const int key = Post(f);
    EXPECT_EQ(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toInt(), 77);
}

TEST_F(SaleHeader, ANewCustomerClearsThePaymentPlan)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'MARIA', 'ATIVO')");
    st.Exec(
        "INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS) VALUES (3, '30/60', 2)");
    TcadVendaF& f = NewDocument("COMÉRCIO");
    // The plan goes in before the customer, since writing the customer is what must clear it and
    // move the choice from rbFixas to rbOutras.
    WriteHeader(*f.tbClientes, "FORMAPGTO_CODIGO", 3);
    f.rbFixas->SetChecked(true);
    WriteHeader(*f.tbClientes, "COD_CLIENTE", 2);
    EXPECT_TRUE(Field(f, "FORMAPGTO_CODIGO").isNull());
    EXPECT_TRUE(f.rbOutras->Checked());
    GiveUpHeader(*f.tbClientes);
}

// What the header's work before it is stored stamps, shown and then as stored: a fixed plan is
// kept, but a walk-in's customer written by the work drops it, as any customer written does while
// the screen follows its events; busy, the screen leaves the plan where the work put it (no save
// runs busy, so that case is the work's alone).
TEST_F(SaleHeader, ThePostKeepsAFixedPlanUnlessAWalkInsCustomerDropsIt)
{
    // Makes customer 1 the company's consumer, the code the walk-in rows expect in COD_CLIENTE.
    st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = '1'");
    st.Exec(
        "INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS) VALUES (3, '30/60', 2)");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'MARIA', 'ATIVO')");
    const struct {
        const char* name;
        int customer;
        bool fixed, walkIn, busy;
        const char* stored; // FORMAPGTO_CODIGO|COD_CLIENTE|NOTA_IDENTIFICACAO|USUARIO_CODIGO|DEVOLUCAO
        int planAfter;      // the plan the screen holds after the work
    } cases[] = {
        {"a customer's fixed plan", 2, true, false, false, "3|2|-|50|-", 3},
        {"a customer's other plan", 2, false, false, false, "-|2|-|50|-", 3},
        {"a walk-in's fixed plan", 1, true, true, false, "-|1|JOÃO|50|-", -1},
        {"a walk-in's fixed plan, the screen busy", 1, true, true, true, "3|1|JOÃO|50|-", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcadVendaF& f = NewDocument("COMÉRCIO");
        // The customer is written before the plan is chosen; the other way round, its event would
        // clear the plan before the work under test ran.
        WriteHeader(*f.tbClientes, "COD_CLIENTE", int(c.customer));
        // The plan is set only in the screen's own choice, not in the column, so a 3 in
        // FORMAPGTO_CODIGO has to come from CabecalhoAoGravar. With rbOutras checked the column
        // stays null although the choice still holds 3; after a walk-in drops the plan the choice
        // holds -1.
        f.PlanoEscolhido.Codigo = 3;
        f.rbFixas->SetChecked(c.fixed);
        f.rbOutras->SetChecked(!c.fixed);
        if (c.walkIn) {
            // This caption together with a name in the picker makes the sale a walk-in's. The name
            // must end up in NOTA_IDENTIFICACAO.
            f.Label4->SetCaption("Sem cadastro*");
            TcadVendaF::SetPickerText(f.edtCliente, "JOÃO");
        }
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        // Reads the same five columns either from the dataset or from the stored row, with "-" for
        // null, so one expected string serves both. The stored form makes sense only after Save.
        const auto cells = [&](bool stored) {
            QStringList out;
            for (const char* column :
                 {"FORMAPGTO_CODIGO", "COD_CLIENTE", "NOTA_IDENTIFICACAO", "USUARIO_CODIGO", "DEVOLUCAO"}) {
                const QVariant v =
                    stored ? st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(column), {key})
                           : Field(f, column);
                out << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            return out.join('|');
        };
        // Busy only around the call, so the events during the preparation above and the save below
        // run as usual.
        f.Ocupado = c.busy;
        f.CabecalhoAoGravar();
        f.Ocupado = false;
        EXPECT_EQ(cells(false), c.stored);
        EXPECT_EQ(f.PlanoEscolhido.Codigo, c.planAfter);
        if (!c.busy) {
            // The save runs the header's work a second time, so the comparison after it also shows
            // that repeating the work changes nothing.
            Save(f);
            EXPECT_EQ(cells(true), c.stored);
        } else {
            GiveUpHeader(*f.tbClientes);
        }
        screen.reset();
    }
}

// All rows are in place before ShowForm, because the screen reads them as it opens. NF-e and CT-e
// have a record for document 10 and take one colour; NFC-e and MDF-e have none and keep the other.
// The CAD_NFE row has the model 'NF-E', so it must not colour the NFC-e button.
TEST_F(SaleHeader, ShowingADocumentColoursTheFiscalButtonsAndFillsItsPanels)
{
    Business("COMÉRCIO");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'MARIA', 'ATIVO')");
    Document(10, "EMITIDA");
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 2, TOTAL_JUROS = 5, FORMAPGTO_CODIGO = 3, STATUS = 'CANCELADO' WHERE "
            "NOTA_FISCAL = 10");
    st.Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS, FORMAPGTO_JUROS) "
            "VALUES (3, '30/60', 2, 1.5)");
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO) VALUES (1, 10, 'NF-E')");
    st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS) VALUES (1, 10, 'EMITIDA')");
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.btnNfe->Color(), TColor(16449335));
    EXPECT_EQ(f.btnNfce->Color(), TColor(16757606));
    EXPECT_EQ(f.btnCte->Color(), TColor(16449335));
    EXPECT_EQ(f.btnMdfe->Color(), TColor(16757606));
    EXPECT_EQ(f.edtCliente->Text(), "MARIA");
    EXPECT_EQ(f.lblRestante->Caption(), "Vlr. Juros");
    EXPECT_EQ(f.PlanoEscolhido.Codigo, 3);
    // Raw() gives the rate scaled by ten thousand: 1.5 becomes 15000.
    EXPECT_EQ(f.PlanoEscolhido.Juros.Raw(), 15000);
    EXPECT_EQ(f.PlanoEscolhido.Parcelas, 2);
    EXPECT_TRUE(f.pnlAviso->Visible());
    EXPECT_EQ(f.lblAviso->Caption(), "NF CANCELADA");
    EXPECT_TRUE(f.pnlOrdemLinhas->Visible());
    EXPECT_FALSE(f.btnIncluirItem->Enabled());
}

// The A4 print of the end-of-sale screen hides the long-lived screen off the desktop at 1x1; its
// next ordinary opening shows it where it stood, not as a 1x1 window.
TEST_F(SaleHeader, AnOpeningAfterAPrintShowsTheScreenAtItsSize)
{
    TcadVendaF& f = NewDocument("COMÉRCIO");
    const QRect shown = f.geometry();
    // Without a width above 1 to start from, the check for 1 below would prove nothing.
    ASSERT_GT(shown.width(), 1);
    // The timer's handler is called directly, so the test does not wait for the timer.
    f.timerhideTimer(nullptr);
    EXPECT_EQ(f.width(), 1);
    GiveUpHeader(*f.tbClientes);
    // Hidden and shown again without screen.reset(): a fresh screen would come up at its own size
    // and not test the restoring.
    f.Hide();
    vcltest::ShowForm(&f);
    // Where it stood, give or take the window frame the platform adds.
    EXPECT_NEAR(f.width(), shown.width(), 4);
    EXPECT_NEAR(f.height(), shown.height(), 4);
}

// The direction check between the purchase and the sale layout.
TEST_F(SaleHeader, DirectionCheckSwitchesBetweenPurchaseAndSaleLayout)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_FINANCEIRO_SN) VALUES ('5.949', 'N')");
    // Starts as a purchase so that the first check settles the incoming layout and the second has
    // something to switch away from. The same edit, suiDBEdit8, serves both layouts, bound to the
    // entry date in one and to the validity in the other.
    TcadVendaF& f = NewDocument("LAVANDERIA", true);
    f.VerificaEntradaSaida();
    EXPECT_EQ(f.Caption(), "ENTRADA");
    EXPECT_EQ(f.btnReceber->Caption(), "Pagar");
    EXPECT_EQ(f.suiDBEdit8->DataField(), "NOTA_DT_ENTRADA");
    EXPECT_FALSE(f.chkFaturaLocacao->Visible());
    EXPECT_TRUE(f.pnlFiscalCompra->Visible());
    EXPECT_EQ(Text(f, "NOTA_MODELO"), "55 NOTA FISCAL ELETRÔNICA");
    EXPECT_EQ(Text(f, "NOTA_GERAR_SPED"), "S");
    EXPECT_EQ(Date(f, "NOTA_DT_ENTRADA").date(), QDate::currentDate());

    // An exit CFOP without money: the sale layout, both money tabs hidden and the instalments gone.
    CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas,
                                        [&](TDataSet& r) { r.FieldByName("REC_CODIGO")->SetAsInteger(1); });
    // Only the CFOP is written; the direction, the screen's mode and the layout must all follow
    // from it.
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.949"));
    f.VerificaEntradaSaida();
    EXPECT_EQ(f.Caption(), "SAÍDA");
    EXPECT_EQ(Text(f, "ENTRADA_SAIDA"), "SAÍDA");
    EXPECT_FALSE(main->PurchaseMode);
    EXPECT_TRUE(f.chkFaturaLocacao->Visible());
    EXPECT_EQ(f.chkFaturaLocacao->Caption(), "Com essência");
    EXPECT_EQ(f.suiDBEdit8->DataField(), "VALIDADE_ORC");
    EXPECT_FALSE(f.tsReceber->TabVisible());
    EXPECT_FALSE(f.tsFormaPagamento->TabVisible());
    EXPECT_EQ(f.cbFormaPagamento->Text(), "RETIRADA");
    // The instalment added before the switch makes this count meaningful: it must have been
    // removed, not merely hidden with its tab.
    EXPECT_EQ(f.tbParcelas->RecordCount(), 0);
    GiveUpHeader(*f.tbClientes);
    f.tbParcelas->CancelUpdates();
}

} // namespace

namespace {

// The validity of a document set by the switch between sale and open form.
TEST_F(SaleHeader, ValidityOfAServiceSaleAndOfAQuote)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_SERVICO = 'S', EMPRESA_VALIDADEORC = 10");
    TcadVendaF& f = NewDocument("COMÉRCIO");
    // Emptied first, so the date checked below can only come from DefineOrcamento.
    WriteHeader(*f.tbClientes, "VALIDADE_ORC", QVariant());
    f.DefineOrcamento();
    // A service sale gets 60 days from today, ending at 18:00; the company's 10 days for quotes
    // must not apply to it.
    EXPECT_EQ(rtl::DateTimeToQDateTime(f.tbClientes->FieldByName("VALIDADE_ORC")->AsDateTime()),
              QDateTime(QDate::currentDate().addDays(60), QTime(18, 0)));
    GiveUpHeader(*f.tbClientes);
    screen.reset();

    st.Exec("UPDATE EMPRESA SET EMPRESA_SERVICO = 'N'");
    TcadVendaF& q = NewDocument("COMÉRCIO", false, true);
    // With the number emptied and no earlier quote stored by this test, the switch has to propose
    // 1.
    WriteHeader(*q.tbClientes, "NR_ORCAMENTO", QVariant());
    q.DefineOrcamento();
    EXPECT_EQ(q.tbClientes->FieldByName("VENDA_VALIDADE_ORC_DIAS")->AsInteger(), 10);
    // Counted from the document's own date, not from today: a quote of 5 March is valid until 15
    // March. Only the dates are compared, because DT_VENDA also carries a time.
    EXPECT_EQ(rtl::DateTimeToQDateTime(q.tbClientes->FieldByName("VALIDADE_ORC")->AsDateTime()).date(),
              rtl::DateTimeToQDateTime(q.tbClientes->FieldByName("DT_VENDA")->AsDateTime()).date().addDays(10));
    EXPECT_EQ(q.tbClientes->FieldByName("NR_ORCAMENTO")->AsInteger(), 1);
    GiveUpHeader(*q.tbClientes);
}

} // namespace
