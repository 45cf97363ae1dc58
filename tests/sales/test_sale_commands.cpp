// The document screen's commands, header edits, discounts and apportionment offscreen on a real
// database with the scripted dialogs and a scripted keypad: New, Alter, Cancel and Receive, the
// number check, the dates, the discount edits and the line commissions, the expenses spread over
// the lines, re-summing, room occupancy, memos, the phone flag, the vehicle picker and the
// rental-invoice box.

#include "ErrorFiles.h"
#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"
#include "tests/support/SaleTotalsRule.h"

#include <QDateTime>
#include <QDir>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Sets up a logged-in user, a business kind and a company row for the sale screen, and gives the
// tests helpers that write rows by SQL and then open the form on them. The order counts: lines,
// totals and instalments go into the database before Shown, Editing or Altered is called, because
// the form loads the document as it is shown. Expectations through H, HT and LineValues read what
// the screen holds, while st.Value reads what is stored, and several tests depend on the two
// differing until a save. Tests that begin an edit close it with GiveUpHeader, and loops that need
// a new form drop the old one with screen.reset().
class SaleCommands : public SalesScreenTest {
protected:
    // The base setup comes first because the helpers below use its database and data module:
    // Company runs SQL through st and then repositions dadosF. A test that needs other company or
    // user values changes them again before it opens the screen.
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        Company("CRT = '3'");
    }
    // The keypad hook and the registered screens belong to the process, not to the fixture, and
    // tests install lambdas there that capture their own locals by reference. Those locals are
    // gone once the test body ends, so the hooks are dropped here before the base teardown and
    // before another test could call them.
    void TearDown() override
    {
        PrincipalHooks::Reset();
        for (const char* s : {"TcadConsultaReceberF", "TcadConsultaPagarF"}) PrincipalScreens::Unregister(s);
        SalesScreenTest::TearDown();
    }
    // Changes the rights of user 50 and then opens the user data again, since an update by SQL
    // does not reach rows a dataset has already read. The assignments go into the statement as
    // written, so text values bring their own quotes, as in RECEBER = 'N'.
    void User(const QString& assignments)
    {
        st.Exec("UPDATE USUARIOS SET " + assignments + " WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
    }
    // Updates EMPRESA without a WHERE, so the assignments reach every company row. Closing the
    // query before repositioning makes it read the table again; left open it could go on serving
    // the values from before the update.
    void Company(const QString& assignments)
    {
        st.Exec("UPDATE EMPRESA SET " + assignments);
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // A stored line of `gross` (quantity times unit price).
    void StoredLine(int document, int code, double qtde, double unit, const QString& kind = "PRODUTO",
                    const QVariant& product = 1)
    {
        // Gross and sold value are both quantity times unit price and the discount is 0, so
        // StoredLine(10, 1, 2, 15) stores 30 in both. The kind goes to TIPOVENDAITEM, while
        // SERVICO takes the text "ITEM 1". Costs, taxes and commissions are not set here; tests
        // that need them follow with an UPDATE.
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, COD_PRODUTO, "
            "QTDE, VL_UNIT, VL_BRUTO, "
            "VL_VENDIDO, DESCONTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {document, code, QStringLiteral("ITEM %1").arg(code), kind, product, qtde, unit, qtde * unit, qtde * unit});
    }
    // Makes the header agree with undiscounted lines: gross, net and remainder get the same
    // amount, discounts, services and the part received get 0. Nothing is summed here, so the
    // caller passes the sum of its own lines, such as 100 for lines of 30 and 70.
    void Totals(int document, double bruto)
    {
        st.Exec("UPDATE VENDA SET TOTAL_BRUTO = ?, TOTAL_LIQUIDO = ?, NOTA_TOT_RESTANTE = ?, TOTAL_SERVICO = "
                "0, TOTAL_DESCONTO = 0, "
                "PC_DESCONTO = 0, DESCONTO_SERVICO = 0, PCDESCONTO_SERVICO = 0, DESCONTO_PRODUTOS = 0, "
                "NOTA_TOT_REC_PARCIAL = 0 "
                "WHERE NOTA_FISCAL = ?",
                {bruto, bruto, bruto, document});
    }
    // A minimum of 0 puts no floor under the price, while a positive one stops a spread discount
    // at that price. The sale price is fixed at 10 and does not follow the unit price a test gives
    // its lines.
    void Product(int code, double minimum = 0, const QString& type = "MERCADORIA PARA REVENDA")
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, VL_VENDA_MINIMO, "
                "PROD_TIPOITEM) "
                "VALUES (?, ?, 10, 'ATIVO', ?, ?)",
                {code, QStringLiteral("PRODUTO %1").arg(code), minimum, type});
    }
    // The document shown in browse state.
    TcadVendaF& Shown(int key)
    {
        // Both request members must be set before the form is shown, because showing it is what
        // reads them. Without the request the screen starts a new document instead, which is what
        // the tests that call Screen() and ShowForm directly rely on.
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
    // Begins the header's edit directly, past the button and therefore past its receipt question,
    // password and corrections. Use it when a test wants the stored header as it is, and Altered
    // when the alteration's own work is part of what is tested.
    TcadVendaF& Editing(int key)
    {
        TcadVendaF& f = Shown(key);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    // Through "F3  -  Alterar": the header's controls enabled.
    TcadVendaF& Altered(int key)
    {
        // No dialog is scripted here, so the document must not have an instalment paid up to
        // tomorrow unless the user is a supervisor or the document is an entry. The state check
        // records a failure but still returns the form.
        TcadVendaF& f = Shown(key);
        f.btnAlterarClick(nullptr);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
        return f;
    }
    // Reads the header as the screen holds it, typed and recalculated values included, and not the
    // stored row. HT below does the same for text.
    double H(TcadVendaF& f, const char* column) { return f.tbClientes->FieldByName(column)->AsFloat(); }
    QString HT(TcadVendaF& f, const char* column) { return f.tbClientes->FieldByName(column)->AsString(); }
    // Walks the lines in the dataset's own order and leaves its cursor past the last one, so a
    // test that then needs a current line must move to it. Cancelled lines do not show up here:
    // the freight test stores four lines, one of them cancelled, and gets three values.
    std::vector<double> LineValues(TcadVendaF& f, const char* column)
    {
        std::vector<double> values;
        for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next())
            values.push_back(f.tbVendaItem->FieldByName(column)->AsFloat());
        return values;
    }
    // Leaves a discount or amount edit with the field set to `value`, as typing would.
    static void Leave(TDBEdit* edit, double value)
    {
        // The handlers are called directly, without moving the focus. The enter handler has to run
        // before the write, so that the exit handler meets a value that changed in between; a
        // field left as it was entered starts no work.
        edit->OnEnter(nullptr);
        WriteHeader(*edit->Field()->DataSet(), edit->DataField(), value);
        edit->OnExit(nullptr);
    }
    // The payment date decides what an alteration does: a null QVariant leaves the instalment
    // unpaid, and a date up to tomorrow counts as a receipt. Amount, number and customer are fixed
    // at 10, 1 and 1 because the tests do not depend on them.
    void Instalment(int document, int code, const QVariant& paid)
    {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, STATUS, VL_PARCELA, PARCELA, "
                "DT_PGTO) "
                "VALUES (?, ?, 1, '', 10, 1, ?)",
                {code, document, paid});
    }
};

// ---- New ------------------------------------------------------------------------------------------

TEST_F(SaleCommands, NewStartsOnTheConsumerWithItsNameReadyToBeTypedOver)
{
    // The consumer's code has to be in the company row before the form is shown, since the new
    // document takes its customer from there at that moment.
    Company("EMPRESA_COD_CONSUMIDOR = '1'");
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 1);
    EXPECT_EQ(f.edtCliente->Text(), "CONSUMIDOR");
    EXPECT_TRUE(f.edtCliente->Focused());
    // The whole name must be selected, so that the first key typed replaces it instead of being
    // added to it.
    EXPECT_EQ(f.edtCliente->Widget()->property("selectedText").toString(), "CONSUMIDOR");
    // The edit-state command set.
    EXPECT_FALSE(f.btnNovo->Enabled());
    EXPECT_FALSE(f.btnAlterar->Enabled());
    EXPECT_TRUE(f.btnSalvar->Enabled());
    EXPECT_TRUE(f.btnCancelar->Enabled());
    EXPECT_TRUE(f.btnRessomar->Enabled());
    EXPECT_FALSE(f.btnExcluir->Enabled());
    EXPECT_FALSE(f.ModoAlteracao);
    // Ends the edit so that the form is not taken down in the middle of one.
    GiveUpHeader(*f.tbClientes);
}

// The stay is recognised by what is stored, so document 20 is prepared as an open one of the
// logged-in user before the screen is shown in stay mode.
TEST_F(SaleCommands, NewInStayModeResumesTheUsersOpenStaySummedAgain)
{
    Document(20, "ORÇAMENTO");
    // The stored direction and total are put at values the test does not expect back. SAÍDA and 50
    // further down can therefore come only from the resumed stay being corrected and summed again,
    // 2 x 15 + 1 x 20, with 2 + 1 = 3 items.
    st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S', NOTA_SONFE = 'S', ENTRADA_SAIDA = 'ENTRADA', TOTAL_BRUTO = "
            "0 WHERE NOTA_FISCAL = 20");
    StoredLine(20, 1, 2, 15);
    StoredLine(20, 2, 1, 20);
    dadosF->ModoEstadia = true;
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    // The mode is needed just while the form is shown; turning it off at once keeps it from
    // affecting later work on the data module.
    dadosF->ModoEstadia = false;
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), 20);
    EXPECT_EQ(HT(f, "ENTRADA_SAIDA"), "SAÍDA");
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_BRUTO"), 50);
    EXPECT_DOUBLE_EQ(H(f, "TOT_ITENS"), 3);
    EXPECT_TRUE(f.ModoAlteracao);
    // One row means the stay was taken up again and no second document was stored beside it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 1);
    GiveUpHeader(*f.tbClientes);
}

