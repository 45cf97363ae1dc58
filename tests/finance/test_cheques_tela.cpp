// The cheque registration dialog offscreen with its caller's rows in insert state: the value
// refused in every mode, the account check of "VALE", the hand-typed cheque with its cash row,
// the CPF check and the holder's fill, and a cancel that drops only the pending cheque.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "finance/cash/cadChequesU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using ChequesRules::TCheque;
using ChequesRules::TPendingCheques;

// The moment every form here takes as now; the default predated day and the cash row's time both
// come from it.
const rtl::TDateTime kTelaChqNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);

// Covers the cheque dialog in its three modes. A test either hands in a set of pending cheques of
// its own or, in "MANUAL", lets the form keep the row.
class ChequesTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        dadosF->UserCode = 7;
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SAO PAULO')");
        // The town and state are stored as codes; the CPF test expects them back as "SAO PAULO -
        // SP" when this customer's number is typed.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, COD_IBGE, COD_ESTADO) "
                "VALUES (5, 'MARIA SILVA', '52998224725', '3550308', '35')");
    }
    void TearDown() override
    {
        form.reset();
        vcltest::TScreenTest::TearDown();
    }
    // Sets everything the form depends on before it is shown. In "MANUAL" the form inserts its own
    // row; in the other modes the caller must already have inserted one. The form keeps a bare
    // pointer to the pending set, so that set has to outlive it.
    void Open(const char* mode, TPendingCheques* pending = nullptr)
    {
        form = std::make_unique<TcadChequesRecebidosF>(nullptr, &st.Db());
        form->Mode = QString::fromLatin1(mode);
        form->Clock = [] { return kTelaChqNow; };
        // Answers customer 5 for any text, so the tests need not go through the lookup dialog.
        form->CustomerLookup = [](const QString&) { return std::pair<int, QString>{5, QStringLiteral("MARIA SILVA")}; };
        form->Pending = pending;
        if (form->Mode == QLatin1String("MANUAL")) form->InsertManual();
        vcltest::ShowForm(form.get());
    }
    // A cheque with its main fields filled, so that a test reaches the one check it is about.
    // Number 7 is the one the "VALE" test finds repeated.
    static TCheque Row(double valor)
    {
        TCheque c;
        c.NrCheque = 7;
        c.CodBanco = 237;
        c.Valor = rtl::Currency(valor);
        c.Predatado = rtl::EncodeDate(2026, 4, 10);
        c.Cidade = "SAO PAULO - SP";
        c.Titular = "MARIA SILVA";
        c.CodDepartamento = 1;
        return c;
    }
    // A table name cannot be bound as a parameter, so it is written into the text; the callers
    // pass constants.
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    TFinanceStation st;
    std::unique_ptr<TcadChequesRecebidosF> form;
};

TEST_F(ChequesTela, ZeroIsRefusedInEveryModeAndTheRowStaysPending)
{
    for (const char* mode : {"RECEBER", "MANUAL", "VALE"}) {
        TPendingCheques pending;
        pending.Insert(Row(0));
        Open(mode, &pending);
        form->edtValor->SetText("0,00");
        vcltest::ExpectDialog(ChequesRules::kValorZero);
        vcltest::Press(form->btnOK);
        EXPECT_TRUE(form->isVisible()) << mode;
        EXPECT_TRUE(form->edtValor->hasFocus()) << mode;
        // In "MANUAL" the row being edited belongs to the form, in the other modes to the caller.
        TPendingCheques& ds = QString(mode) == "MANUAL" ? form->Own : pending;
        EXPECT_TRUE(ds.Editing()) << mode;
        // Destroyed before the pending set goes out of scope at the end of this round, since the
        // form points to it.
        form.reset();
    }
    EXPECT_EQ(Count("CHEQUES"), 0);
}

