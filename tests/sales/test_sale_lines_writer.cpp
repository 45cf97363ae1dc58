// The back office's commands over many lines: each computes its lines' changes as plain values
// (a commission, an expense spread, the lines made from the columns, a quantity on approval moved,
// a cancel), then writes them through the one writer of the lines, which reaches the document's
// draft of the lines whatever the command.

#include "platform/data/DBTables.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SaleDocumentDraft.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

namespace ID = CadVendaItensDados;

// The null test comes first because a null variant of type double would otherwise print as 0.0000,
// and a column written as null would look the same as one written as zero. Doubles take four
// decimals, so 1.67 reads 1.6700 in the expected texts, while whole numbers and strings print as
// they are.
QString WriterValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QStringLiteral("null");
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 4);
    return v.toString();
}

// The columns come by value, so sorting touches a copy and not the change under test. Passing
// false keeps the order in which the command listed them, which makes that order part of what a
// test checks.
QString WriterColumns(SaleLines::TColumns columns, bool sorted = true)
{
    // The comparison looks at the names alone, so the variants are never ordered against one
    // another.
    if (sorted)
        std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [name, value] : columns) out << name + QLatin1Char('=') + WriterValue(value);
    return out.join(QLatin1Char(','));
}

// The changes as "key:COLUMN=value,...", each line's columns in the order they are written.
std::vector<std::string> ChangeTexts(const std::vector<TLinhaAlterada>& changes)
{
    std::vector<std::string> out;
    for (const TLinhaAlterada& c : changes)
        out.push_back((c.Key.toString() + QLatin1Char(':') + WriterColumns(c.Columns, false)).toStdString());
    return out;
}

// Keys and values are two parallel lists: the value at one index belongs to the key at the same
// index. They are pushed together here, and a reader that filled only one of them would shift
// amounts onto the wrong lines.
TLinhasLidas<ID::TComissaoLida> CommissionsRead(std::initializer_list<std::pair<int, ID::TComissaoLida>> lines)
{
    TLinhasLidas<ID::TComissaoLida> read;
    for (const auto& [key, line] : lines) {
        read.Keys.push_back(key);
        read.Values.push_back(line);
    }
    return read;
}

