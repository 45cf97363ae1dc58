// The document's header and its other rows as it holds them between the edits and the save. A
// detail dataset and a header built as the document screen builds them are edited as the screen
// edits them; what the document holds is what their cached rows handed the save before, and
// every sequence of edits comes to the same rows.

#include "platform/data/DBTables.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleDocumentSave.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// A namespace of its own: the unity build joins this file with others that have helpers of the
// same names.
namespace rowsdraft {

QString Value(const QVariant& v) { return v.isNull() || !v.isValid() ? QStringLiteral("null") : v.toString(); }

QString Columns(QList<QPair<QString, QVariant>> columns)
{
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [name, value] : columns) out << name + QLatin1Char('=') + Value(value);
    return out.join(QLatin1Char(','));
}

// Each change as text, in the order given.
std::vector<std::string> Texts(const std::vector<TPendingChange>& changes)
{
    std::vector<std::string> out;
    for (const TPendingChange& c : changes)
        out.push_back((QString::number(int(c.Kind)) + QStringLiteral(" read[") + Columns(c.Read) +
                       QStringLiteral("] values[") + Columns(c.Values) + QLatin1Char(']'))
                          .toStdString());
    return out;
}

struct TStep {
    enum TKind { Add, Set, Delete, Stored, Hide } Kind;
    int Key;
    const char* Column = nullptr;
    QVariant Value = {};
};

class RowsDraft : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, NR_PARCELAS, OBSERVACAO) VALUES (30, "
                "'SAÍDA', 'N', 1, 'ENTREGAR CEDO')");
        for (int key : {70, 71, 72})
            st.Exec("INSERT INTO CAD_FRETE (FRETE_CODIGO, NOTA_FISCAL, FRETE_VALOR, FRETE_MODALIDADE) VALUES (?, 30, "
                    "12.5, 'RODOVIARIO')",
                    {key});
        // The freight as the document screen makes it: cached, the rows of the document.
        freight.reset(CadVendaConjuntos::NovaTabela(*st.db->Database(),
                                                    {"tbFrete", "CAD_FRETE", "NOTA_FISCAL", nullptr, nullptr, false,
                                                     CadVendaConjuntos::TLinhas::Proprias, true},
                                                    nullptr));
        // The header as the screen holds it while its save posts it: on one document, cached.
        header.reset(CadVendaConjuntos::NovaTabela(*st.db->Database(),
                                                   {"tbClientes", "VENDA", "NOTA_FISCAL", nullptr, "NOTA_FISCAL=30",
                                                    true, CadVendaConjuntos::TLinhas::VistaGravada, true},
                                                   nullptr));
        freight->Open();
        header->Open();
        CadVendaColeta::SegueDocumento(*header, {freight.get()}, drafts);
    }
    const SaleDocument::TRowsDraft& Draft() const { return *drafts.De(freight.get()); }
    void Run(const TStep& s)
    {
        TDataSet& f = *freight;
        if (s.Kind == TStep::Add) {
            f.Append();
            f.FieldByName("FRETE_CODIGO")->SetAsInteger(s.Key);
            f.FieldByName("NOTA_FISCAL")->SetAsInteger(30);
            f.FieldByName("FRETE_VALOR")->SetAsFloat(8);
            f.Post();
            return;
        }
        if (s.Kind == TStep::Hide) {
            f.SetFilter(QStringLiteral("FRETE_CODIGO<>%1").arg(s.Key));
            f.SetFiltered(true);
            return;
        }
        ASSERT_TRUE(f.Locate("FRETE_CODIGO", s.Key)) << s.Key;
        switch (s.Kind) {
        case TStep::Set:
            f.Edit();
            f.FieldByName(s.Column)->SetValue(s.Value);
            f.Post();
            break;
        case TStep::Delete: f.Delete(); break;
        case TStep::Stored: f.SetStoredValue(f.FieldByName(s.Column), s.Value); break;
        default: break;
        }
    }
    TStation st;
    CadVendaColeta::TRascunhos drafts; // outlives the datasets it follows
    std::unique_ptr<TTable> freight, header;
};

