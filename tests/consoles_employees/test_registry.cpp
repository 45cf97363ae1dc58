// The employee registry on a real database: codes, defaults, the vehicle and agenda fields, the
// CPF check, the field keys, the delete check, the re-rating of past sales and advance mode.

#include "EmployeesFixture.h"
#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/FuncionariosRules.h"
#include "core/principalU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/pesqFuncionariosU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace R = FuncionariosRules;

namespace {

// Exercises the employee form as a user would, by keys, typing and buttons, and checks the result
// in the FUNCIONARIO row, the sales items and the log. The base fixture supplies the database and
// the rows a test needs; SearchFirst, NewNamed and Save wrap the key sequences that most tests
// share. Checks that need no form call the functions of FuncionariosRules directly. A form is
// built on a connection and then shown, and dialogs are scripted before the key that raises them.
// The re-rating tests first prove the rule on its own, then the screen's order: checks, keypad,
// question, change.
class EmployeeRegistry : public EmployeesTest {
protected:
    // F7 with the search closed at once: the registry stands on the first employee by name.
    static void SearchFirst(TCadFuncionariosF& f)
    {
        vcltest::ExpectModal<TpesqFuncionariosF>([](TpesqFuncionariosF& s) { s.Close(); });
        vcltest::PressKey(&f, VK_F7);
    }
    // The name is typed, not set in the table, so it goes through the field's own key handling; it
    // reaches the record when the field is left or the row is saved.
    static void NewNamed(TCadFuncionariosF& f, const QString& name)
    {
        vcltest::PressKey(&f, VK_F2);
        vcltest::Type(f.dbeNome, name);
    }
    // The default text belongs to a new row; saving an edited one announces "Registro Alterado com
    // Sucesso!", so those callers pass it.
    static void Save(TCadFuncionariosF& f, const QString& message = "Registro Salvo com Sucesso!")
    {
        vcltest::ExpectDialog(message);
        vcltest::PressKey(&f, VK_F4);
    }
};

TEST(EmployeeRules, CpfVehicleTextChecksAndListStatement)
{
    struct Cpf {
        const char* shown;
        bool invalid;
    };
    // An empty field, or its bare mask, is not an error. For 529.982.247 the weights 10 to 2 add
    // up to 295, remainder 9 by 11, so the first digit is 2; the weights 11 to 2 then add up to
    // 347, remainder 6, so the second is 5. Numbers of one repeated digit pass that arithmetic and
    // are refused apart, and a half-typed number is invalid.
    for (const Cpf& c :
         {Cpf{"   .   .   -  ", false}, Cpf{"", false}, Cpf{"529.982.247-25", false}, Cpf{"000.000.000-00", true},
          Cpf{"111.111.111-11", true}, Cpf{"529.982.247-26", true}, Cpf{"529.982.2  -  ", true}})
        EXPECT_EQ(R::CpfInvalid(c.shown), c.invalid) << c.shown;

    EXPECT_EQ(R::CodeText(58), "0058");
    // Empty parts are left out together with their separator. The last argument appears when the
    // fourth is empty, as in "CAMINHAO - X9", and is dropped when the fourth is present.
    EXPECT_EQ(R::VehicleText("CAMINHAO", "FABRICA", "M1", "AAA0001", "X9"), "CAMINHAO - FABRICA - M1 - AAA0001");
    EXPECT_EQ(R::VehicleText("CAMINHAO", "", "", "", "X9"), "CAMINHAO - X9");
    EXPECT_EQ(R::VehicleText("", "FABRICA", "", "", ""), "FABRICA");
    // Points go away when they group digits in threes, so "1.500,00" becomes "1500,00". In "1.5"
    // the point does not group, and the text is left as it is for the conversion to refuse.
    EXPECT_EQ(R::WithoutThousands("1.500,00"), "1500,00");
    EXPECT_EQ(R::WithoutThousands("1.234.567"), "1234567");
    EXPECT_EQ(R::WithoutThousands("1500,5"), "1500,5");
    EXPECT_EQ(R::WithoutThousands("1.5"), "1.5"); // not a grouping: refused as typed
    EXPECT_EQ(R::UpperNoteChar(QChar(u'ç')), QChar(u'Ç'));
    EXPECT_EQ(R::UpperNoteChar('1'), QChar('1'));

    struct Check {
        int type;
        const char *from, *to, *message;
    };
    // The checks run in order: type, start, end, then their sequence. A date that the calendar
    // lacks, such as 31/02/2025, counts as not informed. Equal dates pass, although the message
    // speaks of a later one.
    for (const Check& c : {Check{-1, "", "", "Favor escolher um tipo de comissão!"},
                           Check{2, "  /  /    ", "31/03/2025", "Favor informar a data inicial!"},
                           Check{2, "31/02/2025", "31/03/2025", "Favor informar a data inicial!"},
                           Check{2, "01/03/2025", "  /  /    ", "Favor informar a data final!"},
                           Check{2, "01/03/2025", "28/02/2025", "A data final deve ser maior que a data inicial!"},
                           Check{0, "01/03/2025", "01/03/2025", ""}})
        EXPECT_EQ(R::CheckRerate(c.type, c.from, c.to).Message, QString::fromUtf8(c.message)) << c.from << " " << c.to;

    // The names reach the statement as parameters; an empty list adds no condition.
    const R::TListStatement s = R::EmployeeListSql({"D'ÁGUA", "LOJA"}, {});
    EXPECT_FALSE(s.Lines.join('\n').contains("D'ÁGUA"));
    EXPECT_EQ(s.Params, (QVariantList{"D'ÁGUA", "LOJA"}));
    EXPECT_FALSE(s.Lines.join('\n').contains("LOCALTRABALHO IN"));
}

TEST_F(EmployeeRegistry, StartsClosedAndNewCodesComeFromTheGenerator)
{
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // The form opens with its table closed, so there is no row to change, delete or hand to
    // another screen; creating and searching are what can be done.
    EXPECT_FALSE(f.tbFuncionario->Active());
    EXPECT_TRUE(f.btnCadastrar->Enabled());
    EXPECT_TRUE(f.btnPesquisar->Enabled());
    for (TButton* b : {f.btnAlterar, f.btnSalvar, f.btnCancelar, f.btnExcluir, f.btnVales, f.btnDespesas})
        EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(f.dbeNome->Enabled());

    NewNamed(f, "ana souza");
    EXPECT_EQ(f.tbFuncionario->FieldByName("COD_FUNCIONARIO")->AsInteger(), 1);
    EXPECT_TRUE(f.btnSalvar->Enabled());
    for (TButton* b : {f.btnCadastrar, f.btnAlterar, f.btnExcluir, f.btnPesquisar, f.btnVales, f.btnDespesas})
        EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(f.dbeNome->Enabled());
    // The name is committed by leaving its field, and the salary is typed as the screen shows it;
    // the grouping point must not reach the conversion, or 1.500,00 would not become 1500.
    f.dbeSalario->SetFocus();
    vcltest::Type(f.dbeSalario, "1.500,00");
    Save(f);
    EXPECT_EQ(Value("SELECT COD_FUNCIONARIO || '/' || NM_FUNCIONARIO FROM FUNCIONARIO").toString(), "1/ANA SOUZA");
    EXPECT_DOUBLE_EQ(Value("SELECT VL_SALARIO FROM FUNCIONARIO").toDouble(), 1500);
    EXPECT_EQ(f.dbeSalario->Text(), "1.500,00");
    EXPECT_FALSE(f.dbeNome->Enabled());
    EXPECT_TRUE(f.btnDespesas->Enabled());
    vcltest::SavePng(&f, "cadastro-funcionarios");

    // Rows written without the generator (an import) do not make it repeat a code.
    AddEmployee(57, "IMPORTADO");
    NewNamed(f, "bruno");
    EXPECT_EQ(f.tbFuncionario->FieldByName("COD_FUNCIONARIO")->AsInteger(), 58);
    // The code is shown with four digits while the field keeps the plain number.
    EXPECT_EQ(f.dbeCodigo->Text(), "0058");
    Save(f);

    // An edited row says so; F4 with Alt held does nothing.
    vcltest::PressKey(&f, VK_F3);
    vcltest::Type(f.dbeApelido, "bb");
    vcltest::PressKey(&f, VK_F4, {ssAlt});
    // Still in edit, so the key with Alt neither saved nor dropped the change.
    EXPECT_EQ(f.tbFuncionario->State(), dsEdit);
    Save(f, "Registro Alterado com Sucesso!");
    EXPECT_EQ(Value("SELECT APELIDO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = 58").toString(), "BB");

    // A row without a name stays in insert with the data layer's message.
    vcltest::PressKey(&f, VK_F2);
    vcltest::ExpectDialog("Nome Completo");
    vcltest::PressKey(&f, VK_F4);
    // The failed save keeps the new row open, so the user can fill in the name and try again.
    EXPECT_EQ(f.tbFuncionario->State(), dsInsert);
}

TEST_F(EmployeeRegistry, TwoStationsPressingF2AtOnceSaveTwoCodes)
{
    // A second connection to the same file plays the other station.
    TDatabase other;
    other.Params << "SERVER NAME=" + t_->Path();
    {
        TCadFuncionariosF a(nullptr, &db());
        TCadFuncionariosF b(nullptr, &other);
        vcltest::ShowForm(&a);
        vcltest::ShowForm(&b);
        // Both rows are open before either is saved, so a code taken as the highest stored plus
        // one would come out the same for both.
        a.btnCadastrar->Click();
        b.btnCadastrar->Click();
        a.tbFuncionario->FieldByName("NM_FUNCIONARIO")->SetAsString("PRIMEIRA");
        b.tbFuncionario->FieldByName("NM_FUNCIONARIO")->SetAsString("SEGUNDA");
        // One success message for each of the two saves, queued together.
        vcltest::ExpectDialog("Registro Salvo com Sucesso!");
        vcltest::ExpectDialog("Registro Salvo com Sucesso!");
        a.btnSalvar->Click();
        b.btnSalvar->Click();
    }
    // The inner block has destroyed the forms by now, so nothing is using the connection when it
    // closes.
    other.Close();
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT COD_FUNCIONARIO) FROM FUNCIONARIO").toInt(), 2);
}

