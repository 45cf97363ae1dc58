// Customer and supplier picking on the document screen against a real database: the search with
// its three conditions, the partner's effects (credit panel, tax warning), the partner checks
// before a fiscal document, the partners a shown document names, and the new customer's pre-fill
// from the observation.

#include "SalesFixture.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"

namespace {

namespace R = CadVendaRules;

// Fixture for the picking tests: each test starts with a logged-in screen environment, a trading
// company in SP and register 1 as the consumer. Tests add registers with Customer, open a new
// document with Shown or an existing one through main's open request, drive the edits and the
// header, then compare the screen, the header and the list query. Tests that loop over screens
// give the header up and reset `screen` before the next pass.
class SaleCustomers : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // The cases lean on these values: register 1 is the consumer that fiscal checks refuse and
        // customer lists show, and SP makes a customer from RJ an out-of-state one for a line with
        // CFOP 5.102.
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', EMPRESA_COD_CONSUMIDOR = 1, ESTADO = 'SP', CRT = '3 - REGIME "
                "NORMAL'");
        dadosF->DepartmentCode = 1;
        Business("COMÉRCIO");
    }
    // Inserts an active register. `columns` names the further columns and `extra` their values, in
    // the same order and number, because each value only adds one placeholder. The status is fixed
    // at 'ATIVO', so tests that need an inactive register write their own INSERT or update the row
    // afterwards.
    void Customer(int code, const QString& name, const QVariantList& extra = {}, const QString& columns = {})
    {
        // With two extra values and "CPF_CNPJ, CELULAR" the statement ends in VALUES (?, ?,
        // 'ATIVO', ?, ?), and the bound list is code, name, document, phone. With no extras both
        // additions are empty and two placeholders remain.
        QString sql = "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS" +
                      (columns.isEmpty() ? "" : ", " + columns) + ") VALUES (?, ?, 'ATIVO'" +
                      QString(", ?").repeated(extra.size()) + ")";
        st.Exec(sql, QVariantList{code, name} + extra);
    }
    // Walks the picker's list to its end and returns the codes in text order, so a comparison does
    // not depend on the order of the query. The walk moves the list's cursor and leaves it at Eof.
    QStringList Listed(TcadVendaF& f)
    {
        QStringList out;
        for (f.qryListaClientes->First(); !f.qryListaClientes->Eof(); f.qryListaClientes->Next())
            out << f.qryListaClientes->FieldByName("COD_CLIENTE")->AsString();
        out.sort();
        return out;
    }
    // Opens the screen on a new document. The state is tested with EXPECT because a function that
    // returns a value cannot use ASSERT; a wrong state is therefore reported and the test goes on.
    TcadVendaF& Shown()
    {
        TcadVendaF& f = Screen();
        vcltest::ShowForm(&f);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        return f;
    }
};

