// The document screen's datasets as it makes them and the row steps it hands to routines: how each
// kind of table writes, a detail that follows its master through its filter, a document query
// that opens on no document, the line grid's texts, the lines made from the columns, the last
// instalment balanced against the net amount shown, the payments' total and a change given up,
// the instalments' sum, what a receivable's post reads and the plan's expense on the header, the
// settlement a saved document opens at once, a money row's grid colour, the payment grid's texts,
// and what the start values and the instalments'
// input take from the company and the customer.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaParcelasRules.h"
#include "sales/CadVendaPgtoNfeRules.h"

#include <memory>

namespace {

namespace V = CadVendaConjuntos;
namespace PD = CadVendaParcelasDados;

using SaleDataSetSetup = SalesScreenTest;

// Each pass puts the stored text back to 'ITEM 1', posts 'NOVO' through a table built by
// NovaTabela and then reads the column with separate SQL. The stored value therefore tells a post
// that reached the database from one that was held back or refused: a cached Proprias table still
// shows 'NOVO' in its own row while the SQL finds 'ITEM 1'.
TEST_F(SaleDataSetSetup, EachKindOfTableWritesItsPostedLineItsOwnWayOrNotAtAll)
{
    Document(10);
    Line(10, 1);
    const struct {
        V::TLinhas rows;
        bool cached;
        // True just for Vista without cache: that kind hands its updates over, and with no cache
        // to hold the change the post has nowhere to put it. The cached rows of this list expect
        // the post itself to succeed.
        bool refused; // the post itself fails
        const char* stored;
    } cases[] = {
        {V::TLinhas::Proprias, false, false, "NOVO"},      {V::TLinhas::VistaGravada, false, false, "NOVO"},
        {V::TLinhas::Vista, false, true, "ITEM 1"},        {V::TLinhas::Proprias, true, false, "ITEM 1"},
        {V::TLinhas::VistaGravada, true, false, "ITEM 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rows) << " cached " << c.cached);
        // An earlier pass may have stored 'NOVO', which would make a later 'ITEM 1' check fail for
        // the wrong reason, so the text is reset before the table opens and reads it.
        st.Exec("UPDATE VENDAITEM SET SERVICO = 'ITEM 1'");
        const V::TTabela spec{"tbLinhas", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", nullptr, nullptr, false,
                              c.rows,     c.cached};
        std::unique_ptr<TTable> t(V::NovaTabela(*dadosF->Dados, spec, nullptr));
        EXPECT_EQ(t->Name, "tbLinhas");
        // Proprias writes its own rows. Both view kinds must report that their updates go to
        // someone else, whether cached or not, because this depends on the kind of rows and not on
        // the cache.
        EXPECT_EQ(t->UpdatesHandedOver(), c.rows != V::TLinhas::Proprias);
        t->Open();
        t->Edit();
        t->FieldByName("SERVICO")->SetAsString("NOVO");
        // A post that throws leaves the table in edit state, so the refused case must cancel
        // before the checks below. Without that the edit would still be open when the table is
        // destroyed.
        if (c.refused) {
            EXPECT_THROW(t->Post(), EDatabaseError);
            t->Cancel();
        } else {
            t->Post();
        }
        // Pending changes follow the cache flag alone. A direct post leaves nothing waiting, and
        // neither does the refused one once its edit is cancelled.
        EXPECT_EQ(t->UpdatesPending(), c.cached);
        EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM").toString(), c.stored);
        if (c.cached) t->CancelUpdates();
    }
}

// The header is the master and the lines are linked to it through a TDataSource. Moving the header
// is the single action between the cases, so a list that changes from {1} to {3} shows that the
// link narrows the lines without a reopen or refresh here.
TEST_F(SaleDataSetSetup, ADetailShowsItsMastersRowsThroughItsFilter)
{
    Document(10);
    Document(11);
    for (int code : {1, 2}) Line(10, code);
    Line(11, 3);
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE COD_VENDAITEM = 2");
    std::unique_ptr<TTable> header(V::NovaTabela(
        *dadosF->Dados, {"tbClientes", "VENDA", "NOTA_FISCAL", nullptr, nullptr, false, V::TLinhas::Proprias, false},
        nullptr));
    TDataSource source(header.get());
    // The index starts with NOTA_FISCAL, the column the link to the header uses, and COD_VENDAITEM
    // after it gives the lines their order within one document.
    std::unique_ptr<TTable> lines(V::NovaTabela(*dadosF->Dados,
                                                {"tbVendaItem", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", "NOTA_FISCAL",
                                                 "QTDECANCELADA IS NULL", true, V::TLinhas::Proprias, false},
                                                &source));
    header->Open();
    lines->Open();
    const struct {
        int document;
        std::vector<int> shown;
    } cases[] = {{10, {1}}, {11, {3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        ASSERT_TRUE(header->Locate("NOTA_FISCAL", c.document, {}));
        std::vector<int> shown;
        for (lines->First(); !lines->Eof(); lines->Next())
            shown.push_back(lines->FieldByName("COD_VENDAITEM")->AsInteger());
        EXPECT_EQ(shown, c.shown);
    }
    // The detail holds a pointer to the source, and the source one to the header, so the detail
    // goes first.
    lines.reset();
}

TEST_F(SaleDataSetSetup, ADocumentsQueryOpensOnNoDocumentAndKeepsItsChanges)
{
    // A row is stored under document -1 on purpose. If the new query's parameter were left null,
    // the comparison would match no row at all; finding this one shows that the parameter starts
    // at -1.
    st.Exec("INSERT INTO CAD_NFREF (NFREF_COFIGO, NOTA_FISCAL) VALUES (1, -1)");
    Document(10);
    st.Exec("INSERT INTO CAD_NFREF (NFREF_COFIGO, NOTA_FISCAL) VALUES (2, 10)");
    std::unique_ptr<TQuery> q(V::NovaConsulta(
        *dadosF->Dados, {"tbDevolucao", "SELECT * FROM CAD_NFREF WHERE NOTA_FISCAL = :pNotafiscal", true}));
    EXPECT_EQ(q->Name, "tbDevolucao");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NOTA_FISCAL")->AsInteger(), -1);
    // The query runs with the value the parameter has when it opens, so moving to document 10
    // takes a close, a new value and another open.
    q->Close();
    q->ParamByName("pNotafiscal").SetAsInteger(10);
    q->Open();
    q->Delete();
    // The deleted row is gone from the open query but waits in its cache: the count read by SQL is
    // still 1. CancelUpdates then drops the deletion, so nothing of it reaches the table.
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFREF WHERE NOTA_FISCAL = 10").toInt(), 1);
    q->CancelUpdates();

    std::unique_ptr<TQuery> later(V::NovaConsulta(*dadosF->Dados, {"qryNF", "", false}));
    EXPECT_TRUE(later->SQL.Text().trimmed().isEmpty());
    EXPECT_FALSE(later->CachedUpdates());
}

// TextosDaLinha changes what the fields display and leaves the stored values alone. It is attached
// in AfterOpen because it needs the fields of an open dataset, and it receives the business as a
// function and not as a fixed text.
TEST_F(SaleDataSetSetup, TheLineGridShowsTheContainerAndTheOrderWithItsLetter)
{
    Document(10);
    Line(10, 1);
    Line(10, 2);
    // The letter is stored with a trailing blank. The expected '45B' shows that it is trimmed
    // before it is joined to the order number.
    st.Exec("UPDATE VENDAITEM SET SERVICO = '123', VENDAITEM_OS = 45, VENDAITEM_LETRA = 'B ' WHERE COD_VENDAITEM = 1");
    TTable lines(dadosF->Dados);
    lines.TableName = "VENDAITEM";
    lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    QString business = "CAÇAMBAS";
    lines.AfterOpen = [&business](TDataSet* d) { V::TextosDaLinha(*d, [&business] { return business; }); };
    lines.Open();
    // With the business 'CAÇAMBAS' the stored '123' gets the word 'CAÇAMBA ' in front. With 'LOJA'
    // further down the same field shows the bare '123' again.
    EXPECT_EQ(lines.FieldByName("SERVICO")->DisplayText(), "CAÇAMBA 123");
    EXPECT_EQ(lines.FieldByName("VENDAITEM_OS")->DisplayText(), "45B");
    // The business is read when the text is, not when the lines opened.
    business = "LOJA";
    EXPECT_EQ(lines.FieldByName("SERVICO")->DisplayText(), "123");
    lines.Next();
    EXPECT_EQ(lines.FieldByName("VENDAITEM_OS")->DisplayText(), "");
}

TEST_F(SaleDataSetSetup, TheColumnsReplaceTheirEarlierLinesAndLeaveTypedOnes)
{
    Document(10);
    for (int code : {1, 2, 3}) Line(10, code);
    st.Exec("UPDATE VENDAITEM SET COLUNA = 'S' WHERE COD_VENDAITEM IN (1, 3)");
    TTable lines(dadosF->Dados);
    lines.TableName = "VENDAITEM";
    lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    // The replacement stays in the table's cache, so the CancelUpdates at the end gives it up and
    // the stored lines are not touched.
    lines.SetCachedUpdates(true);
    lines.Open();
    V::LancaColunas(lines, nullptr,
                    {{{"NOTA_FISCAL", 10}, {"COD_VENDAITEM", 4}, {"SERVICO", "PILAR"}, {"COLUNA", "S"}},
                     {{"NOTA_FISCAL", 10}, {"COD_VENDAITEM", 5}, {"SERVICO", "VIGA"}, {"COLUNA", "S"}}});
    QStringList shown;
    for (lines.First(); !lines.Eof(); lines.Next()) shown << lines.FieldByName("SERVICO")->AsString();
    EXPECT_EQ(shown, QStringList({"ITEM 2", "PILAR", "VIGA"}));
    lines.CancelUpdates();
}

// Three instalments of 33.33 make 99.99. Against a net of '100,00' the missing 0.01 goes to the
// last one, which becomes 33.34; against '99,99' the difference is zero and it stays 33.33. The
// net is passed as the text shown on screen, with a decimal comma.
TEST_F(SaleDataSetSetup, TheLastInstalmentTakesTheDifferenceToTheNetShown)
{
    Document(10);
    const struct {
        const char* net;
        double last;
    } cases[] = {{"100,00", 33.34}, {"", 33.33}, {"99,99", 33.33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        // Each case starts from three fresh rows, so a last instalment balanced earlier cannot
        // carry over into the next difference.
        st.Exec("DELETE FROM RECEBER");
        for (int n : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA) VALUES (?, 10, ?, 33.33)",
                    {n, n});
        TTable rows(dadosF->Dados);
        rows.TableName = "RECEBER";
        rows.IndexFieldNames = "NOTA_FISCAL;REC_CODIGO";
        rows.SetCachedUpdates(true);
        rows.Open();
        const std::vector<rtl::Currency> values = PD::Valores(rows, "VL_PARCELA");
        ASSERT_EQ(values.size(), 3u);
        PD::BalanceiaUltima(rows, values, c.net, 2);
        // Balancing has to visit the last row, yet the table must end on instalment 2, the number
        // passed as the last argument. This is checked before Last() below moves the cursor.
        EXPECT_EQ(rows.FieldByName("PARCELA")->AsInteger(), 2);
        rows.Last();
        EXPECT_DOUBLE_EQ(rows.FieldByName("VL_PARCELA")->AsFloat(), c.last);
        rows.CancelUpdates();
    }
}

TEST_F(SaleDataSetSetup, TheInstalmentsSumTheirValuesAndNothingWhileClosed)
{
    Document(10);
    for (int n : {1, 2, 3})
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA) VALUES (?, 10, ?, ?)",
                {n, n, n == 3 ? 33.34 : 33.33});
    TTable rows(dadosF->Dados);
    rows.TableName = "RECEBER";
    rows.IndexFieldNames = "NOTA_FISCAL;REC_CODIGO";
    // A closed table gives zero and no exception, so a caller may ask for the sum before the
    // instalments are open. Once open, 33.33 + 33.33 + 33.34 gives exactly 100, compared as
    // Currency and not as a floating value.
    EXPECT_EQ(PD::Soma(rows, "VL_PARCELA"), rtl::Currency());
    rows.Open();
    EXPECT_EQ(PD::Soma(rows, "VL_PARCELA"), rtl::Currency(100));
}

// AoGravar collects from three tables what the post of a receivable needs. Row 1 has no card
// number and takes the service of the document's first line; row 2 carries card number 77 and must
// not come back with 'ITEM 1'.
TEST_F(SaleDataSetSetup, AReceivablesPostReadsTheFirstLinesServiceUnlessItIsACards)
{
    Document(10);
    for (int code : {1, 2}) Line(10, code);
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, NR_CARTAO) VALUES (1, 10, 1, 5, NULL)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, NR_CARTAO) VALUES (2, 10, 2, 5, 77)");
    TTable header(dadosF->Dados), lines(dadosF->Dados), rows(dadosF->Dados);
    header.TableName = "VENDA";
    lines.TableName = "VENDAITEM";
    lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    rows.TableName = "RECEBER";
    rows.IndexFieldNames = "NOTA_FISCAL;REC_CODIGO";
    for (TTable* t : {&header, &lines, &rows}) t->Open();
    const struct {
        int row;
        const char* service;
    } cases[] = {{1, "ITEM 1"}, {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        lines.Last();
        ASSERT_TRUE(rows.Locate("REC_CODIGO", c.row, {}));
        EXPECT_EQ(PD::AoGravar(header, rows, lines).FirstService, c.service);
    }
    lines.Close();
    EXPECT_TRUE(PD::AoGravar(header, rows, lines).FirstService.isEmpty());
}

// The plan's interest is a percentage of the gross total and the surcharge is an amount per
// instalment: 1000 * 2.5% = 25, and with a surcharge of 1.5 over 3 instalments 25 + 4.5 = 29.5.
// The 7 already on the header is replaced, not added to.
TEST_F(SaleDataSetSetup, ThePlansExpenseOnTheHeaderTakesTheSurchargeOfEveryInstalment)
{
    Document(10);
    st.Exec("UPDATE VENDA SET TOTAL_BRUTO = 1000, NR_PARCELAS = 3, NOTA_VL_OUTRAS_DESP = 7");
    TTable header(dadosF->Dados);
    header.TableName = "VENDA";
    header.SetCachedUpdates(true);
    header.Open();
    const struct {
        double adicional;
        double expense;
    } cases[] = {{0, 25}, {1.5, 29.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adicional);
        CadVendaLeituras::TPlano plan;
        plan.Juros = rtl::Currency(2.5);
        plan.Adicional = rtl::Currency(c.adicional);
        // The routine writes into a row that the caller has put in edit state. The Cancel after
        // the check brings back the stored 7 for the next case.
        header.Edit();
        PD::GravaDespesaDoPlano(header, plan);
        EXPECT_DOUBLE_EQ(header.FieldByName("NOTA_VL_OUTRAS_DESP")->AsFloat(), c.expense);
        header.Cancel();
    }
}

TEST_F(SaleDataSetSetup, AMoneyRowsColourFollowsItsPaymentAndItsDueDate)
{
    Document(10);
    const QDate today = QDate::currentDate();
    TTable rows(dadosF->Dados);
    rows.TableName = "RECEBER";
    rows.IndexFieldNames = "NOTA_FISCAL;REC_CODIGO";
    rows.Open();
    // With no row to judge there is no colour at all, which differs from the plain colour that a
    // row with nothing special about it receives.
    EXPECT_FALSE(PD::CorDaLinha(rows, today)) << "no row";
    const struct {
        const char* received;
        int days;
        int colour; // received: orange; due: red; otherwise the plain colour
    } cases[] = {{"S", 5, 0xFF8000}, {"N", -1, 0x0000FF}, {"N", 0, 0x0000FF}, {"N", 5, 7}, {nullptr, 0, 7}};
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.received ? c.received : "null") << " " << c.days);
        const QVariant due = c.received ? QVariant(QDateTime(today.addDays(c.days), QTime(0, 0))) : QVariant();
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) "
                "VALUES (?, 10, 1, 5, ?, ?)",
                {++key, c.received ? QVariant(QString::fromLatin1(c.received)) : QVariant(), due});
        // The row was inserted by SQL after the table opened, so the table must read again before
        // Locate can find the new key.
        rows.Refresh();
        ASSERT_TRUE(rows.Locate("REC_CODIGO", key, {}));
        EXPECT_EQ(PD::CorDaLinha(rows, today, 7), c.colour);
    }
}