TEST_F(EmployeeRegistry, DefaultsOfANewRow)
{
    AddDepartment(7, "LOJA");
    {
        TCadFuncionariosF f(nullptr, &db());
        vcltest::ShowForm(&f);
        vcltest::PressKey(&f, VK_F2);
        TTable* t = f.tbFuncionario;
        // With a single department there is nothing to choose, so a new row takes it; once a
        // second exists, below, the field starts empty.
        EXPECT_EQ(t->FieldByName("COD_DEPARTAMENTO")->AsInteger(), 7);
        // These columns start at a real zero, not null, so sums and percentages over them have a
        // number to work with.
        for (const char* zero : {"PC_DESLOCAMENTO", "PC_VENDA", "PC_INDICACAO", "VL_APARTIR", "PC_PRODUTO",
                                 "PC_SERVICO", "PC_MAODEOBRA", "PC_CHEQUE", "VL_SALARIO", "FUNC_AJUDA_CUSTO", "VL_M3",
                                 "PC_COMISSAOLOCACAO", "PC_COBRANCA", "VL_COBRANCA"}) {
            EXPECT_FALSE(t->FieldByName(zero)->IsNull()) << zero;
            EXPECT_EQ(t->FieldByName(zero)->AsFloat(), 0) << zero;
        }
        EXPECT_EQ(t->FieldByName("FUNC_STATUS")->AsString(), "ATIVO");
        EXPECT_EQ(t->FieldByName("FUNC_AGENDA")->AsString(), "N");
        EXPECT_EQ(t->FieldByName("FUNC_ENTREGADOR")->AsInteger(), 0);
        EXPECT_EQ(f.cbStatus->Color(), clLime);
    }
    AddDepartment(8, "OFICINA");
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(&f, VK_F2);
    EXPECT_TRUE(f.tbFuncionario->FieldByName("COD_DEPARTAMENTO")->IsNull());
}

