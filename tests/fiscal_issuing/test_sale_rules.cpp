// The sale-to-document builder's rules over row values: dialog presets, series and key parts,
// the sale's slot, declared columns and item values, item taxes, payments and remarks.

#include "fiscal/issuing/SaleDocumentRules.h"
#include "fiscal/issuing/SaleDocumentTxt.h"

#include <gtest/gtest.h>

namespace {

namespace s = issuing::sale;
using rtl::Currency;

// Checks the sale builder's rules one function at a time, with plain values in and texts, numbers
// or small structs out. Item rules run in a chain: ValueMode picks the mode, DeclaredColumns
// settles quantity, gross and discount, and ItemValues turns those into the document's texts and
// the amounts that feed the totals. Payments takes one input struct and returns payments,
// duplicates and billing together. Line and Rec make the minimal sale line and receivable that the
// cases then adjust. Tables name the failing row through SCOPED_TRACE.
TEST(SaleRulesDialog, PresetsAndAnswers)
{
    // The Simples text is put before the remark only when the company is a Simples one and the
    // remark is the PROCON one. A free remark replaces the preset, and a company under the normal
    // regime gets its own remark alone.
    EXPECT_EQ(s::FiscalRemarkPreset("1 - SIMPLES", "PROCON MT 151"), s::kSimplesText + "\r\nPROCON MT 151");
    EXPECT_EQ(s::FiscalRemarkPreset("1 - SIMPLES", "Obs livre"), "Obs livre");
    EXPECT_EQ(s::FiscalRemarkPreset("3 - NORMAL", "PROCON MT 151"), "PROCON MT 151");

    // The day is fixed, so the day counts below do not depend on when the test runs.
    const rtl::TDateTime today = rtl::EncodeDate(2026, 12, 1);
    const QString caption = "CND vence em 00 dias";
    struct TCase {
        const char* Remark;
        bool Visible;
        int Days;
        bool Red;
    };
    // From 1 December, the 20th is 19 days off and the 8th is 7, which already turns the warning
    // red. A date in the past counts as 0 days, not as a negative number. An impossible date, a
    // missing date or a remark without "CND" shows no warning. Letter case does not matter.
    const TCase cases[] = {
        {"CND VALIDADE 20/12/2026", true, 19, false},
        {"cnd validade 08/12/2026", true, 7, true},
        {"CND VALIDADE 20/11/2026", true, 0, true},
        {"CND VALIDADE 31/02/2026", false, 0, false},
        {"CND sem data", false, 0, false},
        {"VALIDADE 20/12/2026", false, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Remark);
        const s::TCndWarning w = s::CndWarning(c.Remark, caption, today);
        EXPECT_EQ(w.Visible, c.Visible);
        if (c.Visible) {
            EXPECT_EQ(w.Days, c.Days);
            EXPECT_EQ(w.Red, c.Red);
            // The "00" of the caption is replaced by the plain number, without padding: 7 days
            // read "7", not "07".
            EXPECT_EQ(w.Caption, QString("CND vence em %1 dias").arg(c.Days));
        }
    }

    const QString longNature(70, QChar('A'));
    // 57 characters and three dots make 60, the longest nature of operation the NF-e layout
    // accepts.
    EXPECT_EQ(s::CutNature(longNature), QString(57, QChar('A')) + "...");
    EXPECT_EQ(s::NatureText("Venda de mercadoria adquirida", false), "VENDA DE MERCADORIA ADQUIRIDA");
    // The flag replaces whatever nature was given with the fixed reversal text.
    EXPECT_EQ(s::NatureText("Venda", true), QStringLiteral("999 ESTORNO DE NF-E NÃO CANCELADA NO PRAZO LEGAL"));
    EXPECT_EQ(s::NatureItems("2 - COMPLEMENTAR", "Venda").size(), 3);
    EXPECT_EQ(s::NatureItems("1 - NORMAL", "venda").value(0), "VENDA");

    // The first flag forces series 900 whatever the configured text. Otherwise the text is trimmed
    // and read as a number, and one that is not a number falls back to series 1.
    EXPECT_EQ(s::IssueSeries(true, "3"), 900);
    EXPECT_EQ(s::IssueSeries(false, " 3 "), 3);
    EXPECT_EQ(s::IssueSeries(false, "A1"), 1);
    // Emission type 1 is normal. In contingency the second flag chooses between 2 and 9, the
    // offline contingency of the NFC-e.
    EXPECT_EQ(s::EmissionType(false, false), 1);
    EXPECT_EQ(s::EmissionType(true, false), 2);
    EXPECT_EQ(s::EmissionType(true, true), 9);
    // The text has 16 characters with its blanks but 12 without them. The layout asks for at least
    // 15, so it must be trimmed before it is measured.
    EXPECT_FALSE(s::ValidJustification("  curta demais  "));
    EXPECT_TRUE(s::ValidJustification(s::kContingencyJustification));
}

TEST(SaleRulesKey, PartsAndReuse)
{
    // 51 2612 11222333000181 55 001 000001234 1 87654321 dv
    const QString key = "5126121122233300018155001000001234187654321" + QString("7");
    ASSERT_EQ(key.size(), 44);
    // A key may be stored bare, with the "NFe" prefix of the XML Id or with blanks around it; the
    // three forms must give the same parts.
    for (const QString& stored : {key, "NFe" + key, " " + key + " "}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(s::KeyNumber(stored), 1234);
        EXPECT_EQ(s::KeyNumericCode(stored), "87654321");
        EXPECT_TRUE(s::KeepStoredKey(stored, 1234));
        // A stored key is kept only for the number it was made for: with 1235 a new key is needed,
        // because the number is part of the key.
        EXPECT_FALSE(s::KeepStoredKey(stored, 1235));
    }
    // Neither text is a full key. The numbers are chosen to match what a loose reading would give,
    // 0 for the empty text and 123 for the short one, so a comparison of numbers alone would
    // wrongly keep them.
    EXPECT_FALSE(s::KeepStoredKey("", 0));
    EXPECT_FALSE(s::KeepStoredKey("123", 123));
}

TEST(SaleRulesSlot, Table)
{
    struct TCase {
        const char *Emissor, *Status, *Modelo2;
        bool Nfce;
        int Slot;
    };
    // With no issuer stored, the document takes slot 1. An issued one sends the next to slot 2. A
    // pending one gives slot 1 again only when Modelo2 names the model now asked for; an empty or
    // different model leads to slot 2.
    const TCase cases[] = {
        {"", "", "", false, 1},
        {"10", "EMITIDA", "55", false, 2},
        {"10", "EMITIDA", "", true, 2},
        {"10", "PENDENTE", "", false, 2},
        {"10", "PENDENTE", "55", false, 1},
        {"10", "PENDENTE", "65", true, 1},
        {"10", "PENDENTE", "55", true, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Emissor) + "/" + c.Status + "/" + c.Modelo2);
        EXPECT_EQ(s::DocumentSlot(c.Emissor, c.Status, c.Modelo2, c.Nfce), c.Slot);
    }
}

