// The document screen's header and partner steps over plain datasets, without the screen: the
// totals an edit shows, a new document's first columns, the list's row taken by the header, the
// list reopened on a register, the document shown and the summary's edit, a purchase's bare date
// and the partner checks before a fiscal document.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaCabecalhoDados.h"

namespace D = CadVendaCabecalhoDados;

namespace {

class SaleHeaderData : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, ESTADO = 'SP'");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_VL_LIMITE_MENSAL, CLI_CREDITO) VALUES "
                "(2, 'ATIVO DOIS', 'ATIVO', 300, 50)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (3, 'CONVÊNIO', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (4, 'INATIVO', 'INATIVO')");
        Document(10);
        headerTable = std::make_unique<TTable>(dadosF->Dados);
        listQuery = std::make_unique<TQuery>(dadosF->Dados);
        headerTable->TableName = "VENDA";
        headerTable->Open();
    }
    void TearDown() override
    {
        listQuery.reset();
        headerTable.reset();
        SalesScreenTest::TearDown();
    }
    TDatabase& Db() { return *dadosF->Dados; }
    // The customer list as the screen keeps it, its after-scroll counted.
    TQuery& OpenList()
    {
        listQuery->SQL.SetText("select * from CLIENTES where COD_CLIENTE = 1");
        listQuery->Open();
        listQuery->AfterScroll = [this](TDataSet*) { ++scrolls; };
        return *listQuery;
    }

    std::unique_ptr<TTable> headerTable;
    std::unique_ptr<TQuery> listQuery;
    int scrolls = 0;
};

} // namespace

TEST(SaleHeaderSteps, TheEditsTotalsAndANewDocumentsFirstColumns)
{
    const struct {
        double rest, other;
        bool instalments;
        QStringList want; // sale, interest, net, instalments
    } cases[] = {
        {150.5, 20.25, true, {"130,25", "20,25", "150,50", "150,50"}},
        {150.5, 20.25, false, {"130,25", "20,25", "150,50", "0,00"}},
        {1234567.891, 0, true, {"1.234.567,89", "0,00", "1.234.567,89", "1.234.567,89"}},
        {10, 12.5, true, {"-2,50", "12,50", "10,00", "10,00"}},
    };
    for (const auto& c : cases) {
        const D::TTotaisEdicao t = D::TotaisEdicao(c.rest, c.other, c.instalments);
        EXPECT_EQ((QStringList{t.Venda, t.Juros, t.Liquido, t.Parcelas}), c.want) << c.rest << " " << c.instalments;
    }
    auto columns = [](bool stay) {
        QStringList out;
        for (const auto& [column, value] : D::Iniciais(stay).Columns())
            out << QString::fromLatin1(column) + "=" + (value.isNull() ? "null" : value.toString());
        return out;
    };
    EXPECT_EQ(columns(true), (QStringList{"COD_FUNCIONARIO=null", "NOTA_SONFE=S", "BO_LOCACAO=N"}));
    EXPECT_EQ(columns(false), (QStringList{"COD_FUNCIONARIO=null", "BO_LOCACAO=N"}));
}

// Only an edited header takes the list's row, and the grid's row only when it names another register.
TEST_F(SaleHeaderData, TheListsRowIsTakenOnlyByAnEditedHeader)
{
    TTable& header = *headerTable;
    EXPECT_FALSE(D::Toma(header, false, 2));
    EXPECT_EQ(header.FieldByName("COD_CLIENTE")->AsInteger(), 1);
    header.Edit();
    EXPECT_TRUE(D::Toma(header, true, 3));
    EXPECT_EQ(header.FieldByName("COD_FORNECEDOR")->AsInteger(), 3);
    EXPECT_EQ(header.FieldByName("COD_CLIENTE")->AsInteger(), 1);

    int changes = 0;
    header.FieldByName("COD_CLIENTE")->OnChange = [&](TField*) { ++changes; };
    TQuery& list = OpenList();
    const struct {
        const char* sql;
        int changes;
        int customer;
    } rows[] = {
        {"select * from CLIENTES where COD_CLIENTE = 1", 0, 1},                             // the header's own
        {"select COD_CLIENTE, '' as NOME_RAZAO from CLIENTES where COD_CLIENTE = 2", 0, 1}, // no name
        {"select * from CLIENTES where COD_CLIENTE = 2", 1, 2},
    };
    for (const auto& r : rows) {
        list.Close();
        list.SQL.SetText(r.sql);
        list.Open();
        D::TomaDaGrade(header, false, list);
        EXPECT_EQ(changes, r.changes) << r.sql;
        EXPECT_EQ(header.FieldByName("COD_CLIENTE")->AsInteger(), r.customer) << r.sql;
    }
    header.Cancel();
    D::TomaDaGrade(header, false, list);
    EXPECT_EQ(header.FieldByName("COD_CLIENTE")->AsInteger(), 1);
}

