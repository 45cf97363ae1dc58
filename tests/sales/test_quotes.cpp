// The proposals on a real database: the console's filters and colours, state changes and the
// guarded delete; the quote screen's modes, totals and save; the line form's prices and include.

#include "QuoteLetterCapture.h"
#include "SalesFixture.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadOrcamentoItemU.h"
#include "sales/CadOrcamentoU.h"
#include "sales/OrcamentoRules.h"
#include "sales/pesqOrcamentoU.h"

namespace {

namespace O = OrcamentoRules;

// Drives the real quote screens over a test database and checks both what they show and what
// reaches the tables. Quotes adds two customers and writes quotes and lines dated relative to
// today, so validity checks give the same result on any day. QuoteLines builds on it with
// products, an open quote screen and the line form, which edits the item dataset of that screen.
// Expected dialogs and inputs are queued before the action that raises them, because the action
// waits for the answer.
class Quotes : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TELEFONE_RESIDENCIAL, CELULAR) "
                "VALUES (2, 'ANA PAULA', 'ATIVO', NULL, '(11)99999-0001')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (3, 'BRUNO LIMA', 'ATIVO')");
    }
    // A column name cannot be bound as a parameter, so it goes into the statement's text while the
    // value is bound. The users are opened again so that a form created afterwards finds the new
    // right.
    void Right(const char* column, const QString& value)
    {
        st.Exec(QString("UPDATE USUARIOS SET %1 = ? WHERE CODIGO = 50").arg(column), {value});
        dadosF->OpenUsuarios("CAIXA");
    }
    static QString Day(int days) { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), days)); }
    // The quote is dated ten days back, so a validity of -5 days is over today and still lies
    // after the quote's own date.
    void Quote(int code, int customer, const QString& status, int validityDays, double net = 0)
    {
        st.Exec("INSERT INTO ORCAMENTO (COD_ORCAMENTO, COD_CLIENTE, DATA_ORCAMENTO, VALIDADE_ORCAMENTO, "
                "STATUS, TOTAL_LIQUIDO) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {code, customer, Day(-10), Day(validityDays), status, net});
    }
    // Quantity is 1 and the discount 0, so net also serves as unit price and gross. Without a
    // product the column gets a typed null.
    void QuoteLine(int quote, int item, const QString& kind, const QString& state, double net,
                   const QVariant& product = QVariant())
    {
        st.Exec("INSERT INTO ORCAMENTO_ITEM (COD_ORCAMENTO, COD_ORCAMENTO_ITEM, DESCRICAO, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_DESCONTO, "
                "VL_LIQUIDO, COD_PRODUTO, TIPO_MOVIMENTACAO, TIPO_PROPOSTA, STATUS_PROPOSTA_RECEBIDA, "
                "DATA_PROPOSTA) "
                "VALUES (?, ?, ?, 1, ?, ?, 0, ?, ?, 'PRODUTO', ?, ?, ?)",
                {quote, item, QString("ITEM %1").arg(item), net, net, net,
                 product.isValid() ? product : QVariant(QMetaType(QMetaType::Int)), kind, state, Day(-10)});
    }
    // Reads the codes in the dataset's order and returns the cursor to the first row, which later
    // actions on the current row count on. A closed dataset gives an empty list.
    static QList<int> Listed(TDataSet* ds, const char* field = "COD_ORCAMENTO")
    {
        QList<int> codes;
        if (!ds->Active()) return codes;
        for (ds->First(); !ds->Eof(); ds->Next()) codes << ds->FieldByName(field)->AsInteger();
        ds->First();
        return codes;
    }
    // A line as the line form leaves it in the quote screen's lines.
    static void AddLine(TCadOrcamentoF& q, const QString& kind, double net, const QString& state = "VENDA")
    {
        q.tbOrcamentoItem->Append();
        q.tbOrcamentoItem->FieldByName("COD_ORCAMENTO_ITEM")->SetAsInteger(q.tbOrcamentoItem->RecordCount() + 1);
        q.tbOrcamentoItem->FieldByName("DESCRICAO")->SetAsString(kind + " " + QString::number(net));
        q.tbOrcamentoItem->FieldByName("QTDE")->SetAsFloat(1);
        // One unit and no discount, so the three amounts are the same.
        for (const char* f : {"VL_UNIT", "VL_BRUTO", "VL_LIQUIDO"}) q.tbOrcamentoItem->FieldByName(f)->SetAsFloat(net);
        q.tbOrcamentoItem->FieldByName("VL_DESCONTO")->SetAsFloat(0);
        q.tbOrcamentoItem->FieldByName("TIPO_PROPOSTA")->SetAsString(kind);
        q.tbOrcamentoItem->FieldByName("STATUS_PROPOSTA_RECEBIDA")->SetAsString(state);
        // The tests read the header totals right after this call, so posting the line has to bring
        // them up to date.
        q.tbOrcamentoItem->Post();
    }
    // tbClientes is the quote's header dataset in this screen, with its number, validity, state
    // and totals.
    static double Header(TCadOrcamentoF& q, const char* field) { return q.tbClientes->FieldByName(field)->AsFloat(); }
};

