// "Entrada de Veículos", "Placas Encontradas" and "Valor Final" offscreen against the test
// database: the rate caption, the earlier vehicles copied in, edit mode, the refusals and a save
// that fails half-way.

#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadPlacasEncontradasU.h"
#include "services/stays/cadValorFinalU.h"

namespace {

namespace EV = EntradaVeiculosRules;
using rtl::Currency;

// Drives the three parking screens through focus, typing and key presses, then checks the controls
// and the stored rows. Open fixes the form's clock at kNow and sets the mode before showing it;
// Stored puts earlier entries in the database for the form to find. Leaving the customer box is
// what starts the search for earlier vehicles, so the tests go through ChooseAndLeave. A modal
// form or message has to be announced with ExpectModal or ExpectDialog before the action that
// opens it.
const QDateTime kNow(QDate(2026, 7, 1), QTime(10, 0));

class ParkingScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        Exec("UPDATE CLIENTES SET FANTASIA = 'ANA' WHERE COD_CLIENTE = 1");
    }
    void TearDown() override { vcltest::Verify(); }
    // Saves an entry dated ten days before kNow, 21/06/2026 10:00, so a copied or loaded date can
    // be told from the screen's own. The company GOL and the rate 35 serve the same purpose.
    int Stored(const QString& plate, const QString& model, int vaga, const QString& obs)
    {
        EV::TEntry e = EV::NewEntry(kNow.addDays(-10));
        e.Customer = 1;
        e.Placa = plate;
        e.Modelo = model;
        e.Fabricante = "FIAT";
        e.Cor = "PRATA";
        e.Vaga = vaga;
        e.Obs = obs;
        e.Companhia = "GOL";
        e.Rate = Currency(35);
        e.Checks[3] = {EV::NaoExistente(), "SEM MACACO"};
        return EV::Save(db(), e, {});
    }
    // Clock, mode and sale are set before the form is shown, because showing it is when it fills
    // its fields. The caller owns the form.
    std::unique_ptr<TcadEntradaVeiculosF> Open(bool edit = false, int sale = -1)
    {
        auto f = std::make_unique<TcadEntradaVeiculosF>(nullptr, &db());
        f->Now = [] { return kNow; };
        f->EditMode = edit;
        f->EditSale = sale;
        vcltest::ShowForm(f.get());
        return f;
    }
    // The customer as the lookup hands it back, then the box left.
    void ChooseAndLeave(TcadEntradaVeiculosF& f)
    {
        f.edtCliente->SetFocus();
        f.SetCustomer(1, "ANA");
        // Moving the focus away is the trigger; the events are then processed so that the exit
        // handling has run before the test looks at the result.
        f.edtCompanhia->SetFocus();
        vcltest::ProcessEvents();
    }
};

TEST_F(ParkingScreen, NewEntryStartsNowWithACarAndTheChecklistDefaults)
{
    auto f = Open();
    EXPECT_EQ(f->edtDtEntrada->Text(), "01/07/2026 10:00");
    EXPECT_EQ(f->cbTipo->Text(), "CARRO");
    EXPECT_EQ(f->cbSeguro->Text(), "SIM");
    // No answer is chosen beforehand about the key, unlike the type and the insurance.
    EXPECT_EQ(f->cbDeixouChave->ItemIndex(), -1);
    EXPECT_EQ(f->cbExistente[0]->Text(), "EXISTENTE");
    EXPECT_EQ(f->cbExistente[11]->Text(), "NÃO APLICÁVEL");
    EXPECT_EQ(f->lblValor->Caption(), "Valor Diária*:");
    vcltest::Type(f->edtPlaca, "abc1d23");
    EXPECT_EQ(f->edtPlaca->Text(), "ABC1D23");
    vcltest::SavePng(f.get(), "entrada_veiculos");
}

TEST_F(ParkingScreen, RateCaptionOnLeavingTheRate)
{
    auto f = Open();
    const struct {
        const char* typed;
        const char* caption;
    } cases[] = {{"100,00", "Valor Mensal*:"}, {"99,99", "Valor Diária*:"}, {"250,00", "Valor Mensal*:"}};
    // The three rates go through the same form in turn, so the caption has to change to monthly,
    // back to daily and to monthly again. It is read only after the focus has left the rate.
    for (const auto& c : cases) {
        f->edtValor->SetFocus();
        f->edtValor->SetText(c.typed);
        f->edtVaga->SetFocus();
        vcltest::ProcessEvents();
        EXPECT_EQ(f->lblValor->Caption(), c.caption) << c.typed;
    }
}

