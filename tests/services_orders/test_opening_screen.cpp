// "Abrindo O.S." offscreen against the test database.

#include "OrdersFixture.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/CadAbrirOSRules.h"
#include "services/orders/CadAbrirOSU.h"

namespace {

// Drives the form that opens a service order offscreen and checks both its boxes and the rows it
// leaves in OS and CONFIG_OS. Open puts the line of business and the default consumer into a new
// form and then shows it; Save announces the dialog it expects and then presses the save button.
// Expected dialogs are registered before the action that raises them, and TearDown calls Verify
// after the test body. Several tests hold the form in an inner block, so that it is gone before
// the next one opens on the same database.
class OpeningScreen : public OrdersTest {
protected:
    void TearDown() override
    {
        vcltest::Verify();
        PrincipalScreens::Reset();
    }
    std::unique_ptr<TCadAbrirOSF> Open(const QString& line, const QVariant& consumer = QVariant())
    {
        auto f = std::make_unique<TCadAbrirOSF>(nullptr, &db());
        // Both fields are set before the form is shown: the tests read captions, remarks and the
        // proposed number as soon as Open returns.
        f->LineOfBusiness = line;
        f->DefaultConsumer = consumer;
        vcltest::ShowForm(f.get());
        return f;
    }
    // The default text is that of a successful save; a test of a refusal passes the message it
    // expects instead.
    void Save(TCadAbrirOSF& f, const QString& expected = "O.S aberta com Sucesso!")
    {
        vcltest::ExpectDialog(expected);
        vcltest::Press(f.btnSalvar);
    }
};

TEST_F(OpeningScreen, RemarksFromTheDefaultsAndTheDefaultButton)
{
    {
        // With nothing in CONFIG_OS the remarks start empty and the button that stores them is
        // disabled. The block ends this form's life, so the one opened after it has to take its
        // remarks from the database.
        auto f = Open("ASSISTÊNCIA TÉCNICA");
        EXPECT_EQ(f->mmObservacoes->Text(), "");
        EXPECT_FALSE(f->btnObsPadrao->Enabled());
        EXPECT_EQ(f->edtNrOS->Text(), "1");
        vcltest::Type(f->mmObservacoes, "retirar em 30 dias");
        EXPECT_EQ(f->mmObservacoes->Text(), "RETIRAR EM 30 DIAS");
        EXPECT_TRUE(f->btnObsPadrao->Enabled());
        vcltest::Press(f->btnObsPadrao);
        EXPECT_FALSE(f->btnObsPadrao->Enabled());
        EXPECT_EQ(Rows("SELECT CODIGO, OBSERVACOES FROM CONFIG_OS"), QStringList{"1 | RETIRAR EM 30 DIAS"});
        f->mmObservacoes->SetText("PADRAO");
        // A second press replaces the stored text: the table still holds the single row with
        // CODIGO 1.
        vcltest::Press(f->btnObsPadrao);
        EXPECT_EQ(Rows("SELECT CODIGO, OBSERVACOES FROM CONFIG_OS"), QStringList{"1 | PADRAO"});
    }
    auto f = Open("ASSISTÊNCIA TÉCNICA");
    // The stored word PADRAO is not shown as such; it stands for the built-in remarks, which
    // appear line by line in its place.
    EXPECT_EQ(f->mmObservacoes->Text().split('\n'), CadAbrirOSRules::BuiltInRemarks());
    vcltest::SavePng(f.get(), "abrir_os_equipamento");
}

TEST_F(OpeningScreen, FiveLineBoxes)
{
    auto f = Open("ASSISTÊNCIA TÉCNICA");
    // The box takes four line breaks. The fifth return is dropped, so "seis" carries on in the
    // fifth line and gives CINCOSEIS.
    vcltest::Type(f->mmDefeito, "um\rdois\rtrês\rquatro\rcinco\rseis");
    EXPECT_EQ(f->mmDefeito->Text(), "UM\nDOIS\nTRÊS\nQUATRO\nCINCOSEIS");
    // Text set by the program does not pass through the keys, so seven lines get in; they are cut
    // when the focus moves on to another box.
    f->mmAcessorios->SetText("A\nB\nC\nD\nE\nF\nG");
    f->mmAcessorios->SetFocus();
    f->edtAparelho->SetFocus();
    vcltest::ProcessEvents();
    // The rule is at most five lines, not exactly five: in the record tests, eight one-character
    // lines are cut down to four.
    EXPECT_LE(CadAbrirOSRules::LineCount(f->mmAcessorios->Text()), 5);
    EXPECT_EQ(f->mmAcessorios->Text(), "A\nB\nC\nD\nE");
}

TEST_F(OpeningScreen, CaptionsByLineOfBusiness)
{
    auto j = Open("JOALHERIA");
    EXPECT_EQ(QStringList({j->lblAparelho->Caption(), j->lblMarca->Caption(), j->lblModelo->Caption(),
                           j->lblAnoChassis->Caption(), j->lblDtEntrada->Caption()}),
              QStringList({"Objeto", "Pedra", "Gramas", "Kilates", "Data OS*"}));
    EXPECT_FALSE(j->cbFrota->isVisible());
    auto v = Open("OFICINA MECÂNICA");
    EXPECT_EQ(v->lblPatrimonio->Caption(), "KM");
    EXPECT_EQ(v->lblAparelho->Caption(), "Veículo");
    // A workshop also works on vehicles and shares their captions, but the fleet box on this form
    // belongs to the dealer.
    EXPECT_FALSE(v->cbFrota->isVisible());
    vcltest::SavePng(v.get(), "abrir_os_veiculo");
}

TEST_F(OpeningScreen, DealerFleetVehicleStoredWithoutEquipmentColumns)
{
    AddCustomer(5, "TRANSPORTES SUL");
    AddProduct(100, "CAMINHÃO", "FH 540");
    Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA) VALUES (9, "
         "5, 100, 'ABC1D23')");
    Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'OFICINA')");
    auto f = Open("CONCESSIONÁRIA");
    EXPECT_TRUE(f->cbFrota->isVisible());
    // The customer comes before BuildFleet, because the list holds that customer's vehicles.
    f->ChosenCustomer = 5;
    f->BuildFleet();
    ASSERT_EQ(f->cbFrota->Items().Count(), 1);
    EXPECT_EQ(f->cbFrota->Items()[0].toStdString(), "CAMINHÃO - FH 540 - ABC1D23");
    // Filled first, so that the empty text checked below proves that choosing a vehicle cleared
    // the box.
    f->edtAparelho->SetText("CAMINHAO");
    f->cbFrota->SetItemIndex(0);
    f->cbFrotaChange(f->cbFrota); // a choice of the user's, not the program's
    EXPECT_FALSE(f->edtAparelho->Enabled());
    EXPECT_EQ(f->edtAparelho->Text(), "");
    // Position 0 in the list is the department with code 2, and it is the code that must reach the
    // row.
    f->cbDepartamento->SetItemIndex(0);
    // The dot is read as a thousands separator: "152.300" is stored as 152300.
    f->edtPatrimonio->SetText("152.300");
    Save(*f);
    EXPECT_TRUE(f->Stored);
    // COALESCE shows NULL as "-", so an empty string stored in APARELHO or NR_SERIE would fail
    // here.
    EXPECT_EQ(Rows("SELECT NR_OS, COD_CLIENTE, FROTA_CODIGO, COALESCE(APARELHO, '-'), COALESCE(NR_SERIE, '-'), "
                   "COD_DEPARTAMENTO, "
                   "KILOMETRAGEM FROM OS"),
              QStringList{"1 | 5 | 9 | - | - | 2 | 152300"});
}

