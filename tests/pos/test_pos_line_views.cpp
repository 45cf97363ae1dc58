// The point of sale's line views over bare widgets: a refused line's status, code, focus and message
// (held while the line's store is open), the sale list's status line, its "Devolução" box and a
// result that stored nothing, and the entry fields' stops and focus rule.

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "pos/PosLineQuestions.h"
#include "pos/PosPricePreview.h"
#include "pos/PosSaleList.h"
#include "pos/cadVendaMercadoCamposEntrada.h"
#include "pos/cadVendaMercadoLista.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

namespace VML = cadVendaMercadoLinha;

// The widgets the views are shown with, under one parent.
struct LineWidgets {
    TPanel parent{nullptr};
    TEdit code{&parent}, quantity{&parent}, seller{&parent};
    TDBEdit table{&parent}, comanda{&parent}, identification{&parent};
    TCheckBox cash{&parent}, returned{&parent};
    TPanel header{&parent}, status{&parent}, banner{&parent}, delivery{&parent};
    TLabel sellerName{&parent}, rest{&parent}, paid{&parent}, customer{&parent};
    TLabel name{&parent}, stock{&parent}, value{&parent};
    TTimer timer{&parent};
    TImage photo{&parent}, picture{&parent};
    TDBRadioGroup kind{&parent};
    TPosItemList list{&parent};
    const bool named = Named();
    TDatabase db;
    TPosPricePreview preview{parent, db,
                             TPosPricePreview::TCalls{.Code = [this] { return code.Text(); },
                                                      .Quantity = [this] { return quantity.Text(); },
                                                      .Read = [](const cadVendaMercadoDados::TPreview&) {},
                                                      .Shown = [] {}}};
    int marks = 0; // dialog marks taken

    bool Named()
    {
        const std::pair<QObject*, const char*> names[] = {
            {&timer, "Timer1"}, {&name, "Label45"}, {&stock, "Label44"}, {&value, "Label5"}};
        for (const auto& [widget, n] : names) widget->setObjectName(QString::fromLatin1(n));
        return true;
    }
    std::function<std::shared_ptr<void>()> Mark()
    {
        return [this] {
            ++marks;
            return std::shared_ptr<void>();
        };
    }
};

struct QuestionsView : LineWidgets {
    bool storing = false;
    QList<std::pair<TColor, std::optional<QString>>> shown;
    QList<VML::TFocusTarget> focused;
    TPosLineQuestions questions{parent, db,
                                TPosLineQuestionsUi{nullptr, nullptr, nullptr, &preview, &code, &quantity, &cash,
                                                    &returned, &kind, &list, &banner, &table, &comanda, &identification,
                                                    &seller, &sellerName},
                                Host()};

    TPosLineQuestionsHost Host()
    {
        TPosLineQuestionsHost h;
        h.Mark = Mark();
        h.Storing = [this] { return storing; };
        h.Status = [this](TColor c, const std::optional<QString>& t) { shown << std::make_pair(c, t); };
        h.Control = [this](VML::TFocusTarget t) -> TControl* {
            focused << t;
            return nullptr;
        };
        return h;
    }
};

