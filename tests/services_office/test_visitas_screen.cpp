// The visit screen and the report filter against the test database: a visit entered and changed
// with its inactive machine kept, a restricted user's list and entries, the report's pages as
// text (pdftotext) against reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again), and a
// logo that cannot be read.

#include "db/Seed.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/office/FiltraVisitaU.h"
#include "services/office/cadVisitasU.h"
#include "tests/support/Golden.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace V = cadVisitasRules;

// Returns what the report prints as plain text, so a test can compare it with a reference file. A
// failed generation or export gives a null string, which then shows up as a mismatch. The PDF
// lives in a temporary directory that goes away with the call.
QString PdfTextOf(TQRPrinter& printer)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    if (!printer.Generate() || !printer.Pages().ExportToPDF(pdf)) return QString();
    QProcess p;
    // With -layout the text keeps its columns as placed on the page, and the final "-" sends it to
    // standard output, where it is read below.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives a test its own database and opens the screens on it with a fixed clock. Forms receive a
// raw pointer to the database owned by t_, so they must be gone before the fixture is; as locals
// of a test body they are.
class VisitasScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The database has to exist before anything else here, because db() dereferences t_.
        t_ = TestDatabase::Create();
        dbseed::SeedPublicTables(db());
        for (auto [code, name] : {std::pair{1, "ANA"}, {2, "BRUNO"}, {3, "CARLA"}})
            Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (?, ?)", {code, QString(name)});
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (10, 'PRENSA', 'P1', "
             "'ATIVO')");
        // This machine has no NOME_VULGAR, so the lists show it as "TORNO" alone, while the one
        // above reads "PRENSA - P1".
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (11, 'TORNO', NULL, "
             "'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (12, 'FURADEIRA', 'F0', "
             "'ATIVO')");
    }
    // The report test installs a hook that holds a reference to a local list. Clearing it here
    // keeps a later preview from writing to a list that no longer exists.
    void TearDown() override { SetPreviewHook(nullptr); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // Saves a visit through the rules unit instead of the screen. The day comes before the month
    // and the year is 2026, so Store(1, 20, 3, "ALFA SA", 10) is employee 1 on 20 March 2026 with
    // machine 10.
    void Store(int employee, int day, int month, const char* company, int product = 0, const char* town = "3550308",
               const char* phone = "(11)3333-4444")
    {
        V::TVisit v;
        v.Employee = employee;
        v.State = "35";
        v.Municipality = town;
        v.Company = company;
        v.CompanyPhone = phone;
        v.Responsible = "JOAO";
        v.Negotiation = "EM ANDAMENTO";
        v.Product = product;
        v.Date = QDate(2026, month, day);
        v.Hour = "10:00";
        V::Save(db(), v);
    }
    // User, employee name and clock are set before the form is shown, since the default period and
    // the restricted list are already there when it opens. The clock stands at 15 March 2026,
    // 14:05, which gives the period 01/03/26 to 31/03/26.
    std::unique_ptr<TcadVisitasF> Open(V::TUserScope user, const QString& name = {})
    {
        auto f = std::make_unique<TcadVisitasF>(nullptr, &db());
        f->User = user;
        f->UserEmployeeName = name;
        f->Now = [] { return QDateTime(QDate(2026, 3, 15), QTime(14, 5)); };
        vcltest::ShowForm(f.get());
        return f;
    }
    // Reads the companies in the order the form's own query holds them, so comparisons check the
    // order too. It moves that query's cursor and leaves it on the first row, whichever row was
    // current before.
    static QStringList Companies(TcadVisitasF& f)
    {
        QStringList out;
        TQuery* q = f.qryVisitas;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("VISITA_EMPRESA")->AsString();
        q->First();
        return out;
    }
    // Finds an entry by its exact text. A text not in the list gives -1, which as an ItemIndex
    // means no choice.
    static int Item(TComboBox* c, const QString& text)
    {
        for (int i = 0; i < c->Items().Count(); ++i)
            if (c->Items()[i] == text) return i;
        return -1;
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST_F(VisitasScreen, AVisitIsRecordedAndChangedKeepingItsInactiveMachine)
{
    // A scope of {true, 0} sees the visits of all employees; {false, 1} is held to those of
    // employee 1.
    auto f = Open({true, 0});
    EXPECT_EQ(f->edtPeriodo1->Text(), "01/03/26");
    EXPECT_EQ(f->edtPeriodo2->Text(), "31/03/26");
    EXPECT_EQ(f->StatusBar1->SimpleText(), "::.Mirav Rivurudi.::");
    EXPECT_TRUE(f->btnCadastrar->Enabled());
    EXPECT_FALSE(f->btnAlterar->Enabled()); // an empty list
    EXPECT_FALSE(f->btnSalvar->Enabled());

    // The window keys drive the whole cycle: F2 inserts, F3 edits, F4 saves, F5 cancels and F6
    // deletes.
    vcltest::PressWindowKey(f.get(), VK_F2);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Insert);
    EXPECT_EQ(f->edtData->Text(), "15/03/26");
    EXPECT_EQ(f->edtHora->Text(), "14:05");
    EXPECT_FALSE(f->btnRelatorio->Enabled());
    // Without an employee the save is refused and the visit stays in insert.
    vcltest::ExpectDialog("Favor informar um funcionário!");
    // The expected dialog is announced first because this key press is what raises it.
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Insert);
    f->cbFuncionario->SetItemIndex(Item(f->cbFuncionario, "BRUNO"));
    f->cbUF->SetItemIndex(Item(f->cbUF, "SP"));
    // The state's change handler is run by hand after the index is set in code, and before a city
    // is looked up in the list below.
    f->cbUF->OnChange(f->cbUF);
    f->cbCidade->SetItemIndex(Item(f->cbCidade, "SÃO PAULO"));
    // Typed in lower case and with an apostrophe: the stored name must come out as O'BRIEN
    // MAQUINAS, in capitals and with the quote intact.
    vcltest::Type(f->edtEmpresa, "o'brien maquinas");
    f->cbMaquina->SetItemIndex(Item(f->cbMaquina, "FURADEIRA - F0"));
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Browse);
    // Joining the columns checks them in one comparison. A NULL in any of them would make the
    // whole text NULL and fail it. There is no WHERE, as the table holds just this visit.
    EXPECT_EQ(Value("SELECT VISITA_CODIGO || '/' || COD_FUNCIONARIO || '/' || COD_IBGE || '/' || COD_PRODUTO || '/' "
                    "|| VISITA_EMPRESA || '/' || COD_PAIS FROM CAD_VISITA"),
              "1/2/3550308/12/O'BRIEN MAQUINAS/1058");
    // While browsing, the machine is shown in this text box; during an edit it is read from
    // cbMaquina instead.
    EXPECT_EQ(f->edtMaquinaTexto->Text(), "FURADEIRA - F0");

    // The machine is no longer active: it is still shown, and kept while the visit is edited.
    Exec("UPDATE PRODUTOS SET STATUS = 'INATIVO' WHERE COD_PRODUTO = 12");
    vcltest::PressWindowKey(f.get(), VK_F3);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Edit);
    EXPECT_EQ(f->cbMaquina->Text(), "FURADEIRA - F0");
    // Grid and period are locked during an edit, so neither can move the form to another visit
    // while changes are pending.
    EXPECT_FALSE(f->grdVisitas->Enabled());
    EXPECT_FALSE(f->edtPeriodo1->Enabled());
    vcltest::SavePng(f.get(), "visitas-alterando");
    // A changed visit takes its employee's next number.
    f->cbFuncionario->SetItemIndex(Item(f->cbFuncionario, "ANA"));
    vcltest::PressWindowKey(f.get(), VK_F4);
    // The visit was number 1 of BRUNO (2). ANA (1) has none yet, so her next number is also 1, and
    // machine 12 survives the save although it is inactive: "1/1/12".
    EXPECT_EQ(Value("SELECT VISITA_CODIGO || '/' || COD_FUNCIONARIO || '/' || COD_PRODUTO FROM CAD_VISITA"), "1/1/12");

    // A required field left empty fails in the database and the visit stays in edit.
    vcltest::PressWindowKey(f.get(), VK_F3);
    f->edtEmpresa->SetText("");
    // Salvar is called directly, not through F4, so that the exception reaches the test.
    EXPECT_ANY_THROW(f->Salvar());
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Edit);
    vcltest::ExpectDialog("Tem certeza que deseja cancelar?", mrYes);
    vcltest::PressWindowKey(f.get(), VK_F5);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Browse);
    // Cancelling brings back the stored name in place of the emptied box.
    EXPECT_EQ(f->edtEmpresa->Text(), "O'BRIEN MAQUINAS");

    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::PressWindowKey(f.get(), VK_F6);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VISITA").toInt(), 0);
}