// "Novo" on a document just saved or shown starts with no line, instalment or cash row of it; a
// save of the new one could otherwise take them over (the instalments were lost so).
TEST_F(SaleCommands, NewAfterAShownDocumentStartsWithoutItsRows)
{
    Document(10);
    StoredLine(10, 1, 2, 15);
    StoredLine(10, 2, 1, 20);
    Totals(10, 50);
    Instalment(10, 7, QVariant());
    TcadVendaF& f = Shown(10);
    // These two asserts make the later ones meaningful: if the lines and the instalment had not
    // been loaded, finding the sets empty after "Novo" would prove nothing.
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 2);
    ASSERT_EQ(f.tbParcelas->RecordCount(), 1);
    f.btnNovoClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    EXPECT_TRUE(f.tbVendaItem->IsEmpty());
    EXPECT_TRUE(f.tbParcelas->IsEmpty());
    GiveUpHeader(*f.tbClientes);
    // The sets on the screen were emptied, not the tables: the old document's instalment must
    // still be stored after the new document is given up.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 10").toInt(), 1);
}

// A failure is written to the error file and shown, and the screen is left in browse state.
TEST_F(SaleCommands, AFailedNewIsShownAndLeavesBrowseState)
{
    Document(10);
    TcadVendaF& f = Shown(10);
    // The exception is thrown from inside the dataset's new-record event, so the failure comes
    // when the new document is already under way and not before the command has begun.
    f.tbClientes->OnNewRecord = [](TDataSet*) { throw std::runtime_error("gerador indisponível"); };
    // Dialogs are scripted before the click because they open and are answered within it.
    vcltest::ExpectDialog("NOVA VENDA - gerador indisponível");
    f.btnNovoClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    // The busy mark has to come off on the failing path too; left on, it would go on suppressing
    // the handlers that do nothing while the screen is busy, such as the customer picking.
    EXPECT_FALSE(f.Ocupado);
    EXPECT_FALSE(f.btnSalvar->Enabled());
    EXPECT_FALSE(f.edtCfop->Enabled());
    // The dialog shows the message as thrown, while the error file holds it in capitals, hence the
    // different spelling of the two expected texts.
    const QString written = ErrorFilesWritten();
    EXPECT_TRUE(written.contains("NOVA VENDA - GERADOR INDISPONÍVEL")) << written.toStdString();
}

// A header that only shows the document: its dataset takes no write of its own. "Alterar", a control
// typed over the shown document and "Novo" each begin the document's edit, the dataset left in
// browse with no cached change, the screen's work on the alteration or on the new document run and
// its commands on; giving the edit up shows the document as stored again.
TEST_F(SaleCommands, TheHeaderShowsTheDocumentAndItsEditIsTheDocuments)
{
    Document(10);
    // Each case gives a way to begin the edit, the state it must lead to, and a button that is off
    // before and on after. The button is a pointer to member because the form does not exist yet
    // when the table is built.
    const struct {
        const char* name;
        void (*begin)(TcadVendaF&);
        THeaderState state;
        TButton* TcadVendaF::*command; // off while the document is only shown
    } cases[] = {
        {"F3 - Alterar", [](TcadVendaF& f) { f.btnAlterarClick(nullptr); }, THeaderState::Altered,
         &TcadVendaF::btnGerarParcelas},
        {"typed over the shown document",
         [](TcadVendaF& f) {
             // HandOverEdit is given the field and the write as a function, so the document's edit
             // begins before the value is set. The same SetAsString made directly on the field is
             // refused, as the list of writes further down shows.
             TField* notes = f.tbClientes->FieldByName("OBSERVACAO");
             f.tbClientes->HandOverEdit(*notes, [&] { notes->SetAsString("MUDOU"); });
         },
         THeaderState::Altered, &TcadVendaF::btnGerarParcelas},
        {"F2 - Novo", [](TcadVendaF& f) { f.btnNovoClick(nullptr); }, THeaderState::New, &TcadVendaF::btnSalvar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcadVendaF& f = Shown(10);
        TDataSet& h = *f.tbClientes;
        // Marked here, as the screen marks its lines: some of the screen's own paths still write
        // the header through its dataset.
        h.SetViewOnly(true);
        ASSERT_EQ(HeaderState(h), THeaderState::Shown);
        ASSERT_FALSE((f.*c.command)->Enabled());
        const bool inserting = c.state == THeaderState::New;
        // The mark is first set to the opposite of what the case expects. If the screen's own work
        // did not run, the value would stay as put here and the check after the command would
        // fail.
        f.EstadoInsercao = !inserting;
        c.begin(f);
        EXPECT_EQ(HeaderState(h), c.state);
        EXPECT_EQ(h.State(), dsBrowse);
        EXPECT_FALSE(h.UpdatesPending());
        // The alteration's or the new document's work, run once by the screen.
        EXPECT_EQ(f.EstadoInsercao, inserting);
        // The commands of the edit begun.
        EXPECT_TRUE((f.*c.command)->Enabled());
        const int key = h.FieldByName("NOTA_FISCAL")->AsInteger();
        if (inserting) {
            // A new header for the document's save, on the generator's key, with its defaults.
            const auto edit = f.Rascunhos.Cabecalho.Edit();
            ASSERT_TRUE(edit && edit->New);
            // Finds a column in the draft whatever its case, and gives an empty QVariant when the
            // draft does not have it, so a missing NOTA_FISCAL reads as 0 and a missing
            // BO_ORCAMENTO as empty text, and the checks below fail.
            const auto value = [&](const char* column) {
                for (const auto& [name, v] : edit->Values)
                    if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return v;
                return QVariant();
            };
            // A key of 10 would mean the new document was written over the one that had been on
            // show.
            EXPECT_NE(key, 10);
            EXPECT_EQ(value("NOTA_FISCAL").toInt(), key);
            EXPECT_EQ(value("BO_ORCAMENTO").toString(), "N");
        } else {
            EXPECT_EQ(key, 10);
        }
        // Five direct writes are tried on the header's dataset, four through its own methods and
        // one through a field. Each must throw EDatabaseError with a message that begins with the
        // dataset's name. An exception of another type is not caught here and fails the test.
        for (const auto& write : std::initializer_list<std::function<void()>>{
                 [&] { h.Edit(); }, [&] { h.Append(); }, [&] { h.Insert(); }, [&] { h.Delete(); },
                 [&] { h.FieldByName("OBSERVACAO")->SetAsString("DIRETO"); }}) {
            try {
                write();
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().startsWith(h.Name + ":")) << e.Message().toStdString();
            }
        }
        // The refused writes must leave the edit as it was: same state, and no "DIRETO" in the
        // observation.
        EXPECT_EQ(HeaderState(h), c.state);
        EXPECT_NE(h.FieldByName("OBSERVACAO")->AsString(), "DIRETO");
        GiveUpHeader(h);
        EXPECT_EQ(HeaderState(h), THeaderState::Shown);
        EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
        EXPECT_FALSE(f.btnGerarParcelas->Enabled());
        EXPECT_FALSE(h.HoldsShown());
        // The document was stored without an observation, so null here shows that the "MUDOU" of
        // the typed case was dropped with the edit.
        EXPECT_TRUE(h.FieldByName("OBSERVACAO")->IsNull());
        // Still one row after the "Novo" case as well: its new header lived in the draft and was
        // not inserted.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 1);
    }
}

// ---- Alter ----------------------------------------------------------------------------------------

