// What the document screen's handlers ask of their routines, on plain values: the payment form
// and the payment plan picked, the immediate settlement, the discount edits, the dates of closing
// and opening a document and of the validity pair, and the commission figures of a posted line.

#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleLinesEdit.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

namespace FP = CadVendaParcelasPlano;
namespace FD = CadVendaDatasRules;
namespace SDH = SaleDocumentHeader;

// The columns as "NAME=value" texts, in order ("NAME=" for null).
QStringList Texts(const TCampos& c)
{
    QStringList out;
    for (const auto& [name, v] : c) {
        QString value = v.isNull() ? QString() : v.toString();
        // Dates are written again to the minute, because the variant's own text for a date and
        // time has another layout. A typed date without a value still gives "NAME=", since an
        // invalid date formats as an empty text.
        if (v.typeId() == QMetaType::QDateTime) value = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        out << QLatin1String(name) + QLatin1Char('=') + value;
    }
    return out;
}

// The header's typed edits of a document read as the screen reads it.
TCampos Closed(const FD::TDocumento& d) { return SDH::Closed(FD::Estado(d)).Columns(); }
// Returned whole rather than as texts, because the tests also read its lock flag, its two hiding
// flags and its separate group of number columns.
SDH::TOpening Opened(const FD::TDocumento& d) { return SDH::Opened(FD::Estado(d)); }

// Each scope builds one entry, asks for its plan and checks both what the plan orders and what it
// leaves out. The negative checks matter as much as the others: dropping rows, clearing the form
// and generating are separate flags, and one set by mistake would change a document's instalments.
TEST(SaleFormPlans, APaymentFormPicked)
{
    // The two dates differ by two days on purpose, so that an expected due date tells which one it
    // was counted from: "OUTRO" counts from today, "À VISTA" from the document's date.
    const QDate today(2027, 3, 10), doc(2027, 3, 8);
    // The defaults describe a new sale with a customer. The purchase cases pass false for the
    // sale, and what else a case needs is set on the returned entry before the call.
    auto in = [&](const char* form, bool sale = true, bool changing = false) {
        FP::TFormaEntrada e;
        e.Forma = QString::fromUtf8(form);
        e.Sale = sale;
        e.Changing = changing;
        e.Today = today;
        e.DocDate = doc;
        return e;
    };
    {
        SCOPED_TRACE("no supplier on a purchase: the form is cleared and nothing else happens");
        FP::TFormaEntrada e = in("OUTRO", false);
        // The form is "OUTRO", which would normally open the plan edits. Getting the message and
        // the stop instead shows that the missing supplier is checked before the form's own rules.
        e.NoCustomer = e.Purchase = true;
        const FP::TFormaPlano p = FP::FormaEscolhida(e);
        EXPECT_EQ(p.Message, QStringLiteral("Favor escolher um fornecedor!"));
        EXPECT_TRUE(p.ClearForm && p.Stop && !p.ClearFinancing && !p.DropRows && !p.Generate);
        EXPECT_EQ(p.Focus, FP::TFoco::Cliente);
        e.Changing = true;
        EXPECT_FALSE(FP::FormaEscolhida(e).ClearForm) << "a saved document being changed keeps its form";
    }
    {
        SCOPED_TRACE("a credit is refused on a sale, kept on a purchase");
        // The refusal clears the form and its combo but leaves the existing rows, so DropRows
        // stays false while DropHidden is set. The purchase below sets DropHidden too, without a
        // message and without losing its form.
        const FP::TFormaPlano sale = FP::FormaEscolhida(in("CRÉDITO CLIENTE"));
        EXPECT_EQ(sale.Message, QStringLiteral("Apenas na devolução você poderá adicionar um crédito ao cliente!"));
        EXPECT_TRUE(sale.ClearForm && sale.ClearCombo && sale.DropHidden && !sale.DropRows);
        const FP::TFormaPlano purchase = FP::FormaEscolhida(in("CRÉDITO CLIENTE", false));
        EXPECT_TRUE(purchase.Message.isEmpty());
        EXPECT_TRUE(purchase.DropHidden && !purchase.ClearForm && !purchase.Generate);
    }
    {
        SCOPED_TRACE("no charge drops every row and generates nothing");
        // Edits is an optional, so its negation here means that it holds no value: the plan edits
        // are left as they are. That differs from a value of false, which the "À VISTA" case
        // expects.
        const FP::TFormaPlano p = FP::FormaEscolhida(in("NÃO GERAR COBRANÇA"));
        EXPECT_TRUE(p.DropRows && p.ZeroDisplays && p.DropHidden && !p.Generate && !p.Edits);
    }
    {
        SCOPED_TRACE("\"OUTRO\" opens the plan edits 30 days ahead");
        const FP::TFormaPlano p = FP::FormaEscolhida(in("OUTRO"));
        // Compared with a whole optional rather than tested as a condition, because an optional
        // holding false would also count as true there.
        EXPECT_EQ(p.Edits, std::optional<bool>(true));
        // 30 days from today, 10 March: 21 days reach 31 March and 9 more give 9 April. Counted
        // from the document's date it would be 7 April.
        EXPECT_EQ(Texts(p.Columns.Columns()), (QStringList{"DIAS_VENCIMENTO=30", "DT_1VENCIMENTO=2027-04-09 00:00"}));
        EXPECT_EQ(p.Alterar, std::optional<bool>(false));
        EXPECT_FALSE(p.Generate);
        EXPECT_EQ(p.Focus, FP::TFoco::NrParcelas);
    }
    {
        SCOPED_TRACE("\"À VISTA\" makes one row on the document's date at once");
        const FP::TFormaPlano p = FP::FormaEscolhida(in("À VISTA"));
        EXPECT_EQ(p.Edits, std::optional<bool>(false));
        // The single row falls due on the document's own day, 8 March, with 0 days and no entry.
        // These columns have to describe one instalment because the same plan drops the old rows
        // and generates again.
        EXPECT_EQ(Texts(p.Columns.Columns()), (QStringList{"VL_ENTRADA=0", "NR_PARCELAS=1", "DIAS_VENCIMENTO=0",
                                                           "DT_1VENCIMENTO=2027-03-08 00:00"}));
        EXPECT_TRUE(p.DropRows && p.Generate);
        EXPECT_EQ(p.Focus, FP::TFoco::Forma);
    }
    {
        SCOPED_TRACE("a form that makes no row at once does nothing");
        const FP::TFormaPlano p = FP::FormaEscolhida(in("BOLETO"));
        // Clearing the financing is the one thing this form still asks for. It is also what
        // separates it from the missing supplier above, where the financing is left alone.
        EXPECT_TRUE(p.ClearFinancing);
        EXPECT_TRUE(!p.DropRows && !p.Generate && p.Columns.Empty() && !p.Edits);
    }
}