s::TSaleLine Line(Currency qtde, Currency unit, Currency desconto = Currency())
{
    s::TSaleLine l;
    l.Qtde = qtde;
    l.VlUnit = unit;
    // The gross value ignores the discount, and a negative discount is a surcharge: 3 x 10 with -2
    // gives a gross of 30 and a sold value of 32. Fields not set here keep their defaults.
    l.VlBruto = qtde * unit;
    l.Desconto = desconto;
    l.VlVendido = l.VlBruto - desconto;
    return l;
}

TEST(SaleRulesItems, ValueModesAndDeclaredColumns)
{
    // With the first flag off the mode is Normal whatever else is set. Reduced needs the second
    // flag off, the third on and a text that is not empty; without that text the line stays
    // Promotional.
    EXPECT_EQ(s::ValueMode(false, true, true, "5"), s::TValueMode::Normal);
    EXPECT_EQ(s::ValueMode(true, true, false, "5"), s::TValueMode::Promotional);
    EXPECT_EQ(s::ValueMode(true, false, true, ""), s::TValueMode::Promotional);
    EXPECT_EQ(s::ValueMode(true, false, true, "5"), s::TValueMode::Reduced);

    // Promotional 8.5 x 2.
    s::TSaleLine promo = Line(2, 10);
    promo.VlPromocao = 8.5;
    const s::TDeclared pd = s::DeclaredColumns(promo, {}, s::TValueMode::Promotional, false);
    s::TItemValues v = s::ItemValues(promo, pd, s::TValueMode::Promotional, false);
    // Quantities are written with four decimals, unit values with ten and amounts with two. A
    // missing discount is an empty text, not "0.00".
    EXPECT_EQ(v.QCom, "2.0000");
    EXPECT_EQ(v.VUnCom, "8.5000000000");
    EXPECT_EQ(v.VProd, "17.00");
    EXPECT_EQ(v.VDesc, "");
    EXPECT_EQ(v.NetGrowth, Currency(17));

    // Reduced value of a sold 100.
    const s::TSaleLine reduced = Line(4, 25);
    v = s::ItemValues(reduced, s::DeclaredColumns(reduced, {}, s::TValueMode::Reduced, false), s::TValueMode::Reduced,
                      false);
    // The sold value of 100 is declared as 30, and the quantity follows from it: 30 over a unit
    // value of 5 gives 6. The 4 units of 25 that were sold do not appear in the document.
    EXPECT_EQ(v.VProd, "30.00");
    EXPECT_EQ(v.QCom, "6.0000");
    EXPECT_EQ(v.VUnCom, "5.0000000000");

    // Surcharge: unit 10, quantity 3, discount -2, and the same on one unit.
    for (const auto& [qt, product, newDt, net] :
         {std::tuple{3, "36.00", Currency(4), Currency(32)}, std::tuple{1, "12.00", Currency(), Currency(12)}}) {
        SCOPED_TRACE(qt);
        s::TSaleLine sur = Line(qt, 10, -2);
        s::TDeclared d = s::DeclaredColumns(sur, {}, s::TValueMode::Normal, true);
        v = s::ItemValues(sur, d, s::TValueMode::Normal, true);
        EXPECT_EQ(v.VUnCom, "12.0000000000");
        EXPECT_EQ(v.VProd, product);
        // NewDiscount must hold a value even when that value is zero. On one unit the product and
        // the sold value are both 12, so the discount is replaced by 0; on three units it is 36 -
        // 32 = 4.
        ASSERT_TRUE(v.NewDiscount);
        EXPECT_EQ(*v.NewDiscount, newDt);
        // The growths are what the line adds to the note's totals, so the net one has to equal the
        // sold value, 32 or 12, and not the raised product value.
        EXPECT_EQ(v.NetGrowth, net);
        EXPECT_EQ(v.DiscountGrowth, newDt);
    }

    // Fiscal stock 2 of 5 with discount 10 on the note.
    s::TSaleLine cut = Line(5, 10, 10);
    cut.QtEstoqueFiscal = 2;
    const s::TCompanyStock only{true, true};
    s::TDeclared d = s::DeclaredColumns(cut, only, s::TValueMode::Normal, true);
    // Only 2 of the 5 units are in the fiscal stock, so the gross is 2 x 10 = 20 and the discount
    // shrinks in proportion, 10 x 2 / 5 = 4.
    EXPECT_EQ(d.Qt, Currency(2));
    EXPECT_EQ(d.QtFiscal, Currency(2));
    EXPECT_EQ(d.Bruto, Currency(20));
    EXPECT_EQ(d.Desc, Currency(4));
    EXPECT_TRUE(d.CutToStock);
    v = s::ItemValues(cut, d, s::TValueMode::Normal, true);
    EXPECT_EQ(v.VDesc, "4.00");
    EXPECT_EQ(v.VProd, "20.00");

    // Only the fiscal stock without a controlled stock: the stored declaration.
    s::TSaleLine stored = Line(5, 10);
    stored.QtTransmitida = 3;
    d = s::DeclaredColumns(stored, {true, false}, s::TValueMode::Normal, false);
    // The quantity comes from QtTransmitida, 3, and not from the 5 sold. It is not a cut to stock,
    // so the flag stays off.
    EXPECT_EQ(d.Qt, Currency(3));
    EXPECT_FALSE(d.CutToStock);

    // A normal line without the discount on the note: the sold value over the quantity.
    const s::TSaleLine normal = Line(3, 10, 3);
    d = s::DeclaredColumns(normal, {}, s::TValueMode::Normal, false);
    // The discount disappears into the price: 30 - 3 = 27 is the gross, and 27 / 3 = 9 the unit
    // value.
    EXPECT_EQ(d.Bruto, Currency(27));
    EXPECT_EQ(d.Desc, Currency());
    v = s::ItemValues(normal, d, s::TValueMode::Normal, false);
    EXPECT_EQ(v.VUnCom, "9.0000000000");
    EXPECT_EQ(v.VProd, "27.00");
    EXPECT_EQ(v.VDesc, "");
    EXPECT_EQ(v.NetGrowth, Currency(27));
}