TEST_F(EmployeeRegistry, VehicleAndAgendaFieldsStoreOnlyWhatWasChosen)
{
    // The code is generated, so the tests compare with the value returned here.
    const int truck = AddVehicle("CAMINHAO", "FABRICA", "M1", "AAA0001");
    AddEmployee(5, "ZULMIRA");
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);

    // An empty vehicle field stores no vehicle.
    NewNamed(f, "beto");
    Save(f);
    EXPECT_TRUE(Value("SELECT VEIC_CODIGO FROM FUNCIONARIO WHERE NM_FUNCIONARIO = 'BETO'").isNull());

    // A lookup closed without a choice stores none either.
    vcltest::PressKey(&f, VK_F3);
    // The first letter typed opens the lookup and is carried into its search box in capitals.
    vcltest::ExpectModal<TcadBuscaVeiculoF>([](TcadBuscaVeiculoF& l) {
        EXPECT_EQ(l.suiEdit1->Text(), "C");
        l.Close();
    });
    vcltest::Type(f.edtVeiculo, "c");
    // -1 means that no vehicle is chosen. The typed "c" is a search, not a choice, so it must not
    // end up in the row.
    EXPECT_EQ(f.PendingVehicle(), -1);
    Save(f, "Registro Alterado com Sucesso!");
    EXPECT_TRUE(Value("SELECT VEIC_CODIGO FROM FUNCIONARIO WHERE NM_FUNCIONARIO = 'BETO'").isNull());

    // Chosen vehicle and agenda partner (the driver lookup in sellers mode).
    vcltest::PressKey(&f, VK_F3);
    vcltest::ExpectModal<TcadBuscaVeiculoF>([truck](TcadBuscaVeiculoF& l) {
        // Setting the code and the text on the lookup is what a choice amounts to: the form takes
        // both when the window closes.
        l.VehicleCode = truck;
        l.VehicleText = "AAA0001 - CAMINHAO";
    });
    vcltest::Type(f.edtVeiculo, "c");
    EXPECT_EQ(f.edtVeiculo->Text(), "AAA0001 - CAMINHAO");
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& l) {
        // The driver lookup is reused for the agenda partner, switched to list sellers.
        EXPECT_TRUE(l.SellersMode);
        EXPECT_EQ(l.suiEdit1->Text(), "Z");
        l.EmployeeCode = 5;
        l.EmployeeName = "ZULMIRA";
    });
    vcltest::Type(f.edtAgenda, "z");
    EXPECT_EQ(f.edtAgenda->Text(), "ZULMIRA");
    Save(f, "Registro Alterado com Sucesso!");
    // The row stores the two codes; the texts in the fields serve the screen alone.
    EXPECT_EQ(Value("SELECT VEIC_CODIGO || '/' || COD_FUNCIONARIO2 FROM FUNCIONARIO WHERE NM_FUNCIONARIO = 'BETO'")
                  .toString(),
              QString("%1/5").arg(truck));

    // Moving to the row fills both fields without starting their searches.
    TCadFuncionariosF g(nullptr, &db());
    vcltest::ShowForm(&g);
    SearchFirst(g);
    EXPECT_EQ(g.tbFuncionario->FieldByName("NM_FUNCIONARIO")->AsString(), "BETO");
    // The text is rebuilt from the stored vehicle, so it differs from the "AAA0001 - CAMINHAO"
    // that the lookup had handed over. No lookup is scripted here: filling the field from code
    // must not open one.
    EXPECT_EQ(g.edtVeiculo->Text(), "CAMINHAO - FABRICA - M1 - AAA0001");
    EXPECT_EQ(g.edtAgenda->Text(), "ZULMIRA");
    EXPECT_EQ(g.PendingVehicle(), truck);
    EXPECT_EQ(g.PendingAgenda(), 5);
    // ZULMIRA has no vehicle or partner. If the pending codes stayed behind, saving her row would
    // give her those of BETO.
    g.tbFuncionario->Next();
    EXPECT_EQ(g.edtVeiculo->Text(), "");
    EXPECT_EQ(g.PendingVehicle(), -1);
    EXPECT_EQ(g.PendingAgenda(), -1);
}

