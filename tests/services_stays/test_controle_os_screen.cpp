// The form-number block screen offscreen on a real database: saving a block fills its numbers,
// the status boxes filter the number grid, an unjustified number is red until a justification is
// typed, the picker returns a number and its letter, Enter in the block grid waits for a first
// selection, and a block is deleted with its numbers in one transaction.

#include "StaysFixture.h"
#include "core/principalU.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/StaysScreens.h"
#include "services/stays/cadControleOSRules.h"
#include "services/stays/cadControleOSU.h"
#include "tests/support/Golden.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// The tests drive the form as a user would and then read the tables, so both the screen's state
// and what it stored are checked. Open gives a shown form with a fixed driver lookup, Save stores
// a block through the boxes and the button, and Numbers reads back what the current filter lets
// through. Tests that need a setting in place before the form is shown build it themselves instead
// of calling Open.
class ControleOSScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddEmployee(5, "JOSE MOTORISTA");
    }
    std::unique_ptr<TcadControleOSF> Open()
    {
        auto f = std::make_unique<TcadControleOSF>(nullptr, &db());
        // The replacement lookup answers with employee 5 for whatever is typed and returns the
        // name through its reference, so no lookup window opens. It has to be set before a test
        // types in the driver box.
        f->DriverLookup = [](const QString&, QString& name) {
            name = "JOSE MOTORISTA";
            return 5;
        };
        vcltest::ShowForm(f.get());
        return f;
    }
    // Only for saves that succeed, because the success message is always queued before the press.
    // A refused save fills the boxes by hand and queues its own message. The block loaded in the
    // form is the one written, so press "Novo" first to get another.
    static void Save(TcadControleOSF& f, const QString& first, const QString& last, const QString& letter)
    {
        f.edtOsIni->SetText(first);
        f.edtOsFim->SetText(last);
        f.edtLetra->SetText(letter);
        vcltest::ExpectDialog("Salvo com sucesso!");
        vcltest::Press(f.btnSalvar);
    }
    QStringList Numbers(TcadControleOSF& f)
    {
        QStringList out;
        for (f.qryNumeros->First(); !f.qryNumeros->Eof(); f.qryNumeros->Next())
            out << f.qryNumeros->FieldByName("CONTROLEOSITEM_OS")->AsString();
        // The walk ends past the last row; going back to the first gives the caller a known
        // current row.
        f.qryNumeros->First();
        return out;
    }
};

TEST_F(ControleOSScreen, SavingABlockFillsItsNumbersAndRaisingItAddsOnlyTheNewOnes)
{
    auto f = Open();
    EXPECT_EQ(f->Caption(), "Controle de OS");
    EXPECT_EQ(f->edtCompleto->Text(), "NÃO");
    EXPECT_EQ(f->qryNumeros->RecordCount(), 0);
    // Setting the text is enough to run the lookup, which replaces "JO" with the full name and
    // sets the driver's code.
    f->edtMotorista->SetText("JO");
    EXPECT_EQ(f->Driver, 5);
    EXPECT_EQ(f->edtMotorista->Text(), "JOSE MOTORISTA");
    Save(*f, "1", "50", "");
    // Both ends belong to the block, so 1 to 50 makes 50 numbers.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOSITEM").toInt(), 50);
    EXPECT_EQ(f->qryNumeros->RecordCount(), 50);
    EXPECT_EQ(f->lblRegistros->Caption(), "50 Registros encontrados.");
    EXPECT_EQ(Value("SELECT COD_FUNCIONARIO FROM CAD_CONTROLEOS").toInt(), 5);
    const QString before = Rows("SELECT CONTROLEOSITEM_OS FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS <= 50 "
                                "ORDER BY 1")
                               .join(",");
    // The saved block is still loaded, so this changes its end instead of starting a second one:
    // one block row remains and only 51 to 60 are added.
    f->edtOsFim->SetText("60");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f->btnSalvar);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOS").toInt(), 1);
    // Lowest, highest and count are joined in one text, so a gap, a duplicate or a number beyond
    // 60 would all show.
    EXPECT_EQ(Value("SELECT MIN(CONTROLEOSITEM_OS) || '-' || MAX(CONTROLEOSITEM_OS) || '/' || COUNT(*) FROM "
                    "CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS > 50")
                  .toString(),
              "51-60/10");
    EXPECT_EQ(f->qryNumeros->RecordCount(), 60);
    // An overlapping block of the same series is refused.
    vcltest::Press(f->btnNovo);
    // 55 to 70 shares 55 to 60 with the stored block. "Novo" was pressed before, otherwise this
    // would be a change of the loaded block's own range.
    f->edtOsIni->SetText("55");
    f->edtOsFim->SetText("70");
    vcltest::ExpectDialog("Faixa numérica já utilizada!");
    vcltest::Press(f->btnSalvar);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOS").toInt(), 1);
}

