// The checkout: its recomputation and field rules as tables, and the dialog offscreen over a
// real point-of-sale screen standing on a sale.

#include "PosFixture.h"
#include "core/SenhaTecladoU.h"
#include "core/cadContasEmpresaU.h"
#include "core/cadEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "platform/vcl/ComCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadFecharVendaRules.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "sales/SalesScreens.h"

#include <QRegularExpression>

#include <functional>
#include <utility>

namespace R = cadFecharVendaRules;
using rtl::Currency;

namespace {

// Amounts are given as text with a decimal comma, so that 10,004 or 12,34 reaches the rules as
// written instead of passing through a double first.
Currency C(const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); }

// ---- The recomputation as a table of payment mixes ----------------------------------------

struct TMix {
    const char* name;
    // The same figure feeds both the instalment in the payment and the account value in the
    // calculation state.
    const char* due; // VL_PARCELA (and "VALOR CONTA")
    const char* cash;
    const char* voucher;
    // This and the balance are compared as displayed text, with two decimals, while the inputs and
    // the cash change are parsed by C and compared as amounts. That is why one row holds both
    // "10,00" and "10".
    const char* totalPaid;
    const char* balance;
    int32_t colour;
    const char* caption;
    const char* button;
    const char* cashChange;
};

TEST(CheckoutRules, CalculaOverPaymentMixes)
{
    // The balance is the distance between paid and due: 120 against 110 gives 10,00 of change in
    // yellow, 60 against 110 leaves 50,00 owed in red. In the last row 10,004 less 10 leaves
    // 0,004, which shows as 0,00 and counts as settled: the band is yellow although the change is
    // zero.
    const TMix mixes[] = {
        {"cash over the due", "110", "120", "0", "120,00", "10,00", R::kYellow, "TROCO",
         "CLIQUE PARA O TROCO EM CONTRA-VALE", "10"},
        {"voucher over the due", "20", "0", "30", "30,00", "10,00", R::kYellow, "C.VALE",
         "CLIQUE PARA O TROCO EM DINHEIRO", "10"},
        {"nothing paid", "110", "0", "0", "0,00", "110,00", R::kRed, "DÉBITO", "", "0"},
        {"a part paid", "110", "60", "0", "60,00", "50,00", R::kRed, "DÉBITO", "", "0"},
        {"a remainder below a cent", "10,004", "10", "0", "10,00", "0,00", R::kYellow, "TROCO",
         "CLIQUE PARA O TROCO EM CONTRA-VALE", "0"},
    };
    for (const TMix& m : mixes) {
        SCOPED_TRACE(m.name);
        // Payment and state are built anew for each mix, because Calcula writes into both and a
        // carried value would alter the next row.
        R::TPayment p;
        p.Parcela = C(m.due);
        p.Dinheiro = C(m.cash);
        p.ContraVale = C(m.voucher);
        R::TCalcState s;
        s.ValorConta = C(m.due);
        const R::TBand band = R::Calcula(p, s);
        EXPECT_EQ(band.TotalPago, QString::fromLatin1(m.totalPaid));
        EXPECT_EQ(band.Balance, QString::fromLatin1(m.balance));
        EXPECT_EQ(band.Colour, m.colour);
        EXPECT_EQ(band.Caption, QString::fromUtf8(m.caption));
        EXPECT_EQ(band.ButtonCaption, QString::fromUtf8(m.button));
        // The button goes with the colour. Yellow rows offer to switch the form of the change, and
        // red rows hide the button and leave its caption empty.
        EXPECT_EQ(band.ButtonVisible, m.colour == R::kYellow);
        // The change is not part of the returned band. Calcula leaves it in the payment, so it is
        // read from there after the call.
        EXPECT_EQ(p.TrocoDinheiro, C(m.cashChange));
    }
}

// Covers the state flags the table of mixes leaves alone: deferred interest, change kept as
// credit, and a store card taking the rest.
TEST(CheckoutRules, CalculaDeferredInterestOnceAndChangeAsCredit)
{
    R::TPayment p;
    p.Parcela = 100;
    R::TCalcState s;
    s.ValorConta = 100;
    s.DeferredInterestPercent = 5;
    s.Deferred = true;
    const R::TBand first = R::Calcula(p, s);
    EXPECT_EQ(first.InterestText, "5,00");
    // The screen may recompute many times for one sale. The interest is 5 percent of 100, and
    // after four calls on the same payment and state it must still be 5 on an instalment of 105.
    // Charging again on each call would compound it to 110,25 on the second.
    for (int i = 0; i < 3; ++i) R::Calcula(p, s);
    EXPECT_EQ(s.InterestAmount, Currency(5));
    EXPECT_EQ(p.Parcela, Currency(105));
    EXPECT_EQ(p.Restante, Currency(105));
    EXPECT_EQ(p.Receber, Currency(105));
    // Deferred interest is carried inside the instalment and in the state, so the payment's own
    // interest field stays at zero.
    EXPECT_EQ(p.Juros, Currency());

    // The change kept as credit, and the store card covering the rest.
    R::TPayment q;
    // 70 in cash against 50 leaves 20. With the credit flag set, that 20 goes to the credit change
    // and the cash change stays empty, so the same money is not given twice.
    q.Parcela = 50;
    q.Dinheiro = 70;
    R::TCalcState keep;
    keep.ChangeAsCredit = true;
    R::Calcula(q, keep);
    EXPECT_EQ(q.TrocoCredito, Currency(20));
    EXPECT_EQ(q.TrocoDinheiro, Currency());
    R::TPayment card;
    card.Parcela = 50;
    card.Dinheiro = 20;
    R::TCalcState covers;
    // 20 in cash against 50 leaves 30 for the store card. That 30 is still reported as remaining
    // and is left out of the total paid, which shows 20,00.
    covers.CardCoversRest = true;
    const R::TBand band = R::Calcula(card, covers);
    EXPECT_EQ(card.CredCli, Currency(30));
    EXPECT_EQ(card.Restante, Currency(30));
    EXPECT_EQ(band.TotalPago, "20,00");
}