TEST_F(VisitasScreen, ARestrictedUserListsAndRecordsOnlyHisOwn)
{
    Store(1, 5, 3, "A-MAR");
    Store(2, 6, 3, "B-MAR");
    Store(1, 5, 4, "A-ABR");
    auto f = Open({false, 1}, "ANA");
    // A-ABR is dated 5 April and is still listed with March as the shown period, so the period
    // does not limit the list on opening. B-MAR belongs to employee 2 and is left out.
    EXPECT_EQ(Companies(*f), (QStringList{"A-MAR", "A-ABR"}));
    ASSERT_EQ(f->cbFiltroFuncionario->Items().Count(), 1);
    EXPECT_EQ(f->cbFiltroFuncionario->Items()[0], "ANA");
    // Leaving the first period field sets the second and filters.
    f->edtPeriodo1->SetText("15/03/26");
    f->edtPeriodo1->OnExit(f->edtPeriodo1);
    // The second date is one month later less a day: 15/03 gives 14/04, just as 01/03 goes with
    // 31/03. A-MAR of 5 March now falls before the period and A-ABR of 5 April inside it.
    EXPECT_EQ(f->edtPeriodo2->Text(), "14/04/26");
    EXPECT_EQ(Companies(*f), QStringList{"A-ABR"});
    vcltest::PressWindowKey(f.get(), VK_F2);
    // A restricted user cannot choose the employee of a new visit; it is already set to his own
    // name.
    EXPECT_FALSE(f->cbFuncionario->Enabled());
    EXPECT_EQ(f->cbFuncionario->Text(), "ANA");

    // An unrestricted user sees every visit although the period shows the month.
    auto g = Open({true, 0});
    EXPECT_EQ(Companies(*g).size(), 3);
    g->cbFiltroFuncionario->SetItemIndex(Item(g->cbFiltroFuncionario, "BRUNO"));
    g->cbFiltroFuncionario->OnChange(g->cbFiltroFuncionario);
    EXPECT_EQ(Companies(*g), QStringList{"B-MAR"});
}