// Two steps are checked apart: TelaDaBaixa picks the dialog from the header and the user's right,
// and PedidoDeBaixa builds the request from the document's first receivable.
TEST_F(SaleDataSetSetup, ASavedDocumentOpensTheSettlementOfItsFirstRowWhenItIsDue)
{
    Document(10);
    const QDate today = QDate::currentDate();
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, DT_VENCIMENTO, COD_DEPARTAMENTO) "
            "VALUES (5, 10, 1, 40, ?, 1)",
            {QDateTime(today.addDays(-3), QTime(0, 0))});
    TTable header(dadosF->Dados);
    header.TableName = "VENDA";
    header.SetCachedUpdates(true);
    header.Open();
    const struct {
        const char* column;
        const char* value;
        bool userMay;
        const char* dialog;
    } cases[] = {{"FORMA_PAGAMENTO", "OUTRO", true, "TcadBaixaReceberF"},
                 {"FORMA_PAGAMENTO", "OUTRO", false, ""},
                 {"FORMA_PAGAMENTO", "RETIRADA", true, ""},
                 {"BO_ORCAMENTO", "S", true, ""},
                 {"ENTRADA_SAIDA", "ENTRADA", true, "TcadBaixaPagarF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.value << " " << c.userMay);
        // Each case changes one header column in an edit that is never posted, then cancels it.
        // The choice is thus made from the values in the edit buffer, and the header stands on its
        // stored values again when the request is built below.
        header.Edit();
        header.FieldByName(c.column)->SetAsString(QString::fromUtf8(c.value));
        EXPECT_EQ(PD::TelaDaBaixa(header, c.userMay), c.dialog);
        header.Cancel();
    }

    // The row fell due three days before today, which gives DaysLate 3. Passing a date four days
    // back places 'today' one day before the due date, and then no request comes back.
    const auto request = PD::PedidoDeBaixa(*dadosF->Dados, header, today);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->DocumentKey, 10);
    EXPECT_EQ(request->RowKey, 5);
    EXPECT_EQ(request->DaysLate, 3);
    EXPECT_EQ(request->Amount, rtl::Currency(40));
    EXPECT_TRUE(request->LockInterestAndDiscount);
    EXPECT_FALSE(PD::PedidoDeBaixa(*dadosF->Dados, header, today.addDays(-4))) << "not due yet";
}