// The kilometres of a vehicle: a text that is not a whole number is refused in its box, never
// stored as nothing; an empty box stores none.
TEST_F(OpeningScreen, KilometresThatDoNotReadAreRefusedInTheirBox)
{
    AddCustomer(5, "TRANSPORTES SUL");
    // A letter, a decimal comma, a negative sign and a leading unit: "-300" is refused although it
    // is a whole number.
    const char* const refused[] = {"12a", "1.2,5", "-300", "KM 10"};
    for (const char* typed : refused) {
        auto f = Open("OFICINA MECÂNICA", 5);
        f->edtPatrimonio->SetText(QString::fromUtf8(typed));
        Save(*f, "Quilometragem inválida!");
        EXPECT_FALSE(f->Stored) << typed;
        EXPECT_TRUE(f->edtPatrimonio->Focused()) << typed;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 0) << typed;
    }
    auto f = Open("OFICINA MECÂNICA", 5);
    // A single space counts as an empty box, so the order is stored.
    f->edtPatrimonio->SetText(" ");
    Save(*f);
    // NULL reads as -1 here, which tells "no kilometres" apart from a stored 0.
    EXPECT_EQ(Rows("SELECT COALESCE(KILOMETRAGEM, -1) FROM OS"), QStringList{"-1"});
}

TEST_F(OpeningScreen, CustomerKeptOrRefusedAndTheNumberRenumbered)
{
    AddCustomer(3, "CONSUMIDOR");
    // Order 1 is already taken, so the form further down proposes 2.
    AddOrder(1);
    {
        // No default consumer and no customer: refused, the order stays on screen.
        auto f = Open("ASSISTÊNCIA TÉCNICA");
        Save(*f, "Favor escolher um cliente!");
        EXPECT_FALSE(f->Stored);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 1);
    }
    auto f = Open("ASSISTÊNCIA TÉCNICA", 3);
    EXPECT_EQ(f->edtNrOS->Text(), "2");
    // A typed number that exists: the message, the box red.
    f->edtNrOS->SetText("1");
    vcltest::ExpectDialog("Nº de O.S. já existente!");
    // The exit handler is called directly. It warns and colours the box but leaves the typed 1 in
    // place, which is what makes the save below renumber.
    f->edtNrOSExit(f->edtNrOS);
    EXPECT_EQ(f->edtNrOS->Color(), clRed);
    f->ChosenCustomer = -1; // a lookup that ended without a choice
    f->mmDefeito->SetText("NAO LIGA");
    // Two dialogs are expected from one press, in this order: the renumbering, then the success
    // message that Save adds.
    vcltest::ExpectDialog("OS já cadastrada, alterada automaticamente p/ OS nº 2.");
    Save(*f);
    // The typed 1 became 2, and the customer -1 gave way to the default consumer 3.
    EXPECT_EQ(Rows("SELECT NR_OS, COD_CLIENTE, DEFEITO_INFORMADO, TOTAL FROM OS WHERE NR_OS = 2"),
              QStringList{"2 | 3 | NAO LIGA | 0"});
    EXPECT_FALSE(f->btnNovoFuncionario->Enabled()); // until the employee registry is registered
}

TEST_F(OpeningScreen, LeavingAsksFirst)
{
    auto f = Open("ASSISTÊNCIA TÉCNICA", 3);
    // Answering no keeps the form open, so the same key can be pressed again and answered with
    // yes.
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrNo);
    vcltest::PressKey(f.get(), VK_F3);
    EXPECT_TRUE(f->isVisible());
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrYes);
    vcltest::PressKey(f.get(), VK_F3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 0);
}

} // namespace
