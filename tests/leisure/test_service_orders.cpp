// The club's service orders: ranges and their items, the automatic states from contracts and
// cards worked out when the list opens, the filter and its count, sellers, the report.

#include "ClubFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/club/cadControleOSClubeU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/StatementCache.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/DBGrids.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

namespace O = cadControleOSClubeRules;

// Fixture for the orders screen. Tests seed their rows, then open the form through Screen(); some
// add rows afterwards and reopen the lists. The supervisor flag sits on the shared dadosF, not on
// the form, so it is switched on here and off again in TearDown, or it would carry over into the
// next test.
class ClubServiceOrders : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        dadosF->IsSupervisor = true;
    }
    void TearDown() override
    {
        // The form was built on the fixture's database, so it goes before the base class tears
        // down. Deleting a null form is harmless when a test never reached Screen().
        delete form;
        dadosF->IsSupervisor = false;
        ClubTest::TearDown();
    }
    // Call it once per test: the pointer is overwritten and TearDown deletes only the last form.
    // The clock is fixed before the form is shown, so anything worked out on opening already
    // counts from Day().
    TcadControleOSClubeF& Screen()
    {
        form = new TcadControleOSClubeF(nullptr, st.db->Database());
        form->Clock = [] { return Day(); };
        vcltest::ShowForm(form);
        return *form;
    }
    // A new range, or the selected one changed.
    void Save(bool isNew, const QString& first, const QString& last, const QString& letter,
              const char* message = nullptr)
    {
        // Order matters here: the new-range button comes before the fields are filled, and without
        // it the same fields change the range that is selected. The dialog is announced before the
        // save button is clicked, because the click itself raises it. With no message given, the
        // success text follows isNew; a test that expects a refusal passes its own.
        if (isNew) form->FlatButton3Click(nullptr);
        form->FlatEdit1->SetText("01/06/2025");
        form->FlatEdit4->SetText(first);
        form->FlatEdit5->SetText(last);
        form->FlatEdit3->SetText(letter);
        vcltest::ExpectDialog(message ? message : isNew ? "Salvo com sucesso!" : "Alterado com sucesso!");
        form->FlatButton1Click(nullptr);
        vcltest::Verify();
    }
    // Gives the stored items as one line, such as "3A RETIDO", read from the table and not from
    // the screen. Number and letter fix the order, so the text can be compared whole. A NULL
    // letter turns into nothing ("1 ABERTO"), and no rows give an empty string. The condition is
    // pasted into the SQL as it stands.
    std::string Items(const QString& where = "1 = 1")
    {
        QStringList out;
        for (const QVariantList& r : data::CachedRows(
                 *st.db->Database(),
                 "SELECT OSITEMCLUBE_OS, OSITEMCLUBE_LETRA, OSITEMCLUBE_STATUS FROM CAD_OSITEMCLUBE WHERE " + where +
                     " ORDER BY OSITEMCLUBE_OS, OSITEMCLUBE_LETRA"))
            out << r[0].toString() + r[1].toString() + " " + r[2].toString();
        return out.join(", ").toStdString();
    }
    int Count(const QString& sql) { return st.Value(sql).toInt(); }
    TcadControleOSClubeF* form = nullptr;
};