TEST(CheckoutRules, FieldTexts)
{
    // Dots group thousands and the comma marks decimals. 9.999.999,99 is accepted and
    // 10.000.000,00 becomes 0, so a thirteen-digit product code scanned into a payment field
    // cannot turn into a huge payment. Empty text and letters also give 0.
    struct {
        const char* text;
        const char* amount;
    } guard[] = {{"7891000000013", "0"},
                 {"", "0"},
                 {"150.000,00", "150000"},
                 {"9.999.999,99", "9999999,99"},
                 {"10.000.000,00", "0"},
                 {"12,5", "12,5"},
                 {"abc", "0"}};
    for (const auto& g : guard) EXPECT_EQ(R::GuardedAmount(QString::fromLatin1(g.text)), C(g.amount)) << g.text;

    // 1234 typed shows 1.234,00; read as cents only when that is the remaining amount.
    EXPECT_TRUE(R::TypedAsCents("1.234,00", C("12,34")));
    // Matching digits are not enough. 1.230,00 against 12,30 and 5,00 against 0,05 both stay as
    // typed, although dividing them by 100 would give the remaining amount.
    EXPECT_FALSE(R::TypedAsCents("1.230,00", C("12,30")));
    EXPECT_FALSE(R::TypedAsCents("5,00", C("0,05")));
    // The arguments are the typed amount, the remaining amount and the amount due. The question
    // depends on all three: 50 over a remainder of 30 asks unless 50 is exactly what is due, and
    // with nothing remaining the wording changes.
    EXPECT_EQ(R::OverPaymentQuestion(50, 30, 50), ""); // equal to the amount due
    EXPECT_EQ(R::OverPaymentQuestion(50, 30, 40), "Tem certeza que valor é maior que R$30,00");
    EXPECT_EQ(R::OverPaymentQuestion(50, 0, 40), "Tem certeza que pagou além do restante?");
    // One cent over the remainder raises no question.
    EXPECT_EQ(R::OverPaymentQuestion(C("30,01"), 30, 40), "");
}

TEST(CheckoutRules, FullAmountKeyAndFinish)
{
    // Every other payment field starts with an amount, so the sum below proves that the rule
    // clears them all and does not merely fill its own field.
    R::TPayment p;
    p.Receber = 80;
    p.Dinheiro = 10;
    p.ContraVale = 5;
    p.Outros = 3;
    p.CredCli = 7;
    // The credit field takes the whole 80 to be received, not what the other fields leave open,
    // and the number of card instalments becomes 1.
    ASSERT_TRUE(R::FullAmount(p, R::TField::Credit, R::TFullKey::KeyDown));
    EXPECT_EQ(p.CartaoCredito, Currency(80));
    EXPECT_EQ(p.Dinheiro + p.ContraVale + p.Outros + p.CredCli, Currency());
    EXPECT_EQ(p.ParcelasCartao, 1);
    // The copy still holds 80 in credit from the step above. The cash rule must move that to cash,
    // and the voucher is set again to show what the rule leaves in place.
    R::TPayment q = p;
    q.ContraVale = 5;
    ASSERT_TRUE(R::FullAmount(q, R::TField::Cash, R::TFullKey::KeyPress));
    EXPECT_EQ(q.Dinheiro, Currency(80));
    EXPECT_EQ(q.CartaoCredito, Currency());
    EXPECT_EQ(q.ContraVale, Currency(5)); // the cash rule keeps the voucher
    // A field answers to its own key event. Cash is handled on the key press, so the key-down call
    // returns false; answering both would apply the rule twice for one keystroke.
    EXPECT_FALSE(R::FullAmount(q, R::TField::Cash, R::TFullKey::KeyDown));

    using F = R::TFinish;
    // Read by position: the first flag alone records. The fourth alone records too, but the second
    // overrules it and sends the user back to cash. The third or the fifth alone is enough to
    // record, and with no flag set the answer is cash.
    EXPECT_EQ(R::FinishAction(true, false, false, false, false), F::Record);
    EXPECT_EQ(R::FinishAction(false, true, false, true, false), F::FocusCash);
    EXPECT_EQ(R::FinishAction(false, false, false, false, false), F::FocusCash);
    EXPECT_EQ(R::FinishAction(false, false, false, true, false), F::Record);
    EXPECT_EQ(R::FinishAction(false, false, false, false, true), F::Record);
    EXPECT_EQ(R::FinishAction(false, false, true, false, false), F::Record);
    // The instalment count opens the keypad with no suggestion, while cash suggests the sum of the
    // two amounts, 50 + 10 = 60.
    EXPECT_FALSE(R::TouchKeypad(R::TField::Instalments, 50, 0).HasPreset);
    EXPECT_EQ(R::TouchKeypad(R::TField::Cash, 50, 10).Preset, Currency(60));
}

// ---- The dialog over the point-of-sale screen ----------------------------------------------