TEST_F(ChequesTela, ValeChecksTheNumberOnTheChosenAccount)
{
    // Two accounts at the same bank that differ in their number, so only the account can decide
    // whether a cheque is repeated.
    for (int account : {1, 2})
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 237, 'CONTA CORRENTE', '123', ?, 1058, '35', '3550308', 'X')",
            {account, QString::number(account)});
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_CONTAS_EMPRESA, COD_DEPARTAMENTO) VALUES (90, 7, "
            "10, 1, 1)");
    TPendingCheques pending;
    pending.Insert(Row(25));
    Open("VALE", &pending);
    EXPECT_EQ(form->lblBanco->Caption(), QStringLiteral("Conta Bancária*"));
    EXPECT_FALSE(form->cbBanco->isVisible());
    EXPECT_EQ(form->cbConta->ItemIndex(), -1);
    // Nothing follows "DÍGITO:" because the account was inserted without one.
    EXPECT_EQ(form->cbConta->Items()[0], QStringLiteral("BRADESCO - AGÊNCIA:123 CONTA:1 DÍGITO:"));
    vcltest::ExpectDialog(ChequesRules::kSemConta);
    vcltest::Press(form->btnOK);
    // Account 1 already has a cheque 7, so number 7 is refused there; on account 2 the same number
    // goes through.
    form->cbConta->SetItemIndex(0);
    vcltest::ExpectDialog(ChequesRules::kRepetido);
    vcltest::Press(form->btnOK);
    EXPECT_TRUE(pending.Editing());
    form->cbConta->SetItemIndex(1);
    vcltest::Press(form->btnOK);
    EXPECT_FALSE(form->isVisible());
    // An ASSERT, so that the row is read only once it has been posted.
    ASSERT_FALSE(pending.Editing());
    EXPECT_EQ(pending.Row().CodContasEmpresa, 2);
    EXPECT_EQ(pending.Row().Valor, rtl::Currency(25));
}

TEST_F(ChequesTela, ManualWritesTheChequeAndItsCashRow)
{
    // The same number on the same bank is accepted in this mode.
    st.Exec(
        "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_BANCO, COD_DEPARTAMENTO) VALUES (900, 7, 10, 237, 1)");
    Open("MANUAL");
    EXPECT_EQ(form->lblBanco->Caption(), QStringLiteral("Banco*"));
    EXPECT_TRUE(form->btnNovoCliente->isVisible());
    EXPECT_FALSE(form->btnNovoBanco->isEnabled());
    // The predated day starts as the clock's day, shown with a two-digit year.
    EXPECT_EQ(form->edtPredatado->Text(), "10/03/26");
    EXPECT_EQ(form->cbDepartamento->Text(), "LOJA");
    form->edtNrCheque->SetText("7");
    form->edtValor->SetText("150,25");
    // Left blank for the rest of the entry, and the cheque is still accepted at the end.
    form->edtEmissao->SetText("");
    form->edtCidade->SetText("SAO PAULO - SP");
    form->edtTitular->SetText("MARIA SILVA");
    // One message per attempt: the missing bank is reported first, and the missing customer only
    // once a bank is chosen.
    vcltest::ExpectDialog(ChequesRules::kSemBanco);
    vcltest::Press(form->btnOK);
    form->cbBanco->SetItemIndex(0);
    vcltest::ExpectDialog(ChequesRules::kSemCliente);
    vcltest::Press(form->btnOK);
    // Part of a name is enough; the lookup's answer replaces it with the full name.
    form->edtEmitente->SetText("MAR");
    EXPECT_EQ(form->edtEmitente->Text(), "MARIA SILVA");
    vcltest::SavePng(form.get(), "cheque_manual");
    vcltest::ExpectDialog(ChequesRules::kNoCaixa);
    vcltest::Press(form->btnOK);
    EXPECT_FALSE(form->isVisible());
    ASSERT_GT(form->Saved.NrSeq, 0);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM CHEQUES WHERE NR_SEQ = ?", {form->Saved.NrSeq}).toInt(), 5);
    TQuery q(&st.Db());
    q.SQL.Add("SELECT DT_CAIXA, DESCRICAO, CREDITO, NR_SEQ_CHEQUE FROM CAIXA");
    q.Open();
    // The cash row carries the clock's time of day as well as its date.
    EXPECT_DOUBLE_EQ(q.FieldByName("DT_CAIXA")->AsDateTime(), kTelaChqNow);
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO");
    EXPECT_EQ(q.FieldByName("CREDITO")->AsFloat(), 150.25);
    EXPECT_EQ(q.FieldByName("NR_SEQ_CHEQUE")->AsInteger(), form->Saved.NrSeq);

    // Box unticked: no cash row, no message.
    form.reset();
    Open("MANUAL");
    form->edtNrCheque->SetText("8");
    form->edtValor->SetText("10,00");
    form->edtCidade->SetText("SAO PAULO - SP");
    form->edtTitular->SetText("MARIA SILVA");
    form->cbBanco->SetItemIndex(0);
    form->PresetEmitente("MARIA SILVA");
    form->chkCaixa->SetChecked(false);
    vcltest::Press(form->btnOK);
    // The cheque inserted at the start, the first manual one and this one make three. The single
    // cash row belongs to the first manual one.
    EXPECT_EQ(Count("CHEQUES"), 3);
    EXPECT_EQ(Count("CAIXA"), 1);
}