TEST_F(SaleDataSetSetup, ThePaymentGridShowsTheCodesNamesAndTheAdministratorOfTheCnpj)
{
    // The administrator's CNPJ is stored with punctuation and the payment's as bare digits, so a
    // plain text comparison would not match them. The grid is expected to show the FANTASIA 'REDE
    // CARD' and not the NOME_RAZAO.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO, CPF_CNPJ) "
            "VALUES (5, 'REDE ADM LTDA', 'REDE CARD', 'ATIVO', 'S', '12.345.678/0001-95')");
    Document(10);
    st.Exec("INSERT INTO CAD_FORMAPGTONFE (FORMAPGTONFE_CODIGO, NOTA_FISCAL, FORMAPGTONFE_FORMA, FORMAPGTONFE_VALOR, "
            "FORMAPGTONFE_CNPJCARTAO, FORMAPGTONFE_BANDEIRA) VALUES (1, 10, '03', 1234.5, '12345678000195', '99')");
    TTable payments(dadosF->Dados);
    payments.TableName = "CAD_FORMAPGTONFE";
    payments.AfterOpen = [this](TDataSet* d) { PD::TextosDosPagamentos(*d, *dadosF->Dados); };
    payments.Open();
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_FORMA")->DisplayText(),
              CadVendaPgtoNfeRules::Celula(*dadosF->Dados, "FORMAPGTONFE_FORMA", "03"));
    // The comparison above would also pass if both sides were blank, so the text is checked to
    // hold something.
    EXPECT_FALSE(payments.FieldByName("FORMAPGTONFE_FORMA")->DisplayText().isEmpty());
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_CNPJCARTAO")->DisplayText(), "REDE CARD");
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_BANDEIRA")->DisplayText(), "OUTROS");
    // Just the display changes: the field's value is still the number that was stored. The trim
    // allows for padding in the column.
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_CNPJCARTAO")->AsString().trimmed(), "12345678000195");
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_VALOR")->DisplayText(), "1.234,50");
}