class PosCheckoutTest : public PosTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the station settings and the inserts below
        // already need its database.
        PosTest::SetUp();
        // The station charges a waiter fee of 10 percent by default. Tests on other subjects
        // switch it off so that the amount due equals the sale total.
        Station("ECF_COMISSAO = 'S', ECF_TAXA = 10");
        // A named customer to set against code 1, the consumer, which Sale puts on each sale it
        // creates.
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (7, 'MARIA', 'ATIVO', 0)");
        // The hook is shared by all dialogs and captures this fixture, so TearDown has to clear it
        // before the fixture goes away.
        TcadFecharVendaF::Recording() = [this](TcadFecharVendaF& f) {
            ++recorded;
            recordedCash = f.Rows()->FieldByName("VL_REC_DINHEIRO")->AsCurrency();
        };
    }
    void TearDown() override
    {
        // The dialog goes first, while the hooks and the screen it was built on still exist. The
        // hooks are emptied next, so no later test calls into a destroyed fixture, and the base is
        // torn down last.
        dialog.reset();
        TcadFecharVendaF::Recording() = nullptr;
        ChooseCardAdministrator() = nullptr;
        PosTest::TearDown();
    }
    // Gives the company an account for card money. Without one, leaving a card field with an
    // amount brings up the question about the missing account, which tests on other subjects do
    // not want.
    void OneBankAccount()
    {
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO')");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                "COD_PAIS, COD_ESTADO, "
                "COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1', '1', 1058, 'SP', '3550308', 'EMPRESA')");
    }
    // Creates a sale for customer 1 with one line of quantity 1, whose net and gross values are
    // both the total. A null table makes a plain counter sale. The fixed sale date lets a test
    // prove that opening the checkout does not store a new one.
    void Sale(int key, const QVariant& table, double total, double partialPaid = 0)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_MESA, NOTA_TOT_REC_PARCIAL, COD_CLIENTE, "
                "BO_ORCAMENTO, "
                "ENTRADA_SAIDA, TOTAL_LIQUIDO, TOTAL_BRUTO, VENDA_ENTREGAR, DT_VENDA) "
                "VALUES (?, ?, 1, ?, ?, 1, '', 'SAÍDA', ?, ?, 'N', '2026-03-01 10:30:00')",
                {key, key, table, partialPaid, total, total});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                "VL_VENDIDO, VL_BRUTO, "
                "DESCONTO, UNIDADE, VL_UNIT, JUROS) VALUES (?, ?, 1, 'ARROZ', 1, 1, ?, ?, 0, 'UN', ?, 0)",
                {key * 10, key, total, total, total});
    }
    // Brings the screen to the given sale and shows the checkout over it. Tests that must change
    // the screen between those two steps do the same by hand.
    TcadFecharVendaF& Checkout(int sale)
    {
        Open();
        screen->LookupBySale = true;
        // The lookup goes through the screen's own entry routine. The flag is raised just for that
        // call, so that later input is not taken for a sale number.
        screen->LookupSaleNumber = sale;
        screen->barra();
        screen->LookupBySale = false;
        // A non-fatal check, because a fatal one returns void and cannot be used in a function
        // that returns a reference.
        EXPECT_EQ(screen->CurrentSale(), sale);
        PosHeaderWriter::Touch(*screen->tbVendaMercado);
        dialog = std::make_unique<TcadFecharVendaF>(screen.get());
        // Set before the dialog is shown, since the dialog fills its rows while opening.
        dialog->CustomerCode = 1;
        vcltest::ShowForm(dialog.get());
        return *dialog;
    }
    // A second screen of the same test: the cash session is open by now.
    void Reopen(int sale)
    {
        // The old dialog refers to the screen replaced on the next line, so it must be gone first.
        dialog.reset();
        screen = std::make_unique<TcadVendaMercadoF>(nullptr);
        screen->FormPaint(screen.get());
        vcltest::ShowForm(screen.get());
        screen->LookupBySale = true;
        screen->LookupSaleNumber = sale;
        screen->barra();
        screen->LookupBySale = false;
    }
    // Reads the dialog's current row, which can hold values not yet stored. What the database
    // holds is read through st instead.
    Currency Rec(const char* column) { return dialog->Rows()->FieldByName(column)->AsCurrency(); }
    // Selects the old content so that the text replaces it. The focus stays in the field: the
    // amount is taken and recomputed on leaving it, so callers move the focus on before they
    // check. The field must be a TEdit, as the result of the cast is used directly.
    void Type(TControl* field, const QString& text)
    {
        field->SetFocus();
        auto* e = dynamic_cast<TEdit*>(field);
        e->SelectAll();
        vcltest::Type(e, text);
    }

    std::unique_ptr<TcadFecharVendaF> dialog;
    // A count rather than a flag, so that a sale recorded twice by one action is noticed.
    int recorded = 0;
    // Taken inside the hook, so it shows the cash amount the recording works with, not what the
    // row holds afterwards.
    Currency recordedCash;
};

// Table 12 with 100 at 10 percent: the fee is 10 and the amount due 110. The test follows the fee
// through labels, row and fee line, then cancels and checks that none of it was stored.
TEST_F(PosCheckoutTest, OpeningOnATableSaleChargesTheWaiterFeeOnlyInTheDialog)
{
    Sale(100, "12", 100);
    TcadFecharVendaF& f = Checkout(100);
    EXPECT_EQ(f.Caption(), "Fechar Venda");
    EXPECT_EQ(f.Label24->Caption(), "&TAXA GARÇON:");
    EXPECT_EQ(f.Label29->Caption(), "10,00");
    EXPECT_EQ(f.Label2->Caption(), "10,00");
    EXPECT_EQ(f.Label28->Caption(), "100,00");
    EXPECT_EQ(f.WaiterFee, Currency(10));
    // The fee is held as the sale's next line, one service at the fee, and written nowhere.
    ASSERT_TRUE(f.FeeLine);
    EXPECT_EQ(f.FeeLine->Sale, 100);
    EXPECT_EQ(f.FeeLine->Item, 1001);
    EXPECT_EQ(f.FeeLine->Servico, "TAXA DO GARÇON");
    EXPECT_EQ(f.FeeLine->Tipovendaitem, "SERVICO");
    EXPECT_EQ(f.FeeLine->Qtde, 1.0);
    EXPECT_EQ(f.FeeLine->VlVendido, Currency(10));
    EXPECT_EQ(f.FeeLine->VlBruto, Currency(10));
    // The screen's items are not left in insert mode, which shows that the fee line is held by the
    // dialog alone.
    EXPECT_NE(f.Pos->tbItens->State(), dsInsert);
    // The fee enters the payment through the interest column, and that is how 100 becomes 110 to
    // be received.
    EXPECT_EQ(Rec("VL_JUROS"), Currency(10));
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(110));
    EXPECT_EQ(f.Label18->Caption(), "DÉBITO");
    EXPECT_EQ(f.Label26->Caption(), "110,00");
    EXPECT_EQ(f.Label26->Font().Color(), R::kRed);
    EXPECT_EQ(f.Rows()->FieldByName("COD_SETOR")->AsInteger(), -16);
    EXPECT_EQ(f.Rows()->FieldByName("DESCRICAO")->AsString(), "CAIXA: 1 - MATRIZ");
    EXPECT_EQ(f.Rows()->FieldByName("PDV")->AsString(), "1");
    EXPECT_EQ(f.Rows()->FieldByName("PARCELA")->AsInteger(), 1);
    EXPECT_TRUE(f.Pos->Closing);
    EXPECT_FALSE(f.KeysBlocked);
    EXPECT_FALSE(vcltest::SavePng(&f, "checkout_table_owing").isEmpty());
    // The figures lie over their shadows on purpose; nothing else may overlap or be cut.
    const QStringList faults = vcltest::LayoutFaults(&f).filter(
        QRegularExpression("^(?!sobreposto: (Label2|vlCompra|vlPago|Label25|vlTroco) )"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // "T" twice in the cash field takes the fee off and puts it back.
    f.suiDBEdit6->SetFocus();
    vcltest::Type(f.suiDBEdit6, "T");
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(100));
    vcltest::Type(f.suiDBEdit6, "T");
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(110));
    // Letters that are no command do not enter an amount.
    for (const auto& [amount, text] : {std::pair<TDBEdit*, QString>{f.suiDBEdit1, "abc"}, {f.suiDBEdit6, "5abc"}}) {
        Type(amount, text);
        EXPECT_FALSE(amount->Text().contains(QRegularExpression("[A-Za-z]"))) << amount->Text().toStdString();
    }
    // Cancelled: nothing of the fee, the payment or a new sale date reaches the database.
    f.Close();
    dialog.reset();
    screen->tbItens->Cancel();
    screen->DropSaleEdits();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE SERVICO = 'TAXA DO GARÇON'").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 100").toInt(), 0);
    // Sixteen characters reach as far as the minutes, which leaves the seconds and their fraction
    // out of the comparison.
    EXPECT_EQ(st.Value("SELECT CAST(DT_VENDA AS VARCHAR(30)) FROM VENDA WHERE NOTA_FISCAL = 100").toString().left(16),
              "2026-03-01 10:30");
}