TEST_F(ChequesTela, CpfCheckAndHolderFill)
{
    TPendingCheques pending;
    pending.Insert(Row(10));
    Open("RECEBER", &pending);
    // The prepared row fills both fields, so they are emptied to let a wrong fill show.
    form->edtTitular->SetText("");
    form->edtCidade->SetText("");
    // Eleven zeros satisfy the check-digit sums and have to be refused as a case of their own. The
    // second number differs from the customer's only in its last digit.
    for (const char* wrong : {"00000000000", "52998224724"}) {
        // The mask is taken off so that the bare digits can be set; leaving the field puts it
        // back, as checked below.
        form->edtCpfCnpj->SetEditMask("");
        form->edtCpfCnpj->SetText(wrong);
        vcltest::ExpectDialog("C.P.F. Inválido!");
        form->edtCpfCnpjExit(nullptr);
        EXPECT_EQ(form->edtCpfCnpj->EditMask(), "999.999.999-99;0;_");
        EXPECT_EQ(form->edtTitular->Text(), "");
        EXPECT_EQ(form->edtCidade->Text(), "");
    }
    form->edtCpfCnpj->SetText("52998224725");
    form->edtTitular->SetText("JOAO");
    form->edtCpfCnpjExit(nullptr);
    // A holder typed by hand is kept; only the empty town is filled from the customer with that
    // CPF.
    EXPECT_EQ(form->edtTitular->Text(), "JOAO");
    EXPECT_EQ(form->edtCidade->Text(), "SAO PAULO - SP");
    vcltest::Press(form->btnOK);
    // Stored as bare digits: the "0" in the middle part of the mask keeps its dots and dash out of
    // the text.
    EXPECT_EQ(pending.Row().CpfCnpj, "52998224725");
}

TEST_F(ChequesTela, CancelDropsOnlyThePendingCheque)
{
    TPendingCheques pending;
    pending.Insert(Row(10));
    // Posting moves the first cheque into Rows, and the next Insert opens a second one. Cancelling
    // may touch only that second one.
    pending.Post(Row(10));
    pending.Insert(Row(20));
    Open("RECEBER", &pending);
    vcltest::Press(form->btnCancelar);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(pending.Rows.size(), 1);
    EXPECT_EQ(pending.Rows[0].Valor, rtl::Currency(10));
    EXPECT_FALSE(pending.Editing());
}

} // namespace

namespace {

// Covers the cheque console on five cheques whose key equals their number, chosen so that each
// filter box has something to include or leave out.
class ChequesConsoleTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The menu's entries follow the dialogs registered: none, whatever ran before in this process.
        PrincipalScreens::Reset();
        dadosF = st.dados.get();
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA SILVA')");
        struct TFixture {
            int Nr;
            const char* Empresa;
            const char* Status;
            const char* Compensado;
            // A default QVariant is bound as NULL, so {} in the rows means no value.
            QVariant Repassado, Marcacao, Recto;
            double Valor;
            // Days from the clock's date: -9 is 1 March, already overdue, and 20 is 30 March.
            int DueIn;
        } rows[] = {
            {101, "S", "", "N", {}, {}, {}, 100, 20},         {102, "N", "", "N", {}, {}, 55, 200, -9},
            {103, "N", "REPASSADO", "N", 5, {}, 55, 300, 20}, {105, "N", "COMPENSADO BANCO", "S", {}, {}, {}, 500, -1},
            {107, "N", "", "N", {}, 1, {}, 70.05, 4},
        };
        // The time is cut off before the days are added, so due days fall at midnight. The issue
        // date is 30 days back and keeps the time.
        for (const TFixture& r : rows)
            st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, SN_EMPRESA, STATUS, SN_COMPENSADO, VOLTOU, "
                    "COD_CLIENTE, COD_CLIENTE_REPASSADO, CHEQUE_MARCACAO, RECTO_CODIGO, VL_CHEQUE, DT_PREDATADO, "
                    "DT_EMISSAO, COD_DEPARTAMENTO) VALUES (?, ?, 237, ?, ?, ?, 0, 5, ?, ?, ?, ?, ?, ?, 1)",
                    {r.Nr, r.Nr, r.Empresa, *r.Status ? QVariant(r.Status) : QVariant(), r.Compensado, r.Repassado,
                     r.Marcacao, r.Recto, r.Valor, rtl::DateTimeToQDateTime(std::floor(kTelaChqNow) + r.DueIn),
                     rtl::DateTimeToQDateTime(kTelaChqNow - 30)});
    }
    void TearDown() override
    {
        form.reset();
        vcltest::TScreenTest::TearDown();
    }
    // The receipt is set before the form is shown, because it is the opening itself that lists its
    // cheques; 0 means no receipt.
    void Open(int receipt = 0)
    {
        form = std::make_unique<TcadChequesF>(nullptr, &st.Db());
        form->Clock = [] { return kTelaChqNow; };
        form->ReceiptCodeFilter = receipt;
        vcltest::ShowForm(form.get());
    }
    // Walks the query from the first row and goes back there afterwards. It returns a set, so a
    // test that cares about order has to read the query itself.
    std::set<int> Listed()
    {
        std::set<int> out;
        TQuery* q = form->qryCheques;
        if (!q->Active()) return out;
        for (q->First(); !q->Eof(); q->Next()) out.insert(q->FieldByName("NR_CHEQUE")->AsInteger());
        q->First();
        return out;
    }

    TFinanceStation st;
    std::unique_ptr<TcadChequesF> form;
};

