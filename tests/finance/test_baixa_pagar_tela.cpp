// The payable settlement screen offscreen on a real database: a partial payment and its remainder,
// the question for another year, refusals that write nothing, the entry form's automatic
// confirmation out of credit and cash, and its pictures.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace baixa_pagar_tela {

namespace R = cadBaixaPagarRules;
using rtl::Currency;
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

class BaixaPagarTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaPagarF> form;
    QStringList told, asked;
    bool answer = true;

    void SetUp() override
    {
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO_PAGAR) VALUES (7, 'FORNECEDOR SA', 0)");
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, DESCRICAO, COD_CLIENTE) VALUES (1, 1, 1, 100, 100, 'N', '2024-03-10', 'ENERGIA', 7)");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    void TearDown() override
    {
        form.reset();
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    void Open(bool autoConfirm = false)
    {
        form = std::make_unique<TcadBaixaPagarF>(nullptr, &st.Db());
        form->Clock = [] { return kAgora; };
        form->Ask = [this](const QString& m) {
            asked << m;
            return answer;
        };
        form->Tell = [this](const QString& m) { told << m; };
        form->BaseAmount = Currency(100);
        form->Instalments = {{1, Currency(100)}};
        form->AutoConfirm = autoConfirm;
        form->OpenedFromEntryForm = autoConfirm;
        vcltest::ShowForm(form.get());
    }
    void Type(TEdit* e, const QString& text)
    {
        e->SetText(text);
        e->OnExit(e);
    }
    int Written() { return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(); }
};

TEST_F(BaixaPagarTela, APartialPaymentAnsweredYesLeavesOneRemainder)
{
    Open();
    EXPECT_EQ(form->edtPagar->Text(), "100,00");
    EXPECT_EQ(form->edtDinheiro->Text(), "100,00");
    EXPECT_EQ(form->lblDebito->Caption(), "Pagamento será debitado no caixa geral !");
    Type(form->edtDinheiro, "60");
    EXPECT_EQ(form->lblRestante->Caption(), "40,00");
    form->Confirm();
    EXPECT_EQ(asked, QStringList{R::kParcial});
    EXPECT_EQ(told, (QStringList{R::kRestanteGerado, R::kBaixada}));
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toString(), "S");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE RESTANTE = 1 AND NR_PARCELA = 1 AND BO_RECEBIDA = 'N' "
                       "AND VLR_PARCELA = 40 AND CD_CONTASPAGAR <> 1")
                  .toInt(),
              1);
}

TEST_F(BaixaPagarTela, AnotherYearIsAskedAndNoWritesNothing)
{
    Open();
    form->edtDtPgto->SetText("15/03/2023 10:00");
    answer = false;
    const int before = Written();
    form->Confirm();
    EXPECT_EQ(asked, QStringList{"Tem certeza que o pagamento foi em 2023?"});
    EXPECT_FALSE(form->Settled);
    EXPECT_EQ(Written(), before);
}

TEST_F(BaixaPagarTela, BadInputIsRefusedWithNothingWritten)
{
    Open();
    const int before = Written();
    Type(form->edtDesconto, "150");
    form->Confirm();
    EXPECT_EQ(told.value(0), R::kDescontoAlto);
    Type(form->edtDesconto, "0");
    Type(form->edtBanco, "100");
    form->Confirm();
    EXPECT_EQ(told.value(1), R::kSemBandeira);
    form->cbUsuario->SetItemIndex(-1);
    form->Confirm();
    EXPECT_EQ(told.value(2), R::kSemUsuario);
    EXPECT_FALSE(form->Settled);
    EXPECT_EQ(Written(), before);
}

TEST_F(BaixaPagarTela, AutoConfirmPaysOutOfCreditAndCashOnTheDueDate)
{
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO_PAGAR = 30");
    Open(true);
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(told.value(0), R::kBaixada);
    EXPECT_EQ(st.Value("SELECT CAST(VL_REC_CREDCLI AS INTEGER) || ':' || CAST(VL_REC_DINHEIRO AS INTEGER) || ':' || "
                       "EXTRACT(DAY FROM DT_PAGAMENTO) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1")
                  .toString(),
              "30:70:10");
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO_PAGAR FROM CLIENTES").toDouble(), 0);
}

TEST_F(BaixaPagarTela, Snapshots)
{
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '', '9876', '0', 1058, '35', "
            "'3550308')");
    Open();
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar"))).size(), 0);
    Type(form->edtDinheiro, "130");
    EXPECT_EQ(form->lblTroco->Caption(), "30,00");
    EXPECT_EQ(form->edtTrocoDinheiro->Text(), "30,00");
    EXPECT_EQ(form->lblTotalTroco->Caption(), "30,00");
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar_troco"))).size(), 0);
    Type(form->edtDinheiro, "0");
    form->cbTipo->SetItemIndex(R::Kinds().indexOf("CARTÃO CRÉDITO"));
    form->cbTipo->OnChange(form->cbTipo);
    EXPECT_EQ(form->edtBanco->Text(), "100,00");
    EXPECT_TRUE(form->cbConta->Visible());
    EXPECT_EQ(form->cbConta->Text(), QString::fromUtf8("BANCO DO BRASIL - LOJA - AG:1234 CONTA:9876 DÍG:0"));
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar_cartao"))).size(), 0);
}

} // namespace baixa_pagar_tela