// Three openings with the 10 percent fee still switched on at the station, so a zero fee must come
// from the kind of opening and not from the settings.
TEST_F(PosCheckoutTest, OpeningAsADeliveryAPartialPaymentAndAReturn)
{
    Sale(100, "500", 100);
    TcadFecharVendaF& delivery = Checkout(100);
    // For table 500 the fee is still shown on the label, but it is not charged: the fee held is
    // zero and 100 stays due.
    EXPECT_EQ(delivery.Label29->Caption(), "10,00");
    EXPECT_EQ(delivery.WaiterFee, Currency());
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(100));
    delivery.Close();
    screen->tbItens->Cancel();

    Sale(200, "12", 100, 0);
    Reopen(200);
    // Set on the screen before the dialog is built. Just the 30 is charged, and no fee is added
    // even though the sale stands on table 12.
    screen->PartialAmount = 30;
    dialog = std::make_unique<TcadFecharVendaF>(screen.get());
    dialog->CustomerCode = 1;
    vcltest::ShowForm(dialog.get());
    EXPECT_TRUE(dialog->PartialPayment);
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(30));
    EXPECT_EQ(dialog->WaiterFee, Currency());
    EXPECT_NE(screen->tbItens->State(), dsInsert);
    dialog->Close();

    Sale(300, QVariant(), 40);
    Reopen(300);
    // The box on the screen puts the checkout into return mode. The payment fields are disabled
    // because money goes back to the customer: the whole amount becomes change in voucher form.
    screen->suiCheckBox2->SetChecked(true);
    dialog = std::make_unique<TcadFecharVendaF>(screen.get());
    dialog->CustomerCode = 1;
    vcltest::ShowForm(dialog.get());
    EXPECT_TRUE(dialog->ReturnMode);
    EXPECT_TRUE(dialog->Panel6->Visible());
    for (TControl* c : std::initializer_list<TControl*>{dialog->suiDBEdit6, dialog->suiDBEdit1, dialog->suiDBEdit9,
                                                        dialog->suiDBEdit2, dialog->suiDBEdit13, dialog->suiDBEdit14,
                                                        dialog->suiDBEdit4, dialog->suiDBEdit3})
        EXPECT_FALSE(c->Enabled());
    EXPECT_EQ(Rec("VL_TROCO_CONTRAVALE"), Rec("VL_RECEBER"));
    // Without this, the comparison above would also hold if both amounts were zero.
    EXPECT_GT(Rec("VL_RECEBER"), Currency());
}

// One dialog is taken through its finishing keys in sequence, so each step relies on the state
// left by the one before: blocked, sent back to cash, recorded, then closing.
TEST_F(PosCheckoutTest, FinishingKeys)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 20);
    TcadFecharVendaF& f = Checkout(100);
    // Keys typed while the dialog opens are ignored.
    f.KeysBlocked = true;
    vcltest::PressKey(&f, VK_F10);
    EXPECT_EQ(recorded, 0);
    f.KeysBlocked = false;
    // "F" outside a payment field with an amount owed by the consumer: back to cash, nothing recorded.
    f.suiDBEdit3->SetFocus();
    vcltest::Type(f.suiDBEdit3, "F");
    EXPECT_EQ(recorded, 0);
    EXPECT_TRUE(f.suiDBEdit6->Focused());
    // "F" in cash puts the remainder in cash and records.
    vcltest::Type(f.suiDBEdit6, "F");
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(recordedCash, Currency(20));
    // While recording, F10 is discarded.
    ASSERT_TRUE(f.Closing);
    vcltest::PressKey(&f, VK_F10);
    EXPECT_EQ(recorded, 1);
}

// "F" in each payment field puts the rest due into it and records the sale, as the point of sale's
// page says.
TEST_F(PosCheckoutTest, FInEachPaymentFieldRecordsTheSale)
{
    Station("ECF_COMISSAO = 'N'");
    const struct {
        const char* Name;
        // A pointer to member, since each case opens a new dialog and a plain pointer to a field
        // would belong to the previous one.
        TDBEdit* TcadFecharVendaF::*Field;
        const char* Column;
    } cases[] = {
        {"Dinheiro", &TcadFecharVendaF::suiDBEdit6, "VL_REC_DINHEIRO"},
        {"Débito", &TcadFecharVendaF::suiDBEdit1, "VL_REC_BANCO"},
        {"Crédito", &TcadFecharVendaF::suiDBEdit9, "VL_CARTAO_CREDITO"},
        {"Cheque", &TcadFecharVendaF::suiDBEdit2, "VL_REC_CHEQUE"},
        {"Contra Vale", &TcadFecharVendaF::suiDBEdit13, "VL_REC_CONTRAVALE"},
        {"Online/MultVale", &TcadFecharVendaF::suiDBEdit14, "VL_REC_OUTROS"},
    };
    int sale = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Checkout runs the base's Open again for each case, so closing rows from an earlier case
        // are removed beforehand.
        st.Exec("DELETE FROM CAD_FECHAMENTO");
        // Each case gets its own sale number, from 101 on, because the earlier sales stay in the
        // table.
        Sale(++sale, QVariant(), 20);
        TcadFecharVendaF& f = Checkout(sale);
        // Reset once the checkout is open, so the count covers nothing but the key typed below.
        recorded = 0;
        TDBEdit* field = f.*c.Field;
        ASSERT_TRUE(field->Enabled());
        field->SetFocus();
        vcltest::Type(field, "F");
        EXPECT_EQ(recorded, 1);
        EXPECT_EQ(f.Rows()->FieldByName(c.Column)->AsCurrency(), Currency(20));
        vcltest::Verify();
    }
}

