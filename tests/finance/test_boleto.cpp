// Boletos from the receivables console: the rules of a title, and generation, undo and the
// hand-typed number on a real database with the Bradesco layout of the boleto component.

#include "FinanceStation.h"
#include "Refusal.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRules.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace boleto_test {

namespace R = BoletoRules;
namespace G = BoletoGrava;
using FuncoesU::OnlyDigits;
using rtl::Currency;
using rtl::TDateTime;

// The time 10:20:30 matters too: it becomes the 102030 at the end of the PDF names.
const TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 20, 30, 0);

using financetest::Refusal;

// ---- Rules ---------------------------------------------------------------------------------

TEST(BoletoRules, BankTextsAndChargeColumns)
{
    // An empty `tipo` stands for a text that is no known bank; such rows have no charge text and
    // the loop skips that check for them.
    struct Case {
        const char* banco;
        std::optional<rvd::TRvdTipoCobranca> tipo;
        const char* cobranca;
    };
    // Matching is exact, including capitals. The charge text is "BOL." plus the bank's text
    // without the word BANCO and its space, wherever it stands: "BRB BANCO DE BRASÍLIA" gives "BRB
    // DE BRASÍLIA", while the ending of BICBANCO survives.
    const Case cases[] = {
        {"BANCO BRADESCO", rvd::cobBradesco, "BOL.BRADESCO"},
        {"CAIXA ECONÔNICA", rvd::cobCaixaEconomica, "BOL.CAIXA ECONÔNICA"},
        {"ITAÚ", rvd::cobItau, "BOL.ITAÚ"},
        {"BANCO COOPERATIVO DO BRASIL", rvd::cobBancoob, "BOL.COOPERATIVO DO BRASIL"},
        {"BRB BANCO DE BRASÍLIA", rvd::cobBRB, "BOL.BRB DE BRASÍLIA"},
        {"BANCO BICBANCO", rvd::TRvdTipoCobranca(15), "BOL.BICBANCO"},
        {"CAIXA ECONÔMICA", std::nullopt, nullptr}, // the stored spelling is the only one
        {"banco bradesco", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        const QString banco = QString::fromUtf8(c.banco);
        EXPECT_EQ(R::LayoutOfBank(banco), c.tipo) << c.banco;
        if (c.cobranca) { EXPECT_EQ(R::ChargeText(banco), QString::fromUtf8(c.cobranca)); }
    }
    // The printed number keeps the last nine digits of the text as a whole number:
    // 09/00000000501-8 becomes 5018, and 123-4 becomes 1234 with its check digit included.
    EXPECT_EQ(R::PrintedNumber("09/00000000501-8"), 9000005018LL % 1000000000LL);
    EXPECT_EQ(R::PrintedNumber("123-4"), 1234);
}

TEST(BoletoRules, PayerDueDateValueAndCharges)
{
    // Refused are an empty document, zeros in both lengths, and a CPF and a CNPJ whose last digit
    // is off by one. Punctuation makes no difference to the result.
    for (const char* bad : {"", "00000000000000", "00000000000", "52998224724", "11.222.333/0001-82"})
        EXPECT_FALSE(R::PayerDocumentValid(bad)) << bad;
    for (const char* good : {"529.982.247-25", "11222333000181"}) EXPECT_TRUE(R::PayerDocumentValid(good)) << good;

    // With the first argument true the instalment's own date decides. Overdue since 1 March, it
    // moves to today plus 5 days, the 20th; a date of today or later stays. With false, the
    // dialog's 1 April wins over the instalment's date.
    const TDateTime hoje = rtl::EncodeDate(2024, 3, 15), dialogo = rtl::EncodeDate(2024, 4, 1);
    EXPECT_EQ(R::DueDate(true, hoje, rtl::EncodeDate(2024, 3, 1), 5, dialogo), rtl::EncodeDate(2024, 3, 20)); // due
    EXPECT_EQ(R::DueDate(true, hoje, hoje, std::nullopt, dialogo), hoje); // due today
    EXPECT_EQ(R::DueDate(true, hoje, rtl::EncodeDate(2024, 5, 2), 5, dialogo), rtl::EncodeDate(2024, 5, 2));
    EXPECT_EQ(R::DueDate(false, hoje, rtl::EncodeDate(2024, 5, 2), 5, dialogo), dialogo);

    // With the first flag set, a first amount other than zero wins: 80. When it is zero, the
    // second flag chooses between 120 and 99. With the first flag off the 80 is ignored and 120 is
    // taken.
    EXPECT_EQ(R::DocumentValue(true, true, Currency(80), Currency(120), Currency(99)), Currency(80));
    EXPECT_EQ(R::DocumentValue(true, true, Currency(), Currency(120), Currency(99)), Currency(120));
    EXPECT_EQ(R::DocumentValue(true, false, Currency(), Currency(120), Currency(99)), Currency(99));
    EXPECT_EQ(R::DocumentValue(false, false, Currency(80), Currency(120), Currency(99)), Currency(120));
    // The rate is monthly: 3 % of 100 is 3,00, and a thirtieth of that is 0,10 a day.
    EXPECT_EQ(R::InterestPerDay(3, Currency(100)), Currency(0.1));
    EXPECT_EQ(R::InterestPerDay(0, Currency(100)), Currency());
    EXPECT_EQ(R::TenPercent(Currency(100)), Currency(10));
    EXPECT_EQ(R::TenPercent(Currency(33.35)), Currency(3.34)); // half away from zero

    // The yearly form is two digits of the year, a 2 and five digits of sequence: 36 in 2024 gives
    // 24 2 00037. A number already in that form is just increased by one, so the prefix is not
    // added twice.
    EXPECT_EQ(R::NewNossoNumero(36, true, rtl::EncodeDate(2024, 7, 1)), "24200037");
    EXPECT_EQ(R::NewNossoNumero(24200037, true, rtl::EncodeDate(2024, 7, 1)), "24200038");
    EXPECT_EQ(R::NewNossoNumero(500, false, 0), "501");
}

TEST(BoletoRules, MessageTexts)
{
    R::TMensagem m;
    m.Nf = "123";
    m.VlParcela = Currency(100);
    m.VlJuros = Currency(2.5);
    // Interest is on by default, so the amount shown is 100 + 2,50.
    EXPECT_EQ(R::StoredMessage(m), "Nota Fiscal:123-102,50/ ");
    m.CobrarJuros = false;
    m.Obs = "PAGAR NA LOJA";
    EXPECT_EQ(R::StoredMessage(m), "PAGAR NA LOJA\rNota Fiscal:123-100,00/ ");
    // The stored text separates lines with a carriage return, and the title's message is the same
    // text split there.
    EXPECT_EQ(R::TitleMessage("", R::StoredMessage(m)), QStringList({"PAGAR NA LOJA", "Nota Fiscal:123-100,00/ "}));

    R::TMensagem c;
    c.Ramo = QString::fromUtf8("CAÇAMBAS");
    // For this line of business the order number and the size take the place of the invoice
    // number.
    c.TemNotaFiscal = true;
    c.Os = "77";
    c.Tamanho = "5M";
    c.VlParcela = Currency(150);
    EXPECT_EQ(R::StoredMessage(c), "OS:77-5M-150,00/ ");
    EXPECT_EQ(R::TitleMessage(c.Ramo, "X"), QStringList({QString::fromUtf8("Ref caçambas: X OBS: Locação+Diárias")}));
    // A monthly customer gets one entry per listed line, then one per exchange from 2 up to
    // MaxTroca. With MaxTroca 3 and contract 9 those are 9/2 and 9/3, in the agreed size and at
    // the monthly amount.
    c.Descricao = "MENSALISTA";
    c.LinhasMensalista = {"10 - 5M"};
    c.Contrato = "9";
    c.TamanhoCombinado = "4M";
    c.VlMensal = Currency(1200);
    c.MaxTroca = 3;
    EXPECT_EQ(R::StoredMessage(c),
              QString::fromUtf8(" (Nº 10 - 5M - R$1.200,00) (Nº 9/2 - 4M - R$1.200,00) (Nº 9/3 - 4M - R$1.200,00)"));
}

TEST(BoletoRules, RecipientsAndMailTexts)
{
    EXPECT_EQ(R::Recipients("ana@loja.com.br, bia@loja.com.br"), QStringList({"ana@loja.com.br", "bia@loja.com.br"}));
    // The list yields the first address alone here: bia's, though well formed, comes after the
    // malformed x@y and is left out.
    EXPECT_EQ(R::Recipients("ana@loja.com.br;x@y;bia@loja.com.br"), QStringList({"ana@loja.com.br"}));
    EXPECT_EQ(R::Recipients(""), QStringList());
    const QStringList to{"ana@loja.com.br", "bia@loja.com.br"};
    EXPECT_EQ(R::SentMessage(to), "E-mail enviado com sucesso! \rana@loja.com.br\rbia@loja.com.br");
    const QString bang(33, '!');
    // The two failure texts differ in the space before the exclamation mark, which the flag
    // controls.
    EXPECT_EQ(R::FailedMessage(to, false), bang + "\rFalha ao enviar ! \rana@loja.com.br\rbia@loja.com.br\r" + bang);
    EXPECT_EQ(R::FailedMessage(to, true), bang + "\rFalha ao enviar! \rana@loja.com.br\rbia@loja.com.br\r" + bang);
    // The name loses its accents and its trailing space, then the printed number and the time of
    // day are added.
    EXPECT_EQ(R::PdfName("/b", QString::fromUtf8("JOSÉ DA SILVA "), 123, kAgora), "/b/JOSE DA SILVA - 123-102030.pdf");
}

// ---- Database ------------------------------------------------------------------------------

class Boleto : public ::testing::Test {
protected:
    // The station outlives the component and the environment declared after it. The tests share
    // one component, so after a call it still holds the titles of the last group generated, and
    // they read them from there.
    TFinanceStation st;
    QTemporaryDir pasta;
    G::TAmbiente amb;
    std::unique_ptr<rvd::TRvdBoleto> comp = std::make_unique<rvd::TRvdBoleto>();
    // Filled by the callback in Gerar and not cleared between calls; a test that generates twice
    // clears it when it needs a fresh count.
    QList<G::TGrupo> grupos;
    QList<int> titulosPorGrupo;

    void SetUp() override
    {
        // The environment and the component get the same instant, so dates in the database, on the
        // title and in file names agree.
        amb.Agora = kAgora;
        amb.PastaBoletos = pasta.path() + "/boletos";
        comp->Clock = [] { return kAgora; };
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        Conta(1, "BANCO BRADESCO", 100);
        // The cellphone is there on purpose: one test checks that the payer's name is stored
        // without it.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, EMAIL, CELULAR) VALUES "
                "(1, 'MARIA', '529.982.247-25', 'maria@loja.com.br', '99999-0000')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, EMAIL) VALUES (2, 'JOAO', '11222333000181', "
                "'joao@loja.com.br')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (3, 'ZERO', '00000000000000')");
    }
    // The bank row is 237 whatever the text in `banco`, so what changes the layout between
    // accounts is BOLETO_BANCO. `nossoNumero` is the number before the first one to be used.
    void Conta(int cod, const char* banco, int nossoNumero, int diasVenc = 5)
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_DIASVENC, BOLETO_ESPECIE) VALUES (?, 1, 237, 'CC', '1234', '12345', '6', 1058, '1', '1', "
            "'PADARIA LTDA', '11222333000181', ?, '09', ?, ?, 'DM')",
            {cod, QString::fromUtf8(banco), nossoNumero, diasVenc});
    }
    // The value goes into both VL_PARCELA and VL_RECEBER with no discount. An `nf` of 0 stores
    // NULL in both invoice columns, giving an instalment that belongs to no sale.
    void Parcela(int rec, int cliente, double valor, TDateTime venc, int parcela = 1, int nf = 0)
    {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, NF, "
                "NOTA_FISCAL, VL_DESCONTO) VALUES (?, ?, ?, ?, ?, 'N', ?, ?, ?, 0)",
                {rec, cliente, parcela, valor, valor, rtl::DateTimeToQDateTime(venc),
                 nf ? QVariant(QString::number(nf)) : QVariant(), nf ? QVariant(nf) : QVariant()});
    }
    // Takes the boleto key the instalment has at this moment, as a console row would show it. The
    // key serves to detect changes made since, so build the line after the last update of the row
    // unless a stale one is wanted.
    G::TLinha Linha(int rec, double divida)
    {
        G::TLinha l;
        l.RecCodigo = rec;
        l.BoletoCodigo = st.Value("SELECT COALESCE(BOLETO_CODIGO, 0) FROM RECEBER WHERE REC_CODIGO = ?", {rec}).toInt();
        l.VlDivida = Currency(divida);
        return l;
    }
    // Loads the account anew on each call and notes every finished group with the number of titles
    // the component holds at that point. `db` and `c` let a test act as another station.
    void Gerar(const QList<G::TLinha>& linhas, const G::TOpcoes& o, int conta = 1, TDatabase* db = nullptr,
               rvd::TRvdBoleto* c = nullptr)
    {
        TDatabase& d = db ? *db : st.Db();
        G::Gerar(d, c ? *c : *comp, G::LoadAccount(d, conta), linhas, o, amb, [&](const G::TGrupo& g) {
            grupos << g;
            titulosPorGrupo << (c ? *c : *comp).ListadeBoletos().Count();
        });
    }
    // Counts boletos and touched instalments as "boletos/instalments", so "0/0" means that nothing
    // was written.
    QString Escritos()
    {
        return st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toString() + "/" +
               st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO IS NOT NULL OR REC_COBRANCA IS NOT NULL OR "
                        "DT_COBRANCA IS NOT NULL")
                   .toString();
    }
};