TEST_F(Quotes, ConsoleStateCombinations)
{
    Quote(10, 2, O::Aguardando, 1); // valid until tomorrow
    Quote(11, 2, O::Aguardando, 0); // valid until today: expired
    // These two are past their validity as well, yet they are found by their own state: the box
    // for expired quotes lists 11 alone.
    Quote(12, 3, O::Aceito, -5);
    Quote(13, 3, O::NaoAceito, -5);
    TpesqOrcamentoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.qryOS->Active()); // nothing runs until asked
    EXPECT_FALSE(f.suiButton2->Enabled());
    // The sixteen rows cover each combination of the four boxes. The result is the union of what
    // the ticked boxes list, and no tick lists nothing.
    const struct {
        bool a, v, c, n;
        QList<int> listed;
    } cases[] = {
        {false, false, false, false, {}},        {true, false, false, false, {10}},
        {false, true, false, false, {11}},       {false, false, true, false, {12}},
        {false, false, false, true, {13}},       {true, true, false, false, {10, 11}},
        {true, false, true, false, {10, 12}},    {true, false, false, true, {10, 13}},
        {false, true, true, false, {11, 12}},    {false, true, false, true, {11, 13}},
        {false, false, true, true, {12, 13}},    {true, true, true, false, {10, 11, 12}},
        {true, true, false, true, {10, 11, 13}}, {true, false, true, true, {10, 12, 13}},
        {false, true, true, true, {11, 12, 13}}, {true, true, true, true, {10, 11, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1%2%3%4").arg(c.a).arg(c.v).arg(c.c).arg(c.n).toStdString());
        // Changing the boxes one by one takes the list through mixed states, so it is compared
        // after the fourth.
        f.chkAguardando->SetChecked(c.a);
        f.chkVencidos->SetChecked(c.v);
        f.chkAceito->SetChecked(c.c);
        f.chkNaoAceito->SetChecked(c.n); // each box runs the search at once
        EXPECT_EQ(Listed(f.qryOS), c.listed);
        EXPECT_EQ(f.suiButton6->Enabled(), !c.listed.isEmpty());
    }
    // Number and name filters.
    f.suiNumberEdit1->SetText("12");
    f.Pesquisa();
    EXPECT_EQ(Listed(f.qryOS), (QList<int>{12}));
    // A number of 0 or an empty box does not filter, which leaves the name alone to pick quotes 10
    // and 11.
    f.suiNumberEdit1->SetText("0");
    f.suiEdit1->SetText("ANA");
    f.Pesquisa();
    EXPECT_EQ(Listed(f.qryOS), (QList<int>{10, 11}));
    f.suiEdit1->SetText("");
    f.suiNumberEdit1->SetText("");
    f.Pesquisa();
    EXPECT_EQ(Listed(f.qryOS).size(), 4);
    // Colours, in the list's order.
    QList<int> colours;
    for (int i = 0; i < 4; ++i) colours << f.RowColor(i);
    // One colour for each state: 10 waiting, 11 expired, 12 accepted, 13 refused.
    EXPECT_EQ(colours, (QList<int>{11665252, 5197823, 16744448, 16727197}));
    // Sorting by a title.
    f.suiDBGrid1->OnTitleClick(f.suiDBGrid1->ColumnByField("NOME_RAZAO"));
    EXPECT_EQ(f.SortField, "NOME_RAZAO");
    EXPECT_EQ(f.suiDBGrid1->ColumnByField("NOME_RAZAO")->TitleColor(), TColor(8868643));
    vcltest::SavePng(&f, "pesquisa-propostas");
}

TEST_F(Quotes, ConsoleStateChangeRerunsTheSearch)
{
    Quote(10, 2, O::Aguardando, 1);
    Quote(11, 2, O::Aguardando, 3);
    TpesqOrcamentoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    f.chkVencidos->SetChecked(false); // waiting and valid only
    ASSERT_EQ(Listed(f.qryOS), (QList<int>{10, 11}));
    // The popup handler prepares the menu for the current row. Listed() left the cursor on quote
    // 10, which is waiting, so the entry for that state is off.
    f.PopupMenu1Popup(nullptr);
    EXPECT_FALSE(f.Status1->Enabled());
    EXPECT_TRUE(f.Status2->Enabled());
    f.Status2->Click();
    EXPECT_EQ(st.Value("SELECT STATUS FROM ORCAMENTO WHERE COD_ORCAMENTO = 10").toString(), O::Aceito);
    // Quote 10 is accepted now and no longer fits the ticked box, so the repeated search drops it.
    EXPECT_EQ(Listed(f.qryOS), (QList<int>{11}));
}

TEST_F(Quotes, ConsolePrintsTheCurrentQuote)
{
    Quote(10, 2, O::Aguardando, 1, 30);
    QuoteLine(10, 1, "OFERECIDA", "VENDA", 30);
    TpesqOrcamentoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // The query is closed when the form opens, so a search has to run before there is a current
    // quote to print.
    f.Pesquisa();
    QStringList pages;
    // Installed just for the key press and removed right after, because the hook writes into a
    // local list.
    CaptureQuoteLetters(&pages);
    vcltest::PressKey(nullptr, VK_F7);
    CaptureQuoteLetters(nullptr);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("ANA PAULA"));
    // The customer was stored with a NULL home number, so the letter falls back to the mobile one.
    EXPECT_TRUE(pages[0].contains("Fone: (11)99999-0001"));
    EXPECT_TRUE(pages[0].contains("ITEM 1"));
    EXPECT_TRUE(
        pages[0].contains("PROPOSTA VÁLIDA ATÉ DIA " + rtl::FormatDateTime("dd/mm/yyyy", rtl::IncDay(rtl::Date(), 1))));
}

