// The payable settlement's rules without widgets: the recomputation, the console split, the
// checks of "&BAIXAR" and the rows an instalment leaves in the cash book and the bank ledger.

#include "finance/payables/cadBaixaPagarRules.h"

#include <gtest/gtest.h>

namespace cadBaixaPagarRules {
// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in the namespace
// of TLancamento. Without it a failed comparison of two row lists would not print readable rows.
void PrintTo(const TLancamento& l, std::ostream* os)
{
    *os << (l.Tabela == TTabela::Caixa ? "CAIXA " : "CAIXA_BANCO ") << l.Forma.toStdString() << " / "
        << l.Descricao.toStdString() << " D " << l.Debito.ToDouble() << " C " << l.Credito.ToDouble()
        << (l.LinhaCredito ? " credit" : "");
}
} // namespace cadBaixaPagarRules

namespace baixa_pagar_rules {

namespace R = cadBaixaPagarRules;
using rtl::Currency;

// Keeps the tables below short. Expected amounts become Currency before they are compared, so the
// equality checks do not run on raw doubles.
Currency C(double v) { return Currency(v); }

TEST(BaixaPagarRules, TheConsoleSplitGivesTheLastRowTheRoundingOfEveryColumn)
{
    // The weights are equal, 100 of 300 each, so 301 divides into 100.333. The first two rows take
    // the rounded 100.33 and the last takes what is left, 301 - 200.66 = 100.34. Interest of 1
    // goes the same way: 0.33, 0.33 and 0.34.
    R::TParte total;
    total.Dinheiro = C(301);
    total.Juros = C(1);
    total.TrocoCredito = C(0.01);
    const QList<R::TParte> p = R::Split({C(100), C(100), C(100)}, C(300), total);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].Dinheiro, C(100.33));
    EXPECT_EQ(p[1].Dinheiro, C(100.33));
    EXPECT_EQ(p[2].Dinheiro, C(100.34));
    EXPECT_EQ(p[0].Juros, C(0.33));
    EXPECT_EQ(p[1].Juros, C(0.33));
    EXPECT_EQ(p[2].Juros, C(0.34));
    // A third of one cent is less than can be paid, so only the sum is checked: the cent must be
    // neither lost nor doubled by the split.
    EXPECT_EQ(p[0].TrocoCredito + p[1].TrocoCredito + p[2].TrocoCredito, C(0.01));
    // Banco was left unset in the total, so no row may receive a bank share.
    for (const R::TParte& x : p) EXPECT_EQ(x.Banco, Currency());
}

TEST(BaixaPagarRules, TheSplitSharesByTheConvertedValue)
{
    // Two instalments of 100,00, the second in a currency worth 2,00: 100,00 and 200,00 in reais.
    const Currency a = R::ConvertedValue(C(100), 0);
    // The rate multiplies, 100 x 2.0 = 200. The zero passed just above returns the 100 unchanged,
    // so a rate of zero means no conversion and not a product of zero.
    const Currency b = R::ConvertedValue(C(100), 2.0);
    EXPECT_EQ(a, C(100));
    EXPECT_EQ(b, C(200));
    R::TParte total;
    total.Dinheiro = C(300);
    total.Desconto = C(3);
    // The weights are the converted values, 100 and 200 of 300. The cash of 300 therefore splits
    // 100 and 200, and the discount of 3 splits 1 and 2; by face value both rows would have
    // received the same.
    const QList<R::TParte> p = R::Split({a, b}, a + b, total);
    EXPECT_EQ(p[0].Dinheiro, C(100));
    EXPECT_EQ(p[1].Dinheiro, C(200));
    EXPECT_EQ(p[0].Desconto, C(1));
    EXPECT_EQ(p[1].Desconto, C(2));
    // One instalment takes the whole payment.
    EXPECT_EQ(R::Split({C(50)}, C(50), total).value(0), total);
}

