// The document kinds read from the state columns, the transitions of the state, and the command
// bar's geometry.

#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaRules.h"

#include <gtest/gtest.h>

namespace R = CadVendaRules;

namespace {

// Builds a state row with just the columns a case cares about. The first argument is a QVariant so
// that a case can pass a null column, an empty text or "S"/"N" as three different inputs. The two
// marks left out stay null strings, StatusNota falls back to "VENDA", and Status is not set here.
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

// The rows also fix the order of precedence. An excluded mark wins over everything, even a quote
// or a return; a return wins over the direction, so "S" gives Return for both "SAÍDA" and
// "ENTRADA"; and the line of business matters for a quote, where "S" becomes Conditional in a
// clothing shop and CheckIn in a hotel or a car park.
TEST(DocumentKind, StateAndLineOfBusinessDecideTheKind)
{
    // A default QVariant is null, while QString("") inside a QVariant is not. Both forms appear
    // with "ORÇAMENTO PDV", and both must be read as an open counter bill.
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
        // A null QVariant turns into an empty string, so it is spelled "null" here; otherwise the
        // trace could not tell the null row from the empty one.
        SCOPED_TRACE(QString("%1/%2/%3/%4 %5")
                         .arg(c.state.BoOrcamento.isNull() ? "null" : c.state.BoOrcamento.toString(),
                              c.state.EntradaSaida, c.state.Devolucao, c.state.Excluido, c.business)
                         .toStdString());
        EXPECT_EQ(R::Classify(c.state, c.business), c.kind)
            << R::KindName(R::Classify(c.state, c.business)).toStdString();
    }
}

// "EMITIDA" is the status that must survive each of these transitions: a number given, a
// cancellation and a save. The rest of the test covers the rows new documents start from and the
// key taken from a drawn number.
TEST(DocumentState, FiscalNumberNeverOverwritesAnIssuedDocument)
{
    // The three statuses before "EMITIDA" all become "PENDENTE" once a number is given, "PENDENTE"
    // itself included, so giving the number twice changes nothing more.
    for (const char* before : {"VENDA", "ORÇAMENTO", "PENDENTE", "EMITIDA"}) {
        R::TDocumentState s = State("N", "SAÍDA", {}, {}, before);
        R::FiscalNumberGiven(s);
        EXPECT_EQ(s.StatusNota, QString(before) == "EMITIDA" ? "EMITIDA" : "PENDENTE") << before;
    }
    // Cancelling is recorded in Status alone. StatusNota keeps "EMITIDA", so the row still tells
    // that the document had been issued.
    R::TDocumentState issued = State("N", "SAÍDA", {}, {}, "EMITIDA");
    R::FiscalDocumentCancelled(issued);
    EXPECT_EQ(issued.StatusNota, "EMITIDA");
    EXPECT_EQ(issued.Status, "CANCELADO");

    // On save the quote mark decides between "ORÇAMENTO" and "VENDA" only for the ordinary
    // statuses: a quote closed with "N" turns from "ORÇAMENTO" to "VENDA". "EMITIDA" and "PDV"
    // pass through untouched, the first even with the quote mark at "S".
    const struct {
        const char* orcamento;
        const char* statusNota;
        const char* saved;
    } saves[] = {{"S", "ORÇAMENTO", "ORÇAMENTO"},
                 {"N", "ORÇAMENTO", "VENDA"},
                 {"N", "COMPRA", "VENDA"},
                 {"S", "EMITIDA", "EMITIDA"},
                 {"N", "PDV", "PDV"}};
    // The direction is "SAÍDA" for all the rows, which is why a leftover "COMPRA" is expected to
    // be saved as "VENDA".
    for (const auto& c : saves)
        EXPECT_EQ(R::StatusNotaOnSave(State(c.orcamento, "SAÍDA", {}, {}, c.statusNota)), c.saved)
            << c.orcamento << c.statusNota;

    R::TDocumentState purchase = R::NewScreenRow(true, true);
    EXPECT_EQ(purchase.StatusNota, "COMPRA");
    EXPECT_EQ(purchase.EntradaSaida, "ENTRADA");
    EXPECT_EQ(purchase.Orcamento(), "N");
    // Ties the two rules together: the row a new counter bill starts with must be one that
    // Classify recognises, or the bill would be taken for another kind.
    EXPECT_EQ(R::Classify(R::NewCounterBill(), "COMÉRCIO"), R::TDocumentKind::OpenCounterBill);
    // A drawn value of 0 is moved up to 1, so the first key is never zero; other values, such as
    // 57, are used as drawn.
    EXPECT_EQ(R::KeyFromDrawn(0), 1);
    EXPECT_EQ(R::KeyFromDrawn(57), 57);
}

