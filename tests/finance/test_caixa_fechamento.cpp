// The closing report, the follow-up mail and the open registers list, composed from the figures
// of the totals step and from stored rows.

#include "FinanceStation.h"
#include "finance/cadCaixaNovoRelRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace cadCaixaNovoRelRules;
using rtl::Currency;
using rtl::EncodeDate;
using rtl::EncodeTime;

// The report is 40 columns wide and this is its rule line. The tests compare it as a whole line,
// so 39 or 41 dashes would not match.
const QString kDashes(40, QLatin1Char('-'));

// A closed shift of a 40-column report, every figure 0,00 unless a test sets it.
TRelatorio Base()
{
    // A moment is a day number plus a fraction of a day, which is why date and time are added. The
    // opening has a four-digit year and seconds and the closing has neither, so a test can see
    // which texts the report shortens and which it prints as given.
    TRelatorio r;
    r.Agora = EncodeDate(2026, 3, 10) + EncodeTime(22, 5, 0, 0);
    r.Fantasia = QString::fromUtf8("Padaria São João");
    r.Telefone = "(11) 3333-4444";
    r.Operador = "CAIXA";
    r.NumeroCaixa = "01";
    r.AberturaData = "10/03/2026", r.AberturaHora = "05:00:00";
    r.FechamentoData = "10/03/26", r.FechamentoHora = "22:00";
    return r;
}
// The lines from `first` up to (not including) the first empty line after it.
QStringList Section(const QStringList& all, const QString& first)
{
    // indexOf compares whole lines, so the title must match to the last dash or blank. A missing
    // title gives a one-line marker, and the failed comparison then names the title instead of
    // showing an empty list.
    const int i = all.indexOf(first);
    if (i < 0) return {"<missing " + first + ">"};
    QStringList out;
    // A line holding a single blank is not empty and does not end the section. A section without
    // an empty line after it runs to the end of the report.
    for (int j = i; j < all.size() && !all[j].isEmpty(); ++j) out << all[j];
    return out;
}
QStringList Between(const QStringList& all, const QString& from, const QString& to)
{
    // The search for `to` starts one line behind `from`, so both may be the same text: with a row
    // of stars for both, the result is what stands between the first row and the second.
    const int i = all.indexOf(from), j = all.indexOf(to, i + 1);
    return i < 0 || j < 0 ? QStringList{"<missing>"} : all.mid(i + 1, j - i - 1);
}

TEST(FechamentoRelatorio, HeaderCentresTheNameAndShortensThePhoneBlanks)
{
    const QStringList l = Movimento(Base());
    EXPECT_EQ(l[0], "IMPRESSO EM: 10/03/2026 22:05:00");
    EXPECT_EQ(l[1], kDashes);
    // 16 letters: 12 blanks; the phone (14) one blank short of 13.
    EXPECT_EQ(l[2], QString(12, ' ') + "Padaria Sao Joao");
    EXPECT_EQ(l[3], QString(12, ' ') + "(11) 3333-4444");
    EXPECT_EQ(l[4], kDashes);
    EXPECT_EQ(l[5], "           RELATORIO DE CAIXA           ");
    // The opening 05:00:00 loses its seconds here, the closing 22:00 stays as it came, and both
    // dates keep the year length they were given.
    EXPECT_TRUE(l.contains("CAIXA: 10/03/2026 05:00 a 10/03/26 22:00"));
    EXPECT_TRUE(l.contains("OPERADOR CAIXA: CAIXA"));
    // Half a blank goes to the even neighbour: (40 - 15) / 2 = 12.5 -> 12, (40 - 13) / 2 = 13.5 -> 14.
    TRelatorio r = Base();
    r.Fantasia = "ABCDEFGHIJKLMNO";
    // An empty phone takes its line out of the header altogether, so the rule line moves up from
    // index 4 to index 3.
    r.Telefone.clear();
    const QStringList odd = Movimento(r);
    EXPECT_EQ(odd[2], QString(12, ' ') + "ABCDEFGHIJKLMNO");
    EXPECT_EQ(odd[3], kDashes); // no phone line
    r.Fantasia = "ABCDEFGHIJKLM";
    EXPECT_EQ(Movimento(r)[2], QString(14, ' ') + "ABCDEFGHIJKLM");
}