// Later than kAgora, so the instalment's own due date is kept on the boleto.
const TDateTime kFuturo = rtl::EncodeDate(2024, 4, 10);

TEST_F(Boleto, OneInstalmentTakesTheAccountsNextNumber)
{
    // The account's largest number is 500; the account's own starting number only counts for its first.
    st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, COD_EMPRESA, BOLETO_NOSSONUMERO) VALUES (900, "
            "1, 1, 500)");
    Parcela(1, 1, 100, kFuturo, 1, 55);
    G::TOpcoes o;
    Gerar({Linha(1, 100)}, o);
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(titulosPorGrupo, QList<int>({1}));
    EXPECT_EQ(G::TipoText(o.Tipo), QString::fromUtf8("PADRÃO C/ RECIBO"));
    const int codigo = grupos[0].Boletos.value(0);
    // The largest number in the account is 500, so 501 follows; the account's 100 is not used.
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {codigo}).toLongLong(),
              501);
    EXPECT_EQ(st.Value("SELECT BOLETO_VLDOCUMENTO FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {codigo}).toDouble(),
              100.0);
    // The payer's name without the telephone the customer row has (it went into the name).
    EXPECT_EQ(st.Value("SELECT BOLETO_NOMESACADO FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {codigo}).toString(),
              "MARIA");
    const qint64 nr = st.Value("SELECT REC_NRBOLETO FROM RECEBER WHERE REC_CODIGO = 1").toLongLong();
    // The instalment stores the printed number, cut to at most nine digits.
    EXPECT_GT(nr, 0);
    EXPECT_LE(QString::number(nr).size(), 9);
    EXPECT_EQ(
        st.Value("SELECT REC_COBRANCA || '|' || COD_CONTA_BOLETO || '|' || BOLETO_CODIGO FROM RECEBER").toString(),
        QString("BOL.BRADESCO|1|%1").arg(codigo));
    EXPECT_EQ(st.Value("SELECT CAST(CAST(DT_VENC_COBRANCA AS DATE) AS VARCHAR(10)) FROM RECEBER").toString(),
              "2024-04-10");
    const QString caminho =
        st.Value("SELECT BOLETO_CAMINHO FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {codigo}).toString();
    EXPECT_EQ(caminho, grupos[0].Pdf);
    // The file name carries that printed number and not the 501.
    EXPECT_EQ(caminho, amb.PastaBoletos + QString("/MARIA - %1-102030.pdf").arg(nr));
    // The digitable line stored is that of the title's bar code.
    const rvd::TRvdTitulo& t = *comp->ListadeBoletos()[0];
    // The title is still in the component after the generation, so the line can be rebuilt from it
    // and compared with the stored digits.
    EXPECT_EQ(st.Value("SELECT BOLETO_LINHADIGITAVEL FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {codigo}).toString(),
              OnlyDigits(comp->Banco().BuildDigitableLine(comp->Banco().BuildBarcode(t))));
}

TEST_F(Boleto, FirstBoletoOfAnAccountAndAnInstalmentAlreadyDue)
{
    // Due on 1 March and so overdue on the 15th: the boleto falls due five days after today, and
    // its value is the 104 owed now, not the 100 of the instalment.
    Parcela(1, 1, 100, rtl::EncodeDate(2024, 3, 1));
    Gerar({Linha(1, 104)}, {});
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO").toLongLong(), 101);
    EXPECT_EQ(st.Value("SELECT CAST(CAST(BOLETO_VENCIMENTO AS DATE) AS VARCHAR(10)) FROM CAD_BOLETO").toString(),
              "2024-03-20");
    EXPECT_EQ(st.Value("SELECT BOLETO_VLDOCUMENTO FROM CAD_BOLETO").toDouble(), 104.0); // the amount due
}

TEST_F(Boleto, BookletAndTwoCustomersMakeOneGroupPerCustomer)
{
    Parcela(1, 1, 100, kFuturo, 1);
    Parcela(2, 1, 100, kFuturo + 30, 2);
    Parcela(3, 1, 100, kFuturo + 60, 3);
    Parcela(4, 2, 70, kFuturo, 1);
    G::TOpcoes o;
    // A booklet puts a customer's three instalments into one file. The counts 3 and 1 also show
    // that the component's list is emptied between customers.
    o.Tipo = G::TTipo::Carne;
    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 100), Linha(4, 70)}, o);
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_EQ(titulosPorGrupo, QList<int>({3, 1}));
    EXPECT_EQ(grupos[0].Boletos.size(), 3);
    EXPECT_EQ(grupos[0].Email, "maria@loja.com.br");
    EXPECT_EQ(grupos[1].Email, "joao@loja.com.br");
    EXPECT_TRUE(grupos[1].Ultimo);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 4);
    // The ordering sits in the inner query because LIST joins rows in the order it receives them.
    EXPECT_EQ(
        st.Value("SELECT LIST(BOLETO_NOSSONUMERO, ',') FROM (SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO ORDER BY 1)")
            .toString(),
        "101,102,103,104");
    // Every boleto of a group names the group's one file.
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT BOLETO_CAMINHO) FROM CAD_BOLETO").toInt(), 2);

    // One file per boleto: a group per row.
    grupos.clear();
    st.Exec("DELETE FROM CAD_BOLETO");
    // The instalments must let go of the deleted boletos before Linha reads their keys for the
    // next call.
    st.Exec("UPDATE RECEBER SET BOLETO_CODIGO = NULL");
    // The booklet type is still set, yet one file per boleto takes precedence over its grouping.
    o.UmPorArquivo = true;
    Gerar({Linha(1, 100), Linha(2, 100)}, o);
    EXPECT_EQ(grupos.size(), 2);
}