TEST_F(VisitasScreen, TheReportPrintsTheChosenEntriesGroupedWithTheirCount)
{
    // The visits differ in employee, machine, town and phone, and are not stored in date order, so
    // that grouping and ordering show in the printed text.
    Store(2, 10, 3, "BETA LTDA", 11, "3509502", "");
    Store(1, 20, 3, "ALFA SA", 10);
    Store(1, 2, 3, "GAMA ME", 0, "3550308", "");
    Store(3, 2, 3, "DELTA", 10);
    QStringList texts;
    // The hook receives the finished printer, so a confirmed report adds one text to the list.
    SetPreviewHook([&texts](TQRPrinter& printer) { texts << PdfTextOf(printer); });
    TFiltraVisitaF f(nullptr, &db());
    f.UserName = "maria";
    // A fixed clock keeps anything the report prints from it equal to the reference on later runs.
    f.Now = [] { return QDateTime(QDate(2026, 4, 2), QTime(8, 30, 0)); };
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.cbRelatorio->Text(), "FUNCIONÁRIO");
    EXPECT_EQ(f.lblLista->Caption(), "Lista de Funcionários");
    // Nothing chosen: the message, and the button back.
    vcltest::ExpectDialog("Favor escolher pelo menos 1 funcionário!");
    vcltest::Press(f.btnConfirmar);
    EXPECT_TRUE(f.btnConfirmar->Enabled());
    EXPECT_TRUE(texts.isEmpty());

    // Choice is the index in cbRelatorio: 1 lists employees and 2 machines. Chosen holds the
    // entries to move across, in that order.
    struct TCase {
        int Choice;
        QStringList Chosen;
        V::TUserScope User;
        QString From, To;
        QString Logo; // "missing": a file that is not there; "bad": one that is not a picture
        const char* Golden;
    };
    QTemporaryDir dir;
    QFile bad(dir.filePath("logo.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file exists and has a picture's extension, but its content cannot be decoded. It is
    // closed before use so that the buffered bytes are on disk when the report opens it.
    bad.write("not a picture");
    bad.close();
    // The middle case picks all three employees under a user limited to employee 1, with March as
    // the period. The other two leave both dates empty.
    const TCase cases[] = {
        {1, {"BRUNO", "ANA"}, {true, 0}, "", "", "", "visitas-funcionarios.txt"},
        {1,
         {"BRUNO", "ANA", "CARLA"},
         {false, 1},
         "01/03/26",
         "31/03/26",
         dir.filePath("none.png"),
         "visitas-restrito.txt"},
        {2, {"TORNO", "PRENSA - P1"}, {true, 0}, "", "", bad.fileName(), "visitas-maquinas.txt"},
    };
    // One form serves all the cases, so a pass sets user, logo, choice, lists and dates anew and
    // drops the text of the pass before.
    for (const TCase& c : cases) {
        texts.clear();
        f.User = c.User;
        f.LogoFile = c.Logo;
        f.cbRelatorio->SetItemIndex(c.Choice);
        // The lists are refilled for the choice just set. The second case picks BRUNO and ANA
        // again after the first moved them, so they must be back in lbLista by then.
        f.AtualizaLista();
        for (const QString& entry : c.Chosen) {
            // The index is looked up anew for an entry, because moving the previous one shifts the
            // rest.
            for (int i = 0; i < f.lbLista->Items().Count(); ++i)
                if (f.lbLista->Items()[i] == entry) f.lbLista->SetItemIndex(i);
            vcltest::Press(f.btnIncluir);
        }
        f.edtPeriodo1->SetText(c.From);
        f.edtPeriodo2->SetText(c.To);
        vcltest::Press(f.btnConfirmar);
        EXPECT_TRUE(f.btnConfirmar->Enabled());
        // Exactly one report must have come out, which also makes texts[0] below valid.
        ASSERT_EQ(texts.size(), 1) << c.Golden;
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_OFFICE_GOLDEN_DIR) + "/" + c.Golden, texts[0].toUtf8()));
    }
    f.cbRelatorio->SetItemIndex(2);
    f.AtualizaLista();
    vcltest::Press(f.btnIncluirTodos);
    // The two are PRENSA and TORNO, the machines of the stored visits. FURADEIRA has no visit here
    // and is not offered.
    EXPECT_EQ(f.lbSelecionados->Items().Count(), 2);
    EXPECT_EQ(f.lbLista->Items().Count(), 0);
    f.lbSelecionados->SetItemIndex(0);
    vcltest::Press(f.btnRetirar);
    EXPECT_EQ(f.lbLista->Items()[0], "PRENSA - P1");
    vcltest::SavePng(&f, "visitas-filtro");
}

