// The expenses screen offscreen: typing an entry through the slots, the keys and their states,
// the period totals, the delete's right, the salary settlement with a scripted payables console,
// and the registry's "F9 - Despesas".

#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/EmployeesScreens.h"
#include "consoles/employees/PesqEventosU.h"
#include "consoles/employees/cadComissoesU.h"
#include "core/principalU.h"
#include "finance/payables/PayablesScreens.h"
#include "people/PeopleScreens.h"
#include "people/pesqFuncionariosU.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"
#include "tests/support/Station.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace CR = cadComissoesRules;

namespace {

// Drives the real expenses form through keys, focus changes and slot text on a station database,
// then checks the controls and the rows left in CAD_COMISSOES and PARCELAS_PAGAR. SetUp prepares
// the station, the screens, the main window and the logged user before a test opens the form. Open
// supplies the employee, Kind and TypeSlot act as the user, and Slots, Entries and Payables read
// the outcome. Message boxes and modal windows are scripted before the action that raises them,
// because they are answered while that action still runs. Registered screens and the keypad hook
// outlive the form, so TearDown takes them down.
class ExpensesScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        EmployeesScreens::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        // EXCLUIR_VENDA is 'N' so that F6 has to pass through the keypad hook; with 'S' the delete
        // test would have no permission request to observe.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_FUNCIONARIOS, EXCLUIR_VENDA) "
                "VALUES (50, 'MARIA', 'ATIVO', 'N', 'S', 'N')");
        dadosF->OpenUsuarios("MARIA");
        dadosF->UserLogin = "MARIA";
        dadosF->UserCode = 50;
        // The company and the login travel into the payable: the first test reads them back as
        // "MARIA 1" at the head of its row.
        dadosF->CompanyCode = 1;
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        // CONTAS_PAGAR is what separates the two employees: saving for ANA ('S') writes a payable
        // and shows kPayableMessage, while saving for BETO ('N') writes the expense alone and
        // shows kReportOnlyMessage.
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, CONTAS_PAGAR, VL_SALARIO) "
                "VALUES (1, 'ANA', 'ATIVO', 'S', 1500)");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, CONTAS_PAGAR, VL_SALARIO) "
                "VALUES (2, 'BETO', 'ATIVO', 'N', 1000)");
    }
    void TearDown() override
    {
        // The main window goes first, while the station and the registered screens it may reach
        // still exist.
        window.reset();
        // The registry belongs to the process, not to the fixture. A name left in it would answer
        // in a later test that expects the screen to be absent, such as the employee registry's
        // message that "Despesas" is not available.
        for (const char* screen :
             {"TCadFuncionariosF", "TCadFuncionariosF.Vales", "TCadEventosF", "TcadComissoesF", "TcadConsultaPagarF"})
            PrincipalScreens::Unregister(screen);
        PeopleScreens::EmployeeScreen() = nullptr;
        // Tests install keypad lambdas that capture their own locals by reference, so a hook left
        // in place would point at dead variables.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The screen on employee `code` (ANA earns 1.500,00, BETO 1.000,00).
    std::unique_ptr<TcadComissoesF> Open(int code)
    {
        auto f = std::make_unique<TcadComissoesF>(nullptr, st.db->Database());
        // The source must be set before the form is shown, and it captures the code by value
        // because the form can call it after Open has returned.
        f->EmployeeSource = [code] {
            TcadComissoesF::TEmployee e;
            e.Code = code;
            e.Name = code == 1 ? "ANA" : "BETO";
            e.Salary = rtl::Currency(code == 1 ? 1500 : 1000);
            return e;
        };
        vcltest::ShowForm(f.get());
        return f;
    }
    // Choosing the kind relabels the slots and changes which ones accept input, so it comes before
    // TypeSlot in a test.
    static void Kind(TcadComissoesF& f, CR::TKind kind)
    {
        f.rgTipo->SetFocus();
        f.rgTipo->SetItemIndex(CR::KindIndex(kind));
    }
    // The form reads a slot when focus leaves it, not while it is typed. Selecting the old text
    // first makes the typing replace it, and moving to edtOs fires the exit that converts the
    // value and recalculates the total; a refused value therefore raises its message inside this
    // call.
    static void TypeSlot(TcadComissoesF& f, int slot, const QString& text)
    {
        f.edtSlot[size_t(slot)]->SetFocus();
        f.edtSlot[size_t(slot)]->SelectAll();
        vcltest::Type(f.edtSlot[size_t(slot)], text);
        f.edtOs->SetFocus(); // leaves the slot
    }
    // Trimming turns a blank slot, which may show only spaces, into "", so the lists compare by
    // content.
    static QStringList Slots(TcadComissoesF& f)
    {
        QStringList s;
        for (TMaskEdit* e : f.edtSlot) s << e->Text().trimmed();
        return s;
    }
    int Entries() { return st.Value("SELECT COUNT(*) FROM CAD_COMISSOES").toInt(); }
    // Payables stamped with PAGAR_DTEXCLUSAO stay in the table but count as gone.
    int Payables() { return st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PAGAR_DTEXCLUSAO IS NULL").toInt(); }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(ExpensesScreen, HoursTypedThroughTheSlotsAndSavedWithThePayable)
{
    auto f = Open(1);
    EXPECT_EQ(f->Caption(), "Despesas");
    EXPECT_FALSE(f->rgTipo->Enabled());
    EXPECT_FALSE(f->btnAlterar->Enabled());
    EXPECT_FALSE(f->btnSalvar->Enabled());
    // F2 starts an entry with its defaults: kind "Avulsa", type "PAGAR", not paid, dated today.
    // The grid and the new-entry button are locked while it is open, so the entry cannot be
    // swapped for another row midway.
    vcltest::PressKey(f.get(), VK_F2);
    EXPECT_TRUE(f->Editing());
    EXPECT_EQ(f->rgTipo->ItemIndex(), CR::KindIndex(CR::TKind::Avulsa));
    EXPECT_EQ(f->cbTipo->Text(), "PAGAR");
    EXPECT_EQ(f->cbPago->Text(), "NÃO");
    EXPECT_EQ(f->edtEmissao->Text(), rtl::FormatDateTime("dd/mm/yy", rtl::Date()));
    EXPECT_FALSE(f->DBGrid1->Enabled());
    EXPECT_FALSE(f->btnCadastrar->Enabled());
    EXPECT_TRUE(f->btnSalvar->Enabled());
    EXPECT_EQ(Slots(*f), (QStringList{"", "", "", "", "", "", "0,00"}));
    // A loose expense has no unit price: its total is typed directly, so the unit slot stays
    // closed until a kind that multiplies is chosen.
    EXPECT_FALSE(f->edtSlot[CR::slUnit]->Enabled());

    Kind(*f, CR::TKind::Horas);
    EXPECT_EQ(f->lblSlot[CR::slKmStart]->Caption(), "Hr Inicial");
    TypeSlot(*f, CR::slUnit, "12,50");
    // Only the digits are typed; the mask supplies the colon and "0800" reads "08:00".
    TypeSlot(*f, CR::slKmStart, "0800");
    TypeSlot(*f, CR::slKmEnd, "1720");
    // From 08:00 to 17:20 is 9 h 20 min, or 560 minutes; 560 / 60 x 12,50 = 116,666..., shown as
    // 116,67. The description is built from the same 09:20.
    EXPECT_EQ(Slots(*f), (QStringList{"12,50", "", "08:00", "17:20", "09:20", "", "116,67"}));
    EXPECT_EQ(f->edtDescricao->Text(), "09:20 HRS TRABALHADAS");
    f->cbDepartamento->SetItemIndex(0);

    // Alt+F4 does nothing; F4 saves the entry with its payable.
    vcltest::PressKey(f.get(), VK_F4, TShiftState() << ssAlt);
    EXPECT_TRUE(f->Editing());
    vcltest::ExpectDialog(CR::kPayableMessage);
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_FALSE(f->Editing());
    EXPECT_EQ(Entries(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT COMISSOES_VL_TOTAL FROM CAD_COMISSOES").toDouble(), 116.67);
    // The quantity is stored as decimal hours rounded to 9.33, but the total does not come from
    // that figure: 9.33 x 12.50 would give 116.625, not a value that rounds to 116.67.
    EXPECT_DOUBLE_EQ(st.Value("SELECT COMISSOES_QTDE FROM CAD_COMISSOES").toDouble(), 9.33);
    EXPECT_EQ(st.Value("SELECT COMISSOES_DESCRICAO FROM CAD_COMISSOES").toString(), "09:20 HRS TRABALHADAS");
    EXPECT_EQ(st.Value("SELECT DS_USUARIO_C || ' ' || CD_EMPRESA || ' ' || COD_SETOR FROM PARCELAS_PAGAR").toString(),
              "MARIA 1 -11");
    EXPECT_TRUE(f->btnAlterar->Enabled());
    EXPECT_TRUE(f->DBGrid1->Enabled());
    // The saved entry enters the period totals at once: 116,67 to pay, and 1.500,00 of salary plus
    // 116,67 gives 1.616,67 to receive.
    EXPECT_EQ(f->edtPagar->Text(), "116,67");
    EXPECT_EQ(f->edtReceber->Text(), "1.616,67");

    // F3 on the stored entry changes nothing until a slot is left; F5 asks, then drops the edit.
    vcltest::PressKey(f.get(), VK_F3);
    // Loading a stored entry must fill the slots without running the calculation, otherwise
    // opening it for edit could alter a total or description that was saved by hand.
    EXPECT_EQ(Slots(*f), (QStringList{"12,50", "", "08:00", "17:20", "09:20", "", "116,67"}));
    EXPECT_EQ(f->edtDescricao->Text(), "09:20 HRS TRABALHADAS");
    vcltest::ExpectDialog("Tem certeza que deseja cancelar?", mrYes);
    vcltest::PressKey(f.get(), VK_F5);
    EXPECT_FALSE(f->Editing());
    EXPECT_EQ(vcltest::ShownDialogs().back().Caption, "Informação") << "the screen's questions too";
    vcltest::SavePng(f.get(), "despesas-horas");
}

TEST_F(ExpensesScreen, BadInputWritesNothing)
{
    auto f = Open(2);
    vcltest::PressKey(f.get(), VK_F2);
    // With the total still at 0,00 the save stops at the total's message and the form stays in
    // edit, so the typed data is kept.
    vcltest::ExpectDialog(CR::kTotalMessage);
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_TRUE(f->Editing());
    ASSERT_EQ(vcltest::ShownDialogs().back().Type, mtWarning);
    EXPECT_EQ(vcltest::ShownDialogs().back().Caption, "Informação") << "a warning keeps the screen's caption";

    // A department emptied with Delete fails with the required-value message.
    TypeSlot(*f, CR::slTotal, "25");
    f->edtDescricao->SetText("LANCHE");
    f->cbDepartamento->SetFocus();
    vcltest::PressKey(f->cbDepartamento, VK_DELETE);
    EXPECT_EQ(f->cbDepartamento->ItemIndex(), -1);
    vcltest::ExpectDialog("O campo 'Departamento' deve ter um valor");
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_TRUE(f->Editing());
    EXPECT_TRUE(f->btnSalvar->Enabled());
    // The refused save leaves neither the expense nor a payable behind; both counts are needed, as
    // one save can write to two tables.
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Payables(), 0);

    // A typed letter in a number slot is refused and the slot shows the value it had.
    Kind(*f, CR::TKind::Diarias);
    vcltest::ExpectDialog("não é um valor válido");
    TypeSlot(*f, CR::slUnit, "x");
    EXPECT_EQ(f->edtSlot[CR::slUnit]->Text(), "0,00");

    // "DESCONTAR" locks "Pago" on "NÃO"; the employee without payables gets none.
    f->cbTipo->SetItemIndex(1);
    // The change handler is called directly after the index is set in code, so the test does not
    // depend on the assignment raising the event.
    f->cbTipoChange(nullptr);
    EXPECT_FALSE(f->cbPago->Enabled());
    EXPECT_EQ(f->cbPago->Text(), "NÃO");
    TypeSlot(*f, CR::slUnit, "50");
    // Three days at 50,00 make 150,00. The quantity also becomes the text "3,00 DIÁRIAS", and the
    // sum lands in the deductions because the entry is "DESCONTAR".
    TypeSlot(*f, CR::slQuantity, "3");
    f->cbDepartamento->SetItemIndex(0);
    vcltest::ExpectDialog(CR::kReportOnlyMessage);
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Payables(), 0);
    EXPECT_EQ(st.Value("SELECT COMISSOES_DESCRICAO || ' ' || COMISSOES_TIPO FROM CAD_COMISSOES").toString(),
              "3,00 DIÁRIAS DESCONTAR");
    EXPECT_EQ(f->edtDescontar->Text(), "150,00");
}

TEST_F(ExpensesScreen, DescriptionFromThePayrollEventsOfTheEntrysTipo)
{
    // The descriptions and ORDEM are in opposite order on purpose: "HORA EXTRA" has ORDEM 1, yet
    // "ADICIONAL" is expected first, which shows that the offer is sorted by description.
    st.Exec(
        "INSERT INTO EVENTOS (COD_EVENTO, DESCRICAO, DEBITO_CREDITO, ORDEM) VALUES (1, 'HORA EXTRA', 'CRÉDITO', 1)");
    st.Exec("INSERT INTO EVENTOS (COD_EVENTO, DESCRICAO, DEBITO_CREDITO, ORDEM) VALUES (2, 'ADICIONAL', 'CRÉDITO', 2)");
    st.Exec("INSERT INTO EVENTOS (COD_EVENTO, DESCRICAO, DEBITO_CREDITO, ORDEM) VALUES (3, 'FALTA', 'DÉBITO', 3)");
    auto f = Open(1);
    vcltest::PressKey(f.get(), VK_F2);
    QStringList offered;
    // Runs while the lookup is open. Reading the list leaves the table past its end, so it is put
    // back on the first row, because the form takes the description from the current row when the
    // lookup closes.
    auto lookup = [&](TPesqEventosF&) {
        offered.clear();
        for (f->tbEventos->First(); !f->tbEventos->Eof(); f->tbEventos->Next())
            offered << f->tbEventos->FieldByName("DESCRICAO")->AsString();
        f->tbEventos->First();
    };
    // The lookup closes with mrCancel and the description is still filled from the current row;
    // the form does not depend on the modal result here.
    vcltest::ExpectModal<TPesqEventosF>(lookup, mrCancel);
    f->edtDescricao->SetFocus();
    EXPECT_EQ(offered, (QStringList{"ADICIONAL", "HORA EXTRA"}));
    EXPECT_EQ(f->edtDescricao->Text(), "ADICIONAL");
    vcltest::ShowForm(f.get());
    // Focus has to leave the description first, since entering that field is what opens the lookup
    // the second time.
    f->cbTipo->SetFocus();
    // "DESCONTAR" turns the filter from 'CRÉDITO' to 'DÉBITO' events, which leaves "FALTA" alone.
    f->cbTipo->SetItemIndex(1);
    f->cbTipoChange(nullptr);
    vcltest::ExpectModal<TPesqEventosF>(lookup, mrCancel);
    f->edtDescricao->SetFocus();
    EXPECT_EQ(offered, (QStringList{"FALTA"}));
    EXPECT_EQ(f->edtDescricao->Text(), "FALTA");
}

TEST_F(ExpensesScreen, CustomersAndTheirFleet)
{
    // Of the three customers, 10 passes both filters, 11 is inactive and 12 is not marked as a
    // customer, so the combo must hold one item.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CLI_SN, CLI_STATUS) VALUES (10, 'ZÉ TRANSPORTES', 'S', "
            "'ATIVO')");
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CLI_SN, CLI_STATUS) VALUES (11, 'ANTIGO', 'S', 'INATIVO')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CLI_SN, CLI_STATUS) VALUES (12, 'FORNECEDOR', 'N', "
            "'ATIVO')");
    st.Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_CHASSIS) VALUES (5, 10, "
            "'9BWZZZ377VT004251')");
    // This vehicle belongs to another customer; it would appear as a second chassis if the fleet
    // were not filtered by the one selected.
    st.Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_CHASSIS) VALUES (6, 12, 'OUTRO')");
    auto f = Open(2);
    EXPECT_EQ(f->cbCliente->Items().Count(), 1);
    vcltest::PressKey(f.get(), VK_F2);
    f->cbCliente->SetItemIndex(0);
    f->cbClienteChange(nullptr);
    ASSERT_EQ(f->cbChassis->Items().Count(), 1);
    EXPECT_EQ(f->cbChassis->Items()[0], "9BWZZZ377VT004251");
    f->cbChassis->SetItemIndex(0);
    TypeSlot(*f, CR::slTotal, "12");
    f->edtDescricao->SetText("FRETE");
    f->cbDepartamento->SetItemIndex(0);
    vcltest::ExpectDialog(CR::kReportOnlyMessage);
    vcltest::PressKey(f.get(), VK_F4);
    // The combos show texts, but the row keeps the codes behind them: customer 10 and fleet 5.
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE || '/' || FROTA_CODIGO FROM CAD_COMISSOES").toString(), "10/5");
    // Delete in "Cliente" empties the customer and the fleet.
    vcltest::PressKey(f.get(), VK_F3);
    f->cbCliente->SetFocus();
    vcltest::PressKey(f->cbCliente, VK_DELETE);
    // The chassis list depends on the customer, so it has to empty with it; a vehicle left there
    // could be saved without its owner.
    EXPECT_EQ(f->cbChassis->Items().Count(), 0);
    vcltest::ExpectDialog(CR::kReportOnlyMessage);
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_TRUE(st.Value("SELECT COD_CLIENTE FROM CAD_COMISSOES").isNull());
}