// The records' numbers read back (the ICMS value and the approximate taxes of an item) give what
// Qt reads, whatever the text.
TEST(SaleRulesItems, RecordNumbersReadAsQtReadsThem)
{
    for (const char* t : {"12.34", "-0.50", "0", "", "1.", ".5", "-", "1e3", "abc", "1,5", " 2.5", "0.1",
                          "123456789012345678901.99", "2.2900000000000005", "--1"}) {
        // This local has the name of the namespace alias, but a name before "::" is looked up only
        // among namespaces and types, so s::TxtNumberValue still finds the function.
        const QString s = QString::fromLatin1(t);
        EXPECT_EQ(s::TxtNumberValue(s), s.toDouble()) << t;
    }
}

TEST(SaleRulesTaxes, Table)
{
    // ICMS texts: a company customer in the state and outside; a person gets none.
    EXPECT_EQ(s::IcmsTexts(100, 17, 12, "11.222.333/0001-81", false, "123", "MT", "MT").Rate, "17.00");
    // The customer is in SP and the company in MT, so the second rate applies: 12% of 100 is
    // 12.00.
    const s::TIcmsTexts fora = s::IcmsTexts(100, 17, 12, "11222333000181", false, "123", "SP", "MT");
    EXPECT_EQ(fora.Rate, "12.00");
    EXPECT_EQ(fora.Value, "12.00");
    // Eleven digits are a person's CPF. A state registration alone does not earn the ICMS; the
    // producer flag on the next line does.
    EXPECT_EQ(s::IcmsTexts(100, 17, 12, "12345678909", false, "123", "MT", "MT").Rate, "0");
    EXPECT_EQ(s::IcmsTexts(100, 17, 12, "12345678909", true, "123", "MT", "MT").Rate, "17.00");

    // MT, 6102, 2018.
    const auto share = s::DestinationShare("MT", "6102", 2018, {});
    ASSERT_TRUE(share);
    EXPECT_EQ(share->pICMSUFDest, Currency(17));
    // The destination state's part of the rate difference was phased in: 80% in 2018 and 100% from
    // 2019 on. For 2015 the share still exists, but this part has no value.
    EXPECT_EQ(share->pICMSInter, Currency(12));
    EXPECT_EQ(share->pICMSInterPart, Currency(80));
    EXPECT_EQ(s::DestinationShare("MT", "6102", 2025, {})->pICMSInterPart, Currency(100));
    EXPECT_FALSE(s::DestinationShare("MT", "6102", 2015, {})->pICMSInterPart);
    // An in-state CFOP, beginning with 5, still gives a share for MT, with a rate of 2 instead of
    // 17. SP gives no share at all.
    EXPECT_EQ(s::DestinationShare("MT", "5102", 2018, {})->pICMSUFDest, Currency(2));
    EXPECT_FALSE(s::DestinationShare("SP", "6102", 2018, {}));

    EXPECT_TRUE(s::PisCofinsMonophase("60", "8 - LUCRO PRESUMIDO"));
    EXPECT_FALSE(s::PisCofinsMonophase("00", "8 - LUCRO PRESUMIDO"));
    // A CFOP beginning with 7 is an export and one beginning with 3 an import; both are taxed by
    // this rule. The flag chooses the code table: a three-digit CSOSN, 300, or a two-digit CST,
    // 41. An in-state 5102 is left to the ordinary rules.
    EXPECT_EQ(s::ExportTax("7102", true)->Code, "300");
    EXPECT_EQ(s::ExportTax("3102", false)->Code, "41");
    EXPECT_FALSE(s::ExportTax("5102", false));

    struct TInd {
        const char *Doc, *IE;
        bool Produtor;
        std::optional<int> Ind;
    };
    // 0 is a contributor, 1 exempt and 2 a non-contributor. A person counts as a contributor only
    // as a producer. A company without a registration is a non-contributor, while one whose text
    // has no digits and is not "ISENTO" gets no indicator, which differs from getting 2.
    const TInd inds[] = {
        {"123.456.789-09", "123", false, 2},      {"123.456.789-09", "123", true, 0},
        {"11222333000181", "", false, 2},         {"11222333000181", "ISENTO", false, 1},
        {"11222333000181", "13.123-4", false, 0}, {"11222333000181", "X", false, std::nullopt},
    };
    for (const TInd& c : inds) {
        SCOPED_TRACE(std::string(c.Doc) + " " + c.IE);
        EXPECT_EQ(s::RecipientIndicator(c.Doc, c.Produtor, c.IE), c.Ind);
    }
    // A person's registration is dropped unless the person is a producer, and then only its digits
    // are kept. "isento" is raised to capitals. The last flag empties the text even for a company
    // with a valid registration.
    EXPECT_EQ(s::RecipientIE("FÍSICA", false, "123", false), "");
    EXPECT_EQ(s::RecipientIE("FÍSICA", true, "12.3", false), "123");
    EXPECT_EQ(s::RecipientIE("JURÍDICA", false, "isento", false), "ISENTO");
    EXPECT_EQ(s::RecipientIE("JURÍDICA", false, "13.123-4", true), "");

    // A CSOSN on the line is kept. The placeholder "000" becomes 900 for a company and 500 for a
    // person, and with the flag off there is no CSOSN at all.
    EXPECT_EQ(s::ItemCsosn("101", true, "11222333000181", false, "123"), "101");
    EXPECT_EQ(s::ItemCsosn("000", true, "11222333000181", false, "123"), "900");
    EXPECT_EQ(s::ItemCsosn("000", true, "12345678909", false, "123"), "500");
    EXPECT_EQ(s::ItemCsosn("000", false, "11222333000181", false, "123"), "");
}

