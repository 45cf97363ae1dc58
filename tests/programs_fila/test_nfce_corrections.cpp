// The corrections of the NFC-e model, its payment table and the decisions of the transmission,
// on models built in memory.

#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "programs/fila/NfceCorrections.h"

#include <gtest/gtest.h>

using namespace fila;
using rtl::Currency;

// Checks two steps in turn: NfcePayments turns receivable rows and the sale total into a payment
// list plus a BillingReset flag, and ApplyPayments writes that result into a model. The table
// covers the first step. The block after it runs both, applying to the same model twice so that
// the second call meets what the first one left.
TEST(NfcePayments, FromTheSaleReceivables)
{
    auto cash = [](double v, double troco = 0) {
        TReceivable r;
        r.Dinheiro = v;
        r.TrocoDinheiro = troco;
        return r;
    };
    TReceivable credit;
    credit.Credito = 30;
    TReceivable debit;
    debit.Banco = 42;
    debit.Autorizacao = " 123456 ";
    // One row can hold several means of payment. Interest comes off the cash part, so this row
    // yields 20 - 2 = 18 in cash and 10 by cheque, 28 in all.
    TReceivable both;
    both.Dinheiro = 20;
    both.Juros = 2;
    both.Cheque = 10;
    struct Case {
        const char* name;
        QList<TReceivable> rows;
        double total;
        QList<TPayment> payments;
        bool reset;
    };
    // In these rows the payments always add up to the sale total. With no receivable the whole 42
    // becomes cash, and a short sum is filled with fpOutro (50 - 30 = 20). A surplus is cut: after
    // 30 in cash, the 30 on credit shrinks to the 20 still due. The third field of a payment is
    // true only on the card with an authorisation, whose number arrives trimmed.
    const Case cases[] = {
        {"no receivable", {}, 42, {{dfe::fpDinheiro, Currency(42), false, {}}}, false},
        {"cash with change", {cash(50, 8)}, 42, {{dfe::fpDinheiro, Currency(42), false, {}}}, false},
        {"cash and credit card",
         {cash(30), credit},
         50,
         {{dfe::fpDinheiro, Currency(30), false, {}}, {dfe::fpCartaoCredito, Currency(20), false, {}}},
         false},
        {"short sum",
         {cash(30)},
         50,
         {{dfe::fpDinheiro, Currency(30), false, {}}, {dfe::fpOutro, Currency(20), false, {}}},
         false},
        {"cash less interest, cheque",
         {both},
         28,
         {{dfe::fpDinheiro, Currency(18), false, {}}, {dfe::fpCheque, Currency(10), false, {}}},
         false},
        {"card with authorisation", {debit}, 42, {{dfe::fpCartaoDebito, Currency(42), true, "123456"}}, false},
        {"more than the total", {cash(20, 0), cash(30, 0)}, 40, {{dfe::fpDinheiro, Currency(40), false, {}}}, true},
    };
    for (const Case& c : cases) {
        const TPayments p = NfcePayments(c.rows, Currency(c.total));
        // The lists compare element by element, so the order of the payments counts as well as
        // their values.
        EXPECT_EQ(p.List, c.payments) << c.name;
        EXPECT_EQ(p.BillingReset, c.reset) << c.name;
    }

    nfe::TNFe m;
    m.Total.ICMSTot.vNF = Currency(42);
    // A payment and an instalment are planted beforehand: the payment must be replaced, while the
    // instalment must outlive a call that does not reset the billing.
    m.pag.New().tPag = dfe::fpCheque;
    m.Cobr.Dup.New();
    // The string has the 44 digits of an access key: 35 fillers, the eight digits 00004321 and a
    // last digit. Only those eight digits matter to the expectations below.
    ApplyPayments(m, NfcePayments({debit}, Currency(42)), QString(35, '1') + "00004321" + "0");
    // A fatal check, because the lines below index the first payment and must not run on an empty
    // list.
    ASSERT_EQ(m.pag.Count(), 1);
    EXPECT_EQ(m.pag.Items(0).CNPJ, "99999999999999");
    EXPECT_EQ(m.pag.Items(0).tBand, dfe::bcOutros);
    EXPECT_EQ(m.pag.Items(0).tpIntegra, dfe::tiPagNaoIntegrado);
    EXPECT_EQ(m.Cobr.Dup.Count(), 1);
    // Two cash rows make 60 against a total of 42, the surplus that sets BillingReset. The
    // instalment goes, and the invoice takes its number from the key, leading zeros kept, and the
    // sale total of 42 as its value, not the 60 received.
    ApplyPayments(m, NfcePayments({cash(30), cash(30)}, Currency(42)), QString(35, '1') + "00004321" + "0");
    EXPECT_EQ(m.Cobr.Dup.Count(), 0);
    EXPECT_EQ(m.Cobr.Fat.nFat, "00004321");
    EXPECT_EQ(m.Cobr.Fat.vOrig, Currency(42));
}