// Each row of buttons has one width, a gap of 4 between neighbours and a last button 2 wider. At
// 1366 the second row has its last button 10 * (118 + 4) = 1220 to the right of the first and 120
// wide, so the row spans 1340 of the 1366.
TEST(CommandBar, WidthsFollowTheScreenWidth)
{
    const struct {
        int screen, row1, row2;
    } cases[] = {{1024, 96, 87}, {1366, 130, 118}, {1920, 186, 168}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto one = R::BarRow(c.screen, 1), two = R::BarRow(c.screen, 2);
        // The sizes are asserted, not just expected, because the checks below index up to the last
        // button and would read past the end of a shorter row.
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

// The bounds come back in a fixed order that callers must index by position: the customer lookup,
// its three buttons, the warning above it, and then, only with a supplier, four more starting with
// the supplier's lookup. That makes 5 entries or 9.
TEST(HeaderRow, TheCustomerLookupSharesTheWidthLeftWithTheSupplierAndKeepsItsButtonsBeside)
{
    using B = R::TBounds;
    // 1366 leaves 549 for the lookup; with a supplier each lookup takes 549 / 2 - 8.
    EXPECT_EQ(R::CustomerRow(1366, false, 258, 20, 22),
              (std::vector<B>{
                  {258, 20, 549, 22}, {809, 20, 46, 22}, {857, 20, 46, 22}, {905, 20, 46, 22}, {322, 4, 485, 16}}));
    // Worked through: 549 / 2 is 274 in whole numbers, less 8 gives 266. The lookup ends at 258 +
    // 266 = 524, its buttons start 2 further on at 526 and step by 48, ending at 668, and the
    // supplier's lookup starts 8 after that at 676. The warning starts 64 inside the lookup, at
    // 322, and ends with it: 266 - 64 = 202.
    EXPECT_EQ(R::CustomerRow(1366, true, 258, 20, 22), (std::vector<B>{{258, 20, 266, 22},
                                                                       {526, 20, 46, 22},
                                                                       {574, 20, 46, 22},
                                                                       {622, 20, 46, 22},
                                                                       {322, 4, 202, 16},
                                                                       {676, 20, 266, 22},
                                                                       {676, 4, 110, 16},
                                                                       {944, 20, 50, 22},
                                                                       {996, 20, 40, 22}}));
    // A narrow screen keeps both lookups and the warning at 60.
    const auto narrow = R::CustomerRow(800, true, 258, 20, 22);
    ASSERT_EQ(narrow.size(), 9u);
    EXPECT_EQ(narrow[0].Width, 60);
    // The warning needs a minimum of its own: taking its inset of 64 from a lookup already cut to
    // 60 would give -4.
    EXPECT_EQ(narrow[4].Width, 60);
    EXPECT_EQ(narrow[5].Width, 60);
    // The buttons follow the widened lookup, so the minimum has to be applied before their
    // positions are worked out.
    EXPECT_EQ(narrow[1].Left, 258 + 60 + 2);
}

} // namespace

namespace {

// The defaults describe a plain sale: no purchase mode, an exit CFOP and an empty return mark. A
// case therefore names only what departs from that, and fields not set here keep the defaults of
// TCaptionInput.
R::TCaptionInput CaptionCase(const char* business, const char* orcamento, bool purchaseMode = false,
                             const char* cfop = "5.102", const char* devolucao = "")
{
    R::TCaptionInput in;
    in.LineOfBusiness = business;
    in.BoOrcamento = orcamento;
    in.PurchaseMode = purchaseMode;
    in.Cfop = cfop;
    in.Devolucao = devolucao;
    return in;
}

} // namespace

// Texts are compared character by character, uneven spacing included: "Dt. Check-In*" has a space
// that "Dt.Check-Out*" lacks. NumberField is not a text but the column the number is bound to:
// NR_ORCAMENTO for the open kinds, NF for sales and NF_ENTRADA for purchases.
TEST(DocumentCaptions, KindAndLineOfBusinessGiveTheCaptions)
{
    const struct {
        R::TCaptionInput in;
        const char *caption, *button, *label1, *label22, *lineTab, *print, *numberField;
    } cases[] = {
        {CaptionCase("COMÉRCIO", "N"), "SAÍDA", "Receber", "Nº Venda*", "Dt. Venda*", "Itens da Venda",
         "F8 - Imp.Venda", "NF"},
        {CaptionCase("COMÉRCIO", "S"), "SAÍDA", "Receber", "Nº Orçam.*", "Dt. Orçamento*", "Itens do Orçamento",
         "F8 - Impr.Orçamento", "NR_ORCAMENTO"},
        {CaptionCase("LOJA DE ROUPA", "S"), "SAÍDA", "Receber", "Nº Condic.*", "Dt. Condicional*",
         "Itens na Condicional", "F8 - Impr.Condicional", "NR_ORCAMENTO"},
        {CaptionCase("HOTEL", "S"), "SAÍDA", "Receber", "Check-In*", "Dt. Check-In*", "Itens Consumidos",
         "F8 - Impr.Check-In", "NR_ORCAMENTO"},
        {CaptionCase("HOTEL", "N"), "SAÍDA", "Receber", "Check-Out*", "Dt.Check-Out*", "Itens Consumidos",
         "F8 - Impr.Check-Out", "NF"},
        // A purchase with an exit CFOP is captioned as a sale.
        {CaptionCase("COMÉRCIO", "N", true, "5.102"), "SAÍDA", "Receber", "Nº Venda*", "Dt. Venda*", "Itens da Venda",
         "F8 - Imp.Venda", "NF"},
        {CaptionCase("COMÉRCIO", "N", true, "1.102"), "ENTRADA", "Pagar", "Nº Compra", "Dt. Compra*", "Itens da Compra",
         "F8 - Imp.Compra", "NF_ENTRADA"},
        // A return in purchase mode: the sale captions with "ENTRADA" and "Pagar".
        {CaptionCase("COMÉRCIO", "N", true, "1.202", "S"), "ENTRADA", "Pagar", "Nº Venda*", "Dt. Venda*",
         "Itens da Venda", "F8 - Imp.Venda", "NF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.in.LineOfBusiness + " " + c.in.BoOrcamento + " " + c.in.Cfop).toStdString());
        const R::TCaptions got = R::Captions(c.in);
        EXPECT_EQ(got.Caption, c.caption);
        EXPECT_EQ(got.ReceiveButton, c.button);
        EXPECT_EQ(got.Label1, c.label1);
        EXPECT_EQ(got.Label22, c.label22);
        EXPECT_EQ(got.LineTab, c.lineTab);
        EXPECT_EQ(got.PrintButton, c.print);
        EXPECT_EQ(got.NumberField, c.numberField);
    }
}

// Captions takes the captions now on the screen as its second argument. With no CFOP in purchase
// mode it writes the purchase's own captions and stops, so whatever it had not reached keeps the
// earlier text. Here Caption and Label1 change, while Label28 and ReceiptButton are still the
// quote's.
TEST(DocumentCaptions, PurchaseWithoutCfopKeepsThePreviousKindCaptions)
{
    const R::TCaptions quote = R::Captions(CaptionCase("COMÉRCIO", "S"));
    const R::TCaptions got = R::Captions(CaptionCase("COMÉRCIO", "S", true, ""), quote);
    EXPECT_TRUE(got.StoppedAfterPurchase);
    EXPECT_FALSE(got.NeedsCfopRow);
    EXPECT_EQ(got.Caption, "ENTRADA");
    EXPECT_EQ(got.Label1, "Nº Compra");
    EXPECT_EQ(got.Label28, " Orçamento"); // left by the quote
    EXPECT_EQ(got.ReceiptButton, quote.ReceiptButton);
}

// Only an explicit "N" hides the instalments. A null mark counts like "S", so a CFOP whose mark
// was never filled in still shows the tab. The payments tab stays hidden in all four cases, also
// for the rental in stay mode.
TEST(DocumentCaptions, FinancialMarkOfTheCfopDecidesTheMoneyTabs)
{
    const struct {
        const char* business;
        bool stayMode;
        QVariant financeiro;
        bool instalments, payments;
    } cases[] = {
        {"COMÉRCIO", false, QVariant(), true, false},
        {"COMÉRCIO", false, QString("S"), true, false},
        {"COMÉRCIO", false, QString("N"), false, false},
        {"CAÇAMBAS", true, QString("N"), false, false},
    };
    for (const auto& c : cases) {
        R::TCaptionInput in = CaptionCase(c.business, "N", true, "1.102");
        in.StayMode = c.stayMode;
        in.FinanceiroSN = c.financeiro;
        const R::TCaptions got = R::Captions(in);
        EXPECT_TRUE(got.NeedsCfopRow);
        EXPECT_EQ(got.InstalmentTabVisible, c.instalments)
            << c.business << " " << c.financeiro.toString().toStdString();
        EXPECT_EQ(got.PaymentTabVisible, c.payments) << c.business << " " << c.financeiro.toString().toStdString();
    }
}

// Two separate questions are asked about the date: whether it is shown and whether it must be
// filled in. A laundry answers yes to both for sales and quotes alike. Elsewhere selling services
// shows it, and only a quote makes it required; without services a sale shows none.
TEST(DocumentCaptions, CustomerLabelDeliveryDateAndReceiptButton)
{
    R::TCaptionInput walkIn = CaptionCase("COMÉRCIO", "N");
    walkIn.WalkIn = true;
    walkIn.ReceiptPrinted = true;
    R::TCaptions got = R::Captions(walkIn);
    EXPECT_EQ(got.Label4, "Sem cadastro*");
    EXPECT_EQ(got.ReceiptButton, "F9 - Canc.Cupom");
    EXPECT_EQ(got.Label47, "Previsão de Entrega");
    EXPECT_EQ(R::Captions(CaptionCase("SINDICATO", "N")).Label4, "Associado*");

    const struct {
        const char* business;
        bool services;
        const char* orcamento;
        bool delivery, required;
    } cases[] = {
        {"LAVANDERIA", false, "N", true, true}, {"LAVANDERIA", false, "S", true, true},
        {"COMÉRCIO", true, "N", true, false},   {"COMÉRCIO", true, "S", true, true},
        {"COMÉRCIO", false, "N", false, false},
    };
    for (const auto& c : cases) {
        R::TCaptionInput in = CaptionCase(c.business, c.orcamento);
        in.SellsServices = c.services;
        got = R::Captions(in);
        SCOPED_TRACE(std::string(c.business) + " " + c.orcamento);
        EXPECT_EQ(got.DeliveryDate, c.delivery);
        EXPECT_EQ(got.ValidityRequired, c.required);
        // The delivery date keeps its caption, which tells the quote switch to keep the date.
        if (c.delivery) { EXPECT_EQ(got.Label16, "Dt.Retirar*"); }
    }
}

// A number is drawn only while inserting and only if none is filled in yet; failing either gives
// None, which keeps a document from using up a second number. A plain entry gets None too, since
// only a return among the entries draws from the generator. Quotes and rentals have sources of
// their own.
TEST(DocumentNumbers, DefinitiveNumberSourceNeverFollowsTheFirstCheckBox)
{
    using S = R::TNumberSource;
    const struct {
        R::TDocumentState state;
        bool inserting, rental, filled;
        S source;
    } cases[] = {
        {State("N", "SAÍDA"), true, false, false, S::Generator},
        {State("N", "SAÍDA"), true, true, false, S::Rental},
        {State("N", "ENTRADA", "S"), true, false, false, S::Generator},
        {State("N", "ENTRADA"), true, false, false, S::None},
        {State("S", "SAÍDA"), true, false, false, S::Quote},
        {State("N", "SAÍDA"), true, false, true, S::None},
        {State("N", "SAÍDA"), false, false, false, S::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::DefinitiveNumberSource(c.state, c.inserting, c.rental, c.filled), c.source)
            << c.state.Orcamento().toStdString() << " " << c.state.EntradaSaida.toStdString() << " " << c.inserting
            << c.rental << c.filled;
}

// Kinds with no percentage of their own, such as "KIT" or an empty kind, give an empty column
// name, which a caller has to check before reading a column by it.
TEST(LineCommission, EmployeeChangeTakesThePercentageOfTheLineKind)
{
    const struct {
        const char* kind;
        const char* column;
    } cases[] = {
        {"PRODUTO", "PC_PRODUTO"},
        {"PRODUTO SEM CADASTRO", "PC_PRODUTO"},
        {"SERVIÇO", "PC_SERVICO"},
        {"MÃO DE OBRA", "PC_MAODEOBRA"},
        {"DESLOCAMENTO", "PC_DESLOCAMENTO"},
        {"KIT", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(R::CommissionPercentColumn(c.kind), c.column) << c.kind;

    // Currency keeps four decimals, so 2.675 would fit in it unchanged: the rounding to the cent
    // has to be done by LineCommission itself. In the same way 10% of 19.99 is 1.999 and comes out
    // as 2.00.
    EXPECT_EQ(R::LineCommission(53.5, 5), rtl::Currency(2.68)); // 2.675 to the cent, upwards
    EXPECT_EQ(R::LineCommission(100, 0), rtl::Currency());
    EXPECT_EQ(R::LineCommission(19.99, 10), rtl::Currency(2));
}

TEST(HeaderPosting, CreditApprovalAndReturnMark)
{
    // The day is passed in as a fixed value, so the results do not depend on when the test runs.
    const QDate today(2026, 12, 17);
    // Approval needs exactly one instalment, due today or earlier. Two instalments give "N" even
    // if due today. The last row has no instalment and an invalid date, which Qt sorts before all
    // valid ones, so a check of the date alone would wrongly answer "S".
    const struct {
        int instalments;
        QDate due;
        const char* approved;
    } cases[] = {
        {1, today, "S"}, {1, today.addDays(-3), "S"}, {1, today.addDays(1), "N"}, {2, today, "N"}, {0, QDate(), "N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::CreditApproval(c.instalments, c.due, today), c.approved)
            << c.instalments << " " << c.due.toString().toStdString();

    EXPECT_EQ(R::DevolucaoOnPost(false, true), QVariant(QStringLiteral("S"))); // incoming typed in sale mode
    // Without a return the value is null, not "N", and the column is written that way.
    EXPECT_TRUE(R::DevolucaoOnPost(true, true).isNull());
    EXPECT_TRUE(R::DevolucaoOnPost(false, false).isNull());
}

TEST(HeaderPosting, ThePostStampsPlanWalkInUserAndReturn)
{
    namespace H = CadVendaCabecalho;
    // Lists the columns in the order they are written, because the order is part of what is
    // tested. A column written as null shows as "=null", while one missing from the list is not
    // touched by the post at all.
    const auto texts = [](const H::TGravacao& g) {
        QStringList out;
        for (const auto& [column, value] : H::AoGravar(g).Columns())
            out << QLatin1String(column) + '=' + (value.isNull() ? QStringLiteral("null") : value.toString());
        return out;
    };
    // One record is changed step by step, and each expectation builds on all the settings before
    // it, so moving or removing a step alters the later ones.
    H::TGravacao g;
    g.Plano = 4;
    g.Usuario = "2";
    g.UsuarioLogado = "9";
    EXPECT_EQ(texts(g), (QStringList{"DEVOLUCAO=null", "FORMAPGTO_CODIGO=null"}))
        << "a plan outside the group's fixed plans is not kept; a stamped user stays";
    g.Fixas = true;
    EXPECT_EQ(texts(g), (QStringList{"DEVOLUCAO=null", "FORMAPGTO_CODIGO=4"}));
    // Clearing Usuario is what brings USUARIO_CODIGO into the list: the logged user "9" is stamped
    // only where no user was there before.
    g.SemCadastro = true;
    g.Nome = "JOÃO";
    g.Consumidor = "1";
    g.Usuario.clear();
    g.Entrada = true;
    // The walk-in's customer is written before the plan, which it drops as any customer does.
    EXPECT_EQ(texts(g), (QStringList{"DEVOLUCAO=S", "NOTA_IDENTIFICACAO=JOÃO", "COD_CLIENTE=1", "FORMAPGTO_CODIGO=null",
                                     "USUARIO_CODIGO=9"}));
    g.Ocupado = true;
    EXPECT_EQ(texts(g), (QStringList{"DEVOLUCAO=S", "NOTA_IDENTIFICACAO=JOÃO", "COD_CLIENTE=1", "FORMAPGTO_CODIGO=4",
                                     "USUARIO_CODIGO=9"}))
        << "busy, the screen leaves the plan where the post put it";
    // Entrada is still set here, yet DEVOLUCAO goes back to null: a fiscal purchase's entry is not
    // marked as a return.
    g.Consumidor.clear();
    g.UsuarioLogado.clear();
    g.FiscalCompra = true;
    EXPECT_EQ(texts(g),
              (QStringList{"DEVOLUCAO=null", "NOTA_IDENTIFICACAO=JOÃO", "COD_CLIENTE=null", "FORMAPGTO_CODIGO=4"}))
        << "no consumer register clears the customer; nobody logged stamps nobody";
}

// The sale's and the entry's dates the caller handed over are taken only while the sale's is set.
TEST(HeaderPosting, ANewDocumentTakesTheHandedDatesOnlyWithTheSalesDate)
{
    // The same object is filled twice: the refused first call must leave both dates invalid, and
    // the second must still be able to set them. In these day numbers the fraction is the time,
    // 0.75 being 18:00 and 0.5 noon.
    CadVendaCabecalho::TNovoDocumento n;
    n.Entregues(0, 45000.5);
    EXPECT_FALSE(n.HandedSaleDate.isValid() || n.HandedEntryDate.isValid());
    n.Entregues(45001.75, 45000.5);
    EXPECT_EQ(n.HandedSaleDate, rtl::DateTimeToQDateTime(45001.75));
    EXPECT_EQ(n.HandedEntryDate, rtl::DateTimeToQDateTime(45000.5));
}

namespace {

// The layout at show time by line of business, as a table over the inputs.
TEST(ShowLayout, LineOfBusinessAndOptionsGiveTabsColumnsAndPanels)
{
    namespace R = CadVendaRules;
    // Columns are looked up by their field name and the result is used at once, so the name must
    // be one the layout holds.
    auto visible = [](const R::TShowLayout& l, const char* field) { return R::LayoutColumn(l, field)->Visible; };
    auto title = [](const R::TShowLayout& l, const char* field) { return R::LayoutColumn(l, field)->Title; };

    // Hiding the values takes away quantity, unit, price, discount and interest but leaves the
    // line's total, VL_VENDIDO, in view. QT_FISCAL depends on FiscalStock alone, as the second
    // half shows by switching it off.
    R::TLayoutInput hidden;
    hidden.LineOfBusiness = "COMÉRCIO";
    hidden.HideValues = true;
    hidden.FiscalStock = true;
    const R::TShowLayout h = R::ShowLayout(hidden);
    for (const char* f : {"QTDE", "UNIDADE", "VL_UNIT", "VL_BRUTO", "DESCONTO", "JUROS"})
        EXPECT_FALSE(visible(h, f)) << f;
    for (const char* f : {"SERVICO", "COD_PRODUTO", "COD_BARRAS", "VL_VENDIDO", "QT_FISCAL"})
        EXPECT_TRUE(visible(h, f)) << f;
    EXPECT_FALSE(h.ValueEdits);
    EXPECT_FALSE(visible(h, "COMISSAO"));
    hidden.HideValues = false;
    hidden.FiscalStock = false;
    EXPECT_TRUE(R::ShowLayout(hidden).ValueEdits);
    EXPECT_FALSE(visible(R::ShowLayout(hidden), "QT_FISCAL"));

    R::TLayoutInput hotel;
    hotel.LineOfBusiness = "HOTEL";
    const R::TShowLayout ho = R::ShowLayout(hotel);
    EXPECT_TRUE(ho.StaySummary);
    EXPECT_FALSE(ho.GridEditing);
    EXPECT_EQ(title(ho, "COD_BARRAS"), "Apto/Consumos");
    EXPECT_EQ(title(ho, "QTDE"), "Qtde/Diárias");
    EXPECT_FALSE(visible(ho, "QTDE_PESSOAS"));
    EXPECT_TRUE(visible(ho, "INICIO") && visible(ho, "FIM"));
    // The mask of the check-in's edit holds the moment as the display writes it.
    EXPECT_EQ(ho.SaleDateFormat, "DD/MM/YYYY HH:MM");
    EXPECT_EQ(ho.SaleDateMask, "!99/99/0000 99:99;1;_");
    // For an entry the time goes from both the format and the mask. The two have to change
    // together, or the edit could not hold what the display writes.
    hotel.Entry = true;
    EXPECT_EQ(R::ShowLayout(hotel).SaleDateFormat, "DD/MM/YYYY");
    EXPECT_EQ(R::ShowLayout(hotel).SaleDateMask, "!99/99/0000;1;_");
    R::TLayoutInput parking;
    parking.LineOfBusiness = "ESTACIONAMENTO";
    EXPECT_EQ(R::ShowLayout(parking).SaleDateMask, "!99/99/00 99:99:99;1;_");

    R::TLayoutInput rental;
    rental.LineOfBusiness = "CAÇAMBAS";
    rental.StayMode = true;
    rental.OpenedAsSale = true;
    const R::TShowLayout ca = R::ShowLayout(rental);
    EXPECT_TRUE(ca.RentalStay && ca.PaymentTab && !ca.InstalmentTab && !ca.HeaderLookups);
    EXPECT_EQ(ca.QuoteBoxField, "NOTA_SUBST");
    EXPECT_TRUE(ca.ClearCheckIn);
    // The column is still found under COD_BARRAS although it now shows another field: the lookup
    // name stays fixed while Field is rebound.
    EXPECT_EQ(R::LayoutColumn(ca, "COD_BARRAS")->Field, "VENDAITEM_OS");
    EXPECT_EQ(title(ca, "COD_BARRAS"), "OS");
    EXPECT_EQ(title(ca, "QTDE_PESSOAS"), "Diárias");
    EXPECT_TRUE(visible(ca, "QTDE_PESSOAS"));
    EXPECT_EQ(title(ca, "JUROS"), "Entregou");
    EXPECT_EQ(title(ca, "VL_VENDIDO"), "Total");
    EXPECT_TRUE(visible(ca, "INICIO"));
    EXPECT_FALSE(visible(ca, "FIM")); // opened as a sale
    EXPECT_TRUE(visible(ca, "VENDAITEM_RETIROU1"));
    // The end column depends on how the rental was opened, the start column on purchase mode. The
    // flags add up from here on, so the last check runs with OpenedAsSale already off.
    rental.OpenedAsSale = false;
    EXPECT_TRUE(visible(R::ShowLayout(rental), "FIM"));
    rental.PurchaseMode = true;
    EXPECT_FALSE(visible(R::ShowLayout(rental), "INICIO"));

    // Each line of business switches on just its own extra. The clothing shop loses its removed
    // items on an entry but, as the last check in the loop shows, keeps the INICIO column in both
    // directions.
    const struct {
        const char* business;
        bool entry;
        bool removed, celular, veiculo, colunas;
        const char* validityMask;
    } tabs[] = {
        {"LOJA DE ROUPA", false, true, false, false, false, ""},
        {"LOJA DE ROUPA", true, false, false, false, false, ""},
        {"CELULAR", false, false, true, false, false, ""},
        {"OFICINA MECÂNICA", false, false, false, true, false, ""},
        {"FERRAGENS", false, false, false, false, true, ""},
        {"LAVANDERIA", false, false, false, false, false, "!99/99/00 99:99;1;_"},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(std::string(t.business) + (t.entry ? " entrada" : ""));
        R::TLayoutInput in;
        in.LineOfBusiness = t.business;
        in.Entry = t.entry;
        const R::TShowLayout l = R::ShowLayout(in);
        EXPECT_EQ(l.RemovedItems, t.removed);
        EXPECT_EQ(l.CelularTab, t.celular);
        EXPECT_EQ(l.VeiculoTab, t.veiculo);
        EXPECT_EQ(l.ColunasTab, t.colunas);
        EXPECT_EQ(l.ValidityMask, t.validityMask);
        EXPECT_FALSE(l.StaySummary);
        EXPECT_EQ(visible(l, "INICIO"), QString(t.business) == "LOJA DE ROUPA");
    }
}

} // namespace

TEST(PartnerChecks, TheConsumerRegisterRefusesAFiscalDocument)
{
    namespace H = CadVendaCabecalho;
    // Being equal to the consumer register is not enough to refuse: in the row of empty codes
    // partner and register match, yet nothing is refused because no register is set.
    const struct {
        const char *kind, *partner, *sender, *consumer, *refusal;
    } cases[] = {
        {"NFE", "7", "", "7", "Não é possível fazer nf-e para consumidor!"},
        {"CTE", "7", "9", "7", "Não é possível fazer cte-e para consumidor!"},
        {"CTE", "9", "7", "7", "Não é possível fazer ct-e para consumidor!"},
        {"NFE", "9", "7", "7", ""}, // only a CT-e names a sender
        {"NFE", "", "", "", ""},    // no consumer register configured
        {"CTE", "9", "8", "7", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(H::RecusaConsumidor(c.kind, c.partner, c.sender, c.consumer), QString::fromUtf8(c.refusal))
            << c.kind << " " << c.partner << "/" << c.sender;
    // The result is a LIKE pattern for the CFOPs of the other destination, not of this one. Exit
    // codes start with 5 inside the state and 6 between states, so a customer in another state
    // gives "5%" and a local one "6%".
    EXPECT_EQ(H::CfopDeOutroDestino("MG", "SP"), "5%");
    EXPECT_EQ(H::CfopDeOutroDestino("SP", "SP"), "6%");
    EXPECT_EQ(H::CfopDeOutroDestino("", "SP"), "6%"); // a customer without a state is taken as local
}