// The verdict stands between two rows of 40 stars. An open shift decides first, then a total of
// 0,00, and after that the mark of the total; the single forms listed are those with the same mark
// as the total.
TEST(FechamentoRelatorio, ResultOfTheCount)
{
    const QString stars(40, '*');
    struct TCase {
        const char* name;
        bool open;
        const char* total;
        TMarca totalMark;
        QStringList expected;
    };
    // The first two cases differ in the open flag alone. The second also carries the mark Sobra
    // with a total of 0,00, so the zero has to win over the mark.
    const TCase cases[] = {
        {"open", true, "0,00", TMarca::Sobra, {"              CAIXA ABERTO              "}},
        {"even though single forms differ", false, "0,00", TMarca::Sobra, {"CAIXA FECHADO SEM SOBRA E SEM FURO!"}},
        {"surplus",
         false,
         "5,00",
         TMarca::Sobra,
         {"SOBRA DINHEIRO:" + Alinhar("15,00"), "SOBRA DE CAIXA:" + Alinhar("5,00")}},
        {"shortage",
         false,
         "5,00",
         TMarca::Furo,
         {"FURO CHEQUE:   " + Alinhar("10,00"), "FURO DE CAIXA:" + Alinhar("5,00")}},
    };
    for (const auto& c : cases) {
        TRelatorio r = Base();
        r.Aberto = c.open;
        r.Caixas["suiEdit36"] = c.total;
        r.Marcas["suiEdit36"] = c.totalMark;
        // Cash is 15,00 over and cheque 10,00 short in all four cases, 5,00 over on balance. The
        // shortage case nevertheless reports 5,00 short, because the report takes the text and the
        // mark of the total as given and does not work them out from the forms.
        r.Caixas["suiEdit37"] = "15,00", r.Marcas["suiEdit37"] = TMarca::Sobra;
        r.Caixas["suiEdit38"] = "10,00", r.Marcas["suiEdit38"] = TMarca::Furo;
        const QStringList l = Movimento(r);
        const int i = l.indexOf(stars);
        // ASSERT leaves the whole test, so the first case without a row of stars also ends the
        // loop; the name in the message tells which one it was.
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(Between(l, stars, stars), c.expected) << c.name;
    }
}