namespace {

// A document of one item per row, as the text reader leaves it.
void Model(nfe::TNFe& m, const QString& cfop, int items)
{
    for (int i = 0; i < items; ++i) {
        nfe::TDetCollectionItem& d = m.Det.New();
        // Items are numbered 1, 2, 3, while Row gives every row the code 1. Tests with several
        // items therefore rely on rows being paired with items by position, not by product code.
        d.Prod.cProd = QString::number(i + 1);
        d.Prod.CFOP = cfop;
        d.Prod.vProd = Currency(100);
    }
    m.Total.ICMSTot.vProd = Currency(100 * items);
}

// A plain merchandise row sold for 100, the same value Model gives each item, so a tax rate in
// percent equals its amount in currency.
TItemRow Row(const QString& cst)
{
    TItemRow r;
    r.CodProduto = "1";
    r.ProdTipoItem = "MERCADORIA";
    r.Cst = cst;
    r.VlVendido = 100;
    return r;
}

} // namespace

TEST(NfceCorrections, ItemsTakeTheirOwnRowsTaxes)
{
    struct Case {
        const char* name;
        QString crt, crtEsp, cst, cfop;
        int year;
        double bcSubst, vlSubst;
        std::function<void(const nfe::TImposto&)> check;
    };
    // The three-digit code splits into an origin digit and a two-digit CST: 060 gives national
    // origin, CST 60 and CSOSN 500, while 102 gives CSOSN 102 and CST 02.
    const Case cases[] = {
        {"060 under CRT 1", "1", "", "060", "5102", 2024, 0, 0,
         [](const nfe::TImposto& t) {
             EXPECT_EQ(t.ICMS.CSOSN, dfe::csosn500);
             EXPECT_EQ(t.ICMS.CST, dfe::cst60);
             EXPECT_EQ(t.ICMS.orig, dfe::oeNacional);
         }},
        {"102", "3", "", "102", "5102", 2024, 0, 0,
         [](const nfe::TImposto& t) {
             bool ok = false;
             EXPECT_EQ(t.ICMS.CSOSN, dfe::csosn102);
             EXPECT_EQ(t.ICMS.CST, dfe::CodeToIcmsCst(ok, "02"));
             EXPECT_EQ(t.ICMSUFDest.pICMSUFDest, Currency(2));
             EXPECT_EQ(t.ICMSUFDest.pICMSInterPart, Currency());
         }},
        {"interstate in 2018", "1", "", "102", "6102", 2018, 0, 0,
         [](const nfe::TImposto& t) {
             EXPECT_EQ(t.ICMSUFDest.pICMSInterPart, Currency(80));
             EXPECT_EQ(t.ICMSUFDest.pICMSInter, Currency(12));
             EXPECT_EQ(t.ICMSUFDest.pICMSUFDest, Currency(17));
         }},
        {"interstate in 2015", "1", "", "102", "2102", 2015, 0, 0,
         [](const nfe::TImposto& t) { EXPECT_EQ(t.ICMSUFDest.pICMSInterPart, Currency()); }},
        {"ST 12,50 on 100,00", "1", "", "102", "5102", 2024, 100, 12.5,
         [](const nfe::TImposto& t) {
             // 12,5 goes to the even 12; without an ST value of its own the item takes 10,15 %.
             EXPECT_EQ(t.ICMS.pICMSST, Currency(10.15));
             // The ST value follows from the base and the fallback rate: 100 x 10.15 % = 10.15.
             EXPECT_EQ(t.ICMS.vBCST, Currency(100));
             EXPECT_EQ(t.ICMS.vICMSST, Currency(10.15));
         }},
        {"cst60 with CRT_ESP 8", "3", "8 - especial", "060", "5102", 2024, 0, 0,
         [](const nfe::TImposto& t) {
             EXPECT_EQ(t.PIS.CST, dfe::pis04);
             EXPECT_EQ(t.COFINS.CST, dfe::cof04);
             EXPECT_EQ(t.PIS.vPIS, Currency());
             EXPECT_EQ(t.COFINS.vCOFINS, Currency());
         }},
    };
    for (const Case& c : cases) {
        nfe::TNFe m;
        Model(m, c.cfop, 1);
        TCorrectionInput in;
        in.Crt = c.crt;
        in.CrtEsp = c.crtEsp;
        in.Year = c.year;
        in.BcSubst = c.bcSubst;
        in.VlSubst = c.vlSubst;
        in.Rows = {Row(c.cst)};
        // Every case gets real PIS and COFINS rates, so the zeros expected under CRT_ESP 8 come
        // from that regime and not from a row without rates.
        in.Rows[0].CadPisCofins = {true, 1, 1, 1.65, 7.6};
        CorrectModel(m, in);
        SCOPED_TRACE(c.name);
        c.check(m.Det.Items(0).Imposto);
    }

    // The sale's ST rate rounds half to even when the item brings its own ST value.
    nfe::TNFe m;
    Model(m, "5102", 1);
    TCorrectionInput in;
    in.Crt = "1";
    in.BcSubst = 100;
    in.VlSubst = 12.5;
    in.Rows = {Row("102")};
    // The item's own value of 3 is kept as it is, not recomputed from the rate, which goes from
    // 12.5 to 12.
    in.Rows[0].VlIcmsSubst = 3;
    CorrectModel(m, in);
    EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.pICMSST, Currency(12));
    EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.vICMSST, Currency(3));
}