// Only "OUTRO" leads to the instalment count, as its plan is typed by hand. The other forms that
// settle their rows themselves lead to the rows, and a form outside both groups, or a blank one,
// moves the focus nowhere.
TEST(SaleFormPlans, EnterInThePaymentFormCombo)
{
    const struct {
        const char* form;
        FP::TFoco focus;
    } cases[] = {{"OUTRO", FP::TFoco::NrParcelas},
                 {"À VISTA", FP::TFoco::Parcelas},
                 {"CHEQUE", FP::TFoco::Parcelas},
                 {"NÃO GERAR COBRANÇA", FP::TFoco::Parcelas},
                 {"CRÉDITO CLIENTE", FP::TFoco::Parcelas},
                 {"PERMUTA", FP::TFoco::Nenhum},
                 {"", FP::TFoco::Nenhum}};
    for (const auto& c : cases) EXPECT_EQ(FP::FocoAoConfirmar(QString::fromUtf8(c.form)), c.focus) << c.form;
}

// The choice comes back as separate groups of columns, each checked by itself. A column can be in
// two of them with different values: FORMA_PAGAMENTO is the plan's description in Plan and the
// form's name in Columns, and NR_PARCELAS is 1 in Single and 3 in Quiet, so the groups cannot be
// merged without losing one.
TEST(SaleFormPlans, APaymentPlanPicked)
{
    const QDate doc(2027, 3, 8);
    // One plan is shared by the scopes and changed in place from one to the next, so moving a
    // scope or leaving out a reset changes what the later ones test.
    SDH::TPlan plan{.Code = 4, .Description = QStringLiteral("3X"), .Instalments = 3, .Days = 30};
    const rtl::Currency gross(1000);
    {
        SCOPED_TRACE("three instalments: dated by the plan and generated");
        // The last argument is the days of the plan's second item, absent here. The first due date
        // then comes from the plan's own 30 days: 8 March plus 30 is 7 April.
        const SDH::TPlanChoice e = SDH::PlanChosen(plan, gross, doc, std::nullopt);
        EXPECT_EQ(Texts(e.Plan.Columns()), (QStringList{"FORMAPGTO_CODIGO=4", "FORMA_PAGAMENTO=3X", "VL_ENTRADA=0"}));
        EXPECT_EQ(Texts(e.Single.Columns()), QStringList{"NR_PARCELAS=1"});
        EXPECT_EQ(Texts(e.Interest.Columns()), QStringList{"NOTA_VL_OUTRAS_DESP=0"}) << "a plan without interest";
        EXPECT_EQ(Texts(e.Quiet.Columns()), (QStringList{"NR_PARCELAS=3", "DIAS_VENCIMENTO=30"}));
        EXPECT_EQ(Texts(e.Columns.Columns()),
                  (QStringList{"FORMA_PAGAMENTO=OUTRO", "DIAS_VENCIMENTO=30", "VENDA_ENTRADA_AVISTA=N",
                               "DT_1VENCIMENTO=2027-04-07 00:00"}));
        EXPECT_FALSE(e.Typed);
    }
    {
        SCOPED_TRACE("with an entry: the entry at sight, the first due on the second item's days; the interest");
        plan.Entry = true;
        plan.Description = QStringLiteral("1+2");
        plan.Interest = rtl::Currency(2.555);
        const SDH::TPlanChoice e = SDH::PlanChosen(plan, rtl::Currency(333.33), doc, 15);
        // 2.555% of 333.33 is 8.5166, rounded to cents as 8.52. The rate has three decimals, so
        // rounding it to cents before the product would go wrong on larger amounts.
        EXPECT_EQ(Texts(e.Interest.Columns()), QStringList{"NOTA_VL_OUTRAS_DESP=8.52"});
        // VL_ENTRADA is null here, not 0 as in the plan without an entry: the entry's amount is
        // left open instead of being set to nothing.
        EXPECT_EQ(Texts(e.Quiet.Columns()), (QStringList{"VL_ENTRADA=", "NR_PARCELAS=3", "DIAS_VENCIMENTO=30"}));
        // The second item's 15 days win over the plan's 30 for the first due date, 23 March, while
        // DIAS_VENCIMENTO in the Quiet group keeps the plan's 30.
        EXPECT_EQ(Texts(e.Columns.Columns()),
                  (QStringList{"FORMA_PAGAMENTO=OUTRO", "DIAS_VENCIMENTO=15", "VENDA_ENTRADA_AVISTA=S",
                               "DT_1VENCIMENTO=2027-03-23 00:00"}));
        EXPECT_EQ(Texts(SDH::PlanChosen(plan, gross, doc, std::nullopt).Columns.Columns()),
                  (QStringList{"FORMA_PAGAMENTO=OUTRO", "DIAS_VENCIMENTO=30", "VENDA_ENTRADA_AVISTA=S",
                               "DT_1VENCIMENTO=2027-04-07 00:00"}))
            << "no second item: the plan's days";
        plan.Entry = false;
        plan.Interest = rtl::Currency();
    }
    {
        SCOPED_TRACE("no instalments: no charge, the count and the dates left to the user");
        plan.Instalments = 0;
        // The entry is switched on to show that it has no effect without instalments:
        // VENDA_ENTRADA_AVISTA is still N. The count becomes 1 rather than the plan's 0, and the
        // due date is the document's own day.
        plan.Entry = true;
        plan.Description = QStringLiteral("A COMBINAR");
        const SDH::TPlanChoice e = SDH::PlanChosen(plan, gross, doc, std::nullopt);
        EXPECT_EQ(Texts(e.Quiet.Columns()), (QStringList{"NR_PARCELAS=1", "DIAS_VENCIMENTO=30"}));
        EXPECT_EQ(Texts(e.Columns.Columns()),
                  (QStringList{QString::fromUtf8("FORMA_PAGAMENTO=NÃO GERAR COBRANÇA"), "DIAS_VENCIMENTO=0",
                               "VENDA_ENTRADA_AVISTA=N", "DT_1VENCIMENTO=2027-03-08 00:00"}));
        EXPECT_TRUE(e.Typed);
    }
    EXPECT_DOUBLE_EQ(FP::DespesaDoPlano(1000, 3, rtl::Currency(2.5), rtl::Currency()), 25);
    // The percentage is taken once on the amount and the last argument is added for each
    // instalment: 1000 at 2.5% is 25, plus 3 times 1.50 gives 29.50.
    EXPECT_DOUBLE_EQ(FP::DespesaDoPlano(1000, 3, rtl::Currency(2.5), rtl::Currency(1.5)), 29.5);
}