TEST_F(SaleCommands, AlterAsksAboutReceiptsOnlyWhenTheyExist)
{
    // The click compares with the real day, so the payment dates are built from today instead of
    // being fixed. The next test passes the day in and can use fixed dates.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // The first three cases lie within the limit, today or tomorrow, and ask; the fourth lies one
    // day beyond it and does not. The last two have a payment dated today but skip the question,
    // one for the user's right and one for the direction. In cases that do not ask, the answer
    // given in the table is not used.
    const struct {
        const char* name;
        const char* supervisor;
        const char* direction;
        QVariant paid;
        bool asked;
        TModalResult answer;
        bool refused;
        bool edits;
    } cases[] = {
        {"paid today, Não", "N", "SAÍDA", today, true, mrNo, false, false},
        {"paid tomorrow, Sim, keypad refuses", "N", "SAÍDA", today.addDays(1), true, mrYes, true, false},
        {"paid today, Sim, keypad grants", "N", "SAÍDA", today, true, mrYes, false, true},
        {"paid in two days", "N", "SAÍDA", today.addDays(2), false, mrYes, false, true},
        {"not paid", "N", "SAÍDA", QVariant(QMetaType(QMetaType::QDateTime)), false, mrYes, false, true},
        {"supervisor", "S", "SAÍDA", today, false, mrYes, false, true},
        {"entry", "N", "ENTRADA", today, false, mrYes, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The instalments go before the sales they refer to, and both go before the case stores
        // document 10 again.
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM VENDA");
        User(QStringLiteral("SUPERVISOR = '%1'").arg(c.supervisor));
        Document(10);
        st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = ?, TOTAL_DESCONTO = 4, PC_DESCONTO = 2, TOTAL_LIQUIDO = 10 "
                "WHERE NOTA_FISCAL = 10",
                {c.direction});
        Instalment(10, 1, c.paid);
        TcadVendaF& f = Shown(10);
        // Set after the form is shown and different from the stored discount of 4 and percentage
        // of 2. The refused case can then tell that the edits were given back the remembered pair,
        // 1,50 and 0,75, and not the stored one.
        f.DescontoLembrado = 1.5;
        f.PcDescontoLembrado = 0.75;
        QString keypad;
        // The hook's result means refusal: true keeps the user out and false lets the command go
        // on. Reading it as "granted" would turn these cases round.
        PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
            keypad = permission + "/" + text;
            return c.refused;
        };
        if (c.asked) vcltest::ExpectDialog("Está Venda já possui recebimentos!", c.answer);
        f.btnAlterarClick(nullptr);
        EXPECT_EQ(HeaderState(*f.tbClientes), c.edits ? THeaderState::Altered : THeaderState::Shown);
        // The password comes after "Sim" and nowhere else: it must stay unasked after "Não" and in
        // the cases without a question.
        EXPECT_EQ(keypad.isEmpty(), !(c.asked && c.answer == mrYes));
        if (!keypad.isEmpty()) { EXPECT_EQ(keypad, "SUPERVISOR/ALTERAR VENDA COM RECEBIMENTO"); }
        // Not altered, whether "Não" or the password refused: no later save counts as this sale's.
        if (!c.edits) { EXPECT_FALSE(f.AlterandoSalvo); }
        if (c.refused) {
            EXPECT_EQ(f.edtDesconto->Text(), "1,50");
            EXPECT_EQ(f.edtPcDesconto->Text(), "0,75");
        }
        if (c.edits) {
            EXPECT_TRUE(f.ModoAlteracao);
            // Raw() counts ten-thousandths, so 10,00 reads as 100000.
            EXPECT_EQ(f.TotalBase.Raw(), 100000); // TOTAL_LIQUIDO 10,00 + VL_DEVOLVIDO 0
            GiveUpHeader(*f.tbClientes);
        }
        // Drops the form so that the next case opens the document from its own rows and carries no
        // remembered discount or mark over from this one.
        screen.reset();
    }
}

// The receipts' questions in turn on a fixed day: the timer before the question, the password only
// after "Sim", nothing asked without receipts up to tomorrow or when the rules skip the check.
TEST_F(SaleCommands, AlterationQuestionsAskInTurnAndStopAtTheFirstRefusal)
{
    using R = CadVendaDocumento::TRespostaAlteracao;
    // The day is an argument of the question, which is why a fixed date works here and the limit
    // can be tried to the second.
    const QDate day(2026, 3, 10);
    const QDateTime at(day, QTime(0, 0));
    // The limit is midnight at the start of the following day, itself included: with the day at 10
    // March, a payment on 11 March at 00:00 asks and one a second later does not. There is no
    // lower limit, so a payment 30 days back asks too.
    const struct {
        const char* name;
        bool check;
        QVariant paid;
        bool confirm, grant;
        const char* asked;
        R answer;
    } cases[] = {
        {"rules skip the check", false, at, true, true, "", R::Altera},
        {"no receipt", true, QVariant(QMetaType(QMetaType::QDateTime)), true, true, "", R::Altera},
        {"paid after tomorrow", true, at.addDays(1).addSecs(1), true, true, "", R::Altera},
        {"paid tomorrow at midnight", true, at.addDays(1), false, true, "timer,question", R::Desistiu},
        {"paid today, Sim, refused", true, at, true, false, "timer,question,password", R::SenhaRecusada},
        {"paid earlier, Sim, granted", true, at.addDays(-30), true, true, "timer,question,password", R::Altera},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM VENDA");
        Document(10);
        Instalment(10, 1, c.paid);
        TcadVendaF& f = Shown(10);
        QStringList asked;
        // The three steps are handed in as functions, and each notes its name, so the joined text
        // shows both which ones ran and in what order. Here true from the last function grants the
        // password, the opposite of the keypad hook, where true refuses.
        const R answer = CadVendaDocumento::PerguntaAlteracao(*dadosF->Dados, *f.tbClientes, c.check, day,
                                                              {[&] { asked << "timer"; },
                                                               [&](const QString& text) {
                                                                   EXPECT_EQ(text, CadVendaComandos::AlterarRecebida());
                                                                   asked << "question";
                                                                   return c.confirm;
                                                               },
                                                               [&] {
                                                                   asked << "password";
                                                                   return c.grant;
                                                               }});
        // An exact match also catches a step too many: "timer,question" fails if the password is
        // asked after "Não".
        EXPECT_EQ(asked.join(','), c.asked);
        EXPECT_EQ(answer, c.answer);
        screen.reset();
    }
}

// The alteration opens the header's entry controls, the department of a saved sale included.
TEST_F(SaleCommands, AlterOpensTheEntryControlsOfASavedSaleAndOfAQuote)
{
    for (const char* status : {"VENDA", "ORÇAMENTO"}) {
        SCOPED_TRACE(status);
        st.Exec("DELETE FROM VENDA");
        Document(10, QString::fromUtf8(status));
        TcadVendaF& f = Altered(10);
        // The mark is checked for the saved sale alone; the controls below must be open for the
        // quote as well.
        if (QByteArray(status) == "VENDA") { EXPECT_TRUE(f.AlterandoSalvo) << "a saved sale"; }
        const std::pair<const char*, TControl*> controls[] = {{"edtCliente", f.edtCliente},
                                                              {"edtDepartamento", f.edtDepartamento},
                                                              {"edtModelo", f.edtModelo},
                                                              {"edtDesconto", f.edtDesconto},
                                                              {"edtVlIpi", f.edtVlIpi},
                                                              {"edtVlOutrasDesp", f.edtVlOutrasDesp},
                                                              {"cbFormaPagamento", f.cbFormaPagamento},
                                                              {"edtCfop", f.edtCfop}};
        for (const auto& [name, c] : controls) EXPECT_TRUE(c->Enabled()) << name;
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// A saved sale's alteration left behind (altered, then another document searched) does not make the
// next document's alteration one of a saved sale.
TEST_F(SaleCommands, TheSavedSaleMarkFollowsTheDocumentAltered)
{
    // "left" is the mark's value before the alteration and "marked" the one it must have after.
    // The first and third cases begin with it on and end differently, so the result has to come
    // from the document's BO_ORCAMENTO and not from the old mark.
    const struct {
        const char* name;
        const char* open; // BO_ORCAMENTO
        bool left, marked;
    } cases[] = {{"an open document after a saved sale", "S", true, false},
                 {"a saved sale", "N", false, true},
                 {"a saved sale after another", "N", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM VENDA");
        Document(10);
        st.Exec("UPDATE VENDA SET BO_ORCAMENTO = ? WHERE NOTA_FISCAL = 10", {c.open});
        TcadVendaF& f = Shown(10);
        // Set by hand to leave the mark as an abandoned alteration would, without opening another
        // document first.
        f.AlterandoSalvo = c.left;
        f.btnAlterarClick(nullptr);
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
        EXPECT_EQ(f.AlterandoSalvo, c.marked);
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// Altering a quote also repairs its header: the open mark is brought to 'S' and the returned
// amount to 0, both in the edit and before anything is saved.
TEST_F(SaleCommands, AlterCorrectsAQuoteAndTheReturnedAmount)
{
    Document(10, "ORÇAMENTO");
    // A returned amount other than 0 is stored so that the 0 found after the click is known to
    // come from the alteration.
    st.Exec("UPDATE VENDA SET VL_DEVOLVIDO = 5 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Shown(10);
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    EXPECT_EQ(HT(f, "BO_ORCAMENTO"), "S");
    EXPECT_DOUBLE_EQ(H(f, "VL_DEVOLVIDO"), 0);
    EXPECT_TRUE(f.DBEdit1->Enabled()); // the number of a quote may be typed
    EXPECT_EQ(f.NotaAtual, "10");
    GiveUpHeader(*f.tbClientes);
}

// The received part equals the net, 50 of 50, so nothing is left to collect, and the alteration
// turns the stay into a closed sale paid in cash.
TEST_F(SaleCommands, AlterFromTheBrowsersCheckOutClosesAFullyReceivedStayAsACashSale)
{
    Document(10, "ORÇAMENTO");
    st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S', TOTAL_LIQUIDO = 50, NOTA_TOT_REC_PARCIAL = 50 WHERE "
            "NOTA_FISCAL = 10");
    // Must be on before the alteration begins, as that is where it is acted upon.
    main->EncerrarVendaPedido = true;
    TcadVendaF& f = Altered(10);
    EXPECT_EQ(HT(f, "FORMA_PAGAMENTO"), "À VISTA");
    EXPECT_EQ(HT(f, "BO_ORCAMENTO"), "N");
    // The request is used up by the first alteration; left on, it would close the next document
    // altered as well.
    EXPECT_FALSE(main->EncerrarVendaPedido);
    GiveUpHeader(*f.tbClientes);
}

// ---- Cancel ---------------------------------------------------------------------------------------

TEST_F(SaleCommands, CancelAskedNoKeepsEveryCachedChangeYesDiscardsThem)
{
    // One change is made on the header and one on a line, since the two are kept apart: "Não" has
    // to keep both and "Sim" has to drop both.
    Document(10);
    StoredLine(10, 1, 1, 10);
    TcadVendaF& f = Shown(10);
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    WriteHeader(*f.tbClientes, "OBSERVACAO", QStringLiteral("MUDOU"));
    // Writes the quantity to the draft of the lines and to the line on show, which is found by its
    // key. The stored row keeps its 1, as the query after the second click confirms.
    LinhasAltera(*f.tbVendaItem, &f.Linhas, {{f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), {{"QTDE", 7.0}}}},
                 false);

    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrNo);
    f.btnCancelarClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    EXPECT_EQ(HT(f, "OBSERVACAO"), "MUDOU");
    EXPECT_TRUE(f.Linhas.Pending());
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 7);
    // The mark is on after "Não" too, so it tells that a cancel was asked for and not that the
    // edit was given up.
    EXPECT_TRUE(f.Cancelando);

    // An altered document goes back to browse state, as stored.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelarClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_FALSE(f.Linhas.Pending());
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    // The draft being empty is not enough: the line on show must also go back from 7 to the stored
    // 1.
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 1);
    EXPECT_EQ(st.Value("SELECT QTDE FROM VENDAITEM").toDouble(), 1);
    EXPECT_FALSE(f.btnSalvar->Enabled());

    // A new one starts again at once.
    f.btnNovoClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    // The key is kept to tell a restarted document from the same one left open, as both are in the
    // New state.
    const int first = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelarClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    EXPECT_NE(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), first);
    GiveUpHeader(*f.tbClientes);
}