TEST(NfceCorrections, TotalsPisAndCofinsAndTheSkippedKinds)
{
    nfe::TNFe m;
    Model(m, "5102", 3);
    // Regime-normal items with their ICMS read from N02 lines.
    for (int i = 0; i < 2; ++i) {
        // The two items carry different ICMS, 17 and 18, so the expected 35 needs both of them.
        m.Det.Items(i).Imposto.ICMS.vBC = Currency(100);
        m.Det.Items(i).Imposto.ICMS.vICMS = Currency(17 + i);
    }
    // A stale total that must be overwritten: the kit adds nothing, so the base becomes 100 + 100
    // = 200.
    m.Total.ICMSTot.vBC = Currency(999);
    m.Emit.CRT = dfe::crtRegimeNormal;
    TCorrectionInput in;
    in.Crt = "3";
    in.Frete = 5;
    in.Ipi = 1.5;
    in.Rows = {Row("000"), Row("000"), Row("000")};
    in.Rows[0].CadPisCofins = {true, 1, 1, 1.65, 7.6};
    // Walked from the last row: the newest open SAÍDA row of each tax.
    in.Rows[1].PisCofins = {{"PIS", "SAÍDA", "01", 0.65, false},
                            {"COFINS", "SAÍDA", "01", 3, false},
                            {"PIS", "SAÍDA", "01", 9, true},
                            {"COFINS", "ENTRADA", "01", 9, false},
                            {"COFINS", "SAÍDA", "01", 3.333, false}};
    in.Rows[2].ProdTipoItem = "KIT";
    // On a merchandise row this code would set CSOSN 102 and a destination rate of 2, so finding
    // both untouched at the end proves the kit was skipped.
    in.Rows[2].Cst = "102";
    CorrectModel(m, in);
    const nfe::TICMSTot& t = m.Total.ICMSTot;
    EXPECT_EQ(t.vFrete, Currency(5));
    EXPECT_EQ(t.vIPI, Currency(1.5));
    // The ICMS totals are the items' sums (they were forced to 0 before).
    EXPECT_EQ(t.vBC, Currency(200));
    EXPECT_EQ(t.vICMS, Currency(35));
    EXPECT_EQ(m.Det.Items(0).Imposto.PIS.vPIS, Currency(1.65));
    EXPECT_EQ(m.Det.Items(0).Imposto.COFINS.vCOFINS, Currency(7.6));
    // The later PIS entry at 9 is flagged true and passed over, which leaves 0.65. For COFINS the
    // last entry, 3.333, wins over the earlier 3.
    EXPECT_EQ(m.Det.Items(1).Imposto.PIS.vPIS, Currency(0.65));
    EXPECT_EQ(m.Det.Items(1).Imposto.COFINS.vCOFINS, Currency(3.33)); // rounded to the cent
    EXPECT_EQ(m.Det.Items(1).Imposto.COFINS.qBCProd, Currency(100));
    // Sums of the item values: 1.65 + 0.65 = 2.30 for PIS, and 7.60 + 3.33 = 10.93 for COFINS.
    EXPECT_EQ(t.vPIS, Currency(2.30));
    EXPECT_EQ(t.vCOFINS, Currency(10.93));
    // The kit stays as read.
    EXPECT_EQ(m.Det.Items(2).Imposto.ICMS.CSOSN, dfe::csosnVazio);
    EXPECT_EQ(m.Det.Items(2).Imposto.ICMSUFDest.pICMSUFDest, Currency());
}