TEST_F(ChequesConsoleTela, ReceiptOpeningThenNormalFilters)
{
    Open(55);
    // Both cheques of receipt 55 are listed, including 103, which was passed on and which the
    // normal filter below leaves out.
    EXPECT_EQ(Listed(), (std::set<int>{102, 103}));
    EXPECT_EQ(form->lblQtde->Caption(), "02");
    // 200 + 300 for the two cheques of the receipt.
    EXPECT_EQ(form->lblBruto->Caption(), "500,00");
    // The receipt counts for the opening only; cleared, it lets the next "&Filtrar" follow the
    // boxes on the page.
    EXPECT_EQ(form->ReceiptCodeFilter, 0);
    vcltest::Press(form->btnFiltrar);
    EXPECT_EQ(Listed(), (std::set<int>{101, 102, 107}));
    // 100 + 200 + 70,05 for cheques 101, 102 and 107.
    EXPECT_EQ(form->lblLiquido->Caption(), "370,05");
    EXPECT_TRUE(form->suiDBGrid1->hasFocus());

    // "Cheque nº" ticks every clearing box on the page.
    form->edtNrCheque->SetText("105");
    vcltest::Press(form->btnFiltrar);
    EXPECT_EQ(Listed(), (std::set<int>{105}));
    EXPECT_TRUE(form->chkCompensados->Checked());

    form->edtNrCheque->SetText("");
    form->chkRepassado->SetChecked(true);
    // Takes the cleared cheque 105 out again, leaving the open ones and the passed-on 103 for the
    // sort.
    form->chkCompensados->SetChecked(false);
    vcltest::Press(form->btnFiltrar);
    form->TitleClick("VL_CHEQUE");
    EXPECT_EQ(form->suiDBGrid1->ColumnByField("VL_CHEQUE")->TitleColor(), RGB(35, 83, 135));
    EXPECT_EQ(form->suiDBGrid1->ColumnByField("NR_CHEQUE")->TitleColor(), RGB(81, 142, 210));
    form->qryCheques->First();
    // Cheque 107 has the smallest value, 70,05. Cheque 101 is the company's own and comes after
    // the received ones.
    EXPECT_EQ(form->qryCheques->FieldByName("NR_CHEQUE")->AsInteger(), 107); // received first, by value
    form->resize(1180, 660);
    vcltest::SavePng(form.get(), "cheques_console");
}

TEST_F(ChequesConsoleTela, MarksSurviveClosingAndReopening)
{
    Open();
    EXPECT_FALSE(form->qryCheques->Active()); // nothing listed before "&Filtrar"
    EXPECT_EQ(form->cbCor[0]->Text(), QStringLiteral("Amarelo"));
    form->edtMarc[0]->SetText("COBRAR");
    form->cbCor[0]->SetItemIndex(3);
    // The form is closed, destroyed and built again, so the values read below can only come from
    // what was stored outside it.
    form->Close();
    form.reset();
    Open();
    EXPECT_EQ(form->edtMarc[0]->Text(), "COBRAR");
    EXPECT_EQ(form->cbCor[0]->ItemIndex(), 3);
    // The colour chosen by index 3 for the first mark; the second mark was not touched and keeps
    // its default green.
    EXPECT_EQ(form->MarkColors()[0], QColor(0, 255, 255));
    EXPECT_EQ(form->MarkColors()[1], QColor(0, 255, 0));
}