TEST_F(ParkingScreen, OneEarlierEntryOpensNoDialogAndCopiesNothing)
{
    // A single earlier entry is below the limit for the dialog. The customer is still taken over,
    // but plate and remark stay empty.
    Stored("ABC1D23", "UNO", 4, "RISCO");
    auto f = Open();
    ChooseAndLeave(*f);
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadPlacasEncontradasF"));
    EXPECT_EQ(f->edtPlaca->Text(), "");
    EXPECT_EQ(f->mmObs->Text(), "");
    EXPECT_EQ(f->Customer, 1);
}

TEST_F(ParkingScreen, TwoEntriesOfTheSameCarOfferOneRowAndCopyTheVehicle)
{
    Stored("ABC1D23", "UNO", 4, "RISCO");
    // The second entry differs in space and remark, so the copied values show which of the two was
    // used.
    const int latest = Stored("ABC1D23", "UNO", 9, "PARACHOQUE");
    auto f = Open();
    f->edtValor->SetMirav_Value(42);
    vcltest::ExpectModal<TcadPlacasEncontradasF>([latest](TcadPlacasEncontradasF& d) {
        // Row 0 holds the headings, so two rows mean a single vehicle: both entries share plate
        // and model. Cells takes the column first, then the row.
        EXPECT_EQ(d.grdPlacas->RowCount(), 2);
        EXPECT_EQ(d.grdPlacas->Cells(0, 1), "ABC1D23");
        EXPECT_EQ(d.grdPlacas->Cells(1, 1), "UNO");
        vcltest::SavePng(&d, "placas_encontradas");
        vcltest::Press(d.btnSelecionar);
        EXPECT_EQ(d.ChosenSale, latest);
    });
    ChooseAndLeave(*f);
    EXPECT_EQ(f->edtPlaca->Text(), "ABC1D23");
    EXPECT_EQ(f->edtModelo->Text(), "UNO");
    EXPECT_EQ(f->edtFabricante->Text(), "FIAT");
    EXPECT_EQ(f->edtCor->Text(), "PRATA");
    EXPECT_EQ(f->edtVaga->Text(), "9");
    EXPECT_EQ(f->mmObs->Text(), "PARACHOQUE");
    EXPECT_EQ(f->cbExistente[3]->Text(), "NÃO EXISTENTE");
    EXPECT_EQ(f->edtObsItem[3]->Text(), "SEM MACACO");
    // The trip and the rate stay as typed.
    EXPECT_EQ(f->edtCompanhia->Text(), "");
    EXPECT_EQ(f->edtDtEntrada->Text(), "01/07/2026 10:00");
    EXPECT_EQ(f->edtValor->Mirav_Value(), 42);
    EXPECT_EQ(f->Earlier, -1);

    // Closed without a choice: nothing copied.
    auto g = Open();
    vcltest::ExpectModal<TcadPlacasEncontradasF>([](TcadPlacasEncontradasF& d) { d.Close(); }, mrCancel);
    ChooseAndLeave(*g);
    EXPECT_EQ(g->edtPlaca->Text(), "");
}

TEST_F(ParkingScreen, EditModeFillsTheEntryAndNeverOffersEarlierVehicles)
{
    Stored("ABC1D23", "UNO", 4, "RISCO");
    const int sale = Stored("ABC1D23", "UNO", 9, "PARACHOQUE");
    // Raises the stored unit price to the monthly limit, so the caption shows that it was worked
    // out from the loaded rate.
    Exec("UPDATE VENDAITEM SET VL_UNIT = 100 WHERE NOTA_FISCAL = ?", {sale});
    auto f = Open(true, sale);
    EXPECT_EQ(f->edtCliente->Text(), "ANA");
    EXPECT_EQ(f->edtCompanhia->Text(), "GOL");
    EXPECT_EQ(f->edtDtEntrada->Text(), "21/06/2026 10:00");
    EXPECT_EQ(f->lblValor->Caption(), "Valor Mensal*:");
    // With two stored entries a new entry would open the dialog at this point; in edit mode it
    // must not.
    ChooseAndLeave(*f);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    f->edtCor->SetText("AZUL");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(f->SavedSale, sale);
    // Still two rows in both tables: the save changed the existing entry and added none.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTVEIC").toInt(), 2);
    EXPECT_EQ(Value("SELECT ENTVEIC_COR FROM CAD_ENTVEIC WHERE NOTA_FISCAL = ?", {sale}).toString(), "AZUL");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 2);
}