TEST_F(ClubServiceOrders, RangesAndTheirItems)
{
    TcadControleOSClubeF& f = Screen();
    // The letter is typed in lower case and stored as "A".
    Save(true, "1", "5", "a");
    EXPECT_EQ(Items(), "1A ABERTO, 2A ABERTO, 3A ABERTO, 4A ABERTO, 5A ABERTO");
    // Only one range exists at this point, so the highest code is its code. It is kept to tell
    // later which range owns which items.
    const int first = st.Value("SELECT MAX(OSCLUBE_CODIGO) FROM CAD_OSCLUBE").toInt();
    // Changed to 2 to 7: 1A goes, 2A to 5A keep their states, 6A and 7A come.
    st.Exec("UPDATE CAD_OSITEMCLUBE SET OSITEMCLUBE_STATUS = 'RETIDO' WHERE OSITEMCLUBE_OS = 3");
    Save(false, "2", "7", "A");
    EXPECT_EQ(Items(), "2A ABERTO, 3A RETIDO, 4A ABERTO, 5A ABERTO, 6A ABERTO, 7A ABERTO");
    // An overlapping range "A" creates only the numbers no range has; the first keeps its items.
    Save(true, "6", "9", "A");
    const int second = st.Value("SELECT MAX(OSCLUBE_CODIGO) FROM CAD_OSCLUBE").toInt();
    EXPECT_EQ(Items(QString("OSCLUBE_CODIGO = %1").arg(second)), "8A ABERTO, 9A ABERTO");
    EXPECT_EQ(Items(QString("OSCLUBE_CODIGO = %1").arg(first)),
              "2A ABERTO, 3A RETIDO, 4A ABERTO, 5A ABERTO, 6A ABERTO, 7A ABERTO");
    // A range without a letter saved twice adds no duplicates.
    Save(true, "1", "2", "");
    Save(false, "1", "2", "");
    EXPECT_EQ(Items("OSITEMCLUBE_LETRA IS NULL"), "1 ABERTO, 2 ABERTO");
    // The table now holds ten items, but the caption counts the two of the selected range, padded
    // to two digits.
    EXPECT_EQ(f.lblTotal->Caption().toStdString(), "Total de registros encontrados: 02");

    // A bad number writes nothing; a fault while the items are created leaves the range as it was.
    const int ranges = Count("SELECT COUNT(*) FROM CAD_OSCLUBE");
    Save(true, "x", "3", "B", "Favor informar a OS inicial corretamente!");
    Save(true, "1", "", "B", "Favor informar a OS final corretamente!");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_OSCLUBE"), ranges);
    auto& db = *st.db->Database();
    db.ExecDirect("CREATE EXCEPTION E_TESTE_OS 'recusado'");
    // The trigger refuses every new item. Stretching 1-2 to 1-4 needs items 3 and 4, so the save
    // fails after the range has a new end to store. OSFIM still being 2 shows that the range and
    // its items are written together or not at all.
    db.ExecDirect("CREATE TRIGGER T_TESTE_OS FOR CAD_OSITEMCLUBE BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_OS; END");
    Save(false, "1", "4", "", "Não foi possível salvar a faixa de OS.");
    EXPECT_EQ(Items("OSITEMCLUBE_LETRA IS NULL"), "1 ABERTO, 2 ABERTO");
    EXPECT_EQ(st.Value("SELECT OSCLUBE_OSFIM FROM CAD_OSCLUBE WHERE OSCLUBE_LETRA IS NULL").toInt(), 2);
    db.ExecDirect("DROP TRIGGER T_TESTE_OS");

    // Deleting a range takes its items.
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA FAIXA DE OS? ", mrYes);
    f.FlatButton6Click(nullptr);
    vcltest::Verify();
    EXPECT_EQ(Items("OSITEMCLUBE_LETRA IS NULL"), "");
    // The letter is cut to two characters and put in upper case.
    EXPECT_EQ(O::Letter("abc"), "AB");
}