TEST(SaleFormPlans, TheImmediateSettlementOfTheFirstRow)
{
    const QDate today(2027, 3, 10);
    CadVendaLeituras::TPrimeiraParcela first;
    first.Key = 77;
    first.Amount = rtl::Currency(120);
    first.Department = 2;
    first.Due = QDate(2027, 3, 7);
    const auto r = FP::BaixaImediata(first, 5, true, today);
    // Fatal on purpose, since the lines below read through the optional and must not run when it
    // is empty.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->DocumentKey, 5);
    EXPECT_EQ(r->RowKey, 77);
    EXPECT_TRUE(r->LockInterestAndDiscount);
    EXPECT_EQ(r->DaysLate, 3);
    EXPECT_EQ(r->Amount, rtl::Currency(120));
    // Due on the day itself is the lower limit: the settlement is offered with 0 days late. One
    // day later, in the next case, nothing is offered.
    EXPECT_EQ(FP::BaixaImediata(first, 5, false, QDate(2027, 3, 7))->DaysLate, 0);
    first.Due = QDate(2027, 3, 11);
    EXPECT_FALSE(FP::BaixaImediata(first, 5, true, today)) << "not yet due";
    // The due date goes back to a day that would be accepted, so that the received mark is the
    // only reason left for the refusal.
    first.Due = today;
    first.Received = true;
    EXPECT_FALSE(FP::BaixaImediata(first, 5, true, today)) << "received";
    EXPECT_FALSE(FP::BaixaImediata(std::nullopt, 5, true, today));

    // Which settlement screen opens at once, if any.
    const struct {
        // "À VISTA" opens the receivable screen on a sale, while "RETIRADA" opens the payable one
        // on a purchase and nothing on a sale. A quote opens none, even with a form and a user
        // that otherwise would.
        bool quote, userMay, sale;
        const char* form;
        const char* screen;
    } screens[] = {{false, true, true, "À VISTA", "TcadBaixaReceberF"},
                   {false, true, false, "RETIRADA", "TcadBaixaPagarF"},
                   {false, true, true, "RETIRADA", ""},
                   {true, true, true, "À VISTA", ""},
                   {false, false, false, "OUTRO", ""}};
    for (const auto& c : screens)
        EXPECT_EQ(FP::TelaBaixa(c.quote, c.userMay, c.sale, QString::fromUtf8(c.form)), QLatin1String(c.screen))
            << c.quote << c.userMay << c.sale << c.form;
}

TEST(SaleFormPlans, ChangedRowsAreKeptOnlyWhenTheirSumShowsTheNetAmount)
{
    // The two texts differ in their thousands separator and still agree, so it is the amounts that
    // are compared, not the texts. One cent of difference, as in the next line, is enough to
    // refuse. An empty answer means accepted, and the first argument picks the purchase's wording.
    EXPECT_EQ(FP::SomaRecusada(false, "1.200,00", "1200,00"), "");
    EXPECT_EQ(FP::SomaRecusada(false, "1.199,99", "1.200,00"), "Parcelas a receber diferente do valor final da venda!");
    EXPECT_EQ(FP::SomaRecusada(true, "0,00", "10,00"), "Parcelas a pagar diferente do valor final da compra!");
}

TEST(SaleFormPlans, TheDiscountEdits)
{
    using E = SDH::TDiscountEdit;
    // The gross total includes the services, so the products' base is 300 less 100, that is 200.
    // The expected figures follow from it: 50 is 25% of 200, 10 is 10% of the 100 of services,
    // 12.5% of 200 is 25 and 5% of 100 is 5.
    SDH::TDiscountFigures f;
    f.TotalBruto = 300;
    f.TotalServico = 100;
    f.TotalDesconto = 50;
    f.DescontoServico = 10;
    f.PcDesconto = 12.5;
    f.PcDescontoServico = 5;
    struct {
        E edit;
        QStringList columns;
    } cases[] = {
        {E::ProductValue, {"PC_DESCONTO=25", "DESCONTO_PRODUTOS=60"}},
        {E::ServiceValue, {"PCDESCONTO_SERVICO=10", "DESCONTO_PRODUTOS=60"}},
        {E::ProductPercent, {"TOTAL_DESCONTO=25"}},
        {E::ServicePercent, {"DESCONTO_SERVICO=5"}},
    };
    // Editing a value writes the matching percentage and the sum of both discounts, 50 + 10 = 60.
    // Editing a percentage writes only the matching value, so the sum is not among its columns.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.edit));
        EXPECT_EQ(Texts(SDH::DiscountEdited(c.edit, f).Columns()), c.columns);
    }
    SDH::TDiscountFigures bare = f;
    // With a base of 0 the percentage would be a division by zero, so its column is left out
    // altogether. The sum of the discounts is still written.
    bare.TotalBruto = 100; // products of 0: no percentage
    EXPECT_EQ(Texts(SDH::DiscountEdited(E::ProductValue, bare).Columns()), QStringList{"DESCONTO_PRODUTOS=60"});
    // Negative totals are put back to 0 and written as such before the discount is worked out,
    // which then is 0 as well.
    bare.TotalBruto = -20;
    bare.TotalServico = -5;
    EXPECT_EQ(Texts(SDH::DiscountEdited(E::ProductPercent, bare).Columns()),
              (QStringList{"TOTAL_BRUTO=0", "TOTAL_SERVICO=0", "TOTAL_DESCONTO=0"}));

    // The ceiling: the base plus the interest is already too much.
    f.TotalJuros = 5;
    // The limit is 200 of products plus 5 of interest. 204.99 stays under it and 205 already
    // reaches it. The services have their own limit of 100 + 5, reached by the 105 further down.
    f.TotalDesconto = 204.99;
    EXPECT_FALSE(SDH::DiscountAboveCeiling(E::ProductValue, f));
    f.TotalDesconto = 205;
    EXPECT_TRUE(SDH::DiscountAboveCeiling(E::ProductPercent, f));
    f.DescontoServico = 105;
    EXPECT_TRUE(SDH::DiscountAboveCeiling(E::ServiceValue, f));
    // With everything at zero the discount equals the limit, which the rule above would refuse.
    // This case is the exception, without which a document still empty could not pass.
    SDH::TDiscountFigures none;
    EXPECT_FALSE(SDH::DiscountAboveCeiling(E::ProductValue, none)) << "no discount on nothing is fine";
}

