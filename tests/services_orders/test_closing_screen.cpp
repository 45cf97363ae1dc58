// "Encerrar O.S." offscreen on a station with its data modules and main window: the instalments,
// the stock question with the supervisor's grant, the no-charge path and the hand-over of an
// instalment due now to the settlement dialog.

#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/orders/CadEncerraOSU.h"
#include "services/orders/CadItensOSU.h"
#include "services/orders/CadServicoOSRules.h"
#include "services/orders/cadRestritoU.h"
#include "services/orders/relEncerramentoOSU.h"
#include "tests/core/CoreFixture.h"

#include <memory>

namespace {

// Drives the closing form through its controls and reads the database afterwards to see what a
// save wrote. The fixture opens the station, builds the main window and seeds order 5; Open() then
// shows the form and Choose() picks a payment. Expected dialogs and modal boxes are queued before
// the click that raises them, because that click does not return until the save has run. Screens
// that the save opens are replaced by callbacks in PrincipalScreens, which look at the state
// handed over at that moment. The last test uses the same station for the items screen and its
// keypad.
class ClosingScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'JOSE', 'ATIVO')");
        // The stock of 4 is one less than the two CABO lines below need together, 2 + 3, so a save
        // from this state meets the stock question.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE) VALUES (50, 'CABO HDMI', "
                "'ATIVO', 4)");
        st.Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, TOTAL, LAUDO_FINAL) VALUES (5, "
                "'2026-03-01', 1, 1, 100, 'OK')");
        Item(1, "CABO", 50, 2);
        Item(2, "MAO DE OBRA", 0, 1);
        Item(3, "CABO", 50, 3);
    }
    void TearDown() override
    {
        // The form goes before the main window, the reverse of the order they were built in.
        form.reset();
        main.reset();
        // The callbacks capture locals of the finished test by reference, so they must not stay
        // registered for the next one.
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void Item(int nr, const QString& text, int product, double qty)
    {
        // A product of 0 is stored as a null of integer type, which makes the line a service
        // without a product.
        st.Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR, QUANTIDADE, COD_PRODUTO) VALUES (5, ?, ?, 20, "
                "?, ?)",
                {nr, text, qty, product > 0 ? QVariant(product) : QVariant(QMetaType(QMetaType::Int))});
    }
    TCadEncerraOSF& Open(bool supervisor, bool cancel = false)
    {
        // The order, user and mode are set between construction and ShowForm, so the form has them
        // when it is shown. The fixture keeps ownership: the returned reference is good until the
        // next Open() or reset.
        form = std::make_unique<TCadEncerraOSF>(nullptr, st.db->Database());
        form->OrderNumber = 5;
        form->UserCode = 1;
        form->UserIsSupervisor = supervisor;
        form->CancelMode = cancel;
        vcltest::ShowForm(form.get());
        return *form;
    }
    void Choose(TCadEncerraOSF& f, const QString& forma)
    {
        f.cbForma->SetItemIndex(int(CadEncerraOSRules::Payments().indexOf(forma)));
        // The click handler is called by hand after the index is set, since it has to find the new
        // choice in the box.
        f.cbFormaClick();
    }
    TStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TCadEncerraOSF> form;
};

TEST_F(ClosingScreen, CashTodayAsksOnceForTheShortPartAndHandsTheInstalmentOver)
{
    int handed = 0;
    // Takes the place of the settlement dialog and runs inside the save. The instalment must
    // already be readable by its key here, and the main window's BaixaDaOS flag is up for just
    // this call: it is down again after the press.
    PrincipalScreens::Register("TcadBaixaReceberF", [&](TprincipalF& m) {
        ++handed;
        EXPECT_TRUE(m.BaixaDaOS);
        const int rec = BaixaReceberPedido().RecCodigo;
        EXPECT_EQ(st.Value("SELECT STATUS || '/' || NR_OS || '/' || CAST(VL_PARCELA AS NUMERIC(9, 2)) FROM RECEBER "
                           "WHERE REC_CODIGO = ?",
                           {rec})
                      .toString(),
                  "OS/5/100.00");
    });
    TCadEncerraOSF& f = Open(true);
    Choose(f, CadEncerraOSRules::kAVista);
    // Choosing cash makes the single instalment of 100 without the generate button. In the grid,
    // row 0 holds the titles and column 2 the amounts.
    ASSERT_EQ(f.Parcelas.size(), 1u);
    EXPECT_EQ(f.grdParcelas->Cells(2, 1), "100,00");
    // One answer is queued although the product is on two lines, and the text uses the product's
    // name and not the line's description.
    vcltest::ExpectDialog("QTDE INDISPONÍVEL DE CABO HDMI.\n\nDESEJA CONTINUAR?", mrYes);
    vcltest::Press(f.btnSalvar);
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(main->BaixaDaOS);
    // Answering yes lets the stock go below zero, 4 - 5 = -1, and the product's log names the
    // order.
    EXPECT_EQ(st.Value("SELECT CAST(QT_ESTOQUE AS INTEGER) || ' ' || PROD_TIPOLOG FROM PRODUTOS").toString(),
              "-1 FECHAMENTO OS 5");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM OS WHERE DT_SAIDA IS NOT NULL AND NF > 0 AND NOTA_FISCAL > 0").toInt(), 1);
}