TEST_F(PosCheckoutTest, CashPaymentWithChangeAndCardFields)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 110);
    TcadFecharVendaF& f = Checkout(100);
    // 120 typed against 110. The change of 10 appears when the focus leaves the field, which is
    // why the focus moves before the checks.
    Type(f.suiDBEdit6, "120");
    f.suiDBEdit3->SetFocus();
    EXPECT_EQ(Rec("VL_TROCO_DINHEIRO"), Currency(10));
    EXPECT_EQ(f.Label27->Caption(), "120,00");
    EXPECT_EQ(f.Label18->Caption(), "TROCO");
    EXPECT_EQ(f.Label26->Caption(), "10,00");
    EXPECT_EQ(f.Label26->Font().Color(), R::kYellow);
    EXPECT_TRUE(f.FlatButton1->Visible());
    EXPECT_EQ(f.FlatButton1->Caption(), "CLIQUE PARA O TROCO EM CONTRA-VALE");
    EXPECT_FALSE(vcltest::SavePng(&f, "checkout_cash_change").isEmpty());
    // A scanned code in cash reads as 0.
    Type(f.suiDBEdit6, "7891000000013");
    f.suiDBEdit3->SetFocus();
    EXPECT_EQ(Rec("VL_REC_DINHEIRO"), Currency());
}

// 1234 typed with 12,34 remaining is taken as cents. The correction has to come before the
// over-payment test; otherwise 1.234,00 would raise the question, and the loop over the shown
// texts checks that it never appeared.
TEST_F(PosCheckoutTest, DebitCentsQuestionAndBankAccount)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 12.34);
    OneBankAccount();
    TcadFecharVendaF& f = Checkout(100);
    Type(f.suiDBEdit1, "1234");
    f.suiDBEdit3->SetFocus();
    EXPECT_EQ(Rec("VL_REC_BANCO"), C("12,34"));
    for (const QString& text : vcltest::ShownTexts()) EXPECT_FALSE(text.contains("Tem certeza")) << text.toStdString();
}

// Follows one card amount through both questions. No account is registered beforehand, so
// accepting the over-payment leads on to the missing account, and closing the account screen
// unsaved puts the debit back to zero.
TEST_F(PosCheckoutTest, DebitOverPaymentAsksAndWithoutAccountDropsTheCard)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 30);
    TcadFecharVendaF& f = Checkout(100);
    // "C&ontinuar" keeps the debit; with no bank account after "Sim" it is dropped.
    vcltest::ExpectDialog("Tem certeza que valor é maior que R$30,00", mrNo);
    vcltest::ExpectDialog("Conta não cadastrada!", mrYes);
    vcltest::ExpectModal<TcadContasEmpresaF>([](TcadContasEmpresaF& d) { d.Close(); }, mrCancel);
    vcltest::ExpectModal<TCadEmpresaF>([](TCadEmpresaF&) {});
    Type(f.suiDBEdit1, "50");
    f.suiDBEdit3->SetFocus();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Rec("VL_REC_BANCO"), Currency());
}

// "Sim" to the missing account opens the company screen on its bank accounts, straight on a new
// one; saved, the screen closes by itself and the card stays with its amount.
TEST_F(PosCheckoutTest, ACardWithoutAnAccountRegistersOneAndKeepsItsAmount)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 30);
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('35', 'SÃO PAULO', 'SP', 1058)");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('3550308', '35', 'SÃO "
            "PAULO', 1058)");
    // Gives the company a state and a city that exist in the two tables filled above.
    st.Exec(
        "UPDATE EMPRESA SET EMPRESA_CONT_COD_ESTADO = '35', EMPRESA_CONT_COD_IBGE = '3550308' WHERE COD_EMPRESA = 1");
    // The open query still holds the company as it was before the update, so it is closed and
    // positioned again to read the new values.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadFecharVendaF& f = Checkout(100);
    vcltest::ExpectDialog("Conta não cadastrada!", mrYes);
    // The account's own dialog opens first, from the company screen's show on its accounts page.
    vcltest::ExpectModal<TcadContasEmpresaF>([](TcadContasEmpresaF& d) {
        // Setting the index from code does not make Qt emit activated, which it reserves for a
        // choice by the user. The signal is emitted by hand so that whatever listens to it runs as
        // it would for a click.
        auto choose = [](QComboBox* combo, const QString& text) {
            const int i = combo->findText(text);
            ASSERT_GE(i, 0) << text.toStdString();
            combo->setFocus();
            combo->setCurrentIndex(i);
            emit combo->activated(i);
        };
        choose(d.DBComboBoxTipo, "CONTA CORRENTE");
        vcltest::Type(d.DBEditAgencia, "0001");
        vcltest::Type(d.DBEditConta, "12345");
        choose(d.DBLookupBanco, "BANCO DO BRASIL");
        vcltest::Type(d.DBEditTitular, "EMPRESA LTDA");
        vcltest::Press(d.btnSalvar);
    });
    vcltest::ExpectModal<TCadEmpresaF>([](TCadEmpresaF& company) {
        EXPECT_EQ(company.PageControl1->ActivePage(), company.tsContas);
        EXPECT_EQ(company.Height(), 600);
    });
    // 30 is exactly the amount due, so no over-payment question comes first and the missing
    // account is the one thing asked about.
    Type(f.suiDBEdit1, "30");
    f.suiDBEdit3->SetFocus();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CONTAS_EMPRESAS WHERE CONTA = '12345'").toInt(), 1);
    EXPECT_EQ(Rec("VL_REC_BANCO"), Currency(30));
}

// A click on "FECHAR" that leaves the card field for its over-payment question: the question takes
// the button's release, and the sale is closed once "Continuar" answers it.
TEST_F(PosCheckoutTest, FecharClickedPastTheOverPaymentQuestionClosesAfterContinuar)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 30);
    OneBankAccount();
    TcadFecharVendaF& f = Checkout(100);
    Type(f.suiDBEdit1, "50");
    vcltest::ExpectDialog("Tem certeza que valor é maior que R$30,00", mrNo);
    // As a press gives the focus; its release went to the question.
    f.FlatButton13->setFocus(Qt::MouseFocusReason);
    // Lets queued work run before the count is checked.
    vcltest::ProcessEvents();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(Rec("VL_REC_BANCO"), Currency(50));
}