TEST_F(SaleDataSetSetup, ThePaymentsTotalLeavesTheFirstCurrentAndAGivenUpChangeGoesWhole)
{
    Document(10);
    for (int n : {1, 2, 3})
        st.Exec("INSERT INTO CAD_FORMAPGTONFE (FORMAPGTONFE_CODIGO, NOTA_FISCAL, FORMAPGTONFE_VALOR) VALUES (?, 10, ?)",
                {n, 10 * n});
    TTable payments(dadosF->Dados);
    payments.TableName = "CAD_FORMAPGTONFE";
    payments.IndexFieldNames = "FORMAPGTONFE_CODIGO";
    payments.SetCachedUpdates(true);
    // The table has not been opened at this point, and the total still comes out as 10 + 20 + 30 =
    // 60, so TotalPagamentos opens it. It then leaves the table open on the first payment, which
    // the loop below relies on.
    EXPECT_EQ(PD::TotalPagamentos(payments), rtl::Currency(60));
    EXPECT_EQ(payments.FieldByName("FORMAPGTONFE_CODIGO")->AsInteger(), 1);

    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        // One deletion goes to the cache and a second row is left in edit. With cached set,
        // DesfazAlteracao gives up both and 3 rows are back; without it just the open edit is
        // dropped, the deletion stays pending and 2 rows remain.
        payments.Delete();
        payments.Edit();
        payments.FieldByName("FORMAPGTONFE_VALOR")->SetAsFloat(99);
        PD::DesfazAlteracao(payments, cached);
        EXPECT_EQ(payments.State(), dsBrowse);
        EXPECT_EQ(payments.RecordCount(), cached ? 3 : 2);
        // After the uncached pass the deletion is still waiting. Dropping it here gives the next
        // pass its three rows again.
        payments.CancelUpdates();
        payments.First();
    }
    TTable closed(dadosF->Dados);
    closed.TableName = "CAD_FORMAPGTONFE";
    EXPECT_NO_THROW(PD::DesfazAlteracao(closed, true));
}