TEST_F(ClosingScreen, ShortStockNeedsTheSupervisorsPassword)
{
    st.AddUser(60, "CHEFE", "SUPER1", "ATIVO", "S");
    // The user is no supervisor, so a yes to the question is not enough and the password box
    // follows.
    TCadEncerraOSF& f = Open(false);
    Choose(f, CadEncerraOSRules::kAVista);
    // A wrong password stays in the box; giving up stops the save.
    vcltest::ExpectDialog("DESEJA CONTINUAR?", mrYes);
    // The callback works the box while it is open. A wrong password grants nothing and leaves it
    // open, so the test has to leave through btnDesistir, which ends the save.
    vcltest::ExpectModal<TcadRestritoF>([](TcadRestritoF& r) {
        r.edtSenha->SetText("ERRADA");
        vcltest::ExpectDialog("SENHA INVÁLIDA");
        r.btnOKClick();
        EXPECT_FALSE(r.Granted);
        r.btnDesistir->Click();
    });
    vcltest::Press(f.btnSalvar);
    // Giving up comes before anything is written: no receivable, and the stock is still 4.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS").toInt(), 4);
    vcltest::ExpectDialog("DESEJA CONTINUAR?", mrYes);
    vcltest::ExpectModal<TcadRestritoF>([](TcadRestritoF& r) {
        // The password was stored in capitals and is accepted in small letters.
        r.edtSenha->SetText("super1");
        r.btnOKClick();
    });
    // Cash is due today, so a completed save opens the settlement; the empty callback lets it
    // pass.
    PrincipalScreens::Register("TcadBaixaReceberF", [](TprincipalF&) {});
    // The same form saves after the earlier refusal, so giving up does not leave it in a spoiled
    // state.
    vcltest::Press(f.btnSalvar);
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
}

TEST_F(ClosingScreen, InstalmentsGeneratedAndTheirDatesAltered)
{
    st.Exec("UPDATE OS SET TOTAL = 1000");
    PrincipalScreens::Register("TcadBaixaReceberF", [](TprincipalF&) {});
    TCadEncerraOSF& f = Open(true);
    Choose(f, CadEncerraOSRules::kOutro);
    // One instalment cannot hold a down payment and a remainder, so this is refused until the
    // number is raised to 3: 100 first, then 900 as two of 450.
    f.edtNrParcelas->SetText("1");
    f.edtEntrada->SetText("100,00");
    vcltest::ExpectDialog("Mínimo 2(duas) parcelas para ter entrada!");
    vcltest::Press(f.btnGerar);
    f.edtNrParcelas->SetText("3");
    vcltest::Press(f.btnGerar);
    ASSERT_EQ(f.Parcelas.size(), 3u);
    EXPECT_EQ(QStringList({f.grdParcelas->Cells(2, 1), f.grdParcelas->Cells(2, 2), f.grdParcelas->Cells(2, 3)}),
              QStringList({"100,00", "450,00", "450,00"}));
    // Generating again would replace the instalments, so it asks first; a no keeps them.
    vcltest::ExpectDialog("Parcelas já geradas. Gerar novamente?", mrNo);
    vcltest::Press(f.btnGerar);
    vcltest::Press(f.btnAlterarVenc);
    // 100 + 450 + 400 is 950 and not the order's 1000, so the alteration cannot be kept.
    f.grdParcelas->SetCells(2, 3, "400,00");
    vcltest::ExpectDialog("Parcelas a receber diferente do valor final da venda!");
    vcltest::Press(f.btnSalvarAlt);
    // Cancelling drops the typed 400; the save further down still writes 100, 450 and 450.
    vcltest::Press(f.btnCancelarAlt);
    vcltest::SavePng(&f, "encerrar_os");
    vcltest::ExpectDialog("DESEJA CONTINUAR?", mrYes);
    vcltest::Press(f.btnSalvar);
    EXPECT_EQ(st.Value("SELECT LIST(V, ' ') FROM (SELECT CAST(VL_PARCELA AS INTEGER) V FROM RECEBER ORDER BY PARCELA)")
                  .toString(),
              "100 450 450");
}