TEST_F(ControleOSScreen, StatusBoxesRedCellsAndJustifications)
{
    auto f = Open();
    Save(*f, "1", "5", "");
    // A customer code marks number 2 as used; number 3 gets a justification below, and 1, 4 and 5
    // have neither, so they are available.
    Exec("UPDATE CAD_CONTROLEOSITEM SET COD_CLIENTE = 1 WHERE CONTROLEOSITEM_OS = 2");
    AddCustomer(1, "CLIENTE");
    Exec("UPDATE CAD_CONTROLEOSITEM SET CONTROLEOSITEM_JUSTIFICATIVA = 'RASGADA' WHERE CONTROLEOSITEM_OS = 3");
    // Each box adds its group to the list. With no box checked the list is empty, not complete.
    // The last case leaves all boxes checked, and the pixel check further down relies on the five
    // rows it shows.
    const struct {
        bool justified, used, available;
        QStringList rows;
    } cases[] = {
        {false, true, false, {"2"}},
        {true, false, false, {"3"}},
        {false, false, true, {"1", "4", "5"}},
        {false, false, false, {}},
        {true, true, true, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        f->cbJustificada->SetChecked(c.justified);
        f->cbUtilizada->SetChecked(c.used);
        f->cbDisponivel->SetChecked(c.available);
        EXPECT_EQ(Numbers(*f), c.rows);
    }
    // A number counts as unjustified only when it has neither a customer nor a justification; the
    // next two lines take away one condition each.
    EXPECT_TRUE(cadControleOSRules::Unjustified(4, QVariant(), ""));
    EXPECT_FALSE(cadControleOSRules::Unjustified(2, 1, ""));
    EXPECT_FALSE(cadControleOSRules::Unjustified(3, QVariant(), "RASGADA"));

    // Number 1 is red in its justification cell; a typed justification moves it to the justified.
    const QString path = vcltest::SavePng(f.get(), "controle_os_numeros");
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    const int column = 9; // "Justificativa"
    // Model rows count from 0, so row 3 is number 4 while all five are listed. Numbers left the
    // cursor on the first row, so no selection colour covers this cell.
    const QRect r = f->grdNumeros->visualRect(f->grdNumeros->Model()->index(3, column));
    // The picture shows the whole form, so the cell's position is carried from the grid's viewport
    // to form coordinates. The offset of 5 and 3 pixels keeps the sample off the cell's border.
    EXPECT_EQ(img.pixelColor(f->grdNumeros->viewport()->mapTo(f.get(), r.topLeft() + QPoint(5, 3))),
              QColor(Qt::red)); // number 4, not selected
    f->qryNumeros->Locate("CONTROLEOSITEM_OS", 4);
    f->qryNumeros->Edit();
    f->qryNumeros->FieldByName("CONTROLEOSITEM_JUSTIFICATIVA")->SetAsString("EXTRAVIADA");
    f->qryNumeros->Post();
    EXPECT_EQ(
        Value("SELECT CONTROLEOSITEM_JUSTIFICATIVA FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 4").toString(),
        "EXTRAVIADA");
    // With the other two boxes cleared only the justified remain: number 4 has joined number 3.
    f->cbUtilizada->SetChecked(false);
    f->cbDisponivel->SetChecked(false);
    EXPECT_EQ(Numbers(*f), (QStringList{"3", "4"}));
    // The customer's name beside the used number.
    f->cbUtilizada->SetChecked(true);
    // Only the used number 2 is left in the list, so it is the current row for the field checks
    // that follow.
    f->cbJustificada->SetChecked(false);
    EXPECT_EQ(f->qryNumeros->FieldByName("CLIENTE")->AsString(), "CLIENTE");
    // The rental that carries a number beside it.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (1, 1)");
    // VENDAITEM_OS = 2 is what ties this rental to number 2.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, INICIO, COD_FUNCIONARIO) VALUES (1, 1, 2, "
         "'2026-12-20 08:00', 5)");
    // The rental was inserted behind the form's back, so the query has to be opened again to show
    // it.
    f->OpenNumbers();
    EXPECT_EQ(f->qryNumeros->FieldByName("NR_ENTREGA")->AsString(), "2");
    EXPECT_EQ(f->qryNumeros->FieldByName("DT_ENTREGA")->AsString(), "20/12/26");
    EXPECT_EQ(f->qryNumeros->FieldByName("FUNC_ENTREGA")->AsString(), "JOSE MOTORISTA");
}