// Whatever the edits, the freight rows the document holds are the changes the dataset's cache
// would hand over, row for row and in its order.
TEST_F(RowsDraft, EverySequenceOfEditsGivesWhatTheCachedRowsGave)
{
    using S = TStep;
    const struct {
        const char* name;
        std::vector<TStep> steps;
        size_t changes; // rows the save writes
    } cases[] = {
        {"a row added", {{S::Add, 90}}, 1},
        {"a row added then changed is one new row", {{S::Add, 90}, {S::Set, 90, "FRETE_VALOR", 9.5}}, 1},
        {"a new row's column cleared is not written", {{S::Add, 90}, {S::Set, 90, "FRETE_VALOR", QVariant()}}, 1},
        {"a new row removed is nothing", {{S::Add, 90}, {S::Set, 90, "FRETE_VALOR", 9.5}, {S::Delete, 90}}, 0},
        {"a stored row changed twice is one change over the row as read",
         {{S::Set, 71, "FRETE_VALOR", 13.0},
          {S::Set, 71, "FRETE_MODALIDADE", "AEREO"},
          {S::Set, 71, "FRETE_VALOR", 14.0}},
         1},
        {"a stored row changed back is nothing",
         {{S::Set, 71, "FRETE_VALOR", 13.0}, {S::Set, 71, "FRETE_VALOR", 12.5}},
         0},
        {"a stored row changed then removed goes over the row as read",
         {{S::Set, 72, "FRETE_VALOR", 1.0}, {S::Delete, 72}},
         1},
        {"removals first, in the order they went",
         {{S::Set, 70, "FRETE_VALOR", 2.0}, {S::Delete, 72}, {S::Add, 90}, {S::Delete, 71}},
         4},
        {"two new rows alike, one changed",
         {{S::Add, 90}, {S::Add, 91}, {S::Set, 91, "FRETE_CODIGO", 90}, {S::Set, 90, "FRETE_VALOR", 3.0}},
         2},
        {"a value stored by a statement of its own is no change",
         {{S::Set, 70, "FRETE_VALOR", 2.0}, {S::Stored, 70, "FRETE_VALOR", 2.0}},
         0},
        {"a value stored over a changed row leaves its other change",
         {{S::Set, 70, "FRETE_VALOR", 2.0},
          {S::Set, 70, "FRETE_MODALIDADE", "AEREO"},
          {S::Stored, 70, "FRETE_VALOR", 2.0}},
         1},
        {"a value stored over a new row is written with it", {{S::Add, 90}, {S::Stored, 90, "FRETE_CFOP", 5353}}, 1},
        {"a row filtered out keeps its change", {{S::Set, 71, "FRETE_VALOR", 4.0}, {S::Hide, 71}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freight->SetFiltered(false);
        freight->CancelUpdates();
        EXPECT_FALSE(Draft().Pending());
        for (const TStep& s : c.steps) Run(s);
        const std::vector<TPendingChange> cached = freight->PendingChanges();
        EXPECT_EQ(Texts(Draft().Changes()), Texts(cached));
        EXPECT_EQ(Draft().Changes().size(), c.changes);
        EXPECT_EQ(Draft().Pending(), c.changes > 0);
    }
    // A save's end keeps nothing to write; a dataset closed neither.
    freight->SetFiltered(false);
    Run({TStep::Set, 70, "FRETE_VALOR", 6.0});
    freight->CommitUpdates();
    EXPECT_FALSE(Draft().Pending());
    Run({TStep::Set, 71, "FRETE_VALOR", 6.0});
    freight->Close();
    EXPECT_FALSE(Draft().Pending());
}

// The header's change for the save is the one its cached post gave, and a column written to the
// document alone joins it: over the header as read, whether or not a post told it.
TEST_F(RowsDraft, TheHeadersChangeIsItsPostsAndWhatTheDocumentAloneWasGiven)
{
    auto text = [](const std::optional<SaleDocument::THeaderDraft::TEdit>& e) -> std::string {
        if (!e) return "none";
        return ((e->New ? QStringLiteral("new") : QStringLiteral("change")) + QStringLiteral(" read[") +
                Columns(e->Read) + QStringLiteral("] values[") + Columns(e->Values) + QLatin1Char(']'))
            .toStdString();
    };
    auto posted = [&] {
        const std::vector<TPendingChange> c = header->PendingChanges();
        if (c.empty()) return std::string("none");
        return text(SaleDocument::THeaderDraft::TEdit{c.front().Kind == usInserted, c.front().Read, c.front().Values});
    };
    auto edit = [&](const char* column, const QVariant& value) {
        header->Edit();
        header->FieldByName(column)->SetValue(value);
        header->Post();
    };
    const SaleDocument::THeaderDraft& draft = drafts.Cabecalho;
    // The header's posts: one column, then two more over it, one of them the blob.
    edit("NR_PARCELAS", 2);
    EXPECT_EQ(text(draft.Edit()), posted());
    edit("OBSERVACAO", "ENTREGAR TARDE");
    edit("NR_PARCELAS", 3);
    EXPECT_EQ(text(draft.Edit()), posted());
    // Changed back as read: nothing to write.
    edit("NR_PARCELAS", 1);
    edit("OBSERVACAO", "ENTREGAR CEDO");
    EXPECT_EQ(text(draft.Edit()), "none");
    EXPECT_EQ(posted(), "none");
    header->CancelUpdates();

    // Written to the document alone: the header's row and its cache do not hold it.
    drafts.Cabecalho.Set({{"OBSERVACAO", QStringLiteral("PORTÃO AZUL")}});
    EXPECT_EQ(posted(), "none");
    const std::optional<SaleDocument::THeaderDraft::TEdit> alone = draft.Edit();
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->New);
    EXPECT_EQ(Columns(alone->Values).toStdString(), "OBSERVACAO=PORTÃO AZUL");
    EXPECT_TRUE(Columns(alone->Read).contains("NR_PARCELAS=1")) << Columns(alone->Read).toStdString();
    EXPECT_EQ(header->FieldByName("OBSERVACAO")->AsString(), "ENTREGAR CEDO");
    // With a post of another column: both, over the header as read.
    edit("NR_PARCELAS", 2);
    const std::optional<SaleDocument::THeaderDraft::TEdit> both = draft.Edit();
    ASSERT_TRUE(both);
    EXPECT_EQ(Columns(both->Values).toStdString(), "NR_PARCELAS=2,OBSERVACAO=PORTÃO AZUL");
    EXPECT_TRUE(Columns(both->Read).contains("NR_PARCELAS=1")) << Columns(both->Read).toStdString();
    // The cache given up gives up what the document alone held too.
    header->CancelUpdates();
    EXPECT_EQ(text(draft.Edit()), "none");

    // A new header: its columns with a value, those written to the document alone over them.
    header->Append();
    header->FieldByName("NOTA_FISCAL")->SetAsInteger(31);
    header->FieldByName("NR_PARCELAS")->SetAsInteger(4);
    header->Post();
    EXPECT_EQ(text(draft.Edit()), posted());
    drafts.Cabecalho.Set({{"NR_PARCELAS", QVariant()}, {"OBSERVACAO", QStringLiteral("NOVA")}});
    const std::optional<SaleDocument::THeaderDraft::TEdit> added = draft.Edit();
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->New);
    EXPECT_EQ(Columns(added->Values).toStdString(), "NOTA_FISCAL=31,OBSERVACAO=NOVA");
    header->CancelUpdates();
}