TEST(SaleFormPlans, TheDatesOfClosingAndOpeningADocument)
{
    FD::TDocumento d;
    d.User = QStringLiteral("7");
    d.Now = QDateTime(QDate(2027, 3, 10), QTime(14, 30));
    d.DtVenda = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    // The document's date is held twice, as a date and as a day number whose fraction is the hour:
    // 0.375 of a day is nine o'clock. A case that changes one has to change the other, or the
    // results would mix two dates.
    d.Venda = 46082.375; // the same day and hour
    d.ValidadeOrc = 15;
    {
        SCOPED_TRACE("a hotel's entry after the document's date is moved to it, the date becomes now");
        FD::TDocumento hotel = d;
        hotel.Business = QStringLiteral("HOTEL");
        // Midnight of 2 March, later than the document's date of 1 March at nine. The entry takes
        // the document's old date, with its hour, and not the new one that DT_VENDA gets in the
        // same close.
        hotel.Entrada = 46083.0;
        hotel.PickUp = true;
        EXPECT_EQ(Texts(Closed(hotel)),
                  (QStringList{"USUARIO_ENCERROU=7", "NOTA_DT_ENTRADA=2026-03-01 09:00", "DT_VENDA=2027-03-10 14:30"}));
    }
    {
        SCOPED_TRACE("a saved document changed keeps its date; the validity goes unless it is the pick-up date");
        FD::TDocumento saved = d;
        // DT_VENDA is missing from the expected columns, which is how a kept date shows. PickUp is
        // not set, so both validity columns are written as null.
        saved.AlterandoSalvo = true;
        EXPECT_EQ(Texts(Closed(saved)),
                  (QStringList{"USUARIO_ENCERROU=7", "VENDA_VALIDADE_ORC_DIAS=", "VALIDADE_ORC="}));
    }
    {
        SCOPED_TRACE("a service company's sale without a pick-up date is due in 60 days at six");
        FD::TDocumento shop = d;
        shop.User.clear();
        // Both flags are needed for the 60 days: they are counted from now, 10 March, to 9 May,
        // and the hour is fixed at six whatever the time of closing.
        shop.ServiceShop = shop.PickUp = true;
        EXPECT_EQ(Texts(Closed(shop)),
                  (QStringList{"USUARIO_ENCERROU=", "DT_VENDA=2027-03-10 14:30", "VALIDADE_ORC=2027-05-09 18:00"}));
        // A validity already there is not replaced, and it is not cleared either: its column is
        // simply not written.
        shop.ValidadeNula = false;
        EXPECT_EQ(Texts(Closed(shop)), (QStringList{"USUARIO_ENCERROU=", "DT_VENDA=2027-03-10 14:30"}));
    }
    {
        SCOPED_TRACE("an open form: the company's validity from the document's day; none typed or for a laundry");
        // The 15 days run from the document's date, not from now, and the hour is dropped: 1 March
        // at nine gives 16 March at midnight.
        const SDH::TOpening a = Opened(d);
        EXPECT_TRUE(a.Unlocked);
        EXPECT_EQ(Texts(a.Columns.Columns()),
                  (QStringList{"USUARIO_ENCERROU=", "VENDA_VALIDADE_ORC_DIAS=15", "VALIDADE_ORC=2026-03-16 00:00"}));
        FD::TDocumento typed = d;
        typed.Typed = true;
        EXPECT_FALSE(Opened(typed).Unlocked);
        EXPECT_EQ(Texts(Opened(typed).Columns.Columns()), QStringList{"USUARIO_ENCERROU="});
        FD::TDocumento laundry = d;
        // The laundry is refused a validity by the facts of its business, the typed document by
        // its own flag. The columns come out alike, but only the typed case is checked to stay
        // locked.
        laundry.Business = QStringLiteral("LAVANDERIA");
        EXPECT_EQ(Texts(Opened(laundry).Columns.Columns()), QStringList{"USUARIO_ENCERROU="});
    }
    {
        SCOPED_TRACE("an open form's numbers: a new one is proposed its quote, a stored one keeps its own");
        FD::TDocumento fresh = d;
        // The next number is handed over as a function, so that it is asked for only when a new
        // document needs it. The stored cases below depend on that.
        fresh.NextQuote = [] { return qint64(41); };
        const SDH::TOpening a = Opened(fresh);
        EXPECT_FALSE(a.HidesRows);
        EXPECT_EQ(Texts(a.Numbers.Columns()), (QStringList{"NR_ORCAMENTO=41", "NF="}));
        // A stored document whose altered number is blank writes no NR_ORCAMENTO column at all,
        // rather than a null one that would wipe the number it has. NF is emptied in each case.
        const struct {
            const char* business;
            const char* altered;
            bool receivables;
            QStringList numbers;
        } stored[] = {
            {"COMÉRCIO", "17", true, {"NR_ORCAMENTO=17", "NF="}},
            {"COMÉRCIO", "", true, {"NF="}},
            {"CAÇAMBAS", "17", false, {"NR_ORCAMENTO=17", "NF="}},
        };
        for (const auto& c : stored) {
            SCOPED_TRACE(c.business);
            FD::TDocumento s = fresh;
            s.Business = QString::fromUtf8(c.business);
            s.QuoteStored = true;
            s.QuoteWhenAltered = QString::fromUtf8(c.altered);
            // The failure is recorded from inside the function, so that the mere call is caught
            // even if its result went unused. A fatal assertion would not compile here, as it
            // returns nothing and this function must return a number.
            s.NextQuote = [] {
                ADD_FAILURE() << "a stored document is proposed no number";
                return qint64(0);
            };
            const SDH::TOpening o = Opened(s);
            EXPECT_TRUE(o.HidesRows);
            EXPECT_EQ(o.HidesReceivables, c.receivables);
            EXPECT_EQ(Texts(o.Numbers.Columns()), c.numbers);
        }
    }
    // The validity pair.
    EXPECT_EQ(SDH::ValidityDays(46082.375, 46092.0), std::optional<int>(10));
    EXPECT_EQ(SDH::ValidityDays(46082.375, 46080.0), std::optional<int>(0)) << "not after the document";
    EXPECT_EQ(SDH::ValidityDays(46082.375, std::nullopt), std::nullopt);
    // The span is 2.525 days and counts as 3, although the calendar days differ by only 2. The
    // hours therefore take part in the count.
    EXPECT_EQ(SDH::EntryDays(46082.375, 46084.9), std::optional<int>(3));
    EXPECT_EQ(SDH::EntryDays(std::nullopt, 46084.9), std::nullopt);
    // Negative days are taken as 0 and the hour is dropped, so the day is the document's own at
    // midnight: 46082.375 becomes 46082. Without a document date there is no day, as the last
    // check shows.
    const SDH::TDaysAfter after = SDH::DaysAfter(46082.375, -4);
    EXPECT_EQ(after.Days, 0);
    EXPECT_EQ(after.Day, std::optional<double>(46082.0));
    EXPECT_FALSE(SDH::DaysAfter(std::nullopt, 5).Day);
    // What leaving each edit of the pair writes, by direction: a sale's validity, a purchase's entry.
    EXPECT_EQ(Texts(SDH::DateLeft(true, 46082.375, 46092.0, 46084.9, true).Columns()),
              QStringList{"VENDA_VALIDADE_ORC_DIAS=10"});
    EXPECT_EQ(Texts(SDH::DateLeft(false, 46082.375, 46092.0, 46084.9, false).Columns()),
              QStringList{"NOTA_DIAS_ENTRADA=3"});
    // The same figures as the case before, with only the last flag turned on. On a sale that flag
    // does not stop the write, as the first case of this group shows.
    EXPECT_TRUE(SDH::DateLeft(false, 46082.375, 46092.0, 46084.9, true).Empty()) << "a purchase's edit shows no date";
    EXPECT_TRUE(SDH::DateLeft(true, 46082.375, std::nullopt, 46084.9, false).Empty());
    // A valid count is not written back, only the date it leads to. A negative one, as in the next
    // two cases, is written as 0, along with the date if the document has one to count from.
    EXPECT_EQ(Texts(SDH::DaysLeft(true, 46082.375, 5).Columns()), QStringList{"VALIDADE_ORC=2026-03-06 00:00"});
    EXPECT_EQ(Texts(SDH::DaysLeft(false, 46082.375, -2).Columns()),
              (QStringList{"NOTA_DIAS_ENTRADA=0", "NOTA_DT_ENTRADA=2026-03-01 00:00"}));
    EXPECT_EQ(Texts(SDH::DaysLeft(true, std::nullopt, -1).Columns()), QStringList{"VENDA_VALIDADE_ORC_DIAS=0"});
    // A new document's date on another day, by a user who may not change it, asks for a supervisor.
    const QDate today = QDate(1899, 12, 30).addDays(46082);
    // Only the day counts, without its hour: 46082.375 is today and asks nothing. 46081.9 is
    // yesterday evening and does ask, which it would not if the number were rounded up to 46082.
    const struct {
        bool inserting, userMayNot;
        FD::TData venda;
        bool asks;
    } dates[] = {{true, true, 46083.0, true},       {true, true, 46081.9, true},   {true, true, 46082.375, false},
                 {true, true, std::nullopt, false}, {false, true, 46083.0, false}, {true, false, 46083.0, false}};
    for (const auto& c : dates)
        EXPECT_EQ(FD::DataPedeSenha(c.inserting, c.userMayNot, c.venda, today), c.asks)
            << c.inserting << c.userMayNot << c.venda.value_or(-1);
}