// The browser is replaced by a function that counts its openings and copies the request it was
// handed, so the test can look at the request after the call has returned.
TEST_F(SaleCommands, SearchAsksBeforeGivingUpAChangeAndHandsTheBrowserItsRequest)
{
    int opened = 0;
    SalesScreens::TBrowserRequest seen;
    PrincipalScreens::Register("TpesqVendaF", [&](TprincipalF&) {
        ++opened;
        seen = SalesScreens::BrowserRequest();
    });
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    // A document of total 0 is left without a question.
    f.btnPesquisarClick(nullptr);
    // The new document has a total of 0, so the browser opens without a dialog. A key of -1 means
    // nothing has been picked yet.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(seen.TickAllKinds);
    EXPECT_TRUE(seen.FromDocumentScreen);
    EXPECT_TRUE(seen.Modal);
    EXPECT_EQ(seen.PickedKey, -1);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);

    const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 10.0);
    f.SetActiveControl(nullptr); // the customer edit left before its text is set
    // The question needs a customer's name as well as a total, so both are set: with the name
    // empty the search would leave the document without asking.
    f.SetPickerText(f.edtCliente, "CONSUMIDOR");
    vcltest::ExpectDialog("Deseja cancelar esta venda?", mrNo);
    f.btnPesquisarClick(nullptr);
    // "Não" stops the search before the browser opens, and the typed total of 10 stays in the
    // edit.
    EXPECT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 10);
    vcltest::ExpectDialog("Deseja cancelar esta venda?", mrYes);
    f.btnPesquisarClick(nullptr);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New); // a fresh document
    // A different key shows that the document was given up and another begun, not merely cleared.
    EXPECT_NE(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), key);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 0);
    GiveUpHeader(*f.tbClientes);
}

// What the search asks before leaving an edit and does once the browser closed, by case.
TEST(SaleSearchRules, TheQuestionBeforeAndTheStepsAfterTheBrowser)
{
    // The first row meets the three conditions, an edit, a total above 0 and a customer's name.
    // The others fail one of them at a time, with both 0 and -1 tried for the total.
    const struct {
        bool editing;
        double total;
        const char* customer;
        bool asks;
    } questions[] = {{true, 10, "MARIA", true},
                     {false, 10, "MARIA", false},
                     {true, 0, "MARIA", false},
                     {true, -1, "MARIA", false},
                     {true, 10, "", false}};
    for (const auto& q : questions) {
        SCOPED_TRACE(q.total);
        EXPECT_EQ(CadVendaComandos::PerguntaAoPesquisar(q.editing, q.total, q.customer), q.asks) << q.customer;
    }
    // A rental hides the screen and does nothing else, even with the other three inputs on.
    // Otherwise a pick sets the direction, and the receive page opens if it was asked for, picked
    // or not. The screen closes when it was opened to search, nothing was picked and the page was
    // not asked for.
    const struct {
        const char* name;
        bool rental, picked, searchOnShow, receiveTab;
        bool hides, direction, closes, tab;
    } cases[] = {
        {"a rental's browser goes on alone", true, true, true, true, true, false, false, false},
        {"picked", false, true, false, false, false, true, false, false},
        {"picked on a screen opened to search", false, true, true, false, false, true, false, false},
        {"nothing picked on a screen opened to search", false, false, true, false, false, false, true, false},
        {"nothing picked, the page asked", false, false, true, true, false, false, false, true},
        {"picked, the page asked", false, true, false, true, false, true, false, true},
        {"nothing picked", false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = CadVendaComandos::AposPesquisa(c.rental, c.picked, c.searchOnShow, c.receiveTab);
        EXPECT_EQ(a.Esconde, c.hides);
        EXPECT_EQ(a.Direcao, c.direction);
        EXPECT_EQ(a.Fecha, c.closes);
        EXPECT_EQ(a.AbaReceber, c.tab);
    }
}

// Pressing Delete in a lookup takes the choice back. The two commission lookups clear the
// percentage together with the employee, so that no percentage is left without someone to pay it
// to.
TEST_F(SaleCommands, LookupKeysEmptyTheirColumns)
{
    Document(10);
    // The employee and commission columns are filled first, otherwise finding them null afterwards
    // would prove nothing.
    st.Exec("UPDATE VENDA SET COD_FUNCIONARIO = 5, FUNC_COMISSAO_VENDA = 5, FUNC_PC_VENDA = 2, "
            "FUNC_COMISSAO_INDICACAO = 6, "
            "FUNC_PC_INDICACAO = 1 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Altered(10);
    const struct {
        std::function<void(Word&)> press;
        std::vector<const char*> emptied;
    } cases[] = {
        {[&](Word& k) { f.suiDBLookupComboBox3KeyDown(nullptr, k, {}); }, {"COD_DEPARTAMENTO"}},
        {[&](Word& k) { f.suiDBLookupComboBox8KeyDown(nullptr, k, {}); }, {"FUNC_COMISSAO_VENDA", "FUNC_PC_VENDA"}},
        {[&](Word& k) { f.suiDBLookupComboBox6KeyDown(nullptr, k, {}); },
         {"FUNC_COMISSAO_INDICACAO", "FUNC_PC_INDICACAO"}},
        {[&](Word& k) { f.suiDBLookupComboBox2KeyDown(nullptr, k, {}); }, {"COD_FUNCIONARIO"}},
    };
    for (const auto& c : cases) {
        // The key is passed by reference and must come back as 0, the VCL's way of saying it was
        // dealt with; otherwise the control would go on to handle Delete itself.
        Word key = VK_DELETE;
        c.press(key);
        EXPECT_EQ(key, 0);
        for (const char* column : c.emptied) EXPECT_TRUE(f.tbClientes->FieldByName(column)->IsNull()) << column;
    }
    GiveUpHeader(*f.tbClientes);
}

// ---- Receive --------------------------------------------------------------------------------------

TEST_F(SaleCommands, ReceiveAsksTheKeypadWithoutTheRightAndHandsTheDocumentOver)
{
    Document(10);
    User("RECEBER = 'N'");
    int opened = 0;
    SalesScreens::TConsoleRequest handed;
    TcadVendaF& f = Shown(10);
    EXPECT_FALSE(f.btnReceber->Enabled()); // until the console is registered
    // The request is copied at the moment the console opens, and the checks below look at that
    // copy.
    PrincipalScreens::Register("TcadConsultaReceberF", [&](TprincipalF&) {
        ++opened;
        handed = SalesScreens::ConsoleRequest();
    });
    // True refuses, so the console must not open on the first click. The hook set further down
    // returns false, and the same click then opens it.
    PrincipalHooks::Keypad() = [](const QString& permission, const QString& text) {
        EXPECT_EQ(permission + "/" + text, "RECEBER/CONTAS A RECEBER");
        return true;
    };
    f.suiButton5Click(nullptr);
    EXPECT_EQ(opened, 0);

    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    f.suiButton5Click(nullptr);
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(handed.DocumentMode);
    EXPECT_EQ(handed.NumberFilter, "10");
    EXPECT_EQ(handed.CustomerCode, 1);

    // With the right nothing is asked; an entry opens the payables by its entry number.
    User("RECEBER = 'S'");
    // The hook would still let the user in, but being called at all is a failure here, since the
    // user now has the right.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) {
        ADD_FAILURE() << "keypad asked";
        return true;
    };
    f.suiButton5Click(nullptr);
    EXPECT_EQ(opened, 2);
    PrincipalScreens::Register("TcadConsultaPagarF", [&](TprincipalF&) { handed = SalesScreens::ConsoleRequest(); });
    st.Exec("UPDATE VENDA SET NF_ENTRADA = 77 WHERE NOTA_FISCAL = 10");
    // The row was changed by SQL behind the screen, so the header has to be read again before the
    // click can see entry number 77.
    f.tbClientes->Refresh();
    // With the caption at "Pagar" the click has to reach the payables with the entry number 77 as
    // its filter instead of 10, and with -1 in place of a customer's code.
    f.btnReceber->SetCaption("Pagar");
    f.suiButton5Click(nullptr);
    EXPECT_EQ(handed.NumberFilter, "77");
    EXPECT_EQ(handed.CustomerCode, -1);
}

// ---- Number check ---------------------------------------------------------------------------------

TEST_F(SaleCommands, TheNumberCheck)
{
    Document(10); // NF 10, a sale
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'FORNECEDOR A', 'ATIVO')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (3, 'FORNECEDOR B', 'ATIVO')");
    // Stores a document with its number in just one of the three columns NF, NF_ENTRADA and
    // NR_ORCAMENTO, the other two null. A match in one series can then not be mistaken for a match
    // in another.
    auto stored = [this](int key, const char* direction, const char* open, const QVariant& nf, const QVariant& entry,
                         const QVariant& quote, int partner) {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NF_ENTRADA, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, "
                "COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) "
                "VALUES (?, ?, ?, ?, ?, CURRENT_TIMESTAMP, 1, '5.102', 50, ?, ?, 'VENDA')",
                {key, nf, entry, quote, partner, direction, open});
    };
    // A null that carries the integer type, so the statement binds a null number for the columns
    // left out.
    const QVariant none(QMetaType(QMetaType::Int));
    stored(11, "ENTRADA", "N", none, 500, none, 3); // supplier B's entry 500
    stored(12, "ENTRADA", "N", none, 600, none, 2); // supplier A's entry 600
    stored(13, "SAÍDA", "S", none, none, 40, 1);    // an open form numbered 40

    TcadVendaF& f = Shown(10);
    // Typing into a document being altered never checks.
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    f.DBEdit1Enter(nullptr);
    // The sale's own number, already in use, is written and left. Were the check made during an
    // alteration, it would show a dialog here.
    WriteHeader(*f.tbClientes, "NF", 10);
    f.DBEdit1Exit(nullptr);
    GiveUpHeader(*f.tbClientes);
    EXPECT_TRUE(vcltest::ShownTexts().isEmpty());

    // A typed value of -1 means the number is left as it was on entering. Sales are checked among
    // sales, entries within the same supplier (500 belongs to partner 3 and is free for partner
    // 2), and open forms by their own numbering.
    const struct {
        const char* name;
        bool purchase;
        bool open;
        int partner;
        int typed;
        bool refused;
        const char* message;
    } cases[] = {
        {"sale, number shown on entering", false, false, 1, -1, false, ""},
        {"sale, number in use", false, false, 1, 10, true, "NF já cadastrada!"},
        {"sale, free number", false, false, 1, 99, false, ""},
        {"entry of A, B's number", true, false, 2, 500, false, ""},
        {"entry of A, A's number", true, false, 2, 600, true, "NF já cadastrada para este fornecedor!"},
        {"open form, other number", false, true, 1, 41, false, ""},
        {"open form, same number", false, true, 1, 40, true, "Orçamento já cadastrado!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left in the dialog helpers, so that the check for no text
        // shown speaks of this case alone.
        vcltest::Reset();
        // Set before "Novo", because the new document takes its direction, and with it the
        // number's column, from this mode.
        main->PurchaseMode = c.purchase;
        f.btnNovoClick(nullptr);
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        f.Ocupado = true; // the partner without the customer picking
        WriteHeader(*f.tbClientes, "COD_CLIENTE", int(c.partner));
        f.Ocupado = false;
        if (c.open) {
            WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
            // An open form is known by its quote number, so the edit is pointed at that column.
            // The column used below is read from the edit after this, and must stay after it.
            f.DBEdit1->SetDataField("NR_ORCAMENTO");
        }
        const QString column = f.DBEdit1->DataField();
        // Puts a number in before the edit is entered. In the first case it is 10, which is in
        // use, and it is still accepted because it did not change between entering and leaving.
        // The other cases start from 7 and change it.
        WriteHeader(*f.tbClientes, column, int(c.typed > 0 ? 7 : 10));
        // Emptied before entering, so that an "S" from an earlier refusal is not taken for this
        // case's result.
        f.NumeroDuplicado.clear();
        f.DBEdit1Enter(nullptr);
        if (c.typed > 0) WriteHeader(*f.tbClientes, column, int(c.typed));
        if (c.refused) vcltest::ExpectDialog(c.message);
        f.DBEdit1Exit(nullptr);
        EXPECT_EQ(f.NumeroDuplicado == "S", c.refused);
        if (!c.refused) {
            EXPECT_TRUE(vcltest::ShownTexts().isEmpty()) << vcltest::ShownTexts().join("|").toStdString();
        }
        // The number kept is the one in the row when the edit was left.
        if (c.refused && !c.open) { EXPECT_EQ(f.tbClientes->FieldByName(column)->AsInteger(), c.typed); }
        // Points the edit back at the column of the current mode while PurchaseMode still tells
        // which one that is; the open cases would otherwise leave it on the quote number for the
        // next one.
        f.DBEdit1->SetDataField(c.purchase ? "NF_ENTRADA" : "NF");
        GiveUpHeader(*f.tbClientes);
        main->PurchaseMode = false;
    }
}