// The list reopened on every active register, quietly; an inactive one is not there.
TEST_F(SaleHeaderData, TheListReopensQuietlyOnARegister)
{
    TQuery& list = OpenList();
    const D::TNaLista found = D::NaLista(list, 2);
    EXPECT_TRUE(found.Encontrado);
    EXPECT_EQ(found.Nome, "ATIVO DOIS");
    EXPECT_EQ(found.LimiteMensal, rtl::Currency(300));
    EXPECT_EQ(found.Credito, rtl::Currency(50));
    EXPECT_EQ(list.FieldByName("COD_CLIENTE")->AsInteger(), 2);
    const D::TNaLista inactive = D::NaLista(list, 4);
    EXPECT_FALSE(inactive.Encontrado);
    EXPECT_TRUE(inactive.Nome.isEmpty());
    EXPECT_EQ(scrolls, 0);
    ASSERT_TRUE(list.AfterScroll);
    list.First();
    EXPECT_EQ(scrolls, 1);
    // The list stands on the header's customer.
    list.Last();
    D::NoCliente(list, *headerTable);
    EXPECT_EQ(list.FieldByName("COD_CLIENTE")->AsInteger(), 1);
}

// The header's customer looked up in the list: one the list holds stays, one it does not (an
// inactive register) leaves the header, written with the screen busy.
TEST_F(SaleHeaderData, AHeadersCustomerOutsideTheListLeavesTheHeader)
{
    TQuery& list = OpenList();
    TTable& header = *headerTable;
    bool busy = false;
    bool busyOnChange = false;
    header.FieldByName("COD_CLIENTE")->OnChange = [&](TField*) { busyOnChange = busy; };
    header.Edit();
    header.FieldByName("COD_CLIENTE")->SetAsInteger(2);
    const D::TNaLista found = D::NaLista(list, header, busy);
    EXPECT_TRUE(found.Encontrado);
    EXPECT_EQ(found.Nome, "ATIVO DOIS");
    EXPECT_EQ(header.FieldByName("COD_CLIENTE")->AsInteger(), 2);
    EXPECT_FALSE(busyOnChange);
    header.FieldByName("COD_CLIENTE")->SetAsInteger(4);
    EXPECT_FALSE(D::NaLista(list, header, busy).Encontrado);
    EXPECT_TRUE(header.FieldByName("COD_CLIENTE")->IsNull());
    EXPECT_TRUE(busyOnChange);
    EXPECT_FALSE(busy);
    header.Cancel();
}

// The header turns to a document with the screen busy, read again when asked.
TEST_F(SaleHeaderData, TheShownDocumentIsFilteredQuietlyAndReadAgainWhenAsked)
{
    Document(11);
    TTable& header = *headerTable;
    bool busy = false;
    std::vector<bool> seen;
    TDataSource source(&header);
    source.OnDataChange = [&](TDataSource*, TField*) { seen.push_back(busy); };
    D::MostraDocumento(header, 11, busy);
    EXPECT_EQ(header.FieldByName("NOTA_FISCAL")->AsInteger(), 11);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen, std::vector<bool>(seen.size(), true));
    EXPECT_FALSE(busy);
    st.Exec("UPDATE VENDA SET OBSERVACAO = 'DE FORA' WHERE NOTA_FISCAL = 11");
    D::MostraDocumento(header, 11, busy);
    EXPECT_NE(header.FieldByName("OBSERVACAO")->AsString(), "DE FORA");
    D::MostraDocumento(header, 11, busy, true);
    EXPECT_EQ(header.FieldByName("OBSERVACAO")->AsString(), "DE FORA");
    EXPECT_FALSE(busy);
    source.OnDataChange = nullptr;
}