TEST_F(Quotes, NewRightAndGuardedDelete)
{
    Quote(10, 2, O::Aguardando, 1);
    QuoteLine(10, 1, "OFERECIDA", "VENDA", 10);
    {
        TpesqOrcamentoF f(nullptr, st.db->Database());
        vcltest::ShowForm(&f);
        EXPECT_FALSE(f.suiButton1->Enabled());
    }
    // Granted after the first form is gone; the second is created with the right in place and
    // enables the button.
    Right("OS_ABRIR", "S");
    TpesqOrcamentoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.suiButton1->Enabled());
    f.Pesquisa();
    // The three answers are queued in the order they are needed. A wrong master password ends the
    // attempt with the quote still stored.
    vcltest::ExpectDialog("Você não tem privilégios para excluir, deseja excluir com a senha master?", mrYes);
    vcltest::ExpectInput("Senha master", "errada");
    vcltest::ExpectDialog("SENHA INVÁLIDA");
    f.suiButton5->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 1);
    // The start of the question is enough to match it. The right password leads to one more
    // question before the quote is deleted.
    vcltest::ExpectDialog("Você não tem privilégios para excluir", mrYes);
    vcltest::ExpectInput("Senha master", TestDatabase::SupervisorPassword());
    vcltest::ExpectDialog("Tem certeza que deseja excluir esta O.S.?", mrYes);
    f.suiButton5->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 0);
    // Deleting the quote takes its lines along, leaving none behind without a header.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO_ITEM").toInt(), 0);
    EXPECT_TRUE(Listed(f.qryOS).isEmpty());
}