TEST(BaixaPagarRules, CashFollowsInterestAndDiscountOnlyWhileItEqualsTheAmount)
{
    R::TValores v;
    R::TContexto c;
    c.Base = C(100);
    // Calcula works on v in place: this call turns the base of 100 into v.Receber, and its result
    // is dropped. Setting the cash to that amount next creates the equality that lets it follow
    // later changes.
    R::Calcula(v, c);
    v.Dinheiro = v.Receber;
    v.Juros = C(5);
    R::TCalculo r = R::Calcula(v, c);
    EXPECT_EQ(v.Receber, C(105));
    EXPECT_EQ(v.Dinheiro, C(105));
    EXPECT_EQ(r.Restante, Currency());
    EXPECT_FALSE(r.SecaoTroco);
    // The interest of 5 still stands, so the amount due is 100 + 5 - 10 = 95. The cash equalled
    // the previous 105 and moves along with it.
    v.Desconto = C(10);
    R::Calcula(v, c);
    EXPECT_EQ(v.Dinheiro, C(95));

    v.Dinheiro = C(50); // edited
    // The amount due is now 100 + 10 - 10 = 100. The cash of 50 did not match the earlier 95, so
    // it counts as the user's own entry and stays, leaving 50 open.
    v.Juros = C(10);
    r = R::Calcula(v, c);
    EXPECT_EQ(v.Receber, C(100));
    EXPECT_EQ(v.Dinheiro, C(50));
    EXPECT_EQ(r.Restante, C(50));
    EXPECT_EQ(r.RestanteTexto, "50,00");
    EXPECT_EQ(r.TrocoTexto, "0,00");

    // A payment cheque stops the cash from following.
    v.Dinheiro = v.Receber;
    // Calcula adds this list up into v.Cheque. With interest of 20 the amount due is 110, but the
    // cash stays at 100, so 140 is paid. The remainder stops at zero and does not turn into -30.
    c.ChequesPagos = {C(40)};
    v.Juros = C(20);
    r = R::Calcula(v, c);
    EXPECT_EQ(v.Cheque, C(40));
    EXPECT_EQ(v.Dinheiro, C(100));
    EXPECT_EQ(r.Pago, C(140));
    EXPECT_EQ(r.Restante, Currency());
}

TEST(BaixaPagarRules, CreditLargerThanTheAmountPaysItAllAndLeavesNoCash)
{
    R::TValores v;
    R::TContexto c;
    c.Base = C(80);
    R::Calcula(v, c);
    v.Dinheiro = v.Receber;
    // Only 80 of the 120 is used, the smaller of the credit and the amount due, and the cash drops
    // to what the credit leaves open, here nothing. The caption still shows the whole balance of
    // 120.
    const R::TCredito k = R::ApplyCredit(v, C(120));
    EXPECT_TRUE(k.Habilitado);
    EXPECT_EQ(k.Legenda, "Crédito Disponível: 120,00");
    EXPECT_EQ(v.CredCli, C(80));
    EXPECT_EQ(v.Dinheiro, Currency());
    // The unused 40 of credit is not change: paid is 80 and the change is zero. A balance of zero,
    // tried below, reports the credit as not available.
    const R::TCalculo r = R::Calcula(v, c);
    EXPECT_EQ(r.Pago, C(80));
    EXPECT_EQ(r.Troco, Currency());
    EXPECT_FALSE(R::ApplyCredit(v, Currency()).Habilitado);
}