TEST_F(SaleCustomers, SearchByNameCodePrefixDocumentAndPhone)
{
    Customer(2, "João da Silva", {"12345678901", "551199998888"}, "CPF_CNPJ, CELULAR");
    // The search for this register types 70 characters, 58 times A and then 12 times B, and must
    // still find it: what follows the 58th character may not count against a match.
    Customer(3, QString(58, 'A'));
    Customer(12, "FORNECEDOR DOZE", {"S"}, "CLI_FOR_SN");
    Customer(123, "FORNECEDOR CENTO", {"S"}, "CLI_FOR_SN");
    Customer(45, "FORNECEDOR QUARENTA", {"S"}, "CLI_FOR_SN");
    // 1200 also begins with 12 but is no supplier, so the supplier search for "12" must leave it
    // out. On the customer side it is found by its whole code.
    Customer(1200, "CLIENTE MIL E DUZENTOS");
    // An inactive register, which the Page Down list further down has to leave out.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (9, 'INATIVO', 'INATIVO')");
    TcadVendaF& f = Shown();
    const struct {
        bool supplier;
        QString text;
        QStringList found;
    } cases[] = {
        {false, "JOAO", {"2"}},
        {false, QString(58, 'A') + QString(12, 'B'), {"3"}}, // names with the first 58 characters
        {true, "12", {"12", "123"}},                         // supplier codes beginning with 12, nothing else
        {false, "12345678901", {"2"}},                       // a CPF: no code
        {false, "551199998888", {"2"}},                      // a phone: no code
        {false, "1200", {"1200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TEdit* edit = c.supplier ? f.edtFornecedor : f.edtCliente;
        // Both edits fill the same list query, so each case enters its own edit before typing, as
        // a user would.
        edit->OnEnter(edit);
        edit->SetText(c.text);
        EXPECT_EQ(Listed(f), c.found);
        // Emptied after each case so that no search text is left in one edit while the next case
        // types in the other, and so that Page Down below meets an empty customer edit.
        edit->SetText(QString());
    }
    // Page Down in an empty customer edit lists every active register.
    f.edtCliente->OnEnter(f.edtCliente);
    // Hidden beforehand, so that finding it visible afterwards proves that the key opened it.
    f.suiDBGrid3->SetVisible(false);
    Word key = VK_NEXT;
    f.edtCliente->OnKeyDown(f.edtCliente, key, {});
    // The codes are sorted as text, which puts 1200 before 123 and 2. Suppliers are listed too,
    // register 1 comes from the fixture's database, and 9 is absent because it is inactive.
    EXPECT_EQ(Listed(f), (QStringList{"1", "12", "1200", "123", "2", "3", "45"}));
    EXPECT_TRUE(f.suiDBGrid3->Visible());
    GiveUpHeader(*f.tbClientes);

    // The parameters are cut to length before they reach the query: 70 letters become 60 for the
    // name and 20 for the phone.
    const R::TCustomerSearch p = R::CustomerSearchParams(QString(70, 'X'));
    EXPECT_EQ(p.Razao.size(), 60);
    EXPECT_EQ(p.Telefone.size(), 20);
    // Eleven digits are more than a 32-bit integer can hold, so the code parameter stays null and
    // such text can match only by the other conditions. "1200" is short enough to give a code as
    // well.
    EXPECT_TRUE(R::CustomerSearchParams("12345678901").Codigo.isNull());
    EXPECT_EQ(R::CustomerSearchParams("1200").Codigo.toInt(), 1200);
}

TEST_F(SaleCustomers, TheShownDocumentsPartnersAreReadByTheirKind)
{
    namespace L = CadVendaLeituras;
    Customer(7, "ANA");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'BETO', 'INATIVO')");
    TDatabase& db = *dadosF->Dados;
    // The arguments are the document's customer, the consumer's code, the name typed on the
    // document and the supplier. Customer and consumer are both 1 here, so the typed name decides
    // between a walk-in and the consumer's own register.
    L::TParceiros p = L::Parceiros(db, "1", "1", "MARIA", "7");
    EXPECT_TRUE(p.SemCadastro) << "the consumer register with a typed name is a walk-in";
    EXPECT_EQ(p.Cliente, "MARIA");
    // These are optionals, so the test asks whether they hold a value at all. A lookup that failed
    // would hold false and would be caught here too.
    EXPECT_FALSE(p.ClienteEncontrado || p.ListaCliente) << "a walk-in is not looked up";
    EXPECT_EQ(p.Fornecedor, "ANA");
    EXPECT_TRUE(p.FornecedorEncontrado);
    // The same consumer without a typed name is read like a registered customer: its name comes
    // from the register and the list is to open on 1.
    p = L::Parceiros(db, "1", "1", "", "8");
    EXPECT_FALSE(p.SemCadastro);
    EXPECT_EQ(p.Cliente, "CONSUMIDOR");
    EXPECT_EQ(p.ListaCliente, std::optional<int>(1));
    EXPECT_TRUE(p.Fornecedor.isEmpty());
    EXPECT_FALSE(p.FornecedorEncontrado) << "an inactive supplier is not found";
    // Register 8 is inactive and is not the consumer, so the typed name "MARIA" is not used in its
    // place and the customer's name stays empty.
    p = L::Parceiros(db, "8", "1", "MARIA", "");
    // An optional holding false means looked up and not found, which differs from the empty
    // optional of the walk-in and of the document without a customer.
    EXPECT_EQ(p.ClienteEncontrado, std::optional<bool>(false));
    EXPECT_TRUE(p.Cliente.isEmpty());
    EXPECT_EQ(p.ListaCliente, std::optional<int>(8)) << "the list is opened on the customer all the same";
    p = L::Parceiros(db, "", "1", "", "");
    EXPECT_FALSE(p.ClienteEncontrado || p.ListaCliente || p.FornecedorEncontrado);
}

TEST_F(SaleCustomers, ThePartnersCreditPanelAndTaxWarning)
{
    Customer(2, "MARIA", {100, "39053344705"}, "CLI_CREDITO, CPF_CNPJ");
    // The panel splits the limit by what remains to be paid, and neither result goes below zero.
    // With a limit of 100, a remainder of 150 leaves 0 available and a debt of 50; a remainder of
    // 40 leaves 60 available and no debt.
    const struct {
        double remaining;
        const char *limit, *available, *debt;
    } cases[] = {{150, "100,00", "0,00", "50,00"}, {40, "100,00", "60,00", "0,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        TcadVendaF& f = Shown();
        // The amount goes in before the customer, because taking the customer is the step after
        // which the panel is read; the other way round the panel could be worked out without this
        // amount.
        WriteHeader(*f.tbClientes, "NOTA_TOT_RESTANTE", double(c.remaining));
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 2);
        EXPECT_TRUE(f.pnlInformacoes->Visible());
        EXPECT_EQ(f.lblLimiteAtual->Caption(), c.limit);
        EXPECT_EQ(f.lblLimiteDisponivel->Caption(), c.available);
        EXPECT_EQ(f.lblDebitoAtual->Caption(), c.debt);
        EXPECT_EQ(f.edtCliente->Text(), "MARIA");
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
    // The rows vary one input at a time. The document of zeros warns in red unless the customer is
    // the consumer. Tax substitution gives the same text under both regimes, but SemIcmsSt is set
    // for "1 - SIMPLES NACIONAL" and not for "3 - REGIME NORMAL".
    const struct {
        const char *substitute, *doc;
        bool consumer;
        const char* crt;
        const char* text;
        bool red, semSt;
    } warnings[] = {
        {"N", "00000000000", false, "3", "CPF/CNPJ INVÁLIDO", true, false},
        {"N", "00000000000", true, "3", "", false, false},
        {"N", "39053344705", false, "3", "", false, false},
        {"S", "39053344705", false, "1 - SIMPLES NACIONAL", "CLIENTE COM SUBSTITUIÇÃO TRIBUTÁRIA", false, true},
        {"S", "39053344705", false, "3 - REGIME NORMAL", "CLIENTE COM SUBSTITUIÇÃO TRIBUTÁRIA", false, false},
    };
    for (const auto& w : warnings) {
        SCOPED_TRACE(std::string(w.substitute) + w.doc + w.crt);
        const R::TTaxWarning t = R::TaxWarning(w.substitute, w.doc, w.consumer, w.crt);
        EXPECT_EQ(t.Text, w.text);
        EXPECT_EQ(t.Red, w.red);
        EXPECT_EQ(t.SemIcmsSt, w.semSt);
    }
    // Typing the name of a customer with a formally right CPF of zeros shows the red warning.
    Customer(4, "ZERO", {"00000000000"}, "CPF_CNPJ");
    TcadVendaF& f = Shown();
    f.edtCliente->OnEnter(f.edtCliente);
    // The list is made visible before typing, so that the row the search lands on is taken by the
    // header. "ZERO" matches register 4, and its code is then expected on the header without any
    // key being pressed.
    f.suiDBGrid3->SetVisible(true);
    f.edtCliente->SetText("ZERO");
    EXPECT_TRUE(f.lblAvisoCliente->Visible());
    EXPECT_EQ(f.lblAvisoCliente->Caption(), "CPF/CNPJ INVÁLIDO");
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 4);
    GiveUpHeader(*f.tbClientes);
}

// A customer taken by the header: its own employee only on a new document and only while the
// list stands on that customer; the consumer reads no supplier.
TEST_F(SaleCustomers, ATakenCustomerBringsItsEmployeeAndItsSupplierIsChecked)
{
    namespace L = CadVendaLeituras;
    Customer(2, "MARIA");
    Customer(12, "FORNECEDOR");
    TDatabase& db = *dadosF->Dados;
    // The list stands on `listed`, whose employee is 4.
    const struct {
        const char* name;
        int customer;
        // A null variant means that the document names no supplier. Code 99 is in no register,
        // which tells a supplier that was looked up in vain from one that was not read.
        QVariant supplier;
        bool inserting;
        const char* listed;
        std::optional<int> employee;
        // No value means that the supplier was not read and the edit is left alone; an empty name
        // means that it was read and not found, and then `cleared` is true. Supplier 99 gives the
        // empty name for customer 2 but no value for the consumer.
        std::optional<QString> supplierName;
        bool cleared;
    } cases[] = {
        {"a new document takes the list's employee", 2, 12, true, "2", 4, "FORNECEDOR", false},
        {"an edited document keeps its employee", 2, QVariant(), false, "2", std::nullopt, std::nullopt, false},
        {"the list on another customer gives none", 2, 99, true, "3", std::nullopt, "", true},
        {"the consumer takes the employee too but reads no supplier", 1, 99, true, "1", 4, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list's position and employee are passed in as plain values, so the rule is tested
        // without a screen. Customer 2 with the list on "3" gets no employee, although
        // FuncionarioLista is 4.
        const L::TParceiro p = L::Parceiro(db, {.Ramo = {},
                                                .Consumidor = "1",
                                                .Cliente = c.customer,
                                                .Fornecedor = c.supplier,
                                                .Inserindo = c.inserting,
                                                .FuncionarioLista = 4,
                                                .ClienteLista = c.listed});
        EXPECT_EQ(p.Funcionario, c.employee);
        EXPECT_EQ(p.Fornecedor, c.supplierName);
        EXPECT_EQ(p.LimpaFornecedor, c.cleared);
        EXPECT_TRUE(p.Essencia.isEmpty()) << "only a laundry shows the fragrance";
    }
}

// The partner applied shows the document's supplier when it is an active register and clears
// one that is not; the customer list stays on the customer.
TEST_F(SaleCustomers, TheSupplierShownIsAnActiveRegister)
{
    Customer(2, "MARIA");
    // The blanks around the name are deliberate: the edit must show it trimmed.
    Customer(12, " FORNECEDOR DOZE ", {"S"}, "CLI_FOR_SN");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_FOR_SN) VALUES (13, 'PARADO', 'INATIVO', "
            "'S')");
    // The three suppliers are an active register, an inactive one and a code that is in no
    // register. The last two must end alike, with an empty edit and a null code on the header.
    const struct {
        int supplier;
        const char* shown;
        bool kept;
    } cases[] = {{12, "FORNECEDOR DOZE", true}, {13, "", false}, {99, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier);
        TcadVendaF& f = Shown();
        // The supplier is written first because the write of the customer is what applies the
        // partner, and the supplier has to be on the header by then.
        WriteHeader(*f.tbClientes, "COD_FORNECEDOR", int(c.supplier));
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 2);
        EXPECT_EQ(f.edtFornecedor->Text(), c.shown);
        EXPECT_EQ(f.tbClientes->FieldByName("COD_FORNECEDOR")->IsNull(), !c.kept);
        EXPECT_EQ(f.edtCliente->Text(), "MARIA");
        EXPECT_EQ(f.qryListaClientes->FieldByName("COD_CLIENTE")->AsInteger(), 2);
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// A new laundry document takes the fragrance of the customer's last sale with an employee; a
// customer without one leaves the box unverified.
TEST_F(SaleCustomers, ANewLaundryDocumentTakesTheCustomersLastFragrance)
{
    Business("LAVANDERIA");
    Customer(2, "MARIA");
    Customer(3, "JOSE");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, COD_FUNCIONARIO, COM_ESSENCIA) VALUES (900, 2, 4, 'S')");
    // The later sale has employee 0 and the opposite answer. It must be passed over, so customer 2
    // gets 'S' from sale 900; taking simply the newest sale would give 'N'.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, COD_FUNCIONARIO, COM_ESSENCIA) VALUES (901, 2, 0, 'N')");
    // A null `essence` means that the header field must stay null. The unverified caption keeps
    // its trailing blank, which the comparison includes.
    const struct {
        int customer;
        const char* caption;
        TColor colour;
        const char* essence;
    } cases[] = {{2, "Com essência (verificado)", clBlue, "S"}, {3, "Com essência ", clBlack, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customer);
        TcadVendaF& f = Shown();
        // Set to null first, so that a value found afterwards can only have come with the
        // customer.
        WriteHeader(*f.tbClientes, "COM_ESSENCIA", QVariant());
        WriteHeader(*f.tbClientes, "COD_CLIENTE", int(c.customer));
        EXPECT_EQ(f.chkFaturaLocacao->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.chkFaturaLocacao->Font().Color(), c.colour);
        if (c.essence) EXPECT_EQ(f.tbClientes->FieldByName("COM_ESSENCIA")->AsString(), c.essence);
        else EXPECT_TRUE(f.tbClientes->FieldByName("COM_ESSENCIA")->IsNull());
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

TEST_F(SaleCustomers, PartnerChecksBeforeAFiscalDocument)
{
    st.Exec("UPDATE EMPRESA SET RNTRC = '12345678'");
    Business("COMÉRCIO");
    // 2: complete; 3: postal code of 7 digits; 4: no CPF.
    Customer(2, "COMPLETO", {"39053344705", "FÍSICA", "01310-100", "AV PAULISTA", "BELA VISTA"},
             "CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL");
    // "0131-100" has the hyphen but only seven digits, so the check has to count digits and not
    // just see that the field is filled.
    Customer(3, "CEP CURTO", {"39053344705", "FÍSICA", "0131-100", "AV PAULISTA", "BELA VISTA"},
             "CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL");
    Customer(4, "SEM CPF", {"FÍSICA", "01310-100", "AV PAULISTA", "BELA VISTA"},
             "TIPO_CLIENTE, CEP_RESIDENCIAL, ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL");
    Document(10);
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 2 WHERE NOTA_FISCAL = 10");
    Line(10, 1);
    Line(10, 2);
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '5.102' WHERE COD_VENDAITEM = 1");
    // CFOP 6.102 is for sales to another state and would fail the check. The cancelled quantity of
    // 1 takes this line out of it until the test clears that quantity.
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '6.102', QTDECANCELADA = 1 WHERE COD_VENDAITEM = 2");
    // Complete transport and manifest data.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) VALUES (5, 'MOTORISTA', '12345678909')");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('5002704', 'CAMPO GRANDE')");
    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_RENAVAM, VEIC_TARA_KG, "
            "VEIC_CAPACIDADE_KG, "
            "VEIC_CAPACIDADE_M3, VEIC_TP_CARROCERIA, VEIC_TP_RODADO) VALUES (7, 'CAMINHÃO', 'ABC-1234', '1', 1, 1, 1, "
            "'ABERTA', 'TOCO')");
    // The sender is register 1, the consumer, and that is the reason the CT-e is expected to be
    // refused. The other transport fields are filled so that no different message comes first.
    st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_MODELO, COD_REMETENTE, COD_MOTORISTA, "
            "CTE_PROD_PREDOMINANTE, COD_CFOP, "
            "CTE_VPREST, CTE_CHAVE_REF1) VALUES (1, 10, 57, 1, 5, 'AREIA', '5.353', 10, '1')");
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_MODELO, MDFE_CNPJ_CPF_CONTRATANTE, COD_IBGE_ORIGEM, "
            "COD_MOTORISTA, "
            "MDFE_TOT_VCARGA, MDFE_TOT_QCARGA, MDFE_TOT_CUNID, VEIC_CODINTERNO_TRACAO, COD_CHAVE_DESTINO_1) "
            "VALUES (1, 10, 58, '11222333000181', '5002704', 5, 100, 10, '02 - TON', 7, '1')");
    TcadVendaF& f = Screen();
    // The request and the number must be set before the form is shown, so that it opens on
    // document 10. Shown() would not do here, since it expects a new document.
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // Changes the customer in the database and refreshes the header from it. This goes round the
    // header's write path, so the checks meet a stored customer and not one just picked.
    auto customer = [&](int code) {
        st.Exec("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = 10", {code});
        f.tbClientes->Refresh();
    };

    // A cancelled line with an out-of-state CFOP is not looked at.
    f.ValidaCliente("NFE");
    EXPECT_TRUE(f.ClienteValido);
    // With the cancelled quantity gone, the 6.102 line counts again and the same customer is
    // refused.
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = NULL WHERE COD_VENDAITEM = 2");
    // Expected dialogs and forms are announced before the call, because they come up inside it,
    // and in the order in which they appear.
    vcltest::ExpectDialog("Favor corrigir o CFOP!");
    f.ValidaCliente("NFE");
    EXPECT_FALSE(f.ClienteValido);
    // Cancelled again, so that the later refusals come from the partner's data and not from this
    // line.
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE COD_VENDAITEM = 2");

    // The CT-e's sender is the consumer.
    vcltest::ExpectDialog("Não é possível fazer ct-e para consumidor!");
    f.ValidaCliente("CTE");
    EXPECT_FALSE(f.ClienteValido);

    // A complete manifest passes even for the consumer.
    customer(1);
    f.ValidaCliente("MDFE");
    EXPECT_TRUE(f.ClienteValido);
    vcltest::ExpectDialog("Não é possível fazer nf-e para consumidor!");
    f.ValidaCliente("NFE");
    EXPECT_FALSE(f.ClienteValido);
    // The checks may have left the header in edit. It is given up before customer() refreshes it
    // for the next case.
    if (CadVendaCabecalhoEscrita::Editando(*f.tbClientes)) GiveUpHeader(*f.tbClientes);

    // A 7-digit postal code is refused and the registration opened; closed unrepaired, both messages.
    customer(3);
    vcltest::ExpectDialog("Favor preencher o cep!");
    // The registration must open with the focus on the field that failed. It is closed with
    // mrCancel and nothing changed, so the second message about the mandatory data follows.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& c) { EXPECT_TRUE(c.FocusPostalCode); }, mrCancel);
    vcltest::ExpectDialog("Favor preencher os dados obrigatórios dos clientes!");
    f.ValidaCliente("NFE");
    EXPECT_FALSE(f.ClienteValido);

    customer(4);
    vcltest::ExpectDialog("Favor preencher o CPF!");
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& c) { EXPECT_TRUE(c.FocusDocument); }, mrCancel);
    vcltest::ExpectDialog("Favor preencher os dados obrigatórios dos clientes!");
    f.ValidaCliente("NFE");
    EXPECT_FALSE(f.ClienteValido);

    // Repaired in the registration: accepted.
    customer(3);
    vcltest::ExpectDialog("Favor preencher o cep!");
    // The repair is written while the registration is open, so acceptance proves that the register
    // is read again after it closes. The new value has eight digits and no hyphen; register 2
    // passed with the hyphen.
    vcltest::ExpectModal<TCadClientesF>(
        [&](TCadClientesF&) { st.Exec("UPDATE CLIENTES SET CEP_RESIDENCIAL = '01310100' WHERE COD_CLIENTE = 3"); },
        mrOk);
    f.ValidaCliente("NFE");
    EXPECT_TRUE(f.ClienteValido);
}