TEST_F(Quotes, NewQuoteTotalsAndSave)
{
    TCadOrcamentoF q(nullptr, st.db->Database());
    vcltest::ShowForm(&q);
    // With no quote stored, numbering starts at 1. The number is shown when the form opens and is
    // not reserved in the table.
    EXPECT_EQ(q.tbClientes->FieldByName("COD_ORCAMENTO")->AsInteger(), 1);
    EXPECT_EQ(rtl::DateOf(q.tbClientes->FieldByName("VALIDADE_ORCAMENTO")->AsDateTime()), rtl::IncDay(rtl::Date(), 10));
    EXPECT_TRUE(q.tbClientes->FieldByName("OBSERVACAO")->AsString().startsWith("FORMA DE PAGAMENTO"));
    EXPECT_EQ(q.tbClientes->FieldByName("STATUS")->AsString(), O::Aguardando);
    EXPECT_TRUE(q.suiButton3->Enabled());

    AddLine(q, "OFERECIDA", 100);
    AddLine(q, "RECEBIDA", 30, "AGUARDANDO");
    EXPECT_DOUBLE_EQ(Header(q, "VALOR_RECEBER"), 100); // a waiting received line counts nothing
    // The handler works on the current line, so the received one is selected first. The clicks
    // take it from waiting to accepted, to refused and back to accepted, and the amount to receive
    // goes from 100 to 70, 100 and 70.
    q.tbOrcamentoItem->Last();
    q.AceitarProposta1Click(nullptr);
    EXPECT_DOUBLE_EQ(Header(q, "TOTAL_OFERECIDO"), 30);
    EXPECT_DOUBLE_EQ(Header(q, "VALOR_RECEBER"), 70);
    EXPECT_EQ(q.lblValorReceber->Caption(), "Valor a Receber");
    q.AceitarProposta1Click(nullptr);
    EXPECT_EQ(q.tbOrcamentoItem->FieldByName("STATUS_PROPOSTA_RECEBIDA")->AsString(), "RECUSADA");
    EXPECT_DOUBLE_EQ(Header(q, "TOTAL_OFERECIDO"), 0);
    EXPECT_DOUBLE_EQ(Header(q, "VALOR_RECEBER"), 100);
    q.AceitarProposta1Click(nullptr);
    EXPECT_EQ(q.tbOrcamentoItem->FieldByName("STATUS_PROPOSTA_RECEBIDA")->AsString(), "ACEITA");
    EXPECT_EQ(q.LineColor(0), 15574908);
    EXPECT_EQ(q.LineColor(1), 15897008);
    vcltest::SavePng(&q, "orcamento");

    // No customer: nothing is written (the required column would otherwise fail).
    q.suiComboBox1->SetItemIndex(-1);
    vcltest::ExpectDialog("Favor informar o cliente!");
    q.suiButton3Click(nullptr);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 0);

    // Looked up by text, as the position depends on the customers stored. A name that is not found
    // gives -1, the same as no customer.
    q.suiComboBox1->SetItemIndex(q.suiComboBox1->Items().IndexOf("ANA PAULA"));
    vcltest::ExpectDialog("O.S. Aberta com Sucesso!");
    q.suiButton3Click(nullptr);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM ORCAMENTO WHERE COD_ORCAMENTO = 1").toInt(), 2);
    // The stored amount is the one after the last click: 100 offered less 30 accepted.
    EXPECT_DOUBLE_EQ(st.Value("SELECT VALOR_RECEBER FROM ORCAMENTO").toDouble(), 70);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO_ITEM WHERE COD_ORCAMENTO = 1").toInt(), 2);
}

TEST_F(Quotes, ReceivedLineWorthMoreIsToPay)
{
    TCadOrcamentoF q(nullptr, st.db->Database());
    vcltest::ShowForm(&q);
    AddLine(q, "OFERECIDA", 100);
    AddLine(q, "RECEBIDA", 130, "ACEITA");
    // 100 - 130 = -30: the header keeps the sign, and the caption and panel colour tell the user
    // which way the money goes.
    EXPECT_DOUBLE_EQ(Header(q, "VALOR_RECEBER"), -30);
    EXPECT_EQ(q.lblValorReceber->Caption(), "Valor a Pagar");
    EXPECT_EQ(q.pnlValorReceber->Color(), TColor(8684799));
}

TEST_F(Quotes, NumberTakenMeanwhileMovesToTheNextOne)
{
    TCadOrcamentoF q(nullptr, st.db->Database());
    vcltest::ShowForm(&q);
    AddLine(q, "OFERECIDA", 50);
    // A second connection plays another station that stores number 1 while this form, opened
    // earlier, still shows it.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    other.ExecSQL("INSERT INTO ORCAMENTO (COD_ORCAMENTO, COD_CLIENTE, STATUS) VALUES (1, 3, 'AGUARDANDO ACEITAÇÃO')");
    q.suiComboBox1->SetItemIndex(q.suiComboBox1->Items().IndexOf("ANA PAULA"));
    vcltest::ExpectDialog("OS já cadastrada");
    q.suiButton3->Click(); // the save stops
    // The form moves from 1 to 2 and marks the number in red. The one row in the table is the
    // other station's, so the stopped save wrote nothing.
    EXPECT_EQ(q.tbClientes->FieldByName("COD_ORCAMENTO")->AsInteger(), 2);
    EXPECT_EQ(q.DBEdit1->Color(), clRed);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 1);
    vcltest::ExpectDialog("O.S. Aberta com Sucesso!");
    q.suiButton3Click(nullptr);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM ORCAMENTO WHERE COD_ORCAMENTO = 2").toInt(), 2);
    // The line is saved under the new number too, although it was added while the form still
    // showed 1.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO_ITEM WHERE COD_ORCAMENTO = 2").toInt(), 1);
}

