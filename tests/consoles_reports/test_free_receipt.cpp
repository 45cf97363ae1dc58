// The free receipt: the address, the tax number, the generator's fields, and "LANCAR CAIXA"
// posting the cash and cheque parts once, with the right or the keypad, inside the cash lock never.

#include "consoles/reports/cadReciboAvulsoU.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

namespace {

namespace A = ReciboAvulsoRules;

TEST(FreeReceiptRules, AddressAndTaxNumber)
{
    // Each row gives the street, number, reference, district and free text. A missing number
    // prints as "S/N", blanks around a value are trimmed, and a reference of one blank counts as
    // empty. The free text stands in only when the district is empty: row two keeps "CENTRO" and
    // drops "VILA", row three falls back to "VILA NOVA".
    const struct {
        const char *Rua, *Numero, *Ref, *Bairro, *Texto, *Expected;
    } addresses[] = {
        {"RUA DAS FLORES", "", "", "", "", "Rua das Flores, S/N"},
        {" RUA DAS FLORES ", "12", "PERTO DA PRAÇA", "CENTRO", "VILA", "Rua das Flores, 12 - Perto da Praça - Centro"},
        {"RUA DAS FLORES", "12", " ", "", "VILA NOVA", "Rua das Flores, 12 - Vila Nova"},
    };
    for (const auto& a : addresses)
        EXPECT_EQ(A::Endereco(a.Rua, a.Numero, a.Ref, a.Bairro, a.Texto).toStdString(), a.Expected);
    // The count of digits picks the mask, 11 for a CPF and 14 for a CNPJ. A number already masked
    // comes back unchanged, so leaving the field twice does no harm.
    EXPECT_EQ(A::TaxNumberOnExit("12345678909"), "123.456.789-09");
    EXPECT_EQ(A::TaxNumberOnExit("123.456.789-09"), "123.456.789-09");
    EXPECT_EQ(A::TaxNumberOnExit("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(A::PasteDigits(" 11.222.333/0001-81\n"), "11222333000181");
}

TEST(FreeReceiptRules, GeneratorFieldsAndCashRows)
{
    A::TReceipt r;
    r.Cliente = "15";
    r.Nome = "MARIA";
    r.CpfCnpj = "123.456.789-09";
    r.Descricao = "SERVIÇO";
    // The receipt's value is the sum of the forms: 10 + 2.5 + 5 = 17,50. Credit is left unset and
    // must get no line in the text.
    r.Dinheiro = 10;
    r.Debito = 2.5;
    r.Cheque = 5;
    r.Data = "03/03/2025 10:00:00";
    r.Cidade = "SÃO PAULO";
    ReciboGerador::TCampos c = A::Campos(r);
    EXPECT_EQ(c.Valor, "17,50");
    EXPECT_EQ(c.RotuloDocumento, "CPF:");
    EXPECT_EQ(c.RotuloRegistro, "R.G.:");
    EXPECT_EQ(c.Documento, "123.456.789-09");
    EXPECT_EQ(c.Referente.toStdString(), "SERVIÇO\n\nFORMA DE PAGAMENTO:\nPAGO EM DINHEIRO: 10,00\nPAGO EM CARTÃO DE "
                                         "DÉBITO: 2,50\nPAGO EM CHEQUE: 5,00");
    EXPECT_EQ(c.Localidade, "São Paulo, 3 de Março de 2025");
    EXPECT_TRUE(c.RecebimentoConta);
    EXPECT_FALSE(c.Pagamento);
    r.CpfCnpj = "11.222.333/0001-81";
    c = A::Campos(r);
    EXPECT_EQ(c.RotuloDocumento, "CNPJ:");
    EXPECT_EQ(c.RotuloRegistro, "I.E.:");
    EXPECT_EQ(c.Documento, "11.222.333/0001-81");

    const QList<MoneyRows::TCashMovement> received = A::CashRows(r, 45000, {});
    ASSERT_EQ(received.size(), 2); // the card is not posted
    EXPECT_EQ(*received[0].Forma, "DINHEIRO");
    EXPECT_EQ(*received[0].Credito, rtl::Currency(10));
    EXPECT_EQ(*received[1].Forma, "CHEQUE");
    EXPECT_EQ(*received[1].Credito, rtl::Currency(5));
    EXPECT_EQ(*received[1].Cliente, 15);
    // A payment moves the same amounts from the credit to the debit column. The credit is then a
    // real zero, not null, since it is dereferenced below.
    r.Pagamento = true;
    const QList<MoneyRows::TCashMovement> paid = A::CashRows(r, 45000, {});
    EXPECT_EQ(*paid[0].Debito, rtl::Currency(10));
    EXPECT_EQ(*paid[0].Credito, rtl::Currency());
    // A day that does not exist gives no value instead of rolling over into March.
    EXPECT_FALSE(A::ParseData("31/02/2025 10:00").has_value());
}

class FreeReceipt : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
    }
    // The generator and the hooks outlive a test, and the tests register lambdas that capture
    // their locals by reference, so both are cleared here.
    void TearDown() override
    {
        ReciboGerador::Registra(nullptr);
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void Login(const char* right)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_CAIXAMANUAL) VALUES (50, 'ANA', "
                "'ATIVO', 'N', ?)",
                {right});
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 50;
    }
    // Gives the cash rows in key order as form:credit:debit. With no rows LIST yields null, which
    // reads as "", so an empty string means nothing was posted.
    QString Rows()
    {
        return st.db->Database()
            ->QueryValue("SELECT LIST(FORMAPGTO || ':' || CAST(CREDITO AS NUMERIC(15,2)) || ':' || CAST(DEBITO AS "
                         "NUMERIC(15,2)), ';') "
                         "FROM (SELECT * FROM CAIXA ORDER BY COD_CAIXA)")
            .toString();
    }
    TStation st;
};