// An altered due date that does not read is refused with the instalment's number and its cell
// focused; the instalments keep their dates until every cell reads.
TEST_F(ClosingScreen, AnAlteredDueDateThatDoesNotReadIsRefusedInItsCell)
{
    st.Exec("UPDATE OS SET TOTAL = 900");
    PrincipalScreens::Register("TcadBaixaReceberF", [](TprincipalF&) {});
    TCadEncerraOSF& f = Open(true);
    Choose(f, CadEncerraOSRules::kOutro);
    f.edtNrParcelas->SetText("3");
    vcltest::Press(f.btnGerar);
    ASSERT_EQ(f.Parcelas.size(), 3u);
    const rtl::TDateTime second = f.Parcelas[1].Vencimento;
    // A day that does not exist, plain text and an empty cell are all refused alike, and blanks
    // around a good date are ignored. The accepted date stands last because it changes the due
    // date that the other rows compare with.
    const struct {
        const char* Typed;
        const char* Refusal; // empty: taken
    } cases[] = {
        {"31/02/2027", "Vencimento inválido na parcela 2! Informe a data no formato DD/MM/AAAA."},
        {"abc", "Vencimento inválido na parcela 2! Informe a data no formato DD/MM/AAAA."},
        {"", "Vencimento inválido na parcela 2! Informe a data no formato DD/MM/AAAA."},
        {" 20/05/2027 ", ""},
    };
    for (const auto& c : cases) {
        vcltest::Press(f.btnAlterarVenc);
        f.grdParcelas->SetCells(1, 2, QString::fromUtf8(c.Typed));
        // A dialog is queued just for the refused rows; the accepted one must raise none.
        if (*c.Refusal) vcltest::ExpectDialog(QString::fromUtf8(c.Refusal));
        vcltest::Press(f.btnSalvarAlt);
        if (*c.Refusal) {
            EXPECT_EQ(f.Parcelas[1].Vencimento, second) << c.Typed;
            EXPECT_TRUE(f.grdParcelas->hasFocus() && f.grdParcelas->Row() == 2 && f.grdParcelas->Col() == 1) << c.Typed;
            // Leaves the alteration, which a refusal keeps open, so the next case can start it
            // again.
            vcltest::Press(f.btnCancelarAlt);
        } else {
            EXPECT_EQ(f.Parcelas[1].Vencimento, rtl::EncodeDate(2027, 5, 20)) << c.Typed;
        }
    }
}

