// Data-aware controls and the grid against a real database.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace vcltest;

namespace {

class DataControlsTest : public TScreenTest {
protected:
    void SetUp() override
    {
        tdb = TestDatabase::Create();
        db = tdb->Database();
        const char* rows[][4] = {{"1", "Ana Souza", "ANA", "ATIVO"},
                                 {"2", "Bruno Dias", "BRUNO", "INATIVO"},
                                 {"3", "Carla Melo", "CARLA", "ATIVO"},
                                 {"4", "Davi Reis", "DAVI", "INATIVO"},
                                 {"5", "Elisa Lima", "ELISA", "ATIVO"}};
        for (const auto& r : rows)
            db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_CLI_SN) VALUES (?, "
                        "?, ?, ?, 'S')",
                        {QString(r[0]).toInt(), QString::fromUtf8(r[1]), QString(r[2]), QString(r[3])});
        db->ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, EXCLUIDO, STATUS, TOTAL_LIQUIDO) VALUES (10, 3, 'N', "
                    "'B', 25.5)");
        db->ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, EXCLUIDO, STATUS, TOTAL_LIQUIDO) VALUES (11, 1, 'S', "
                    "'S', 7)");
    }
    std::unique_ptr<TQuery> Live(const QString& sql)
    {
        auto q = std::make_unique<TQuery>(db);
        q->SQL.Add(sql);
        q->RequestLive = true;
        q->Open();
        return q;
    }
    std::unique_ptr<TestDatabase> tdb;
    TDatabase* db = nullptr;
};

TEST_F(DataControlsTest, BeforePostAbortThroughADbEditKeepsTheEditState)
{
    auto q = Live("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    auto* edit = new TDBEdit(&f);
    edit->SetBounds(10, 10, 200, 24);
    edit->SetDataSource(&ds);
    edit->SetDataField("NOME_RAZAO");
    auto* save = new TButton(&f);
    save->SetBounds(10, 44, 80, 26);
    save->OnClick = [&](TObject*) { q->Post(); };
    ShowForm(&f);
    EXPECT_EQ(edit->Text(), "Ana Souza");

    q->BeforePost = [](TDataSet*) { rtl::Abort(); };
    Type(edit, "Ana Paula");
    EXPECT_EQ(q->State(), dsEdit);
    Press(save);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NOME_RAZAO")->AsString(), "Ana Paula");
    EXPECT_EQ(edit->Text(), "Ana Paula");
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Souza");

    q->BeforePost = nullptr;
    Press(save);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Paula");
}

TEST_F(DataControlsTest, PlacedDbEditShowsAndWritesItsField)
{
    auto q = Live("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    auto* edit =
        vcl::MakeBound<TDBEdit>(&f, QStringLiteral("suiDBEdit3"), &ds, QStringLiteral("FANTASIA"), {10, 28, 300, 24});
    ShowForm(&f);
    EXPECT_EQ(edit->Name(), "suiDBEdit3");
    EXPECT_EQ(edit->geometry(), QRect(10, 28, 300, 24));
    EXPECT_EQ(edit->Text(), "ANA");
    q->Next();
    EXPECT_EQ(edit->Text(), "BRUNO");
    edit->selectAll();
    Type(edit, "BRUNA");
    q->Post();
    EXPECT_EQ(db->QueryValue("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = 2").toString(), "BRUNA");
}

TEST_F(DataControlsTest, RepointedDataSourceMovesTheGridAndTheEdits)
{
    auto clientes = Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY COD_CLIENTE");
    auto ativos =
        Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_STATUS = 'ATIVO' ORDER BY NOME_RAZAO DESC");
    TDataSource ds(clientes.get());
    TForm f;
    auto* grid = new TDBGrid(&f);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetDataSource(&ds);
    auto* edit = new TDBEdit(&f);
    edit->SetBounds(0, 210, 200, 24);
    edit->SetDataSource(&ds);
    edit->SetDataField("NOME_RAZAO");
    ShowForm(&f);
    auto* model = grid->Model();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "NOME_RAZAO");
    EXPECT_EQ(model->index(1, 1).data().toString(), "Bruno Dias");

    ds.SetDataSet(ativos.get());
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 1).data().toString(), "Elisa Lima");
    EXPECT_EQ(edit->Text(), "Elisa Lima");
    // The grid and the edit follow the new dataset both ways.
    ativos->Next();
    EXPECT_EQ(edit->Text(), "Carla Melo");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    grid->setCurrentIndex(model->index(2, 1));
    EXPECT_EQ(ativos->FieldByName("NOME_RAZAO")->AsString(), "Ana Souza");
    EXPECT_EQ(edit->Text(), "Ana Souza");
    EXPECT_EQ(clientes->RecNo(), 1);
    // An edit shows in the grid at once, before the post.
    ativos->Edit();
    ativos->FieldByName("NOME_RAZAO")->SetAsString("Ana S.");
    EXPECT_EQ(model->index(2, 1).data().toString(), "Ana S.");
    ativos->Cancel();
}