TEST_F(SaleDataSetSetup, TheStartValuesAndTheInstalmentsInputReadTheCompanyAndTheCustomer)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', EMPRESA_COD_CONSUMIDOR = 1, APROVARAPRAZO = 'S'");
    // The company query was read before the UPDATE above, so it is closed and positioned anew to
    // pick up the changed columns.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    SalesScreens::TCheckinStay stay;
    stay.Active = true;
    stay.Customer = 5;
    stay.Guests = "ANA";
    const auto start = CadVendaComandos::TValoresInicio::FromRows(dadosF->qryEmpresa, stay);
    EXPECT_EQ(start.Consumidor, "1");
    EXPECT_TRUE(start.Hotel);
    EXPECT_TRUE(start.CheckIn);
    EXPECT_EQ(start.CheckInCliente, 5);
    EXPECT_EQ(start.Hospedes, "ANA");
    // Without a company query and without an active stay the values fall back to blanks and false,
    // so the caller needs no null check of its own.
    const auto none = CadVendaComandos::TValoresInicio::FromRows(nullptr, {});
    EXPECT_TRUE(none.Consumidor.isEmpty());
    EXPECT_FALSE(none.Hotel || none.CheckIn);

    // The company's consumer on a closed document is refused like a blocked customer.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        CadVendaParcelasPlano::TGeracaoEntrada in;
        // Customer 1 is the consumer registered on the company above, so the blocked flag depends
        // here on whether the document is open: true when closed, false when open.
        in.Customer = 1;
        in.Open = open;
        CadVendaParcelasPlano::DaEmpresa(in, dadosF->qryEmpresa, nullptr);
        EXPECT_TRUE(in.Fatos == CadVendaDatasRules::FatosDoRamo("HOTEL"));
        EXPECT_TRUE(in.AprovarAPrazo);
        EXPECT_EQ(in.CustomerBlocked, !open);
    }

    const struct {
        const char* group;
        int filter;
    } cases[] = {{"7", 7}, {"NULL", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        TQuery customer(dadosF->Dados);
        // RDB$DATABASE is Firebird's one-row system table, so this yields one customer row without
        // storing one. The CAST gives even the NULL case an integer column. Group 7 becomes filter
        // 7, and a null group becomes -1 and not 0.
        customer.SQL.SetText(
            QStringLiteral("SELECT CAST(%1 AS INTEGER) AS GRUPOCLI_CODIGO FROM RDB$DATABASE").arg(c.group));
        customer.Open();
        const auto request = CadVendaParcelasPlano::PedidoDePlano("PLANO", &customer);
        EXPECT_EQ(request.SearchText, "PLANO");
        EXPECT_EQ(request.GroupFilter, c.filter);
    }
}

} // namespace
