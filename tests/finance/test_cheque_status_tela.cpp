// The cheque status dialogs offscreen, opened from the cheque console's entries: the clearing at
// the bank of a cheque held in the cash, the passing on with the exchange, and the cancel of each
// dialog, which leaves the cheque and the books as they were.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadProblemaU.h"
#include "finance/cash/cadRecebidoDinheiroU.h"
#include "finance/cash/cadRepassadoU.h"
#include "finance/cash/cadSaqueChequeU.h"
#include "finance/cash/cadVoltouU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace cheque_status_tela_test {

using namespace cadChequesRules;

// Handed to the console through Clock, so what it reads as the present does not depend on the day
// of the run. Cheque 1, predated 2026-05-09, falls exactly 60 days after this date: 21 left in
// March, 30 in April and 9 in May.
const rtl::TDateTime kNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);
QString U(const char* s) { return QString::fromUtf8(s); }

// The station is declared first and therefore destroyed last, because the console is built on its
// database and must not outlive it. Each test starts with one open cheque of 1000 listed in the
// console, and runs an entry through Run.
class ChequeStatusTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        dadosF->UserCode = 7;
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        // Two accounts, 1 and 2, with agencies 1231 and 1232. The clearing test depends on there
        // being more than one: the dialog then preselects none and has to ask.
        for (int conta : {1, 2})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "DIGITO2, "
                    "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '9988', '1', 1, 'SP', "
                    "'1', 'LOJA')",
                    {conta, QStringLiteral("123%1").arg(conta)});
        // The settings row is added only if the station brought none, so this works with either
        // starting state.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // The two rates differ on purpose for the exchange test: the passing-on dialog must offer
        // PC_CHEQUE, 3, and not PC_MES, 2.
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, PC_CHEQUE) VALUES (1, 2, 3)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA SILVA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (6, 'JOSE FORNECEDOR')");
        st.Exec(
            "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, VOLTOU, "
            "COD_CLIENTE, DT_PREDATADO, DT_EMISSAO, COD_DEPARTAMENTO, TITULAR) VALUES (1, 7, 1, 1000, 'N', 'N', 0, 5, "
            "'2026-05-09', '2026-03-01', 1, 'MARIA SILVA')");
        // The screens must be registered before an entry is run, since the entries open their
        // dialogs through that registration. TearDown clears it again.
        ChequeStatusDialogs::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
        console = std::make_unique<TcadChequesF>(nullptr, &st.Db());
        console->Clock = [] { return kNow; };
        // Authorization is granted without a prompt and notices are gathered in a list, so neither
        // one can stop a test with a window nobody answers.
        hooks.Authorize = [](const QString&) { return true; };
        hooks.Inform = [this](const QString& text) { informed << text; };
        cadChequesAcoesU::Install(*console, st.Db(), hooks);
        vcltest::ShowForm(console.get());
        // Loads the list, so that the entries have a current cheque to act on.
        vcltest::Press(console->btnFiltrar);
    }
    void TearDown() override
    {
        // The console goes first, while the main window and principalF are still valid; the global
        // is cleared before its window is destroyed, so it never points at a dead form.
        console.reset();
        principalF = nullptr;
        window.reset();
        PrincipalScreens::Reset(); // the next test starts from no dialog registered
        vcltest::TScreenTest::TearDown();
    }
    QString Cheque()
    {
        // COALESCE is needed because concatenating a NULL status would make the whole text NULL. A
        // cheque still untouched therefore reads "/N".
        return st.Value("SELECT COALESCE(STATUS, '') || '/' || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString();
    }
    int Rows()
    {
        // Cash and bank rows are counted together, so a zero proves that neither book was written.
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt();
    }
    void Run(TEntry e) { cadChequesAcoesU::Run(*console, st.Db(), hooks, e); }

    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadChequesF> console;
    cadChequesAcoesU::THooks hooks;
    QStringList informed;
};