TEST_F(ClosingScreen, NoChargeNeedsTheReasonAndWritesItIntoTheReport)
{
    // In cancel mode the payment is fixed to no charge and its box is locked.
    TCadEncerraOSF& f = Open(true, true);
    EXPECT_FALSE(f.cbForma->Enabled());
    EXPECT_EQ(f.cbForma->Text(), CadEncerraOSRules::kSemCobranca);
    f.cbMotivo->SetItemIndex(3); // "OUTRO"
    f.cbMotivoChange();
    EXPECT_EQ(f.lblMotivoDesc->Caption(), "Motivo discriminado*");
    // The missing description stops the save before the stock question, so this is the one dialog
    // queued for the first press.
    vcltest::ExpectDialog("Favor informar o motivo discriminado!");
    vcltest::Press(f.btnSalvar);
    EXPECT_FALSE(f.Saved);
    f.edtMotivoDesc->SetText("CLIENTE DA CASA");
    // The stock question comes here too: the parts leave the stock even when nothing is charged.
    vcltest::ExpectDialog("DESEJA CONTINUAR?", mrYes);
    vcltest::Press(f.btnSalvar);
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(st.Value("SELECT LAUDO_FINAL FROM OS").toString(), "OK\nCLIENTE DA CASA");
    EXPECT_EQ(st.Value("SELECT OS_CANCELADA_SN || '/' || FORMA_PAGAMENTO FROM OS").toString().toStdString(),
              "S/NÃO GERAR COBRANÇA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 0);
}

// With OS_AUTOIMP_ENCERRAMENTO the closing document prints the order just closed, not the
// console's current row.
TEST_F(ClosingScreen, TheAutomaticPrintNamesTheClosedOrder)
{
    int printed = 0;
    // The pending order is read while the print screen opens. It holds 5 for that moment and is
    // back to 0 after the save, so a later print does not pick up this order.
    PrincipalScreens::Register("TrelEncerramentoOSF",
                               [&](TprincipalF&) { printed = relEncerramentoOSU::PendingOrder(); });
    TCadEncerraOSF& f = Open(true, true);
    f.AutoPrintClosing = true;
    f.cbMotivo->SetItemIndex(0);
    f.cbMotivoChange();
    vcltest::ExpectDialog("DESEJA CONTINUAR?", mrYes);
    vcltest::Press(f.btnSalvar);
    ASSERT_TRUE(f.Saved);
    EXPECT_EQ(printed, 5);
    EXPECT_EQ(relEncerramentoOSU::PendingOrder(), 0);
}

// The equipment and warranty are edited on the closing too; a dealer's order takes the vehicle
// of the customer's fleet list, and its own equipment columns go empty.
TEST_F(ClosingScreen, EquipmentWarrantyAndTheFleetVehicleAreSavedWithTheClosing)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (60, 'GOL', '1.0', 'ATIVO')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'ANA', 'ATIVO')");
    // Vehicle 3 belongs to customer 1, whose order this is, and vehicle 4 to customer 2.
    st.Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA) VALUES "
            "(3, 1, 60, 'ABC1D23')");
    st.Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_CHASSIS) VALUES "
            "(4, 2, 60, '9BW')");
    // The stored text lists fleet vehicle, equipment, serial, asset number, mileage, warranty, its
    // unit and its note, with "-" for null. For the dealer the asset box takes the mileage, so
    // "12.000" is stored as 12000 and the asset number P1 stays as it was. For the repair shop the
    // vehicle goes to null and the typed equipment is kept.
    struct Case {
        const char* line;
        bool chooseFleet;
        const char* stored;
    };
    for (const Case& c : {Case{"CONCESSIONÁRIA", true, "3|-|-|P1|12000|90|DIAS|SEM RISCOS"},
                          Case{"ASSISTÊNCIA TÉCNICA", false, "-|TV 42|XYZ|PAT 7|-|90|DIAS|SEM RISCOS"}}) {
        SCOPED_TRACE(c.line);
        // The first round closes the order, so it is opened again here, and both rounds start from
        // the same columns. Vehicle 4 is put on it although it is another customer's.
        st.Exec("UPDATE OS SET DT_SAIDA = NULL, NOTA_FISCAL = NULL, KILOMETRAGEM = NULL, APARELHO = 'CARRO', NR_SERIE "
                "= 'XYZ', "
                "NR_PATRIMONIO = 'P1', FROTA_CODIGO = 4");
        // Ten in stock cover the 5 on the order, so the save raises no question.
        st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 10 WHERE COD_PRODUTO = 50");
        // Built here and not through Open(), because the line of business has to be set before the
        // form is shown.
        form = std::make_unique<TCadEncerraOSF>(nullptr, st.db->Database());
        form->OrderNumber = 5;
        form->UserIsSupervisor = true;
        form->LineOfBusiness = c.line;
        vcltest::ShowForm(form.get());
        TCadEncerraOSF& f = *form;
        EXPECT_EQ(f.cbFrota->Visible(), c.chooseFleet);
        if (c.chooseFleet) {
            // Only the customer's own vehicles are offered; the stored one of another customer is not.
            EXPECT_EQ(f.cbFrota->Items().Strings(0), "GOL - 1.0 - ABC1D23");
            EXPECT_EQ(f.cbFrota->Items().Count(), 1);
            EXPECT_EQ(f.cbFrota->ItemIndex(), -1);
            f.cbFrota->SetItemIndex(0);
            f.cbFrota->OnChange(f.cbFrota);
            EXPECT_FALSE(f.edtAparelho->Enabled());
            EXPECT_EQ(f.edtAparelho->Text(), "");
            EXPECT_EQ(f.lblPatrimonio->Caption(), "Quilometragem");
            f.edtPatrimonio->SetText("12.000");
        } else {
            EXPECT_EQ(f.edtAparelho->Text(), "CARRO");
            f.edtAparelho->SetText("TV 42");
            f.edtPatrimonio->SetText("PAT 7");
        }
        f.edtGarantia->SetText("90");
        f.cbUnidadeGarantia->SetItemIndex(int(CadServicoOSRules::WarrantyUnits().indexOf("DIAS")));
        f.mmGarantia->SetText("SEM RISCOS");
        Choose(f, CadEncerraOSRules::kOutro);
        // With the first due date 30 days ahead nothing is settled at once, so no settlement
        // callback is needed.
        f.edtPrimeiroVenc->SetText(rtl::FormatDateTime("dd/mm/yyyy", rtl::Date() + 30));
        f.btnGerarClick();
        vcltest::Press(f.btnSalvar);
        EXPECT_TRUE(f.Saved);
        EXPECT_EQ(
            st.Value(
                  "SELECT COALESCE(CAST(FROTA_CODIGO AS VARCHAR(9)), '-') || '|' || COALESCE(APARELHO, '-') || '|' || "
                  "COALESCE(NR_SERIE, '-') || '|' || COALESCE(NR_PATRIMONIO, '-') || '|' || "
                  "COALESCE(CAST(KILOMETRAGEM AS VARCHAR(12)), '-') || '|' || GARANTIA || '|' || UNIDADE_GARANTIA || "
                  "'|' || "
                  "OBS_GARANTIA FROM OS")
                .toString()
                .toStdString(),
            c.stored);
        form.reset();
    }
}

} // namespace