// The facts of a line of business that decide what its sales do beyond closing and opening, by
// name, those that hold.
QStringList FactsHeld(const FD::TFatosDoRamo& f)
{
    // The tests compare the names joined into one text, so the order of this table is part of
    // their expected values. A fact added to the structure is not checked until it has a row here.
    const std::pair<const char*, bool> all[] = {
        {"Stay", f.Stay},
        {"KeptByOwnScreens", f.KeptByOwnScreens},
        {"ChecksOut", f.ChecksOut},
        {"SaveClosesRental", f.SaveClosesRental},
        {"ClosedSaveUntold", f.ClosedSaveUntold},
        {"OpenOffersFiscal", f.OpenOffersFiscal},
        {"CopiedWithoutNfe", f.CopiedWithoutNfe},
        {"NfseProposesFee", f.NfseProposesFee},
        {"InstalmentsNeedNoForm", f.InstalmentsNeedNoForm},
        {"PaidByForms", f.PaidByForms},
        {"SellsRooms", f.SellsRooms},
        {"HoldsRooms", f.HoldsRooms},
        {"OpensInStayMode", f.OpensInStayMode},
        {"SubstitutesQuote", f.SubstitutesQuote},
        {"KitsStayWhole", f.KitsStayWhole},
        {"RentsContainers", f.RentsContainers},
        {"NotesGuests", f.NotesGuests},
        {"KeepsGarments", f.KeepsGarments},
        {"ValidityIsPickUp", f.ValidityIsPickUp},
        {"NotesEssence", f.NotesEssence},
        {"PricesPiecesBySides", f.PricesPiecesBySides},
        {"AsksNoCommissioned", f.AsksNoCommissioned},
        {"ConfirmsWholeLines", f.ConfirmsWholeLines},
        {"BuildsPasta", f.BuildsPasta},
    };
    QStringList held;
    for (const auto& [name, on] : all)
        if (on) held << QString::fromLatin1(name);
    return held;
}