TEST_F(EmployeeRegistry, CpfMessageOnLeavingTheFieldDoesNotStopSaving)
{
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    NewNamed(f, "carla");
    struct Case {
        const char* typed;
        bool message;
    };
    for (const Case& c : {Case{"", false}, Case{"52998224725", false}, Case{"00000000000", true},
                          Case{"11111111111", true}, Case{"52998224726", true}}) {
        SCOPED_TRACE(c.typed);
        // Each case starts from an empty field, otherwise the digits of the previous one would
        // fill the mask.
        f.tbFuncionario->FieldByName("CPF")->Clear();
        f.dbeCpf->SetFocus();
        if (*c.typed) vcltest::Type(f.dbeCpf, c.typed);
        if (c.message) vcltest::ExpectDialog("C.P.F. Inválido");
        // Leaving the field is what runs the check.
        f.dbeRg->SetFocus();
        // Zero pending means that the expected message really appeared in this case and was not
        // left for the next one to consume.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
    }
    // The last case leaves a number with a wrong check digit in the field, and it is stored as
    // typed: the message warns, it does not block.
    Save(f);
    EXPECT_EQ(Value("SELECT CPF FROM FUNCIONARIO").toString(), "529.982.247-26");
}

TEST_F(EmployeeRegistry, DeleteInAPercentageEmptiesOnlyIt)
{
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    NewNamed(f, "dora");
    // The telephone is a bystander, there to show that Delete reaches the percentage alone.
    f.tbFuncionario->FieldByName("TELEFONE1")->SetAsString("(11)1234-5678");
    f.tbFuncionario->FieldByName("PC_PRODUTO")->SetAsFloat(5);
    f.dbePcProduto->SetFocus();
    // The key empties the field to null, which is not the same as 0, and moves the focus on to the
    // next control.
    vcltest::PressKey(f.dbePcProduto, VK_DELETE);
    EXPECT_TRUE(f.tbFuncionario->FieldByName("PC_PRODUTO")->IsNull());
    EXPECT_EQ(f.tbFuncionario->FieldByName("TELEFONE1")->AsString(), "(11)1234-5678");
    EXPECT_NE(QApplication::focusWidget(), f.dbePcProduto);
    Save(f);
    EXPECT_TRUE(Value("SELECT PC_PRODUTO FROM FUNCIONARIO").isNull());
    EXPECT_EQ(Value("SELECT TELEFONE1 FROM FUNCIONARIO").toString(), "(11)1234-5678");
}