TEST_F(ControleOSScreen, PickerAndTheFirstSelection)
{
    // Built without Open because PickerMode and the block must be in place before the form is
    // shown.
    auto f = std::make_unique<TcadControleOSF>(nullptr, &db());
    Exec("INSERT INTO CAD_CONTROLEOS (CONTROLEOS_CODIGO, COD_FUNCIONARIO, CONTROLEOS_OSINI, CONTROLEOS_OSFIM, "
         "CONTROLEOS_LETRA) VALUES (1, 5, 30, 40, 'B')");
    // The loop includes both ends, 30 to 40, which makes the 11 rows counted below. The colons
    // mark the block's own variable, not a parameter to bind.
    db().ExecDirect(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 30; BEGIN WHILE (I <= 40) DO BEGIN INSERT INTO CAD_CONTROLEOSITEM "
        "(CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, CONTROLEOSITEM_LETRA) VALUES (1, :I, :I, 'B'); "
        "I = I + 1; END END");
    f->PickerMode = true;
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->focusWidget(), f->grdBlocos);
    // Enter waits for a first selection.
    vcltest::PressKey(f->grdBlocos, VK_RETURN);
    EXPECT_EQ(f->qryNumeros->RecordCount(), 0);
    // The button makes the first selection: it loads the block's key, driver, letter and numbers,
    // which Enter alone did not do.
    vcltest::Press(f->btnSelecionar);
    EXPECT_EQ(f->BlockKey, 1);
    EXPECT_EQ(f->edtMotorista->Text(), "JOSE MOTORISTA");
    EXPECT_EQ(f->edtLetra->Text(), "B");
    EXPECT_EQ(f->qryNumeros->RecordCount(), 11);
    f->qryNumeros->Locate("CONTROLEOSITEM_OS", 37);
    f->grdNumeros->SetFocus();
    // In the number grid Enter picks the current row, hands back number and letter as text and
    // closes the form with mrOk.
    vcltest::PressKey(f->grdNumeros, VK_RETURN);
    EXPECT_EQ(f->PickedNumber, "37");
    EXPECT_EQ(f->PickedLetter, "B");
    EXPECT_EQ(f->ModalResult(), mrOk);
}

TEST_F(ControleOSScreen, DeletingABlockTakesItsNumbersAndNothingOnAFailure)
{
    auto f = Open();
    Save(*f, "1", "5", "A");
    // Without "Novo" the second Save would change the range of the first block. Together the two
    // blocks hold 5 + 3 = 8 numbers.
    vcltest::Press(f->btnNovo);
    Save(*f, "10", "12", "A");
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (1)");
    // A rental that uses number 3 of the first block, to show that deleting the block leaves
    // rentals alone.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (1, 1, 3, 'A')");
    // A failure on the second deletion deletes nothing.
    Exec("CREATE EXCEPTION E_TESTE_BLOCO 'bloco preso'");
    // The trigger stops the deletion of the block's own row, which comes after that of its
    // numbers. The numbers still being there proves that both share one transaction.
    Exec("CREATE TRIGGER CONTROLEOS_TESTE FOR CAD_CONTROLEOS ACTIVE BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_BLOCO; "
         "END");
    f->qryBlocos->Locate("CONTROLEOS_OSINI", 1);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    // The question comes first and the database's error text second, in the order in which they
    // are queued.
    vcltest::ExpectDialog("bloco preso");
    vcltest::Press(f->btnExcluir);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOSITEM").toInt(), 8);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOS").toInt(), 2);
    Exec("DROP TRIGGER CONTROLEOS_TESTE");
    // The block is located again, so the test does not depend on where the failed attempt left the
    // cursor.
    f->qryBlocos->Locate("CONTROLEOS_OSINI", 1);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::Press(f->btnExcluir);
    EXPECT_EQ(Rows("SELECT CONTROLEOSITEM_OS FROM CAD_CONTROLEOSITEM ORDER BY 1"), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOS").toInt(), 1);
    EXPECT_EQ(Value("SELECT VENDAITEM_OS FROM VENDAITEM").toInt(), 3); // the rental keeps its number
}