TEST_F(ExpensesScreen, PeriodTotalsTheDeletesRightAndTheSnapshots)
{
    // Entries on days 1, 2 and 3 exist in every month, so they fall inside the current month
    // whatever day the test runs.
    const rtl::TDateTime first = rtl::StartOfTheMonth(rtl::Date());
    CR::TSaveContext c;
    c.Employee = 1;
    for (const auto& [total, tipo, day] :
         {std::tuple{116.67, "PAGAR", 0.0}, std::tuple{262.50, "PAGAR", 1.0}, std::tuple{200.00, "DESCONTAR", 2.0}}) {
        CR::TEntry e;
        e.Emissao = e.Comissao = first + day;
        e.Departamento = 1;
        e.Total = rtl::Currency(total);
        e.Description = "DESPESA";
        e.Tipo = tipo;
        // The entries are stored through the rules directly, without a form, so the totals below
        // are read by a screen that did not write them.
        ASSERT_EQ(CR::Save(*st.db->Database(), e, c).Outcome, CR::TOutcome::Saved);
    }
    auto f = Open(1);
    EXPECT_EQ(f->edtSalario->Text(), "1.500,00");
    // 116,67 + 262,50 = 379,17 to pay. The total adds the salary, 1.500,00 + 379,17 = 1.879,17,
    // and the amount to receive then takes off the 200,00 of deductions, giving 1.679,17.
    EXPECT_EQ(f->edtPagar->Text(), "379,17");
    EXPECT_EQ(f->edtDescontar->Text(), "200,00");
    EXPECT_EQ(f->edtTotal->Text(), "1.879,17");
    EXPECT_EQ(f->edtReceber->Text(), "1.679,17");
    EXPECT_EQ(f->qryComissoes->RecordCount(), 3);
    // Leaving the first date moves the second to its month's last day; an empty period shows the
    // salary twice.
    f->edtDe->SetFocus();
    f->edtDe->SetText("01/02/24");
    f->btnOK->SetFocus();
    // 2024 is a leap year, so the month's end must come from the calendar: a fixed 28 would fail
    // here.
    EXPECT_EQ(f->edtAte->Text(), "29/02/24");
    f->btnOK->Click();
    EXPECT_EQ(f->edtTotal->Text(), "1.500,00");
    EXPECT_EQ(f->edtReceber->Text(), "1.500,00");
    EXPECT_FALSE(f->btnExcluir->Enabled());

    // Without EXCLUIR_VENDA the keypad asks; refused, nothing goes.
    auto g = Open(1);
    QString asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked = permission + " " + text;
        // In this hook true means refused and false means granted, the reverse of what the name
        // suggests.
        return true;
    };
    vcltest::PressKey(g.get(), VK_F6);
    EXPECT_EQ(asked, "EXCLUIR_VENDA EXCLUIR DESPESA");
    EXPECT_EQ(Entries(), 3);
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    // The question comes after the keypad has granted the right, so the refused attempt above has
    // no dialog scripted.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::PressKey(g.get(), VK_F6);
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(Payables(), 2);

    // The layouts of the kinds while an entry is typed.
    vcltest::PressKey(g.get(), VK_F2);
    vcltest::SavePng(g.get(), "despesas-avulsa");
    Kind(*g, CR::TKind::Extracao);
    // The same slot serves different quantities: under this kind it takes a commission percentage
    // and its label changes with it.
    EXPECT_EQ(g->lblSlot[CR::slQuantity]->Caption(), "% Comissão");
    vcltest::SavePng(g.get(), "despesas-extracao");
    Kind(*g, CR::TKind::Proventos);
    EXPECT_TRUE(g->btnNovoEvento->isVisible());
    EXPECT_EQ(g->lblDescricao->Caption(), "Provento*");
    // For earnings the description is the event itself, so its panel moves above the values, and
    // the button for a new event appears.
    EXPECT_LT(g->pnlDescricao->Top(), g->pnlValores->Top());
    vcltest::SavePng(g.get(), "despesas-proventos");
    Kind(*g, CR::TKind::Avulsa);
    EXPECT_FALSE(g->btnNovoEvento->isVisible());
    // Closing in the middle of an entry discards it without a question; the count below stays at
    // 2.
    g->Close();
    EXPECT_EQ(Entries(), 2);
}

