// The cheque registration dialog offscreen with its caller's rows in insert state: the value
// refused in every mode, the account check of "VALE", the hand-typed cheque with its cash row,
// the CPF check and the holder's fill, and a cancel that drops only the pending cheque.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

using ChequesRules::TCheque;
using ChequesRules::TPendingCheques;

const rtl::TDateTime kTelaChqNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);

class ChequesTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        dadosF->UserCode = 7;
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SAO PAULO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, COD_IBGE, COD_ESTADO) "
                "VALUES (5, 'MARIA SILVA', '52998224725', '3550308', '35')");
    }
    void TearDown() override
    {
        form.reset();
        vcltest::TScreenTest::TearDown();
    }
    void Open(const char* mode, TPendingCheques* pending = nullptr)
    {
        form = std::make_unique<TcadChequesRecebidosF>(nullptr, &st.Db());
        form->Mode = QString::fromLatin1(mode);
        form->Clock = [] { return kTelaChqNow; };
        form->CustomerLookup = [](const QString&) { return std::pair<int, QString>{5, QStringLiteral("MARIA SILVA")}; };
        form->Pending = pending;
        if (form->Mode == QLatin1String("MANUAL"))
            form->InsertManual();
        vcltest::ShowForm(form.get());
    }
    static TCheque Row(double valor)
    {
        TCheque c;
        c.NrCheque = 7;
        c.CodBanco = 237;
        c.Valor = rtl::Currency(valor);
        c.Predatado = rtl::EncodeDate(2026, 4, 10);
        c.Cidade = "SAO PAULO - SP";
        c.Titular = "MARIA SILVA";
        c.CodDepartamento = 1;
        return c;
    }
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    TFinanceStation st;
    std::unique_ptr<TcadChequesRecebidosF> form;
};

TEST_F(ChequesTela, ZeroIsRefusedInEveryModeAndTheRowStaysPending)
{
    for (const char* mode : {"RECEBER", "MANUAL", "VALE"}) {
        TPendingCheques pending;
        pending.Insert(Row(0));
        Open(mode, &pending);
        form->edtValor->SetText("0,00");
        vcltest::ExpectDialog(ChequesRules::kValorZero);
        vcltest::Press(form->btnOK);
        EXPECT_TRUE(form->isVisible()) << mode;
        EXPECT_TRUE(form->edtValor->hasFocus()) << mode;
        TPendingCheques& ds = QString(mode) == "MANUAL" ? form->Own : pending;
        EXPECT_TRUE(ds.Editing()) << mode;
        form.reset();
    }
    EXPECT_EQ(Count("CHEQUES"), 0);
}

TEST_F(ChequesTela, ValeChecksTheNumberOnTheChosenAccount)
{
    for (int account : {1, 2})
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
                "COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 237, 'CONTA CORRENTE', '123', ?, 1058, '35', '3550308', 'X')",
                {account, QString::number(account)});
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_CONTAS_EMPRESA, COD_DEPARTAMENTO) VALUES (90, 7, 10, 1, 1)");
    TPendingCheques pending;
    pending.Insert(Row(25));
    Open("VALE", &pending);
    EXPECT_EQ(form->lblBanco->Caption(), QStringLiteral("Conta Bancária*"));
    EXPECT_FALSE(form->cbBanco->isVisible());
    EXPECT_EQ(form->cbConta->ItemIndex(), -1);
    EXPECT_EQ(form->cbConta->Items()[0], QStringLiteral("BRADESCO - AGÊNCIA:123 CONTA:1 DÍGITO:"));
    vcltest::ExpectDialog(ChequesRules::kSemConta);
    vcltest::Press(form->btnOK);
    form->cbConta->SetItemIndex(0);
    vcltest::ExpectDialog(ChequesRules::kRepetido);
    vcltest::Press(form->btnOK);
    EXPECT_TRUE(pending.Editing());
    form->cbConta->SetItemIndex(1);
    vcltest::Press(form->btnOK);
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(pending.Editing());
    EXPECT_EQ(pending.Row().CodContasEmpresa, 2);
    EXPECT_EQ(pending.Row().Valor, rtl::Currency(25));
}

