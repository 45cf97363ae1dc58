// A machine rental's product lines copied into an NF-e quote: what is copied and with which CFOP
// and CST, the target quote, a second export, the quote's number and a fault forced mid-way.

#include "MachineRentalFixture.h"
#include "StaysFixture.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"

namespace {

namespace QuoteR = cadLocacaoRules;
using LocacaoRules::TKind;
using rtl::Currency;

class RentalQuote : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "JOAO PEDREIRA", "12345678909");
        AddCustomer(2, "MARIA AREIAS", "98765432100");
        Product(10, "BRITA", "PRODUTO ACABADO", "BRITA Nº 1");
        Product(11, "AREIA", "PRODUTO ACABADO");
        Product(12, "CIMENTO", "MERCADORIA", QString(), "S");
        Product(13, "FRETE", "SERVIÇO");
        e.User = 3;
        e.Station = 1;
        e.Department = 1;
        e.Now = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        e.Tax = {"5102", "00", "5405", "60", "5101", "00", "5401", "10"};
        e.Resale = [this] {
            ++asked;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
    }
    void Product(int code, const QString& name, const QString& kind, const QString& onInvoice = QString(),
                 const QString& subst = QString())
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, PROD_NOMENOTA, PROD_SUBST, UNIDADE, "
             "CUSTO, STATUS) VALUES (?, ?, ?, ?, ?, 'M3', 7.5, 'ATIVO')",
             {code, name, kind, onInvoice.isEmpty() ? QVariant() : QVariant(onInvoice),
              subst.isEmpty() ? QVariant() : QVariant(subst)});
    }
    QuoteR::THeaderEntry Header(const QString& os = "1234", int customer = 1)
    {
        return machinerental::Header(os, customer);
    }
    // A line saved as the screen saves it; a product line when `product` is given.
    void Line(QuoteR::THeaderEntry& h, TKind kind, double total, int product = 0, double qtde = 0, double rate = 0)
    {
        QuoteR::TLineSave s;
        s.Header = h;
        s.Line.Kind = kind;
        s.Line.EntradaHora = QTime(8, 0);
        s.Line.SaidaHora = QTime(12, 0);
        if (product > 0) s.Line.Product = product;
        s.Line.Qtde = qtde;
        s.Line.VlUnitario = Currency(rate);
        s.Line.VlTotal = Currency(total);
        s.DataItem = "02/03/26";
        s.Station = 1;
        s.User = 3;
        const std::optional<QuoteR::TRefusal> refusal = QuoteR::SaveLine(db(), s);
        ASSERT_FALSE(refusal) << refusal->Message.toStdString();
        h = s.Header;
    }
    QuoteR::TQuoteResult Export(QuoteR::THeaderEntry& h) { return QuoteR::ExportProducts(db(), h, e); }
    QStringList QuoteLines(int quote)
    {
        return Rows(QString("SELECT COD_PRODUTO, QTDE, VL_BRUTO, VL_VENDIDO, VL_UNIT, SERVICO, COD_CFOP, CST, "
                            "VENDAITEM_OS, VENDAITEM_LETRA FROM VENDAITEM WHERE NOTA_FISCAL = %1 ORDER BY "
                            "COD_PRODUTO")
                        .arg(quote));
    }
    int OpenQuote(int customer, int user = 3)
    {
        return Value("INSERT INTO VENDA (COD_CLIENTE, BO_ORCAMENTO, STATUS_NOTA, USUARIO_CODIGO, DT_VENDA, "
                     "TOTAL_LIQUIDO) VALUES (?, 'S', 'ORÇAMENTO', ?, '2026-03-01', 0) RETURNING NOTA_FISCAL",
                     {customer, user})
            .toInt();
    }
    QuoteR::TQuoteExport e;
    QList<bool> answers;
    int asked = 0;
};