TEST_F(EmployeeRegistry, CapitalsNotesStatusColoursAndEmptyMasks)
{
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    NewNamed(f, "ana");
    // Capitals are settled in the record when the field is left, while the notes change as they
    // are typed.
    f.dbeEndereco->SetFocus();
    EXPECT_EQ(f.tbFuncionario->FieldByName("NM_FUNCIONARIO")->AsString(), "ANA");
    vcltest::Type(f.dbmObservacoes, "maçã 1");
    EXPECT_EQ(f.dbmObservacoes->Text(), "MAÇÃ 1");
    // With the permission, the names and the notes keep what is typed.
    f.ckMinuscula->SetChecked(true);
    EXPECT_EQ(f.tbFuncionario->FieldByName("FUNC_PODE_MINUSCULA")->AsString(), "S");
    vcltest::Type(f.dbeBairro, "Centro");
    f.dbmObservacoes->SetFocus();
    // The caret goes to the end so that the new text is appended; "MAÇÃ 1" stays in capitals
    // because the permission affects what is typed from now on.
    f.dbmObservacoes->SetSelStart(f.dbmObservacoes->Text().size());
    vcltest::Type(f.dbmObservacoes, " ok");
    f.dbeCep->SetFocus();
    EXPECT_EQ(f.tbFuncionario->FieldByName("BAIRRO")->AsString(), "Centro");
    EXPECT_EQ(f.dbmObservacoes->Text(), "MAÇÃ 1 ok");

    // Backspace on a telephone showing only its mask empties it and moves on.
    f.dbeTelefone1->SetFocus();
    // A mask with no digits counts as empty, so Backspace has nothing to erase and leaves the
    // field, storing null instead of the bare mask.
    vcltest::PressKey(f.dbeTelefone1, VK_BACK);
    EXPECT_NE(QApplication::focusWidget(), f.dbeTelefone1);
    EXPECT_TRUE(f.tbFuncionario->FieldByName("TELEFONE1")->IsNull());

    f.tbFuncionario->FieldByName("FUNC_STATUS")->SetAsString("INATIVO");
    EXPECT_EQ(f.cbStatus->Color(), clRed);
    Save(f);
    // Saving leaves edit mode, and the status colour changes with the mode as well as with the
    // value: full red while editing, a lighter one afterwards.
    EXPECT_EQ(f.cbStatus->Color(), TColor(0x8080FF)); // a light red while browsing
    EXPECT_EQ(Value("SELECT FUNC_STATUS FROM FUNCIONARIO").toString(), "INATIVO");
}