// Stored figures -> the three blocks, each value computed by hand.
TEST(FechamentoRelatorio, FiguresOfTheSystemTheOperatorAndTheComparison)
{
    // Figures reach the report in two ways: r.V holds stored amounts as numbers, r.Caixas holds
    // texts already formatted as on the screen. A changed figure here usually needs its
    // counterpart changed by hand, as nothing in the test ties the two together.
    TRelatorio r = Base();
    // SOLIDARIO counts as cash: 1.000,50 + 2,00 gives the 1.002,50 of the DINHEIRO line in the
    // system block.
    r.V.DINHEIRO = Currency(1000.5), r.V.SOLIDARIO = Currency(2);
    r.V.CHEQUE = Currency(30), r.V.DEBITO = Currency(40), r.V.QTDEBITO = 2, r.V.CREDITO = Currency(1500000);
    // The two client credits share one line: 5,00 + 1,25 = 6,25 under TOT.CRED.CLIEN.
    r.V.QTCREDITO = 3, r.V.CREDITOCLIENTE = Currency(5), r.V.CREDITOADICIONADO = Currency(1.25);
    r.V.DESCONTOS = Currency(7), r.V.VALETROCO = Currency(3), r.V.FUNDOS = Currency(100), r.V.SANGRIA = Currency(50);
    r.V.RECEBIMENTOS = Currency(12), r.V.DEVOLUCAO = Currency(4), r.V.CONTRAVALE = Currency(6);
    // The initial change joins the funds: 100,00 + 10,00 gives the 110,00 of ENTRADAS.
    r.TrocoInicial = Currency(10);
    // No box holds the text of TOTAL VENDAS: 1.572,50 - 12,00 + 1,25 gives 1.561,75, the same as
    // 1.560,50 + 1,25. It is not the sum of the lines printed above it, where credit alone stands
    // at 1.500.000,00.
    r.Caixas["suiEdit19"] = "1.572,50", r.Caixas["suiEdit10"] = "12,00", r.Caixas["suiEdit52"] = "1,25";
    r.Caixas["suiEdit31"] = "1.501.082,50", r.Caixas["suiEdit48"] = "1.560,50";
    // The operator's side adds up, 1.000,50 + 40,00 = 1.040,50, and so does the difference set
    // below: 1.501.082,50 - 1.040,50 = 1.500.042,00.
    r.Caixas["suiEdit12"] = "1.000,50", r.Caixas["suiEdit14"] = "40,00", r.Caixas["suiEdit23"] = "1.040,50";
    r.Caixas["suiEdit36"] = "1.500.042,00", r.Marcas["suiEdit36"] = TMarca::Furo;
    const QStringList l = Movimento(r);
    // Amounts end in column 25, a label part of 15 and an amount part of 10. The twelve characters
    // of 1.500.000,00 do not fit and run on to column 27; the amount is not cut. The number in
    // brackets is the count of card payments.
    EXPECT_EQ(Section(l, "------ VENDAS SISTEMA -----"),
              (QStringList{
                  "------ VENDAS SISTEMA -----", "DINHEIRO:        1.002,50 +", "CHEQUE:             30,00 +",
                  "TOT.DEBITO:         40,00 + (2)", "TOT.CREDITO:   1.500.000,00 + (3)", "TOT.CRED.CLIEN:      6,25 +",
                  "PERMUTA:             0,00 +", "DEPOS/BOLETO:        0,00 +", "TOT.MULTVALE:        0,00 +",
                  "TOT.APRAZO:          0,00 +", "TOTAL DESCONTO:      7,00 -", "VALE TROCO:          3,00 -",
                  "TOTAL VENDAS:    1.561,75 =", "ENTRADAS:          110,00 +", "RETIRADAS:          50,00 -",
                  "TOT.MOVIMENTO: 1.501.082,50 =", "RECEB.CONTAS:       12,00 -", "TOTAL VENDA:     1.560,50 ="}));
    // Cheque and the rest at 0,00 are left out, cash never.
    EXPECT_EQ(Section(l, "----- TOTAIS OPERADOR -----"),
              (QStringList{"----- TOTAIS OPERADOR -----", "DINHEIRO:   1.000,50 +", "CARTAO:        40,00 +",
                           "TOTAL:      1.040,50 ="}));
    // The difference is a bare amount here, without a word on its direction, although its mark is
    // Furo.
    EXPECT_EQ(Section(l, "-------- CONFRONTO -------"),
              (QStringList{"-------- CONFRONTO -------", "TOTAL SISTEMA: 1.501.082,50", "TOTAL OPERADOR:  1.040,50",
                           "DIFERENCA:     1.500.042,00"}));
    // A missing line has the index -1, so the comparison below fails for an absent DEVOLUCAO as
    // well as for one printed too early.
    const int dev = l.indexOf("DEVOLUCAO:      4,00 -");
    EXPECT_GT(dev, l.indexOf("DIFERENCA:     1.500.042,00"));
    // RECEBIDOS is the CONTRAVALE figure. EMITIDOS is VALETROCO, the same 3,00 that the system
    // block deducts as VALE TROCO.
    EXPECT_TRUE(l.contains("RECEBIDOS:      6,00 ="));
    EXPECT_TRUE(l.contains("EMITIDOS:       3,00 ="));
}

TEST(FechamentoRelatorio, SuppliesAndWithdrawals)
{
    const rtl::TDateTime t = EncodeDate(2026, 3, 10) + EncodeTime(9, 30, 0, 0);
    // The side that holds the amount decides the list: the third field makes the row a supply, the
    // second a withdrawal. An empty Currency is zero.
    const TMov supply{t, Currency(), Currency(100), "TROCO INICIAL"};
    const TMov withdrawal{t, Currency(40), Currency(), "SANGRIA BANCO"};
    const QString data100 = "Data:10/03/26 09:30:00 - Valor:100,00", data40 = "Data:10/03/26 09:30:00 - Valor:40,00";
    const QString sup = "                SUPRIMENTOS             ", san = "                SANGRIAS                ";
    auto lists = [&](const QList<TMov>& m) {
        TRelatorio r = Base();
        r.Movimentos = m;
        const QStringList l = Movimento(r);
        // The second argument of mid is a length. The cut starts two lines behind the marker, past
        // the marker and the blank line after it, and drops the last four lines: a blank, the web
        // address, one skipped line and the dot.
        return l.mid(l.indexOf("TOTAL ITENS  : 0") + 2, l.size() - l.indexOf("TOTAL ITENS  : 0") - 2 - 4);
    };
    // With rows on one side alone, the other list leaves no trace, neither a heading nor a count
    // of zero.
    EXPECT_EQ(lists({supply}),
              (QStringList{kDashes, sup, kDashes, "TROCO INICIAL", data100, "QUANTIDADE: 1 SOMA: 100,00", kDashes}));
    EXPECT_EQ(lists({withdrawal}),
              (QStringList{kDashes, san, kDashes, "SANGRIA BANCO", data40, "QUANTIDADE: 1 SOMA: 40,00", kDashes}));
    // The rule that closes the supplies also opens the withdrawals, so one rule line stands
    // between the lists and not two.
    EXPECT_EQ(lists({supply, withdrawal}),
              (QStringList{kDashes, sup, kDashes, "TROCO INICIAL", data100, "QUANTIDADE: 1 SOMA: 100,00", kDashes, san,
                           kDashes, "SANGRIA BANCO", data40, "QUANTIDADE: 1 SOMA: 40,00", kDashes}));
}