TEST_F(ChequeStatusTela, CancelInEachDialogChangesNothing)
{
    QStringList shown;
    // eVoltou1 and eVoltou2 lead to the same form, which is why its caption appears twice in the
    // expected list.
    for (TEntry e : {eSacar, eVoltou1, eVoltou2, eEmDinheiro, eRepassado}) {
        EXPECT_TRUE(cadChequesAcoesU::Available(e)) << int(e);
        // The expectation is registered before Run, because the dialog is modal and Run returns
        // only after it closes. The cast is to a reference, so a form of another type throws
        // instead of passing quietly.
        vcltest::ExpectModal(ChequeAcoesRules::StatusDialog(e), [&shown](TForm& f) {
            auto& d = dynamic_cast<TChequeStatusForm&>(f);
            shown << d.Caption();
            vcltest::Press(d.btnCancelar);
        });
        Run(e);
        // Checked inside the loop, so a dialog that failed to open is reported for its own entry.
        vcltest::Verify();
    }
    EXPECT_EQ(shown, QStringList({"Cheque Compensado", "Cheque sem saldo", "Cheque sem saldo", "Recebido em Dinheiro",
                                  "Cheque Repassado"}));
    EXPECT_EQ(Cheque(), "/N");
    EXPECT_EQ(Rows(), 0);
    // The problem-solved dialog, which no entry opens, cancels the same way.
    TcadProblemaF problema(nullptr, &st.Db());
    vcltest::ShowForm(&problema);
    vcltest::Press(problema.btnCancelar);
    EXPECT_EQ(Cheque(), "/N");
}

TEST_F(ChequeStatusTela, ClearingAtTheBankAsksTheAccountAndCreditsIt)
{
    vcltest::ExpectModal<TcadSaqueChequeF>([this](TcadSaqueChequeF& f) {
        EXPECT_EQ(f.Caption(), "Cheque Compensado");
        EXPECT_TRUE(f.rbDinheiro->Checked()); // not passed on: cashing is offered first
        // The three choices share one form and swap its fields: custody shows the fee, and
        // choosing the bank hides it again and shows the account list.
        vcltest::Press(f.rbCustodia);
        EXPECT_TRUE(f.edtTaxa->isVisible());
        EXPECT_EQ(f.edtSaque->Text(), "1.000,00");
        f.resize(520, 200);
        vcltest::SavePng(&f, "cheque_compensado_custodia");
        vcltest::Press(f.rbBanco);
        EXPECT_FALSE(f.edtTaxa->isVisible());
        EXPECT_TRUE(f.cbBanco->isVisible());
        EXPECT_EQ(f.cbBanco->ItemIndex(), -1); // two accounts: none chosen
        // The first OK comes with no account chosen. The dialog reports it, writes nothing and
        // stays open, so the same form can be completed below.
        vcltest::ExpectDialog(ChequeStatusRules::kInformarBanco, mrOk);
        vcltest::Press(f.btnOK);
        EXPECT_EQ(Cheque(), "/N");
        // The index counts from 0, so 1 is the second account, the one checked as
        // COD_CONTAS_EMPRESA 2 at the end.
        f.cbBanco->SetItemIndex(1);
        vcltest::ExpectDialog(ChequeStatusRules::kCompensadoBanco, mrOk);
        vcltest::Press(f.btnOK);
    });
    Run(eSacar);
    vcltest::Verify();
    EXPECT_EQ(Cheque(), "COMPENSADO BANCO/S");
    // The clearing is a transfer: 1000 leaves the cash as a cheque debit and the same 1000 enters
    // the chosen account.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DEBITO = 1000 AND FORMAPGTO = 'CHEQUE'").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE CREDITO = 1000").toInt(), 2);
}