TEST_F(ExpensesScreen, SalarySettlementThroughAScriptedConsole)
{
    const rtl::TDateTime first = rtl::StartOfTheMonth(rtl::Date());
    CR::TEntry e;
    e.Emissao = e.Comissao = first;
    e.Departamento = 1;
    e.Total = rtl::Currency(179.17);
    e.Description = "HORAS";
    CR::TSaveContext c;
    c.Employee = 1;
    CR::Save(*st.db->Database(), e, c);
    PayablesScreens::TConsoleRequest seen;
    // Stands in for the payables console. It copies the request that the form left in shared
    // state, then fills the hand-over that the form reads once the console returns.
    PrincipalScreens::Register("TcadConsultaPagarF", [&](TprincipalF&) {
        seen = PayablesScreens::ConsoleRequest();
        auto& h = PayablesScreens::SalaryHandOver();
        // This flag tells the form that a payment was really entered; the other hand-over values
        // describe it.
        h.PaymentEntered = true;
        // The hand-over carries the date as a Currency holding the whole day number, here the
        // sixth day of the month.
        h.Date = rtl::Currency(int(first + 5));
        h.Amount = seen.SalaryAmount;
        h.Department = 1;
        h.Description = "ACERTO DE SALÁRIO";
    });
    auto f = Open(1);
    EXPECT_EQ(f->edtReceber->Text(), "1.679,17");
    // Counted before F9 because the settlement must add an expense entry and no payable of its
    // own.
    const int payables = Payables();
    vcltest::PressKey(f.get(), VK_F9);
    EXPECT_TRUE(seen.SalaryEntryMode);
    EXPECT_EQ(seen.EmployeeNameFilter, "ANA");
    EXPECT_EQ(seen.SalaryEmployeeCode, 1);
    EXPECT_EQ(seen.SalaryAmount, rtl::Currency(1679.17));
    // Both dates are cut to whole days, so a time part cannot make the month's last day differ.
    EXPECT_EQ(int(seen.SalaryDate.ToDouble()), int(CR::MonthOf(rtl::Date()).second));
    EXPECT_EQ(Payables(), payables);
    EXPECT_EQ(
        st.Value(
              "SELECT COUNT(*) FROM CAD_COMISSOES WHERE COMISSOES_TIPO = 'DESCONTAR' AND COMISSOES_VL_TOTAL = 1679.17 "
              "AND COMISSOES_DESCRICAO = 'ACERTO DE SALÁRIO' AND COMISSOES_TP_COMISSAO = 'AVULSA'")
            .toInt(),
        1);
    // 1.500,00 + 179,17 = 1.679,17 was due. The settlement enters that same amount as "DESCONTAR",
    // which brings the balance to 0,00.
    EXPECT_EQ(f->edtReceber->Text(), "0,00");
    EXPECT_FALSE(f->Editing());

    // F8 hands the employee's name; F7 asks the keypad of the statement's right, as the main window.
    PrincipalScreens::Register("TcadConsultaPagarF", [&](TprincipalF&) { seen = PayablesScreens::ConsoleRequest(); });
    vcltest::PressKey(f.get(), VK_F8);
    EXPECT_EQ(seen.EmployeeNameFilter, "ANA");
    EXPECT_FALSE(seen.SalaryEntryMode);
    QStringList pedidos;
    PrincipalHooks::Keypad() = [&](const QString& permissao, const QString& texto) {
        pedidos << permissao + " " + texto;
        return true; // refused
    };
    vcltest::PressKey(f.get(), VK_F7);
    PrincipalHooks::Reset();
    EXPECT_EQ(pedidos, QStringList{"USUARIOS_VERCOMISSAO RE.COMISSÃO"});
}