TEST_F(EmployeeRegistry, CancelCloseAndTheScreensStillToCome)
{
    AddEmployee(1, "ANA");
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    SearchFirst(f);
    // This fixture expects no expenses screen to be registered, so the key ends in the message.
    vcltest::ExpectDialog("A tela \"Despesas\" ainda não está disponível.");
    vcltest::PressKey(&f, VK_F9);
    // F11 asks the keypad of the statement's right, as the main window; refused, nothing opens.
    QStringList pedidos;
    PrincipalHooks::Keypad() = [&](const QString& permissao, const QString& texto) {
        pedidos << permissao + " " + texto;
        // True refuses the right, so the request is recorded and no statement opens.
        return true;
    };
    vcltest::PressKey(&f, VK_F11);
    PrincipalHooks::Reset();
    EXPECT_EQ(pedidos, QStringList{"USUARIOS_VERCOMISSAO RE.COMISSÃO"});
    for (TButton* b : {f.btnCadastrarDigitais, f.btnListarDigitais, f.btnRemoverDigital}) EXPECT_TRUE(b->Enabled());

    // "Não" keeps the change; closing the screen drops it without asking.
    NewNamed(f, "beto");
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrNo);
    vcltest::PressKey(&f, VK_F5);
    // The row is still being inserted, so the answer "Não" returned to it with nothing lost.
    EXPECT_EQ(f.tbFuncionario->State(), dsInsert);
    // Closing asks nothing, unlike F5; the count of 1 shows that "beto" was not stored.
    f.Close();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FUNCIONARIO").toInt(), 1);
}

TEST_F(EmployeeRegistry, DeleteRefusedWhileSaleItemsNameTheEmployee)
{
    AddEmployee(1, "ANA");
    AddEmployee(2, "BIA");
    AddSale(10, "2025-03-10 10:00:00");
    // The arguments are sale, line and employee: this item ties ANA to the sale.
    AddItem(10, 1, 1, "PRODUTO");
    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    SearchFirst(f);
    ASSERT_EQ(f.tbFuncionario->FieldByName("COD_FUNCIONARIO")->AsInteger(), 1);
    // The movement check comes before the confirmation, so the user is not asked about a delete
    // that cannot go ahead.
    vcltest::ExpectDialog(R::kHasMovementMessage);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FUNCIONARIO WHERE COD_FUNCIONARIO = 1").toInt(), 1);

    ASSERT_TRUE(f.tbFuncionario->Locate("COD_FUNCIONARIO", 2));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FUNCIONARIO WHERE COD_FUNCIONARIO = 2").toInt(), 0);

    // Each kind of movement counts.
    AddEmployee(3, "CAIO");
    // The rule is asked directly here: a new employee is free, and a login or an advance is enough
    // to hold the row, not just a sale item.
    EXPECT_FALSE(R::HasMovement(db(), 3));
    Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, COD_FUNCIONARIO) VALUES (90, 'CAIO', 'ATIVO', 3)");
    EXPECT_TRUE(R::HasMovement(db(), 3));
    AddEmployee(4, "DINO");
    Exec("INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, VALOR) VALUES (1, 4, 10)");
    EXPECT_TRUE(R::HasMovement(db(), 4));
}

TEST_F(EmployeeRegistry, AdvanceModeSearchesThenOpensTheAdvancesThenCloses)
{
    AddEmployee(1, "ANA");
    TCadFuncionariosF f(nullptr, &db());
    // The mode must be set before the form is shown, because showing it starts the sequence.
    f.AdvanceMode = true;
    vcltest::ExpectModal<TpesqFuncionariosF>([](TpesqFuncionariosF& s) { s.Close(); });
    vcltest::ExpectDialog("A tela \"Vales\" ainda não está disponível.");
    vcltest::ShowForm(&f);
    // Both scripted windows were met during ShowForm itself, without another key.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    ASSERT_TRUE(f.isVisible());
    // The form closes itself by a timer, not while it is still being shown; firing the timer by
    // hand spares the test the wait.
    vcltest::FireTimer(f.tmFechar);
    EXPECT_FALSE(f.isVisible());
}

// ---- Re-rating past sales -------------------------------------------------------------------

class EmployeeRerate : public EmployeeRegistry {
protected:
    double Percent(int sale, int line)
    {
        return Value("SELECT PC_COMISSAO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?", {sale, line})
            .toDouble();
    }
};

