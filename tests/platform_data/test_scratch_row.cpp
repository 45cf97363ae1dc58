/*
 * Checks a one-record dataset that takes its field definitions from an open query but is edited
 * apart from it. The fixture stores one sale and opens it as the model; a test copies the
 * definitions with DefineFrom, begins with StartEdit or StartNew and ends with Post or Cancel. The
 * row is then compared with the model and with the values given to it. The model uses cached
 * updates, so a stray edit to it would show as a pending update, and a fresh query at the end
 * confirms that the stored sale is unchanged.
 */
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/ScratchRow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ScratchRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb = TestDatabase::Create();
        db = tdb->Database();
        // The customer is null and the total has four decimals, so nulls are covered and the
        // stored value differs from the two decimals shown.
        db->ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, TOTAL_LIQUIDO, STATUS, OBSERVACAO) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {7, QVariant(), rtl::EncodeDate(2026, 3, 20) + rtl::EncodeTime(9, 30, 0, 0), 1234.5678,
                     QString::fromUtf8("SAÍDA"), QString::fromUtf8("linha única")});
        model = std::make_unique<TQuery>(db);
        // LIT is an expression, not a table column, so the definitions compared later include a
        // field with no column behind it.
        model->SQL.SetText("SELECT V.*, 'x' AS LIT FROM VENDA V");
        model->RequestLive = true;
        model->SetCachedUpdates(true);
        model->AddCalcField("DOBRO", ftFloat);
        model->OnCalcFields = [](TDataSet* d) {
            d->FieldByName("DOBRO")->SetAsFloat(d->FieldByName("TOTAL_LIQUIDO")->AsFloat() * 2);
        };
        model->Open();
        // The format and the label differ from the defaults, so a definition that failed to carry
        // them over would be noticed.
        model->FieldByName("TOTAL_LIQUIDO")->DisplayFormat = "###,###,##0.00";
        model->FieldByName("STATUS")->DisplayLabel = QString::fromUtf8("Situação");
    }
    // The model's current record, data fields only.
    TScratchRow::TValues ModelRow() const
    {
        TScratchRow::TValues out;
        // DOBRO is left out because it is calculated: its value comes from OnCalcFields and isn't
        // part of what a row is started with.
        for (int i = 0; i < model->FieldCount(); ++i)
            if (const TField* f = model->Fields(i); f->FieldKind() == fkData) out.append({f->FieldName(), f->Value()});
        return out;
    }
    // Every event of the row, in the order they run.
    void Log(TScratchRow& row)
    {
        const std::pair<TDataSetNotifyEvent*, const char*> events[] = {
            {&row.BeforeInsert, "BeforeInsert"}, {&row.OnNewRecord, "OnNewRecord"},
            {&row.AfterInsert, "AfterInsert"},   {&row.BeforeEdit, "BeforeEdit"},
            {&row.AfterEdit, "AfterEdit"},       {&row.BeforePost, "BeforePost"},
            {&row.AfterPost, "AfterPost"},       {&row.BeforeCancel, "BeforeCancel"},
            {&row.AfterCancel, "AfterCancel"}};
        for (const auto& [event, name] : events) {
            const QString n = QString::fromLatin1(name);
            // The handler already set is copied and runs first, then the name is logged. Handlers
            // must therefore be assigned before Log is called, as a later assignment would replace
            // the wrapper and its entry.
            TDataSetNotifyEvent previous = *event;
            *event = [this, n, previous](TDataSet* d) {
                if (previous) previous(d);
                log << n;
            };
        }
    }
    std::unique_ptr<TestDatabase> tdb;
    TDatabase* db = nullptr;
    std::unique_ptr<TQuery> model;
    QStringList log;
};