TEST_F(ChequesConsoleTela, ListsInStepAndMenuWithoutActions)
{
    Open();
    EXPECT_TRUE(form->chkTodosBanco->Checked());
    form->cbBanco->SetItemIndex(1);
    form->cbBanco->OnChange(form->cbBanco);
    EXPECT_FALSE(form->chkTodosBanco->Checked());
    form->chkTodosBanco->SetChecked(true);
    EXPECT_EQ(form->cbBanco->Text(), "TODOS");
    form->edtPreDe->SetText("31/01/2026");
    form->edtPreDe->OnExit(nullptr);
    // The end day is filled in from the start. The result fits one month on, cut to 28 February,
    // less one day.
    EXPECT_EQ(form->edtPreAte->Text(), "27/02/2026");
    form->edtPreDe->SetText("");
    form->edtPreAte->SetText("");

    vcltest::Press(form->btnFiltrar);
    form->PopupMenu1Popup(nullptr);
    EXPECT_FALSE(form->mnu[cadChequesRules::eAlterar]->Enabled()); // the actions are not here yet
    // An action that does nothing is enough: the menu asks whether one is set, not what it does.
    form->RunAction = [](cadChequesRules::TEntry) {};
    form->PopupMenu1Popup(nullptr);
    EXPECT_TRUE(form->mnu[cadChequesRules::eExcluir]->Enabled());
    EXPECT_FALSE(form->btnVisualizar->isEnabled());

    // "&L - Cheques" of the main window opens the console once it is registered.
    cadChequesU::RegisterScreen();
    EXPECT_TRUE(PrincipalScreens::Available("TcadChequesF"));
    // The registry is shared by the whole process and this fixture's TearDown does not clear it,
    // so the test removes its own entry.
    PrincipalScreens::Unregister("TcadChequesF");
}

// The row menu of a cheque returned unpaid, for a user who may exclude cheques but not move
// them: the entries asking "Movimentar Cheque" carry the padlock, the marks and "&Excluir" not.
TEST_F(ChequesConsoleTela, ReturnedChequeMenuShowsThePadlockOfTheMissingRight)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, MOVIMENTA_CHEQUES, EXCLUIR_CHEQUES) "
            "VALUES (7, 'OPER1', 'ATIVO', 'N', 'S')");
    // Reads the user row just inserted, so that the menu sees these rights.
    dadosF->OpenUsuarios("OPER1");
    st.Exec(
        "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, SN_EMPRESA, STATUS, SN_COMPENSADO, VOLTOU, COD_CLIENTE, "
        "VL_CHEQUE, DT_PREDATADO, DT_EMISSAO, DT_MOVIMENTO, COD_DEPARTAMENTO) VALUES (109, 109, 237, 'N', "
        "'VOLTOU 1(UMA) VEZ', 'N', 1, 5, 150, ?, ?, ?, 1)",
        {rtl::DateTimeToQDateTime(std::floor(kTelaChqNow) - 5), rtl::DateTimeToQDateTime(kTelaChqNow - 30),
         rtl::DateTimeToQDateTime(kTelaChqNow - 2)});
    Open();
    // Puts the real actions on the form, in place before the menu is opened below.
    cadChequesAcoesU::Install(*form, st.Db(), {});
    form->edtNrCheque->SetText("109");
    vcltest::Press(form->btnFiltrar);
    ASSERT_EQ(Listed(), (std::set<int>{109}));
    form->PopupMenu1Popup(nullptr);
    using namespace cadChequesRules;
    // This entry carries the padlock and is enabled all the same: the padlock marks a right that
    // is missing, not an entry that is blocked.
    EXPECT_TRUE(form->mnu[eRetornou]->Enabled());
    EXPECT_TRUE(form->mnu[eExcluir]->Enabled());
    EXPECT_FALSE(form->mnu[eVoltou2]->Enabled()); // its dialog comes with the payables
    // The padlock is recognised by the entry having an icon at all. eVoltou2 has one even though
    // it is disabled, so the two states are independent. The entry's number is printed when a
    // check fails.
    for (TEntry e : {eRetornou, eCompensarSemMov, eDepositado, eSacar, eVoltou2})
        EXPECT_FALSE(form->mnu[e]->Action()->icon().isNull()) << e;
    for (TEntry e : {eAlterar, eMarcacao1, eLimparMarcacao, eExcluir})
        EXPECT_TRUE(form->mnu[e]->Action()->icon().isNull()) << e;
    EXPECT_FALSE(vcltest::SaveMenuPng(*form->PopupMenu1, "cheques_menu").isEmpty());
}

} // namespace
