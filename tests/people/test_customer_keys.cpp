// The main tab's smaller field rules on the screen: list keys and hints, Enter and Escape on the
// status and the code, dates emptied by a key, the rural producer's registration, the hotel's
// unused fields, the skip-container box and the card administrator's role rule.

#include "PeopleFixture.h"
#include "people/CadClientesU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

namespace {

class CustomerKeys : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'OURO')");
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = '3106200'");
    }
    static bool HasFocus(QWidget* w)
    {
        return w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget());
    }
};

TEST_F(CustomerKeys, ListsDatesStatusAndCode)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    TTable& row = *f.tbClientes;
    ASSERT_EQ(row.State(), dsInsert);

    // Delete empties a list's column; its text is its hint.
    row.FieldByName("GRUPOCLI_CODIGO")->SetAsInteger(1);
    f.cbGrupo->OnMouseEnter(f.cbGrupo);
    EXPECT_EQ(f.cbGrupo->Hint(), "OURO");
    f.cbGrupo->SetFocus();
    vcltest::PressKey(f.cbGrupo, VK_DELETE);
    EXPECT_TRUE(row.FieldByName("GRUPOCLI_CODIGO")->IsNull());
    vcltest::PressKey(f.cbGrupo, VK_ESCAPE);
    EXPECT_FALSE(HasFocus(f.cbGrupo));

    // Status: Enter to the name, Escape to the supplier box.
    f.cbStatus->SetFocus();
    vcltest::PressKey(f.cbStatus, VK_ESCAPE);
    EXPECT_TRUE(HasFocus(f.chkFornecedor));
    f.cbStatus->SetFocus();
    vcltest::PressKey(f.cbStatus, VK_RETURN);
    EXPECT_TRUE(HasFocus(f.edNome));
    EXPECT_EQ(row.FieldByName("CLI_STATUS")->AsString(), "ATIVO");

    // Dates: Delete empties and moves on; Backspace only on an empty date.
    struct Case {
        TDBEdit* edit;
        const char* column;
        Word key;
        bool emptied;
    };
    const Case cases[] = {
        {f.edDtNascimento, "DT_NASCIMENTO", VK_DELETE, true},
        {f.edVencCartao, "VENC_CARTAO", VK_BACK, false},
        {f.edVencCartao, "VENC_CARTAO", VK_DELETE, true},
    };
    for (const Case& c : cases) {
        row.FieldByName(c.column)->SetAsDateTime(rtl::IncDay(rtl::Date(), 10));
        c.edit->SetFocus();
        vcltest::PressKey(c.edit, c.key);
        EXPECT_EQ(row.FieldByName(c.column)->IsNull(), c.emptied) << c.column;
        if (c.emptied) { EXPECT_FALSE(HasFocus(c.edit)) << c.column; }
    }

    // The code field: Enter goes to the name.
    f.edCodigo->SetFocus();
    vcltest::PressKey(f.edCodigo, VK_RETURN);
    EXPECT_TRUE(HasFocus(f.edNome));
}

TEST_F(CustomerKeys, ProducerRegistrationAndCardAdministrator)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    TTable& row = *f.tbClientes;
    EXPECT_EQ(f.lblRgProdutor->Caption(), "R.G. Produtor Rural");
    EXPECT_FALSE(f.edRgProdutor->Enabled());
    vcltest::Press(f.chkProdutor);
    vcltest::ProcessEvents();
    EXPECT_EQ(row.FieldByName("PRODUTOR_SN")->AsString(), "S");
    EXPECT_TRUE(f.edRgProdutor->Enabled());
    vcltest::Press(f.chkProdutor);
    vcltest::ProcessEvents();
    EXPECT_FALSE(f.edRgProdutor->Enabled());

    // A customer that becomes a card administrator is a supplier company.
    ASSERT_EQ(row.FieldByName("CLI_CLI_SN")->AsString(), "S");
    vcltest::Press(f.chkAdmCartao);
    vcltest::ProcessEvents();
    EXPECT_EQ(row.FieldByName("CLI_CLI_SN")->AsString(), "N");
    EXPECT_EQ(row.FieldByName("CLI_FOR_SN")->AsString(), "S");
    EXPECT_EQ(row.FieldByName("CLI_ADMCARTAO")->AsString(), "S");
    EXPECT_EQ(row.FieldByName("TIPO_CLIENTE")->AsString(), "JURÍDICA");
}