TEST_F(PosCheckoutTest, CardAdministrators)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 30);
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_ADMCARTAO) VALUES (20, 'ADM A', 'ATIVO', 'S')");
    TcadFecharVendaF& f = Checkout(100);
    // The amount is set on the row directly, without the edit field, so the reaction tested is
    // that of the column. With a single administrator on file, customer 20 is taken without
    // asking, and a zero amount clears it again.
    f.Rows()->FieldByName("VL_REC_BANCO")->SetAsCurrency(10);
    EXPECT_EQ(f.Rows()->FieldByName("COD_ADMCARTAO")->AsInteger(), 20);
    f.Rows()->FieldByName("VL_REC_BANCO")->SetAsCurrency(0);
    EXPECT_TRUE(f.Rows()->FieldByName("COD_ADMCARTAO")->IsNull());
    // Added while the dialog is open: the next amount must already find two administrators and
    // ask.
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_ADMCARTAO) VALUES (21, 'ADM B', 'ATIVO', 'S')");
    int asked = 0;
    // Returning 0 means no administrator was chosen. The amount is then put back to zero and a
    // correction is marked as pending, so no card payment stays without an administrator.
    ChooseCardAdministrator() = [&asked] {
        ++asked;
        return 0;
    };
    f.Rows()->FieldByName("VL_REC_BANCO")->SetAsCurrency(10);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Rec("VL_REC_BANCO"), Currency());
    EXPECT_TRUE(f.CorrectionPending);
}

TEST_F(PosCheckoutTest, DiscountOverTheMaximumNeedsTheSupervisor)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 100);
    // On a sale of 100, 15 exceeds this limit whether it is read as an amount or as a percentage.
    // Closing the supervisor's keypad without a password then has to clear both discount columns.
    dadosF->MaxDiscount = 10;
    TcadFecharVendaF& f = Checkout(100);
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& keypad) { keypad.Close(); }, mrCancel);
    f.suiDBEdit3->SetFocus();
    f.suiDBEdit3->SelectAll();
    vcltest::Type(f.suiDBEdit3, "15");
    f.suiDBEdit6->SetFocus();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Rec("VL_DESCONTO"), Currency());
    EXPECT_EQ(f.Rows()->FieldByName("PC_DESCONTO")->AsFloat(), 0.0);
}

// Calls the removal directly on the connection, without a dialog. A failure at the line must also
// leave the sale's header as it was, or header and line would disagree by the 5 of interest.
TEST_F(PosCheckoutTest, InterestRemovalIsAllOrNothing)
{
    Sale(100, QVariant(), 105);
    st.Exec("UPDATE VENDAITEM SET JUROS = 5 WHERE NOTA_FISCAL = 100");
    st.Exec("UPDATE VENDA SET NOTA_TOT_RESTANTE = 105 WHERE NOTA_FISCAL = 100");
    st.Exec("CREATE EXCEPTION E_CHECKOUT_TEST 'linha recusada'");
    // Refuses just the update that brings a line's interest from some amount to zero, which is the
    // step the removal needs. Other updates of the lines pass.
    st.Exec("CREATE TRIGGER T_CHECKOUT_TEST FOR VENDAITEM BEFORE UPDATE AS BEGIN "
            "IF (NEW.JUROS = 0 AND OLD.JUROS <> 0) THEN EXCEPTION E_CHECKOUT_TEST; END");
    EXPECT_ANY_THROW(RemoveSaleInterest(*dadosF->Dados, 100, 5));
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 105);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 105);
    st.Exec("DROP TRIGGER T_CHECKOUT_TEST");
    // The same call with the trigger gone: 105 less 5 gives 100 on the header, on the remaining
    // amount and on the line, and the line's interest and the header's mark are cleared with it.
    RemoveSaleInterest(*dadosF->Dados, 100, 5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_EQ(st.Value("SELECT NOTA_COBROUJUROS FROM VENDA WHERE NOTA_FISCAL = 100").toString(), "N");
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT JUROS FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 0);
}

// The sale belongs to customer 1, the consumer, who has no account to owe on. The press is
// answered with a message and the column stays at "N".
TEST_F(PosCheckoutTest, DeferredBoxForTheConsumerIsRefused)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 50);
    TcadFecharVendaF& f = Checkout(100);
    vcltest::ExpectDialog("Venda a prazo não pode ser feita à consumidor!");
    f.suiDBCheckBox2->SetFocus();
    vcltest::Press(f.suiDBCheckBox2);
    EXPECT_EQ(f.Rows()->FieldByName("RECEBER_APRAZO")->AsString(), "N");
}