// ---- Dates ----------------------------------------------------------------------------------------

TEST_F(SaleCommands, ValidityDaysAndDate)
{
    Document(10);
    TcadVendaF& f = Editing(10);
    // The time of day is deliberate. The validity date must come out at midnight, so the 15:30 has
    // to be dropped when the days are added: 25 November plus 10 days gives 5 December at 00:00.
    const rtl::TDateTime saleDay = rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 11, 25), QTime(15, 30)));
    WriteHeader(*f.tbClientes, "DT_VENDA", rtl::TDateTime(saleDay));
    const struct {
        int days;
        QDate expected;
        int daysAfter;
    } byDays[] = {{-3, QDate(2026, 11, 25), 0}, {10, QDate(2026, 12, 5), 10}};
    // A negative number of days is brought to 0 and the date to the sale's own day; a positive one
    // is kept.
    for (const auto& c : byDays) {
        WriteHeader(*f.tbClientes, "VENDA_VALIDADE_ORC_DIAS", int(c.days));
        f.suiDBEdit15Exit(nullptr);
        EXPECT_EQ(f.tbClientes->FieldByName("VENDA_VALIDADE_ORC_DIAS")->AsInteger(), c.daysAfter);
        EXPECT_EQ(rtl::DateTimeToQDateTime(f.tbClientes->FieldByName("VALIDADE_ORC")->AsDateTime()),
                  QDateTime(c.expected, QTime(0, 0)));
    }
    // A date before the document's keeps its date and gives 0 days; a later one its whole days.
    WriteHeader(*f.tbClientes, "VALIDADE_ORC", rtl::TDateTime(saleDay - 2));
    f.suiDBEdit8Exit(nullptr);
    EXPECT_EQ(f.tbClientes->FieldByName("VENDA_VALIDADE_ORC_DIAS")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("VALIDADE_ORC")->AsDateTime(), saleDay - 2);
    // Midnight seven days later is about 6.35 days after 15:30, yet 7 is expected, so the days are
    // counted between dates and not as the whole part of the difference.
    WriteHeader(*f.tbClientes, "VALIDADE_ORC", rtl::TDateTime(std::floor(saleDay) + 7));
    f.suiDBEdit8Exit(nullptr);
    EXPECT_EQ(f.tbClientes->FieldByName("VENDA_VALIDADE_ORC_DIAS")->AsInteger(), 7);

    // The calendar under the date edit: a clicked day at eight in the morning.
    f.suiDBEdit8Enter(nullptr);
    EXPECT_TRUE(f.MonthCalendar2->Visible());
    // The calendar is given midnight, so the eight o'clock expected below is added by the click.
    f.MonthCalendar2->SetDate(rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 12, 10), QTime(0, 0))));
    f.MonthCalendar2Click(nullptr);
    EXPECT_FALSE(f.MonthCalendar2->Visible());
    EXPECT_EQ(rtl::DateTimeToQDateTime(f.tbClientes->FieldByName("VALIDADE_ORC")->AsDateTime()),
              QDateTime(QDate(2026, 12, 10), QTime(8, 0)));
    GiveUpHeader(*f.tbClientes);
}