TEST(SaleLinesWriter, TheCommandsTypedChangesOfTheLines)
{
    {
        SCOPED_TRACE("commissions");
        // In the data a line is its percentage, then its value sold. 5% of 33.33 is 1.6665,
        // written as 1.67. With shares of 3 and 2 the base of 100 falls to 95, and 10% of that is
        // 9.50. A percentage of 0 or -1 yields no change, whereas a value sold of zero still
        // yields one, with a commission of zero.
        const struct {
            const char* name;
            TLinhasLidas<ID::TComissaoLida> read;
            double pcVenda, pcIndicacao;
            std::vector<std::string> expected;
        } cases[] = {
            {"no employee's share: the percentage of the value sold, to the cent",
             CommissionsRead({{1, {5, rtl::Currency(33.33)}}}),
             0,
             0,
             {"1:COMISSAO=1.6700"}},
            {"the employees' shares come off the base first",
             CommissionsRead({{1, {10, rtl::Currency(100)}}}),
             3,
             2,
             {"1:COMISSAO=9.5000"}},
            {"a line without a percentage keeps its amount, the others are each written",
             CommissionsRead({{1, {0, rtl::Currency(50)}}, {2, {-1, rtl::Currency(50)}}, {3, {4, rtl::Currency(50)}}}),
             0,
             0,
             {"3:COMISSAO=2.0000"}},
            {"a line sold for nothing is written a zero commission",
             CommissionsRead({{7, {10, rtl::Currency()}}}),
             1,
             0,
             {"7:COMISSAO=0.0000"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(ChangeTexts(ID::Comissoes(c.read, c.pcVenda, c.pcIndicacao)), c.expected);
        }
    }
    {
        SCOPED_TRACE("expenses spread");
        // One unit per line makes the unit price the line's gross. The second figure is the
        // freight the line already holds before the spread, not the amount to be shared.
        auto line = [](double unit, double frete) {
            CadVendaMoneyRules::TRateioLine l;
            l.Qtde = 1;
            l.VlUnit = unit;
            l.Values[CadVendaMoneyRules::VlFrete] = rtl::Currency(frete);
            return l;
        };
        const struct {
            const char* name;
            double frete, bruto;
            std::vector<CadVendaMoneyRules::TRateioLine> lines;
            std::vector<std::string> expected;
        } cases[] = {
            {"the remainder on the first line, every pair written in its order",
             10,
             30,
             {line(10, 0), line(10, 0), line(10, 0)},
             {"1:BC_ICMS_ST=0.0000,VL_ICMS_SUBST=0.0000,VL_FRETE=3.3400,VL_SEGURO=0.0000,VL_OUTRAS_DESP=0.0000",
              "2:BC_ICMS_ST=0.0000,VL_ICMS_SUBST=0.0000,VL_FRETE=3.3300,VL_SEGURO=0.0000,VL_OUTRAS_DESP=0.0000",
              "3:BC_ICMS_ST=0.0000,VL_ICMS_SUBST=0.0000,VL_FRETE=3.3300,VL_SEGURO=0.0000,VL_OUTRAS_DESP=0.0000"}},
            {"a line already holding its share is left out",
             10,
             20,
             {line(10, 5), line(10, 0)},
             {"2:BC_ICMS_ST=0.0000,VL_ICMS_SUBST=0.0000,VL_FRETE=5.0000,VL_SEGURO=0.0000,VL_OUTRAS_DESP=0.0000"}},
            {"every line holding its share changes nothing", 10, 20, {line(10, 5), line(10, 5)}, {}},
            {"no gross to share by changes nothing", 10, 0, {line(10, 0)}, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            TLinhasLidas<CadVendaMoneyRules::TRateioLine> read;
            read.Values = c.lines;
            for (size_t i = 0; i < c.lines.size(); ++i) read.Keys.push_back(int(i + 1));
            // The amounts are placed by position, and the third place has to be the one VlFrete
            // indexes, since the lines above hold their freight there.
            const rtl::Currency amounts[CadVendaMoneyRules::RateioPairs] = {0, 0, rtl::Currency(c.frete), 0, 0};
            EXPECT_EQ(ChangeTexts(ID::Rateios(amounts, rtl::Currency(c.bruto), read)), c.expected);
        }
    }
    {
        SCOPED_TRACE("lines made from the columns");
        // The key and the mark are matched by position. A trailing blank does not matter, so "S "
        // counts as marked, but a null mark, an empty one and "N" do not, and those lines are not
        // returned for replacement.
        const struct {
            const char* name;
            QList<QVariant> keys, coluna;
            QList<QVariant> expected;
        } cases[] = {
            {"only the marked lines, in their order",
             {1, 2, 3},
             {QStringLiteral("S"), QVariant(), QStringLiteral("S ")},
             {1, 3}},
            {"a line typed by hand or marked otherwise stays", {1, 2}, {QStringLiteral("N"), QString()}, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(CadVendaConjuntos::LinhasDasColunas(c.keys, c.coluna), c.expected);
        }
    }
    {
        SCOPED_TRACE("a quantity on approval moved");
        auto text = [](const ID::TCondParte& p) {
            return QStringLiteral("%1 %2 %3")
                .arg(p.Lado == ID::TCondParte::Removidas ? "removed" : "live")
                .arg(p.Qtde)
                .arg(p.Parte ? "part" : "rest")
                .toStdString();
        };
        // The flag decides the side of the moved part: removed when true, live when false, with
        // the rest on the opposite side. Moving 0.4999 out of 1.5 must leave exactly 1.0001, so
        // neither part may be rounded to cents.
        const struct {
            const char* name;
            bool removing;
            double qtde, moving;
            std::vector<std::string> expected;
        } cases[] = {
            {"two of five removed: the rest stays live", true, 5, 2, {"removed 2 part", "live 3 rest"}},
            {"one of two returned: the rest stays removed", false, 2, 1, {"live 1 part", "removed 1 rest"}},
            {"a whole line removed leaves nothing behind", true, 3, 3, {"removed 3 part"}},
            {"a fraction, to the ten-thousandth", true, 1.5, 0.4999, {"removed 0.4999 part", "live 1.0001 rest"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const ID::TCondMovimento m = ID::MovimentoCondicional(c.removing, c.qtde, rtl::Currency(c.moving));
            std::vector<std::string> rows{text(m.Movida)};
            // The rest is optional and is absent when the whole quantity moves: 3 out of 3 gives
            // one row, not a second row with a quantity of zero.
            if (m.Resto) rows.push_back(text(*m.Resto));
            EXPECT_EQ(rows, c.expected);
        }
    }
    EXPECT_EQ(ChangeTexts({ID::Cancelada({QVariant(4), QVariant(2.5), {}})}),
              std::vector<std::string>{"4:QTDECANCELADA=2.5000"});
}

// The draft's edits as text: each edit's typed figures and further columns by name.
std::vector<std::string> WriterDraftTexts(const SaleDocument::TLinesDraft& draft)
{
    std::vector<std::string> out;
    // An amount that was not set prints nothing, while one set to zero prints as 0.0000, so a test
    // can tell an untouched figure from one cleared to zero.
    auto money = [](const char* name, const std::optional<rtl::Currency>& v) {
        return v ? QStringLiteral(" %1=%2").arg(QLatin1String(name), QString::number(v->ToDouble(), 'f', 4))
                 : QString();
    };
    for (const SaleLines::TLineEdit& e : draft.Edits())
        out.push_back((QStringLiteral("%1 %2").arg(e.Removed ? "removed" : "edit").arg(e.Item) +
                       (e.Qtdecancelada ? QStringLiteral(" cancelada=%1").arg(*e.Qtdecancelada) : QString()) +
                       money("desconto", e.Desconto) + money("vendido", e.VlVendido) + QStringLiteral(" [") +
                       WriterColumns(e.Columns) + QLatin1Char(']'))
                          .toStdString());
    // New lines are listed after the edits and removals whatever order the command worked in, and
    // the expected texts below follow that.
    for (const SaleLines::TNewLine& l : draft.NewLines())
        out.push_back(QStringLiteral("new %1 %2 [%3]")
                          .arg(l.Item.value_or(0))
                          .arg(l.Servico.value_or(QString()), WriterColumns(l.Columns))
                          .toStdString());
    return out;
}

// Sets up one sale with three stored lines, a cached dataset over them and a draft that follows
// this dataset. A command is given the dataset and the draft, and the tests read the outcome from
// the draft alone.
class SaleLinesWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The gross of 40 is that of the two visible lines of 20, so freight of 4 splits into 2
        // and 2. Both employee percentages are zero, which leaves the full value sold as the
        // commission base: 10% of 20 is 2.00 and 5% of 20 is 1.00.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, TOTAL_BRUTO, NOTA_VL_FRETE, "
                "FUNC_PC_VENDA, FUNC_PC_INDICACAO) VALUES (30, 'SAÍDA', 'N', 40, 4, 0, 0)");
        const struct {
            int key;
            double pc;
            const char* coluna;
        } rows[] = {{300, 10, "S"}, {301, 0, "S"}, {302, 5, "S"}};
        for (const auto& r : rows)
            st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, "
                    "VL_BRUTO, VL_VENDIDO, PC_COMISSAO, COMISSAO, COLUNA, BC_ICMS_ST, VL_ICMS_SUBST, VL_FRETE, "
                    "VL_SEGURO, VL_OUTRAS_DESP) VALUES (?, 30, 1, 'CANETA', 2, 10, 20, 20, ?, 0, ?, 0, 0, 0, 0, 0)",
                    {r.key, r.pc, r.coluna ? QVariant(QString::fromLatin1(r.coluna)) : QVariant()});
        // A cancelled line is hidden: the commands reach the two lines of 20 the screen shows.
        st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 2 WHERE COD_VENDAITEM = 301");
        // The line dataset as the document screen makes it: handed over, cached, cancelled lines hidden.
        lines.reset(CadVendaConjuntos::NovaTabela(*st.db->Database(),
                                                  {"tbVendaItem", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", nullptr,
                                                   "QTDECANCELADA IS NULL", true,
                                                   CadVendaConjuntos::TLinhas::VistaGravada, true},
                                                  nullptr));
        lines->Open();
        CadVendaColeta::SegueLinhas(*lines, draft);
        // The add-line's document as the screen gives it: sale 30, keys from the lines' generator.
        draft.AddsBy([this] {
            SaleDocument::TLinesDraft::TAddLine a;
            a.Db = st.db->Database();
            a.Document.Header.NotaFiscal = 30;
            // The lambda takes its own copy of the database pointer, because the structure it is
            // stored in is a local that is returned by value. A reference to that local would
            // dangle by the time a key is asked for.
            a.Keys = [db = a.Db] { return int(db->GenId(QStringLiteral("GEN_VENDAITEM_ID"))); };
            return a;
        });
        // The header is read once and serves the whole table of cases. The commission and freight
        // commands take the sale's percentages, freight and gross from it.
        header = std::make_unique<TQuery>(st.db->Database());
        header->SQL.SetText("SELECT * FROM VENDA WHERE NOTA_FISCAL = 30");
        header->Open();
    }
    // Members are destroyed in reverse order, so the station goes last, after the dataset and the
    // query that were created on its database. Declaring it lower down would reverse that.
    TStation st;
    SaleDocument::TLinesDraft draft; // outlives the dataset it follows
    std::unique_ptr<TTable> lines;
    std::unique_ptr<TQuery> header;
};

TEST_F(SaleLinesWrites, EachCommandsChangesReachTheDocumentsDraftByTheLinesKeys)
{
    const struct {
        const char* name;
        std::function<void(TDataSet&, SaleDocument::TLinesDraft&, TDataSet&)> command;
        // The draft keeps what differs from the line as read. After the freight command it shows
        // VL_FRETE alone, as the other four amounts were zero and stay zero.
        std::vector<std::string> saved;
    } cases[] = {
        {"the commissions of the lines with a percentage",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet& h) { ID::GravaComissoes(l, &d, h); },
         {"edit 300 [COMISSAO=2.0000]", "edit 302 [COMISSAO=1.0000]"}},
        {"the freight spread by the lines' gross",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet& h) { ID::Rateia(h, l, &d); },
         {"edit 300 [VL_FRETE=2.0000]", "edit 302 [VL_FRETE=2.0000]"}},
        {"a change written by key, a key no line holds passed over",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet&) {
             // The discount and the value sold land in the edit's typed figures, which is why the
             // bracket of further columns is empty. Key 999 matches no line and leaves no trace,
             // yet the change to 302 beside it is still written.
             LinhasAltera(l, &d, {{302, {{"DESCONTO", 1.0}, {"VL_VENDIDO", 19.0}}}, {999, {{"DESCONTO", 1.0}}}}, true);
         },
         {"edit 302 desconto=1.0000 vendido=19.0000 []"}},
        {"the column lines replaced, the hidden line left alone",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet&) {
             CadVendaConjuntos::LancaColunas(
                 l, &d, {{{"NOTA_FISCAL", 30}, {"COD_VENDAITEM", 310}, {"SERVICO", "PILAR"}, {"COLUNA", "S"}}});
         },
         {"removed 300 []", "removed 302 []", "new 310 PILAR [COLUNA=S]"}},
        {"a delivered total stored by its routine is the line as read: the same value after it is nothing",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet&) {
             EXPECT_TRUE(LinhaGuardada(l, &d, 302, "QTDE_ENTREGUE", 1.0));
             EXPECT_FALSE(LinhaGuardada(l, &d, 999, "QTDE_ENTREGUE", 1.0));
             LinhasAltera(l, &d, {{302, {{"QTDE_ENTREGUE", 1.0}}}, {300, {{"QTDE_ENTREGUE", 1.0}}}}, true);
         },
         {"edit 300 [QTDE_ENTREGUE=1.0000]"}},
        {"lines added then one removed, the new one forgotten",
         [](TDataSet& l, SaleDocument::TLinesDraft& d, TDataSet&) {
             LinhasInclui(l, &d,
                          {{{"NOTA_FISCAL", 30}, {"COD_VENDAITEM", 311}, {"SERVICO", "VIGA"}, {"SEM_COLUNA", 1}},
                           {{"NOTA_FISCAL", 30}, {"COD_VENDAITEM", 312}, {"SERVICO", "LAJE"}}});
             LinhasRemove(l, &d, {311, 300});
         },
         {"removed 300 []", "new 312 LAJE []"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one dataset, so the edits of the previous case are dropped first. The
        // assertion shows that cancelling on the dataset also empties the draft; if it did not,
        // the expected texts of the later cases would mean nothing, and the test stops there.
        lines->CancelUpdates();
        ASSERT_FALSE(draft.Pending());
        c.command(*lines, draft, *header);
        EXPECT_EQ(WriterDraftTexts(draft), c.saved);
    }
    lines->CancelUpdates();
}

} // namespace