TEST_F(Quotes, ViewModeBlocksMenusAndSaveAndChangeModeKeepsTheCustomer)
{
    Quote(10, 3, O::Aguardando, 5, 30);
    QuoteLine(10, 1, "OFERECIDA", "VENDA", 30);
    QuoteLine(10, 2, "RECEBIDA", "AGUARDANDO", 10);
    {
        TCadOrcamentoF q(nullptr, st.db->Database());
        // Mode and quote are set before the form is shown, because showing it loads the data and
        // sets the controls accordingly.
        q.ViewMode = true;
        q.ChosenQuote = 10;
        q.ChosenCustomerName = "BRUNO LIMA";
        vcltest::ShowForm(&q);
        EXPECT_FALSE(q.suiButton3->Enabled());
        EXPECT_EQ(q.suiComboBox1->Items().Count(), 1);
        EXPECT_EQ(q.suiComboBox1->Text(), "BRUNO LIMA");
        q.PopupMenu1->OnPopup(nullptr);
        EXPECT_FALSE(q.CadastrarConta1->Enabled());
        EXPECT_FALSE(q.ExcluirConta1->Enabled());
        q.tbOrcamentoItem->Last();
        q.suiDBGrid4CellClick();
        EXPECT_FALSE(q.AceitarProposta1->Enabled());
        // The handler is called directly, past the disabled menu entry, and must still leave the
        // state alone.
        q.AceitarProposta1Click(nullptr);
        EXPECT_EQ(q.tbOrcamentoItem->FieldByName("STATUS_PROPOSTA_RECEBIDA")->AsString(), "AGUARDANDO");
        q.Close(); // no question in view mode
    }
    TCadOrcamentoF q(nullptr, st.db->Database());
    // ChosenCustomerName is not set this time: the name in the box comes from the customer stored
    // with the quote.
    q.ChangeMode = true;
    q.ChosenQuote = 10;
    vcltest::ShowForm(&q);
    EXPECT_EQ(q.suiComboBox1->Text(), "BRUNO LIMA");
    q.tbOrcamentoItem->Last();
    // The cell click adapts the menu caption to the current line; a waiting one can be accepted.
    q.suiDBGrid4CellClick();
    EXPECT_EQ(q.AceitarProposta1->Caption(), "&Aceitar Proposta");
    q.AceitarProposta1Click(nullptr);
    q.suiComboBox1->SetItemIndex(-1); // cleared: the quote keeps its customer
    vcltest::ExpectDialog("O.S. Alterada com Sucesso!");
    q.suiButton3Click(nullptr);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM ORCAMENTO WHERE COD_ORCAMENTO = 10").toInt(), 3);
    // 30 offered less the 10 just accepted gives 20.
    EXPECT_DOUBLE_EQ(st.Value("SELECT VALOR_RECEBER FROM ORCAMENTO WHERE COD_ORCAMENTO = 10").toDouble(), 20);
    EXPECT_EQ(st.Value("SELECT STATUS_PROPOSTA_RECEBIDA FROM ORCAMENTO_ITEM WHERE COD_ORCAMENTO_ITEM = 2").toString(),
              "ACEITA");
}

TEST_F(Quotes, LeavingUnsavedAsks)
{
    TCadOrcamentoF q(nullptr, st.db->Database());
    vcltest::ShowForm(&q);
    AddLine(q, "OFERECIDA", 50);
    // The added line has not been saved, so closing asks. "No" keeps the form open, and the next
    // Close() asks again.
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrNo);
    q.Close();
    EXPECT_TRUE(q.isVisible());
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrYes);
    q.Close();
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM ORCAMENTO_ITEM").toInt(), 0);
}

// ---- Line form ---------------------------------------------------------------------------------