TEST_F(Boleto, JoinedBoletoAndTheTenPercentDiscount)
{
    Parcela(1, 1, 100, kFuturo, 1);
    Parcela(2, 1, 100, kFuturo, 2);
    Parcela(3, 1, 50, kFuturo, 3);
    G::TOpcoes o;
    // Joining makes one boleto of 250 for three instalments. Its discount of 25 is the sum of what
    // each instalment gets: 10 + 10 + 5.
    o.Juntar = true;
    o.Valor = Currency(250);
    o.Desconto10 = true;
    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 50)}, o);
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(titulosPorGrupo, QList<int>({1}));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 1);
    const int codigo = grupos[0].Boletos[0];
    EXPECT_EQ(st.Value("SELECT CAST(BOLETO_VLDOCUMENTO AS NUMERIC(15, 2)) || '|' || BOLETO_DESCONTO FROM CAD_BOLETO")
                  .toString(),
              "250.00|1");
    EXPECT_EQ(comp->ListadeBoletos()[0]->ValorDesconto, Currency(25));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO = ?", {codigo}).toInt(), 3);
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_DESCONTO AS NUMERIC(15, 2)), ',') FROM (SELECT VL_DESCONTO FROM RECEBER "
                       "ORDER BY REC_CODIGO)")
                  .toString(),
              "10.00,10.00,5.00");

    // Regenerating keeps key and number; without the 10 % the discount it gave is taken back, another stays.
    const qint64 numero = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO").toLongLong();
    o.Desconto10 = false;
    grupos.clear();
    // Linha now reads the existing boleto's key, which is how the call updates that boleto instead
    // of adding another.
    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 50)}, o);
    EXPECT_EQ(st.Value("SELECT BOLETO_CODIGO || '|' || BOLETO_NOSSONUMERO || '|' || COALESCE(BOLETO_DESCONTO, 0) FROM "
                       "CAD_BOLETO")
                  .toString(),
              QString("%1|%2|0").arg(codigo).arg(numero));
    EXPECT_EQ(st.Value("SELECT SUM(VL_DESCONTO) FROM RECEBER").toDouble(), 0.0);
    // BOLETO_DESCONTO is 0 by now, so the 7,00 typed on the instalment is not a discount the
    // boleto gave, and a new generation leaves it alone.
    st.Exec("UPDATE RECEBER SET VL_DESCONTO = 7 WHERE REC_CODIGO = 1");
    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 50)}, o);
    EXPECT_EQ(st.Value("SELECT VL_DESCONTO FROM RECEBER WHERE REC_CODIGO = 1").toDouble(), 7.0);
}