// A refusal colours the status line (red with a caption or when it asks so), empties the code
// when it asks, sends the focus where it names and aborts; its message is told at once as a
// warning, or, while the line's store is open, once the preparation ended, as an error.
TEST(PosLineQuestionsView, ARefusalTellsItsMessageAtOnceOrOnceTheLinesStoreEnded)
{
    using F = VML::TFocusTarget;
    const struct {
        const char* name;
        VML::TRefusal refusal;
        bool storing;
        TColor colour;
        bool codeCleared;
        TMsgDlgType told; // mtCustom: no message
    } cases[] = {
        {"caption", VML::CaptionRefusal(QStringLiteral("PRODUTO INATIVO")), false, clRed, true, mtCustom},
        {"caption kept code", VML::CaptionRefusal(QStringLiteral("SEM PREÇO"), false), false, clRed, false, mtCustom},
        {"message", VML::MessageRefusal(QStringLiteral("Estoque insuficiente")), false, clWhite, false, mtWarning},
        {"red message", VML::MessageRefusal(QStringLiteral("Estoque insuficiente"), true), false, clRed, false,
         mtWarning},
        {"message while storing", VML::MessageRefusal(QStringLiteral("Estoque insuficiente")), true, clWhite, false,
         mtError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcltest::Reset();
        QuestionsView v;
        v.storing = c.storing;
        v.code.SetText(QStringLiteral("789"));
        VML::TRefusal r = c.refusal;
        r.Focus = F::Quantity;
        const bool told = c.told != mtCustom;
        if (told && !c.storing) vcltest::ExpectDialog(r.Message);
        EXPECT_THROW(v.questions.Refuse(r), rtl::EAbort);
        ASSERT_EQ(v.shown.size(), 1);
        EXPECT_EQ(v.shown[0].first, c.colour);
        EXPECT_EQ(v.shown[0].second, r.PanelText());
        EXPECT_EQ(v.code.Text().isEmpty(), c.codeCleared);
        EXPECT_EQ(v.focused, QList<F>{F::Quantity});
        EXPECT_EQ(vcltest::ShownDialogs().size(), told && !c.storing ? 1u : 0u);
        // The preparation ends: a held message is told now, and only once.
        TQuery line(&v.db);
        if (told && c.storing) vcltest::ExpectDialog(r.Message);
        v.questions.Refused(line);
        v.questions.Refused(line);
        ASSERT_EQ(vcltest::ShownDialogs().size(), told ? 1u : 0u);
        if (told) { EXPECT_EQ(vcltest::ShownDialogs()[0].Type, c.told); }
        vcltest::Verify();
    }
}

struct SaleListView : LineWidgets {
    TPosSaleList sale{db,
                      TPosSaleListUi{nullptr, nullptr, &list, &rest, &paid, &status, &customer, &photo, &picture, &kind,
                                     &delivery, &cash, &returned},
                      [](const QString&) { return QString(); }, [](const QString&) { return QString(); }, Mark()};
};

// The status line takes its colour with white text on red and black on any other, and its caption
// only when one is given.
TEST(PosSaleListView, TheStatusLineTakesItsColourItsTextsAndACaptionWhenGiven)
{
    const struct {
        TColor colour;
        std::optional<QString> caption;
        const char* shows;
        TColor text;
    } cases[] = {
        {clRed, QStringLiteral("PRODUTO NÃO CADASTRADO"), "PRODUTO NÃO CADASTRADO", clWhite},
        {clLime, QStringLiteral("1 X ÁGUA"), "1 X ÁGUA", clBlack},
        {clWhite, std::nullopt, "CAIXA ABERTO", clBlack},
        {clRed, std::nullopt, "CAIXA ABERTO", clWhite},
    };
    for (const auto& c : cases) {
        SaleListView v;
        v.status.SetCaption(QStringLiteral("CAIXA ABERTO"));
        v.sale.Status(c.colour, c.caption);
        EXPECT_EQ(v.status.Caption(), QString::fromUtf8(c.shows));
        EXPECT_EQ(v.status.Color(), c.colour);
        EXPECT_EQ(v.status.Font().Color(), c.text) << c.shows;
    }
}

// A code looked up shows "BUSCANDO..."; refused, the status line gets its caption back unless the
// refusal named itself there.
TEST(PosSaleListView, ARefusedLookUpGivesTheStatusBackUnlessTheRefusalNamedItself)
{
    const struct {
        const char* refusal; // empty: none named itself
        const char* after;
    } cases[] = {{"", "CAIXA ABERTO"}, {"PRODUTO NÃO CADASTRADO", "PRODUTO NÃO CADASTRADO"}};
    for (const auto& c : cases) {
        SaleListView v;
        v.status.SetCaption(QStringLiteral("CAIXA ABERTO"));
        const QString before = v.sale.Searching();
        EXPECT_EQ(v.status.Caption(), "BUSCANDO...");
        if (*c.refusal) v.sale.Status(clRed, QString::fromUtf8(c.refusal));
        v.sale.SearchRefused(before);
        EXPECT_EQ(v.status.Caption(), QString::fromUtf8(c.after));
    }
}

// The sale's first line takes "Devolução" away unless it was ticked; a result that stored nothing
// is told under the screen's mark and stops the entry; a stored one says nothing.
TEST(PosSaleListView, TheFirstLineKeepsAReturnTickedAndAResultNotStoredStopsTheEntry)
{
    for (const bool ticked : {false, true}) {
        SaleListView v;
        v.returned.SetChecked(ticked);
        v.returned.SetVisible(true);
        v.sale.FirstLine();
        EXPECT_EQ(v.returned.Visible(), ticked);
        EXPECT_EQ(v.returned.Enabled(), ticked);
    }
    vcltest::Reset();
    SaleListView v;
    v.sale.Unstored(SaleLines::TLineResult{});
    SaleLines::TLineResult failed;
    failed.Refusal = SaleLines::TRefusal::Failed;
    failed.Message = QStringLiteral("Erro ao gravar o item");
    vcltest::ExpectDialog(failed.Message);
    EXPECT_THROW(v.sale.Unstored(failed), rtl::EAbort);
    EXPECT_EQ(v.marks, 1);
    vcltest::Verify();
}

struct EntryFocusView : LineWidgets {
    QList<VML::TEntryMove> moves;
    bool onlyTables = false, tableFocused = false;
    TPosEntryFields fields{TPosEntryWidgets{&code, &quantity, &table, &preview, &parent, nullptr, &header, &table,
                                            &identification, &comanda, &seller},
                           Host()};

    TPosEntryHost Host()
    {
        TPosEntryHost h;
        h.Focus = [this](VML::TEntryMove m) { moves << m; };
        h.OpenLine = [] {};
        h.Mark = Mark();
        h.OnlyTables = [this] { return onlyTables; };
        h.FocusTable = [this] { tableFocused = true; };
        return h;
    }
};

// A line rung up while the screen starts stops silently; a code with a comma goes to the quantity;
// a weight not yet stable is waited for; no code sends the focus on; any other code goes on.
TEST(PosEntryFieldsView, ALineStopsWhileStartingForACommaAnUnstableWeightOrNoCode)
{
    using S = cadVendaMercadoEntrada::TEntryStop;
    using M = VML::TEntryMove;
    const struct {
        bool starting, weighing;
        const char* code;
        S stop;
        const char* quantity; // after the stop
        bool moved, told;
    } cases[] = {
        {true, false, "789", S::StartingUp, "1", false, false}, {false, false, "2,5", S::Swap, "2,5", false, false},
        {false, true, "789", S::Weighing, "1", false, true},    {false, false, " ", S::NoCode, "1", true, false},
        {false, false, "789", S::None, "1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        vcltest::Reset();
        EntryFocusView v;
        v.quantity.SetText(QStringLiteral("1"));
        v.code.SetText(QString::fromUtf8(c.code));
        v.timer.SetEnabled(true);
        if (c.told) vcltest::ExpectDialog(QStringLiteral("Aguarde o peso estabilizar!"));
        EXPECT_EQ(v.fields.Stops(c.starting, v.code.Text(), c.weighing), c.stop);
        EXPECT_FALSE(v.timer.Enabled()); // no preview comes
        EXPECT_EQ(v.quantity.Text(), QString::fromUtf8(c.quantity));
        EXPECT_EQ(v.moves, c.moved ? QList<M>{M::NoCode} : QList<M>{});
        EXPECT_EQ(v.marks, c.told ? 1 : 0);
        vcltest::Verify();
    }
}

// A line asked for with no code while the table field is shown goes to the table field through
// the screen (which leaves the code and quantity white); every other move takes the field the
// rule names, and the fields the rule reads are the header's as shown.
TEST(PosEntryFieldsView, NoCodeGoesToTheTableFieldThroughTheScreen)
{
    const struct {
        bool tableShown;
        VML::TEntryMove move;
        bool throughScreen;
    } cases[] = {{true, VML::TEntryMove::NoCode, true},
                 {false, VML::TEntryMove::NoCode, false},
                 {true, VML::TEntryMove::Start, false}};
    for (const auto& c : cases) {
        EntryFocusView v;
        v.header.SetVisible(true);
        v.table.SetVisible(c.tableShown);
        v.seller.SetVisible(false);
        const VML::TEntryFields f = v.fields.Fields();
        EXPECT_EQ(f.TableShown, c.tableShown);
        EXPECT_TRUE(f.TableEmpty);
        EXPECT_FALSE(f.SellerShown);
        v.fields.Focus(c.move);
        EXPECT_EQ(v.tableFocused, c.throughScreen);
    }
    EntryFocusView v;
    v.onlyTables = true;
    v.table.SetText(QStringLiteral("12"));
    EXPECT_TRUE(v.fields.Fields().OnlyTables);
    EXPECT_FALSE(v.fields.Fields().TableEmpty);
    EXPECT_EQ(v.fields.Control(VML::TFocusTarget::Comanda), &v.comanda);
    EXPECT_EQ(v.fields.Control(VML::TFocusTarget::None), nullptr);
}

} // namespace