TEST(BaixaPagarRules, TheChangeSectionProposesTheWholeChangeInCashAndHidesWhenNoneIsDue)
{
    R::TValores v;
    R::TContexto c;
    c.Base = C(70);
    R::Calcula(v, c);
    // Cash of 100 against 70 due leaves 30, and Calcula writes all of it into v.TrocoDinheiro as
    // the first proposal.
    v.Dinheiro = C(100);
    R::TCalculo r = R::Calcula(v, c);
    EXPECT_TRUE(r.SecaoTroco);
    EXPECT_EQ(r.Troco, C(30));
    EXPECT_EQ(v.TrocoDinheiro, C(30));
    EXPECT_EQ(r.TotalTrocoTexto, r.TrocoTexto);
    // The caller reports that the section is already showing. The shares entered from here on
    // stand as they are: 20 in cash and 10 as credit are not replaced by a new proposal of 30.
    c.SecaoTrocoVisivel = true;

    // Part of it left as credit keeps the total; a change cheque takes the cash change.
    v.TrocoDinheiro = C(20);
    v.TrocoCredito = C(10);
    r = R::Calcula(v, c);
    EXPECT_EQ(r.TotalTroco, C(30));
    // TakeCashChange hands over the cash share and sets it to zero in one step. The 20 returned
    // becomes the cheque's value, so it counts once: 20 by cheque and 10 as credit still make 30.
    const Currency cheque = R::TakeCashChange(v);
    EXPECT_EQ(cheque, C(20));
    EXPECT_EQ(v.TrocoDinheiro, Currency());
    c.ChequesTroco = {cheque};
    r = R::Calcula(v, c);
    EXPECT_EQ(v.TrocoCheque, C(20));
    EXPECT_EQ(r.TotalTroco, C(30));
    EXPECT_TRUE(
        R::Check({1, r.Pago, r.Restante, r.Troco, r.TotalTroco, v.Banco, c.Base, v.Juros, v.Desconto, {}, {}}).Ok());

    // Cash in excess of the change is lowered to it; an undistributed change is refused.
    v.TrocoCredito = Currency();
    v.TrocoCheque = Currency();
    c.ChequesTroco.clear();
    // An excess is corrected without a refusal: 50 is more than the 30 due back and comes down to
    // 30. The shortfall tried next is not topped up. The 10 stays, the total of 10 misses the
    // change of 30, and Check refuses it.
    v.TrocoDinheiro = C(50);
    r = R::Calcula(v, c);
    EXPECT_EQ(v.TrocoDinheiro, C(30));
    v.TrocoDinheiro = C(10);
    r = R::Calcula(v, c);
    const R::TVeredito e = R::Check({1, r.Pago, r.Restante, r.Troco, r.TotalTroco, {}, c.Base, {}, {}, {}, {}});
    EXPECT_EQ(e.Mensagem, R::kTrocoErrado);
    EXPECT_EQ(e.Foco, R::TFoco::TrocoDinheiro);

    // Paying exactly hides it, clears the change and drops the change cheques.
    c.ChequesTroco = {C(5)};
    // With 70 paid for 70 there is nothing to give back. ApagarChequesTroco tells the caller that
    // its change cheques no longer apply, and the sum below shows that the cheque of 5 is not
    // counted in v either.
    v.Dinheiro = C(70);
    r = R::Calcula(v, c);
    EXPECT_FALSE(r.SecaoTroco);
    EXPECT_TRUE(r.ApagarChequesTroco);
    EXPECT_EQ(v.TrocoDinheiro + v.TrocoCheque + v.TrocoCredito, Currency());
}