TEST_F(EmployeeRerate, TouchesTheEmployeesSalesOfTheTypeInThePeriod)
{
    AddEmployee(1, "ANA");
    AddEmployee(2, "BIA");
    // Sales sit on both sides of each limit: 31/03 at 23:59 and 01/03 at midnight belong to the
    // period, while 01/04 at midnight and 28/02 at 23:59:59 do not. The end date therefore has to
    // cover its whole day.
    AddSale(100, "2025-03-31 23:59:00");
    AddSale(101, "2025-04-01 00:00:00");
    AddSale(102, "2025-03-15 10:00:00", "ENTRADA");
    AddSale(103, "2025-03-01 00:00:00");
    AddSale(104, "2025-03-20 18:00:00");
    AddSale(105, "2025-02-28 23:59:59");
    struct Item {
        int sale, line, employee;
        const char* type;
    };
    // Two lines meet every condition, 100/1 and 103/1. The others miss one apiece: 101 and 105 by
    // date, 102 by the kind of sale, 100/2 by employee, 100/3 and 104 by type.
    for (const Item& i : {Item{100, 1, 1, "PRODUTO"}, Item{101, 1, 1, "PRODUTO"}, Item{102, 1, 1, "PRODUTO"},
                          Item{100, 2, 2, "PRODUTO"}, Item{100, 3, 1, "SERVIÇO"}, Item{103, 1, 1, "PRODUTO"},
                          Item{104, 1, 1, "MÃO DE OBRA"}, Item{105, 1, 1, "PRODUTO"}})
        AddItem(i.sale, i.line, i.employee, QString::fromUtf8(i.type));

    R::TRerate r;
    r.Employee = 1;
    r.EmployeeName = "ANA";
    r.TypeIndex = 2; // Produto
    r.Percent = 12.5;
    r.From = rtl::EncodeDate(2025, 3, 1);
    r.To = rtl::EncodeDate(2025, 3, 31);
    r.UserCode = 7;
    // The count must agree with what Rerate changes, since the screen shows it in its question
    // before anything is written.
    EXPECT_EQ(R::RerateCount(db(), r), 2);
    EXPECT_EQ(R::Rerate(db(), r), 2);
    struct Expect {
        int sale, line;
        double percent;
    };
    // Lines outside the selection keep the percentage of 1 that they were created with.
    for (const Expect& e : {Expect{100, 1, 12.5}, Expect{103, 1, 12.5}, Expect{101, 1, 1}, Expect{102, 1, 1},
                            Expect{100, 2, 1}, Expect{100, 3, 1}, Expect{104, 1, 1}, Expect{105, 1, 1}})
        EXPECT_DOUBLE_EQ(Percent(e.sale, e.line), e.percent) << e.sale << "/" << e.line;
    EXPECT_DOUBLE_EQ(Value("SELECT MIN(COMISSAO) FROM VENDAITEM").toDouble(), 7); // the amounts stay
    // One log row sums up the run: user, percentage and number of lines changed. It is read before
    // the second run below, which uses the same rule.
    EXPECT_EQ(Value("SELECT USUARIO_CODIGO || '/' || LOG_TIPO FROM CAD_LOG").toString(), "7/ATUALIZAR COMISSÃO");
    EXPECT_DOUBLE_EQ(Value("SELECT LOG_VALOR FROM CAD_LOG").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Value("SELECT LOG_QTDE FROM CAD_LOG").toDouble(), 2);
    const QString logged = Value("SELECT LOG_DESCRICAO FROM CAD_LOG").toString();
    for (const char* part : {"0001 - ANA", "PRODUTO", "01/03/2025 A 31/03/2025"})
        EXPECT_TRUE(logged.contains(part)) << logged.toStdString();

    // "Até" equal to "De": that one day.
    r.TypeIndex = 1; // Mão de obra
    r.Percent = 3;
    // The sale is at 18:00 on that day. If the end date meant midnight, a period of one day would
    // find nothing.
    r.From = r.To = rtl::EncodeDate(2025, 3, 20);
    EXPECT_EQ(R::Rerate(db(), r), 1);
    EXPECT_DOUBLE_EQ(Percent(104, 1), 3);
}