TEST_F(Boleto, BadInputWritesNothing)
{
    Parcela(1, 1, 100, kFuturo);
    Parcela(3, 3, 100, kFuturo);
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (4, 'ERRADO', '52998224724')");
    Parcela(4, 4, 100, kFuturo);
    G::TOpcoes o;
    // The valid customer comes first in the list and still gets nothing: payers are checked before
    // the first group is written.
    EXPECT_EQ(Refusal([&] { Gerar({Linha(1, 100), Linha(3, 100)}, o); }), R::InvalidDocumentMessage());
    EXPECT_EQ(Refusal([&] { Gerar({Linha(4, 100)}, o); }), R::InvalidDocumentMessage());
    EXPECT_EQ(Escritos(), "0/0");

    st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, COD_EMPRESA, BOLETO_NOSSONUMERO) VALUES (900, "
            "1, 1, 700)");
    o.Juntar = true;
    o.Valor = Currency(100);
    // A first number given by hand is used as it stands. 700 is taken and refused; 650 is free and
    // accepted although it is below the largest in the account.
    o.PrimeiroNumero = 700;
    EXPECT_EQ(Refusal([&] { Gerar({Linha(1, 100)}, o); }), R::NumberUsedMessage());
    // The one boleto counted is the row inserted above; the refusal added nothing.
    EXPECT_EQ(Escritos(), "1/0");
    o.PrimeiroNumero = 650;
    Gerar({Linha(1, 100)}, o);
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE BOLETO_CODIGO <> 900").toLongLong(), 650);

    // A bank text outside the table, and a bank the component has no layout for yet.
    st.Exec("DELETE FROM CAD_BOLETO");
    // Clears the columns Escritos counts, so "0/0" at the end speaks for the two refusals below
    // alone.
    st.Exec(
        "UPDATE RECEBER SET BOLETO_CODIGO = NULL, REC_COBRANCA = NULL, DT_COBRANCA = NULL, DT_VENC_COBRANCA = NULL");
    Conta(2, "BANCO QUALQUER", 0);
    Conta(3, "HSBC", 36);
    // Drops joining and the hand-given number, so the bank's text is the only reason for refusal.
    o = {};
    EXPECT_EQ(Refusal([&] { Gerar({Linha(1, 100)}, o, 2); }), R::UnknownBankMessage());
    // The text is known to the table, but the component raises for the layout. The failure must
    // leave no boleto and no mark on the instalment.
    EXPECT_TRUE(Refusal([&] { Gerar({Linha(1, 100)}, o, 3); }).contains(QString::fromUtf8("não implementada")));
    EXPECT_EQ(Escritos(), "0/0");
}