TEST(BaixaPagarRules, TheConfirmationRefusesBadInputBeforeAnyWrite)
{
    struct Case {
        R::TChecagem in;
        QString mensagem;
        R::TFoco foco;
        bool parcial;
    };
    // A full payment of 70 that passes every check. The fields are filled by position, so a change
    // in the order of TChecagem's members would shift these values without a word from the
    // compiler wherever the types agree.
    R::TChecagem ok{1, C(70), {}, {}, {}, {}, C(70), {}, {}, {}, {}};
    // Works on a copy, so each case differs from the accepted input only in the fields its own
    // lambda sets.
    auto with = [&](auto f) {
        R::TChecagem x = ok;
        f(x);
        return x;
    };
    // Two cases mark limits. A discount of 71 is refused on a base of 70 but accepted once
    // interest of 1 raises the limit to 71, so equality passes. The accounting type needs no
    // account, while BOLETO does.
    const Case cases[] = {
        {ok, {}, R::TFoco::Nenhum, false},
        {with([](R::TChecagem& x) { x.Usuario = 0; }), R::kSemUsuario, R::TFoco::Usuario, false},
        {with([](R::TChecagem& x) { x.Pago = {}, x.Restante = C(70); }), R::kNadaPago, R::TFoco::Dinheiro, false},
        {with([](R::TChecagem& x) { x.Banco = C(70), x.ContaTexto = "BB"; }), R::kSemBandeira, R::TFoco::Tipo, false},
        {with([](R::TChecagem& x) { x.Banco = C(70), x.Tipo = "BOLETO"; }), R::kSemConta, R::TFoco::Conta, false},
        {with([](R::TChecagem& x) { x.Banco = C(70), x.Tipo = R::kContabil; }), {}, R::TFoco::Nenhum, false},
        {with([](R::TChecagem& x) { x.Troco = C(5); }), R::kTrocoErrado, R::TFoco::TrocoDinheiro, false},
        {with([](R::TChecagem& x) { x.Desconto = C(71); }), R::kDescontoAlto, R::TFoco::Desconto, false},
        {with([](R::TChecagem& x) { x.Desconto = C(71), x.Juros = C(1); }), {}, R::TFoco::Nenhum, false},
        {with([](R::TChecagem& x) { x.Pago = C(30), x.Restante = C(40); }), {}, R::TFoco::Nenhum, true},
    };
    for (const Case& k : cases) {
        const R::TVeredito v = R::Check(k.in);
        EXPECT_EQ(v.Mensagem, k.mensagem);
        EXPECT_EQ(v.Foco, k.foco) << k.mensagem.toStdString();
        // A message and a stop go together. A partial payment has neither: it only asks for the
        // question, and a payment of nothing is refused outright instead of being treated as
        // partial.
        EXPECT_EQ(v.Parar, !k.mensagem.isEmpty()) << k.mensagem.toStdString();
        EXPECT_EQ(v.PerguntarParcial, k.parcial);
    }
    EXPECT_EQ(R::YearQuestion(2023), "Tem certeza que o pagamento foi em 2023?");
}

TEST(BaixaPagarRules, TheDebitLineTheKindsAndTheRemainderTexts)
{
    // When the flag is set the user's name appears with only its initials in capitals. When it is
    // not, the number decides, 3 giving the back-office register and -1 the general one, and the
    // name is left out.
    EXPECT_EQ(R::DebitLine(true, 3, "MARIA SILVA"), "Pagamento será debitado no caixa do(a) Maria Silva");
    EXPECT_EQ(R::DebitLine(false, 3, "MARIA"), "Pagamento será debitado no caixa retaguarda !");
    EXPECT_EQ(R::DebitLine(false, -1, "MARIA"), "Pagamento será debitado no caixa geral !");

    EXPECT_EQ(R::Kinds().size(), 7);
    const R::TTipo credito = R::KindRules("CARTÃO CRÉDITO");
    EXPECT_TRUE(credito.Alterar && credito.ParcelasHabilitado && credito.Conta);
    EXPECT_EQ(credito.ParcelasLegenda, "Parcelas*");
    // For BOLETO the instalment field is marked blue yet not enabled, so its colour and its
    // enabled state are separate rules.
    const R::TTipo boleto = R::KindRules("BOLETO");
    EXPECT_TRUE(boleto.Alterar && boleto.ParcelasAzul && !boleto.ParcelasHabilitado);
    EXPECT_FALSE(R::KindRules(R::kContabil).Conta);
    EXPECT_FALSE(R::KindRules("TRANSFERÊNCIA").Alterar);

    // The instalment's own description comes first, the invoice number is used only when that is
    // empty, and the bare word is left when both are.
    EXPECT_EQ(R::RemainderDescription("ALUGUEL", "12"), "RESTANTE -ALUGUEL");
    EXPECT_EQ(R::RemainderDescription({}, "12"), "RESTANTE DA NOTA FISCAL Nº 12");
    EXPECT_EQ(R::RemainderDescription({}, {}), "RESTANTE");

    // Leaving the bank box: a bank amount covering the amount clears the cash and shows the type.
    R::TValores v;
    // The bank amount of 70 covers the 70 due, so the cash has to go or the same amount would be
    // paid twice. The accounting type shows the type box but no account.
    v.Receber = C(70);
    v.Dinheiro = C(70);
    v.Banco = C(70);
    R::TBancoVisivel b = R::BankLeft(v, "CONTÁBIL", false);
    EXPECT_TRUE(b.Tipo);
    EXPECT_FALSE(b.Conta);
    EXPECT_EQ(v.Dinheiro, Currency());
    // CashLeft reports through this flag as well as through its result, so it starts false to show
    // that the call sets it.
    bool regra = false;
    b = R::CashLeft(v, "DEPÓSITO", regra);
    EXPECT_TRUE(regra && b.Tipo && b.Conta);
    EXPECT_FALSE(R::BankLeft(v, {}, true).Tipo);
    EXPECT_EQ(v.Banco, Currency());
}