// The right is asked for when a new document is dated back. An existing one that is merely altered
// takes yesterday's date without the keypad, even for a user without the right.
TEST_F(SaleCommands, BackDatingANewDocumentNeedsTheRight)
{
    Document(10);
    User("ALTERAR_VENDA = 'N'");
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* name;
        bool fresh;
        int daysBack;
        bool asked;
    } cases[] = {
        {"new, today", true, 0, false}, {"new, yesterday", true, 1, true}, {"altered, yesterday", false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcadVendaF& f = Shown(10);
        int asked = 0;
        PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
            EXPECT_EQ(permission + "/" + text, "ALTERAR_VENDA/ALTERAR DT.VENDA");
            ++asked;
            return true;
        };
        // A new document goes through the button, while the altered one begins its edit directly,
        // so no question of the alteration mixes with the keypad calls being counted.
        if (c.fresh) f.btnNovoClick(nullptr);
        else CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        // A fixed hour lets the accepted cases compare the whole value. After a refusal the time
        // is that of the moment, so that case compares the date alone.
        const QDateTime typed(now.date().addDays(-c.daysBack), QTime(9, 0));
        WriteHeader(*f.tbClientes, "DT_VENDA", typed);
        f.suiDBEdit17Exit(nullptr);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        const QDateTime after = rtl::DateTimeToQDateTime(f.tbClientes->FieldByName("DT_VENDA")->AsDateTime());
        if (c.asked) {
            EXPECT_EQ(after.date(), now.date()); // refused: now
        } else {
            EXPECT_EQ(after, typed);
        }
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// ---- Discounts and commissions --------------------------------------------------------------------

TEST_F(SaleCommands, ADiscountTypedIsSpreadOverTheLinesAndBeyondTheLimitAsksTheSupervisor)
{
    // Product 1 has no minimum price, so the discount can be spread in full over the two lines
    // that refer to it.
    Product(1);
    Document(10);
    StoredLine(10, 1, 1, 30);
    StoredLine(10, 2, 1, 70);
    Totals(10, 100);
    // The limit is above the 10 % typed first, so that discount passes without the keypad. It is
    // lowered later to bring the question on.
    dadosF->MaxDiscount = 20.0;
    TcadVendaF& f = Editing(10);
    Leave(f.edtDesconto, 10);
    // The 10 is divided by each line's share of the 100: 3 on the line of 30 and 7 on the line of
    // 70.
    EXPECT_EQ(LineValues(f, "DESCONTO"), (std::vector<double>{3, 7}));
    EXPECT_EQ(LineValues(f, "VL_VENDIDO"), (std::vector<double>{27, 63}));
    EXPECT_DOUBLE_EQ(H(f, "PC_DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 90);
    EXPECT_EQ(st.Value("SELECT SUM(DESCONTO) FROM VENDAITEM").toDouble(), 0); // cached until the save
    // The typed discount is the lines' own once spread: the header's gross, discounts and net are
    // the rule over them (the fixture's header carries no items or costs).
    const QStringList spread{"TOTAL_BRUTO", "DESCONTO_PRODUTOS", "TOTAL_DESCONTO", "TOTAL_LIQUIDO",
                             "NOTA_TOT_RESTANTE"};
    // Compares the listed header columns with the totals rule worked over the lines on show. Empty
    // text means that no column disagrees, and a failure names those that do.
    EXPECT_EQ(saletotals::Text(saletotals::ShownDisagreements(*f.tbClientes, *f.tbVendaItem, spread)), "");

    // 15 % over a maximum of 10 %: the keypad, and a refusal brings the previous pair back.
    dadosF->MaxDiscount = 10.0;
    QString asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked = permission + "/" + text;
        return true;
    };
    Leave(f.edtPcDesconto, 15);
    EXPECT_EQ(asked, "SUPERVISOR/DESCONTO 15%");
    // After the refusal the amount and the percentage must both be back at 10, since one without
    // the other would leave the header at odds with its lines.
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(H(f, "PC_DESCONTO"), 10);

    // Granted, the percentage stands: 15,00 spread.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    Leave(f.edtPcDesconto, 15);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_DESCONTO"), 15);
    // 15 % of 30 is 4.5 and of 70 is 10.5. The spread starts from the gross values and does not
    // add to the 3 and 7 of the earlier discount.
    EXPECT_EQ(LineValues(f, "DESCONTO"), (std::vector<double>{4.5, 10.5}));
    EXPECT_EQ(saletotals::Text(saletotals::ShownDisagreements(*f.tbClientes, *f.tbVendaItem, spread)), "");

    // At the products' base the discount is refused without a message; 0 always passes.
    Leave(f.edtDesconto, 100);
    EXPECT_EQ(LineValues(f, "DESCONTO"), (std::vector<double>{4.5, 10.5}));
    Leave(f.edtDesconto, 0);
    EXPECT_EQ(LineValues(f, "DESCONTO"), (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 100);
    GiveUpHeader(*f.tbClientes);
}

// A discount of 20 over two lines of 50 asks for 10 from each. The second product may not go below
// 45, so it gives 5, and the 5 it could not take is not moved to the first line. The document's
// discount comes down to 10 + 5 = 15.
TEST_F(SaleCommands, TheMinimumPriceOfAProductLowersTheDocumentDiscount)
{
    Product(1);
    Product(2, 45);
    Document(10);
    StoredLine(10, 1, 1, 50, "PRODUTO", 1);
    StoredLine(10, 2, 1, 50, "PRODUTO", 2);
    Totals(10, 100);
    // Far above the 20 % typed, so the supervisor's question stays out of a test about the minimum
    // price.
    dadosF->MaxDiscount = 50.0;
    TcadVendaF& f = Editing(10);
    Leave(f.edtDesconto, 20);
    EXPECT_EQ(LineValues(f, "VL_VENDIDO"), (std::vector<double>{40, 45}));
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_DESCONTO"), 15);
    EXPECT_DOUBLE_EQ(H(f, "DESCONTO_PRODUTOS"), 15);
    EXPECT_DOUBLE_EQ(H(f, "PC_DESCONTO"), 15);
    GiveUpHeader(*f.tbClientes);
}

// The header's two percentages are taken off the line's value before its own percentage is
// applied: 100 less 1 % and 2 % leaves 97, and 5 % of that is 4.85. The second line has no
// percentage of its own and stays at 0.
TEST_F(SaleCommands, LineCommissionsFollowTheHeaderPercentages)
{
    Document(10);
    StoredLine(10, 1, 1, 100);
    StoredLine(10, 2, 1, 40);
    st.Exec("UPDATE VENDAITEM SET PC_COMISSAO = 5 WHERE COD_VENDAITEM = 1");
    TcadVendaF& f = Editing(10);
    // No handler is called here: writing the header's percentages is itself what makes the lines
    // recalculate.
    WriteHeader(*f.tbClientes, "FUNC_PC_INDICACAO", 1.0);
    WriteHeader(*f.tbClientes, "FUNC_PC_VENDA", 2.0);
    EXPECT_EQ(LineValues(f, "COMISSAO"), (std::vector<double>{4.85, 0}));
    EXPECT_EQ(LineValues(f, "PC_COMISSAO"), (std::vector<double>{5, 0}));
    GiveUpHeader(*f.tbClientes);
}

// ---- Apportionment, re-summing, Funrural ----------------------------------------------------------

TEST_F(SaleCommands, ExpensesAreSpreadOverTheLinesOnceAndIpiOnlyEntersTheNetTotal)
{
    Document(10);
    for (int i = 1; i <= 3; ++i) StoredLine(10, i, 1, 10);
    StoredLine(10, 4, 1, 10);
    // The fourth line is cancelled and given a freight of its own, so a spread that reached it
    // would change the 9 checked below.
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1, VL_FRETE = 9 WHERE COD_VENDAITEM = 4");
    Totals(10, 30);
    TcadVendaF& f = Editing(10);
    int posted = 0;
    // The handler already on the event is kept and called after counting, so the screen goes on
    // working as it would without the counter.
    const TDataSetNotifyEvent afterPost = f.tbVendaItem->AfterPost;
    f.tbVendaItem->AfterPost = [&](TDataSet* d) {
        ++posted;
        if (afterPost) afterPost(d);
    };
    f.edtVlFrete->OnEnter(nullptr);
    WriteHeader(*f.tbClientes, "NOTA_VL_FRETE", 10.0);
    // The edit's text is set along with the field because the exit compares texts: leaving again
    // with the same text starts nothing, as the end of the IPI part shows.
    f.edtVlFrete->SetText("10,00");
    f.edtVlFrete->OnExit(nullptr);
    // The spread is written to the document's draft of the lines, which the save takes; the lines
    // only show it, none is posted.
    auto freight = [&f] {
        // Collects item and freight from the draft, skipping its other columns, so the check
        // covers what a save would take and not what the grid shows.
        std::vector<std::pair<int, double>> out;
        for (const SaleLines::TLineEdit& e : f.Linhas.Edits())
            for (const auto& [column, value] : e.Columns)
                if (column == QLatin1String("VL_FRETE")) out.emplace_back(e.Item, value.toDouble());
        return out;
    };
    // 10 over three equal lines is 3.33 each, 9.99 together, and the missing cent goes to the
    // first line.
    const std::vector<std::pair<int, double>> spread{{1, 3.34}, {2, 3.33}, {3, 3.33}};
    EXPECT_EQ(LineValues(f, "VL_FRETE"), (std::vector<double>{3.34, 3.33, 3.33}));
    // Net is the gross of 30 plus the freight of 10, and with nothing received the remainder is
    // the same.
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 40);
    EXPECT_DOUBLE_EQ(H(f, "NOTA_TOT_RESTANTE"), 40);
    EXPECT_EQ(freight(), spread);
    EXPECT_EQ(posted, 0);
    f.Rateio();
    EXPECT_EQ(freight(), spread); // nothing changed, nothing written
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(st.Value("SELECT VL_FRETE FROM VENDAITEM WHERE COD_VENDAITEM = 4").toDouble(),
              9); // cancelled line

    f.edtVlIpi->OnEnter(nullptr);
    WriteHeader(*f.tbClientes, "NOTA_VL_IPI", 5.0);
    f.edtVlIpi->SetText("5,00");
    f.edtVlIpi->OnExit(nullptr);
    EXPECT_EQ(freight(), spread);
    EXPECT_EQ(posted, 0);
    // The 5 of IPI is added to the net, 40 + 5, while the freight of the lines stays as it was
    // spread.
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 45);

    // The same text left again starts nothing.
    WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 1.0);
    f.edtVlIpi->OnEnter(nullptr);
    f.edtVlIpi->OnExit(nullptr);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 1);

    // With TOTAL_BRUTO 4 the first line carries what the weights do not.
    WriteHeader(*f.tbClientes, "TOTAL_BRUTO", 4.0);
    WriteHeader(*f.tbClientes, "NOTA_VL_FRETE", 100.0);
    // The changes are gathered in a full walk over the lines and applied afterwards, so no line is
    // altered while the cursor is still moving through them.
    std::vector<TLinhaAlterada> unit;
    for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next())
        unit.push_back({f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), {{"VL_UNIT", 1.0}}});
    LinhasAltera(*f.tbVendaItem, &f.Linhas, unit, false);
    f.Rateio();
    // A unit price of 1 against a gross of 4 gives each of the three lines a quarter of the 100.
    // That accounts for 75, and the 25 left over joins the first line's 25.
    EXPECT_EQ(LineValues(f, "VL_FRETE"), (std::vector<double>{50, 25, 25}));
    EXPECT_FALSE(f.Ocupado);
    GiveUpHeader(*f.tbClientes);
}