// A purchase keeps the date only, and shows it so; a sale keeps and shows the time.
TEST_F(SaleHeaderData, APurchaseKeepsTheDateOnly)
{
    TTable& header = *headerTable;
    const double moment = 46000.75;
    for (const char* direction : {"ENTRADA", "SAÍDA"}) {
        header.Edit();
        header.FieldByName("ENTRADA_SAIDA")->SetAsString(direction);
        header.FieldByName("DT_VENDA")->SetAsDateTime(moment);
        D::DataDaCompra(header);
        D::FormatoData(header);
        const bool purchase = QString(direction) == "ENTRADA";
        EXPECT_EQ(header.FieldByName("DT_VENDA")->AsDateTime(), purchase ? 46000 : moment) << direction;
        EXPECT_EQ(header.FieldByName("DT_VENDA")->DisplayFormat, purchase ? "DD/MM/YY" : "DD/MM/YY HH:MM") << direction;
        header.Cancel();
    }
}

// The partner checks before a fiscal document: the CFOP of the other destination, the agreement's
// register, the header's register taken as read, and the walk-in refusal.
TEST_F(SaleHeaderData, ThePartnerChecksOfAFiscalDocument)
{
    Line(10, 1);
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '6.102' WHERE NOTA_FISCAL = 10");
    const struct {
        const char* what;
        QString kind;
        int customer, agreement;
        CadVendaLeituras::TClienteFiscal proprio;
        bool cfop;
        int partner;
        QString partnerUf; // the register checked: the header's as handed over ("MG") or read ("")
        QString refusal;
    } cases[] = {
        {"an out-of-state line for a customer at home", "NFE", 2, 0, {"2", "SP", {}}, true, 0, "", ""},
        {"a customer of another state", "NFE", 2, 0, {"2", "MG", {}}, false, 2, "MG", ""},
        {"the agreement's register", "NFE", 2, 3, {"2", "MG", {}}, false, 3, "", ""},
        {"the walk-in", "NFE", 1, 0, {"1", "MG", {}}, false, 1, "MG", "Não é possível fazer nf-e para consumidor!"},
        {"a transport document looks at no line",
         "CTE",
         2,
         0,
         {"2", "SP", {}},
         false,
         2,
         "SP",
         "Não é possível fazer ct-e para consumidor!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = 10", {c.customer});
        st.Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = ? WHERE COD_CLIENTE = ?",
                {c.agreement ? QVariant(c.agreement) : QVariant(), c.customer});
        const D::TChecagem got = D::Checagem(Db(), {c.kind, 10, c.customer, c.proprio, "1", "1", "SP"});
        EXPECT_EQ(got.CfopErrado, c.cfop);
        if (c.cfop) continue;
        EXPECT_EQ(got.Parceiro.toInt(), c.partner);
        EXPECT_EQ(got.Cadastro.Codigo, QString::number(c.partner));
        EXPECT_EQ(got.Cadastro.Uf, c.partnerUf);
        EXPECT_EQ(got.Recusa, c.refusal);
    }
}

// A partner edit left: its text against the list's row and the partner the header holds.
TEST_F(SaleHeaderData, APartnerEditLeftKeepsTakesOrClearsItsText)
{
    using S = D::TSaida;
    TQuery& list = *listQuery;
    const struct {
        const char* what;
        int listed; // the list's row; 0: closed, -1: open and empty
        bool supplier;
        QString text;
        S want;
    } cases[] = {
        {"no list, a customer held", 0, false, "ALGUÉM", S::Fica},
        {"no list, no supplier held", 0, true, "ALGUÉM", S::Apaga},
        {"no list, nothing typed", 0, true, "", S::Fica},
        {"an empty list, no supplier held", -1, true, "ALGUÉM", S::Apaga},
        {"the row's name", 2, false, "ATIVO DOIS", S::Toma},
        {"the row's name for the supplier", 2, true, "ATIVO DOIS", S::Toma},
        {"another text, another customer held", 2, false, "OUTRO", S::ApagaQuieto},
        {"another text, the row's customer held", 1, false, "OUTRO", S::Fica},
    };
    for (const auto& c : cases) {
        list.Close();
        if (c.listed != 0) {
            list.SQL.SetText("select * from CLIENTES where COD_CLIENTE = :pCliente");
            list.ParamByName("pCliente").SetValue(c.listed);
            list.Open();
        }
        EXPECT_EQ(D::Saida(*headerTable, list, c.supplier, c.text), c.want) << c.what;
    }
}