TEST_F(FreeReceipt, PostsOnceWithTheRightAndPrintsThroughTheGenerator)
{
    Login("S");
    TcadReciboAvulsoU f(nullptr);
    vcltest::ShowForm(&f);
    f.edtDescricao->SetText("SERVIÇO");
    f.edtData->SetText("03/03/2025 10:00:00");

    // The dialog opens during the click, so its expectation has to be set first.
    vcltest::ExpectDialog(A::kSemValor);
    f.btnLancar->Click();
    EXPECT_EQ(Rows(), "");

    f.edtDinheiro->SetText("10,00");
    f.edtCheque->SetText("5,00");
    // The card amount is never posted to the cash, but it does count in the printed value: 10 + 5
    // + 7 = 22,00.
    f.edtCredito->SetText("7,00");
    vcltest::ExpectDialog(A::kLancado);
    f.btnLancar->Click();
    EXPECT_EQ(Rows(), "DINHEIRO:10.00:0.00;CHEQUE:5.00:0.00");
    EXPECT_FALSE(f.btnLancar->isEnabled()); // a second press posts nothing
    f.rbPagamento->Click();
    ASSERT_TRUE(f.btnLancar->isEnabled());
    vcltest::ExpectDialog(A::kLancado);
    f.btnLancar->Click();
    EXPECT_EQ(Rows(), "DINHEIRO:10.00:0.00;CHEQUE:5.00:0.00;DINHEIRO:0.00:10.00;CHEQUE:0.00:5.00");

    // Without a generator: its notice, nothing printed; with one, its fields.
    vcltest::ExpectDialog(ReciboGerador::kIndisponivel);
    vcltest::PressKey(&f, VK_F4);
    std::vector<ReciboGerador::TCampos> printed;
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) { printed.push_back(c); });
    // Alt+F4 is tried with the generator already registered, so the empty list shows that the key
    // was ignored.
    vcltest::PressKey(&f, VK_F4, TShiftState{ssAlt});
    EXPECT_TRUE(printed.empty());
    vcltest::PressKey(&f, VK_F4);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Valor, "22,00");
    EXPECT_TRUE(printed[0].Pagamento);
    EXPECT_TRUE(printed[0].Referente.contains("PAGO EM CARTÃO DE CRÉDITO: 7,00"));
    EXPECT_TRUE(f.btnImprimir->isEnabled());
}

TEST_F(FreeReceipt, NothingPostedWithoutTheRightInsideTheLockOrOnABadDate)
{
    Login("N");
    TcadReciboAvulsoU f(nullptr);
    vcltest::ShowForm(&f);
    f.edtDinheiro->SetText("10,00");
    f.edtData->SetText("03/03/2025 10:00:00");
    QString asked;
    PrincipalHooks::Keypad() = [&](const QString& column, const QString& title) {
        asked = column + "/" + title;
        return true; // refused
    };
    f.btnLancar->Click();
    EXPECT_EQ(asked, "USUARIOS_CAIXAMANUAL/LANÇAR CAIXA");
    EXPECT_EQ(Rows(), "");

    // False from the keypad means approved, which lets the posting go on to the cash lock.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    // The update reports how many rows it touched; the insert covers a database with no
    // configuration row yet.
    if (st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2025-03-31'") == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2025-03-31')");
    vcltest::ExpectDialog("Impossível salvar. Bloqueado caixa até dia 31/03/2025!");
    f.btnLancar->Click();
    EXPECT_EQ(Rows(), "");
    // A refused posting leaves the button enabled for another try, unlike a successful one.
    EXPECT_TRUE(f.btnLancar->isEnabled());

    // The lock is still in force, yet the dialog expected is the one about the date.
    f.edtData->SetText("31/02/2025 10:00");
    vcltest::ExpectDialog(A::kDataInvalida);
    f.btnLancar->Click();
    EXPECT_EQ(Rows(), "");
    EXPECT_FALSE(vcltest::SavePng(&f, "recibo_avulso").isEmpty());
}

} // namespace