// Every header column the re-sum writes, as the lines give it, and the net and remainder the totals
// write after an expense typed on the header.
TEST_F(SaleCommands, TheResumAndTheTotalsWriteTheHeadersColumnsAsTheLinesGiveThem)
{
    Document(10);
    StoredLine(10, 1, 2, 15);
    StoredLine(10, 2, 1, 20, "SERVIÇO", QVariant());
    // The amounts differ from column to column, so a sum written to the wrong header column would
    // be noticed. The second line has neither freight nor ICMS, which leaves those totals equal to
    // the first line's values.
    st.Exec(
        "UPDATE VENDAITEM SET VL_CUSTO = 4.5, VL_VENDIDO = 27, DESCONTO = 3, BC_ICMS = 27, VL_ICMS = 4.86, "
        "BC_ICMS_ST = 10, VL_ICMS_SUBST = 1.8, VL_IPI = 1.5, VL_FRETE = 2, VL_SEGURO = 0.75, VL_OUTRAS_DESP = 0.25, "
        "COMISSAO = 1.35 WHERE COD_VENDAITEM = 1");
    st.Exec("UPDATE VENDAITEM SET VL_VENDIDO = 18, DESCONTO = 2, VL_IPI = 1, COMISSAO = 0.9 WHERE COD_VENDAITEM = 2");
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 5 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Altered(10);
    f.btnRessomar->Click();
    // The net is gross less discounts plus the substitution tax, IPI, freight, insurance and other
    // expenses: 52.3. The line's own ICMS of 4.86 is shown but not added. The remainder also takes
    // off the 5 already received.
    const struct {
        const char* column;
        double value;
    } resummed[] = {
        {"TOT_ITENS", 3},
        {"TOTAL_CUSTO", 4.5},
        {"TOTAL_BRUTO", 50},
        {"TOTAL_SERVICO", 20},
        {"TOT_COMISSAO", 2.25},
        {"DESCONTO_PRODUTOS", 5},
        {"NOTA_BC_ICMS", 27},
        {"NOTA_VL_ICMS", 4.86},
        {"NOTA_BC_ICMS_SUBST", 10},
        {"NOTA_VL_ICMS_SUBST", 1.8},
        {"NOTA_VL_IPI", 2.5},
        {"NOTA_VL_FRETE", 2},
        {"NOTA_VL_SEGURO", 0.75},
        {"NOTA_VL_OUTRAS_DESP", 0.25},
        {"TOTAL_LIQUIDO", 50 - 5 + 1.8 + 2.5 + 2 + 0.75 + 0.25},
        {"NOTA_TOT_RESTANTE", 52.3 - 5},
    };
    for (const auto& c : resummed) EXPECT_DOUBLE_EQ(H(f, c.column), c.value) << c.column;
    // The lines still carry a freight of 2, so the 57.3 expected below shows that the totals are
    // worked from the header's 7 and not summed from the lines again.
    WriteHeader(*f.tbClientes, "NOTA_VL_FRETE", 7.0);
    f.RecalculaTotais();
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 57.3);
    EXPECT_DOUBLE_EQ(H(f, "NOTA_TOT_RESTANTE"), 57.3 - 5);
    EXPECT_FALSE(f.Ocupado);
    GiveUpHeader(*f.tbClientes);
}

// An alteration of a sale with instalments shows the remainder as its net less what was received
// in part, to the cent: the column is a double, and a double's difference would store 0,2 as
// 0,19999999999999998. Without instalments the stored remainder stays.
TEST_F(SaleCommands, AnAlteredSalesRemainderIsItsNetLessWhatWasReceivedToTheCent)
{
    // The stored remainder of 7 fits none of the amounts. The first three cases must replace it,
    // and the last one, without instalments, must keep it.
    const struct {
        double net, received;
        bool instalments;
        double remainder;
    } cases[] = {
        {0.3, 0.1, true, 0.2},
        {100.3, 100.1, true, 0.2},
        {80, 30, true, 50},
        {0.3, 0.1, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.net << " - " << c.received << (c.instalments ? "" : ", no instalments"));
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM VENDA");
        Document(10);
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = ?, NOTA_TOT_REC_PARCIAL = ?, NOTA_TOT_RESTANTE = 7 "
                "WHERE NOTA_FISCAL = 10",
                {c.net, c.received});
        if (c.instalments) Instalment(10, 1, QVariant());
        TcadVendaF& f = Altered(10);
        const double shown = H(f, "NOTA_TOT_RESTANTE");
        // An exact comparison on purpose: EXPECT_DOUBLE_EQ allows a few units in the last place
        // and would accept 0.19999999999999998 as 0.2. The message prints 17 digits so that such a
        // difference can be read.
        EXPECT_EQ(shown, c.remainder) << QString::number(shown, 'g', 17).toStdString();
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// The header's commands write its columns as typed changes; saved, the document stores what they
// wrote: the Funrural note after the observation, the phone's mark and a rental's own number given
// back.
TEST_F(SaleCommands, TheHeadersCommandsAreStoredAsTheyWroteThem)
{
    Document(10);
    // A net of 1000 makes the 2,3 of the Funrural note come to 23,00, and the observation already
    // there shows that the note is added after it. The rental's number 3 is the one that must
    // survive.
    st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 1000, OBSERVACAO = 'ENTREGAR', BO_LOCACAO = 'S', NF = 3 "
            "WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Altered(10);
    f.btnFunruralClick(nullptr);
    f.tsCelular->SetTabVisible(true);
    f.suiPageControl1->SetActivePage(f.tsCelular);
    vcltest::Type(f.edtCelularImei->Widget(), "1");
    // The number is moved to 8 first, so that the click has something to undo when it gives the
    // rental its own 3 back.
    WriteHeader(*f.tbClientes, "NF", 8);
    f.DBCheckBox1Click(nullptr);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    // The shown dialogs are printed on failure, because a save that is refused explains itself
    // there.
    EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{})) << vcltest::ShownTexts().join("|").toStdString();
    const struct {
        const char* column;
        QVariant stored;
    } cases[] = {
        {"OBSERVACAO", "ENTREGAR\rDESC. FUNRURAL 2,3 R$ 23,00"},
        {"CELULAR_PREENCHIDO", "S"},
        {"NF", 3},
        {"BO_LOCACAO", "S"},
    };
    // Read from the table and not from the header, since the point is what the save stored.
    for (const auto& c : cases)
        EXPECT_EQ(st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 10").arg(c.column)).toString(),
                  c.stored.toString())
            << c.column;
}

// What the fiscal screens hand the sale screen goes on its header while it is edited; browsing,
// the header is read again and nothing is written.
TEST_F(SaleCommands, APaperInvoiceAndAnAccessKeyHandedToTheScreenGoOnItsHeader)
{
    Document(10);
    TcadVendaF& f = Altered(10);
    const std::unique_ptr<ISaleScreen> sale = SaleScreen::Of(&f);
    const QDateTime issued(QDate(2026, 3, 4), QTime(9, 30));
    // The header is being altered at this point, so both calls write to its edit, and nothing
    // reaches the table until a save.
    sale->PaperInvoiceIssued(issued, 321);
    const QString key = "35240311222333000181550010000012341000012345";
    sale->SetAccessKey(key);
    const struct {
        const char* column;
        QVariant value;
    } shown[] = {
        {"NOTA_DT_ENTRADA", issued}, {"STATUS_NOTA", "EMITIDA"}, {"MODELO", 1},
        {"NF_EMISSOR", 321},         {"NFE_TRANSMITIDA", "S"},   {"NOTA_CHAVE_NFE", key},
    };
    for (const auto& c : shown) {
        TField* field = f.tbClientes->FieldByName(c.column);
        // The date is compared as a date because its text would depend on the format; the
        // remaining values are compared as text.
        if (c.value.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(rtl::DateTimeToQDateTime(field->AsDateTime()), c.value.toDateTime()) << c.column;
        else EXPECT_EQ(field->AsString(), c.value.toString()) << c.column;
    }
    GiveUpHeader(*f.tbClientes);
    // The row is changed by SQL while the screen only shows it. The next call must bring in this
    // 77 and not write its own 5, which separates reading the header again from writing to it.
    st.Exec("UPDATE VENDA SET NF_EMISSOR = 77 WHERE NOTA_FISCAL = 10");
    sale->PaperInvoiceIssued(issued, 5);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_EQ(f.tbClientes->FieldByName("NF_EMISSOR")->AsInteger(), 77);
    // The access key set during the edit went away with it: the table was not touched.
    EXPECT_TRUE(st.Value("SELECT NFE_TRANSMITIDA FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
}

// Summing starts from the lines and not from the header's last result, so pressing the button
// twice has to give the same four amounts.
TEST_F(SaleCommands, ResummingIsIdempotentAndFunruralNotesTheDiscount)
{
    Document(10);
    StoredLine(10, 1, 2, 15);
    StoredLine(10, 2, 1, 20, "SERVIÇO", QVariant());
    st.Exec("UPDATE VENDAITEM SET VL_VENDIDO = 18, DESCONTO = 2, VL_IPI = 1 WHERE COD_VENDAITEM = 2");
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 5 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Altered(10);
    f.btnRessomar->Click();
    // Kept from the first sum to be compared with the second.
    const double once[] = {H(f, "TOTAL_BRUTO"), H(f, "TOTAL_SERVICO"), H(f, "TOTAL_LIQUIDO"),
                           H(f, "NOTA_TOT_RESTANTE")};
    EXPECT_DOUBLE_EQ(once[0], 50);
    EXPECT_DOUBLE_EQ(once[1], 20); // the service line's gross, as its line edits count it
    // Gross 50 plus the IPI of 1 less the discount of 2 is 49, and the remainder then takes off
    // the 5 received.
    EXPECT_DOUBLE_EQ(once[2], 50 + 1 - 2);
    EXPECT_DOUBLE_EQ(once[3], 49 - 5);
    f.btnRessomar->Click();
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_BRUTO"), once[0]);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_SERVICO"), once[1]);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), once[2]);
    EXPECT_DOUBLE_EQ(H(f, "NOTA_TOT_RESTANTE"), once[3]);

    WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 1000.0);
    f.btnFunruralClick(nullptr);
    // The observation was empty, so the note stands alone here, with no line break before it.
    EXPECT_EQ(HT(f, "OBSERVACAO"), "DESC. FUNRURAL 2,3 R$ 23,00");
    GiveUpHeader(*f.tbClientes);
    // Browsing, nothing is summed.
    const double stored = H(f, "TOTAL_BRUTO");
    // Without an edit the button must leave the header as shown.
    f.btnRessomar->Click();
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_BRUTO"), stored);
}