TEST_F(Boleto, SicrediNumberCarriesTheYearAndTheGenerationCode)
{
    Conta(3, "BANCO SICREDI", 36);
    st.Exec("UPDATE CONTAS_EMPRESAS SET AGENCIA = '0710', DIGITO = '05', BOLETO_CODCEDENTE = '12345', BOLETO_CARTEIRA "
            "= '1' "
            "WHERE COD_CONTAS_EMPRESA = 3");
    Parcela(1, 1, 100, kFuturo);
    Parcela(2, 1, 100, kFuturo);
    // The second call starts from the stored 24200037 and adds one; it does not put year and code
    // in front again.
    Gerar({Linha(1, 100)}, {}, 3);
    Gerar({Linha(2, 100)}, {}, 3);
    EXPECT_EQ(
        st.Value("SELECT LIST(BOLETO_NOSSONUMERO, ',') FROM (SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO ORDER BY 1)")
            .toString(),
        "24200037,24200038");
    // The component holds the titles of the last call, so this is the second boleto, 24200038.
    const rvd::TRvdTitulo& t = *comp->ListadeBoletos()[0];
    const QString campo = comp->Banco().FormatNossoNumeroField(t);
    EXPECT_TRUE(campo.startsWith("24/200038-")) << campo.toStdString();
    // The instalment carries the printed digits, check digit included; the bar code names the issuer.
    EXPECT_EQ(st.Value("SELECT REC_NRBOLETO || '|' || REC_COBRANCA FROM RECEBER WHERE REC_CODIGO = 2").toString(),
              OnlyDigits(campo) + "|BOL.SICREDI");
    const QString barra = comp->Banco().BuildBarcode(t);
    EXPECT_EQ(barra.mid(0, 3), "748");
    EXPECT_EQ(barra.mid(21, 9), OnlyDigits(campo));
    // Branch 0710, the account's digits 05 and issuer code 12345, one after the other.
    EXPECT_EQ(barra.mid(30, 11), "07100512345");
}

