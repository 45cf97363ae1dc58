// The settlement screen's rules without widgets: the recomputation, the boxes, the stored credit,
// the card mode, the discount, the kinds and the checks of "&BAIXAR", to the cent.

#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/BaixaReceberRules.h"

#include <gtest/gtest.h>

namespace baixa_receber_rules {

namespace R = BaixaReceberRules;
using rtl::Currency;

// Receber starts as the bare Parcela, without Juros or Desconto. With either of them set, the
// amount due is right only after a first R::Calcula; for Instalment(100, 5, 10) it moves from 100
// to 95.
R::TValores Instalment(double parcela, double juros = 0, double desconto = 0)
{
    R::TValores v;
    v.Parcela = Currency(parcela);
    v.Juros = Currency(juros);
    v.Desconto = Currency(desconto);
    v.Receber = v.Parcela;
    return v;
}
// The neutral context, with no amounts or received cheques. Tests that need more fill in a copy,
// as the cheque rows below do through ChequesRecebidos.
R::TContexto Manual() { return {BaixaReceberGrava::Origem::Manual, {}, {}, {}, false}; }

TEST(BaixaReceberRules, TheOriginFollowsTheCaller)
{
    // With no explicit origin, the third argument outranks the second: true, true gives "OS", not
    // "VENDA". A text in the fourth replaces "OS", and an origin passed first wins over both
    // flags.
    EXPECT_EQ(R::DeriveOrigin({}, true, false, {}), "VENDA");
    EXPECT_EQ(R::DeriveOrigin({}, false, false, {}), "CONSULTA_RECEBER");
    EXPECT_EQ(R::DeriveOrigin({}, true, true, {}), "OS");
    EXPECT_EQ(R::DeriveOrigin({}, false, true, "RECEBER MANUAL"), "RECEBER MANUAL");
    EXPECT_EQ(R::DeriveOrigin("PARCIAL", true, false, {}), "PARCIAL");
}

TEST(BaixaReceberRules, CalculaGivesTheAmountDueTheChangeAndTheRemainder)
{
    // The amount due stays put however often it runs, and cash follows it while it matched.
    R::TValores v = Instalment(100, 5, 10);
    // Cash must equal Receber before the first run, because that match is what makes it follow
    // from 100 to 95.
    v.Dinheiro = v.Receber;
    // Repeating the call catches a Receber computed from its own last value: 100 + 5 - 10 is 95
    // each time, whereas building on the previous result would drift to 90 and 85.
    for (int i = 0; i < 3; ++i) R::Calcula(v, Manual());
    EXPECT_EQ(v.Receber, Currency(95));
    EXPECT_EQ(v.Dinheiro, Currency(95));

    R::TValores console = Instalment(100, 5, 10);
    // For the Console origin the amount in the context replaces Parcela as the base, while
    // interest and discount still apply: 300 + 5 - 10 = 295.
    R::Calcula(console, {BaixaReceberGrava::Origem::Console, Currency(300), {}, {}, false});
    EXPECT_EQ(console.Receber, Currency(295));

    // Each row is measured against an amount due of 95. What exceeds it is change, what falls
    // short is the remainder, and the two are never both above zero. In the last row 20 in cash
    // plus cheques of 40 and 35.50 make 95.50, so 0.50 goes back.
    const struct {
        double dinheiro, banco;
        QList<Currency> cheques;
        const char *recebido, *troco, *restante;
        double trocoDinheiro;
        bool secao;
    } cases[] = {
        {50, 0, {}, "50,00", "0,00", "45,00", 0, false},
        {100, 0, {}, "100,00", "5,00", "0,00", 5, true},
        {95, 0, {}, "95,00", "0,00", "0,00", 0, false},
        {0, 100, {}, "100,00", "5,00", "0,00", 5, true},
        {20, 0, {Currency(40), Currency(35.5)}, "95,50", "0,50", "0,00", 0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recebido);
        R::TValores w = Instalment(100, 5, 10);
        // This run settles Receber at 95 while the boxes are still empty. Without it, the row with
        // 100 in cash would match the initial Receber of 100, cash would follow down to 95 and the
        // expected change of 5 would vanish.
        R::Calcula(w, Manual());
        w.Dinheiro = Currency(c.dinheiro);
        w.Banco = Currency(c.banco);
        R::TContexto ctx = Manual();
        ctx.ChequesRecebidos = c.cheques;
        const R::TCalculo r = R::Calcula(w, ctx);
        EXPECT_EQ(r.Recebido, c.recebido);
        EXPECT_EQ(r.TrocoTexto, c.troco);
        EXPECT_EQ(r.RestanteTexto, c.restante);
        EXPECT_EQ(w.TrocoDinheiro, Currency(c.trocoDinheiro));
        EXPECT_EQ(r.SecaoTroco, c.secao);
    }

    // Bringing cash back to the amount due hides the change section and drops the change cheques.
    R::TValores w = Instalment(95);
    // No earlier run is needed here, since without interest or discount Receber is already 95. The
    // same object goes through both calls, so the second has to reset the TrocoDinheiro of 5 left
    // by the first.
    w.Dinheiro = Currency(100);
    EXPECT_TRUE(R::Calcula(w, Manual()).SecaoTroco);
    w.Dinheiro = Currency(95);
    const R::TCalculo back = R::Calcula(w, Manual());
    EXPECT_EQ(w.TrocoDinheiro, Currency());
    EXPECT_FALSE(back.SecaoTroco);

    // Negative amounts count as none.
    R::TValores n = Instalment(50);
    // Were the signs respected, the remainder would grow to 50 + 10 + 5 = 65 instead of staying at
    // the 50 due.
    n.Dinheiro = Currency(-10);
    n.Banco = Currency(-5);
    EXPECT_EQ(R::Calcula(n, Manual()).RestanteTexto, "50,00");
}

TEST(BaixaReceberRules, ABoxEqualToTheAmountDueClearsTheOthers)
{
    R::TValores v = Instalment(80);
    v.Dinheiro = Currency(10);
    v.Aparelho = Currency(5);
    v.Boleto = Currency(3);
    v.Permuta = Currency(2);
    v.Banco = Currency(80);
    // Banco equals the 80 due, so it alone settles the instalment and the other four boxes, 20 in
    // total, are emptied.
    R::BoxLeft(R::TCaixa::Banco, v);
    EXPECT_EQ(v.Dinheiro + v.Aparelho + v.Boleto + v.Permuta, Currency());
    EXPECT_EQ(v.Banco, Currency(80));
    // At 70 the box no longer covers the whole amount, so the 10 in cash has to survive as the
    // other part of a split payment.
    v.Banco = Currency(70);
    v.Dinheiro = Currency(10);
    R::BoxLeft(R::TCaixa::Banco, v);
    EXPECT_EQ(v.Dinheiro, Currency(10));
}

TEST(BaixaReceberRules, TheStoredCreditIsAppliedAtOpening)
{
    // The credit used is capped at the amount due, and cash keeps the rest: 30 leaves 65, while
    // 200 uses only 95 and leaves 0. The caption still shows the full credit. With posterior set,
    // 8 is held back for later and shown in red, but 12 is applied as usual; these rows do not fix
    // the turning point between them.
    const struct {
        double credito;
        bool posterior;
        double credcli, dinheiro;
        bool habilitado, vermelho;
        const char* legenda;
    } cases[] = {
        {30, false, 30, 65, true, false, "Crédito Disponível: 30,00"},
        {200, false, 95, 0, true, false, "Crédito Disponível: 200,00"},
        {8, true, 0, 95, false, true, "Crédito Disponível: 8,00 (DISPONÍVEL PARA A PRÓXIMA LOCAÇÃO)"},
        {12, true, 12, 83, true, false, "Crédito Disponível: 12,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legenda);
        R::TValores v = Instalment(95);
        // Cash begins at the full amount due, so the expected values show the credit being taken
        // out of it.
        v.Dinheiro = v.Receber;
        const R::TCredito r = R::ApplyCredit(v, Currency(c.credito), c.posterior, false);
        EXPECT_EQ(v.CredCli, Currency(c.credcli));
        EXPECT_EQ(v.Dinheiro, Currency(c.dinheiro));
        EXPECT_EQ(r.Habilitado, c.habilitado);
        EXPECT_EQ(r.Vermelho, c.vermelho);
        EXPECT_EQ(r.Legenda, QString::fromUtf8(c.legenda));
    }
    R::TValores v = Instalment(95);
    // The credit is hidden in two separate cases: when the last flag is set, even with 30
    // available, and when there is no credit at all.
    EXPECT_FALSE(R::ApplyCredit(v, Currency(30), false, true).Visivel);
    EXPECT_FALSE(R::ApplyCredit(v, Currency(), false, false).Visivel);
}

TEST(BaixaReceberRules, TheCompanyCardAndChequeModes)
{
    R::TValores v = Instalment(100);
    v.Dinheiro = Currency(100);
    // Card mode adds 2.5% of the instalment as interest, raising 100 to 102.50, and moves the
    // whole new amount from cash to Banco. The returned text is the kind to select, not the mode
    // that was passed in.
    EXPECT_EQ(R::ApplyPaymentMode("cartao", v, Manual()), QString::fromUtf8("CARTÃO DÉBITO"));
    EXPECT_EQ(v.Juros, Currency(2.5));
    EXPECT_EQ(v.Receber, Currency(102.5));
    EXPECT_EQ(v.Banco, Currency(102.5));
    EXPECT_EQ(v.Dinheiro, Currency());

    R::TValores q = Instalment(99.99);
    q.Dinheiro = q.Receber;
    R::ApplyPaymentMode("cartao", q, Manual());
    EXPECT_EQ(q.Juros, Currency(2.5)); // 2,49975 to the cent
    R::TValores c = Instalment(100);
    // Cheque mode makes the same move to Banco but adds no interest, so the amount due stays at
    // 100.
    EXPECT_EQ(R::ApplyPaymentMode("cheque", c, Manual()), "CHEQUE");
    EXPECT_EQ(c.Juros, Currency());
    EXPECT_EQ(c.Banco, Currency(100));
}

TEST(BaixaReceberRules, TheDiscountPercentageAndItsLimit)
{
    // The percentage is taken on the sum of the first two amounts and rounded to the cent: 10% of
    // 33.33 is 3.333, which gives 3.33.
    EXPECT_EQ(R::DiscountOf(Currency(200), Currency(), 10), Currency(20));
    EXPECT_EQ(R::DiscountOf(Currency(99.99), Currency(0.01), 3.5), Currency(3.5));
    EXPECT_EQ(R::DiscountOf(Currency(33.33), Currency(), 10), Currency(3.33));
    EXPECT_DOUBLE_EQ(R::PercentOf(Currency(200), Currency(), Currency(20)), 10);
    // A zero base yields 0 per cent, so an empty instalment never leads to a division by zero.
    EXPECT_DOUBLE_EQ(R::PercentOf(Currency(), Currency(), Currency(20)), 0);
    // The limit itself is allowed; only a percentage above it counts as exceeding.
    EXPECT_TRUE(R::AboveLimit(10.01, 10));
    EXPECT_FALSE(R::AboveLimit(10, 10));
    EXPECT_EQ(R::LimitQuestion(5), QString::fromUtf8("O desconto máximo é de 5% Digite a senha master?"));
}

TEST(BaixaReceberRules, TheKindsOfTheCardAndDepositBox)
{
    // The authorisation is enabled for both card kinds and cleared for deposit and boleto. Only
    // credit cards enable the instalment count, and the asterisk in the caption goes with that.
    // CHEQUE shows nothing, yet does not ask for the authorisation to be cleared.
    const struct {
        const char* tipo;
        bool mostrar, parcelas, autorizacao, limpar;
        const char* legenda;
    } cases[] = {
        {"DEPÓSITO", true, false, false, true, "Parcelas"},
        {"BOLETO", true, false, false, true, "Parcelas"},
        {"CARTÃO DÉBITO", true, false, true, false, "Parcelas"},
        {"CARTÃO CRÉDITO", true, true, true, false, "Parcelas*"},
        {"CHEQUE", false, false, false, false, "Parcelas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        const R::TTipo t = R::KindRules(QString::fromUtf8(c.tipo));
        EXPECT_EQ(t.Mostrar, c.mostrar);
        EXPECT_EQ(t.ParcelasHabilitado, c.parcelas);
        EXPECT_EQ(t.AutorizacaoHabilitada, c.autorizacao);
        EXPECT_EQ(t.LimparAutorizacao, c.limpar);
        EXPECT_EQ(t.ParcelasLegenda, QString::fromUtf8(c.legenda));
    }
}

TEST(BaixaReceberRules, TheReceivingUserAndTheCollector)
{
    // While the first argument is false the name is ignored and the number picks the till: 3 gives
    // the back office, -1 the general one. When it is true the name is used, with each word
    // capitalised.
    EXPECT_EQ(R::ReceivingUserCaption(false, 3, "ana"),
              QString::fromUtf8("Recebimento será debitado no caixa retaguarda !"));
    EXPECT_EQ(R::ReceivingUserCaption(false, -1, "ana"),
              QString::fromUtf8("Recebimento será debitado no caixa geral !"));
    EXPECT_EQ(R::ReceivingUserCaption(true, 3, "ANA MARIA"),
              QString::fromUtf8("Recebimento será debitado no caixa do(a) Ana Maria"));
    // A percentage yields the value, 5% of 150 being 7.50. With a percentage of 0 the fixed amount
    // is used and the percentage is derived from it, 12 of 240 being 5%. The caption differs
    // between the two, and having neither still gives a caption with 0,00.
    const R::TComissao p = R::Commission(5, {}, Currency(150));
    EXPECT_EQ(p.Valor, Currency(7.5));
    EXPECT_EQ(p.Legenda, "Comissionado R$ 7,50 (5%)");
    const R::TComissao f = R::Commission(0, Currency(12), Currency(240));
    EXPECT_DOUBLE_EQ(f.Percentual, 5);
    EXPECT_EQ(f.Legenda, "Cobrador Comissionado R$ 12,00");
    EXPECT_EQ(R::Commission(0, {}, Currency(10)).Legenda, "Cobrador Comissionado R$ 0,00");
}

TEST(BaixaReceberRules, TheChecksOfBaixarInTheirOrder)
{
    // A baseline that passes every check, as the "all fine" row confirms. Each other row changes
    // only what its own case needs, so a new mandatory field in R::Check must also be filled in
    // here.
    auto base = [] {
        R::TChecagem c;
        c.Usuario = 5;
        c.Receber = Currency(100);
        c.Recebido = Currency(100);
        c.Origem = "RECEBER MANUAL";
        return c;
    };
    // Parar blocks the settlement and Perguntar asks for confirmation; no row sets both. An empty
    // mensagem does not mean success, because "nothing received" stops without a text. Callers
    // have to read the flags.
    const struct {
        const char* name;
        std::function<void(R::TChecagem&)> set;
        const char* mensagem;
        R::TFoco foco;
        bool parar, perguntar;
    } cases[] = {
        {"kind", [](R::TChecagem& c) { c.Banco = Currency(10); }, "Favor informar o tipo do recebimento!",
         R::TFoco::Tipo, true, false},
        {"instalments",
         [](R::TChecagem& c) {
             c.Banco = Currency(10);
             c.Tipo = "CARTÃO CRÉDITO";
             c.ParcelasVisivel = c.ParcelasVazio = true;
         },
         "Favor informar o número de parcelas!", R::TFoco::Parcelas, true, false},
        {"account",
         [](R::TChecagem& c) {
             c.Banco = Currency(10);
             c.Tipo = "DEPÓSITO";
             c.ContaVisivel = true;
         },
         "Favor informar a conta bancária onde será creditado!", R::TFoco::Conta, true, false},
        {"boleto account", [](R::TChecagem& c) { c.Boleto = Currency(10); },
         "Favor informar a conta bancária do boleto!", R::TFoco::ContaBoleto, true, false},
        {"card above the amount",
         [](R::TChecagem& c) {
             // Troco and TotalTroco agree at 400, so the change check has nothing to object to and
             // the 500 against 100 due is what stops it.
             c.Banco = Currency(500);
             c.Tipo = "CARTÃO CRÉDITO";
             c.Recebido = Currency(500);
             c.Troco = c.TotalTroco = Currency(400);
         },
         "O valor em cartão, depósito ou boleto não pode ser maior que o valor a receber!", R::TFoco::Banco, true,
         false},
        {"card and boleto above the amount",
         [](R::TChecagem& c) {
             // Each box is below 100, but together they make 110, so the limit applies to the sum.
             // ContaBoleto is filled in to get past the boleto account check.
             c.Banco = Currency(60);
             c.Tipo = "DEPÓSITO";
             c.Boleto = Currency(50);
             c.ContaBoleto = 2;
         },
         "O valor em cartão, depósito ou boleto não pode ser maior que o valor a receber!", R::TFoco::Banco, true,
         false},
        {"card exact, cash change",
         [](R::TChecagem& c) {
             // A card amount equal to the amount due is accepted. The 20 of change comes from the
             // cash on top, which brings Recebido to 120.
             c.Banco = Currency(100);
             c.Tipo = "CARTÃO DÉBITO";
             c.Troco = c.TotalTroco = Currency(20);
             c.Recebido = Currency(120);
         },
         "", R::TFoco::Nenhum, false, false},
        {"change",
         [](R::TChecagem& c) {
             // The change to hand out is 5 but its parts add up to 4; any such mismatch stops the
             // settlement.
             c.Troco = Currency(5);
             c.TotalTroco = Currency(4);
         },
         "Favor preencher corretamente as informações do troco!", R::TFoco::TrocoDinheiro, true, false},
        {"user", [](R::TChecagem& c) { c.Usuario = 0; }, "Favor preencher o usuário que baixou!", R::TFoco::Usuario,
         true, false},
        {"less received",
         [](R::TChecagem& c) {
             // Part of the amount has been received, so the shortfall is only a question the user
             // may confirm.
             c.Restante = Currency(45);
             c.Recebido = Currency(50);
         },
         "Valor recebido é menor que o valor a receber.\nEstá certo disso?", R::TFoco::Dinheiro, false, true},
        {"nothing received",
         [](R::TChecagem& c) {
             c.Restante = Currency(100);
             c.Recebido = Currency();
         },
         "", R::TFoco::Dinheiro, true, false},
        {"partial below",
         [](R::TChecagem& c) {
             // For this origin a remainder is refused outright instead of being asked about, and
             // the message quotes the amount due.
             c.Origem = "PARCIAL";
             c.Restante = Currency(10);
         },
         "Valor não pode ser menor do que\n100,00!", R::TFoco::Dinheiro, true, false},
        {"all fine", [](R::TChecagem&) {}, "", R::TFoco::Nenhum, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh baseline for each row keeps one row's changes from leaking into the next.
        R::TChecagem in = base();
        c.set(in);
        const R::TVeredito v = R::Check(in);
        EXPECT_EQ(v.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(v.Foco, c.foco);
        EXPECT_EQ(v.Parar, c.parar);
        EXPECT_EQ(v.Perguntar, c.perguntar);
    }
}

} // namespace baixa_receber_rules