// Builds an expected cash book row. The rows that record a movement of credit carry zero in both
// amounts and set the last flag; their figure stands only in the description.
R::TLancamento Caixa(const QString& forma, const QString& d, double debito, double credito, bool linhaCredito = false)
{
    return {R::TTabela::Caixa, forma, d, C(debito), C(credito), linhaCredito};
}

TEST(BaixaPagarRules, ThePostingPlanOfAnInstalment)
{
    // Gives each case the same description and instalment number, so the differences come from the
    // amounts, the type and the Caixa flag alone.
    auto post = [](auto f, const QString& tipo = {}, bool caixa = true) {
        R::TInstalmentPost p;
        f(p.Valores);
        p.Tipo = tipo;
        p.Descricao = "ENERGIA";
        p.NrParcela = 2;
        p.Caixa = caixa;
        return p;
    };
    struct Case {
        const char* nome;
        R::TInstalmentPost in;
        QList<R::TLancamento> linhas;
        double credito;
    };
    // Cash and cash change are netted into one row: 100 - 30 is a debit of 70, while 10 - 30
    // becomes a credit of 20. Cheques get no row here, since PlanPaymentCheques writes theirs.
    // Leaving Caixa unchecked drops the cash rows but not the credit row or the change of -50 in
    // the balance.
    const Case cases[] = {
        {"100 cash for 70 due",
         post([](R::TValores& v) { v.Dinheiro = C(100), v.TrocoDinheiro = C(30); }),
         {Caixa("DINHEIRO", "ENERGIA", 70, 0)},
         0},
        {"a cheque of 100 for 70, 30 back",
         post([](R::TValores& v) { v.Cheque = C(100), v.TrocoDinheiro = C(30); }),
         {Caixa("DINHEIRO", "TROCO - ENERGIA", 0, 30)},
         0},
        {"10 cash and a cheque of 100 for 80, 30 back, nets",
         post([](R::TValores& v) { v.Dinheiro = C(10), v.Cheque = C(100), v.TrocoDinheiro = C(30); }),
         {Caixa("DINHEIRO", "TROCO - ENERGIA", 0, 20)},
         0},
        {"credit card on an account",
         post([](R::TValores& v) { v.Banco = C(70); }, "CARTÃO CRÉDITO"),
         {{R::TTabela::CaixaBanco, "CARTÃO CRÉDITO", "ENERGIA", C(70), {}, false}},
         0},
        {"deposit cash",
         post([](R::TValores& v) { v.Dinheiro = C(70); }, "DEPÓSITO"),
         {Caixa("DEPÓSITO", "ENERGIA", 70, 0)},
         0},
        {"accounting with 50 cash writes it once",
         post([](R::TValores& v) { v.Dinheiro = C(50), v.Banco = C(20); }, "CONTÁBIL"),
         {Caixa("CONTÁBIL", "ENERGIA", 50, 0)},
         0},
        {"50 of credit used",
         post([](R::TValores& v) { v.CredCli = C(50), v.Dinheiro = C(20); }),
         {Caixa("DÉBITO", "UTILZADO 50,00 DO CRÉDITO ANTERIOR - ENERGIA", 0, 0, true),
          Caixa("DINHEIRO", "ENERGIA", 20, 0)},
         -50},
        {"credit used with Caixa unchecked still moves the credit",
         post([](R::TValores& v) { v.CredCli = C(50), v.Dinheiro = C(20); }, {}, false),
         {Caixa("DÉBITO", "UTILZADO 50,00 DO CRÉDITO ANTERIOR - ENERGIA", 0, 0, true)},
         -50},
        {"change left as credit",
         post([](R::TValores& v) { v.Dinheiro = C(90), v.TrocoCredito = C(20); }),
         {Caixa("CRÉDITO", "ADICIONADO 20,00 AO CRÉDITO ANTERIOR - ENERGIA", 0, 0, true),
          Caixa("DINHEIRO", "ENERGIA", 90, 0)},
         20},
        {"nothing with Caixa unchecked",
         post([](R::TValores& v) { v.Dinheiro = C(70), v.Banco = C(5); }, "BOLETO", false),
         {},
         0},
    };
    for (const Case& k : cases) {
        const R::TPostagem p = R::PlanInstalment(k.in);
        EXPECT_EQ(p.Linhas, k.linhas) << k.nome;
        EXPECT_EQ(p.CreditoDelta, C(k.credito)) << k.nome;
    }

    // No description: the instalment number; long descriptions are cut to the column.
    R::TInstalmentPost semDescricao = post([](R::TValores& v) { v.Dinheiro = C(10); });
    // The fallback pads the number to two digits, so instalment 2 reads 02.
    semDescricao.Descricao.clear();
    EXPECT_EQ(R::PlanInstalment(semDescricao).Linhas.value(0).Descricao, "PARC.Nº 02");
    R::TInstalmentPost longa =
        post([](R::TValores& v) { v.Dinheiro = C(10), v.Banco = C(5), v.TrocoCredito = C(1); }, "BOLETO");
    longa.Descricao = QString(300, QLatin1Char('X'));
    // Each table has its own column width, so a row is measured against the limit of the table it
    // goes to. The list is a data member of the returned plan, and binding the loop to it keeps
    // that plan alive until the loop ends.
    for (const R::TLancamento& l : R::PlanInstalment(longa).Linhas)
        EXPECT_EQ(l.Descricao.size(), l.Tabela == R::TTabela::Caixa ? R::kCaixaDescricao : R::kCaixaBancoDescricao);
}