TEST_F(Boleto, AFaultAtTheThirdInstalmentLeavesNothing)
{
    Parcela(1, 1, 100, kFuturo, 1);
    Parcela(2, 1, 100, kFuturo, 2);
    Parcela(3, 1, 100, kFuturo, 3);
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The fault is raised when instalment 3 receives a boleto key, after the boleto and the first
    // two rows have been handled. Other updates pass, such as the change of customer further down.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR RECEBER BEFORE UPDATE AS BEGIN "
                       "IF (NEW.REC_CODIGO = 3 AND NEW.BOLETO_CODIGO IS NOT NULL) THEN EXCEPTION E_TESTE; END");
    G::TOpcoes o;
    o.Juntar = true;
    o.Valor = Currency(300);
    EXPECT_TRUE(Refusal([&] {
                    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 100)}, o);
                }).contains(QString::fromUtf8("falha forçada")));
    EXPECT_EQ(Escritos(), "0/0");
    // The callback was not reached, so no mail or print would have followed a boleto that was
    // undone.
    EXPECT_TRUE(grupos.isEmpty());

    // Not joined: the first customer's group stays whole, the failing one is unwritten.
    st.Exec("UPDATE RECEBER SET COD_CLIENTE = 2 WHERE REC_CODIGO = 3");
    // Without joining, each customer's group is committed by itself: two boletos and two
    // instalments of customer 1 stay, and the later failure of customer 2 does not undo them.
    o = {};
    EXPECT_FALSE(Refusal([&] { Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 100)}, o); }).isEmpty());
    EXPECT_EQ(Escritos(), "2/2");
    EXPECT_EQ(grupos.size(), 1);
}

