// The vehicle register, the vehicle lookup and the search console on a real database.

#include "PeopleFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/cadVeiculosRules.h"
#include "people/cadVeiculosU.h"
#include "people/pesqVeiculosU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

#include <algorithm>

namespace {

// Tests the vehicle rules as plain functions, then the lookup, the register and the search console
// over rows that each test inserts. Searches and the check of the internal code hang on timers,
// which the tests fire by hand after typing or moving the focus. Register tests follow the table
// through browse, insert and edit, since that state decides which buttons, keys and fields work.
// The console runs inside a modal call, so its steps are queued as a handler before F7 is pressed,
// and the register is checked once the call returns.
class Vehicles : public PeopleTest {
protected:
    int AddVehicle(const QString& internal, const QString& description, const QString& maker, const QString& model,
                   const QVariant& plate, const QVariant& chassis = QVariant(QMetaType(QMetaType::QString)),
                   const QString& status = "ATIVO")
    {
        // The code comes from the database's generator and is returned, because the tests identify
        // vehicles by code and not by insertion order. The chassis defaults to a null, not an
        // empty text.
        const int code = int(db().GenId("GEN_VEIC_ID"));
        Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_CODINTERNO, VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_MODELO, "
             "VEIC_PLACA, VEIC_CHASSIS, "
             "VEIC_STATUS, VEIC_TP_PROP_VEIC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'PRÓPRIO')",
             {code, internal, description, maker, model, plate, chassis, status});
        return code;
    }
    static QList<int> Codes(TQuery* q)
    {
        QList<int> codes;
        for (q->First(); !q->Eof(); q->Next()) codes << q->FieldByName("VEIC_CODIGO")->AsInteger();
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    // Chooses an item as a user would. In Qt setCurrentIndex doesn't emit activated, so the signal
    // is sent by hand; without it the form's reaction to the choice would not run. The text must
    // match an item exactly, and a failed assertion leaves only this helper, not the calling test.
    static void Pick(TDBComboBox* c, const QString& item)
    {
        c->SetFocus();
        const int i = c->Items().IndexOf(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST(VehicleRules, TextsCapacitiesDocumentsAndLetters)
{
    using namespace VeiculosRules;
    // The first argument already holds description and maker joined. The plate goes in front, the
    // model behind, and empty parts leave no separator. The chassis identifies a vehicle only when
    // there is no plate.
    EXPECT_EQ(VehicleText("CAMINHAO - FABRICA", "AAA0001", "M1", ""), "AAA0001 - CAMINHAO - FABRICA - M1");
    EXPECT_EQ(VehicleText("CAMINHAO - FABRICA", "AAA0001", "M1", "X9"),
              "AAA0001 - CAMINHAO - FABRICA - M1"); // chassis only without a plate
    EXPECT_EQ(VehicleText("CAMINHAO - FABRICA", "", "M1", "X9"), "CAMINHAO - FABRICA - M1 - X9");
    EXPECT_EQ(VehicleText("CARRETA", "", "", ""), "CARRETA");

    // The second figure is subtracted from the first: 12000 - 1500 = 10500. A first figure of zero
    // or less gives 0 and never a negative capacity.
    EXPECT_DOUBLE_EQ(NetCapacity(12000, 1500), 10500);
    EXPECT_DOUBLE_EQ(NetCapacity(0, 1500), 0);
    EXPECT_DOUBLE_EQ(NetCapacity(-5, 1500), 0);

    // One letter searches by the start, two or more anywhere in the text. A letter followed by a
    // space still searches by the start, with the space kept. An empty text gives a pattern that
    // fits any text.
    EXPECT_EQ(SearchPattern(""), "%%");
    EXPECT_EQ(SearchPattern("A"), "A%");
    EXPECT_EQ(SearchPattern("A "), "A %");
    EXPECT_EQ(SearchPattern("AB"), "%AB%");

    struct Doc {
        const char* text;
        bool invalid;
    };
    // An empty document is accepted as not filled in. All zeros would satisfy the check digits, so
    // they have to be refused separately. 11144477735 has the right last digit and the same number
    // ending in 6 doesn't; 14 digits are checked as a CNPJ. Other lengths are invalid.
    for (const Doc& d :
         {Doc{"", false}, Doc{"00000000000", true}, Doc{"00000000000000", true}, Doc{"11144477735", false},
          Doc{"11144477736", true}, Doc{"11222333000181", false}, Doc{"ABC", true}})
        EXPECT_EQ(OwnerDocumentInvalid(d.text), d.invalid) << d.text;

    // The function works on one typed character at a time. Only some accented letters are raised:
    // á and ç change, õ and à stay as typed.
    const QString typed = QStringLiteral("aáçzõà1");
    QString shown;
    for (QChar c : typed) shown += UpperObservationChar(c);
    EXPECT_EQ(shown, QStringLiteral("AÁÇZõà1"));
    // A field name can't be a bound parameter, so it becomes part of the SQL text; anything that
    // isn't a bare field name has to end in an exception.
    EXPECT_THROW(ConsoleSql("VEIC_PLACA; DROP TABLE CAD_VEIC"), rtl::Exception);
}

TEST_F(Vehicles, LookupPatternsAndReturnedTexts)
{
    // The rows differ in where A and AB occur. For A: the truck by its plate, the tractor by its
    // maker AGRALE, the trailer by its plate ABC1234. For AB anywhere: both FABRICA rows, the
    // trailer, and the loader by its maker CAB. The inactive ABX0001 would fit both and must not
    // appear.
    const int truck = AddVehicle("T1", "CAMINHAO", "FABRICA", "M1", "AAA0001");
    const int noPlate = AddVehicle("T2", "CAMINHAO", "FABRICA", "M1", QVariant(QMetaType(QMetaType::QString)), "X9");
    const int byMaker = AddVehicle("Z9", "TRATOR", "AGRALE", "BX", "QQQ1111");
    const int byPlate = AddVehicle("Z8", "REBOQUE", "RANDON", "SR", "ABC1234");
    const int contains = AddVehicle("Z7", "PA CARREGADEIRA", "CAB", "W20", "ZZZ0001");
    AddVehicle("A1", "ANTIGO", "ABACO", "AB", "ABX0001", QVariant(QMetaType(QMetaType::QString)), "INATIVO");

    struct Case {
        const char* text;
        QList<int> codes;
    };
    // X finds nothing although one chassis is X9, so the chassis is not among the searched fields.
    for (const Case& c : {Case{"", {truck, noPlate, byMaker, byPlate, contains}}, Case{"A", {truck, byMaker, byPlate}},
                          Case{"AB", {truck, noPlate, byPlate, contains}}, Case{"X", {}}}) {
        SCOPED_TRACE(c.text);
        TcadBuscaVeiculoF f(nullptr, &db());
        // Unlike the employee lookup, a text set before showing doesn't narrow the first list: all
        // five active vehicles are there until the timer fires.
        f.suiEdit1->SetText(c.text);
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.VehicleCode, -1);
        EXPECT_EQ(f.qryVeiculos->RecordCount(), 5); // every active vehicle at first
        if (*c.text) vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(Codes(f.qryVeiculos), c.codes);
    }

    TcadBuscaVeiculoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // Enter in the grid takes the current row, so the cursor is placed first.
    ASSERT_TRUE(f.qryVeiculos->Locate("VEIC_CODIGO", truck));
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.VehicleCode, truck);
    EXPECT_EQ(f.VehicleText, "AAA0001 - CAMINHAO - FABRICA - M1");
    EXPECT_EQ(f.Plate, "AAA0001");

    TcadBuscaVeiculoF g(nullptr, &db());
    vcltest::ShowForm(&g);
    ASSERT_TRUE(g.qryVeiculos->Locate("VEIC_CODIGO", noPlate));
    vcltest::PressKey(g.suiDBGrid1, VK_RETURN);
    // With a null plate the chassis closes the text, and the plate is handed back as an empty
    // string.
    EXPECT_EQ(g.VehicleText, "CAMINHAO - FABRICA - M1 - X9");
    EXPECT_EQ(g.Plate, "");

    // Nothing found: no vehicle; Escape in the search field closes without one.
    TcadBuscaVeiculoF h(nullptr, &db());
    h.suiEdit1->SetText("NADA");
    vcltest::ShowForm(&h);
    vcltest::FireTimer(h.Timer1);
    // Enter on an empty grid must not count as a choice: the code keeps its initial -1.
    vcltest::PressKey(h.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(h.VehicleCode, -1);
    EXPECT_EQ(h.VehicleText, "");
}

TEST_F(Vehicles, NewVehicleOwnerBoxCapacityAndSave)
{
    TcadVeiculosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // The register opens without a vehicle: the fields are locked, and of these buttons only new
    // and search are enabled.
    EXPECT_FALSE(f.dbeDescricao->Enabled());
    EXPECT_TRUE(f.btnCadastrar->Enabled());
    EXPECT_TRUE(f.btnPesquisar->Enabled());
    EXPECT_FALSE(f.btnAlterar->Enabled());
    vcltest::PressKey(nullptr, VK_ESCAPE); // nothing before the first F2 or F7
    EXPECT_TRUE(f.isVisible());

    // F2 starts a row with two defaults, own property and active status, and puts the focus on the
    // internal code.
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_EQ(f.tbVeiculos->State(), dsInsert);
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_TP_PROP_VEIC")->AsString(), "PRÓPRIO");
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_STATUS")->AsString(), "ATIVO");
    EXPECT_EQ(QApplication::focusWidget(), f.dbeCodInterno);
    EXPECT_FALSE(f.gbProprietario->Enabled());
    // Visibility is asked relative to the form, so the answer depends on the frame and its parents
    // and not on whether the window itself is on screen.
    for (TShape* s : f.FramesOwner) EXPECT_FALSE(s->isVisibleTo(&f));
    vcltest::PressKey(nullptr, VK_ESCAPE); // nor while typing
    EXPECT_TRUE(f.isVisible());

    vcltest::Type(f.dbeDescricao, "caminhao");
    // The net figure follows each change of the two fields without a save: 12000 - 1500 shows
    // 10500,000, and a capacity of 0 shows 0,000 instead of -1500. The 12000 is put back because
    // the saved row is checked for it later.
    f.tbVeiculos->FieldByName("VEIC_TARA_KG")->SetAsFloat(1500);
    f.tbVeiculos->FieldByName("VEIC_CAPACIDADE_KG")->SetAsFloat(12000);
    EXPECT_EQ(f.edtCapLiquida->Text(), "10500,000");
    EXPECT_TRUE(f.edtCapLiquida->ReadOnly());
    f.tbVeiculos->FieldByName("VEIC_CAPACIDADE_KG")->SetAsFloat(0);
    EXPECT_EQ(f.edtCapLiquida->Text(), "0,000");
    f.tbVeiculos->FieldByName("VEIC_CAPACIDADE_KG")->SetAsFloat(12000);

    // Choosing a third party opens the owner box, shows its frames and moves the focus to the
    // document field.
    Pick(f.cbPropriedade, "TERCEIRO");
    EXPECT_TRUE(f.gbProprietario->Enabled());
    for (TShape* s : f.FramesOwner) EXPECT_TRUE(s->isVisibleTo(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.dbePropCpfCnpj);
    vcltest::Type(f.dbePropCpfCnpj, "00000000000");
    // The document is checked when the focus leaves its field, so the answer is queued before the
    // focus moves. It is only a warning: the value isn't cleared.
    vcltest::ExpectDialog("C.P.F. Inválido");
    f.dbePropRntrc->SetFocus();
    vcltest::Type(f.dbePropNome, "transportes silva");
    f.dbePropInscEst->SetFocus();
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_PROP_CPF_CNPJ")->AsString(), "00000000000"); // the value stays
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_PROP_NOME_RAZAO")->AsString(), "TRANSPORTES SILVA");

    // Going back to own property sets the owner's fields to null, so no third party's data is
    // stored with the company's own vehicle.
    Pick(f.cbPropriedade, "PRÓPRIO");
    EXPECT_FALSE(f.gbProprietario->Enabled());
    for (TShape* s : f.FramesOwner) EXPECT_FALSE(s->isVisibleTo(&f));
    EXPECT_TRUE(f.tbVeiculos->FieldByName("VEIC_PROP_CPF_CNPJ")->IsNull());
    EXPECT_TRUE(f.tbVeiculos->FieldByName("VEIC_PROP_NOME_RAZAO")->IsNull());

    Pick(f.cbPropriedade, "TERCEIRO");
    vcltest::Type(f.dbePropCpfCnpj, "00000000000");
    // F4 is pressed while the focus is still in the document field, so the warning comes first and
    // the save follows.
    vcltest::ExpectDialog("C.P.F. Inválido");
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    vcltest::PressKey(nullptr, VK_F4); // saving is still allowed
    // In SQL joining with a null gives null, so this one text also proves that none of the three
    // columns was left empty.
    EXPECT_EQ(Value("SELECT VEIC_DESCRICAO || '/' || VEIC_PROP_CPF_CNPJ || '/' || VEIC_TP_PROP_VEIC FROM CAD_VEIC")
                  .toString(),
              "CAMINHAO/00000000000/TERCEIRO");
    EXPECT_DOUBLE_EQ(Value("SELECT VEIC_CAPACIDADE_KG FROM CAD_VEIC").toDouble(), 12000);
    EXPECT_EQ(f.tbVeiculos->State(), dsBrowse);
    EXPECT_TRUE(f.btnAlterar->Enabled());
    EXPECT_FALSE(f.btnSalvar->Enabled());
    EXPECT_FALSE(f.dbeDescricao->Enabled());
    EXPECT_EQ(f.edtCapLiquida->Text(), "10500,000");
    vcltest::SavePng(&f, "cadastro-veiculos");

    // A change keeps Escape from closing; after the save it closes.
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(f.tbVeiculos->State(), dsEdit);
    // A change starts in the description, whereas a new vehicle starts in the internal code.
    EXPECT_EQ(QApplication::focusWidget(), f.dbeDescricao);
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_TRUE(f.isVisible());
    // Cancelling asks first, and only a yes takes the table back to browse, where Escape may close
    // the form.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(f.tbVeiculos->State(), dsBrowse);
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Vehicles, EmptyDescriptionIsRefusedAndTheRowStays)
{
    TcadVeiculosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(nullptr, VK_F2);
    // Only the model is filled in, so the missing description is what stops the save. The table
    // stays in insert, and the user can complete the row.
    vcltest::Type(f.dbeModelo, "m1");
    vcltest::ExpectDialog("deve ter um valor");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(f.tbVeiculos->State(), dsInsert);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VEIC").toInt(), 0);
}

TEST_F(Vehicles, UsedInternalCodeOpensThatVehicleAndDropsTheNewOne)
{
    const int existing = AddVehicle("T1", "CAMINHAO", "FABRICA", "M1", "AAA0001");
    TcadVeiculosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(nullptr, VK_F2);
    // Typed in lower case, the code still matches the stored T1.
    vcltest::Type(f.dbeCodInterno, "t1");
    // Leaving the code field starts the check, but the work is done in the timer. It drops the
    // unfinished row and opens the existing vehicle for editing, so the count below stays at 1.
    f.dbeDescricao->SetFocus();
    vcltest::FireTimer(f.tmCodInterno);
    EXPECT_EQ(f.tbVeiculos->State(), dsEdit);
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_CODIGO")->AsInteger(), existing);
    EXPECT_EQ(f.tbVeiculos->FieldByName("VEIC_DESCRICAO")->AsString(), "CAMINHAO");
    EXPECT_EQ(QApplication::focusWidget(), f.dbeDescricao);
    // These are the buttons of the edit state: the vehicle found can be saved but not deleted
    // until the edit has ended.
    EXPECT_TRUE(f.btnSalvar->Enabled());
    EXPECT_FALSE(f.btnExcluir->Enabled());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VEIC").toInt(), 1);

    // A code nobody has: nothing happens; cancelling never runs the check.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    // This first cancel ends the edit of the vehicle that the check opened, so that F2 can start a
    // new row.
    vcltest::PressKey(nullptr, VK_F5);
    vcltest::PressKey(nullptr, VK_F2);
    vcltest::Type(f.dbeCodInterno, "t1");
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(nullptr, VK_F5);
    // A known code was typed, so a timer still running would later open that vehicle although the
    // user had cancelled.
    EXPECT_FALSE(f.tmCodInterno->Enabled());
    vcltest::PressKey(nullptr, VK_F2);
    vcltest::Type(f.dbeCodInterno, "t2");
    f.dbeDescricao->SetFocus();
    vcltest::FireTimer(f.tmCodInterno);
    EXPECT_EQ(f.tbVeiculos->State(), dsInsert);
}

TEST_F(Vehicles, ConsoleOrdersByTheClickedTitleAndHandsItsChoiceOver)
{
    // Insertion order, description order and plate order all differ, so a list that wasn't sorted
    // can't pass by chance. All three have X as maker, so the search for "x" finds them all.
    const int b = AddVehicle("02", "BETONEIRA", "X", "M", "CCC0003");
    const int a = AddVehicle("01", "ARADO", "X", "M", "BBB0002");
    const int c = AddVehicle("03", "CARRETA", "X", "M", "AAA0001");
    TcadVeiculosF reg(nullptr, &db());
    vcltest::ShowForm(&reg);
    vcltest::ExpectModal<TpesqVeiculosF>([&](TpesqVeiculosF& p) {
        EXPECT_FALSE(p.qryVeiculos->Active()); // empty until the first search
        vcltest::Type(p.edtBusca, "x");
        vcltest::FireTimer(p.tmBusca);
        QList<int> byDescription;
        for (p.qryVeiculos->First(); !p.qryVeiculos->Eof(); p.qryVeiculos->Next())
            byDescription << p.qryVeiculos->FieldByName("VEIC_CODIGO")->AsInteger();
        EXPECT_EQ(byDescription, (QList<int>{a, b, c}));
        // The click sorts the same result by plate: AAA0001, BBB0002, CCC0003, which is c, a, b.
        // The hint and the title colours follow the sorted column.
        p.dbgVeiculos->OnTitleClick(p.dbgVeiculos->ColumnByField("VEIC_PLACA"));
        QList<int> byPlate;
        for (p.qryVeiculos->First(); !p.qryVeiculos->Eof(); p.qryVeiculos->Next())
            byPlate << p.qryVeiculos->FieldByName("VEIC_CODIGO")->AsInteger();
        EXPECT_EQ(byPlate, (QList<int>{c, a, b}));
        EXPECT_EQ(p.lblObs->Caption(), "Obs.: Digite o(a) Placa.");
        EXPECT_EQ(p.dbgVeiculos->ColumnByField("VEIC_PLACA")->TitleColor(), TColor(0x875323));
        EXPECT_EQ(p.dbgVeiculos->ColumnByField("VEIC_DESCRICAO")->TitleColor(), TColor(0xD28E51));

        // Type-ahead searches the column that sorts the list. By plate, "b" lands on BBB0002,
        // vehicle a; by description it would have been BETONEIRA, vehicle b.
        vcltest::Type(p.dbgVeiculos, "b");
        EXPECT_EQ(p.StatusBar1->SimpleText(), "Setando Placa que inicia com: B");
        EXPECT_EQ(p.qryVeiculos->FieldByName("VEIC_CODIGO")->AsInteger(), a);
        // When the timer runs out the prefix is forgotten and the status bar returns to its idle
        // text.
        vcltest::FireTimer(p.tmTypeAhead);
        EXPECT_EQ(p.StatusBar1->SimpleText(), "...Sistema Mirav...");
        vcltest::PressKey(p.dbgVeiculos, VK_RETURN);
    });
    // The handler above runs inside this key press, so the register already stands on the chosen
    // vehicle when the call returns.
    vcltest::PressKey(nullptr, VK_F7);
    EXPECT_EQ(reg.tbVeiculos->FieldByName("VEIC_CODIGO")->AsInteger(), a);
    EXPECT_TRUE(reg.btnAlterar->Enabled());

    // An empty result leaves the register without a vehicle.
    vcltest::ExpectModal<TpesqVeiculosF>([&](TpesqVeiculosF& p) {
        vcltest::Type(p.edtBusca, "nada");
        vcltest::FireTimer(p.tmBusca);
        // Enter without a row still closes the console. The register is then emptied instead of
        // keeping the vehicle chosen before, and the change button goes off with it.
        vcltest::PressKey(p.dbgVeiculos, VK_RETURN);
    });
    vcltest::PressKey(&reg, VK_F7);
    EXPECT_TRUE(reg.tbVeiculos->IsEmpty());
    EXPECT_FALSE(reg.btnAlterar->Enabled());
}

} // namespace