// The last five rows with an empty list of facts, apart from the named shops, show how strict the
// match is: "hotel" in small letters and a name with a blank at its end get the plain facts, just
// as the empty name does.
TEST(SaleFormPlans, EachLineOfBusinessGivesItsFactsForClosingAndOpening)
{
    // dated now: closing dates it now whatever else; keeps date: closing leaves the date.
    struct TNew {
        // The fields are filled by position from the table below and are all of type bool, so
        // changing their order would compile and silently check the wrong facts.
        bool handedDates, open, openAtCheckIn, uncharged, openTakesStock, balanceUntold;
    };
    // Some businesses come twice to show what the stay mode changes: the hotel is the same in
    // both, while "CAÇAMBAS" gains KeepsDate, PaidByForms and SubstitutesQuote.
    const struct {
        const char* business;
        bool stayMode;
        SDH::TQuoteFacts facts; // dated now, keeps date, receivables shown, validity
        TNew made;              // handed dates, open, open at check-in, uncharged, conditional, balance untold
        const char* held;       // the other facts that hold (FactsHeld), in its order
    } cases[] = {
        {"HOTEL",
         false,
         {true, false, false, true},
         {true, true, false, false, false, true},
         "Stay KeptByOwnScreens ChecksOut ClosedSaveUntold SellsRooms HoldsRooms OpensInStayMode KitsStayWhole "
         "NotesGuests AsksNoCommissioned"},
        {"HOTEL",
         true,
         {true, false, false, true},
         {true, true, false, false, false, true},
         "Stay KeptByOwnScreens ChecksOut ClosedSaveUntold SellsRooms HoldsRooms OpensInStayMode KitsStayWhole "
         "NotesGuests AsksNoCommissioned"},
        {"ESTACIONAMENTO",
         false,
         {true, false, false, true},
         {true, false, false, false, false, false},
         "Stay KeptByOwnScreens"},
        {"CAÇAMBAS",
         false,
         {false, false, true, true},
         {true, false, true, false, false, false},
         "KeptByOwnScreens SaveClosesRental ClosedSaveUntold OpenOffersFiscal CopiedWithoutNfe NfseProposesFee "
         "InstalmentsNeedNoForm HoldsRooms OpensInStayMode RentsContainers"},
        {"CAÇAMBAS",
         true,
         {false, true, true, true},
         {true, false, true, false, false, false},
         "KeptByOwnScreens SaveClosesRental ClosedSaveUntold OpenOffersFiscal CopiedWithoutNfe NfseProposesFee "
         "InstalmentsNeedNoForm PaidByForms HoldsRooms OpensInStayMode SubstitutesQuote RentsContainers"},
        {"LAVANDERIA",
         false,
         {false, false, false, false},
         {false, false, false, false, false, false},
         "KeepsGarments ValidityIsPickUp NotesEssence PricesPiecesBySides"},
        {"LABORATÓRIO", false, {false, false, false, true}, {false, false, false, true, false, false}, ""},
        {"LOJA DE ROUPA", false, {false, false, false, true}, {false, false, false, false, true, false}, ""},
        {"LANCHONETE",
         false,
         {false, false, false, true},
         {false, false, false, false, false, false},
         "ConfirmsWholeLines BuildsPasta"},
        {"COMÉRCIO",
         true,
         {false, false, false, true},
         {false, false, false, false, false, false},
         "ConfirmsWholeLines BuildsPasta"},
        {"LOCAÇÕES", true, {false, false, false, true}, {false, false, false, false, false, false}, ""},
        {"", false, {false, false, false, true}, {false, false, false, false, false, false}, ""},
        {"hotel", false, {false, false, false, true}, {false, false, false, false, false, false}, ""},
        {"LOJA DE ROUPA ", false, {false, false, false, true}, {false, false, false, false, false, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.business) + (c.stayMode ? " in stay mode" : ""));
        const FD::TFatosDoRamo all = FD::FatosDoRamo(QString::fromUtf8(c.business), c.stayMode);
        const SDH::TQuoteFacts& f = all.Quote;
        EXPECT_EQ(f.DatedNowWhenClosed, c.facts.DatedNowWhenClosed);
        EXPECT_EQ(f.KeepsDate, c.facts.KeepsDate);
        EXPECT_EQ(f.KeepsReceivablesShown, c.facts.KeepsReceivablesShown);
        EXPECT_EQ(f.HasValidity, c.facts.HasValidity);
        EXPECT_EQ(all.TakesHandedDates, c.made.handedDates);
        EXPECT_EQ(all.StartsOpen, c.made.open);
        EXPECT_EQ(all.StartsOpenAtCheckIn, c.made.openAtCheckIn);
        EXPECT_EQ(all.StartsUncharged, c.made.uncharged);
        EXPECT_EQ(all.OpenTakesStock, c.made.openTakesStock);
        EXPECT_EQ(all.OpenBalanceUntold, c.made.balanceUntold);
        EXPECT_EQ(FactsHeld(all).join(QLatin1Char(' ')), QString::fromUtf8(c.held));
        FD::TDocumento d;
        d.Business = QString::fromUtf8(c.business);
        d.ModoEstadia = c.stayMode;
        // The close and open edits read the facts from this state and not from the business's
        // name, so the state has to be built from both the name and the stay mode.
        EXPECT_TRUE(FD::Estado(d).Facts == f) << "the state the edits take carries them";
    }
    // What the facts do to a close: a date kept unless the close dates it now.
    FD::TDocumento d;
    d.Now = QDateTime(QDate(2027, 3, 10), QTime(14, 30));
    // Marks the validity as the pick-up date, which keeps the two validity columns out of the
    // results below. Only the handling of the date is then left to compare.
    d.PickUp = true;
    d.ModoEstadia = true;
    d.Business = QStringLiteral("CAÇAMBAS");
    EXPECT_EQ(Texts(Closed(d)), QStringList{"USUARIO_ENCERROU="}) << "a container's stay keeps its date";
    d.Business = QStringLiteral("HOTEL");
    // The document is still in stay mode from the case before and is now also a saved one being
    // altered. Either could speak for keeping a date, yet the hotel's dating at closing comes
    // first.
    d.AlterandoSalvo = true;
    EXPECT_EQ(Texts(Closed(d)), (QStringList{"USUARIO_ENCERROU=", "DT_VENDA=2027-03-10 14:30"}))
        << "a stay checked out is dated now even when altered";

    // What the facts do to a new document: its date (handed over by the caller, now, or a
    // purchase's midnight), whether it starts open and how it is charged.
    const struct {
        // The purchase's midnight applies only where no date is handed over: "COMÉRCIO" gets
        // 00:00, while "ESTACIONAMENTO" keeps the handed 12:00. In the same way the check-in opens
        // the "CAÇAMBAS" document but not the "COMÉRCIO" one.
        const char* business;
        bool purchase, checkIn;
        const char* made; // DT_VENDA|BO_ORCAMENTO|FORMA_PAGAMENTO
    } news[] = {
        {"HOTEL", false, false, "2027-03-08 12:00|S|"},
        {"ESTACIONAMENTO", true, false, "2027-03-08 12:00|N|"},
        {"CAÇAMBAS", false, false, "2027-03-08 12:00|N|"},
        {"CAÇAMBAS", false, true, "2027-03-08 12:00|S|"},
        {"COMÉRCIO", false, true, "2027-03-10 14:30|N|"},
        {"COMÉRCIO", true, false, "2027-03-10 00:00|N|"},
        {"LABORATÓRIO", false, false, "2027-03-10 14:30|N|NÃO GERAR COBRANÇA"},
    };
    for (const auto& c : news) {
        SCOPED_TRACE(std::string(c.business) + (c.purchase ? " purchase" : "") + (c.checkIn ? " check-in" : ""));
        CadVendaCabecalho::TNovoDocumento in;
        in.Fatos = FD::FatosDoRamo(QString::fromUtf8(c.business));
        in.Purchase = c.purchase;
        in.CheckIn = c.checkIn;
        in.Now = QDateTime(QDate(2027, 3, 10), QTime(14, 30));
        // Both dates are filled for each business, also for those that do not take them, so that a
        // result dated 10 March proves that the handed ones were ignored.
        in.HandedSaleDate = in.HandedEntryDate = QDateTime(QDate(2027, 3, 8), QTime(12, 0));
        // A map holds one value per column, the last one written, so this part would not notice a
        // column written twice. Nor does it tell a blank payment form from one never written; the
        // full list further down covers both.
        QMap<QString, QString> last;
        for (const QString& t : Texts(CadVendaCabecalho::NovoDocumento(in).Columns()))
            last[t.section(QLatin1Char('='), 0, 0)] = t.section(QLatin1Char('='), 1);
        EXPECT_EQ(last["DT_VENDA"] + "|" + last["BO_ORCAMENTO"] + "|" + last["FORMA_PAGAMENTO"],
                  QString::fromUtf8(c.made));
    }

    // Every column a plain new sale starts with, each written once: its user, seller, station,
    // department, number and CFOP, its totals, taxes and commissions at zero.
    CadVendaCabecalho::TNovoDocumento in;
    in.User = QStringLiteral("5");
    in.Employee = QStringLiteral("8");
    in.SuggestCommission = true;
    in.Login = QStringLiteral("ANA");
    in.Station = 3;
    in.Department = 2;
    in.Cfop = QStringLiteral("5102");
    in.ProposedNumber = 120;
    in.Now = QDateTime(QDate(2027, 3, 10), QTime(14, 30));
    // Kept as a list and not as a map, so that a column written twice makes the comparison fail.
    QStringList columns = Texts(CadVendaCabecalho::NovoDocumento(in).Columns());
    QStringList zeros;
    for (const char* c : {"VOLUME_PESOLIQUIDO",  "VOLUME_PESOBRUTO",   "FUNC_PC_VENDA",
                          "FUNC_VL_VENDA",       "FUNC_PC_INDICACAO",  "FUNC_VL_INDICACAO",
                          "DESCONTO_SERVICO",    "PCDESCONTO_SERVICO", "DESCONTO_PRODUTOS",
                          "TOTAL_DESCONTO",      "TOTAL_JUROS",        "TOTAL_BRUTO",
                          "TOTAL_SERVICO",       "TOTAL_LIQUIDO",      "TOT_ITENS",
                          "TOTAL_CUSTO",         "TOT_COMISSAO",       "VL_ENTRADA",
                          "NOTA_BC_ICMS",        "NOTA_VL_ICMS",       "NOTA_BC_ICMS_SUBST",
                          "NOTA_VL_ICMS_SUBST",  "NOTA_VL_FRETE",      "NOTA_VL_SEGURO",
                          "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI",        "NOTA_TOT_REC_PARCIAL",
                          "NOTA_QT_HOSP",        "NOTA_TOT_HOSP",      "NOTA_QT_LAV",
                          "NOTA_TOT_LAV",        "NOTA_QT_LIG",        "NOTA_TOT_LIG",
                          "NOTA_QT_FRIG",        "NOTA_TOT_FRIG",      "NOTA_TOT_RESTANTE",
                          "PC_DESCONTO"})
        zeros << QLatin1String(c) + QStringLiteral("=0");
    QStringList want = zeros;
    want << "USUARIO_CODIGO=5"
         << "COD_FUNCIONARIO=8"
         << "DT_LCTO=2027-03-10 14:30"
         << "COM_ESSENCIA=S"
         << "VENDA_ESTORNO=N"
         << "NR_PARCELAS=1"
         << "DIAS_VENCIMENTO=0"
         << "NOTA_SIT_DOCUMENTO=1 - NORMAL"
         << "ECF_CODIGO=3"
         << "COD_DEPARTAMENTO=2"
         << "FORMA_PAGAMENTO="
         << "FORMAPGTO_CODIGO=" << QString::fromUtf8("FRETE=1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)")
         << "STATUS=NORMAL"
         << "TIPO_NOTA=NORMAL" << QString::fromUtf8("ENTRADA_SAIDA=SAÍDA") << "STATUS_NOTA=VENDA"
         << "DT_VENDA=2027-03-10 14:30"
         << "DT_1VENCIMENTO=2027-03-10 00:00"
         << "VENDEDOR=ANA"
         << "COD_CFOP=5102"
         << "NF=120"
         << "BO_ORCAMENTO=N"
         << "USUARIO_ENCERROU=5"
         << "VENDA_ENTRADA_AVISTA=N";
    // Sorting both lists leaves the order of writing out of the test but still compares each
    // column, its value and how often it occurs. A new starting column must be added to the
    // expected list too.
    columns.sort();
    want.sort();
    EXPECT_EQ(columns, want);
}