TEST_F(ChequeStatusTela, PassingOnWithExchangeThroughTheLookup)
{
    vcltest::ExpectModal<TcadRepassadoF>([this](TcadRepassadoF& f) {
        QStringList looked;
        // Replaces the customer search and records each text it was asked for, so the number of
        // searches can be checked as well as the result.
        f.LookupCustomer = [&looked](const QString& typed) {
            looked << typed;
            return qMakePair(6, QStringLiteral("JOSE FORNECEDOR"));
        };
        f.edtData->SetText("10/03/2026 00:00:00");
        // Called by hand, as setting the text does not leave the field; the days to the predated
        // day are worked out here.
        f.DateExit();
        EXPECT_EQ(f.edtDias->Text(), "60");
        vcltest::ExpectDialog(ChequeStatusRules::kSemRecebedor, mrOk);
        vcltest::Press(f.btnOK);
        EXPECT_EQ(Cheque(), "/N");
        f.edtRepassado->SetText("JO");
        // A single entry shows that writing the full name back into the field did not start a
        // second search.
        EXPECT_EQ(looked, QStringList{"JO"});
        EXPECT_EQ(f.RecipientCustomer, 6);
        EXPECT_EQ(f.edtRepassado->Text(), "JOSE FORNECEDOR");
        f.chkTrocado->SetChecked(true);
        EXPECT_EQ(f.edtTaxa->Text(), "3,00");
        // The discount compounds by month: 60 days are two months, so 1000 x 0.97 x 0.97 = 940.90,
        // and 59.10 is kept back. A simple 6% would give 940.00.
        EXPECT_EQ(f.edtRecebido->Text(), "940,90");
        EXPECT_EQ(f.edtDescontado->Text(), "59,10");
        vcltest::SavePng(&f, "cheque_repassado_troca");
        // A rate of 100 is refused and the cheque stays untouched; the dialog remains open for the
        // corrected rate.
        f.edtTaxa->SetText("100");
        vcltest::ExpectDialog(ChequeStatusRules::kTaxaInvalida, mrOk);
        vcltest::Press(f.btnOK);
        EXPECT_EQ(Cheque(), "/N");
        f.edtTaxa->SetText("3");
        vcltest::ExpectDialog(ChequeStatusRules::kRepassado, mrOk);
        vcltest::Press(f.btnOK);
    });
    Run(eRepassado);
    vcltest::Verify();
    EXPECT_EQ(Cheque(), "REPASSADO/N");
    // The comparison with a bare date matches midnight only, which is why the time was typed as
    // 00:00:00 above.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DT_CAIXA = '2026-03-10' AND COD_SETOR = -15").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT CREDITO FROM CAIXA WHERE FORMAPGTO = 'DINHEIRO'").toDouble(), 940.90);
}

TEST_F(ChequeStatusTela, PassingOnTakesEverySelectedChequeOfTheConsole)
{
    // Two more cheques, numbered 9 and 10, with the same customer and predated day as the first.
    for (int seq : {2, 3})
        st.Exec(
            "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, VOLTOU, "
            "COD_CLIENTE, "
            "DT_PREDATADO, DT_EMISSAO, COD_DEPARTAMENTO, TITULAR) VALUES (?, ?, 1, 200, 'N', 'N', 0, 5, '2026-05-09', "
            "'2026-03-01', 1, 'MARIA SILVA')",
            {seq, 7 + seq});
    // The list was loaded in SetUp, before these rows existed, so it must be read again before its
    // rows are selected.
    vcltest::Press(console->btnFiltrar);
    ASSERT_EQ(console->qryCheques->RecordCount(), 3);
    for (int r = 0; r < 3; ++r) console->suiDBGrid1->SelectRow(r, true);
    vcltest::ExpectModal<TcadRepassadoF>([](TcadRepassadoF& f) {
        f.LookupCustomer = [](const QString&) { return qMakePair(6, QStringLiteral("JOSE FORNECEDOR")); };
        f.edtData->SetText("10/03/2026 09:00:00");
        f.edtRepassado->SetText("JOSE");
        vcltest::ExpectDialog(ChequeStatusRules::kRepassado, mrOk);
        vcltest::Press(f.btnOK);
    });
    Run(eRepassado);
    vcltest::Verify();
    // Recipient, name and typed moment must all have reached each of the three cheques, not just
    // the current one.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE STATUS = 'REPASSADO' AND COD_CLIENTE_REPASSADO = 6 AND "
                       "DS_REPASSADO = 'JOSE FORNECEDOR' AND DT_MOVIMENTO = '2026-03-10 09:00'")
                  .toInt(),
              3);
    // One cash row per cheque, under sector -7; the passing on with exchange above is booked under
    // -15.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -7 AND DT_CAIXA = '2026-03-10 09:00'").toInt(), 3);
}

} // namespace cheque_status_tela_test
