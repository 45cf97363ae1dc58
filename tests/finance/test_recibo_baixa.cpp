// The 40-column settlement receipt and its debt-acceptance note.

#include "finance/receivables/ReciboBaixaRules.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

namespace recibo_baixa {

namespace R40 = Recibo40Rules;
namespace RB = ReciboBaixaRules;
using rtl::Currency;

QStringList Lines(const print::TReceipt& r) { return r.Text().split('\n'); }
QString Golden(const char* name) { return QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + name; }

const R40::TEmpresa kEmpresa{QString::fromUtf8("MÓVEIS SÃO JOÃO"), "(11) 3333-4444", ""};

RB::TBaixa Venda()
{
    RB::TBaixa b;
    b.Origem = "VENDA";
    b.Agora = rtl::EncodeDate(2024, 3, 15) + (14 * 3600 + 30 * 60 + 5) / 86400.0;
    b.Cliente = QString::fromUtf8("JOÃO CONCEIÇÃO DE ABREU E FILHOS COMÉRCIO");
    b.Data = rtl::EncodeDate(2024, 3, 1);
    b.Documento = "4521";
    b.Receber = "300,00";
    b.Dinheiro = "100,00";
    b.Cartao = "50,00";
    b.Cheque = "0,00";
    b.Recebido = "150,00";
    b.TotalTroco = "0,00";
    b.ValorReceber = Currency(300);
    b.ValorRecebido = Currency(150);
    b.Restante = Currency(150);
    b.Usuario = QString::fromUtf8("JOSÉ DA SILVA");
    b.Vendedor = "www.mirav.com.br";
    b.Endereco = "RUA DAS FLORES";
    b.Nr = "120";
    b.Bairro = "CENTRO";
    return b;
}

// A settlement leaving a remainder prints the receipt and then the acceptance note; both streams
// equal the reviewed ones. The remainder wins over any change.
TEST(ReciboBaixa, RemainderPrintsReceiptThenAcceptance)
{
    RB::TBaixa b = Venda();
    b.TotalTroco = "5,00";
    const print::TReceipt recibo = RB::SettlementReceipt(kEmpresa, {0, 2}, b);
    ASSERT_TRUE(RB::NeedsAcceptance(b));
    const print::TReceipt aceite = RB::AcceptanceNote(kEmpresa, {0, 2}, b);
    const QString text = recibo.Text();
    EXPECT_TRUE(text.contains(" VLR. RESTANTE        : R$ 150,00\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("VLR. TROCO"));
    EXPECT_TRUE(text.contains(" DATA:    01/03/2024 PEDIDO No 4521\n"));
    EXPECT_TRUE(text.contains(QString::fromUtf8(" CLIENTE: JOÃO CONCEIÇÃO DE ABREU E FILHO\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(" RUA DAS FLORES, 120, CENTRO")));
    const QString note = aceite.Text();
    EXPECT_TRUE(note.contains(QString::fromUtf8("ACEITE DE DÉBITOS RESTANTES")));
    EXPECT_TRUE(note.contains(" RECONHECO E ACEITO O DEBITO RESTANTE\n"));
    EXPECT_TRUE(note.contains(QString::fromUtf8(" SEXTA-FEIRA, 15 DE MARÇO DE 2024\n"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QString::fromUtf8("RUA DAS FLORES")));
    EXPECT_TRUE(golden::Matches(Golden("recibo40-baixa.txt"), text));
    EXPECT_TRUE(golden::Matches(Golden("recibo40-baixa.escpos"), recibo.EscPos()));
    EXPECT_TRUE(golden::Matches(Golden("recibo40-restante.txt"), note));
    EXPECT_TRUE(golden::Matches(Golden("recibo40-restante.escpos"), aceite.EscPos()));
}

// The change line only with no remainder and a change box not reading "0,00"; the cheque mode
// moves the card box to the cheque line.
TEST(ReciboBaixa, ChangeAndPaymentMode)
{
    struct Case {
        Currency restante;
        QString troco, modo;
        bool linhaTroco;
        QString cartao, cheque;
    } cases[] = {
        {Currency(), "5,00", "", true, "50,00", "0,00"},
        {Currency(), "0,00", "", false, "50,00", "0,00"},
        {Currency(10), "5,00", "", false, "50,00", "0,00"},
        {Currency(), "0,00", "cheque", false, "0,00", "50,00"},
    };
    for (const Case& k : cases) {
        RB::TBaixa b = Venda();
        b.Restante = k.restante;
        b.TotalTroco = k.troco;
        b.PaymentMode = k.modo;
        const QStringList l = Lines(RB::SettlementReceipt(kEmpresa, {0, 0}, b));
        EXPECT_EQ(l.contains(" VLR. TROCO        : R$ 5,00"), k.linhaTroco) << k.troco.toStdString();
        EXPECT_EQ(RB::NeedsAcceptance(b), k.restante > Currency());
        EXPECT_TRUE(l.contains(QString::fromUtf8(" VLR. PAGO CARTÃO   : R$ ") + k.cartao)) << k.modo.toStdString();
        EXPECT_TRUE(l.contains(" VLR. PAGO CHEQUE   : R$ " + k.cheque)) << k.modo.toStdString();
    }
}

// Margin 0 and feed 0: one blank before every line, the receipt and the note end with one blank
// line and no "." line; a negative feed gives none. A missing logo prints no picture.
TEST(ReciboBaixa, EndsAndOrigins)
{
    RB::TBaixa b = Venda();
    b.Logo = "c:\\rivurudi\\mirav\\imagens\\nao-existe.bmp";
    for (const print::TReceipt& r :
         {RB::SettlementReceipt(kEmpresa, {0, 0}, b), RB::AcceptanceNote(kEmpresa, {0, 0}, b)}) {
        const QStringList l = Lines(r);
        EXPECT_EQ(l.mid(l.size() - 2), (QStringList{" www.mirav.com.br", "  "}));
        EXPECT_TRUE(r.Lines().first().Image.isEmpty());
    }
    EXPECT_EQ(Lines(RB::SettlementReceipt(kEmpresa, {0, -1}, b)).last(), " www.mirav.com.br");

    // A service order: its date and number, the defect, the service lines and the final report.
    b.Origem = "OS";
    b.Documento = "77";
    b.Defeito = "NAO LIGA";
    b.Servicos = {{QString::fromUtf8("TROCA DE TELA"), 1, Currency(180), Currency(180)}};
    b.Laudo = "TELA TROCADA\nTESTADO";
    const QStringList os = Lines(RB::SettlementReceipt(kEmpresa, {0, 0}, b));
    EXPECT_TRUE(os.contains(" PAGO NESTA DATA, REF. A(S) OS ABAIXO"));
    EXPECT_TRUE(os.contains(" DATA:    01/03/2024 OS No 77"));
    const int d = os.indexOf(" DEFEITO INFORMADO:");
    ASSERT_GE(d, 0);
    EXPECT_EQ(os[d + 1], " NAO LIGA");
    EXPECT_TRUE(os.contains(" QTDE:001 VL.UNIT:  180,00 TOTAL:  180,00"));
    EXPECT_TRUE(os.contains(" TESTADO"));

    // Any other origin: the customer once, then every settled instalment.
    b.Origem = "CONSOLE";
    b.Linhas = {{rtl::EncodeDate(2024, 1, 10), "12", Currency(100), 1},
                {rtl::EncodeDate(2024, 2, 10), "12", Currency(100), 2}};
    const QStringList outra = Lines(RB::SettlementReceipt(kEmpresa, {0, 0}, b));
    EXPECT_TRUE(outra.contains(" PAGO NESTA DATA, REF.COMPRA(S) ABAIXO"));
    EXPECT_EQ(outra.filter("CLIENTE:").size(), 1);
    EXPECT_TRUE(outra.contains(" VALOR:   100,00 PARCELA:2"));
}

} // namespace recibo_baixa