// A deactivated customer is out of the picker's list: the checks read its own register, never the
// row the list happens to stand on (here the first active one, whose CPF would be refused).
TEST_F(SaleCustomers, ADeactivatedCustomerIsCheckedByItsOwnRegister)
{
    const QString columns = "CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL";
    Customer(2, "AAA PRIMEIRO", {"123", "FÍSICA", "01310-100", "AV PAULISTA", "BELA VISTA"}, columns);
    Customer(5, "ZZ CEP CURTO", {"39053344705", "FÍSICA", "0131-100", "AV PAULISTA", "BELA VISTA"}, columns);
    Customer(6, "ZZ COMPLETO", {"39053344705", "FÍSICA", "01310-100", "AV PAULISTA", "BELA VISTA"}, columns);
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('33', 'RJ')");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3304557', '33', 'RIO')");
    // This register is complete and differs from 6 in its city and state. Those lead to RJ while
    // the company is in SP, which makes CFOP 5.102 the wrong one for it.
    Customer(7, "ZZ CARIOCA", {"39053344705", "FÍSICA", "01310-100", "AV PAULISTA", "BELA VISTA", "3304557", "33"},
             columns + ", COD_IBGE, COD_ESTADO");
    // Codes 5, 6 and 7 become inactive after being inserted as active. Register 2 stays in the
    // list, and its CPF "123" would bring a different refusal if the checks read the list's row.
    st.Exec("UPDATE CLIENTES SET CLI_STATUS = 'INATIVO' WHERE COD_CLIENTE > 2");
    Document(10);
    Line(10, 1);
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '5.102' WHERE COD_VENDAITEM = 1");
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);

    const struct {
        int customer;
        const char* refusal; // nullptr: accepted
        bool registration;   // the registration opened on the wrong field
    } cases[] = {
        {5, "Favor preencher o cep!", true},
        {6, nullptr, false},
        {7, "Favor corrigir o CFOP!", false}, // its state's UF, so a "5" line is of the wrong destination
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customer);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = 10", {c.customer});
        f.tbClientes->Refresh();
        if (c.refusal) vcltest::ExpectDialog(QString::fromUtf8(c.refusal));
        if (c.registration) {
            vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& r) { EXPECT_TRUE(r.FocusPostalCode); }, mrCancel);
            vcltest::ExpectDialog("Favor preencher os dados obrigatórios dos clientes!");
        }
        // One screen serves all three cases, and the expected result goes from refused to accepted
        // to refused, so ClienteValido has to be set anew on each call.
        f.ValidaCliente("NFE");
        EXPECT_EQ(f.ClienteValido, c.refusal == nullptr);
    }
}