TEST(FechamentoRelatorio, CancelledSalesProductsAndFooter)
{
    TRelatorio r = Base();
    r.V.QTCANCELAMENTO = 1;
    const QString reason = QString::fromUtf8("Cliente desistiu da compra após conferência!!"); // 45
    // size() counts characters after decoding, not bytes of the literal. The wrapping expected
    // below rests on exactly 45, so a reworded or wrongly encoded reason stops here.
    ASSERT_EQ(reason.size(), 45);
    r.Canceladas = {{EncodeDate(2026, 3, 10) + EncodeTime(11, 0, 0, 0), Currency(25.5), reason}};
    r.ProdutosVendidos = true;
    // The last figure is the total of the product, not a unit price: 2.5 of the first product
    // print 12,30, and 12,30 + 1.234,50 gives the 1.246,80 of the last line.
    r.Produtos = {{QString::fromUtf8("Pão francês de fermentação natural"), 2.5, Currency(12.3)},
                  {"CAFE", 1, Currency(1234.5)}};
    const QStringList l = Movimento(r);
    // The reason is wrapped at 40 characters without regard to words, 40 + 5 here. Accents become
    // plain letters one for one, so the length stays the same.
    EXPECT_EQ(Between(l, "            VENDAS CANCELADAS           ", "QUANTIDADE: 1 SOMA: 25,50"),
              (QStringList{kDashes, "Data:10/03/26 11:00:00 - Valor:25,50", "Cliente desistiu da compra apos conferen",
                           "cia!!", "- - - - - - - - - - - - - - - - - - - - "}));
    // The name is cut after 23 letters, which keeps quantities ending in column 30 and totals in
    // column 39 whatever the length of the name.
    EXPECT_EQ(Between(l, "PRODUTO                   QTDE    TOTAL", "TOTAL: 1.246,80"),
              (QStringList{"Pao frances de fermenta   2,50    12,30", "CAFE                      1,00 1.234,50"}));
    // Without cancelled sales only the counts.
    r.Canceladas.clear();
    // QTCANCELAMENTO is still 1 at this point, so it is the list of rows and not the count that
    // brings up the heading.
    EXPECT_FALSE(Movimento(r).contains("            VENDAS CANCELADAS           "));

    struct TFooter {
        int saltar;
        int blanks;
    };
    // The number of blank lines is the setting plus one: 0 gives 1, 2 gives 3, and -1 turns the
    // skip off.
    for (const auto& [saltar, blanks] : {TFooter{0, 1}, TFooter{2, 3}, TFooter{-1, 0}}) {
        r.LinhasSaltar = saltar;
        const QStringList f = Movimento(r);
        QStringList expected{kWebAddress};
        for (int i = 0; i < blanks; ++i) expected << " ";
        expected << ".";
        // The tail is cut to the expected length, so one blank too many or too few shifts the web
        // address out of first place and fails.
        EXPECT_EQ(f.mid(f.size() - expected.size()), expected) << saltar;
    }
}