TEST_F(ClubServiceOrders, StatesFromContractsAndCards)
{
    Customer(10, "ANA HOLDER");
    Customer(20, "BRUNO CARTAO");
    // Contract numbers are matched to an item by number and letter: "0003A" is item 3A, and
    // "0005-A" is 5A in spite of the zeros and the hyphen.
    Contract(100, 10, "0003A", "2025-01-10", "2026-01-10");
    Contract(101, 10, "0005-A", "2025-02-10", "2026-02-10");
    // This card names order 0004A, for which there is no contract. That makes 4A PENDENTE and not
    // VENDIDO, and the holder shown comes from the card's customer.
    st.Exec(
        "INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE, CARTEIRINHA_VALIDADE, "
        "CARTEIRINHA_CONTRATO) VALUES (40, 20, '1234', '2026-01-01', '0004A')");
    TcadControleOSClubeF& f = Screen();
    st.Exec("INSERT INTO CAD_OSCLUBE (OSCLUBE_CODIGO, OSCLUBE_DTINI, OSCLUBE_OSINI, OSCLUBE_OSFIM, OSCLUBE_LETRA) "
            "VALUES (1, '2025-06-01', 1, 6, 'A')");
    O::CreateItems(*st.db->Database(), 1, 1, "A", 6);
    // Both states are set against the contracts on purpose: 5A is cancelled although contract
    // 0005-A exists, 6A is sold although nothing refers to it. Listar has to turn them into
    // VENDIDO and ABERTO.
    st.Exec("UPDATE CAD_OSITEMCLUBE SET OSITEMCLUBE_STATUS = 'CANCELADO' WHERE OSITEMCLUBE_OS = 5");
    st.Exec("UPDATE CAD_OSITEMCLUBE SET OSITEMCLUBE_STATUS = 'VENDIDO' WHERE OSITEMCLUBE_OS = 6");
    // The form was opened before the range was inserted, so its query is reopened first; Listar
    // then works out the states of that range's items.
    f.qryOS->Close();
    f.qryOS->Open();
    f.Listar();
    EXPECT_EQ(Items(), "1A ABERTO, 2A ABERTO, 3A VENDIDO, 4A PENDENTE, 5A VENDIDO, 6A ABERTO");
    ASSERT_TRUE(f.qryOSItem->Locate("OSITEMCLUBE_OS", 4));
    EXPECT_EQ(f.qryOSItem->FieldByName("TITULAR")->AsString().toStdString(), "BRUNO CARTAO");
    // The card stores "1234"; the list shows the passport filled with zeros to eight digits.
    EXPECT_EQ(f.qryOSItem->FieldByName("PASSAPORTE")->AsString().toStdString(), "00001234");
    ASSERT_TRUE(f.qryOSItem->Locate("OSITEMCLUBE_OS", 3));
    EXPECT_EQ(f.qryOSItem->FieldByName("TITULAR")->AsString().toStdString(), "ANA HOLDER");
    EXPECT_EQ(f.qryOSItem->FieldByName("DATACONTRATO")->AsString().toStdString(), "10/01/2025");

    // The filter: all ticks off list nothing; the report's title names the ticked states.
    for (TCheckBox* c : f.CheckBoxes) c->SetChecked(false);
    f.OpenItems();
    EXPECT_EQ(f.lblTotal->Caption().toStdString(), "Total de registros encontrados: 00");
    // The braces start with every tick off, so the title can name only the two set on the next
    // line.
    O::TTicks ticks{};
    ticks[O::Vendido] = ticks[O::NB] = true;
    EXPECT_EQ(O::ReportTitle(ticks).toStdString(), "RELATÓRIO DE O.S. - FILTRO: Vendido / N.B.");
    // The ticks go back on because the following steps locate items in the list, which is empty
    // with all of them off.
    for (TCheckBox* c : f.CheckBoxes) c->SetChecked(true);
    f.OpenItems();

    // An unposted edit survives a repaint: painting never writes.
    ASSERT_TRUE(f.qryOSItem->Locate("OSITEMCLUBE_OS", 1));
    f.qryOSItem->Edit();
    f.qryOSItem->FieldByName("OSITEMCLUBE_JUSTIFICATIVA")->SetAsString("EM ANALISE");
    // repaint() paints at once and ProcessEvents runs what was queued. A state still at dsEdit
    // shows that painting neither posted nor cancelled the edit.
    f.suiDBGrid3->viewport()->repaint();
    vcltest::ProcessEvents();
    EXPECT_EQ(f.qryOSItem->State(), dsEdit);
    EXPECT_EQ(f.qryOSItem->FieldByName("OSITEMCLUBE_JUSTIFICATIVA")->AsString().toStdString(), "EM ANALISE");
    f.qryOSItem->Post();
    EXPECT_EQ(st.Value("SELECT OSITEMCLUBE_JUSTIFICATIVA FROM CAD_OSITEMCLUBE WHERE OSITEMCLUBE_OS = 1")
                  .toString()
                  .toStdString(),
              "EM ANALISE");
    // The pick list's state is posted for the item.
    ASSERT_TRUE(f.qryOSItem->Locate("OSITEMCLUBE_OS", 2));
    f.ChooseState("N.B.");
    EXPECT_EQ(Items("OSITEMCLUBE_OS = 2"), "2A N.B.");

    // Sellers of the selected items, and removed again.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (5, 'VERA VENDEDORA')");
    f.suiDBGrid3->SelectRow(0, true);
    f.suiDBGrid3->SelectRow(1, true);
    // The handler stands in for the user: it picks employee 5 in the search window, which must
    // have been opened in its sellers mode. Both selected rows then get that code.
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& l) {
        EXPECT_TRUE(l.SellersMode);
        l.EmployeeCode = 5;
    });
    vcltest::ExpectDialog("Alterado com sucesso!");
    f.SelecionarVendedor();
    vcltest::Verify();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_OSITEMCLUBE WHERE COD_FUNCIONARIO = 5"), 2);
    ASSERT_TRUE(f.qryOSItem->Locate("OSITEMCLUBE_OS", 1));
    EXPECT_EQ(f.qryOSItem->FieldByName("VENDEDOR")->AsString().toStdString(), "VERA VENDEDORA");
    EXPECT_FALSE(vcltest::SavePng(&f, "controle_de_os").isEmpty());
    // Not a supervisor: the password is asked; refused, nothing changes.
    dadosF->IsSupervisor = false;
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    f.RemoverVendedor();
    vcltest::Verify();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_OSITEMCLUBE WHERE COD_FUNCIONARIO = 5"), 2);
}