class QuoteLines : public Quotes {
protected:
    void SetUp() override
    {
        Quotes::SetUp();
        // The group comes first, as the products refer to it.
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'GERAL')");
        // The values after the barcode are fixed-price mark, cost, markup in percent, price and
        // stock. Product 1 has a fixed price, while 2 and 3 are priced from their cost. Product 4
        // is inactive and starts with the same letters as product 1, so a search for them shows
        // whether it is left out.
        Product(1, "CADEIRA", "7890000000011", "S", 5, 0, 10, 4);
        Product(2, "MESA", "7890000000028", "N", 50, 10, 0, 0);
        Product(3, "ARMARIO", "7890000000035", "N", 150, 10, 0, 2);
        Product(4, "CADEADO VELHO", "7890000000042", "S", 1, 0, 3, 9, "INATIVO");
        // The quote screen has to exist first: the line form gets a pointer to it and works on its
        // item dataset.
        quote = std::make_unique<TCadOrcamentoF>(nullptr, st.db->Database());
        vcltest::ShowForm(quote.get());
        form = std::make_unique<TCadOrcamentoItemF>(nullptr, quote.get());
    }
    void TearDown() override
    {
        // Reverse order of creation: the line form still points to the quote screen, and both use
        // the database that the base class takes down.
        form.reset();
        quote.reset();
        Quotes::TearDown();
    }
    void Product(int code, const QString& name, const QString& barcode, const QString& fixed, double cost,
                 double markup, double price, double stock, const QString& status = "ATIVO")
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, COD_BARRAS, VALOR_FIXO, CUSTO, PC_LUCRO, "
                "VL_VENDA, QT_ESTOQUE, STATUS, "
                "CODIGO_GRUPO, UNIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'UN')",
                {code, name, barcode, fixed, cost, markup, price, stock, status});
    }
    void Search(const QString& text)
    {
        form->suiEdit1->SetText(text);
        // Character 13 is Enter, which searches for the text just as it stands in the box.
        form->localiza(QChar(13));
    }
    void On(int product)
    {
        // The product must be in the list of the last search. A failed ASSERT leaves this helper
        // alone, so no price is taken and the test goes on.
        ASSERT_TRUE(form->qryLocaliza->Locate("COD_PRODUTO", product));
        form->PegaValorProduto();
    }
    // Read from the quote screen's dataset, where the line being entered lives.
    double Item(const char* field) { return quote->tbOrcamentoItem->FieldByName(field)->AsFloat(); }
    void Quantity(const QString& q)
    {
        form->suiDBEdit3->SetText(q);
        // Setting the text does not move the focus, so the exit handler that recalculates the line
        // is called by hand.
        form->QuantityExit();
    }
    std::unique_ptr<TCadOrcamentoF> quote;
    std::unique_ptr<TCadOrcamentoItemF> form;
};

TEST_F(QuoteLines, PricesFromFixedPriceBandsAndMarkup)
{
    vcltest::ShowForm(form.get());
    // Showing the form has already started a new line with quantity 1.
    EXPECT_EQ(quote->tbOrcamentoItem->State(), dsInsert);
    EXPECT_DOUBLE_EQ(Item("QTDE"), 1);
    Search("");
    // Sorted by name and not by code: ARMARIO, CADEIRA, MESA.
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{3, 1, 2})); // the inactive one is never listed
    On(1);
    Quantity("3");
    // The fixed price of 10 is used and the cost of 5 plays no part; three units make 30.
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 10);
    EXPECT_DOUBLE_EQ(Item("VL_BRUTO"), 30);
    EXPECT_DOUBLE_EQ(Item("VL_LIQUIDO"), 30);
    EXPECT_EQ(quote->tbOrcamentoItem->FieldByName("DESCRICAO")->AsString(), "CADEIRA");

    Quantity("1");
    On(2);
    // Cost 50 plus 10 percent gives 55.
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 55); // no bands: the product's markup
    // TETO is the highest cost of a band and PC_LUCRO its markup. Cost 50 is over 40 and within
    // 100, so the 20 percent band gives 60.
    st.Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 40, 30)");
    st.Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (2, 100, 20)");
    // Product 1 is picked in between so that product 2 is chosen afresh with the bands in place.
    On(1);
    On(2);
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 60);
    On(3);
    // Cost 150 is above both ceilings and no band applies. The price is then the cost itself; the
    // product's own 10 percent, which would give 165, is not added.
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 150);
}