// Every kind of item the point of sale sells, with the base and value its text line carries: the
// document's ICMS totals are the sums of the groups that show them, and the rules checked before
// signing find no difference (a one-line CSOSN 102 sale was refused with 531).
TEST(NfceCorrections, IcmsTotalsAgreeWithTheRulesForEveryKindOfItem)
{
    const struct {
        const char* crt;
        const char* cst;
        // True where the ICMS group shows base and value, so that the items count towards the
        // totals.
        bool carried;
    } kinds[] = {{"1", "101", false}, {"1", "102", false}, {"1", "103", false}, {"1", "300", false},
                 {"1", "400", false}, {"1", "500", false}, {"1", "900", true},  {"3", "000", true},
                 {"3", "020", true},  {"3", "040", false}, {"3", "041", false}, {"3", "060", false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(k.crt) + "/" + k.cst);
        nfe::TNFe m;
        Model(m, "5102", 2);
        m.Emit.CRT = QString(k.crt) == "1" ? dfe::crtSimplesNacional : dfe::crtRegimeNormal;
        for (int i = 0; i < 2; ++i) {
            // Base and value are set for every kind, even those whose group does not show them.
            // That is what makes the zero totals meaningful: a plain sum over the items would give
            // 200 and 36 everywhere.
            m.Det.Items(i).Imposto.ICMS.vBC = Currency(100);
            m.Det.Items(i).Imposto.ICMS.pICMS = Currency(18);
            m.Det.Items(i).Imposto.ICMS.vICMS = Currency(18);
        }
        TCorrectionInput in;
        in.Crt = k.crt;
        in.Rows = {Row(k.cst), Row(k.cst)};
        CorrectModel(m, in);
        EXPECT_EQ(m.Total.ICMSTot.vBC, Currency(k.carried ? 200 : 0));
        EXPECT_EQ(m.Total.ICMSTot.vICMS, Currency(k.carried ? 36 : 0));
        // Only 531 and 532, the rejections for a base total and an ICMS total that differ from the
        // items, must be absent. This bare model may break other rules without failing the test.
        for (const nfe::TRegraViolada& v : nfe::ValidarRegrasNFe(m))
            EXPECT_TRUE(v.cStat != 531 && v.cStat != 532) << v.Texto().toStdString();
    }
}

TEST(NfceOutcome, DecisionsAndTexts)
{
    // A protocol number means authorised. Without one the message decides: a duplicate or an
    // already voided number leads to a retry, any other text here to a refusal, and no text at all
    // to NoProtocol.
    EXPECT_EQ(OutcomeOf("135000000000001", ""), TOutcome::Authorised);
    EXPECT_EQ(OutcomeOf("", "Rejeicao: Duplicidade de NF-e [chNFe:...]"), TOutcome::Retry);
    EXPECT_EQ(OutcomeOf("", "NF-e já está inutilizada na Base de dados da SEFAZ"), TOutcome::Retry);
    EXPECT_EQ(OutcomeOf("", "Rejeicao: IE do emitente nao cadastrada"), TOutcome::Refused);
    EXPECT_EQ(OutcomeOf("", ""), TOutcome::NoProtocol);

    EXPECT_EQ(IdCscToSend(""), "000001");
    EXPECT_EQ(IdCscToSend("000000"), "000001");
    // An id that is already set goes out unpadded.
    EXPECT_EQ(IdCscToSend("2"), "2");

    // One fixed instant with single-digit hour, minute and second, so the names and texts below
    // also show the zero padding.
    const rtl::TDateTime at = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(9, 5, 7, 0);
    EXPECT_EQ(PendingName(121, at), "NFCE-121_09-05-07.XML");
    EXPECT_EQ(ReciboText(at), "18/12/2026 09:05:07");
    EXPECT_EQ(ValidationErrorFileName(at), "c:\\rivurudi\\erros\\FILA 18122026-090507.txt");
    EXPECT_EQ(ValidationErrorLine("x"), "FILA - FALHA AO VALIDAR: x");
    // Breaks at both ends vanish, each run of breaks inside, blank lines included, becomes a
    // single " - ", and the space after 404 is trimmed.
    EXPECT_EQ(OneLineReason("\nERRO INTERNO: 0\r\nERRO HTTP: 404 \n\nURL: HTTPS://H/AUT\n"),
              "ERRO INTERNO: 0 - ERRO HTTP: 404 - URL: HTTPS://H/AUT");
    EXPECT_EQ(OneLineReason("Rejeicao: IE"), "Rejeicao: IE");

    // The characters #13 are literal text here and become a space, and the accent is dropped. The
    // parts come in a fixed order: order text, order number, Simples sentence, Procon text.
    EXPECT_EQ(InfCpl("1", true, "Entregar#13amanhã", "4321", "Procon 151"),
              "Entregar amanha. (PEDIDO:4321)" + kSimplesSentence + ". Procon 151");
    // With regime 3 and the flag false, both the order text and the Simples sentence are left out.
    // In #13151 only #13 is replaced, which leaves 151.
    EXPECT_EQ(InfCpl("3", false, "ignorada", "4321", " Procon#13151 "), "(PEDIDO:4321) Procon 151");
    EXPECT_TRUE(kSimplesSentence.contains("DE ICMS, DE IPI"));
}