TEST_F(VisitasScreen, KeysEmptyTheChoicesAndTheMaskedFields)
{
    // The visit has an employee, a city and a machine, so the three boxes below have a choice to
    // lose.
    Store(1, 5, 3, "A-MAR", 10);
    auto f = Open({true, 0});
    vcltest::PressWindowKey(f.get(), VK_F3);
    ASSERT_EQ(f->State(), TcadVisitasF::TState::Edit);
    // Delete empties a list's choice; Alt+F4 is left to the window.
    for (TComboBox* c : {f->cbFuncionario, f->cbMaquina, f->cbCidade}) {
        ASSERT_GE(c->ItemIndex(), 0) << c->objectName().toStdString();
        vcltest::PressKey(c, VK_DELETE);
        EXPECT_EQ(c->ItemIndex(), -1) << c->objectName().toStdString();
    }
    // Plain F4 would try to save. With Alt held the form must not react, so it stays in edit with
    // no dialog.
    vcltest::PressWindowKey(f.get(), VK_F4, TShiftState{ssAlt});
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Edit);
    // Delete, or Backspace over the bare mask, empties the date and the phones.
    vcltest::PressKey(f->edtData, VK_DELETE);
    EXPECT_EQ(f->edtData->Text().trimmed(), "/  /");
    vcltest::PressKey(f->edtFoneEmpresa, VK_DELETE);
    EXPECT_EQ(f->edtFoneEmpresa->EditText(), "(__)____-____");
    // City and date are empty by now too, yet the message is the one for the missing employee.
    vcltest::ExpectDialog("Favor informar um funcionário!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(f->State(), TcadVisitasF::TState::Edit);
}