TEST_F(ParkingScreen, RefusalsLeaveTheScreenOpen)
{
    auto f = Open();
    f->edtPlaca->SetFocus();
    vcltest::ExpectDialog("Favor informar um cliente!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    vcltest::ProcessEvents();
    EXPECT_EQ(f->ActiveControl(), f->edtValor) << "the rate field, as the entry's rules say";
    // F4 with Alt is not the save.
    vcltest::PressWindowKey(f.get(), VK_F4, TShiftState() << ssAlt);
    // The count is still the one dialog from the plain F4, so Alt+F4 did not start another save
    // attempt.
    EXPECT_EQ(vcltest::ShownDialogs().size(), 1u);

    f->SetCustomer(1, "ANA");
    // This is what the mask leaves when nothing is typed: blanks and slashes with a time of 00:00.
    // It must count as no date at all.
    f->edtDtEntrada->SetText("  /  /   00:00"); // the box entered and left empty
    vcltest::ExpectDialog("Favor informar a data de entrada!");
    vcltest::Press(f->btnSalvar);
    vcltest::ProcessEvents();
    EXPECT_EQ(f->ActiveControl(), f->edtDtEntrada);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 0);
}

TEST_F(ParkingScreen, AFaultOnTheInspectionRowLeavesNoSaleAndNoLine)
{
    db().EndReadTransaction();
    db().ExecDirect("CREATE EXCEPTION E_TESTE_ENTVEIC 'falha forçada'");
    db().ExecDirect("CREATE TRIGGER CAD_ENTVEIC_FALHA FOR CAD_ENTVEIC ACTIVE BEFORE INSERT POSITION 10 AS BEGIN "
                    "EXCEPTION E_TESTE_ENTVEIC; END");
    auto f = Open();
    f->SetCustomer(1, "ANA");
    f->edtPlaca->SetText("ABC1D23");
    f->edtValor->SetMirav_Value(40);
    f->edtVoo->SetText("00:00"); // passed through without a time
    f->edtDtVolta->SetText("  /  /   00:00");
    // The database's own message reaches the user in a dialog. The form has to stay open with its
    // contents, because the retry below presses the button again without typing anything.
    vcltest::ExpectDialog("falha forçada", mrOk);
    vcltest::Press(f->btnSalvar);
    EXPECT_EQ(f->SavedSale, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 0);
    EXPECT_TRUE(f->isVisible());

    // The counts above read from the database again, so the read transaction is ended once more
    // before the trigger is dropped.
    db().EndReadTransaction();
    db().ExecDirect("DROP TRIGGER CAD_ENTVEIC_FALHA");
    vcltest::Press(f->btnSalvar);
    EXPECT_GT(f->SavedSale, 0);
    // The number the failed try drew is not given again: numbers never go back.
    EXPECT_EQ(Rows("SELECT V.NF, I.VL_UNIT, E.ENTVEIC_PLACA, COALESCE(E.ENTVEIC_VOO, V.NOTA_DT_ENTRADA) FROM VENDA V "
                   "JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL JOIN CAD_ENTVEIC E ON E.NOTA_FISCAL = "
                   "V.NOTA_FISCAL"),
              QStringList{"2 | 40 | ABC1D23 | "});
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ParkingScreen, FinalValueRecomputesAndAcceptsOnlyWithSalvar)
{
    TcadValorFinalF f(nullptr);
    f.SetValues(Currency(120), Currency(0), Currency(120));
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.edtTotalBruto->ReadOnly());
    EXPECT_TRUE(f.edtTotalLiquido->ReadOnly());
    f.edtDesconto->SetFocus();
    f.edtDesconto->SetText("15,50");
    // The net value is worked out when the discount box loses the focus: 120 - 15.50 = 104.50.
    // Giving the button the focus does not press it.
    f.btnSalvar->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(f.TotalLiquido(), Currency(104.5));
    vcltest::SavePng(&f, "valor_final");
    // Closing the window leaves Accepted false even though a discount was typed; only the button
    // sets it. The discount is still there when the same form is shown again.
    f.Close();
    EXPECT_FALSE(f.Accepted);
    vcltest::ShowForm(&f);
    vcltest::Press(f.btnSalvar);
    EXPECT_TRUE(f.Accepted);
    EXPECT_EQ(f.Desconto(), Currency(15.5));
}

} // namespace
