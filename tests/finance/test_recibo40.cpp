// The 40-column receipts: the margin and feed every receipt ends with, the settlement's question
// and the console receipt (its text, its ESC/POS bytes and the numbering of its rows).

#include "FinanceStation.h"
#include "finance/receivables/Recibo40Rules.h"
#include "finance/receivables/ReciboRules.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

namespace recibo40 {

namespace R40 = Recibo40Rules;
using rtl::Currency;

QStringList Lines(const print::TReceipt& r) { return r.Text().split('\n'); }

R40::TConsole Console(bool fiscal, int numero)
{
    R40::TConsole c;
    c.Fiscal = fiscal;
    c.Numero = numero;
    c.Data = rtl::EncodeDate(2024, 3, 15);
    c.Agora = c.Data + (9 * 3600 + 5 * 60 + 7) / 86400.0;
    c.Usuario = QString::fromUtf8("JOSÉ DA SILVA");
    c.Vendedor = "www.mirav.com.br";
    R40::TParcela p;
    p.DtVenda = rtl::EncodeDate(2024, 2, 1);
    p.Nf = "123";
    p.NomeRazao = QString::fromUtf8("JOÃO CONCEIÇÃO DE ABREU E FILHOS COMÉRCIO");
    p.Parcela = 2;
    p.Divida = Currency(150);
    p.Juros = Currency(3.5);
    p.Dinheiro = Currency(100);
    p.Banco = Currency(60);
    p.TrocoDinheiro = Currency(10);
    c.Linhas = {p, p};
    return c;
}

// Margin and feed: 0/0, a wider margin with a longer feed, a negative feed.
TEST(Recibo40, TheFeedEndsEveryReceipt)
{
    struct Case {
        int margem, saltar;
        QStringList end;
    } cases[] = {
        {0, 0, {"  "}},
        {2, 2, {"    ", "    ", "    ", "   ."}},
        {0, -1, {}},
    };
    for (const Case& k : cases) {
        print::TReceipt r;
        r.Add("X");
        R40::AddFeed(r, {k.margem, k.saltar});
        EXPECT_EQ(Lines(r).mid(1), k.end) << k.margem << "/" << k.saltar;
    }
    // The console receipt: its own blank and "." before the feed.
    const R40::TEmpresa e{"LOJA", "3333-4444", ""};
    const QStringList zero = Lines(R40::ConsoleReceipt(e, {0, 0}, Console(false, 1)));
    EXPECT_EQ(zero.mid(zero.size() - 3), (QStringList{"  ", " .", "  "}));
    const QStringList negative = Lines(R40::ConsoleReceipt(e, {0, -1}, Console(false, 1)));
    EXPECT_EQ(negative.last(), " .");
    EXPECT_EQ(negative[negative.size() - 2], " www.mirav.com.br");

    // Trade names of 39, 37, 35 and 41 characters.
    for (auto [len, blanks] : {std::pair{39, 0}, {37, 2}, {35, 2}, {41, 0}})
        EXPECT_EQ(print::CentreBlanks(std::min(len, 40), 40), blanks) << len;
}

TEST(Recibo40, TheSettlementOffersItsReceipt)
{
    EXPECT_TRUE(R40::OffersSettlementReceipt("S", "VENDA", "LOJA"));
    EXPECT_TRUE(R40::OffersSettlementReceipt("N", "OS", "LOJA"));
    EXPECT_FALSE(R40::OffersSettlementReceipt("N", "VENDA", "LOJA"));
    EXPECT_FALSE(R40::OffersSettlementReceipt("S", "OS", "HOTEL"));
}

// A fiscal receipt on unnumbered rows prints the series' next number without accents and writes
// it into every selected row; its bytes equal the reviewed stream.
TEST(Recibo40, TheFiscalConsoleReceipt)
{
    TFinanceStation st;
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, PARCELA, VL_PARCELA, BO_RECEBIDA, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL) "
            "VALUES (1, 1, 10, 'S', 6, 1)");
    for (int c : {2, 3})
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, PARCELA, VL_PARCELA, BO_RECEBIDA) VALUES (?, 2, 150, 'S')", {c});
    const int numero = ReciboRules::NextNumber(st.Db(), 1, ReciboRules::TSerie::Fiscal);
    const R40::TEmpresa e{QString::fromUtf8("MÓVEIS SÃO JOÃO"), "(11) 3333-4444", "CELULAR"};
    const print::TReceipt r = R40::ConsoleReceipt(e, {0, 0}, Console(true, numero));
    R40::TConsole c = Console(true, numero);
    ReciboRules::TNumerar n;
    n.Serie = ReciboRules::TSerie::Fiscal;
    n.Empresa = 1;
    n.Agora = c.Agora;
    n.Linhas = {{2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(ReciboRules::Number(st.Db(), n).Numero, 7);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO_FISCAL = 7 AND EMPRESA_RECIBO_FISCAL = 1").toInt(),
              2);

    const QString text = r.Text();
    EXPECT_TRUE(text.contains("        RECIBO FISCAL 0007\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("VLR. PAGO CARTAO  : R$ 120,00")) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("Ã")));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/recibo40-fiscal.txt", text));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/recibo40-fiscal.escpos", r.EscPos()));
}