// A typed date that does not read is refused in its box and the stored one stays; an empty box
// stores no date.
TEST_F(VisitasScreen, ADateThatDoesNotReadIsRefusedInItsBox)
{
    struct TCase {
        const char* Typed;
        bool Refused;
        const char* Stored; // VISITA_DATA afterwards, "" for none
    };
    // A day or month that does not exist is refused and 5 March, the date given to Store, stays.
    // The empty text clears it, and 20/03/26 replaces it.
    const TCase cases[] = {
        {"31/02/26", true, "2026-03-05"},  {"00/00/00", true, "2026-03-05"},
        {"15/13/26", true, "2026-03-05"},  {"", false, ""},
        {"20/03/26", false, "2026-03-20"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Starts a pass from a single fresh visit, so a date stored by the previous one cannot
        // satisfy the check.
        Exec("DELETE FROM CAD_VISITA");
        Store(1, 5, 3, "A-MAR");
        auto f = Open({true, 0});
        vcltest::PressWindowKey(f.get(), VK_F3);
        ASSERT_EQ(f->State(), TcadVisitasF::TState::Edit);
        f->edtData->SetText(QString::fromLatin1(c.Typed));
        if (c.Refused) vcltest::ExpectDialog("Data inválida! Informe a data no formato DD/MM/AA.");
        vcltest::PressWindowKey(f.get(), VK_F4);
        // Checked inside the loop, so that a failure is reported with the typed date from the
        // trace.
        vcltest::Verify();
        EXPECT_EQ(f->State(), c.Refused ? TcadVisitasF::TState::Edit : TcadVisitasF::TState::Browse);
        // After a refusal the cursor is back in the date box, ready for the correction.
        if (c.Refused) { EXPECT_EQ(QApplication::focusWidget(), f->edtData); }
        // The cast compares the date as text in year-month-day order, and COALESCE turns a missing
        // date into the "" of the table.
        EXPECT_EQ(Value("SELECT COALESCE(CAST(VISITA_DATA AS VARCHAR(10)), '') FROM CAD_VISITA").toString(),
                  QString::fromLatin1(c.Stored));
    }
}