// A dataset marked a view takes no typing of its own: its grid cells and edits do not edit it; a
// grid given the view's owner hands it the cell's field and text on the cell's record instead.
TEST_F(DataControlsTest, AViewsCellsGoToItsOwnerAndItsControlsDoNotEditIt)
{
    auto q = Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY COD_CLIENTE");
    q->SetCachedUpdates(true);
    TDataSource ds(q.get());
    TForm f;
    auto* grid = new TDBGrid(&f);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetDataSource(&ds);
    auto* edit = new TDBEdit(&f);
    edit->SetBounds(0, 210, 200, 24);
    edit->SetDataSource(&ds);
    edit->SetDataField("NOME_RAZAO");
    ShowForm(&f);
    auto* model = grid->Model();
    const QModelIndex cell = model->index(2, 1);
    QStringList handed;
    const struct {
        const char* name;
        bool view, owner;
        bool editable;
        QString handed, shown;
        TDataSetState state;
    } cases[] = {
        {"a dataset of its own is edited in place", false, false, true, "", "Carla M.", dsEdit},
        {"a view without an owner takes no typing", true, false, false, "", "Carla Melo", dsBrowse},
        {"a view hands the cell to its owner", true, true, true, "NOME_RAZAO=Carla M. on 3", "Carla M.", dsBrowse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        q->Cancel();
        q->CancelUpdates();
        q->First();
        q->SetViewOnly(c.view);
        handed.clear();
        model->OnViewEdit = nullptr;
        if (c.owner)
            model->OnViewEdit = [&](TField* field, const QString& text) {
                handed << QString("%1=%2 on %3")
                              .arg(field->FieldName(), text)
                              .arg(q->FieldByName("COD_CLIENTE")->AsInteger());
                q->ShowValues({{field->FieldName(), text}});
            };
        EXPECT_EQ((model->flags(cell) & Qt::ItemIsEditable) != 0, c.editable);
        if (c.editable) model->setData(cell, "Carla M.");
        EXPECT_EQ(handed.join(" | "), c.handed);
        EXPECT_EQ(q->State(), c.state);
        EXPECT_EQ(model->index(2, 1).data().toString(), c.shown);
        EXPECT_FALSE(q->UpdatesPending());
    }
    // The edit bound to a view leaves it as it stands.
    q->CancelUpdates();
    q->First();
    edit->selectAll();
    Type(edit, "ANA");
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->FieldByName("NOME_RAZAO")->AsString(), "Ana Souza");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 3").toString(), "Carla Melo");
}