TEST(FechamentoRelatorio, ItemisedListsShareTheirDashes)
{
    TRelatorio r = Base();
    const rtl::TDateTime t = EncodeDate(2026, 3, 10) + EncodeTime(10, 0, 0, 0);
    // The row of zero is left out of the list and of its count, hence QUANTIDADE: 1 for two rows.
    r.Aprazo = {{"MARIA", t, Currency(50)}, {"ZERO", t, Currency(0)}};
    // A negative amount is kept, so the filter is on zero and not on the sign.
    r.ValesTroco = {{"JOSE", t, Currency(-2)}};
    r.CartaoVendas = {{"IGNORADO", t, Currency(80)}};
    const QStringList l = Movimento(r);
    const QString data = "Data:10/03/26 10:00:00 - Valor:";
    // Two lists depart from the common shape: the change vouchers have a rule before their sum as
    // well as after it, and the card sales print no name, so IGNORADO must not show up.
    EXPECT_EQ(Between(l, "TOTAL ITENS  : 0", kWebAddress), (QStringList{" ",
                                                                        kDashes,
                                                                        "                 A PRAZO                ",
                                                                        kDashes,
                                                                        "MARIA",
                                                                        data + "50,00",
                                                                        "QUANTIDADE: 1 SOMA: 50,00",
                                                                        kDashes,
                                                                        "          EMISSAO DE VALES TROCO        ",
                                                                        kDashes,
                                                                        "JOSE",
                                                                        data + "-2,00",
                                                                        kDashes,
                                                                        "QUANTIDADE: 1 SOMA: -2,00",
                                                                        kDashes,
                                                                        "            VENDAS NO CARTAO            ",
                                                                        kDashes,
                                                                        data + "80,00",
                                                                        "QUANTIDADE: 1 SOMA: 80,00",
                                                                        kDashes,
                                                                        " "}));
}

TEST(FechamentoEmail, BodyAndAddresses)
{
    TEmailInput in;
    // The two pairs of dates serve different places: these go into the first line of the body, the
    // Form pair below into the subject. The 11/03/26 there differs on purpose so that a mix-up
    // shows.
    in.Abertura = "10/03/2026", in.AberturaHora = "05:00:00", in.Fechamento = "10/03/26", in.FechamentoHora = "22:00";
    in.AberturaForm = "10/03/26", in.FechamentoForm = "11/03/26";
    in.Usuario = "CAIXA";
    // Box texts go into the mail unread, which the X proves. A box that is not set counts as 0,00
    // and gives BATEU; any other text gives FALTOU with the mark Furo and SOBROU without a mark.
    in.Caixas = {{"suiEdit12", "90,00"}, {"suiEdit32", "100,00"}, {"suiEdit37", "10,00"}, {"suiEdit38", "X"},
                 {"suiEdit23", "90,00"}, {"suiEdit31", "100,00"}, {"suiEdit36", "10,00"}};
    in.Marcas = {{"suiEdit37", TMarca::Furo}, {"suiEdit36", TMarca::Furo}};
    // An address of blanks counts as none, and without an address there is no mail at all.
    EXPECT_FALSE(FollowUpMail(in, "", " "));
    const auto m = FollowUpMail(in, "dono@loja.com.br", "");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->To, "dono@loja.com.br");
    EXPECT_EQ(m->Subject, "Fechamento: 10/03/26 11/03/26");
    const QStringList body{QString::fromUtf8("Fechamento de caixa - Início: 10/03/2026 05:00:00 Fim: 10/03/26 22:00"),
                           "",
                           QString::fromUtf8("Fechamento Usuário"),
                           "Fechamento CAIXA",
                           "Dinheiro: 90,00",
                           "Cheque: 0,00",
                           QString::fromUtf8("Cartão: 0,00"),
                           "Permuta: 0,00",
                           QString::fromUtf8("Depós./Bol.: 0,00"),
                           QString::fromUtf8("À prazo: 0,00"),
                           "",
                           "Fechamento Sistema",
                           "Dinheiro: 100,00",
                           "Cheque: 0,00",
                           QString::fromUtf8("Cartão: 0,00"),
                           "Permuta: 0,00",
                           QString::fromUtf8("Depós./Bol.: 0,00"),
                           QString::fromUtf8("À prazo: 0,00"),
                           "",
                           "Total Venda Bruta: 0,00",
                           "Total Descontos: 0,00",
                           QString::fromUtf8("Total Venda Líquida: 0,00"),
                           "",
                           "--------------------",
                           "CONFRONTO",
                           "--------------------",
                           "Dinheiro: 10,00 FALTOU",
                           "Cheque: X SOBROU",
                           QString::fromUtf8("Cartão: 0,00 BATEU"),
                           "Permuta: 0,00 BATEU",
                           QString::fromUtf8("Depós/Boleto: 0,00 BATEU"),
                           QString::fromUtf8("À prazo: 0,00 BATEU"),
                           " ",
                           "Total Sistema: 100,00",
                           QString::fromUtf8("Total Usuário: 90,00"),
                           QString::fromUtf8("Diferença Total: 10,00 FALTOU")};
    EXPECT_EQ(m->Body, body);
    // Even, with the machine counter; only the second address set: it is the recipient.
    in.Marcas.clear();
    // A total of 0,00 also changes the label of the last line, from "Diferença Total:" to
    // "Diferença:".
    in.Caixas["suiEdit36"] = "0,00";
    in.ContadorMaquina = true, in.Contador = "1234";
    const auto even = FollowUpMail(in, "", "gerente@loja.com.br");
    ASSERT_TRUE(even);
    EXPECT_EQ(even->To, "gerente@loja.com.br");
    EXPECT_TRUE(even->Cc.isEmpty());
    // The counter comes in behind the first blank line and brings a blank line of its own, so the
    // rest of the body moves down by two.
    EXPECT_EQ(even->Body.mid(2, 2), (QStringList{QString::fromUtf8("Contador Máquina: 1234"), ""}));
    EXPECT_EQ(even->Body.last(), QString::fromUtf8("Diferença: 0,00 BATEU"));
    // With both addresses set, the first is the recipient and the second the copy.
    EXPECT_EQ(FollowUpMail(in, "a@b.com", "c@d.com")->Cc, "c@d.com");
}