TEST_F(Boleto, TwoStations)
{
    Parcela(1, 1, 100, kFuturo);
    Parcela(2, 2, 100, kFuturo);
    // Two separate connections with the station's parameters and a lock timeout, so that a station
    // meeting a locked row waits for it well beyond the 600 milliseconds used below.
    TDatabase a, b;
    for (TDatabase* d : {&a, &b}) {
        d->Params = st.db->Params();
        d->Params << "LOCK TIMEOUT=5";
    }
    // The same instalment: the second station finds it taken, whether it waited or came later.
    const G::TLinha vista = Linha(1, 100);
    Gerar({vista}, {}, 1, &a);
    EXPECT_EQ(Refusal([&] { Gerar({vista}, {}, 1, &b); }), R::StaleMessage());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 1);

    // One account at once: the second waits for the first's numbers and takes the next.
    rvd::TRvdBoleto outro;
    // The second station runs in a thread and gets its own component, connection and environment;
    // the first uses the others at the same time.
    outro.Clock = [] { return kAgora; };
    QString erroB;
    std::thread tb;
    // Copied before the hook is set, so the second station runs without it and does not start a
    // thread of its own.
    G::TAmbiente ambB = amb;
    // Read here in the main thread, because the station's connection should not be used from the
    // other one.
    const G::TLinha linhaB = Linha(2, 100);
    bool iniciado = false;
    // Runs when the first station has taken its number but not committed it. The second is started
    // at that point and given time to reach the lock. The guard keeps a repeated call from
    // assigning to a thread still running, which would end the program.
    amb.AntesDoCommit = [&] {
        if (iniciado) return;
        iniciado = true;
        tb = std::thread(
            [&] { erroB = Refusal([&] { G::Gerar(b, outro, G::LoadAccount(b, 1), {linhaB}, {}, ambB, nullptr); }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    };
    // Frees the instalment and empties the boletos, so the numbering starts at 101 again.
    st.Exec("UPDATE RECEBER SET BOLETO_CODIGO = NULL WHERE REC_CODIGO = 1");
    st.Exec("DELETE FROM CAD_BOLETO");
    Gerar({Linha(1, 100)}, {}, 1, &a);
    // erroB is written by the thread, so it can be read only after the join.
    tb.join();
    EXPECT_EQ(erroB, QString());
    EXPECT_EQ(
        st.Value("SELECT LIST(BOLETO_NOSSONUMERO, ',') FROM (SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO ORDER BY 1)")
            .toString(),
        "101,102");
}

TEST_F(Boleto, UndoFreesEveryInstalmentAndKeepsWhatTheBankHas)
{
    Parcela(1, 1, 100, kFuturo, 1);
    Parcela(2, 1, 100, kFuturo, 2);
    Parcela(3, 1, 100, kFuturo, 3);
    G::TOpcoes o;
    o.Juntar = true;
    o.Valor = Currency(250);
    Gerar({Linha(1, 100), Linha(2, 100), Linha(3, 100)}, o);
    // Undoing through one of three joined instalments frees them together and deletes the boleto.
    // No question is passed because nothing was sent to the bank.
    EXPECT_EQ(G::Desfazer(st.Db(), {2}, nullptr), 1);
    EXPECT_EQ(Escritos(), "0/0");

    // Sent in remittance 15: asked, and kept marked for the write-off on yes.
    grupos.clear();
    Gerar({Linha(1, 100)}, {});
    st.Exec("UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S', BOLETO_NR_REMESSA = 15");
    QList<int> perguntas;
    // Answering no returns 0 and leaves the boleto and its instalment as they were.
    EXPECT_EQ(G::Desfazer(st.Db(), {1},
                          [&](int n) {
                              perguntas << n;
                              return false;
                          }),
              0);
    EXPECT_EQ(Escritos(), "1/1");
    EXPECT_EQ(
        R::SentToBankQuestion(15),
        QString::fromUtf8("Boleto já enviado ao banco na remessa 15! Será enviado pedido de baixa na próxima remessa. "
                          "Deseja continuar?"));
    // On yes the instalment is freed but the boleto row stays, marked BAIXAR and with its sent
    // mark cleared, so the next remittance can carry the request.
    EXPECT_EQ(G::Desfazer(st.Db(), {1},
                          [&](int n) {
                              perguntas << n;
                              return true;
                          }),
              1);
    // Each of the two calls asked once and passed the remittance number 15.
    EXPECT_EQ(perguntas, QList<int>({15, 15}));
    EXPECT_EQ(
        st.Value("SELECT BOLETO_INSTRUCAO || '|' || COALESCE(BOLETO_REMESSA, 'pendente') FROM CAD_BOLETO").toString(),
        "BAIXAR|pendente");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO IS NOT NULL").toInt(), 0);
}

TEST_F(Boleto, TheExclusionFreesTheBoleto)
{
    Parcela(1, 1, 100, kFuturo, 1);
    Parcela(2, 1, 100, kFuturo, 2);
    Gerar({Linha(1, 100)}, {});
    Gerar({Linha(2, 100)}, {});
    st.Exec("UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S', BOLETO_NR_REMESSA = 15 WHERE REC_CODIGO = 2");
    ReceberDesfazerRules::TOperador op{1, 1, kAgora};
    // Excluding follows the same rule as undoing: the boleto of instalment 1, not sent, disappears
    // with it, while the sent one of instalment 2 remains with the write-off instruction.
    ReceberDesfazerRules::ExcludeRows(*st.dados, {{1, false, false}, {2, false, false}}, op, false);
    EXPECT_EQ(
        st.Value("SELECT LIST(REC_CODIGO || ':' || COALESCE(BOLETO_INSTRUCAO, ''), ',') FROM CAD_BOLETO").toString(),
        "2:BAIXAR");
}

TEST_F(Boleto, ManualNumberAndReprint)
{
    // The number is checked before the account, and an empty result means there is nothing to
    // refuse.
    EXPECT_EQ(G::ManualNumberRefusal("", 1), QString::fromUtf8("Favor informar o nosso número!"));
    EXPECT_EQ(G::ManualNumberRefusal("123", 0), QString::fromUtf8("Favor informar a conta bancária!"));
    EXPECT_EQ(G::ManualNumberRefusal("123", 1), QString());
    Parcela(1, 1, 100, kFuturo);
    Parcela(2, 1, 100, kFuturo);
    const QString existe = pasta.path() + "/b.pdf";
    QFile f(existe);
    // An empty file is enough, since what counts is that the path exists.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The path is stored only if the file is there: instalment 1 ends with no path, shown as "-",
    // and instalment 2 keeps its own.
    G::InformarManual(st.Db(), {1}, 4321, 1, pasta.path() + "/nao-existe.pdf");
    G::InformarManual(st.Db(), {2}, 4322, 1, existe);
    EXPECT_EQ(st.Value("SELECT LIST(BOLETO_CODIGOMANUAL || ':' || COD_CONTA_BOLETO || ':' || COALESCE(BOLETO_CAMINHO, "
                       "'-'), ',') "
                       "FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
                  .toString(),
              "4321:1:-,4322:1:" + existe);
    // An instalment without a file is skipped, and a repeated one is returned twice: duplicates
    // are not removed.
    EXPECT_EQ(G::ReprintFiles(st.Db(), {1, 2, 2}), QStringList({existe, existe}));
    // A hand-typed number has no boleto row, yet undoing clears it from the instalment all the
    // same.
    EXPECT_EQ(G::Desfazer(st.Db(), {1, 2}, nullptr), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGOMANUAL IS NOT NULL").toInt(), 0);
}

} // namespace boleto_test