s::TReceivable Rec(Currency parcela)
{
    // Means of payment stay at zero, so a receivable straight from here is an unpaid instalment;
    // cases add cash, card or others to it.
    s::TReceivable r;
    r.Parcela = parcela;
    r.Vencimento = rtl::EncodeDate(2027, 1, 10);
    return r;
}

struct TPay {
    const char* tPag;
    Currency vPag;
};

void ExpectPays(const s::TPaymentResult& r, std::initializer_list<TPay> want)
{
    // The size is checked first because the loop indexes r.Payments by the position in want. Order
    // counts too: payments must come in the order listed.
    ASSERT_EQ(r.Payments.size(), want.size());
    size_t i = 0;
    for (const TPay& p : want) {
        EXPECT_EQ(r.Payments[i].tPag, p.tPag) << i;
        EXPECT_EQ(r.Payments[i].vPag, p.vPag) << i;
        ++i;
    }
}

TEST(SaleRulesPayments, Table)
{
    s::TPaymentInput base;
    base.vNF = 100;
    base.BillingNumber = "8765432";
    base.Now = rtl::EncodeDate(2026, 12, 18);

    // Cash 120 with change 20, and cash 150: "01" of 100.
    for (Currency cash : {Currency(120), Currency(150)}) {
        s::TPaymentInput in = base;
        s::TReceivable r = Rec(100);
        r.Dinheiro = cash;
        // 120 less 20 of change is 100. With 150 and no change recorded, the payment is capped at
        // the note's 100.
        r.Troco = cash == Currency(120) ? Currency(20) : Currency();
        in.Receivables = {r};
        ExpectPays(s::Payments(in), {{"01", 100}});
    }
    {
        s::TPaymentInput in = base;
        s::TReceivable r = Rec(100);
        r.Dinheiro = 60;
        r.Cartao = 60;
        r.Autorizacao = "AUT123";
        in.Receivables = {r};
        const s::TPaymentResult res = s::Payments(in);
        // Cash takes 60 and the card only the 40 still open, although 60 was charged to it. With
        // no acquirer known, the card gets the filler CNPJ and brand, and the authorization stays
        // off the cash payment.
        ExpectPays(res, {{"01", 60}, {"03", 40}});
        EXPECT_EQ(res.Payments[1].CNPJ, "99999999999999");
        EXPECT_EQ(res.Payments[1].tBand, "99");
        EXPECT_EQ(res.Payments[1].cAut, "AUT123");
        EXPECT_TRUE(res.Payments[0].cAut.isEmpty());
    }
    {
        s::TPaymentInput in = base;
        in.Receivables = {Rec(50), Rec(50)};
        const s::TPaymentResult res = s::Payments(in);
        ExpectPays(res, {{"99", 100}});
        // The means "99" says what it is: the value left to the receivables.
        EXPECT_EQ(res.Payments[0].xPag, "A PRAZO");
        // The instalments add up to 50 + 50 = 100, no more than the note, so they become
        // duplicates numbered from 001.
        ASSERT_EQ(res.Duplicates.size(), 2u);
        EXPECT_EQ(res.Duplicates[0].nDup, "001");
        EXPECT_EQ(res.Duplicates[1].nDup, "002");
        EXPECT_EQ(res.Duplicates[1].vDup, Currency(50));
        EXPECT_TRUE(res.Billing);
        EXPECT_EQ(res.nFat, "8765432");
        EXPECT_EQ(res.vOrig, Currency(100));
        EXPECT_EQ(res.vLiq, Currency(100));
    }
    {
        // Instalments above vNF with nothing paid: the value stays open.
        s::TPaymentInput in = base;
        in.Receivables = {Rec(60), Rec(60)};
        const s::TPaymentResult res = s::Payments(in);
        ExpectPays(res, {{"99", 100}});
        EXPECT_EQ(res.Payments[0].xPag, "A PRAZO");
        // 60 + 60 = 120 is above the note's 100, so no duplicate is listed, while the billing
        // still shows the full value.
        EXPECT_TRUE(res.Duplicates.empty());
        EXPECT_EQ(res.vLiq, Currency(100));
    }
    {
        s::TPaymentInput in = base;
        s::TReceivable r = Rec(100);
        r.Deposito = 30;
        r.Boleto = 90;
        in.Receivables = {r};
        // Each means its own code: deposit 16, boleto 15, capped at what is still open.
        ExpectPays(s::Payments(in), {{"16", 30}, {"15", 70}});
    }
    {
        // Interest and change above the cash amount: no negative payment.
        s::TPaymentInput in = base;
        s::TReceivable r = Rec(100);
        r.Dinheiro = 30;
        r.Juros = 20;
        r.Troco = 40;
        in.Receivables = {r};
        const s::TPaymentResult res = s::Payments(in);
        for (const s::TPayment& p : res.Payments) EXPECT_GE(p.vPag, Currency());
        // The change of 40 is more than the cash of 30, so the cash payment is held at 0 but stays
        // in the list. Nothing has been covered, so the whole 100 goes to "99".
        ExpectPays(res, {{"01", 0}, {"99", 100}});
    }
    {
        // NFC-e: no duplicates; without receivables its "90" becomes "01" of vNF.
        s::TPaymentInput in = base;
        in.Nfce = true;
        in.Receivables = {Rec(50), Rec(50)};
        EXPECT_TRUE(s::Payments(in).Duplicates.empty());
        in.Receivables.clear();
        ExpectPays(s::Payments(in), {{"01", 100}});
        in.Nfce = false;
        ExpectPays(s::Payments(in), {{"90", 0}});
    }
    {
        // IPI: payments against vNF before it, billing after.
        s::TPaymentInput in = base;
        in.Ipi = 10;
        in.Receivables = {Rec(110)};
        const s::TPaymentResult res = s::Payments(in);
        EXPECT_EQ(res.vNF, Currency(110));
        EXPECT_TRUE(res.Duplicates.empty()); // 110 above the 100 measured
        EXPECT_EQ(res.vLiq, Currency(110));
    }
    {
        // Payment forms: a "90" of 50 on an NF-e gives a duplicate of 50 and a payment without value.
        s::TPaymentInput in = base;
        in.FormsMode = true;
        // The fields are the means, CNPJ, card brand, authorization, due date as text and value.
        // In forms mode they take the place of the receivables.
        in.Forms = {{"90", "", "", "", "", 50}};
        const s::TPaymentResult res = s::Payments(in);
        ExpectPays(res, {{"90", 0}});
        ASSERT_EQ(res.Duplicates.size(), 1u);
        EXPECT_EQ(res.Duplicates[0].vDup, Currency(50));
        // The form has no due date, so the duplicate falls due on the day given in Now.
        EXPECT_EQ(res.Duplicates[0].dVenc, base.Now);
        EXPECT_TRUE(res.OtherIndicator);
        in.Forms = {{"ZZ", "11.222.333/0001-81", "ZZ", "DOC", "10/01/2027", 50}};
        const s::TPaymentResult odd = s::Payments(in);
        // An unknown means or brand falls back to "01", the CNPJ is reduced to its digits, and the
        // due date is read as day, month, year.
        EXPECT_EQ(odd.Payments[0].tPag, "01");
        EXPECT_EQ(odd.Payments[0].tBand, "01");
        EXPECT_EQ(odd.Payments[0].CNPJ, "11222333000181");
        EXPECT_EQ(odd.Duplicates[0].dVenc, rtl::EncodeDate(2027, 1, 10));
        // The later means keep their codes; "99" says what it is.
        in.Forms = {{"17", "", "", "", "", 20}, {"16", "", "", "", "", 10}, {"99", "", "", "", "", 20}};
        const s::TPaymentResult novos = s::Payments(in);
        ExpectPays(novos, {{"17", 20}, {"16", 10}, {"99", 20}});
        EXPECT_EQ(novos.Payments[2].xPag, "OUTROS");
        EXPECT_TRUE(novos.Payments[0].xPag.isEmpty());
    }
    {
        s::TPaymentInput in = base;
        in.Return = true;
        s::TReceivable r = Rec(100);
        r.Dinheiro = 100;
        in.Receivables = {r};
        // A return takes no money: the cash of 100 is ignored and the only payment is "90" with no
        // value.
        ExpectPays(s::Payments(in), {{"90", 0}});
    }
}