// The line was sold at 18 after a loyalty discount of 2. Opening the checkout restores 18 + 2 = 20
// on the line and the header together, and stores it at once, as the direct reads of the database
// show.
TEST_F(PosCheckoutTest, OpeningUndoesLoyaltyPricesWithTheHeader)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 18);
    // Marks the product that Sale puts on its line.
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 1 WHERE COD_PRODUTO = 1");
    st.Exec("UPDATE VENDAITEM SET DESCONTO = 2 WHERE NOTA_FISCAL = 100");
    st.Exec("UPDATE VENDA SET TOTAL_DESCONTO = 2, DESCONTO_PRODUTOS = 2 WHERE NOTA_FISCAL = 100");
    Checkout(100);
    EXPECT_EQ(Rec("VL_RECEBER"), Currency(20));
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 20);
    EXPECT_DOUBLE_EQ(st.Value("SELECT DESCONTO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 0);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 20);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_DESCONTO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 0);
    EXPECT_DOUBLE_EQ(st.Value("SELECT DESCONTO_PRODUTOS FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 0);
}

TEST_F(PosCheckoutTest, TouchStationConfirmingThePresetCashRecords)
{
    Station("ECF_COMISSAO = 'N', ECF_TOUCH = 'S'");
    Sale(100, QVariant(), 20);
    TcadFecharVendaF& f = Checkout(100);
    // A cancelled keypad changes nothing.
    vcltest::ExpectModal<TTecladoNumericoF>([](TTecladoNumericoF& k) { k.Close(); }, mrCancel);
    vcltest::Press(f.suiDBEdit6);
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(Rec("VL_REC_DINHEIRO"), Currency());
    QString preset;
    vcltest::ExpectModal<TTecladoNumericoF>(
        [&preset](TTecladoNumericoF& k) {
            // Read inside the handler, while the keypad still exists.
            preset = k.FlatEdit1->Text();
            vcltest::Press(k.KeyOK);
        },
        mrOk);
    // The keypad suggests the full 20,00 due. Confirming it settles the sale, so it is recorded
    // without a further key.
    vcltest::Press(f.suiDBEdit6);
    EXPECT_EQ(preset, "20,00");
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(recordedCash, Currency(20));
}

// The same refusal as for the direct removal, now reached through the dialog's box. The message
// has to be shown, the dialog has to stay open, and its figures must still match the stored ones
// so that a second press can succeed.
TEST_F(PosCheckoutTest, InterestToggleFailureKeepsTheDialogAndTheRows)
{
    Station("ECF_COMISSAO = 'N'");
    Sale(100, QVariant(), 105);
    st.Exec("UPDATE VENDAITEM SET JUROS = 5 WHERE NOTA_FISCAL = 100");
    st.Exec("UPDATE VENDA SET NOTA_TOT_RESTANTE = 105 WHERE NOTA_FISCAL = 100");
    st.Exec("CREATE EXCEPTION E_CHECKOUT_LINE 'linha recusada'");
    st.Exec("CREATE TRIGGER T_CHECKOUT_LINE FOR VENDAITEM BEFORE UPDATE AS BEGIN "
            "IF (NEW.JUROS = 0 AND OLD.JUROS <> 0) THEN EXCEPTION E_CHECKOUT_LINE; END");
    TcadFecharVendaF& f = Checkout(100);
    f.InterestAmount = 5; // charged by the deferred box
    // Just the beginning of the message is given here. The full wording is checked against the
    // shown texts below.
    vcltest::ExpectDialog("FECHAR VENDA 14 - ");
    vcltest::Press(f.suiCheckBox3);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // The cause in Portuguese; the engine's own text only in the error file.
    EXPECT_TRUE(
        vcltest::ShownTexts().contains("FECHAR VENDA 14 - O banco de dados recusou a gravação: linha recusada."))
        << vcltest::ShownTexts().join("|").toStdString();
    // The name of the database exception is internal and must not reach the user.
    EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("E_CHECKOUT_LINE", Qt::CaseInsensitive));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.InterestAmount, Currency(5));
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 105);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 105);
    EXPECT_EQ(Rec("VL_PARCELA"), Currency(105));

    st.Exec("DROP TRIGGER T_CHECKOUT_LINE");
    vcltest::Press(f.suiCheckBox3);
    EXPECT_EQ(f.InterestAmount, Currency());
    EXPECT_EQ(Rec("VL_PARCELA"), Currency(100));
    // The screen's own row has to follow as well; left at 105, it would disagree with the sale
    // just stored.
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsCurrency(), Currency(100));
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT JUROS FROM VENDAITEM WHERE NOTA_FISCAL = 100").toDouble(), 0);
}

// The checkout's changes of the sale are the screen's: a change typed shows on the screen's row
// before it is posted, and a post is the screen's own, with the columns and the service number
// every post of its sale takes; the checkout then shows what the screen holds.
TEST_F(PosCheckoutTest, TheCheckoutsSaleChangesArePostedAsTheScreensOwn)
{
    dadosF->ServiceNumberPanel = true;
    Sale(100, QVariant(), 100);
    // Cleared so that a user code found later can come from nothing but the post.
    st.Exec("UPDATE VENDA SET USUARIO_CODIGO = NULL WHERE NOTA_FISCAL = 100");
    // The steps of Checkout are spelled out here because the next customer has to be set after the
    // sale is loaded and before the dialog is built.
    Open();
    screen->LookupBySale = true;
    screen->LookupSaleNumber = 100;
    screen->barra();
    screen->LookupBySale = false;
    PosHeaderWriter::Touch(*screen->tbVendaMercado);
    // The customer the screen hands over: the checkout types it on the sale.
    screen->NextCustomer = 7;
    dialog = std::make_unique<TcadFecharVendaF>(screen.get());
    dialog->CustomerCode = 1;
    vcltest::ShowForm(dialog.get());
    TcadFecharVendaF& f = *dialog;
    TDataSet* shown = screen->tbVendaMercado;
    // Reads the column from the database each time, to tell a change that is merely shown from one
    // that is posted.
    auto stored = [this](const char* column) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 100").arg(column));
    };
    EXPECT_EQ(f.SaleRow()->FieldByName("COD_CLIENTE")->AsInteger(), 7);
    EXPECT_EQ(shown->FieldByName("COD_CLIENTE")->AsInteger(), 7);
    // Customer 7 is visible on both rows but still held: the database keeps customer 1, and no
    // service number has been taken.
    EXPECT_EQ(stored("COD_CLIENTE").toInt(), 1);
    EXPECT_TRUE(stored("SENHA_PAINEL").isNull());

    // The customer's name cleared: the sale goes back to the consumer, posted.
    f.FlatEdit8->SetText(QString());
    // The exit handler is called directly with the cleared field as its sender, which stands for
    // leaving the field.
    f.suiDBLookupComboBox1Exit(f.FlatEdit8);
    EXPECT_EQ(stored("COD_CLIENTE").toInt(), 1);
    EXPECT_EQ(stored("USUARIO_CODIGO").toInt(), 50);
    EXPECT_EQ(stored("SENHA_PAINEL").toInt(), 20);
    for (TDataSet* row : {f.SaleRow(), shown}) {
        EXPECT_EQ(row->FieldByName("SENHA_PAINEL")->AsInteger(), 20) << row->Name.toStdString();
        EXPECT_EQ(row->FieldByName("COD_CLIENTE")->AsInteger(), 1) << row->Name.toStdString();
    }

    // The checkout's row only shows the sale: a write of its own is refused.
    EXPECT_THROW(f.SaleRow()->Edit(), EDatabaseError);
    EXPECT_EQ(f.SaleRow()->State(), dsBrowse);
    // A held mark shows on both rows and goes from both with the checkout's edits.
    const QString mark = stored("NOTA_COBROUJUROS").toString();
    // The mark is set to the opposite of what is stored, so that the change is visible whatever
    // the sale started with.
    f.ChangeSale(R::InterestCharged(mark != "S"));
    for (TDataSet* row : {f.SaleRow(), shown})
        EXPECT_NE(row->FieldByName("NOTA_COBROUJUROS")->AsString(), mark) << row->Name.toStdString();
    f.DropSaleRowEdits();
    for (TDataSet* row : {f.SaleRow(), shown})
        EXPECT_EQ(row->FieldByName("NOTA_COBROUJUROS")->AsString(), mark) << row->Name.toStdString();
    EXPECT_EQ(stored("NOTA_COBROUJUROS").toString(), mark);
}