TEST_F(ExpensesScreen, TheSheetForSignature)
{
    CR::TEntry e;
    e.Kind = "HORAS";
    e.Emissao = rtl::StartOfTheMonth(rtl::Date());
    // The time is fixed at 18:00 so that the printed hour is predictable; the date follows the
    // current month and is masked further down.
    e.Comissao = e.Emissao + rtl::EncodeTime(18, 0, 0, 0);
    e.Departamento = 1;
    e.Total = rtl::Currency(116.67);
    e.Description = "09:20 HRS TRABALHADAS";
    CR::TSaveContext c;
    c.Employee = 2;
    CR::Save(*st.db->Database(), e, c);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("assinar.pdf");
    bool previewed = false;
    // The hook takes the place of the preview window and exports the report to a PDF. It captures
    // locals by reference, which is why it is cleared straight after the print call.
    SetPreviewHook([&](TQRPrinter& printer) { previewed = printer.Report() && printer.Report()->ExportToPDF(pdf); });
    auto f = Open(2);
    ASSERT_TRUE(f->miImprimir->Enabled());
    f->miImprimir->OnClick(nullptr);
    SetPreviewHook(nullptr);
    ASSERT_TRUE(previewed);
    QProcess p;
    // The sheet is compared as text, with -layout keeping its columns. If pdftotext cannot be
    // started, the text is empty and the comparison with the golden file fails.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression when("Data: \\d\\d/\\d\\d/\\d{4} Hora: \\d\\d:\\d\\d:\\d\\d");
    static const QRegularExpression day("\\d\\d/\\d\\d/\\d{4} 18:00");
    // The print time and the entry's date change from run to run, so both become fixed
    // placeholders; the rest of the sheet must match exactly.
    text.replace(when, "Data: DD/MM/AAAA Hora: HH:MM:SS").replace(day, "DD/MM/AAAA 18:00");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_EMPLOYEES_GOLDEN_DIR "/despesa-assinar.txt"), text.toUtf8()));
}

TEST_F(ExpensesScreen, TheRegistrysF9OpensTheScreenOnItsEmployee)
{
    TCadFuncionariosF registry(nullptr, st.db->Database());
    vcltest::ShowForm(&registry);
    vcltest::ExpectModal<TpesqFuncionariosF>([](TpesqFuncionariosF& s) { s.Close(); });
    vcltest::PressKey(&registry, VK_F7);
    ASSERT_TRUE(registry.btnDespesas->Enabled());
    // The checks inside the modal script would be skipped without a sound if the form did not
    // open, so the flag proves that it did.
    bool shown = false;
    vcltest::ExpectModal<TcadComissoesF>([&](TcadComissoesF& f) {
        shown = true;
        // The search leaves the registry on ANA, first by name. Her 1.500,00 shows that the code
        // was handed over, as BETO would show 1.000,00.
        EXPECT_EQ(f.edtSalario->Text(), "1.500,00");
    });
    vcltest::PressKey(&registry, VK_F9);
    EXPECT_TRUE(shown);
}

} // namespace