TEST(BaixaPagarRules, TheChequeRows)
{
    // The last field marks a cheque of the company. In payment it gets a row with zero amounts,
    // while the other cheque is a debit of 40. Given as change, the company's is a debit of 60 and
    // the other a credit of 40.
    const QList<R::TChequePlano> cheques{{"0012", C(60), true}, {"0345", C(40), false}};
    EXPECT_EQ(R::PlanPaymentCheques(cheques, C(100), "ENERGIA"),
              (QList<R::TLancamento>{Caixa("CHEQUE", "CHEQUE DA EMPRESA Nº 0012 - ENERGIA", 0, 0),
                                     Caixa("CHEQUE", "CHEQUE Nº 0345 - ENERGIA", 40, 0)}));
    EXPECT_EQ(R::PlanChangeCheques(cheques, C(100), "ENERGIA"),
              (QList<R::TLancamento>{Caixa("CHEQUE", "TROCO CHQ.EMPRESA Nº 0012 - ENERGIA", 60, 0),
                                     Caixa("CHEQUE", "TROCO CHQ.TERCEIRO Nº 0345 - ENERGIA", 0, 40)}));
    // The total passed in decides whether anything is written: at zero there are no rows, even
    // though the list still holds two cheques.
    EXPECT_TRUE(R::PlanPaymentCheques(cheques, {}, "ENERGIA").isEmpty());
    EXPECT_TRUE(R::PlanChangeCheques(cheques, {}, "ENERGIA").isEmpty());
}