// ---- Memos, phone, vehicles, rental invoices -----------------------------------------------

TEST_F(SaleCommands, MemosTypeCapitalsAndThePhoneTabKeepsItsFlag)
{
    Document(10);
    TcadVendaF& f = Altered(10);
    f.suiPageControl1->SetActivePageIndex(0);
    vcltest::Type(f.memoObservacao->Widget(), "ação põe");
    // The memo keeps what is typed to itself until it is told to hand it over, so the field is
    // read after this call.
    f.memoObservacao->UpdateRecord();
    // The expected text is exact: ç and ã come out as capitals while õ stays as typed.
    EXPECT_EQ(HT(f, "OBSERVACAO"), "AÇÃO PõE");

    f.tsCelular->SetTabVisible(true);
    f.suiPageControl1->SetActivePage(f.tsCelular);
    // A blank does not count as a filled phone. The mark goes to 'S' with the first real character
    // and back to null, not to 'N', when the field is emptied again.
    vcltest::Type(f.edtCelularModelo->Widget(), " ");
    EXPECT_TRUE(f.tbClientes->FieldByName("CELULAR_PREENCHIDO")->IsNull());
    vcltest::Type(f.edtCelularImei->Widget(), "1");
    EXPECT_EQ(HT(f, "CELULAR_PREENCHIDO"), "S");
    vcltest::PressKey(f.edtCelularImei->Widget(), VK_BACK);
    EXPECT_TRUE(f.tbClientes->FieldByName("CELULAR_PREENCHIDO")->IsNull());
    GiveUpHeader(*f.tbClientes);
}

// Over a header that shows the document, a write of the header reaches the controls of the
// written fields alone: the phone edit typed into keeps its text and its flag, as in an edit.
TEST_F(SaleCommands, OverAShownHeaderTheTypingOfAnotherControlOutlivesAWrite)
{
    Document(10);
    TcadVendaF& f = Shown(10);
    TDataSet& h = *f.tbClientes;
    h.SetViewOnly(true); // as the screen marks its lines
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(h), THeaderState::Altered);
    f.tsCelular->SetTabVisible(true);
    f.suiPageControl1->SetActivePage(f.tsCelular);
    // The typed text is so far held by the control, while the mark it sets is already on the
    // header. The write below must disturb neither.
    vcltest::Type(f.edtCelularImei->Widget(), "1");
    EXPECT_EQ(f.edtCelularImei->Text(), "1");
    EXPECT_EQ(HT(f, "CELULAR_PREENCHIDO"), "S");
    int changes = 0;
    // Counts the changes of a phone edit that nobody touches and passes them on to the handler
    // already there. A write to the observation that refreshed the other controls too would show
    // up as a count above 0.
    const TNotifyEvent follower = f.edtCelularModelo->OnChange;
    f.edtCelularModelo->OnChange = [&](TObject* sender) {
        ++changes;
        if (follower) follower(sender);
    };
    // Writes one unrelated column; the controls tied to the other fields must not be loaded again,
    // or the "1" typed but not yet handed over would be lost.
    CadVendaCabecalhoEscrita::GravaColuna(h, QStringLiteral("OBSERVACAO"), QStringLiteral("ESCRITA"));
    EXPECT_EQ(HT(f, "OBSERVACAO"), "ESCRITA");
    EXPECT_EQ(f.edtCelularImei->Text(), "1");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(HT(f, "CELULAR_PREENCHIDO"), "S");
    // The typed text still reaches the document when the controls hand over.
    h.UpdateRecord();
    // The text reaches the field with UpdateRecord, yet the dataset stays in browse with no
    // pending update, because the change belongs to the document's edit.
    EXPECT_EQ(HT(f, "CELULAR_IMEI"), "1");
    EXPECT_EQ(h.State(), dsBrowse);
    EXPECT_FALSE(h.UpdatesPending());
    GiveUpHeader(h);
    EXPECT_TRUE(h.FieldByName("CELULAR_PREENCHIDO")->IsNull());
}

// Document 12 has a vehicle whose name begins with the typed letters, but it belongs to customer
// 2. Document 11, of the same customer as the one altered, is found by its plate. One row shows
// both that plates are searched and that other customers are left out.
TEST_F(SaleCommands, TheVehiclePickerOffersTheCustomersEarlierVehicles)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'OUTRO', 'ATIVO')");
    Document(10);
    Document(11);
    Document(12);
    st.Exec("UPDATE VENDA SET VEICULO = 'GOL', PLACA = 'ABC1234', ANO = '2010', COR = 'PRATA' WHERE "
            "NOTA_FISCAL = 11");
    st.Exec("UPDATE VENDA SET VEICULO = 'ABCD CAR', PLACA = 'XYZ9999', COD_CLIENTE = 2 WHERE NOTA_FISCAL = 12");
    TcadVendaF& f = Altered(10);
    f.tsVeiculo->SetTabVisible(true); // a workshop's tab
    f.suiPageControl1->SetActivePage(f.tsVeiculo);
    vcltest::Type(f.edtVeiculo->Widget(), "ABC");
    ASSERT_TRUE(f.suiDBGrid9->Visible());
    ASSERT_TRUE(f.qryVeiculos->Active());
    EXPECT_EQ(f.qryVeiculos->RecordCount(), 1);
    EXPECT_EQ(f.qryVeiculos->FieldByName("PLACA")->AsString(), "ABC1234");
    // Down moves from the edit into the list, and Return there takes the row, copying the vehicle
    // and its colour to the header. The list and its query are closed again afterwards.
    vcltest::PressKey(f.edtVeiculo->Widget(), VK_DOWN);
    vcltest::PressKey(f.suiDBGrid9->Widget(), VK_RETURN);
    EXPECT_EQ(HT(f, "VEICULO"), "GOL");
    EXPECT_EQ(HT(f, "COR"), "PRATA");
    EXPECT_FALSE(f.suiDBGrid9->Visible());
    EXPECT_FALSE(f.qryVeiculos->Active());
    GiveUpHeader(*f.tbClientes);
}

// A rental invoice has a number of its own, which the screen remembers when the edit begins.
// Clicking the box while it is a rental restores that number over the 8 written in between;
// unticking it makes the document a sale and draws a sale's number.
TEST_F(SaleCommands, ARentalInvoiceKeepsItsNumberAndUntickedDrawsASaleNumber)
{
    Document(10);
    st.Exec("UPDATE VENDA SET BO_LOCACAO = 'S', NF = 3 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Shown(10);
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    EXPECT_EQ(f.NFLocacaoAoEditar, "3");
    WriteHeader(*f.tbClientes, "NF", 8);
    f.DBCheckBox1Click(nullptr);
    EXPECT_EQ(f.tbClientes->FieldByName("NF")->AsInteger(), 3);
    f.chkFaturaLocacao->SetChecked(false);
    EXPECT_EQ(HT(f, "BO_LOCACAO"), "N");
    // Compared with the number the rule proposes now, so the test does not depend on which numbers
    // the database already holds.
    EXPECT_EQ(f.tbClientes->FieldByName("NF")->AsInteger(), CadVendaNumbers::ProposedSaleNumber(*dadosF->Dados));
    GiveUpHeader(*f.tbClientes);
}

// ---- The line grid --------------------------------------------------------------------------------

TEST_F(SaleCommands, TheLineGridSelectsEveryLineWithCtrlA)
{
    Document(10);
    for (int i = 1; i <= 3; ++i) StoredLine(10, i, 1, 10);
    TcadVendaF& f = Editing(10);
    vcltest::PressKey(f.gridItens->Widget(), 'A', TShiftState{ssCtrl});
    // The selection is held by the grid as a list of rows, so three lines must give three entries
    // and not just the current one.
    EXPECT_EQ(f.gridItens->SelectedRows().size(), 3u);
    GiveUpHeader(*f.tbClientes);
}

// Builds a panel with a discount and two expenses, checks its net and then saves its picture.
TEST_F(SaleCommands, TotalsPanelPicture)
{
    Document(10);
    StoredLine(10, 1, 2, 15);
    StoredLine(10, 2, 1, 70);
    Totals(10, 100);
    dadosF->MaxDiscount = 50.0;
    TcadVendaF& f = Editing(10);
    Leave(f.edtDesconto, 10);
    WriteHeader(*f.tbClientes, "NOTA_VL_FRETE", 12.5);
    WriteHeader(*f.tbClientes, "NOTA_VL_SEGURO", 3.0);
    // Both expenses are written first and spread in one go: 100 less 10 of discount plus 12.5 and
    // 3 gives the 105.5 checked next, so the picture is taken of totals known to be right.
    f.Rateio();
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 105.5);
    // The check is that a picture was written, an empty result meaning that it was not; its
    // contents are not compared.
    EXPECT_FALSE(vcltest::SavePng(f.pnlTotais->Widget(), "venda-totais").isEmpty());
    GiveUpHeader(*f.tbClientes);
}

} // namespace