// The dialog runs without a screen, on the connection passed to it. Opening takes the 5 of
// interest off the stored 105, and the payment starts again at 100 for the consumer, while the
// typed document number and identification are kept.
TEST_F(PosCheckoutTest, RedoingARecordedSalesPaymentOnTheDialogsOwnRows)
{
    Sale(100, QVariant(), 105);
    st.Exec("UPDATE VENDA SET TOTAL_JUROS = 5, COD_CLIENTE = 7, NOTA_CPFCNPJ = '12345678909', NOTA_IDENTIFICACAO = "
            "'MESA 4' "
            "WHERE NOTA_FISCAL = 100");
    dialog = std::make_unique<TcadFecharVendaF>(nullptr, nullptr, dadosF->Dados);
    dialog->CustomerCode = 7;
    // Must come before the dialog is shown, since it decides which rows the opening fills.
    dialog->UseOwnRows(100);
    vcltest::ShowForm(dialog.get());
    TDataSet* rec = dialog->Rows();
    EXPECT_EQ(rec, dialog->tbReceber);
    EXPECT_EQ(dialog->SaleRow(), dialog->tbVenda);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 100").toDouble(), 100);
    EXPECT_EQ(rec->FieldByName("VL_RECEBER")->AsCurrency(), Currency(100));
    EXPECT_EQ(rec->FieldByName("COD_CLIENTE")->AsInteger(), 1);
    EXPECT_EQ(dialog->FlatEdit8->Text(), "*CONSUMIDOR");
    EXPECT_EQ(dialog->FlatEdit1->Text(), "12345678909");
    EXPECT_EQ(dialog->FlatEdit2->Text(), "MESA 4");
    EXPECT_EQ(dialog->WaiterFee, Currency());
}

// The recorded sale's row on the dialog's own rows only shows the sale: a write of its own is
// refused, a change the checkout stores reaches the sale by its key, and one it only holds is given
// up with the dialog's edits, the row showing the sale as stored.
TEST_F(PosCheckoutTest, TheRedoneSalesRowOnlyShowsItAndTheCheckoutsChangesGoByItsKey)
{
    Sale(100, QVariant(), 100);
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 7, NOTA_COBROUJUROS = 'N' WHERE NOTA_FISCAL = 100");
    dialog = std::make_unique<TcadFecharVendaF>(nullptr, nullptr, dadosF->Dados);
    dialog->CustomerCode = 7;
    dialog->UseOwnRows(100);
    vcltest::ShowForm(dialog.get());
    TcadFecharVendaF& f = *dialog;
    TDataSet& row = *f.SaleRow();
    auto stored = [this](const char* column) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 100").arg(column)).toString();
    };
    // Wrapped in functions so that edit, insert and delete pass through the same two checks: the
    // refusal itself, and a row left in browse state after it.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"Edit", [&] { row.Edit(); }}, {"Insert", [&] { row.Insert(); }}, {"Delete", [&] { row.Delete(); }}};
    for (const auto& [what, write] : writes) {
        EXPECT_THROW(write(), EDatabaseError) << what;
        EXPECT_EQ(row.State(), dsBrowse) << what;
    }
    EXPECT_EQ(stored("COD_CLIENTE"), "7");
    // The customer's name cleared: back to the consumer, stored at once.
    f.FlatEdit8->SetText(QString());
    f.suiDBLookupComboBox1Exit(f.FlatEdit8);
    EXPECT_EQ(stored("COD_CLIENTE"), "1");
    EXPECT_EQ(row.FieldByName("COD_CLIENTE")->AsInteger(), 1);
    // A held mark is shown, not stored, and goes with the dialog's edits.
    f.ChangeSale(cadFecharVendaRules::InterestCharged(true));
    EXPECT_EQ(row.FieldByName("NOTA_COBROUJUROS")->AsString(), "S");
    EXPECT_EQ(stored("NOTA_COBROUJUROS"), "N");
    f.DropSaleRowEdits();
    EXPECT_EQ(row.FieldByName("NOTA_COBROUJUROS")->AsString(), "N");
    EXPECT_EQ(stored("NOTA_COBROUJUROS"), "N");
    EXPECT_EQ(row.State(), dsBrowse);
}

// The sales browser's "Alterar Forma Pgto - PDV": the checkout on the recorded sale's own rows,
// closed without recording, changes nothing; a sale gone meanwhile opens nothing.
TEST_F(PosCheckoutTest, TheBrowsersPaymentChangeOpensTheCheckoutOnTheSale)
{
    Sale(100, QVariant(), 100);
    // Makes the checkout known under the name used to open it below.
    cadFecharVendaEncerra::RegisterScreens();
    const auto snapshot = [&] {
        // Joins what a recording would change into one string to compare. The payment form is
        // replaced by empty text when null, because in SQL a null would make the whole entry null
        // and LIST would leave that sale out.
        return st.Value("SELECT LIST(NOTA_FISCAL || ':' || TOTAL_LIQUIDO || ':' || COALESCE(FORMA_PAGAMENTO, '')) FROM "
                        "VENDA")
                   .toString() +
               "|" + st.Value("SELECT COUNT(*) FROM RECEBER").toString() + "|" +
               st.Value("SELECT COUNT(*) FROM CAIXA").toString();
    };
    const QString before = snapshot();
    int shown = 0;
    vcltest::ExpectModal<TcadFecharVendaF>(
        [&](TcadFecharVendaF& f) {
            ++shown;
            // Checked inside the modal call, since the dialog no longer exists once Open returns.
            EXPECT_TRUE(f.ChangePaymentMode);
            EXPECT_EQ(f.Pos, nullptr);
            EXPECT_EQ(f.SaleNumber(), 100);
            EXPECT_EQ(f.Rows(), f.tbReceber);
            EXPECT_EQ(f.Rows()->FieldByName("VL_RECEBER")->AsCurrency(), Currency(100));
        },
        mrCancel);
    // The sale number is handed over through this shared request rather than as an argument.
    // Opening resets it to 0, so a later opening cannot pick up an old sale.
    SalesScreens::PaymentChangeRequest().Sale = 100;
    EXPECT_TRUE(PrincipalScreens::Open("TcadFecharVendaF.FormaPgto", *main));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(SalesScreens::PaymentChangeRequest().Sale, 0);
    EXPECT_EQ(snapshot(), before);
    // No sale has this number. No modal dialog is expected for it either, so the handler's count
    // stays at 1 and the snapshot stays the same.
    SalesScreens::PaymentChangeRequest().Sale = 555;
    PrincipalScreens::Open("TcadFecharVendaF.FormaPgto", *main);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(snapshot(), before);
}

} // namespace