TEST_F(ClubServiceOrders, TheReportCountsEachRendering)
{
    Customer(10, "ANA HOLDER");
    // Gives the report a sold item, 2A, beside the open ones and the held 4A with its reason.
    Contract(100, 10, "0002A", "2025-01-10", "2026-01-10");
    TcadControleOSClubeF& f = Screen();
    st.Exec("INSERT INTO CAD_OSCLUBE (OSCLUBE_CODIGO, OSCLUBE_DTINI, OSCLUBE_OSINI, OSCLUBE_OSFIM, OSCLUBE_LETRA) "
            "VALUES (1, '2025-06-01', 1, 4, 'A')");
    O::CreateItems(*st.db->Database(), 1, 1, "A", 4);
    st.Exec("UPDATE CAD_OSITEMCLUBE SET OSITEMCLUBE_STATUS = 'RETIDO', OSITEMCLUBE_JUSTIFICATIVA = 'DANIFICADA' "
            "WHERE OSITEMCLUBE_OS = 4");
    f.qryOS->Close();
    f.qryOS->Open();
    f.Listar();
    QStringList texts;
    // Takes the place of the preview and renders the same report object twice. Totals not set back
    // between renderings would make the second text differ from the first. The PDFs vanish with
    // the temporary folder, so their text is read inside the loop.
    f.ShowReport = [&](TQuickRep& r) {
        QTemporaryDir dir;
        for (int pass = 0; pass < 2; ++pass) {
            const QString pdf = dir.filePath(QString("os%1.pdf").arg(pass));
            // A failed ASSERT leaves only this lambda, not the test; the size check after the
            // click catches a missing text.
            ASSERT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
            QProcess p;
            p.start("pdftotext", {"-layout", pdf, "-"});
            p.waitForFinished(30000);
            texts << QString::fromUtf8(p.readAllStandardOutput());
        }
    };
    f.FlatButton5Click(nullptr);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/relatorio-os.txt", texts[0].toUtf8()));
}

} // namespace