TEST_F(QuoteLines, DiscountsAndTheNetTyped)
{
    dadosF->MaxDiscount = rtl::Currency(5);
    vcltest::ShowForm(form.get());
    Search("CADEIRA");
    On(1);
    Quantity("3");
    vcltest::ExpectDialog("O desconto máximo é de 5% !");
    // The limit is checked as the text changes, before the field is left: 10 is over 5, so the box
    // goes back to zero.
    form->suiEdit3->SetText("10");
    EXPECT_EQ(form->suiEdit3->Text(), "0,00");
    dadosF->MaxDiscount = rtl::Currency(50);
    form->suiEdit3->SetText("10");
    // 10 percent of 3 x 10 is 3, which leaves 27 net. The unit price stays at 10, as the discount
    // is kept in its own field.
    form->PercentExit();
    EXPECT_DOUBLE_EQ(Item("VL_DESCONTO"), 3);
    EXPECT_DOUBLE_EQ(Item("VL_LIQUIDO"), 27);
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 10);
    EXPECT_EQ(form->suiEdit3->Text(), "10,00");

    // One more than the gross of 30. The discount is dropped to 0 and not cut down to the gross.
    quote->tbOrcamentoItem->FieldByName("VL_DESCONTO")->SetAsFloat(31);
    vcltest::ExpectDialog("O desconto não pode ser maior do que o total bruto!");
    form->PriceExit();
    EXPECT_DOUBLE_EQ(Item("VL_DESCONTO"), 0);

    Quantity("2");
    // The net typed is above the gross of 2 x 10, so the unit price is worked back from it: 25 / 2
    // = 12.5, and the gross follows to 25.
    quote->tbOrcamentoItem->FieldByName("VL_LIQUIDO")->SetAsFloat(25);
    form->NetExit();
    EXPECT_DOUBLE_EQ(Item("VL_UNIT"), 12.5);
    EXPECT_DOUBLE_EQ(Item("VL_BRUTO"), 25);
}

TEST_F(QuoteLines, IncludedLinesAreNumberedAndReceivedOnesWait)
{
    // The numbering continues from this value, so the three lines get 1, 2 and 3.
    quote->LastItemNumber = 0;
    vcltest::ShowForm(form.get());
    Search("");
    On(1);
    // Including a line also prepares the next one, so On(2) fills a new line and does not
    // overwrite this one.
    form->suiButton2Click(nullptr);
    On(2);
    // The state is not set here: including a received line gives it AGUARDANDO, while offered
    // lines get VENDA.
    quote->tbOrcamentoItem->FieldByName("TIPO_PROPOSTA")->SetAsString("RECEBIDA");
    form->suiButton2Click(nullptr);
    // No product is picked for the third line, so its code stays empty and the expected text has
    // two spaces after the 3.
    quote->tbOrcamentoItem->FieldByName("DESCRICAO")->SetAsString("MONTAGEM");
    quote->tbOrcamentoItem->FieldByName("TIPO_MOVIMENTACAO")->SetAsString("SERVIÇO");
    form->suiButton2Click(nullptr);
    EXPECT_EQ(quote->LastItemNumber, 3);
    EXPECT_EQ(form->pnlIncluido->Caption(), "INCLUÍDO COM SUCESSO");
    vcltest::FireTimer(form->Timer1);
    EXPECT_FALSE(form->pnlIncluido->isVisible());
    quote->tbOrcamentoItem->Cancel(); // the blank line prepared for the next entry
    QStringList lines;
    for (quote->tbOrcamentoItem->First(); !quote->tbOrcamentoItem->Eof(); quote->tbOrcamentoItem->Next())
        lines << QString("%1 %2 %3 %4")
                     .arg(quote->tbOrcamentoItem->FieldByName("COD_ORCAMENTO_ITEM")->AsInteger())
                     .arg(quote->tbOrcamentoItem->FieldByName("COD_PRODUTO")->AsString(),
                          quote->tbOrcamentoItem->FieldByName("TIPO_PROPOSTA")->AsString(),
                          quote->tbOrcamentoItem->FieldByName("STATUS_PROPOSTA_RECEBIDA")->AsString());
    EXPECT_EQ(lines, (QStringList{"1 1 OFERECIDA VENDA", "2 2 RECEBIDA AGUARDANDO", "3  OFERECIDA VENDA"}));
    // A line with no description is refused.
    form->suiDBGrid1->SetFocus();
    quote->tbOrcamentoItem->Append();
    vcltest::ExpectDialog("Favor Informar a Descrição!");
    form->suiButton2Click(nullptr);
}

TEST_F(QuoteLines, SearchesListActiveProductsWhateverTheirStockAndFindTheBarcode)
{
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 0 WHERE COD_PRODUTO = 2");
    vcltest::ShowForm(form.get());
    form->rbContenha->SetChecked(true);
    // Ticking the box stores the choice in the settings at once, without a save.
    EXPECT_EQ(st.Value("SELECT VENDAITEM_CONTENHA FROM CONFIGURACOES").toString(), "S");
    Search("MESA");
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{2})); // no stock, still listed
    Search("CADE");
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{1})); // the inactive one is not
    Search("7890000000028");
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{2}));
    form->rbIniciaCom->SetChecked(true);
    Search("7890000000035");
    form->suiEdit1->SetText("7890000000035");
    form->qryLocaliza->Close();
    form->chkIncremental->SetChecked(false);
    form->localiza(QChar(13));
    // a scanned barcode includes the product when the grid is entered
    quote->LastItemNumber = 0;
    form->qryLocaliza->Close();
    form->suiEdit1->SetText("CADEIRA");
    form->localiza(QChar(13));
    // The list still holds product 1 from the name search, and the barcode now in the box belongs
    // to that same product.
    form->suiEdit1->SetText("7890000000011");
    form->GridEnter();
    EXPECT_EQ(quote->LastItemNumber, 1);
}