TEST(FechamentoCaixa, ProposedDayAndProvisionalMoment)
{
    const rtl::TDateTime d = EncodeDate(2026, 3, 10), today = EncodeDate(2026, 3, 12) + EncodeTime(14, 30, 0, 0);
    // The second and third fields are opening and closing; a closing of 0 means the shift is still
    // open.
    cadCaixaNovoRules::TShift open{1, d + EncodeTime(5, 0, 0, 0), 0};
    cadCaixaNovoRules::TShift closed{1, d + EncodeTime(5, 0, 0, 0), d + EncodeTime(22, 0, 0, 0)};
    // The flag matters to an open shift alone: set, it proposes the day after the opening, 11
    // March, and unset it proposes today with the time cut off, 12 March. A closed shift keeps its
    // own closing day either way.
    EXPECT_EQ(ProposedClosingDay(open, true, today), d + 1);
    EXPECT_EQ(ProposedClosingDay(closed, true, today), d);
    EXPECT_EQ(ProposedClosingDay(open, false, today), EncodeDate(2026, 3, 12));
    EXPECT_EQ(ProposedClosingDay(closed, false, today), d);
    // With the first flag set the hour is fixed, 12:00 or 05:00 by the second flag; without it the
    // time of now is put on the given day. The tolerances are in days: 1e-9 is about 0,09
    // milliseconds, 1e-6 about 0,09 seconds.
    EXPECT_NEAR(ProvisionalClosing(d, true, true, today), d + EncodeTime(12, 0, 0, 0), 1e-9);
    EXPECT_NEAR(ProvisionalClosing(d, true, false, today), d + EncodeTime(5, 0, 0, 0), 1e-9);
    EXPECT_NEAR(ProvisionalClosing(d, false, false, today), d + EncodeTime(14, 30, 0, 0), 1e-6);
}

// ---- Open registers over stored shifts ----------------------------------------------------------

class CaixasAbertos : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (51, 'BIA', 'ATIVO')");
    }
    // The code doubles as the register number, so shifts with different codes stand on different
    // registers. A null closing is stored as NULL, which is what makes a shift open.
    void Shift(int code, int user, const char* opening, const char* closing)
    {
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_DATA) VALUES (?, ?, ?, ?, ?)",
                {code, user, code, QDateTime::fromString(opening, Qt::ISODate),
                 closing ? QVariant(QDateTime::fromString(closing, Qt::ISODate)) : QVariant()});
    }
    // The sale is stored with ECF_CODIGO 1 whoever sells. BIA's shift on register 3 is still
    // expected to show her 7,50, so sales belong to a shift by its user and not by the register.
    void Sale(int nota, int user, const char* when, double total)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, USUARIO_CODIGO, DT_VENDA, TOTAL_LIQUIDO, ECF_CODIGO, ENTRADA_SAIDA, "
                "BO_ORCAMENTO) VALUES (?, ?, ?, ?, 1, ?, 'N')",
                {nota, user, QDateTime::fromString(when, Qt::ISODate), total, QString::fromUtf8("SAÍDA")});
    }
    QStringList Blocks(rtl::TDateTime day)
    {
        QStringList out;
        for (const TAberto& a : OpenRegisters(st.Db(), day))
            out << QString("%1 %2 %3")
                       .arg(a.Login, a.Fechamento == 0 ? "ABERTO" : "FECHADO", rtl::FormatCurr("0.00", a.Vendas));
        return out;
    }
    TFinanceStation st;
};