// A detail marked a view takes no write of its own, and the details' writer gives the document the
// same rows the dataset's cache gave for the same edits; a cancel shows the rows as read again and
// gives the draft up.
TEST_F(RowsDraft, TheWritersEditsOfAViewGiveWhatTheCachedRowsGave)
{
    CadVendaColeta::TRascunhos viewDrafts;
    std::unique_ptr<TTable> shown(CadVendaConjuntos::NovaTabela(
        *st.db->Database(),
        {"tbFrete", "CAD_FRETE", "NOTA_FISCAL", nullptr, nullptr, false, CadVendaConjuntos::TLinhas::Proprias, true},
        nullptr));
    shown->Open();
    CadVendaColeta::SegueDocumento(*header, {shown.get()}, viewDrafts);
    shown->SetViewOnly(true);
    const SaleDocument::TRowsDraft& held = *viewDrafts.De(shown.get());
    const struct {
        const char* name;
        std::function<void(TDataSet&)> write;
    } refused[] = {
        {"edit", [](TDataSet& d) { d.Edit(); }},
        {"append", [](TDataSet& d) { d.Append(); }},
        {"insert", [](TDataSet& d) { d.Insert(); }},
        {"delete", [](TDataSet& d) { d.Delete(); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            c.write(*shown);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "tbFrete: o conjunto de dados apenas mostra os registros; não aceita inclusão, "
                                   "alteração nem exclusão");
        }
        EXPECT_EQ(shown->State(), dsBrowse);
        EXPECT_FALSE(held.Pending());
    }
    const auto write = [&](const TStep& s) {
        TDataSet& f = *shown;
        if (s.Kind == TStep::Add) {
            CadVendaDetalhes::Acrescenta(viewDrafts, f,
                                         {{"FRETE_CODIGO", s.Key}, {"NOTA_FISCAL", 30}, {"FRETE_VALOR", 8.0}});
            return;
        }
        ASSERT_TRUE(f.Locate("FRETE_CODIGO", s.Key)) << s.Key;
        if (s.Kind == TStep::Set) CadVendaDetalhes::Altera(viewDrafts, f, {{QLatin1String(s.Column), s.Value}});
        else if (s.Kind == TStep::Delete) CadVendaDetalhes::Remove(viewDrafts, f);
        else if (s.Kind == TStep::Stored) f.SetStoredValue(f.FieldByName(s.Column), s.Value);
    };
    using S = TStep;
    const struct {
        const char* name;
        std::vector<TStep> steps;
        int shownRows;
    } cases[] = {
        {"a row added", {{S::Add, 90}}, 4},
        {"a row added then changed", {{S::Add, 90}, {S::Set, 90, "FRETE_VALOR", 9.5}}, 4},
        {"a new row's column cleared", {{S::Add, 90}, {S::Set, 90, "FRETE_VALOR", QVariant()}}, 4},
        {"a new row removed", {{S::Add, 90}, {S::Delete, 90}}, 3},
        {"a stored row changed twice",
         {{S::Set, 71, "FRETE_VALOR", 13.0},
          {S::Set, 71, "FRETE_MODALIDADE", "AEREO"},
          {S::Set, 71, "FRETE_VALOR", 14.0}},
         3},
        {"a stored row changed back", {{S::Set, 71, "FRETE_VALOR", 13.0}, {S::Set, 71, "FRETE_VALOR", 12.5}}, 3},
        {"a stored row changed then removed", {{S::Set, 72, "FRETE_VALOR", 1.0}, {S::Delete, 72}}, 2},
        {"removals first", {{S::Set, 70, "FRETE_VALOR", 2.0}, {S::Delete, 72}, {S::Add, 90}, {S::Delete, 71}}, 2},
        {"a value stored over a changed row",
         {{S::Set, 70, "FRETE_VALOR", 2.0},
          {S::Set, 70, "FRETE_MODALIDADE", "AEREO"},
          {S::Stored, 70, "FRETE_VALOR", 2.0}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (TDataSet* d : {static_cast<TDataSet*>(freight.get()), static_cast<TDataSet*>(shown.get())})
            d->CancelUpdates();
        for (const TStep& s : c.steps) {
            Run(s);
            write(s);
        }
        EXPECT_EQ(Texts(held.Changes()), Texts(freight->PendingChanges()));
        EXPECT_FALSE(shown->UpdatesPending());
        EXPECT_EQ(shown->RecordCount(), c.shownRows);
        // Given up: the rows as read again, nothing held.
        shown->CancelUpdates();
        EXPECT_FALSE(held.Pending());
        EXPECT_EQ(shown->RecordCount(), 3);
        ASSERT_TRUE(shown->Locate("FRETE_CODIGO", 71));
        EXPECT_EQ(shown->FieldByName("FRETE_VALOR")->AsFloat(), 12.5);
        EXPECT_EQ(shown->FieldByName("FRETE_MODALIDADE")->AsString(), "RODOVIARIO");
    }
    // A dataset the document does not follow is refused, and shows nothing new.
    CadVendaColeta::TRascunhos none;
    EXPECT_THROW(CadVendaDetalhes::Acrescenta(none, *shown, {{"FRETE_CODIGO", 95}}), EDatabaseError);
    EXPECT_EQ(shown->RecordCount(), 3);
    freight->CancelUpdates();
}

} // namespace rowsdraft