// The statement file holds the parameter names only and is readable by its owner alone.
TEST(EmployeeRerateFile, StatementWithoutValuesOwnerOnly)
{
    QTemporaryDir home;
    // The variable decides where the file is written, so it is pointed at a temporary folder and
    // put back at the end; an empty value is restored by unsetting it.
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    R::WriteStatementFile(R::RerateSql().join('\n'));
    QFile f(home.path() + "/c/rivurudi/busca.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The text holds the placeholders, not the percentage or dates that would be bound to them.
    EXPECT_TRUE(text.contains(":pComissao") && text.contains(":pData2")) << text.toStdString();
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    if (before.isEmpty()) qunsetenv("MIRAV_HOME");
    else qputenv("MIRAV_HOME", before);
}

TEST_F(EmployeeRerate, ScreenChecksAsksTheKeypadAndTheQuestion)
{
    AddEmployee(1, "ANA");
    Exec("UPDATE FUNCIONARIO SET PC_PRODUTO = 10 WHERE COD_FUNCIONARIO = 1");
    AddSale(100, "2025-03-10 10:00:00");
    AddItem(100, 1, 1, "PRODUTO");
    QStringList asked;
    bool refuse = true;
    // The lambda reads refuse by reference, so the test can switch from refusal to grant without
    // installing another hook.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + "/" + text;
        return refuse;
    };

    TCadFuncionariosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(&f, VK_F2);
    EXPECT_FALSE(f.btnAtualizarComissao->Enabled()); // not on a new row
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(&f, VK_F5);
    SearchFirst(f);
    vcltest::PressKey(&f, VK_F3);
    // The percentage comes from the employee's row, so the button needs a stored employee in edit.
    ASSERT_TRUE(f.btnAtualizarComissao->Enabled());
    f.btnAtualizarComissao->Click();
    EXPECT_TRUE(f.pnlComissao->isVisibleTo(&f));
    // The panel opens on index 2, products, the type used in the rest of the test.
    EXPECT_EQ(f.rgTipoComissao->ItemIndex(), 2);

    struct Check {
        int type;
        const char *from, *to, *message;
    };
    for (const Check& c :
         {Check{-1, "", "", "Favor escolher um tipo de comissão!"}, Check{2, "", "", "Favor informar a data inicial!"},
          Check{2, "01/03/2025", "", "Favor informar a data final!"},
          Check{2, "01/03/2025", "28/02/2025", "A data final deve ser maior que a data inicial!"}}) {
        // The cases go through the checks in their order, each one filling a little more than the
        // last, and stop at the first message.
        f.rgTipoComissao->SetItemIndex(c.type);
        f.edtDe->SetText(c.from);
        f.edtAte->SetText(c.to);
        vcltest::ExpectDialog(QString::fromUtf8(c.message));
        f.btnAtualizar->Click();
    }
    // The keypad has not been asked yet: a supervisor is not called for a request that would fail
    // its checks.
    EXPECT_TRUE(asked.isEmpty());

    // The type and the start date remain from the last case, so correcting the end date alone
    // makes the period valid.
    f.edtAte->SetText("31/03/2025");
    // A refused keypad and a "Não" change nothing.
    f.btnAtualizar->Click();
    EXPECT_EQ(asked, QStringList{"SUPERVISOR/ATUALIZAR COMISSÃO"});
    refuse = false;
    vcltest::ExpectDialog("Serão alterados 1 itens. Confirma?", mrNo);
    f.btnAtualizar->Click();
    // Neither the refusal nor the "Não" changed the item, and no log row was written for them.
    EXPECT_DOUBLE_EQ(Percent(100, 1), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);

    // The percentage of the row being edited, saved or not.
    f.tbFuncionario->FieldByName("PC_PRODUTO")->SetAsFloat(15);
    vcltest::ExpectDialog("Serão alterados 1 itens. Confirma?", mrYes);
    vcltest::ExpectDialog("Comissão Atualizada com Sucesso!");
    f.btnAtualizar->Click();
    EXPECT_DOUBLE_EQ(Percent(100, 1), 15);
    EXPECT_FALSE(f.pnlComissao->isVisibleTo(&f));
    EXPECT_EQ(f.rgTipoComissao->ItemIndex(), 2);
    // The start date is read back through the check: its message shows that the panel was cleared
    // after the run.
    EXPECT_EQ(R::CheckRerate(2, f.edtDe->Text(), "01/01/2025").Message, "Favor informar a data inicial!");
    // Re-rating does not save the employee: the row stays in edit, and its new percentage can
    // still be cancelled.
    EXPECT_EQ(f.tbFuncionario->State(), dsEdit);
}

} // namespace