// The row takes the model's fields as they are defined and show, and gives back the values it is
// started with exactly as the model's fields hold them; its calculated fields are its own.
TEST_F(ScratchRow, ItHasTheModelsFieldsAndHoldsItsValuesAsTheModelDoes)
{
    // Set before DefineFrom so that the row takes it over; the refused post further down depends
    // on it.
    model->FieldByName("NOTA_FISCAL")->Required = true;
    TScratchRow row;
    row.DefineFrom(*model);
    row.OnCalcFields = model->OnCalcFields;
    row.StartEdit(ModelRow());
    ASSERT_EQ(row.FieldCount(), model->FieldCount());
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField* f = row.Fields(i);
        const TField* m = model->FieldByName(f->FieldName());
        SCOPED_TRACE(f->FieldName().toStdString());
        EXPECT_EQ(f->FieldKind(), m->FieldKind());
        EXPECT_EQ(f->DisplayText(), m->DisplayText());
        EXPECT_EQ(f->GetDisplayLabel(), m->GetDisplayLabel());
        EXPECT_EQ(f->Required, m->Required);
        // The checks above hold for calculated fields too; type, origin, key and value are
        // compared for data fields only.
        if (f->FieldKind() != fkData) continue;
        EXPECT_EQ(f->DataType(), m->DataType());
        EXPECT_EQ(f->Size(), m->Size());
        EXPECT_EQ(f->Scale(), m->Scale());
        EXPECT_EQ(f->origin, m->origin);
        EXPECT_EQ(f->inKey, m->inKey);
        EXPECT_EQ(f->IsNull(), m->IsNull());
        EXPECT_EQ(f->Value(), m->Value());
        EXPECT_EQ(f->AsString(), m->AsString());
    }
    EXPECT_EQ(row.Values(), ModelRow()); // data fields only
    // 1234.5678 is rounded to two decimals. The comma and point in the format only mark places;
    // the text uses the Brazilian separators.
    EXPECT_EQ(row.FieldByName("TOTAL_LIQUIDO")->DisplayText(), "1.234,57");
    row.FieldByName("TOTAL_LIQUIDO")->SetAsFloat(10);
    // The row recalculates from its own total, 10 * 2 = 20, while the model keeps 1234.5678 * 2 =
    // 2469.1356.
    EXPECT_DOUBLE_EQ(row.FieldByName("DOBRO")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(model->FieldByName("DOBRO")->AsFloat(), 2469.1356);
    row.FieldByName("NOTA_FISCAL")->Clear();
    EXPECT_THROW(row.Post(), EDatabaseError); // required as in the model
    row.Cancel();
    row.DefineFrom(*model); // a second definition keeps the calculated field it has
    row.StartNew();
    EXPECT_EQ(row.FieldCount(), model->FieldCount());
    row.Cancel();

    // Each given value must be held in the form the field uses: money as a double, dates as day
    // numbers with the time as fraction. A null QString is empty text, but an invalid QVariant is
    // null.
    const struct {
        const char* column;
        QVariant given;
        QVariant held;
    } cases[] = {
        {"TOTAL_LIQUIDO", QVariant::fromValue(rtl::Currency(12.34)), 12.34},
        {"DT_VENDA", QDateTime(QDate(2026, 3, 20), QTime(9, 30)),
         rtl::EncodeDate(2026, 3, 20) + rtl::EncodeTime(9, 30, 0, 0)},
        {"DT_VENDA", QDate(2026, 3, 20), rtl::EncodeDate(2026, 3, 20)},
        {"STATUS", QString(), QString("")},
        {"STATUS", QVariant(), QVariant()},
        {"STATUS", QString::fromUtf8("ÇÃO"), QString::fromUtf8("ÇÃO")},
        {"NOTA_FISCAL", qlonglong(9), 9},
        {"COD_CLIENTE", QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // No post or cancel stands between the passes: a new start replaces the record still being
        // edited.
        row.StartEdit({{c.column, c.given}});
        EXPECT_EQ(row.FieldByName(c.column)->Value(), c.held);
        EXPECT_TRUE(row.FieldByName("OBSERVACAO")->IsNull()); // a column not given is null
    }
    // An unknown column refuses the whole start and leaves the row closed, without the record of
    // the last case.
    EXPECT_THROW(row.StartEdit({{"NAO_EXISTE", 1}}), EDatabaseError);
    EXPECT_FALSE(row.Active());
    EXPECT_TRUE(row.Values().isEmpty());

    // A query that isn't open is refused as a model.
    TQuery closed(db);
    closed.SQL.SetText("SELECT * FROM VENDA");
    EXPECT_THROW(row.DefineFrom(closed), EDatabaseError);
}

// An edit and a new record run the row's own events and states, each start leaves one record,
// a post keeps what was typed, a cancel leaves nothing; the model and the database never change.
TEST_F(ScratchRow, AnEditAndANewRecordRunTheRowsOwnEventsAndLeaveTheModelAlone)
{
    const TScratchRow::TValues asRead = ModelRow();
    TScratchRow row;
    row.DefineFrom(*model);
    // Assigned before Log, which wraps it, so the status is filled in and the event is still
    // recorded.
    row.OnNewRecord = [](TDataSet* d) { d->FieldByName("STATUS")->SetAsString("NOVA"); };
    Log(row);

    // Stands in for a bound control: it notes state changes and the name of the changed field, or
    // an empty name when no single field is given.
    struct TLink : TDataLink {
        QStringList told;
        void StateChanged() override { told << "state"; }
        void RecordChanged(TField* f) override { told << (f ? f->FieldName() : QString()); }
    } link;
    TDataSource source(&row);
    link.SetDataSource(&source);

    // An invalid status means that no record may be left, which holds only for the cancelled new
    // record.
    const struct {
        const char* name;
        bool isNew;
        bool post;
        TDataSetState during;
        QStringList events;
        QVariant status; // after the pass, none: no record
    } cases[] = {
        {"an edit posted", false, true, dsEdit, {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}, "FEITA"},
        {"an edit cancelled",
         false,
         false,
         dsEdit,
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"},
         QString::fromUtf8("SAÍDA")},
        {"a new record posted",
         true,
         true,
         dsInsert,
         {"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost"},
         "NOVA"},
        {"a new record cancelled",
         true,
         false,
         dsInsert,
         {"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforeCancel", "AfterCancel"},
         QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared before the start, so it includes the events of the start itself. The
        // link's list is cleared after it and holds only what the typing and the ending cause.
        log.clear();
        if (c.isNew) row.StartNew();
        else row.StartEdit(asRead);
        EXPECT_EQ(row.State(), c.during);
        link.told.clear();
        row.FieldByName("OBSERVACAO")->SetAsString("digitada");
        if (c.post) {
            if (!c.isNew) row.FieldByName("STATUS")->SetAsString("FEITA");
            // Only the posted edit writes STATUS, so its notice is dropped and one expected list
            // serves all four cases: the typed field, then the return to browsing.
            link.told.removeAll("STATUS");
            row.Post();
        } else {
            row.Cancel();
        }
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(link.told, QStringList({"OBSERVACAO", "state"}));
        EXPECT_EQ(row.State(), dsBrowse);
        // The same row goes through all the passes, so a start that added a record instead of
        // replacing the old one would show here.
        EXPECT_LE(row.RecordCount(), 1);
        if (c.status.isValid()) {
            ASSERT_EQ(row.RecordCount(), 1);
            EXPECT_EQ(row.FieldByName("STATUS")->Value(), c.status);
            EXPECT_EQ(row.FieldByName("OBSERVACAO")->AsString(),
                      c.post ? "digitada" : QString::fromUtf8("linha única"));
            // Both posted cases and the cancelled edit give back the full set of data fields, not
            // only those that were typed.
            EXPECT_EQ(row.Values().size(), asRead.size());
        } else {
            EXPECT_TRUE(row.IsEmpty());
            EXPECT_TRUE(row.Values().isEmpty());
        }
        EXPECT_FALSE(row.UpdatesPending());
        EXPECT_EQ(ModelRow(), asRead);
        EXPECT_FALSE(model->UpdatesPending());
    }

    // Values() gives the edit under way.
    row.StartEdit(asRead);
    // The 8 must be in Values() before the post, while the stored sale still has 7.
    row.FieldByName("NOTA_FISCAL")->SetAsInteger(8);
    for (const auto& [name, value] : row.Values()) {
        if (name == "NOTA_FISCAL") { EXPECT_EQ(value, 8); }
    }
    row.Post();

    // A new query reads the table itself, as the model would only show the rows it has already
    // fetched.
    TQuery stored(db);
    stored.SQL.SetText("SELECT NOTA_FISCAL, STATUS, OBSERVACAO FROM VENDA");
    stored.Open();
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName("NOTA_FISCAL")->AsInteger(), 7);
    EXPECT_EQ(stored.FieldByName("STATUS")->AsString(), QString::fromUtf8("SAÍDA"));
    EXPECT_EQ(stored.FieldByName("OBSERVACAO")->AsString(), QString::fromUtf8("linha única"));
}

} // namespace
