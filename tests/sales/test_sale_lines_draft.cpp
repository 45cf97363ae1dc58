// The document's lines as it holds them between the edits and the save. A screen's line dataset,
// built as the document screen builds it, is edited as the screen edits it; the lines the document
// holds give the save exactly what the dataset's cached rows gave it before, and name what each
// sequence of edits comes to: a line added then changed is one new line, a stored line changed
// twice one edit over the line as read, a new line removed nothing.

#include "platform/data/DBTables.h"
#include "platform/data/ScratchRow.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleLines.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/LinesFollowTheCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

QString Value(const QVariant& v) { return v.isNull() || !v.isValid() ? QStringLiteral("null") : v.toString(); }

QString Columns(SaleLines::TColumns columns)
{
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [name, value] : columns) out << name + QLatin1Char('=') + Value(value);
    return out.join(QLatin1Char(','));
}

template <class T> QString Opt(const char* name, const std::optional<T>& v)
{
    if (!v) return {};
    if constexpr (std::is_same_v<T, rtl::Currency>) return QStringLiteral(" %1=%2").arg(name).arg(v->Raw());
    else return QStringLiteral(" %1=%2").arg(name, QVariant::fromValue(*v).toString());
}

// A new line or an edit as text, its further columns by name: two saves that write the same rows
// read the same.
QString Text(const SaleLines::TNewLine& l)
{
    return QStringLiteral("new %1 sale=%2").arg(Value(l.Item ? QVariant(*l.Item) : QVariant())).arg(l.Sale) +
           Opt("product", l.Product) + Opt("servico", l.Servico) + Opt("qtde", l.Qtde) + Opt("unit", l.VlUnit) +
           Opt("bruto", l.VlBruto) + Opt("desconto", l.Desconto) + Opt("vendido", l.VlVendido) +
           Opt("inf", l.InfAdicional) + QStringLiteral(" [") + Columns(l.Columns) + QLatin1Char(']');
}

QString Text(const SaleLines::TLineEdit& e)
{
    return QStringLiteral("%1 %2 read[%3]").arg(e.Removed ? "removed" : "edit").arg(e.Item).arg(Columns(e.Read)) +
           Opt("qtde", e.Qtde) + Opt("cancelada", e.Qtdecancelada) + Opt("unit", e.VlUnit) + Opt("bruto", e.VlBruto) +
           Opt("desconto", e.Desconto) + Opt("vendido", e.VlVendido) + Opt("servico", e.Servico) +
           Opt("motivo", e.Motivocanc) + QStringLiteral(" [") + Columns(e.Columns) + QLatin1Char(']');
}

std::vector<std::string> Texts(const QList<SaleLines::TLineEdit>& edits, const QList<SaleLines::TNewLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& e : edits) out.push_back(Text(e).toStdString());
    for (const auto& l : lines) out.push_back(Text(l).toStdString());
    return out;
}

// What the save took from the line dataset's cached rows before the document held its lines.
std::vector<std::string> FromCachedRows(const TDataSet& lines)
{
    QList<SaleLines::TLineEdit> edits;
    QList<SaleLines::TNewLine> added;
    for (const TPendingChange& c : lines.PendingChanges()) {
        if (c.Kind == usInserted) added << SaleLines::NewLineFrom(c.Values);
        else edits << SaleLines::LineEditFrom(c.Kind == usDeleted, c.Read, c.Values);
    }
    return Texts(edits, added);
}

// One edit as the screen makes it on its line dataset.
struct TStep {
    enum TKind { Add, Set, Cancel, Delete, Stored } Kind;
    int Key;
    const char* Column = nullptr;
    QVariant Value = {};
};

struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
    QList<int> Added{}, Edited{}, Removed{}; // the keys of what the save writes
};