// Every kind of control that writes a field, over a view whose owner takes the edits: a value
// reaches the owner's writer (and not the dataset, which stays in browse with nothing cached) and
// the control shows what the owner showed; the owner's refusal puts the dataset's value back with
// the message; a text the field refuses reaches no writer; without a writer nothing is edited.
TEST_F(DataControlsTest, AViewsControlsHandTheirEditsToItsWriter)
{
    db->ExecSQL("UPDATE VENDA SET DT_VENDA = '2026-03-05 00:00', FORMA_PAGAMENTO = 'DINHEIRO', OBSERVACAO = 'nada' "
                "WHERE NOTA_FISCAL = 10");
    auto sale = Live("SELECT * FROM VENDA WHERE NOTA_FISCAL = 10");
    auto client = Live("SELECT COD_CLIENTE, CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 3");
    auto clients = Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource saleSource(sale.get()), clientSource(client.get()), listSource(clients.get());
    QStringList handed;
    bool refuse = false;
    // The owner keeps texts in capitals: the controls show what it showed, not what was typed.
    auto writerOf = [&](TDataSet& view) {
        return [&](TField& field, const QVariant& value) {
            handed << field.FieldName();
            if (refuse) throw rtl::Exception("recusado pelo documento");
            const bool text = field.DataType() == ftString || field.DataType() == ftMemo;
            view.ShowValues({{field.FieldName(), text ? QVariant(value.toString().toUpper()) : value}},
                            TDataSet::TShowNotice::EachField);
            handed.last() +=
                "=" + (field.DataType() == ftBlob ? QString("%1 bytes").arg(field.AsBytes().size()) : field.AsString());
        };
    };
    TForm f;
    auto place = [&](auto* control, TDataSource* source, const char* field, int top) {
        control->SetBounds(10, top, 220, 24);
        control->SetDataSource(source);
        control->SetDataField(field);
        return control;
    };
    auto* total = place(new TDBEdit(&f), &saleSource, "TOTAL_LIQUIDO", 10);
    auto* date = place(new TDBEdit(&f), &saleSource, "DT_VENDA", 40);
    auto* note = place(new TDBMemo(&f), &saleSource, "OBSERVACAO", 70);
    auto* excluded = new TDBCheckBox(&f);
    excluded->ValueChecked = "S";
    excluded->ValueUnchecked = "N";
    place(excluded, &saleSource, "EXCLUIDO", 100);
    auto* delivery = new TDBRadioGroup(&f);
    delivery->Items().Assign({"Entrega", "Balcão", "Ifood"});
    delivery->Values = QStringList{"S", "B", "I"};
    place(delivery, &saleSource, "STATUS", 130);
    delivery->SetBounds(10, 130, 220, 90);
    auto* payment = new TDBComboBox(&f);
    payment->SetStyle(csDropDownList);
    payment->Items().Assign({"DINHEIRO", "CARTÃO"});
    place(payment, &saleSource, "FORMA_PAGAMENTO", 230);
    auto* customer = new TDBLookupComboBox(&f);
    customer->SetListSource(&listSource);
    customer->SetKeyField("COD_CLIENTE");
    customer->SetListField("NOME_RAZAO");
    place(customer, &saleSource, "COD_CLIENTE", 260);
    auto* photo = place(new TDBImage(&f), &clientSource, "CLI_FOTO", 290);
    auto* grid = new TDBGrid(&f);
    grid->SetBounds(250, 10, 300, 100);
    grid->SetDataSource(&saleSource);
    auto* elsewhere = new TEdit(&f);
    elsewhere->SetBounds(250, 130, 100, 24);
    ShowForm(&f);
    const int totalColumn = grid->Model()->ColumnOf("TOTAL_LIQUIDO");
    ASSERT_GE(totalColumn, 0);
    QTemporaryDir dir;
    const QString picture = dir.filePath("foto.png");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const qint64 pictureBytes = QFileInfo(picture).size();

    auto typed = [&](QWidget* control) {
        return [&, control](const QString& text) {
            if (auto* e = dynamic_cast<TDBEdit*>(control)) e->selectAll();
            if (auto* m = dynamic_cast<TDBMemo*>(control)) m->selectAll();
            Type(control, text);
            elsewhere->SetFocus();
        };
    };
    auto chosen = [](QComboBox* box) {
        return [box](const QString& text) {
            const int row = box->findText(text);
            box->setCurrentIndex(row);
            emit box->activated(row);
        };
    };
    const struct {
        const char* name;
        TDataSet* view;
        std::function<void(const QString&)> write;
        std::function<QString()> shows;
        QString input, handed, shown;
        QString invalid = {}, message = {};
    } kinds[] = {
        {"an edit over a number", sale.get(), typed(total), [&] { return total->Text(); }, "12,5", "TOTAL_LIQUIDO=12,5",
         "12,5", "12x", "'12x' não é um valor numérico válido"},
        {"an edit over a date", sale.get(), typed(date), [&] { return date->Text(); }, "06/03/2026",
         "DT_VENDA=06/03/2026", "06/03/2026", "31/02/2026", "'31/02/2026' não é uma data"},
        {"a memo", sale.get(), typed(note), [&] { return note->Text(); }, "entregar cedo", "OBSERVACAO=ENTREGAR CEDO",
         "ENTREGAR CEDO"},
        {"a check box", sale.get(), [&](const QString&) { Press(excluded); },
         [&] { return QString(excluded->Checked() ? "checked" : "unchecked"); }, "", "EXCLUIDO=S", "checked"},
        {"a radio group", sale.get(), [&](const QString& item) { delivery->SetItemIndex(item.toInt()); },
         [&] { return QString::number(delivery->ItemIndex()); }, "2", "STATUS=I", "2"},
        {"a list combo box", sale.get(), chosen(payment), [&] { return payment->currentText(); }, "CARTÃO",
         "FORMA_PAGAMENTO=CARTÃO", "CARTÃO"},
        {"a lookup combo box", sale.get(), chosen(customer), [&] { return customer->Text(); }, "Davi Reis",
         "COD_CLIENTE=4", "Davi Reis"},
        {"an image", client.get(), [&](const QString& path) { Guarded(nullptr, [&] { photo->LoadFromFile(path); }); },
         [&] { return QString("%1 bytes").arg(client->FieldByName("CLI_FOTO")->AsBytes().size()); }, picture,
         QString("CLI_FOTO=%1 bytes").arg(pictureBytes), QString("%1 bytes").arg(pictureBytes)},
        {"a grid's cell", sale.get(),
         [&](const QString& text) { grid->Model()->setData(grid->Model()->index(0, totalColumn), text); },
         [&] { return grid->Model()->index(0, totalColumn).data().toString(); }, "30", "TOTAL_LIQUIDO=30", "30", "3x",
         "'3x' não é um valor numérico válido"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        for (TDataSet* view : {static_cast<TDataSet*>(sale.get()), static_cast<TDataSet*>(client.get())}) {
            view->CancelUpdates();
            view->SetViewOnly(true);
            view->SetViewWriter(nullptr);
        }
        const QString before = k.shows();
        const QString field = k.handed.section('=', 0, 0);
        const QString asRead = k.view->FieldByName(field)->AsString();
        // What the writer took and the control shows (none: as the control leaves it after an
        // edit's error), the dialogs expected, the dataset in browse with nothing of its own.
        auto check = [&](const char* step, const QString& wantHanded, const std::optional<QString>& wantShown) {
            SCOPED_TRACE(step);
            EXPECT_EQ(handed.join(" | "), wantHanded);
            if (wantShown) { EXPECT_EQ(k.shows(), *wantShown); }
            if (wantHanded.isEmpty() || wantHanded == field) {
                EXPECT_EQ(k.view->FieldByName(field)->AsString(), asRead);
            }
            EXPECT_EQ(k.view->State(), dsBrowse);
            EXPECT_FALSE(k.view->UpdatesPending());
            Verify();
            handed.clear();
            k.view->CancelUpdates();
        };
        // Without a writer the view's controls edit nothing.
        k.write(k.input);
        check("without a writer", "", before);
        k.view->SetViewWriter(writerOf(*k.view));
        EXPECT_TRUE(k.view->TakesViewEdits());
        k.write(k.input);
        check("handed over", k.handed, k.shown);
        refuse = true;
        ExpectDialog("recusado pelo documento");
        k.write(k.input);
        refuse = false;
        check("refused by the owner", field, before);
        if (!k.invalid.isEmpty()) {
            ExpectDialog(k.message);
            k.write(k.invalid);
            check("a text the field refuses", "", std::nullopt);
        }
    }
    // A text still in the focused control reaches the writer when the owner, about to save, asks
    // for what the controls hold (a post of the view, which would, is refused).
    sale->CancelUpdates();
    sale->SetViewWriter(writerOf(*sale));
    total->selectAll();
    Type(total, "7");
    EXPECT_EQ(handed, QStringList());
    sale->UpdateRecord();
    EXPECT_EQ(handed, QStringList{"TOTAL_LIQUIDO=7"});
    EXPECT_TRUE(total->hasFocus());
    EXPECT_EQ(total->Text(), "7");
    EXPECT_FALSE(sale->UpdatesPending());
    sale->CancelUpdates();
    // Nothing reached the database.
    EXPECT_EQ(db->QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 10").toDouble(), 25.5);
    EXPECT_EQ(db->QueryValue("SELECT STATUS || EXCLUIDO || COD_CLIENTE || FORMA_PAGAMENTO FROM VENDA "
                             "WHERE NOTA_FISCAL = 10")
                  .toString(),
              "BN3DINHEIRO");
    EXPECT_TRUE(db->QueryValue("SELECT CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 3").isNull());
}

// The owner of a view showing its own write of the current record tells the controls of the
// fields it wrote alone: a control on another field keeps the text typed and not yet handed over,
// fires no change, and hands the text over when asked. A notice of the whole record refreshes it.
TEST_F(DataControlsTest, AnOwnersWriteOfAViewKeepsWhatAnotherControlHoldsTyped)
{
    auto sale = Live("SELECT * FROM VENDA WHERE NOTA_FISCAL = 10");
    TDataSource source(sale.get());
    QStringList handed;
    sale->SetViewOnly(true);
    sale->SetViewWriter([&](TField& field, const QVariant& value) {
        handed << field.FieldName() + "=" + value.toString();
        sale->ShowValues({{field.FieldName(), value}}, TDataSet::TShowNotice::FieldsOnly);
    });
    TForm f;
    auto* total = new TDBEdit(&f);
    total->SetBounds(10, 10, 220, 24);
    total->SetDataSource(&source);
    total->SetDataField("TOTAL_LIQUIDO");
    auto* ident = new TDBEdit(&f);
    ident->SetBounds(10, 40, 220, 24);
    ident->SetDataSource(&source);
    ident->SetDataField("NOTA_IDENTIFICACAO");
    int changes = 0;
    ident->OnChange = [&](TObject*) { ++changes; };
    ShowForm(&f);
    using Notice = TDataSet::TShowNotice;
    const struct {
        const char* name;
        Notice notice;
        QString identShows;
        int changes;
        QStringList handed;
    } cases[] = {
        {"the written fields alone", Notice::FieldsOnly, "JOANA", 0, {"NOTA_IDENTIFICACAO=JOANA"}},
        {"each field, then the whole record", Notice::EachField, "", 1, {}},
        {"the whole record", Notice::Refresh, "", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sale->CancelUpdates();
        handed.clear();
        Type(ident, "JOANA");
        ASSERT_TRUE(ident->hasFocus());
        changes = 0;
        sale->ShowValues({{"TOTAL_LIQUIDO", 30}}, c.notice);
        EXPECT_EQ(total->Text(), "30");
        EXPECT_EQ(ident->Text(), c.identShows);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(handed, QStringList());
        sale->UpdateRecord();
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(sale->FieldByName("NOTA_IDENTIFICACAO")->AsString(), c.identShows);
        EXPECT_EQ(sale->State(), dsBrowse);
        EXPECT_FALSE(sale->UpdatesPending());
        total->SetFocus();
    }
    EXPECT_TRUE(db->QueryValue("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
}

// A value written back tells only the control of its field, also after the source moved to
// another dataset, after the dataset was opened again (its fields made anew) and after a control
// was pointed at another field.
TEST_F(DataControlsTest, StoredValueReachesTheControlOfItsField)
{
    const QString sql = QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO, FANTASIA FROM CLIENTES ORDER BY COD_CLIENTE");
    auto first = Live(sql), second = Live(sql);
    TDataSource ds(first.get());
    TForm f;
    auto* name = new TDBEdit(&f);
    name->SetDataSource(&ds);
    name->SetDataField("NOME_RAZAO");
    auto* other = new TDBEdit(&f);
    other->SetDataSource(&ds);
    other->SetDataField("FANTASIA");
    ShowForm(&f);
    const std::pair<TQuery*, QString> writes[] = {
        {first.get(), "Ana Paula"}, {second.get(), "Ana Maria"}, {second.get(), "Ana Clara"}};
    for (const auto& [q, written] : writes) {
        if (ds.DataSet() != q) ds.SetDataSet(q);
        else {
            q->Close();
            q->Open();
        }
        other->SetText("não relido");
        q->SetStoredValue(q->FieldByName("NOME_RAZAO"), written);
        EXPECT_EQ(name->Text(), written);
        EXPECT_EQ(other->Text(), "não relido");
    }
    other->SetDataField("NOME_RAZAO");
    second->SetStoredValue(second->FieldByName("NOME_RAZAO"), QStringLiteral("Ana Lúcia"));
    EXPECT_EQ(other->Text(), QStringLiteral("Ana Lúcia"));
}

// After every refresh an edit shows its field's value in the edit's letter case, also where the
// text it already shows matches the value only before the case is applied.
TEST_F(DataControlsTest, RefreshedEditShowsTheValueInItsCase)
{
    auto q = Live(QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY COD_CLIENTE"));
    TDataSource ds(q.get());
    TForm f;
    auto* name = new TDBEdit(&f);
    name->SetDataSource(&ds);
    name->SetDataField("NOME_RAZAO");
    ShowForm(&f);
    const struct {
        TEditCharCase charCase;
        QString shownBefore, written, shown;
    } cases[] = {
        {ecNormal, "Ana", "Ana", "Ana"},    {ecNormal, "outro", "Ana", "Ana"},  {ecUpperCase, "ana", "ana", "ANA"},
        {ecUpperCase, "ANA", "ANA", "ANA"}, {ecLowerCase, "ANA", "ANA", "ana"}, {ecLowerCase, "ana", "ana", "ana"},
    };
    for (const auto& c : cases) {
        name->SetCharCase(c.charCase);
        name->setText(c.shownBefore);
        q->SetStoredValue(q->FieldByName("NOME_RAZAO"), c.written);
        EXPECT_EQ(name->Text(), c.shown) << c.written.toStdString() << " in case " << int(c.charCase);
    }
}

TEST_F(DataControlsTest, GridWithOwnerDrawnRowsLooksLikeADesktopGrid)
{
    auto q = Live("SELECT COD_CLIENTE, NOME_RAZAO, CLI_STATUS FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    f.SetCaption("Clientes");
    f.resize(420, 220);
    auto* grid = new TDBGrid(&f);
    grid->SetAlign(alClient);
    grid->SetOptions(grid->Options() | dgRowSelect);
    grid->SetDataSource(&ds);
    grid->AddColumn("COD_CLIENTE", "Código", 60);
    grid->AddColumn("NOME_RAZAO", "Nome", 200);
    grid->AddColumn("CLI_STATUS", "Situação", 90);
    QStringList clicked;
    grid->OnTitleClick = [&](TColumn* c) { clicked << c->FieldName(); };
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };
    grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        if (!(state & gdSelected) && q->FieldByName("CLI_STATUS")->AsString() == "INATIVO") {
            grid->Canvas()->Brush().SetColor(clRed);
            grid->Canvas()->Font().SetColor(clWhite);
        }
        grid->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    ShowForm(&f);
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(grid->columnWidth(1), 200);
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList{"NOME_RAZAO"});

    const QString path = SavePng(&f, "vcl_grid_owner_drawn");
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    const QRect inactive = grid->visualRect(grid->Model()->index(1, 1));
    const QPoint p = grid->viewport()->mapTo(&f, inactive.topLeft() + QPoint(inactive.width() - 5, 3));
    EXPECT_EQ(img.pixelColor(p), QColor(Qt::red));
    const QRect active = grid->visualRect(grid->Model()->index(2, 1));
    const QPoint p2 = grid->viewport()->mapTo(&f, active.topLeft() + QPoint(active.width() - 5, 3));
    EXPECT_NE(img.pixelColor(p2), QColor(Qt::red));
    EXPECT_EQ(q->RecNo(), 1); // drawing leaves the current record where it was
    EXPECT_EQ(scrolls, 0);    // and reads the rows it paints without scrolling to them
}

// Where two pictures differ: the count of pixels and the first one, empty when they are equal.
std::string Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return "sizes differ";
    int n = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) first = QPoint(x, y);
    if (n == 0) return {};
    return QString("%1 pixels, the first at %2,%3: %4 against %5")
        .arg(n)
        .arg(first.x())
        .arg(first.y())
        .arg(a.pixel(first), 8, 16)
        .arg(b.pixel(first), 8, 16)
        .toStdString();
}

// The grid draws its lines itself and measures its headers once per text: what it shows must be
// what a plain view over the same model and cell painter shows, in every part painted.
TEST_F(DataControlsTest, GridLinesAndHeadersAreThoseOfThePlainView)
{
    auto q = Live("SELECT COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    f.resize(640, 300);
    auto* grid = new TDBGrid(&f);
    grid->SetBounds(0, 0, 300, 110);
    grid->SetOptions(grid->Options() | dgRowSelect);
    grid->SetDataSource(&ds);
    grid->AddColumn("COD_CLIENTE", "Código", 60);
    grid->AddColumn("NOME_RAZAO", "Nome", 150);
    grid->AddColumn("FANTASIA", "Fantasia")->SetVisible(false);
    grid->AddColumn("CLI_STATUS", "Situação"); // the field's own width
    QTableView ref(&f);
    ref.setGeometry(310, 0, 300, 110);
    ref.setModel(grid->Model());
    ref.setItemDelegate(grid->itemDelegate());
    ref.setSelectionBehavior(QAbstractItemView::SelectRows);
    ref.setHorizontalScrollMode(grid->horizontalScrollMode());
    ref.setVerticalScrollMode(grid->verticalScrollMode());
    ref.horizontalHeader()->setHighlightSections(false);
    ref.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ref.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    ShowForm(&f);
    auto same = [&](const char* what) {
        for (int c = 0; c < grid->Model()->columnCount(); ++c) {
            ref.setColumnWidth(c, grid->columnWidth(c));
            ref.setColumnHidden(c, grid->isColumnHidden(c));
        }
        ref.setCurrentIndex(grid->currentIndex());
        ref.doItemsLayout();
        QCoreApplication::processEvents();
        ref.horizontalScrollBar()->setValue(grid->horizontalScrollBar()->value());
        ref.verticalScrollBar()->setValue(grid->verticalScrollBar()->value());
        ASSERT_EQ(ref.horizontalScrollBar()->value(), grid->horizontalScrollBar()->value()) << what;
        ASSERT_EQ(grid->verticalHeader()->sizeHint(), ref.verticalHeader()->sizeHint()) << what;
        ASSERT_EQ(grid->horizontalHeader()->sizeHint(), ref.horizontalHeader()->sizeHint()) << what;
        ASSERT_EQ(grid->viewport()->geometry(), ref.viewport()->geometry()) << what;
        // The cells, the lines and the two headers (the scroll bars are the view's own).
        EXPECT_EQ(Differences(grid->viewport()->grab().toImage(), ref.viewport()->grab().toImage()), "") << what;
        EXPECT_EQ(Differences(grid->horizontalHeader()->grab().toImage(), ref.horizontalHeader()->grab().toImage()), "")
            << what;
        EXPECT_EQ(Differences(grid->verticalHeader()->grab().toImage(), ref.verticalHeader()->grab().toImage()), "")
            << what;
        // A part of the cells repainted alone, as after an update of two cells.
        const QRegion part = QRegion(QRect(20, 5, 90, 30)) + QRegion(QRect(150, 40, 40, 30));
        QImage a(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied), b = a;
        a.fill(Qt::blue);
        b.fill(Qt::blue);
        grid->viewport()->render(&a, QPoint(), part);
        ref.viewport()->render(&b, QPoint(), part);
        EXPECT_EQ(Differences(a, b), "") << what;
    };
    same("shown");
    grid->verticalScrollBar()->setValue(1);
    grid->horizontalScrollBar()->setValue(35);
    same("scrolled");
    // Opened again with more rows: the same columns, the rows replaced, the sizes measured anew.
    for (int i = 6; i <= 120; ++i)
        db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (?, ?, 'F', 'ATIVO')",
                    {i, QString("Cliente %1").arg(i)});
    q->Close();
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    q->Open();
    q->Last(); // every row read: the row numbers reach three digits
    q->First();
    ASSERT_EQ(grid->Model()->rowCount(), 120);
    EXPECT_EQ(grid->columnWidth(1), 150);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(5, 1)).toString(), "Cliente 6");
    same("reopened");
    grid->SetOptions(grid->Options() & ~(dgTitles | dgIndicator));
    ref.horizontalHeader()->hide();
    ref.verticalHeader()->hide();
    same("without titles");
}

TEST_F(DataControlsTest, ListComboShowsTheItemOfTheValueOrNone)
{
    db->ExecSQL("UPDATE CLIENTES SET CLI_STATUS = 'BLOQUEADO ' WHERE COD_CLIENTE = 3"); // cut to the column's 10
    db->ExecSQL("UPDATE CLIENTES SET CLI_STATUS = 'SUSPENSO P' WHERE COD_CLIENTE = 4"); // begins two items
    db->ExecSQL("UPDATE CLIENTES SET CLI_STATUS = 'EXCLUIDO' WHERE COD_CLIENTE = 5");   // none of them
    auto q = Live("SELECT COD_CLIENTE, CLI_STATUS FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    auto* box = new TDBComboBox(&f);
    box->SetStyle(csDropDownList);
    for (auto* i : {"", "ATIVO", "INATIVO", "BLOQUEADO POR DÉBITO", "SUSPENSO PELO CLIENTE", "SUSPENSO PELA LOJA"})
        box->Items().Add(QString::fromUtf8(i));
    box->SetDataSource(&ds);
    box->SetDataField("CLI_STATUS");
    ShowForm(&f);
    QStringList shown;
    for (q->First(); !q->Eof(); q->Next()) shown << (box->ItemIndex() < 0 ? QString("-") : box->Text());
    EXPECT_EQ(shown, (QStringList{"ATIVO", "INATIVO", QString::fromUtf8("BLOQUEADO POR DÉBITO"), "-", "-"}));
}

TEST_F(DataControlsTest, EditFormWithDataAwareControls)
{
    auto venda = Live("SELECT * FROM VENDA ORDER BY NOTA_FISCAL");
    auto clientes = Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY NOME_RAZAO");
    TDataSource dsVenda(venda.get());
    TDataSource dsCliente(clientes.get());
    TForm f;
    f.SetCaption("Venda");
    f.resize(380, 300);
    auto* numero = new TDBText(&f);
    numero->SetBounds(10, 10, 100, 20);
    numero->SetDataSource(&dsVenda);
    numero->SetDataField("NOTA_FISCAL");
    auto* total = new TDBEdit(&f);
    total->SetBounds(120, 8, 120, 24);
    total->SetDataSource(&dsVenda);
    total->SetDataField("TOTAL_LIQUIDO");
    auto* cliente = new TDBLookupComboBox(&f);
    cliente->SetBounds(10, 40, 230, 24);
    cliente->SetDataSource(&dsVenda);
    cliente->SetDataField("COD_CLIENTE");
    cliente->SetListSource(&dsCliente);
    cliente->SetKeyField("COD_CLIENTE");
    cliente->SetListField("NOME_RAZAO");
    auto* excluido = new TDBCheckBox(&f);
    excluido->SetCaption("Excluída");
    excluido->SetBounds(10, 72, 200, 22);
    excluido->ValueChecked = "S";
    excluido->ValueUnchecked = "N";
    excluido->SetDataSource(&dsVenda);
    excluido->SetDataField("EXCLUIDO");
    auto* entrega = new TDBRadioGroup(&f);
    entrega->SetCaption("Entrega");
    entrega->SetBounds(10, 100, 230, 120);
    entrega->Items().Assign({"Entrega", "Balcão", "Ifood", "Mesa"});
    entrega->Values = QStringList{"S", "B", "I", "N"};
    entrega->SetDataSource(&dsVenda);
    entrega->SetDataField("STATUS");
    QStringList changes;
    entrega->OnChange = [&](TObject*) { changes << entrega->Value(); };
    ShowForm(&f);

    venda->First();
    EXPECT_EQ(numero->Caption(), "10");
    EXPECT_EQ(cliente->Text(), "Carla Melo");
    EXPECT_FALSE(excluido->Checked());
    EXPECT_EQ(entrega->ItemIndex(), 1);
    const QString path = SavePng(&f, "vcl_edit_form_data_aware");
    EXPECT_FALSE(path.isEmpty());

    venda->Next();
    EXPECT_EQ(cliente->Text(), "Ana Souza");
    EXPECT_TRUE(excluido->Checked());
    EXPECT_EQ(entrega->ItemIndex(), 0);
    EXPECT_EQ(changes, QStringList{"S"});

    // Choices write the field at once: the check box, the radio group and the lookup.
    excluido->SetChecked(false);
    EXPECT_EQ(venda->State(), dsEdit);
    EXPECT_EQ(venda->FieldByName("EXCLUIDO")->AsString(), "N");
    entrega->SetItemIndex(2);
    EXPECT_EQ(venda->FieldByName("STATUS")->AsString(), "I");
    const int davi = 0; // the list is ordered by name: Ana, Bruno, Carla, Davi, Elisa
    cliente->setCurrentIndex(davi + 3);
    emit cliente->activated(davi + 3);
    EXPECT_EQ(venda->FieldByName("COD_CLIENTE")->AsInteger(), 4);
    venda->Post();
    EXPECT_EQ(db->QueryValue("SELECT STATUS || EXCLUIDO || COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = 11").toString(),
              "IN4");
}

// Tab in a grid: from cell to cell only with dgTabs/goTabs in a grid of cells; a grid of whole
// rows, and one without the option, hands it to the next control, as VCL does.
TEST_F(DataControlsTest, TabLeavesAGridOfRowsForTheNextControl)
{
    auto q = Live("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES ORDER BY COD_CLIENTE");
    TDataSource ds(q.get());
    TForm f;
    auto* grid = new TDBGrid(&f);
    grid->SetBounds(0, 0, 300, 120);
    grid->SetDataSource(&ds);
    auto* cells = new TStringGrid(&f);
    cells->SetBounds(0, 130, 300, 120);
    auto* edit = new TEdit(&f);
    edit->SetBounds(0, 260, 200, 24);
    ShowForm(&f);
    struct {
        const char* Caso;
        TDBGridOptions Grade;
        TGridOptions Celulas;
        bool Sai;
    } cases[] = {
        {"cells with dgTabs", dgTitles | dgTabs, goTabs, false},
        {"rows", dgTitles | dgTabs | dgRowSelect | dgMultiSelect, goTabs | goRowSelect, true},
        {"cells without dgTabs", dgTitles, 0, true},
    };
    for (const auto& c : cases) {
        grid->SetOptions(c.Grade);
        cells->SetOptions(c.Celulas);
        grid->SetFocus();
        q->First();
        PressKey(grid, VK_TAB);
        EXPECT_EQ(cells->Focused(), c.Sai) << c.Caso;
        EXPECT_EQ(q->RecNo(), 1) << c.Caso;
        cells->SetFocus();
        cells->setCurrentCell(0, 0);
        PressKey(cells, VK_TAB);
        EXPECT_EQ(edit->Focused(), c.Sai) << c.Caso;
    }
    // A string grid starts without goTabs.
    auto* fresh = new TStringGrid(&f);
    EXPECT_FALSE(fresh->tabKeyNavigation());
}

} // namespace