TEST_F(ChequesTela, ManualWritesTheChequeAndItsCashRow)
{
    // The same number on the same bank is accepted in this mode.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_BANCO, COD_DEPARTAMENTO) VALUES (900, 7, 10, 237, 1)");
    Open("MANUAL");
    EXPECT_EQ(form->lblBanco->Caption(), QStringLiteral("Banco*"));
    EXPECT_TRUE(form->btnNovoCliente->isVisible());
    EXPECT_FALSE(form->btnNovoBanco->isEnabled());
    EXPECT_EQ(form->edtPredatado->Text(), "10/03/26");
    EXPECT_EQ(form->cbDepartamento->Text(), "LOJA");
    form->edtNrCheque->SetText("7");
    form->edtValor->SetText("150,25");
    form->edtEmissao->SetText("");
    form->edtCidade->SetText("SAO PAULO - SP");
    form->edtTitular->SetText("MARIA SILVA");
    vcltest::ExpectDialog(ChequesRules::kSemBanco);
    vcltest::Press(form->btnOK);
    form->cbBanco->SetItemIndex(0);
    vcltest::ExpectDialog(ChequesRules::kSemCliente);
    vcltest::Press(form->btnOK);
    form->edtEmitente->SetText("MAR");
    EXPECT_EQ(form->edtEmitente->Text(), "MARIA SILVA");
    vcltest::SavePng(form.get(), "cheque_manual");
    vcltest::ExpectDialog(ChequesRules::kNoCaixa);
    vcltest::Press(form->btnOK);
    EXPECT_FALSE(form->isVisible());
    ASSERT_GT(form->Saved.NrSeq, 0);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM CHEQUES WHERE NR_SEQ = ?", {form->Saved.NrSeq}).toInt(), 5);
    TQuery q(&st.Db());
    q.SQL.Add("SELECT DT_CAIXA, DESCRICAO, CREDITO, NR_SEQ_CHEQUE FROM CAIXA");
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("DT_CAIXA")->AsDateTime(), kTelaChqNow);
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO");
    EXPECT_EQ(q.FieldByName("CREDITO")->AsFloat(), 150.25);
    EXPECT_EQ(q.FieldByName("NR_SEQ_CHEQUE")->AsInteger(), form->Saved.NrSeq);

    // Box unticked: no cash row, no message.
    form.reset();
    Open("MANUAL");
    form->edtNrCheque->SetText("8");
    form->edtValor->SetText("10,00");
    form->cbBanco->SetItemIndex(0);
    form->PresetEmitente("MARIA SILVA");
    form->chkCaixa->SetChecked(false);
    vcltest::Press(form->btnOK);
    EXPECT_EQ(Count("CHEQUES"), 3);
    EXPECT_EQ(Count("CAIXA"), 1);
}

TEST_F(ChequesTela, CpfCheckAndHolderFill)
{
    TPendingCheques pending;
    pending.Insert(Row(10));
    Open("RECEBER", &pending);
    form->edtTitular->SetText("");
    form->edtCidade->SetText("");
    for (const char* wrong : {"00000000000", "52998224724"}) {
        form->edtCpfCnpj->SetEditMask("");
        form->edtCpfCnpj->SetText(wrong);
        vcltest::ExpectDialog("C.P.F. Inválido!");
        form->edtCpfCnpjExit(nullptr);
        EXPECT_EQ(form->edtCpfCnpj->EditMask(), "999.999.999-99;0;_");
        EXPECT_EQ(form->edtTitular->Text(), "");
        EXPECT_EQ(form->edtCidade->Text(), "");
    }
    form->edtCpfCnpj->SetText("52998224725");
    form->edtTitular->SetText("JOAO");
    form->edtCpfCnpjExit(nullptr);
    EXPECT_EQ(form->edtTitular->Text(), "JOAO");
    EXPECT_EQ(form->edtCidade->Text(), "SAO PAULO - SP");
    vcltest::Press(form->btnOK);
    EXPECT_EQ(pending.Row().CpfCnpj, "52998224725");
}

TEST_F(ChequesTela, CancelDropsOnlyThePendingCheque)
{
    TPendingCheques pending;
    pending.Insert(Row(10));
    pending.Post(Row(10));
    pending.Insert(Row(20));
    Open("RECEBER", &pending);
    vcltest::Press(form->btnCancelar);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(pending.Rows.size(), 1);
    EXPECT_EQ(pending.Rows[0].Valor, rtl::Currency(10));
    EXPECT_FALSE(pending.Editing());
}

} // namespace