TEST_F(RentalQuote, NothingToCopyIsRefusedAndWritesNothing)
{
    struct TCase {
        const char* Name;
        int Customer;
        bool Products;
        QString Message;
    } cases[] = {
        {"only hours and kilometres", 1, false, QuoteR::kNoProducts},
        {"no customer", 0, true, QuoteR::kNoCustomer},
    };
    int os = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QuoteR::THeaderEntry h = Header(QString::number(++os), c.Customer);
        Line(h, TKind::Hora, 400);
        if (c.Products) Line(h, TKind::Produto, 90, 10, 3, 30);
        else Line(h, TKind::Km, 120);
        EXPECT_EQ(Export(h).Refusal.value_or(QuoteR::TRefusal{}).Message, c.Message);
    }
    // A new rental, not saved yet, has no products either.
    QuoteR::THeaderEntry fresh = Header("300");
    EXPECT_EQ(Export(fresh).Refusal.value_or(QuoteR::TRefusal{}).Message, QuoteR::kNoProducts);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(RentalQuote, TheProductLinesGoIntoANewQuoteWithTheirCfopAndCst)
{
    QuoteR::THeaderEntry h = Header();
    Line(h, TKind::Hora, 400);
    Line(h, TKind::Produto, 100, 10, 3, 33.33);
    Line(h, TKind::Produto, 50, 11, 2, 25);
    Line(h, TKind::Produto, 80, 12, 4, 20);
    Line(h, TKind::Produto, 60, 13, 1, 60); // a service
    Line(h, TKind::Produto, 45, 10, 3, 0);  // no rate
    const qint64 nf = Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong();
    answers = {true, false};
    const QuoteR::TQuoteResult r = Export(h);
    ASSERT_FALSE(r.Refusal) << r.Refusal->Message.toStdString();
    // One question for each industrial line.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(QuoteLines(r.Quote), (QStringList{"10 | 3 | 100 | 100 | 33,3333 | BRITA Nº 1 | 5401 | 10 | 1234 | P",
                                                "11 | 2 | 50 | 50 | 25 | AREIA | 5101 | 00 | 1234 | P",
                                                "12 | 4 | 80 | 80 | 20 | CIMENTO | 5405 | 60 | 1234 | P"}));
    // The quote ends with the last line's CFOP; its number is drawn from the generator.
    EXPECT_EQ(Rows(QString("SELECT COD_CLIENTE, BO_ORCAMENTO, STATUS_NOTA, USUARIO_CODIGO, NOTA_SONFE, COD_CFOP, "
                           "TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, NF, NR_ORCAMENTO FROM VENDA WHERE "
                           "NOTA_FISCAL = %1")
                       .arg(r.Quote)),
              QStringList{QString("1 | S | ORÇAMENTO | 3 | S | 5405 | 230 | 230 | 230 | %1 | 1").arg(nf + 1)});
    EXPECT_EQ(Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong(), nf + 1);
    // The total recomputation ran first: the header and its receivable carry every line.
    EXPECT_EQ(h.Total, Currency(735));
    EXPECT_EQ(Value("SELECT VL_PARCELA FROM RECEBER WHERE USUARIO_EXCLUIU IS NULL").toDouble(), 735.0);
}

TEST_F(RentalQuote, ASecondExportReplacesOnlyThisRentalsLines)
{
    QuoteR::THeaderEntry a = Header("1234"), b = Header("1235");
    Line(a, TKind::Produto, 90, 11, 3, 30);
    Line(b, TKind::Produto, 80, 12, 4, 20);
    const int quote = Export(a).Quote;
    ASSERT_GT(quote, 0);
    EXPECT_EQ(Export(b).Quote, quote);
    Line(a, TKind::Produto, 100, 10, 4, 25);
    EXPECT_EQ(Export(a).Quote, quote);
    EXPECT_EQ(QuoteLines(quote), (QStringList{"10 | 4 | 100 | 100 | 25 | BRITA Nº 1 | 5101 | 00 | 1234 | P",
                                              "11 | 3 | 90 | 90 | 30 | AREIA | 5101 | 00 | 1234 | P",
                                              "12 | 4 | 80 | 80 | 20 | CIMENTO | 5405 | 60 | 1235 | P"}));
    EXPECT_EQ(Value(QString("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = %1").arg(quote)).toDouble(), 270.0);
}