class LinesDraft : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (30, 'SAÍDA', 'N')");
        for (int key : {300, 301, 302})
            st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, "
                    "VL_BRUTO, VL_VENDIDO, COD_CFOP, INFADICIONAL) VALUES (?, 30, 1, 'CANETA', 2, 10, 20, 20, "
                    "'5.102', 'AZUL')",
                    {key});
        // The line dataset as the document screen makes it: handed over, cached, cancelled lines hidden.
        lines.reset(CadVendaConjuntos::NovaTabela(*st.db->Database(),
                                                  {"tbVendaItem", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", nullptr,
                                                   "QTDECANCELADA IS NULL", true,
                                                   CadVendaConjuntos::TLinhas::VistaGravada, true},
                                                  nullptr));
        lines->Open();
        CadVendaColeta::SegueLinhas(*lines, draft);
        // The steps post on the dataset itself, the way the draft is compared with.
        LinesFollowTheCache(*lines, draft);
        draft.AddsBy([this] { return Adding(); });
    }
    // The add-line's document as the screen gives it: sale 30, keys from the lines' generator.
    SaleDocument::TLinesDraft::TAddLine Adding()
    {
        SaleDocument::TLinesDraft::TAddLine a;
        a.Db = st.db->Database();
        a.Document.Header.NotaFiscal = 30;
        a.Keys = [db = a.Db] { return int(db->GenId(QStringLiteral("GEN_VENDAITEM_ID"))); };
        return a;
    }
    void Run(const TStep& s)
    {
        TDataSet& l = *lines;
        if (s.Kind == TStep::Add) {
            l.Append();
            l.FieldByName("NOTA_FISCAL")->SetAsInteger(30);
            l.FieldByName("COD_VENDAITEM")->SetAsInteger(s.Key);
            l.FieldByName("SERVICO")->SetAsString("LAPIS");
            l.FieldByName("QTDE")->SetAsFloat(1);
            l.FieldByName("VL_UNIT")->SetAsFloat(5);
            l.FieldByName("VL_VENDIDO")->SetAsFloat(5);
            l.Post();
            return;
        }
        ASSERT_TRUE(l.Locate("COD_VENDAITEM", s.Key)) << s.Key;
        switch (s.Kind) {
        case TStep::Set:
            l.Edit();
            l.FieldByName(s.Column)->SetValue(s.Value);
            l.Post();
            break;
        case TStep::Cancel:
            l.Edit();
            l.FieldByName("QTDECANCELADA")->SetAsFloat(2);
            l.FieldByName("VENDAITEM_MOTIVOCANC")->SetAsString("DESISTIU");
            l.Post();
            break;
        case TStep::Delete: l.Delete(); break;
        case TStep::Stored: l.SetStoredValue(l.FieldByName(s.Column), s.Value); break;
        case TStep::Add: break;
        }
    }
    TStation st;
    SaleDocument::TLinesDraft draft; // outlives the dataset it follows
    std::unique_ptr<TTable> lines;
};