TEST(SaleRulesRemarks, Texts)
{
    // A line break becomes one space and the one at the end is dropped, but the double space typed
    // inside the text stays. Accents are removed.
    EXPECT_EQ(s::FoldedObservation("Entregar\r\nna  Av. São João\r\n"), "Entregar na  Av. Sao Joao");
    // References come first when there are any; otherwise the flag decides between the order
    // number with the extra text and the O.S. number without it.
    EXPECT_EQ(s::TxtAdditionalInfo("12A,13", false, 7, "OBS", "x"), "Ref OS:12A,13 x. OBS. ");
    EXPECT_EQ(s::TxtAdditionalInfo("", true, 7, "OBS", "x"), "x. (PEDIDO:7)OBS. ");
    EXPECT_EQ(s::TxtAdditionalInfo("", false, 7, "OBS", "x"), "OBS(O.S.:7)");

    QString refs;
    // Blank and repeated references are skipped, so "12A" appears once although it is added twice.
    for (const char* r : {"12A", "", "13", "12A"}) refs = s::AddReference(refs, r);
    refs = s::TrimReferences(refs);
    EXPECT_EQ(refs, "12A,13");

    s::TRemarkInput in;
    in.References = refs;
    in.FiscalRemark = "OBS";
    in.Observacao = "Linha 1\r\nLinha 2";
    const QString withRefs = s::AdditionalInfo(in);
    // Having references keeps the O.S. number out, and the remark keeps its own line breaks,
    // unlike the folded text above.
    EXPECT_EQ(withRefs, "OBS. \r\nRef OS:12A,13 Linha 1\r\nLinha 2");
    EXPECT_EQ(withRefs.count("Ref OS:"), 1);

    in = {};
    in.FiscalRemark = "OBS";
    in.Nf = 7;
    in.StandardRemark = "Credito de R$0,00 correspondente a 0% nos termos";
    in.FixedNfe = true;
    in.vNF = 200;
    in.CreditRate = 2.5;
    // The zero amount and zero rate in the standard remark are placeholders: 2.5% of 200 is 5,00,
    // and the rate is written with two decimals.
    EXPECT_EQ(s::AdditionalInfo(in), " (O.S.:7)\r\nOBS\r\nCredito de R$5,00 correspondente a 2,50% nos termos");
    in.Nfce = true; // the NFC-e's own setting is off
    EXPECT_EQ(s::AdditionalInfo(in), " (O.S.:7)\r\nOBS");
}

} // namespace