TEST_F(QuoteLines, QuickSaleClosesTheFormOnceAfterAnInclude)
{
    // Both flags are reached through the class and shared by its forms, so they are set at the
    // start and lowered at the end to keep quick sale out of other tests.
    TCadOrcamentoItemF::QuickSaleActive() = true;
    TCadOrcamentoItemF::QuickSaleDone() = false;
    vcltest::ShowForm(form.get());
    Search("");
    On(1);
    form->suiButton2Click(nullptr);
    EXPECT_EQ(form->Timer1->Interval(), 100);
    // Closing depends on the timer: once it fires, the form is hidden and QuickSaleDone is up.
    vcltest::FireTimer(form->Timer1);
    EXPECT_TRUE(TCadOrcamentoItemF::QuickSaleDone());
    EXPECT_FALSE(form->isVisible());
    TCadOrcamentoItemF::QuickSaleActive() = false;
    TCadOrcamentoItemF::QuickSaleDone() = false;
}

TEST_F(QuoteLines, IncrementalStartsWithSearchAnticipatesTheKey)
{
    vcltest::ShowForm(form.get());
    form->chkIncremental->SetChecked(true);
    form->rbIniciaCom->SetChecked(true);
    form->suiEdit1->SetText("C");
    // "C" in the box and the key "A" make a search for "CA". CADEADO VELHO starts that way too but
    // is inactive, so product 1 is the one result.
    form->localiza(QChar('A')); // the key typed, before it reaches the box
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{1}));
    form->suiEdit1->SetText("CA");
    // "CA" becomes "C", which still fits product 1 alone among the active ones.
    form->localiza(QChar(8)); // Backspace: the text less its last character
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO"), (QList<int>{1}));
    form->suiEdit1->SetText("");
    form->localiza(QChar(13)); // Enter on an empty box: every active product
    EXPECT_EQ(Listed(form->qryLocaliza, "COD_PRODUTO").size(), 3);
    // The count is padded with zeros to nine digits.
    EXPECT_EQ(form->lblEncontrados->Caption(), "Produtos encontrados: 000000003");
}

TEST_F(QuoteLines, TypingADescriptionMakesAServiceLine)
{
    vcltest::ShowForm(form.get());
    Search("CADEIRA");
    On(1);
    // Picking the product filled the description, so it is emptied before the user's own text is
    // typed.
    quote->tbOrcamentoItem->FieldByName("DESCRICAO")->Clear();
    vcltest::Type(form->DBEdit1, "montagem");
    // A data-aware edit passes its text to the field when it is left; this call does so without
    // moving the focus.
    form->DBEdit1->UpdateRecord();
    EXPECT_EQ(quote->tbOrcamentoItem->FieldByName("DESCRICAO")->AsString(), "MONTAGEM");
    EXPECT_EQ(quote->tbOrcamentoItem->FieldByName("TIPO_MOVIMENTACAO")->AsString(), "SERVIÇO");
    EXPECT_EQ(form->suiButton2->Caption(), "F5 - Incluir Serviço");
    EXPECT_EQ(form->lblDescricao->Caption(), "Descrição do Serviço*");
}

TEST_F(QuoteLines, LineDateBeforeTheQuoteIsRefused)
{
    vcltest::ShowForm(form.get());
    // The quote is dated today, so yesterday lies before it.
    quote->tbOrcamentoItem->FieldByName("DATA_PROPOSTA")->SetAsDateTime(rtl::IncDay(rtl::Date(), -1));
    vcltest::ExpectDialog("A data da proposta deve ser maior do que " + rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()));
    form->DateExit();
    // The refused date is cleared and not replaced by the earlier one.
    EXPECT_TRUE(quote->tbOrcamentoItem->FieldByName("DATA_PROPOSTA")->IsNull());
    quote->tbOrcamentoItem->FieldByName("DATA_PROPOSTA")->SetAsDateTime(rtl::Date());
    form->DateExit(); // the same day is accepted
    EXPECT_FALSE(quote->tbOrcamentoItem->FieldByName("DATA_PROPOSTA")->IsNull());
}

} // namespace