// An open instalment with the interest charged: "VLR. A PAGAR" with the interest, no paid lines.
TEST(Recibo40, TheOpenInstalmentWithInterest)
{
    R40::TConsole c = Console(false, 12);
    c.CobrarJuros = true;
    c.CursorAberta = true;
    const QString text = R40::ConsoleReceipt({"LOJA", "", ""}, {0, 0}, c).Text();
    EXPECT_TRUE(text.contains("VALOR:   150,00 JUROS:3,50 PARCELA:2")) << text.toStdString();
    EXPECT_TRUE(text.contains("VLR. A PAGAR      : R$ 307,00")) << text.toStdString();
    EXPECT_FALSE(text.contains("VLR. TOTAL PAGO"));
    // Settled and no interest asked: the paid lines, the interest paid and the change.
    c.CobrarJuros = c.CursorAberta = false;
    const QString paid = R40::ConsoleReceipt({"LOJA", "", ""}, {0, 0}, c).Text();
    EXPECT_TRUE(paid.contains("VLR. PAGO JUROS   : R$ 0,00") == false);
    EXPECT_TRUE(paid.contains("VLR. TOTAL PAGO   : R$ 320,00")) << paid.toStdString();
    EXPECT_TRUE(paid.contains("VLR. TROCO   : R$ 20,00")) << paid.toStdString();
}

// The one-by-one receipt: no number, accents kept; an open instalment shows what will be paid, a
// settled one its means and the change.
TEST(Recibo40, OneByOne)
{
    R40::TUmAUm u;
    u.Agora = rtl::EncodeDate(2024, 3, 15) + 0.5;
    u.NrOs = 45;
    u.NomeRazao = QString::fromUtf8("JOÃO");
    u.Divida = Currency(80);
    u.Aberta = true;
    u.Usuario = "OPER1";
    u.Vendedor = "Mirav Sistemas";
    const QStringList open = Lines(R40::OneByOneReceipt({"LOJA", "", ""}, {0, 0}, u));
    EXPECT_EQ(open[4], "                   RECIBO                ");
    EXPECT_TRUE(open.contains(" DATA:    15/03/24 OS No 45"));
    EXPECT_TRUE(open.contains(QString::fromUtf8(" CLIENTE: JOÃO")));
    EXPECT_TRUE(open.contains(" VLR. PAGO         : R$ 80,00"));
    EXPECT_EQ(open.mid(open.size() - 3), (QStringList{" ", " Mirav Sistemas", "  "}));
    u.Aberta = false;
    u.NrOs = 0;
    u.Nf = "321";
    u.Dinheiro = Currency(50);
    u.Cheque = Currency(40);
    const QStringList paid = Lines(R40::OneByOneReceipt({"LOJA", "", ""}, {0, 0}, u));
    EXPECT_TRUE(paid.contains(" DATA:    15/03/24 NF No 321"));
    EXPECT_TRUE(paid.contains(" VLR. TOTAL PAGO   : R$ 90,00"));
    EXPECT_TRUE(paid.contains(" VLR. TROCO        : R$ 10,00"));
    EXPECT_FALSE(paid.contains(" VLR. PAGO         : R$ 80,00"));
}

} // namespace recibo40