TEST_F(CustomerKeys, HotelFieldsAndSkipContainerCredit)
{
    Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL'");
    AddCustomer(60, "HOTELARIA LTDA", "ATIVO", "TIPO_CLIENTE, COD_ESTADO, COD_IBGE, COD_DEPARTAMENTO",
                {"JURÍDICA", "31", "3106200", 1});
    {
        TCadClientesF f(nullptr, &db());
        vcltest::ShowForm(&f);
        for (TDBEdit* e : {f.edRenda, f.edLimite, f.edCnae}) {
            EXPECT_TRUE(e->DataField().isEmpty()) << e->Name().toStdString();
            EXPECT_FALSE(e->TabStop());
        }
        EXPECT_FALSE(f.edVendedor->TabStop());
        // A company keeps its activity code (applied again at each change of state).
        f.OpenForChange(60);
        EXPECT_EQ(f.edCnae->DataField(), "COD_CNAE");
        EXPECT_TRUE(f.edRenda->DataField().isEmpty());
    }
    Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'CAÇAMBAS'");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edRenda->DataField(), "CLI_RENDA_MENSAL");
    EXPECT_FALSE(f.chkCreditoPosterior->isHidden());
    TTable& row = *f.tbClientes;
    row.FieldByName("NOME_RAZAO")->SetAsString("LOCATARIO");
    row.FieldByName("CLI_CREDITOPOSTERIOR")->SetAsInteger(1);
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_EQ(Value("SELECT CLI_CREDITOPOSTERIOR FROM CLIENTES WHERE NOME_RAZAO = 'LOCATARIO'").toInt(), 1);
    f.OpenForChange(Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'LOCATARIO'").toInt());
    for (int i = 0; i < f.PageControl1->PageCount(); ++i)
        if (f.PageControl1->Pages(i) == f.tsCredito) f.PageControl1->SetActivePageIndex(i);
    EXPECT_TRUE(f.chkCreditoPosterior->Checked());
    vcltest::Press(f.chkCreditoPosterior);
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_TRUE(Value("SELECT CLI_CREDITOPOSTERIOR FROM CLIENTES WHERE NOME_RAZAO = 'LOCATARIO'").isNull());
}

} // namespace

namespace {

TEST_F(CustomerKeys, DefaultConsumerKeepsItsName)
{
    AddCustomer(500, "CONSUMIDOR", "ATIVO", "COD_ESTADO, COD_IBGE, COD_DEPARTAMENTO", {"31", "3106200", 1});
    Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 500");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(500);
    ASSERT_EQ(f.tbClientes->State(), dsEdit);
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("JOAO DA SILVA");
    vcltest::ProcessEvents();
    // A new name starts a new customer with it; the consumer stays as it was.
    EXPECT_EQ(f.tbClientes->State(), dsInsert);
    EXPECT_EQ(f.tbClientes->FieldByName("NOME_RAZAO")->AsString(), "JOAO DA SILVA");
    EXPECT_NE(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 500);
    EXPECT_EQ(Value("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 500").toString(), "CONSUMIDOR");
}

} // namespace

namespace {

QStringList ListedCities(TDBLookupComboBox* c)
{
    QStringList names;
    for (int i = 0; i < c->count(); ++i) names << c->itemText(i);
    return names;
}

} // namespace

// The city list follows the row's state however it was chosen, and without a state it tells the
// municipalities of the same name apart by their state.
TEST_F(CustomerKeys, CityListFollowsTheStateAndTellsSameNamesApart)
{
    Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('25', 'PARAÍBA', 'PB', 1058)");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3157807', '31', 'SANTA LUZIA')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('2513307', '25', 'SANTA LUZIA')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('2507507', '25', 'JOÃO PESSOA')");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    TTable& row = *f.tbClientes;
    ASSERT_EQ(row.State(), dsInsert);
    // A new customer starts in the company's state, without the state's list ever being left.
    EXPECT_EQ(ListedCities(f.cbCidade), QStringList({"BELO HORIZONTE", "SANTA LUZIA"}));
    row.FieldByName("COD_ESTADO")->SetAsString("25");
    EXPECT_EQ(ListedCities(f.cbCidade), QStringList({"JOÃO PESSOA", "SANTA LUZIA"}));
    row.FieldByName("COD_ESTADO")->Clear();
    EXPECT_EQ(ListedCities(f.cbCidade),
              QStringList({"BELO HORIZONTE - MG", "JOÃO PESSOA - PB", "SANTA LUZIA - MG", "SANTA LUZIA - PB"}));
    // Choosing Paraíba's one gives its state, and the list is that state's again.
    f.cbCidade->setCurrentIndex(3);
    emit f.cbCidade->activated(3);
    EXPECT_EQ(row.FieldByName("COD_IBGE")->AsString(), "2513307");
    EXPECT_EQ(row.FieldByName("COD_ESTADO")->AsString(), "25");
    EXPECT_EQ(f.cbCidade->Text(), "SANTA LUZIA");
}