TEST_F(ControleOSScreen, TheDeliveryTermOncePerLayout)
{
    Exec("UPDATE FUNCIONARIO SET CPF = '123.456.789-09' WHERE COD_FUNCIONARIO = 5");
    auto f = Open();
    f->TradeName = "CAÇAMBAS BOM FIM";
    // A fixed day makes the long date in the report predictable, weekday included.
    f->Today = QDate(2026, 12, 29);
    // The driver is chosen before saving, so the block is stored with employee 5, whose name and
    // CPF the declaration quotes.
    f->edtMotorista->SetText("JO");
    Save(*f, "100", "150", "A");
    QString text;
    // The hook receives the report in place of a preview window, exports it and reads its text
    // with the external pdftotext program, which must be installed where the test runs. The
    // temporary folder vanishes when the lambda ends, so the text is copied out before that. A
    // failed ASSERT leaves only the lambda; the checks on the empty text then fail as well.
    f->Preview = [&text](TQRCompositeReport& term) {
        QTemporaryDir dir;
        ASSERT_TRUE(term.ExportToPDF(dir.filePath("termo.pdf")));
        QProcess p;
        p.start("pdftotext", {dir.filePath("termo.pdf"), "-"});
        p.waitForFinished(30000);
        text = QString::fromUtf8(p.readAllStandardOutput());
    };
    vcltest::Press(f->btnImprimir);
    // The letter follows each number, 100A and 150A, and the two spaces before CPF are part of the
    // text.
    const QString declaration =
        "Eu, JOSE MOTORISTA,  CPF:123.456.789-09, declaro para os devidos fins que recebi da empresa CAÇAMBAS BOM "
        "FIM as Ordens de Serviços nº 100A à 150A, me comprometendo pela sua guarda a conservação até sua devolução, "
        "apresentando o controle de entrega de ordens de serviços (em anexo ao bloco) devidamente preenchido.";
    EXPECT_EQ(relEntregaOS::Declaration(f->Term()), declaration);
    // Title and date are each found twice because the composite report prints the term in both of
    // its layouts.
    EXPECT_EQ(text.count("TERMO DE ENTREGA"), 2);
    EXPECT_EQ(text.count("Terça-feira, 29 de Dezembro de 2026"), 2);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/termo-entrega.txt", text.toUtf8()));
}

TEST_F(ControleOSScreen, AFailedPostIsShownAndTheRowStays)
{
    auto f = Open();
    Save(*f, "1", "3", "");
    Exec("CREATE EXCEPTION E_TESTE_NUMERO 'numero preso'");
    // The trigger fires on updates only and is created after the block is saved, so it stops just
    // the justification.
    Exec("CREATE TRIGGER CONTROLEOSITEM_TESTE FOR CAD_CONTROLEOSITEM ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION "
         "E_TESTE_NUMERO; END");
    f->qryNumeros->Locate("CONTROLEOSITEM_OS", 2);
    f->qryNumeros->Edit();
    f->qryNumeros->FieldByName("CONTROLEOSITEM_JUSTIFICATIVA")->SetAsString("QUEIMADA");
    // Not a "not found": the error reaches the program's handler and is shown.
    vcltest::ExpectDialog("numero preso");
    // The row is still being edited, so Enter in the grid has to post it first; that is where the
    // error arises.
    vcltest::PressKey(f->grdNumeros, VK_RETURN);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_JUSTIFICATIVA IS NOT NULL").toInt(),
              0);
}

TEST(ControleOSRegistry, TheMainWindowsEntryFindsTheScreen)
{
    // The registry is shared by the whole process. It is emptied first so that an earlier
    // registration cannot pass the check, and again at the end for the tests that follow.
    PrincipalScreens::Reset();
    EXPECT_FALSE(PrincipalScreens::Available("TcadControleOSF"));
    StaysScreens::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadControleOSF"));
    PrincipalScreens::Reset();
}

TEST(ControleOSRules, BlockListConditionsAreParameters)
{
    cadControleOSRules::TSearch s;
    // The quote would break the statement if the name were pasted into it. Neither the name nor
    // the number may appear in the SQL, only their parameters.
    s.Driver = "JO'SE";
    s.Number = "37";
    s.Letter = "b";
    s.From = "01/12/26";
    s.To = "31/12/26";
    const auto st = cadControleOSRules::BlockList(s);
    const QString sql = st.Lines.join(' ');
    EXPECT_FALSE(sql.contains("JO'SE"));
    EXPECT_FALSE(sql.contains("37"));
    QStringList names;
    for (const auto& p : st.Params) names << p.first;
    // The order is that in which the list builds its conditions, not that in which the fields were
    // filled here.
    EXPECT_EQ(names, (QStringList{"pMotorista", "pLetra", "pOS", "pDe", "pAte"}));
    // An edit mask left blank counts as no date. One missing end drops the whole period, even
    // though From is still filled.
    s.To = "  /  /  ";
    EXPECT_FALSE(cadControleOSRules::BlockList(s).Lines.join(' ').contains("pDe"));
}

} // namespace