// Plain TEST without the fixture: the pre-fill works on the memo's lines alone and needs neither
// database nor screen. The labels are taken from the top in a fixed order, and the first line must
// be the customer's or nothing is taken. Once the e-mail has been taken, a UF line after it stays
// in the memo.
TEST(NewCustomer, ObservationPrefill)
{
    const struct {
        const char* name;
        QStringList memo;
        bool taken;
        QString nameOut, doc, uf, email;
        QStringList remaining;
    } cases[] = {
        {"four lines",
         {"CLIENTE: JOSE", "CPF/CNPJ:12345678901", "UF:SP", "entregar de manhã"},
         true,
         " JOSE",
         "12345678901",
         "SP",
         "",
         {"entregar de manhã"}},
        {"e-mail before UF",
         {"CLIENTE: ANA", "CPF/CNPJ:1", "EMAIL:a@b.c", "UF:RJ", "resto"},
         true,
         " ANA",
         "1",
         "",
         "a@b.c",
         {"UF:RJ", "resto"}},
        {"no customer line", {"observação livre", "UF:SP"}, false, "", "", "", "", {"observação livre", "UF:SP"}},
        {"short memo", {"CLIENTE:X"}, true, "X", "", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const R::TObservationPrefill p = R::ObservationPrefill(c.memo);
        EXPECT_EQ(p.Taken, c.taken);
        // The result is an array read by position: 0 is the name, 1 the document, 5 the UF and 12
        // the e-mail. The name is what follows the colon, unchanged, so "CLIENTE: JOSE" gives "
        // JOSE" with its blank.
        EXPECT_EQ(p.Data[0], c.nameOut);
        EXPECT_EQ(p.Data[1], c.doc);
        EXPECT_EQ(p.Data[5], c.uf);
        EXPECT_EQ(p.Data[12], c.email);
        EXPECT_EQ(p.Remaining, c.remaining);
    }
}

// Return on the drop-down list takes its row for the edit the list serves, and a register just
// saved from the "Novo" beside an edit lands there the same way: the code on the header, the name
// in the edit, the list hidden.
TEST_F(SaleCustomers, ARowPickedOrJustRegisteredLandsOnTheEditItServes)
{
    Customer(2, "MARIA");
    Customer(3, "MARTA");
    Customer(12, "FORNECEDOR DOZE", {"S"}, "CLI_FOR_SN");
    Customer(13, "FORNECEDOR TREZE", {"S"}, "CLI_FOR_SN");
    const struct {
        bool supplier;
        const char* typed;
        std::pair<int, const char*> a, b; // the two registers the typed text lists
    } cases[] = {{true, "FORNECEDOR", {12, "FORNECEDOR DOZE"}, {13, "FORNECEDOR TREZE"}},
                 {false, "MAR", {2, "MARIA"}, {3, "MARTA"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier ? "supplier" : "customer");
        TcadVendaF& f = Shown();
        TEdit* edit = c.supplier ? f.edtFornecedor : f.edtCliente;
        // The field belongs to the current screen's header, so it is fetched again on each pass,
        // after the previous screen has been reset.
        TField* code = f.tbClientes->FieldByName(c.supplier ? "COD_FORNECEDOR" : "COD_CLIENTE");
        edit->OnEnter(edit);
        edit->SetText(c.typed);
        // The register the header does not hold yet is picked, the other one registered after.
        const auto [picked, pickedName] = code->AsInteger() == c.a.first ? c.b : c.a;
        // If typing left the header on 12, then 13 is picked and 12 registered; otherwise 12 is
        // picked and 13 registered. Either way both steps have to change the code, so neither can
        // pass on a value that was already there.
        const auto [saved, savedName] = code->AsInteger() == c.a.first ? c.a : c.b;
        // Moved to with the list hidden, so that only the key takes it.
        f.suiDBGrid3->SetVisible(false);
        ASSERT_TRUE(f.qryListaClientes->Locate("COD_CLIENTE", picked));
        // Confirms that moving the hidden list did not write the header; without this the Return
        // key below would prove nothing.
        ASSERT_NE(code->AsInteger(), picked);
        f.suiDBGrid3->SetVisible(true);
        Word key = VK_RETURN;
        f.suiDBGrid3->OnKeyDown(f.suiDBGrid3, key, {});
        // The handler sets the key to zero to show that it has used it up.
        EXPECT_EQ(key, 0);
        EXPECT_EQ(code->AsInteger(), picked);
        EXPECT_EQ(edit->Text(), pickedName);
        EXPECT_FALSE(f.suiDBGrid3->Visible());

        // The registration must know which edit it serves, and it hands its result back in the two
        // Saved fields. They are filled here directly, without saving a register.
        vcltest::ExpectModal<TCadClientesF>([&](TCadClientesF& r) {
            EXPECT_EQ(r.SupplierMode, c.supplier);
            r.SavedCustomerCode = saved;
            r.SavedCustomerName = savedName;
        });
        (c.supplier ? f.btnNovoFornecedor : f.suiButton13)->OnClick(nullptr);
        EXPECT_EQ(code->AsInteger(), saved);
        EXPECT_EQ(edit->Text(), savedName);
        EXPECT_FALSE(f.suiDBGrid3->Visible());
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

TEST_F(SaleCustomers, PictureWithLinesCreditPanelAndTheOpenList)
{
    Customer(2, "MARIA DAS GRAÇAS", {300, "39053344705", "11987654321"}, "CLI_CREDITO, CPF_CNPJ, CELULAR");
    Customer(3, "MARIO SOUZA");
    Document(10);
    // With a limit of 300 and 120 still to be paid, the picture shows a credit panel that has both
    // a used and an available part.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 2, NOTA_TOT_RESTANTE = 120 WHERE NOTA_FISCAL = 10");
    Line(10, 1);
    Line(10, 2);
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // This document was opened and not newly begun, so Comeca is called on the header before a
    // value is written to it.
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    WriteHeader(*f.tbClientes, "COD_CLIENTE", 2);
    EXPECT_TRUE(f.pnlInformacoes->Visible());
    f.edtCliente->OnEnter(f.edtCliente);
    f.suiDBGrid3->SetVisible(true);
    f.edtCliente->SetText("MAR");
    // "MAR" fits both MARIA and MARIO, so the picture shows an open list with more than one row.
    EXPECT_EQ(f.qryListaClientes->RecordCount(), 2);
    // Taken before the header is given up, while the panel and the list are still open.
    vcltest::SavePng(&f, "venda-clientes");
    GiveUpHeader(*f.tbClientes);
}

} // namespace

#include "people/cadBuscaVeiculoU.h"

namespace {

// A payables picker writes its chosen code into every payable row; no choice empties them.
TEST_F(SaleCustomers, PayablesPickerWritesEveryPayable)
{
    TcadVendaF& f = Shown();
    // Three rows, because the choice must reach all the payables and not just the one the cursor
    // is on.
    for (int p = 1; p <= 3; ++p) {
        CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [&](TDataSet& r) {
            r.FieldByName("CD_CONTASPAGAR")->SetAsInteger(p);
            r.FieldByName("NR_PARCELA")->SetAsInteger(p);
        });
    }
    // Reads the vehicle code of each payable in row order, with an empty string for a null. It
    // moves the table's cursor to the end.
    auto vehicles = [&] {
        QStringList out;
        for (f.tbPagar->First(); !f.tbPagar->Eof(); f.tbPagar->Next())
            out << f.tbPagar->FieldByName("VEIC_CODIGO")->AsString();
        return out;
    };
    // Changing the edit's text is what opens the picker, so the form is announced before SetText.
    // The typed "C" must arrive in the picker as its search text.
    vcltest::ExpectModal<TcadBuscaVeiculoF>([](TcadBuscaVeiculoF& v) {
        EXPECT_EQ(v.suiEdit1->Text(), "C");
        v.VehicleCode = 4;
        v.VehicleText = "CAMINHÃO";
    });
    f.FlatEdit22->SetText("C");
    EXPECT_EQ(vehicles(), (QStringList{"4", "4", "4"}));
    EXPECT_EQ(f.FlatEdit22->Text(), "CAMINHÃO");
    EXPECT_EQ(f.VeiculoEscolhido, 4);
    // Cancelled while vehicle 4 is still chosen from the step before: the codes in the rows, the
    // text and the choice must all be emptied, with -1 standing for no vehicle.
    vcltest::ExpectModal<TcadBuscaVeiculoF>([](TcadBuscaVeiculoF&) {}, mrCancel);
    f.FlatEdit22->SetText("X");
    EXPECT_EQ(vehicles(), (QStringList{"", "", ""}));
    EXPECT_EQ(f.FlatEdit22->Text(), "");
    EXPECT_EQ(f.VeiculoEscolhido, -1);
    GiveUpHeader(*f.tbClientes);
    // The payables were added to the table's pending changes, so they are dropped separately from
    // the header.
    f.tbPagar->CancelUpdates();
}

} // namespace