// What a line of business shows on the sale screen and its prints, as the facts the screen's and
// the prints' rules read; every other business, and a name written otherwise, shows the plain one.
TEST(SaleFormPlans, EachLineOfBusinessGivesWhatItsScreenAndPrintsShow)
{
    // These facts have a table of their own, apart from FactsHeld, so a fact about the screen or
    // the prints added only there would break the closing test's texts and not be checked here.
    auto held = [](const FD::TFatosDoRamo& f) {
        const std::pair<const char*, bool> all[] = {
            {"ShowsStay", f.ShowsStay},
            {"PrintsSignedInUser", f.PrintsSignedInUser},
            {"ParksVehicles", f.ParksVehicles},
            {"PrintsOwnStaySheet", f.PrintsOwnStaySheet},
            {"PlainShop", f.PlainShop},
            {"CustomersAreMembers", f.CustomersAreMembers},
            {"EmployeeDelivers", f.EmployeeDelivers},
            {"NotesPhones", f.NotesPhones},
            {"NotesVehicles", f.NotesVehicles},
            {"RepairsVehicles", f.RepairsVehicles},
            {"LinesByColumns", f.LinesByColumns},
            {"PaymentFormsPlain", f.PaymentFormsPlain},
        };
        QStringList on;
        for (const auto& [name, yes] : all)
            if (yes) on << QString::fromLatin1(name);
        return on.join(QLatin1Char(' '));
    };
    // The name must match in full: "CAÇAMBAS A FAZER" shares nothing with "CAÇAMBAS", and
    // "OFICINA" alone gets none of what "OFICINA MECÂNICA" has. Capitals and trailing blanks count
    // too.
    const struct {
        const char* business;
        const char* held;
    } cases[] = {
        {"HOTEL", "ShowsStay PrintsSignedInUser"},
        {"ESTACIONAMENTO", "ParksVehicles"},
        {"CAÇAMBAS", ""},
        {"CAÇAMBAS A FAZER", "PrintsOwnStaySheet"},
        {"COMÉRCIO", "PlainShop"},
        {"SINDICATO", "CustomersAreMembers"},
        {"LANCHONETE", "EmployeeDelivers"},
        {"CELULAR", "NotesPhones"},
        {"CONCESSIONÁRIA", "NotesVehicles"},
        {"OFICINA MECÂNICA", "NotesVehicles RepairsVehicles"},
        {"FERRAGENS", "LinesByColumns"},
        {"LOCAÇÕES", "PaymentFormsPlain"},
        {"LAVANDERIA", ""},
        {"LOJA DE ROUPA", ""},
        {"", ""},
        {"OFICINA", ""},
        {"Comércio", ""},
        {"OFICINA MECÂNICA ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.business);
        const QString business = QString::fromUtf8(c.business);
        EXPECT_EQ(held(FD::FatosDoRamo(business)), QString::fromUtf8(c.held));
        EXPECT_EQ(held(FD::FatosDoRamo(business, true)), QString::fromUtf8(c.held)) << "the stay mode changes none";
    }
}

TEST(SaleFormPlans, TheCommissionOfAPostedLine)
{
    // The post's commission figures of a line reached at 5% and 10,00 (editing: a line changed,
    // else a new one).
    const auto post = [](bool editing, const QVariant& pc, double value, rtl::Currency sold) {
        SaleLines::TLinePost in;
        in.Inserted = !editing;
        in.HasCommission = true;
        in.PcComissao = pc;
        in.Comissao = value;
        // The percentage and the amount before the edit. The post compares them with the new ones
        // to tell which of the two the user changed, and so which has to follow.
        in.CommissionBefore = {5, 10};
        in.VlVendido = sold;
        in.Cfop = QStringLiteral("5102");
        return SaleLines::PostLine(in);
    };
    const rtl::Currency sold(200);
    {
        SCOPED_TRACE("the amount edited: the percentage follows it");
        // The percentage is still 5 while the amount went from 10 to 30, so the percentage becomes
        // 30 / 200 = 15%. The amount is not returned, since the typed one stands.
        const SaleLines::TLinePosted c = post(true, 5.0, 30, sold);
        EXPECT_EQ(c.PcComissao, std::optional<double>(15));
        EXPECT_FALSE(c.Comissao);
        EXPECT_FALSE(post(true, 5.0, 30, rtl::Currency()).PcComissao) << "nothing sold: left alone";
    }
    {
        SCOPED_TRACE("the percentage edited, or a new line: the amount follows the percentage");
        EXPECT_EQ(post(true, 7.5, 30, sold).Comissao, std::optional<rtl::Currency>(rtl::Currency(15)));
        // The same figures as the first case, but on a new line: there the earlier values do not
        // matter and the amount typed as 30 gives way to 5% of 200, which is 10.
        EXPECT_EQ(post(false, 5.0, 30, sold).Comissao, std::optional<rtl::Currency>(rtl::Currency(10)));
        const SaleLines::TLinePosted none = post(false, QVariant(), 30, sold);
        EXPECT_FALSE(none.PcComissao || none.Comissao) << "no percentage: nothing to agree";
    }
}

// Every line re-spread to a new employee: each kind takes its own percentage, rounded to cents;
// a kind without one keeps what it had.
TEST(SaleFormPlans, TheCommissionOfEachLineForTheEmployee)
{
    // A percentage that is null is not the same as a kind that has none. "MÃO DE OBRA" is known,
    // so its null counts as 0 and its commission becomes 0, while "KIT" matches no kind and gives
    // no result, which leaves the line as it was.
    const QVariantMap percents{
        {"PC_PRODUTO", 2.5}, {"PC_SERVICO", 10.0}, {"PC_MAODEOBRA", QVariant()}, {"PC_DESLOCAMENTO", 1.0}};
    const struct {
        const char* kind;
        double sold;
        std::optional<std::pair<double, double>> commission;
    } cases[] = {
        {"PRODUTO", 33.33, std::pair{2.5, 0.83}},    {" PRODUTO SEM CADASTRO ", 10, std::pair{2.5, 0.25}},
        {"SERVIÇO", 19.99, std::pair{10.0, 2.0}},    {"MÃO DE OBRA", 50, std::pair{0.0, 0.0}},
        {"DESLOCAMENTO", 0.7, std::pair{1.0, 0.01}}, {"KIT", 50, std::nullopt},
    };
    // The rounding shows in the products: 2.5% of 33.33 is 0.83325, kept as 0.83, and 1% of 0.70
    // is 0.007, raised to 0.01. The blanks around " PRODUTO SEM CADASTRO " do not stop it from
    // taking the product's percentage.
    for (const auto& c : cases) {
        const auto got = CadVendaItemDados::ComissaoLinha(percents, QString::fromUtf8(c.kind), rtl::Currency(c.sold));
        ASSERT_EQ(got.has_value(), c.commission.has_value()) << c.kind;
        if (!got) continue;
        EXPECT_DOUBLE_EQ(got->Percentual, c.commission->first) << c.kind;
        EXPECT_EQ(got->Valor, rtl::Currency(c.commission->second)) << c.kind;
    }
}

TEST(SaleFormPlans, TheLinesACommandTakes)
{
    namespace LR = CadVendaLinhasRules;
    EXPECT_EQ(LR::Selecionadas({3}, 3, true), std::vector<int>{3});
    EXPECT_EQ(LR::Selecionadas({1}, 4, true), std::vector<int>{4}) << "one row selected alone counts as none";
    // With the flag off, the single selected row counts and the current one is added after it.
    // With the flag on, the same selection gives way to the current row.
    EXPECT_EQ(LR::Selecionadas({1}, 4, false), (std::vector<int>{1, 4}));
    // The current row is already selected, so it is not added a second time, and the order in
    // which the rows were picked is kept.
    EXPECT_EQ(LR::Selecionadas({5, 2}, 2, true), (std::vector<int>{5, 2}));
    EXPECT_TRUE(LR::SoQuartos({QStringLiteral("APTO 101"), QStringLiteral(" APTO 7 - DIÁRIA")}));
    EXPECT_FALSE(LR::SoQuartos({QStringLiteral("APTO 101"), QStringLiteral("CERVEJA")}));
    // The line a typed code returns: the last one with the barcode or one of the code's products.
    const QList<QVariant> barcodes{QStringLiteral("789 "), QVariant(), QStringLiteral("789"), QStringLiteral("111")};
    // The two lists run side by side, one entry per line, so an answer is a position valid in
    // both. Either may hold a null: the second line has no barcode and the last has no product.
    const QList<QVariant> products{5, 7, 5, QVariant()};
    EXPECT_EQ(LR::LinhaDoCodigo(QStringLiteral("789"), {}, barcodes, products), 2);
    EXPECT_EQ(LR::LinhaDoCodigo(QStringLiteral("42"), {7}, barcodes, products), 1);
    // The code was found for product 9, which no line has, and it is not a barcode either: -1
    // stands for no line, so a caller must check it before moving to the position.
    EXPECT_EQ(LR::LinhaDoCodigo(QStringLiteral("42"), {9}, barcodes, products), -1);
    EXPECT_EQ(LR::LinhaDoCodigo(QStringLiteral("111"), {}, barcodes, products), 3) << "a line without product";
}

// The delivery commands take a selection of two or more rows in the grid's order, else the
// current row alone.
TEST(SaleFormPlans, TheLinesTheDeliveryCommandsTake)
{
    // An empty result tells the caller to use the current row, which is why one selected row gives
    // the same answer as none. The rows come back sorted, 5, 1, 3 as 1, 3, 5, unlike those of
    // Selecionadas, which keep the order of picking.
    const struct {
        std::vector<int> selected, rows;
    } cases[] = {{{}, {}}, {{3}, {}}, {{5, 1, 3}, {1, 3, 5}}, {{2, 0}, {0, 2}}};
    for (const auto& c : cases) EXPECT_EQ(CadVendaLinhasRules::Escolhidas(c.selected), c.rows);
}

} // namespace