TEST_F(CaixasAbertos, TheDaysShiftsAndTheOlderOpenOnes)
{
    const rtl::TDateTime day = EncodeDate(2026, 3, 10);
    Shift(1, 50, "2026-03-09T05:00:00", nullptr);               // yesterday, still open
    Shift(2, 51, "2026-03-09T05:00:00", "2026-03-10T01:00:00"); // yesterday, closed today: absent
    Shift(3, 51, "2026-03-10T06:00:00", "2026-03-10T20:00:00");
    Sale(1, 50, "2026-03-10T00:00:00", 10); // midnight counts on this day only
    Sale(2, 50, "2026-03-11T00:00:00", 99); // the next midnight is the next day's
    Sale(3, 51, "2026-03-10T12:00:00", 7.5);
    EXPECT_EQ(Blocks(day), (QStringList{"ANA ABERTO 10,00", "BIA FECHADO 7,50"}));
    // BIA's shift of the 10th is closed and was opened on another day, so it is gone; ANA's older
    // open shift stays, now with the sales of the 11th alone.
    EXPECT_EQ(Blocks(day + 1), (QStringList{"ANA ABERTO 99,00"}));
    // The 7th lies before the first opening: an open shift is not listed on days before it began.
    EXPECT_EQ(Blocks(day - 3), (QStringList{}));

    const QStringList text =
        OpenRegistersText(day + EncodeTime(23, 0, 0, 0), "LOJA", "", "", OpenRegisters(st.Db(), day).mid(0, 1), 0);
    // The five lines skipped are the header: the print moment, a rule, the title, a rule and the
    // name.
    EXPECT_EQ(text.mid(5),
              (QStringList{"EMPRESA: ", "", kDashes, "CAIXA: 1", "OPERADOR: ANA", "DATA ABERTURA: 09/03/2026 05:00:00",
                           "DATA FECHAMENTO: (ABERTO)", "TOTAL VENDAS: 10,00", kDashes, "", kWebAddress, " ", "."}));
}

TEST(CaixasAbertosImpressao, EmptyDayTargetAndCut)
{
    const QStringList empty = OpenRegistersText(EncodeDate(2026, 3, 10), "LOJA", "", "", {}, 2);
    EXPECT_EQ(empty, (QStringList{"IMPRESSO EM: 10/03/2026 00:00:00", kDashes,
                                  "       RELATORIO DE CAIXAS ABERTOS      ", kDashes, QString(18, ' ') + "LOJA",
                                  "EMPRESA: ", "", kDashes, "", kWebAddress, " ", " ", " ", "."}));
    // The length is given because the expected bytes include control characters: one letter, a
    // line end, three bytes of the cut and another line end make 8.
    EXPECT_TRUE(OpenRegistersBytes({"A"}, "EPSON") == QByteArray("A\r\n\x1b\x6d\x01\r\n", 8));
    // The model chooses the middle part of the cut: 0x77 for this one, 0x6d for EPSON and DARUMA.
    // ELGIN gets no cut bytes.
    EXPECT_TRUE(OpenRegistersBytes({"A"}, "BEMATECH MP2500") == QByteArray("A\r\n\x1b\x77\x01\r\n", 8));
    EXPECT_TRUE(OpenRegistersBytes({"A"}, "DARUMA").endsWith(QByteArray("\x1b\x6d\x01\r\n", 5)));
    EXPECT_TRUE(CutBytes("ELGIN").isEmpty());
    // Without a port the printer's name is the target, with the trailing " /2" removed; a port
    // that is set wins over the name. The doubled backslashes are C++ escapes.
    EXPECT_EQ(OpenRegistersTarget("", "\\\\CAIXA\\TERMICA /2"), "\\\\CAIXA\\TERMICA");
    EXPECT_EQ(OpenRegistersTarget("", "TERMICA"), "TERMICA");
    EXPECT_EQ(OpenRegistersTarget("LPT1", "TERMICA /2"), "LPT1");
}

} // namespace