// The console's openers: one creditor and none settled for "&Baixar Parcela" (the earliest due
// date is kept with its days late, the base is the sum in reais); the whole payment and only
// it for "Alterar Bai&xa", with the payment columns summed.
TEST(BaixaPagarRules, TheConsoleOpenersTakeTheSelectionOrRefuseIt)
{
    const double hoje = 45366; // a day number
    // The face value stays at 100 whatever the converted value is, so a sum taken over the wrong
    // column shows up: the three rows below must give 350 and not 300. The department is ten times
    // the key, which tells the rows apart.
    auto row = [](int chave, int fornecedor, bool paga, double convertido, double vencimento, int pgto = 0) {
        R::TLinhaConsole r;
        r.Chave = chave;
        r.Fornecedor = fornecedor;
        r.Paga = paga;
        r.Parcela = C(100);
        r.Convertido = C(convertido);
        r.Vencimento = vencimento;
        r.PgtoCodigo = pgto;
        r.Departamento = chave * 10;
        r.Valores.Dinheiro = C(convertido);
        r.Valores.Juros = C(1);
        return r;
    };
    struct TCaso {
        const char* nome;
        QList<R::TLinhaConsole> rows;
        QString recusa;
    };
    const TCaso refusals[] = {
        {"another creditor", {row(1, 4, false, 100, hoje), row(2, 5, false, 100, hoje)}, R::kMultiplosCliente},
        {"a settled row", {row(1, 4, false, 100, hoje), row(2, 4, true, 100, hoje)}, R::kMultiplosPagas},
    };
    for (const TCaso& c : refusals) EXPECT_EQ(R::ConsoleSettlement(c.rows, 4, hoje).Recusa, c.recusa) << c.nome;

    // The earliest due date sits in the middle row, so taking the first or the last would fail.
    // The half day added to the current moment must not count: the delay is 5 whole days.
    const R::TPedidoConsole p = R::ConsoleSettlement(
        {row(1, 4, false, 100, hoje - 3), row(2, 4, false, 200, hoje - 5), row(3, 4, false, 50, hoje + 2)}, 4,
        hoje + 0.5);
    EXPECT_TRUE(p.Recusa.isEmpty());
    EXPECT_EQ(p.Chaves, (QList<int>{1, 2, 3}));
    EXPECT_EQ(p.Convertidos, (QList<Currency>{C(100), C(200), C(50)}));
    EXPECT_EQ(p.Base, C(350));
    EXPECT_EQ(p.Vencimento, hoje - 5);
    EXPECT_EQ(p.DiasAtraso, 5);
    EXPECT_EQ(p.Departamento, 30) << "the edited, last row's";

    // The second argument of ConsoleResettlement is the number of instalments the payment covers.
    // The first case has both rows and fails only because one is open; the second is settled but
    // brings one row of two.
    const TCaso resettlements[] = {
        {"an open row", {row(1, 4, true, 100, hoje, 9), row(2, 4, false, 100, hoje)}, R::kSomentePagas},
        {"one of the payment's two", {row(1, 4, true, 100, hoje, 9)}, R::kTodasJuntas},
    };
    for (const TCaso& c : resettlements) EXPECT_EQ(R::ConsoleResettlement(c.rows, 2).Recusa, c.recusa) << c.nome;
    // The presets are column sums over the payment's rows: cash 100 + 200 = 300 and interest 1 + 1
    // = 2. Both rows carry payment code 9, which is passed on.
    const R::TPedidoConsole a =
        R::ConsoleResettlement({row(1, 4, true, 100, hoje, 9), row(2, 4, true, 200, hoje, 9)}, 2);
    EXPECT_TRUE(a.Recusa.isEmpty());
    EXPECT_EQ(a.Base, C(300));
    EXPECT_EQ(a.PgtoCodigo, 9);
    EXPECT_EQ(a.Presets.Dinheiro, C(300));
    EXPECT_EQ(a.Presets.Juros, C(2));
}

} // namespace baixa_pagar_rules