TEST_F(RentalQuote, TheTargetIsTheUsersNewestOpenQuoteOfTheCustomer)
{
    const int other = OpenQuote(2);      // another customer's
    const int older = OpenQuote(1);      // this customer's, older
    const int newer = OpenQuote(1);      // this customer's, newer
    const int foreign = OpenQuote(1, 9); // another user's
    QuoteR::THeaderEntry h = Header();
    Line(h, TKind::Produto, 90, 11, 3, 30);
    EXPECT_EQ(Export(h).Quote, newer);
    for (int untouched : {other, older, foreign}) {
        SCOPED_TRACE(untouched);
        EXPECT_TRUE(QuoteLines(untouched).isEmpty());
    }
    EXPECT_EQ(Value(QString("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = %1").arg(other)).toInt(), 2);

    // Only another customer's quote open: a new quote, the other left as it was.
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE COD_CLIENTE = 1");
    const int fresh = Export(h).Quote;
    EXPECT_NE(fresh, other);
    EXPECT_EQ(QuoteLines(fresh).size(), 1);
    EXPECT_EQ(Rows(QString("SELECT COD_CLIENTE, NOTA_SONFE FROM VENDA WHERE NOTA_FISCAL = %1").arg(other)),
              QStringList{"2 | "});
}

TEST_F(RentalQuote, AFaultMidWayLeavesTheQuoteAsItWas)
{
    QuoteR::THeaderEntry h = Header();
    Line(h, TKind::Produto, 90, 11, 3, 30);
    const int quote = Export(h).Quote;
    Line(h, TKind::Produto, 80, 12, 4, 20);
    db().ExecDirect("CREATE EXCEPTION E_TESTE_ORC 'falha forçada'");
    db().ExecDirect("CREATE TRIGGER VENDAITEM_FALHA FOR VENDAITEM BEFORE INSERT AS BEGIN IF (NEW.COD_PRODUTO = 12) "
                    "THEN EXCEPTION E_TESTE_ORC; END");
    EXPECT_ANY_THROW(Export(h));
    db().ExecDirect("DROP TRIGGER VENDAITEM_FALHA");
    EXPECT_EQ(QuoteLines(quote), QStringList{"11 | 3 | 90 | 90 | 30 | AREIA | 5101 | 00 | 1234 | P"});
    EXPECT_EQ(Value(QString("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = %1").arg(quote)).toDouble(), 90.0);
}

TEST_F(RentalQuote, TheScreensButtonCopiesTheRentalShown)
{
    QuoteR::THeaderEntry hours = Header("1300"), products = Header("1234");
    Line(hours, TKind::Hora, 400);
    Line(products, TKind::Produto, 90, 11, 3, 30);
    struct TCase {
        int Rental;
        const char* Dialog;
        TModalResult Answer;
        int Quotes;
    } cases[] = {{hours.Rental, "O.S. deve conter produtos!", mrOk, 0},
                 {products.Rental, "Venda será para cliente revender?", mrYes, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dialog);
        TcadLocacaoF f(nullptr, &db());
        f.Today = QDate(2026, 3, 10);
        f.Station = 1;
        f.UserCode = 3;
        f.Tax = e.Tax;
        f.RentalToOpen = c.Rental;
        vcltest::ShowForm(&f);
        ASSERT_EQ(f.RentalKey, c.Rental);
        vcltest::ExpectDialog(QString::fromUtf8(c.Dialog), c.Answer);
        vcltest::Press(f.btnAdicNFe);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), c.Quotes);
    }
    EXPECT_EQ(Rows("SELECT COD_CFOP, CST FROM VENDAITEM"), QStringList{"5401 | 10"});
}

} // namespace
