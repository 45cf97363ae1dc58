// The document kinds read from the state columns, the transitions of the state, and the command
// bar's geometry.

#include "sales/CadVendaRules.h"

#include <gtest/gtest.h>

namespace R = CadVendaRules;

namespace {

R::TDocumentState State(QVariant orcamento, const QString& direction, const QString& devolucao = {},
                        const QString& excluido = {}, const QString& statusNota = "VENDA")
{
    R::TDocumentState s;
    s.BoOrcamento = orcamento;
    s.EntradaSaida = direction;
    s.Devolucao = devolucao;
    s.Excluido = excluido;
    s.StatusNota = statusNota;
    return s;
}

TEST(DocumentKind, StateAndLineOfBusinessDecideTheKind)
{
    const QVariant null;
    const struct {
        R::TDocumentState state;
        const char* business;
        R::TDocumentKind kind;
    } cases[] = {
        {State("N", "SAÍDA"), "COMÉRCIO", R::TDocumentKind::Sale},
        {State("N", "ENTRADA"), "COMÉRCIO", R::TDocumentKind::Purchase},
        {State("N", "ENTRADA", "S"), "COMÉRCIO", R::TDocumentKind::Return},
        {State("N", "SAÍDA", "S"), "COMÉRCIO", R::TDocumentKind::Return},
        {State("S", "SAÍDA"), "COMÉRCIO", R::TDocumentKind::Quote},
        {State("S", "SAÍDA"), "LOJA DE ROUPA", R::TDocumentKind::Conditional},
        {State("S", "SAÍDA"), "HOTEL", R::TDocumentKind::CheckIn},
        {State("S", "SAÍDA"), "ESTACIONAMENTO", R::TDocumentKind::CheckIn},
        {State(QString(""), "SAÍDA", {}, {}, "ORÇAMENTO PDV"), "COMÉRCIO", R::TDocumentKind::OpenCounterBill},
        {State(null, "SAÍDA", {}, {}, "ORÇAMENTO PDV"), "HOTEL", R::TDocumentKind::OpenCounterBill},
        {State("N", "SAÍDA", {}, "S", "EMITIDA"), "COMÉRCIO", R::TDocumentKind::Excluded},
        {State("S", "SAÍDA", {}, "S"), "LOJA DE ROUPA", R::TDocumentKind::Excluded},
        {State(null, "ENTRADA", "S", "S", "VENDA PDV"), "COMÉRCIO", R::TDocumentKind::Excluded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1/%2/%3/%4 %5").arg(c.state.BoOrcamento.isNull() ? "null" : c.state.BoOrcamento.toString(),
                                                   c.state.EntradaSaida, c.state.Devolucao, c.state.Excluido, c.business)
                         .toStdString());
        EXPECT_EQ(R::Classify(c.state, c.business), c.kind) << R::KindName(R::Classify(c.state, c.business)).toStdString();
    }
}

TEST(DocumentState, FiscalNumberNeverOverwritesAnIssuedDocument)
{
    for (const char* before : {"VENDA", "ORÇAMENTO", "PENDENTE", "EMITIDA"}) {
        R::TDocumentState s = State("N", "SAÍDA", {}, {}, before);
        R::FiscalNumberGiven(s);
        EXPECT_EQ(s.StatusNota, QString(before) == "EMITIDA" ? "EMITIDA" : "PENDENTE") << before;
    }
    R::TDocumentState issued = State("N", "SAÍDA", {}, {}, "EMITIDA");
    R::FiscalDocumentCancelled(issued);
    EXPECT_EQ(issued.StatusNota, "EMITIDA");
    EXPECT_EQ(issued.Status, "CANCELADO");

    const struct {
        const char* orcamento;
        const char* statusNota;
        const char* saved;
    } saves[] = {{"S", "ORÇAMENTO", "ORÇAMENTO"}, {"N", "ORÇAMENTO", "VENDA"}, {"N", "COMPRA", "VENDA"},
                 {"S", "EMITIDA", "EMITIDA"}, {"N", "PDV", "PDV"}};
    for (const auto& c : saves)
        EXPECT_EQ(R::StatusNotaOnSave(State(c.orcamento, "SAÍDA", {}, {}, c.statusNota)), c.saved) << c.orcamento << c.statusNota;

    R::TDocumentState purchase = R::NewScreenRow(true, true);
    EXPECT_EQ(purchase.StatusNota, "COMPRA");
    EXPECT_EQ(purchase.EntradaSaida, "ENTRADA");
    EXPECT_EQ(purchase.Orcamento(), "N");
    EXPECT_EQ(R::Classify(R::NewCounterBill(), "COMÉRCIO"), R::TDocumentKind::OpenCounterBill);
    EXPECT_EQ(R::KeyFromDrawn(0), 1);
    EXPECT_EQ(R::KeyFromDrawn(57), 57);
}

TEST(CommandBar, WidthsFollowTheScreenWidth)
{
    const struct {
        int screen, row1, row2;
    } cases[] = {{1024, 96, 87}, {1366, 130, 118}, {1920, 186, 168}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto one = R::BarRow(c.screen, 1), two = R::BarRow(c.screen, 2);
        ASSERT_EQ(one.size(), 10u);
        ASSERT_EQ(two.size(), 11u);
        EXPECT_EQ(one[0].Width, c.row1);
        EXPECT_EQ(one[9].Width, c.row1 + 2);
        EXPECT_EQ(two[0].Width, c.row2);
        EXPECT_EQ(two[10].Width, c.row2 + 2);
        EXPECT_EQ(one[1].Left - one[0].Left, c.row1 + 4);
        EXPECT_EQ(two[10].Left, two[0].Left + 10 * (c.row2 + 4));
    }
}

}  // namespace