TEST_F(LinesDraft, EverySequenceOfEditsGivesTheSaveWhatTheCachedRowsGave)
{
    using S = TStep;
    const TCase cases[] = {
        {"a line added", {{S::Add, 900}}, {900}, {}, {}},
        {"a line added then changed is one new line",
         {{S::Add, 900}, {S::Set, 900, "QTDE", 3.0}, {S::Set, 900, "VL_VENDIDO", 15.0}},
         {900},
         {},
         {}},
        {"a new line's column cleared is not written", {{S::Add, 900}, {S::Set, 900, "SERVICO", QVariant()}}, {900}},
        {"a new line removed is nothing", {{S::Add, 900}, {S::Set, 900, "QTDE", 3.0}, {S::Delete, 900}}},
        {"a stored line changed twice is one edit over the line as read",
         {{S::Set, 301, "QTDE", 3.0}, {S::Set, 301, "VL_VENDIDO", 30.0}, {S::Set, 301, "QTDE", 4.0}},
         {},
         {301}},
        {"a stored line changed back is nothing", {{S::Set, 301, "QTDE", 3.0}, {S::Set, 301, "QTDE", 2.0}}},
        {"a stored line's text, blob and key columns",
         {{S::Set, 300, "SERVICO", "CANETA AZUL"},
          {S::Set, 300, "INFADICIONAL", "VERMELHA"},
          {S::Set, 302, "COD_CFOP", QVariant()}},
         {},
         {300, 302}},
        {"a stored line removed goes over the line as read, its changes forgotten",
         {{S::Set, 302, "QTDE", 5.0}, {S::Delete, 302}},
         {},
         {},
         {302}},
        {"a cancelled line is hidden and still an edit", {{S::Cancel, 301}}, {}, {301}},
        {"removals first, in the order they went; edits by key, new lines as added",
         {{S::Add, 901},
          {S::Set, 302, "QTDE", 1.0},
          {S::Delete, 301},
          {S::Add, 900},
          {S::Set, 300, "QTDE", 1.0},
          {S::Delete, 302},
          {S::Set, 901, "QTDE", 2.0}},
         {901, 900},
         {300},
         {301, 302}},
        {"a column written by its own statement is the line as read",
         {{S::Set, 300, "QTDE", 3.0},
          {S::Stored, 300, "QTDE_ENTREGUE", 1.0},
          {S::Stored, 301, "QTDE_ENTREGUE", 2.0},
          {S::Set, 301, "QTDE", 1.0}},
         {},
         {300, 301}},
        {"a stored column written over a change leaves nothing to write",
         {{S::Set, 300, "QTDE", 3.0}, {S::Stored, 300, "QTDE", 3.0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        lines->CancelUpdates();
        ASSERT_FALSE(draft.Pending());
        for (const TStep& s : c.Steps) Run(s);
        const QList<SaleLines::TLineEdit> edits = draft.Edits();
        const QList<SaleLines::TNewLine> added = draft.NewLines();
        EXPECT_EQ(Texts(edits, added), FromCachedRows(*lines));
        EXPECT_EQ(draft.Pending(), lines->UpdatesPending() && !FromCachedRows(*lines).empty());
        QList<int> addedKeys, editedKeys, removedKeys;
        for (const auto& l : added) addedKeys << l.Item.value_or(0);
        for (const auto& e : edits) (e.Removed ? removedKeys : editedKeys) << e.Item;
        EXPECT_EQ(addedKeys, c.Added);
        EXPECT_EQ(editedKeys, c.Edited);
        EXPECT_EQ(removedKeys, c.Removed);
        // An edit is over the line as it was read, whatever came between.
        for (const auto& e : edits)
            for (const auto& [column, value] : e.Read)
                EXPECT_TRUE(column != QLatin1String("QTDE") || value.toDouble() == 2.0) << e.Item;
    }
}

TEST_F(LinesDraft, TheDocumentsEditsAndTheCachesEnd)
{
    const SaleLines::TColumns read{{"COD_VENDAITEM", 300}, {"NOTA_FISCAL", 30}, {"QTDE", 2.0}, {"VL_VENDIDO", 20.0}};
    struct {
        const char* name;
        std::function<void(SaleDocument::TLinesDraft&)> edit;
        std::vector<std::string> saved;
    } cases[] = {
        {"a stored line read and left is nothing", [&](auto& d) { d.Read(read); }, {}},
        {"changed by key, typed",
         [&](auto& d) {
             d.Read(read);
             d.Change(300, {{"QTDE", 3.0}, {"VL_VENDIDO", 30.0}});
         },
         {"edit 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,VL_VENDIDO=20] qtde=3 vendido=300000 []"}},
        {"cancelled",
         [&](auto& d) {
             d.Read(read);
             d.Cancel(300, 2, "DESISTIU");
         },
         {"edit 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,VL_VENDIDO=20] cancelada=2 motivo=DESISTIU []"}},
        {"removed by key",
         [&](auto& d) {
             d.Read(read);
             d.Change(300, {{"QTDE", 3.0}});
             d.Remove(300);
         },
         {"removed 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,VL_VENDIDO=20] []"}},
        {"a new line cancelled stays new",
         [&](auto& d) {
             SaleDocument::TLinesDraftHold::Add(d, {{"COD_VENDAITEM", 900}, {"NOTA_FISCAL", 30}, {"QTDE", 1.0}});
             d.Cancel(900, 1, "ERRO");
         },
         {"new 900 sale=30 qtde=1 [QTDECANCELADA=1,VENDAITEM_MOTIVOCANC=ERRO]"}},
        {"a line's key changed is written over its old key",
         [&](auto& d) {
             d.Read(read);
             d.Change(300, {{"COD_VENDAITEM", 305}});
             d.Change(305, {{"QTDE", 1.0}});
         },
         {"edit 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,VL_VENDIDO=20] qtde=1 [COD_VENDAITEM=305]"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDocument::TLinesDraft d;
        c.edit(d);
        EXPECT_EQ(Texts(d.Edits(), d.NewLines()), c.saved);
        EXPECT_EQ(d.Pending(), !c.saved.empty());
        d.Clear();
        EXPECT_FALSE(d.Pending());
    }
    // A line never read or added is refused, not made up.
    SaleDocument::TLinesDraft d;
    EXPECT_THROW(d.Change(300, {{"QTDE", 3.0}}), std::invalid_argument);
    EXPECT_THROW(d.Remove(300), std::invalid_argument);

    // The dataset's cache given up or forgotten takes the document's lines with it; a new reading
    // carries them, as it carries the cache.
    for (const char* end : {"cancel", "commit", "close", "refresh"}) {
        SCOPED_TRACE(end);
        lines->Close();
        lines->Open();
        Run({TStep::Set, 300, "QTDE", 3.0});
        const QString e = QLatin1String(end);
        if (e == "cancel") lines->CancelUpdates();
        if (e == "commit") lines->CommitUpdates();
        if (e == "close") lines->Close();
        if (e == "refresh") lines->Refresh();
        EXPECT_EQ(draft.Pending(), e == "refresh");
        EXPECT_EQ(draft.Pending(), lines->Active() && lines->UpdatesPending());
        lines->CancelUpdates();
    }
}

// A pass over the lines that writes their columns without the line's rules: with the document's
// draft, the draft takes the change and the dataset only shows it (no cached change, no post);
// the save takes from the draft what the dataset's posts gave before, and the dataset shows what
// those posts showed. A save's end forgets the change and keeps what is shown; a discard shows
// the lines as read.
TEST_F(LinesDraft, ALinesChangeTheDocumentTakesIsWhatItsPostWithoutRulesGave)
{
    using C = std::vector<TLinhaAlterada>;
    const struct {
        const char* name;
        std::vector<TStep> before; // posted first, as the line form posts
        C changes;
    } cases[] = {
        {"a column of each stored line", {}, C{{300, {{"COMISSAO", 1.5}}}, {301, {{"COMISSAO", 2.25}}}}},
        {"several columns, one back as read",
         {},
         C{{302, {{"COD_CFOP", "6.102"}, {"VL_FRETE", 3.3333}, {"QTDE", 2.0}}}}},
        {"a line changed twice and a column cleared",
         {},
         C{{300, {{"VL_FRETE", 1.0}}}, {300, {{"VL_FRETE", 2.0}, {"COD_CFOP", QVariant()}}}}},
        {"over a line posted before and a new line",
         {{TStep::Set, 301, "QTDE", 3.0}, {TStep::Add, 900}},
         C{{301, {{"COMISSAO", 1.0}}}, {900, {{"COMISSAO", 0.5}}}}},
        {"a key the lines do not show is skipped", {}, C{{999, {{"COMISSAO", 1.0}}}, {300, {{"COMISSAO", 1.0}}}}},
        // A blob is not among the columns of the line as read: what it showed decides.
        {"a stored line's blob cleared", {}, C{{300, {{"INFADICIONAL", QVariant()}}}}},
        {"a stored line's blob changed and back",
         {},
         C{{301, {{"INFADICIONAL", "VERDE"}}}, {301, {{"INFADICIONAL", "AZUL"}}}}},
    };
    // Every line as the dataset shows it.
    auto shown = [&] {
        std::vector<std::string> out;
        for (lines->First(); !lines->Eof(); lines->Next()) {
            QStringList row;
            for (const char* c : {"COD_VENDAITEM", "QTDE", "COMISSAO", "COD_CFOP", "VL_FRETE"})
                row << Value(lines->FieldByName(c)->Value());
            out.push_back(row.join(' ').toStdString());
        }
        return out;
    };
    TTable idle(st.db->Database());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dataset's posts without the line's rules (no draft handed).
        lines->CancelUpdates();
        for (const TStep& s : c.before) Run(s);
        LinhasAltera(*lines, nullptr, c.changes, true);
        const std::vector<std::string> posted = FromCachedRows(*lines), postedShown = shown();
        // The same through the document.
        lines->CancelUpdates();
        for (const TStep& s : c.before) Run(s);
        const bool cachedBefore = lines->UpdatesPending();
        LinhasAltera(*lines, &draft, c.changes, true);
        EXPECT_EQ(Texts(draft.Edits(), draft.NewLines()), posted);
        EXPECT_EQ(shown(), postedShown);
        EXPECT_EQ(lines->UpdatesPending(), cachedBefore) << "no cached change of its own";
        // The save takes the draft's edits even when the dataset's cache holds none.
        SaleDocumentSave::TDocument in;
        CadVendaColeta::TDetalhes d{lines.get(), &idle, &idle, &idle, &idle, &idle, &idle, &idle, &idle, &idle, &idle};
        d.Linhas = &draft;
        const std::vector<TDataSet*> written = CadVendaColeta::Detalhes(d, in);
        EXPECT_EQ(Texts(in.LineEdits, in.Lines), posted);
        EXPECT_EQ(written == std::vector<TDataSet*>{lines.get()}, !posted.empty());
    }
    // A discard shows the lines as read again; a save's end keeps what they show.
    lines->CancelUpdates();
    const std::vector<std::string> asRead = shown();
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "discarded");
        LinhasAltera(*lines, &draft, {{300, {{"COMISSAO", 9.0}}}}, true);
        const std::vector<std::string> changed = shown();
        if (saved) lines->CommitUpdates();
        else lines->CancelUpdates();
        EXPECT_FALSE(draft.Pending());
        EXPECT_EQ(shown(), saved ? changed : asRead);
    }
}

// A new line posted on a row of its own and handed over gives the save the line the dataset's own
// append and post gave, and the lines show it last, with no cached change.
TEST_F(LinesDraft, ANewLinePostedApartIsTheOneTheDatasetsPostGave)
{
    Run({TStep::Add, 900});
    const std::vector<std::string> posted = FromCachedRows(*lines);
    lines->CancelUpdates();
    const int before = lines->RecordCount();
    TScratchRow row;
    row.DefineFrom(*lines);
    row.StartNew();
    row.FieldByName("NOTA_FISCAL")->SetAsInteger(30);
    row.FieldByName("COD_VENDAITEM")->SetAsInteger(900);
    row.FieldByName("SERVICO")->SetAsString("LAPIS");
    row.FieldByName("QTDE")->SetAsFloat(1);
    row.FieldByName("VL_UNIT")->SetAsFloat(5);
    row.FieldByName("VL_VENDIDO")->SetAsFloat(5);
    row.Post();
    LinhaNova(*lines, draft, row);
    EXPECT_EQ(Texts(draft.Edits(), draft.NewLines()), posted);
    EXPECT_FALSE(lines->UpdatesPending());
    ASSERT_EQ(lines->RecordCount(), before + 1);
    EXPECT_EQ(lines->FieldByName("COD_VENDAITEM")->AsInteger(), 900);
    EXPECT_EQ(lines->FieldByName("SERVICO")->AsString(), "LAPIS");
    // Discarded, the list shows the lines as read and the draft holds nothing.
    lines->CancelUpdates();
    EXPECT_FALSE(draft.Pending());
    EXPECT_EQ(lines->RecordCount(), before);
}

// The hand-over goes through the document's add-line, with what the screen gives it: a row without
// a key is held and shown under the key drawn there, so that a later change by that key meets the
// line; a draft nobody tells how to add a line refuses it, holding and showing nothing, rather than
// take it by another path.
TEST_F(LinesDraft, ANewLineHandedOverTakesTheAddLinesKeyOrIsRefusedWithoutADocument)
{
    const struct {
        const char* name;
        bool document;
        QVariant key; // the row's
        int held;     // the key held and shown; 0: refused
    } cases[] = {
        {"a row with its key", true, 900, 900},
        {"a row without one", true, QVariant(), 777},
        {"no document given", false, 900, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines->CancelUpdates();
        const int before = lines->RecordCount();
        SaleDocument::TLinesDraft held;
        if (c.document)
            held.AddsBy([this] {
                SaleDocument::TLinesDraft::TAddLine a = Adding();
                a.Keys = [] { return 777; };
                return a;
            });
        TScratchRow row;
        row.DefineFrom(*lines);
        row.StartNew();
        row.FieldByName("NOTA_FISCAL")->SetAsInteger(30);
        row.FieldByName("COD_VENDAITEM")->SetValue(c.key);
        row.FieldByName("SERVICO")->SetAsString("LAPIS");
        row.FieldByName("QTDE")->SetAsFloat(1);
        row.Post();
        if (!c.held) {
            EXPECT_THROW(LinhaNova(*lines, held, row), std::logic_error);
            EXPECT_FALSE(held.Pending());
            EXPECT_EQ(lines->RecordCount(), before);
            continue;
        }
        LinhaNova(*lines, held, row);
        const QList<SaleLines::TNewLine> added = held.NewLines();
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added.first().Item, c.held);
        ASSERT_EQ(lines->RecordCount(), before + 1);
        EXPECT_EQ(lines->FieldByName("COD_VENDAITEM")->AsInteger(), c.held);
        held.Change(c.held, {{"QTDE", 2.0}});
        EXPECT_DOUBLE_EQ(*held.NewLines().first().Qtde, 2);
    }
    lines->CancelUpdates();
}

// A pass with the line's rules handed the draft: the rules are the lines' own events, run on a
// row of the line's own (never on the lines), with the sources over the lines told of the row's
// changes; the lines show what the row came to before their after-step runs, so that it meets the
// lines as the document holds them; the save takes what the lines' own posts gave it. A rule that
// refuses leaves the lines and the draft as they were.
TEST_F(LinesDraft, APassWithTheLinesRulesRunsThemOnARowOfItsOwn)
{
    QStringList seen;
    TDataSet* const list = lines.get();
    auto on = [&](const char* what) {
        return [&seen, list, what](TDataSet* d) { seen << QLatin1String(what) + (d == list ? "@lines" : ""); };
    };
    lines->BeforeEdit = on("edit");
    lines->BeforeInsert = on("insert");
    lines->OnNewRecord = [&](TDataSet* d) {
        seen << "new";
        d->FieldByName("NOTA_FISCAL")->SetAsInteger(30);
        d->FieldByName("COD_VENDAITEM")->SetAsInteger(900);
    };
    lines->BeforePost = [&](TDataSet* d) {
        // The rule: a refusal over 100, else the commission follows the quantity.
        if (d->FieldByName("QTDE")->AsFloat() > 100) throw rtl::EAbort();
        d->FieldByName("COMISSAO")->SetAsFloat(d->FieldByName("QTDE")->AsFloat() / 10);
        seen << QStringLiteral("post%1").arg(d == list ? "@lines" : "");
    };
    lines->AfterPost = [&](TDataSet* d) {
        const QVariant key = d->FieldByName("COD_VENDAITEM")->Value();
        seen << "after-post, the lines show " + Value(lines->Lookup("COD_VENDAITEM", key, "COMISSAO"));
    };
    lines->BeforeDelete = on("delete");
    lines->AfterDelete = [&](TDataSet*) { seen << QStringLiteral("after-delete, %1 lines").arg(lines->RecordCount()); };
    TDataSource source(list);
    source.OnDataChange = [&](TDataSource* s, TField* f) {
        if (f && s->DataSet() != list) seen << "told " + f->FieldName();
    };
    using C = std::vector<TLinhaAlterada>;
    const struct {
        const char* name;
        std::function<void(SaleDocument::TLinesDraft*)> pass;
        QStringList seen; // through the document
        bool refused = false;
    } cases[] = {
        {"a change",
         [&](auto* d) {
             LinhasAltera(*lines, d, C{{301, {{"QTDE", 3.0}}}}, false);
         },
         {"edit", "told QTDE", "told COMISSAO", "post", "after-post, the lines show 0.3"}},
        {"a new line",
         [&](auto* d) {
             LinhasInclui(*lines, d, {{{"SERVICO", "LAPIS"}, {"QTDE", 4.0}, {"SEM_TAL", 1}}});
         },
         {"insert", "new", "told NOTA_FISCAL", "told COD_VENDAITEM", "told SERVICO", "told QTDE", "told COMISSAO",
          "post", "after-post, the lines show 0.4"}},
        {"a removal",
         [&](auto* d) {
             LinhasRemove(*lines, d, {300, 999});
         },
         {"delete", "after-delete, 2 lines"}},
        {"a stored column", [&](auto* d) { LinhaGuardada(*lines, d, 302, "QTDE_ENTREGUE", 1.0); }, {}},
        {"a rule's refusal",
         [&](auto* d) {
             LinhasAltera(*lines, d, C{{301, {{"QTDE", 101.0}}}}, false);
         },
         {"edit", "told QTDE"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines' own posts (no draft handed; the draft follows their cache).
        lines->CancelUpdates();
        seen.clear();
        if (c.refused) {
            EXPECT_THROW(c.pass(nullptr), rtl::EAbort);
            lines->Cancel();
        } else {
            c.pass(nullptr);
        }
        const std::vector<std::string> posted = Texts(draft.Edits(), draft.NewLines());
        // Through the document.
        lines->CancelUpdates();
        seen.clear();
        if (c.refused) {
            EXPECT_THROW(c.pass(&draft), rtl::EAbort);
        } else {
            c.pass(&draft);
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(Texts(draft.Edits(), draft.NewLines()), posted);
        EXPECT_FALSE(lines->UpdatesPending()) << "no cached change";
        EXPECT_EQ(lines->State(), dsBrowse);
        if (c.refused) { EXPECT_FALSE(draft.Pending()); }
    }
    // A source is not told while the lines' controls are disabled, as the lines' own would not be.
    lines->CancelUpdates();
    seen.clear();
    lines->DisableControls();
    LinhasAltera(*lines, &draft, C{{301, {{"QTDE", 3.0}}}}, false);
    lines->EnableControls();
    EXPECT_EQ(seen, (QStringList{"edit", "post", "after-post, the lines show 0.3"}));
    lines->CancelUpdates();
}

// A new line over the plan the form priced it by goes through the document's add-line: a row that
// holds every column of the plan's line gives the save what the bare hand-over gave (a null of the
// row clearing the plan's value); a plan over a promotion's maximum holds its rest after it, with
// its own key and amounts, shown last; a refused plan holds and shows nothing and says why.
TEST_F(LinesDraft, ANewLineOverItsPlanIsHeldByTheDocumentsAddLine)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, UNIDADE, STATUS) VALUES "
            "(2, 2, 'LAPIS', 5, 100, 'UN', 'ATIVO')");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (1, '2026-03-01', '2026-03-31', 4, 2, 2)");
    TDatabase& db = *st.db->Database();
    const SaleLines::TSaleSettings settings = SaleLines::TSaleSettings::Read(db, false);
    const SaleLines::TStationContext station;
    SaleDocument::TSaleDocument document;
    document.Header.NotaFiscal = 30;
    const struct {
        const char* name;
        double quantity;
        bool refused;
        QList<double> quantities; // of the lines held, in order
    } cases[] = {
        {"a line", 1, false, {1}},
        {"over the promotion's maximum", 3, false, {2, 1}},
        {"refused", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TLineRequest r;
        r.Code = "2";
        r.Quantity = c.quantity;
        r.Start = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        SaleLines::TLinePlan plan = SaleLines::Prepare(db, document, r, settings, station);
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        if (c.refused) {
            plan.Refusal = SaleLines::TRefusal::Stock;
            plan.Message = "QTDE INSUFICIENTE";
        }
        // The row as the form leaves it: every column of the plan's line, the description typed, the
        // CFOP cleared.
        const SaleLines::TColumns planned = SaleLines::LineColumns(plan);
        TScratchRow row;
        row.DefineFrom(*lines);
        row.StartNew();
        for (const auto& [column, value] : planned)
            if (TField* f = row.FindField(column)) f->SetValue(value);
        row.FieldByName("COD_VENDAITEM")->SetAsInteger(900);
        row.FieldByName("SERVICO")->SetAsString("LAPIS PRETO");
        row.FieldByName("COD_CFOP")->SetValue(QVariant());
        row.Post();
        SaleDocument::TLinesDraft bare;
        bare.AddsBy([this] { return Adding(); });
        const int before = lines->RecordCount();
        LinhaNova(*lines, bare, row);
        lines->DropShown();
        int key = 950;
        const QString refusal =
            LinhaNova(*lines, draft, row, {db, document, plan, settings, station, [&] { return ++key; }});
        EXPECT_EQ(refusal, c.refused ? "QTDE INSUFICIENTE" : "");
        EXPECT_FALSE(lines->UpdatesPending());
        const QList<SaleLines::TNewLine> held = draft.NewLines();
        ASSERT_EQ(held.size(), c.quantities.size());
        ASSERT_EQ(lines->RecordCount(), before + c.quantities.size());
        if (c.refused) continue;
        const std::vector<std::string> first = Texts({}, {held.first()});
        EXPECT_EQ(first, Texts({}, {bare.NewLines().first()}));
        for (qsizetype i = 0; i < held.size(); ++i) {
            EXPECT_EQ(*held[i].Item, i == 0 ? 900 : 950 + int(i));
            EXPECT_DOUBLE_EQ(*held[i].Qtde, c.quantities[i]);
            EXPECT_EQ(*held[i].Servico, "LAPIS PRETO");
            EXPECT_FALSE(held[i].Cfop);
        }
        lines->Last();
        EXPECT_EQ(lines->FieldByName("COD_VENDAITEM")->AsInteger(), *held.last().Item);
        EXPECT_DOUBLE_EQ(lines->FieldByName("QTDE")->AsFloat(), c.quantities.last());
        lines->CancelUpdates();
        EXPECT_FALSE(draft.Pending());
    }
}

} // namespace

namespace {

// The draft tells each line as it stands, and a change of a stored line it has not met reads the
// line from the view that shows the lines first: the edit is then over that line as read.
TEST(LinesDraftLines, EachLineAsItStandsAndALineNotMetReadFromTheView)
{
    const SaleLines::TColumns line300{{"COD_VENDAITEM", 300}, {"NOTA_FISCAL", 30}, {"QTDE", 2.0}, {"SERVICO", "A"}};
    const SaleLines::TColumns line301{{"COD_VENDAITEM", 301}, {"NOTA_FISCAL", 30}, {"QTDE", 4.0}, {"SERVICO", "B"}};
    const auto view = [&](int key) -> std::optional<SaleLines::TColumns> {
        if (key == 300) return line300;
        if (key == 301) return line301;
        if (key == 302) return line300; // a view that answers with another line
        return std::nullopt;
    };
    struct {
        const char* name;
        std::function<void(SaleDocument::TLinesDraft&)> edit;
        std::vector<QString> lines; // Lines(), in order
        std::vector<std::string> saved;
    } cases[] = {
        {"nothing met holds nothing", [](auto&) {}, {}, {}},
        {"a change by key reads the line from the view, then stands changed",
         [](auto& d) {
             d.Change(301, {{"QTDE", 5.0}});
         },
         {"COD_VENDAITEM=301,NOTA_FISCAL=30,QTDE=5,SERVICO=B"},
         {"edit 301 read[COD_VENDAITEM=301,NOTA_FISCAL=30,QTDE=4,SERVICO=B] qtde=5 []"}},
        {"a line read again from the view keeps its first reading and its change",
         [](auto& d) {
             d.Change(300, {{"QTDE", 3.0}});
             d.Change(300, {{"SERVICO", "C"}});
         },
         {"COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=3,SERVICO=C"},
         {"edit 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,SERVICO=A] qtde=3 servico=C []"}},
        {"stored lines in the order met, then the new ones as added; a removed one left out",
         [](auto& d) {
             SaleDocument::TLinesDraftHold::Add(d, {{"COD_VENDAITEM", 900}, {"QTDE", 1.0}});
             d.Cancel(301, 4, "ERRO");
             d.Change(300, {{"QTDE", 1.0}});
             SaleDocument::TLinesDraftHold::Add(d, {{"COD_VENDAITEM", 901}, {"QTDE", 2.0}});
             d.Remove(900);
         },
         {"COD_VENDAITEM=301,NOTA_FISCAL=30,QTDE=4,QTDECANCELADA=4,SERVICO=B,VENDAITEM_MOTIVOCANC=ERRO",
          "COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=1,SERVICO=A", "COD_VENDAITEM=901,QTDE=2"},
         {"edit 300 read[COD_VENDAITEM=300,NOTA_FISCAL=30,QTDE=2,SERVICO=A] qtde=1 []",
          "edit 301 read[COD_VENDAITEM=301,NOTA_FISCAL=30,QTDE=4,SERVICO=B] cancelada=4 motivo=ERRO []",
          "new 901 sale=0 qtde=2 []"}},
        {"a stored line removed by key is read from the view and removed over it",
         [](auto& d) { d.Remove(301); },
         {},
         {"removed 301 read[COD_VENDAITEM=301,NOTA_FISCAL=30,QTDE=4,SERVICO=B] []"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDocument::TLinesDraft d;
        d.ReadsFrom(view);
        c.edit(d);
        std::vector<QString> lines;
        for (const SaleLines::TColumns& l : d.Lines()) {
            lines.push_back(Columns(l));
            const std::optional<SaleLines::TColumns> one = d.Line(SaleDocument::LineKey(l));
            ASSERT_TRUE(one);
            EXPECT_EQ(Columns(*one), Columns(l));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(Texts(d.Edits(), d.NewLines()), c.saved);
    }
    // A line the view does not hold, or holds under another key, is refused, not made up; a line
    // removed stands no more.
    SaleDocument::TLinesDraft d;
    d.ReadsFrom(view);
    EXPECT_THROW(d.Change(303, {{"QTDE", 1.0}}), std::invalid_argument);
    EXPECT_THROW(d.Change(302, {{"QTDE", 1.0}}), std::invalid_argument);
    d.Remove(300);
    EXPECT_FALSE(d.Line(300));
    EXPECT_TRUE(d.Lines().empty());
    EXPECT_TRUE(d.Pending());
}

} // namespace