namespace {

// The items screen on the station (the keypad needs its data module): a part's discount above the
// user's limit stands only when the supervisor's keypad was not refused.
TEST_F(ClosingScreen, APartsDiscountAboveTheLimitNeedsTheKeypad)
{
    st.Exec("UPDATE PRODUTOS SET VL_VENDA = 100, VALOR_FIXO = 'S', COD_BARRAS = '789'");
    TQuery items(st.db->Database());
    items.SQL.SetText("select * from ositem where nr_os = 5 order by nr_os, nr_ositem");
    // A live query lets the screen edit the appended line, and cached updates hold it in memory,
    // so no fourth line reaches the order in the database.
    items.RequestLive = true;
    items.SetCachedUpdates(true);
    items.Open();
    TDataSource ds(&items);
    // Starts from 3, the last line number that the fixture gave order 5.
    CadItensOSRules::TItemCounter counter(3);
    items.Append();
    items.FieldByName("NR_OS")->SetAsInteger(5);
    items.FieldByName("NR_OSITEM")->SetAsInteger(counter.Next());
    items.FieldByName("QUANTIDADE")->SetAsFloat(1);
    items.FieldByName("VALOR")->SetAsFloat(0);
    // The form works through pointers to the data source and the counter. They are declared before
    // it and so outlive it.
    TCadItensOSF f(nullptr, &ds, st.db->Database());
    f.OrderNumber = 5;
    f.Counter = &counter;
    f.MaxDiscount = rtl::Currency(10);
    vcltest::ShowForm(&f);
    f.rgTipo->SetItemIndex(3);
    f.rgTipoClick(f.rgTipo);
    f.edtBusca->SetText("789");
    f.RunSearch();
    ASSERT_EQ(items.FieldByName("COD_PRODUTO")->AsInteger(), 50);
    // Closing the keypad with mrCancel counts as refused.
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& keypad) { keypad.Close(); }, mrCancel);
    f.edtDescPc->SetText("50");
    // The discount is taken when the box is left, so the exit handler is called. 50 is above the
    // limit of 10: after the refusal the discount is back to 0 and the value is the full 100.
    f.edtDescPc->OnExit(f.edtDescPc);
    EXPECT_EQ(items.FieldByName("DESCONTO")->AsFloat(), 0.0);
    EXPECT_EQ(items.FieldByName("VALOR")->AsFloat(), 100.0);
    // 5 is within the limit, so it stands with no keypad queued.
    f.edtDescPc->SetText("5");
    f.edtDescPc->OnExit(f.edtDescPc);
    EXPECT_EQ(items.FieldByName("DESCONTO")->AsFloat(), 5.0);
    f.Close();
}

} // namespace