// The header's details follow its document; with none shown they open on no document, and one that
// cannot open stays closed without keeping the others from opening.
TEST_F(SaleHeaderData, TheDetailsFollowTheShownDocument)
{
    Line(10, 1);
    TQuery lines(dadosF->Dados), broken(dadosF->Dados);
    lines.SQL.SetText("select * from VENDAITEM where NOTA_FISCAL = :pNotafiscal");
    broken.SQL.SetText("select * from NO_SUCH_TABLE where NOTA_FISCAL = :pNotafiscal");
    EXPECT_EQ(D::ReabreDetalhes(*headerTable, {&broken, &lines}).toInt(), 10);
    EXPECT_FALSE(broken.Active());
    ASSERT_TRUE(lines.Active());
    EXPECT_EQ(lines.RecordCount(), 1);
    headerTable->SetFilter("NOTA_FISCAL=99");
    headerTable->SetFiltered(true);
    EXPECT_TRUE(D::ReabreDetalhes(*headerTable, {&lines}).isNull());
    ASSERT_TRUE(lines.Active());
    EXPECT_TRUE(lines.IsEmpty());
}

// The plan the header names, none without a code or for a code no plan has.
TEST_F(SaleHeaderData, TheHeadersPaymentPlan)
{
    st.Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS, FORMAPGTO_JUROS) "
            "VALUES (5, '3X', 3, 2.5)");
    const struct {
        QVariant code;
        int want, instalments;
    } cases[] = {{QVariant(), -1, 0}, {0, -1, 0}, {5, 5, 3}, {9, -1, 0}};
    for (const auto& c : cases) {
        st.Exec("UPDATE VENDA SET FORMAPGTO_CODIGO = ? WHERE NOTA_FISCAL = 10", {c.code});
        headerTable->Refresh();
        const CadVendaLeituras::TPlano p = D::PlanoDoCabecalho(Db(), *headerTable);
        EXPECT_EQ(p.Codigo, c.want) << c.code.toString().toStdString();
        EXPECT_EQ(p.Parcelas, c.instalments) << c.code.toString().toStdString();
    }
}

// What a post writes besides the header's defaults: a sale's approval when the company asks for it,
// and a new document's definitive number in the column of its kind.
TEST_F(SaleHeaderData, ThePostsApprovalAndDefinitiveNumber)
{
    TTable& header = *headerTable;
    TQuery noInstalments(dadosF->Dados);
    const struct {
        const char* direction;
        bool asked, written;
    } approvals[] = {{"SAÍDA", true, true}, {"SAÍDA", false, false}, {"ENTRADA", true, false}};
    for (const auto& a : approvals) {
        header.Edit();
        header.FieldByName("ENTRADA_SAIDA")->SetAsString(a.direction);
        header.FieldByName("VENDA_APROVADO")->SetAsString("X");
        D::Aprovacao(header, &noInstalments, a.asked);
        EXPECT_EQ(header.FieldByName("VENDA_APROVADO")->AsString() != "X", a.written) << a.direction << a.asked;
        header.Cancel();
    }
    const struct {
        const char* what;
        bool inserting;
        QString open;
        bool typed;
        const char* numbered; // the column that takes a number; null: none
    } numbers[] = {
        {"a new sale", true, "N", false, "NF"},
        {"a new quote", true, "S", false, "NR_ORCAMENTO"},
        {"a typed number", true, "N", true, nullptr},
        {"an altered sale", false, "N", false, nullptr},
    };
    for (const auto& n : numbers) {
        if (n.inserting) {
            header.Append();
            header.FieldByName("NOTA_FISCAL")->SetAsInteger(20);
            header.FieldByName("ENTRADA_SAIDA")->SetAsString("SAÍDA");
        } else {
            header.Edit();
            header.FieldByName("NF")->Clear();
        }
        header.FieldByName("BO_ORCAMENTO")->SetAsString(n.open);
        D::NumeroDefinitivo(Db(), header, n.typed);
        for (const char* column : {"NF", "NR_ORCAMENTO"})
            EXPECT_EQ(!header.FieldByName(column)->IsNull(), n.numbered && QString(column) == n.numbered)
                << n.what << " " << column;
        header.Cancel();
    }
}
