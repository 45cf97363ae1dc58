// The payables console's entry and alteration actions: "&Lançar", "Alterar &Informações" through
// the batch alteration dialog, "Alterar Vencimento" through the due-date dialog, and the double
// click that opens what an instalment came from (its cheque, its purchase). The screens collect
// and show; the writes are AlteraPagarRules'.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/payables/AlteraPagarRules.h"
#include "finance/payables/cadAlteraPagarU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/cadContasReceberU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace A = AlteraPagarRules;

namespace {

// The authorising user lasts one action: the next one asks again.
struct TFimDaAcao {
    ~TFimDaAcao()
    {
        if (dadosF) dadosF->AuthorisingUserCode = -1;
    }
};

} // namespace

std::vector<int> TcadConsultaPagarF::Selecao() const
{
    // Only the rows the user selected: the cursor row counts when nothing is selected.
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    // A single selected row is kept even when the cursor stands elsewhere. With a closed or empty
    // list the result is empty, and a loop over it does nothing.
    if (rows.empty() && qryReceber->Active() && !qryReceber->IsEmpty()) rows = {qryReceber->RecNo() - 1};
    return rows;
}

// Takes a record index counted from 0, so callers holding a RecNo subtract 1 first.
PagarDesfazerRules::TLinha TcadConsultaPagarF::Linha(int rec) const
{
    auto v = [&](const char* n) { return qryReceber->RecordValue(rec, qryReceber->FieldByName(QLatin1String(n))); };
    return {v("CD_CONTASPAGAR").toInt(), v("PGTO_CODIGO").toInt(), v("BO_RECEBIDA").toString() == QLatin1String("S"),
            !v("USUARIO_EXCLUIU").isNull() && v("USUARIO_EXCLUIU").toInt() != 0};
}

PagarDesfazerRules::TOperador TcadConsultaPagarF::Operador() const
{
    if (!dadosF) return {};
    // The authoriser falls back to the user when no code above 0 is set: user 7 with -1 gives 7
    // and 7, and with 3 authorising gives 7 and 3. It has to be called while the action's code
    // still stands.
    return {dadosF->UserCode, dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode,
            rtl::Now()};
}

void TcadConsultaPagarF::LigaAcoes()
{
    // Entries are found by their caption, which must match the key in ItensMenu exactly, "&"
    // included. A caption that is not found is skipped silently and its entry stays unconnected.
    auto liga = [this](const char* caption, void (TcadConsultaPagarF::*acao)()) {
        TMenuItem* m = ItensMenu.value(QString::fromUtf8(caption));
        if (!m) return;
        m->OnClick = [this, acao](TObject*) { (this->*acao)(); };
        m->SetEnabled(true);
    };
    liga("Lançar Conta a Pagar", &TcadConsultaPagarF::Lancar);
    liga("Alterar", &TcadConsultaPagarF::AlterarInformacoes);
    liga("Alterar Vencimento", &TcadConsultaPagarF::AlterarVencimento);
    liga("Alterar Data Baixa", &TcadConsultaPagarF::AlterarDataBaixa);
    liga("&Imprimir Recibo", &TcadConsultaPagarF::ImprimirRecibo);
    liga("Desfazer Recibo", &TcadConsultaPagarF::DesfazerRecibo);
    liga("Re&parcelamento", &TcadConsultaPagarF::Reparcelar);
    liga("Desfa&zer Reparcelamento", &TcadConsultaPagarF::DesfazerReparcelamento);
    liga("&Ver Cadastro", &TcadConsultaPagarF::VerCadastro);
    liga("* Visualizar Cheques *", &TcadConsultaPagarF::VisualizarCheques);
    suiDBGrid1->OnDblClick = [this](TObject*) { AbrirOrigem(); };
}

void TcadConsultaPagarF::PreparaAcoes()
{
    const bool linhas = qryReceber->Active() && !qryReceber->IsEmpty();
    // Gives 0 without touching the fields when there is no row, so the "> 0" tests below fail by
    // themselves.
    auto campo = [&](const char* n) { return linhas ? qryReceber->FieldByName(QLatin1String(n))->AsFloat() : 0.0; };
    if (TMenuItem* m = ItensMenu.value(QStringLiteral("Alterar Data Baixa")))
        m->SetEnabled(linhas && campo("PGTO_CODIGO") > 0);
    // Needs both a cheque amount and a payment code: 150.00 in VL_REC_CHEQUE with PGTO_CODIGO 0
    // leaves the entry disabled.
    if (TMenuItem* m = ItensMenu.value(QStringLiteral("* Visualizar Cheques *")))
        m->SetEnabled(linhas && campo("VL_REC_CHEQUE") > 0 && campo("PGTO_CODIGO") > 0);
}

void TcadConsultaPagarF::Lancar()
{
    TcadContasReceberF entry(nullptr, db_);
    // The mode and the salary values must be in place before ShowModal, which returns only once
    // the form is closed.
    entry.ReceivableMode = false;
    entry.SalaryEntryMode = SalaryEntryMode;
    entry.SalaryAmount = SalaryAmount;
    entry.SalaryDate = SalaryDate.ToDouble();
    entry.SalaryEmployeeCode = SalaryEmployeeCode;
    entry.ShowModal();
    // Runs however the form was closed, so anything saved there shows at once.
    Filtrar();
}

// Reads the selected instalments, offers their common values in the dialog and writes only the
// fields marked there to all of them.
void TcadConsultaPagarF::AlterarInformacoes()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("ALTERAR PARCELA PAGAR"))) return;
    // Each selected instalment as stored now: what they share fills the template.
    QList<A::TAlvo> alvos;
    QList<A::TParcela> lidas;
    for (int rec : Selecao()) {
        // Each target keeps its row together with the values read from the database; the same
        // values also go to lidas for the comparison.
        const A::TAlvo a{Linha(rec), A::Le(*db_, Linha(rec).Chave)};
        alvos << a;
        lidas << a.Lida;
    }
    const QMap<A::TCampo, QVariant> comuns = A::Comuns(lidas);
    TcadAlteraPagarF d(this, db_);
    d.Prepare();
    d.Prefill(comuns);
    // A field that the instalments do not share is missing from the map, and value() then gives a
    // null QVariant. Only a shared code is looked up for its text.
    if (!comuns.value(A::TCampo::Veiculo).isNull())
        d.SetVehicleText(TcadAlteraPagarF::VehicleText(*db_, comuns.value(A::TCampo::Veiculo).toInt()));
    if (!comuns.value(A::TCampo::PlanoContas).isNull())
        d.SetAccountText(TcadAlteraPagarF::AccountText(*db_, comuns.value(A::TCampo::PlanoContas).toInt()));
    d.BatchMode = true;
    d.ShowModal();
    const QMap<A::TCampo, QVariant> novos = d.MarkedValues();
    // Nothing marked, or a dialog left without confirming, ends here with no write and no reload.
    if (novos.isEmpty() || !d.Confirmed) return;
    try {
        // Operador() is evaluated while "fim" is still alive, so the authoriser found by Direito
        // reaches the write.
        A::Aplica(*db_, alvos, novos, Operador(), dadosF ? dadosF->UserLogin : QString());
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    Filtrar();
}

void TcadConsultaPagarF::AlterarVencimento()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("ALTERAR VENCIMENTO PAGAR"))) return;
    // The row under the cursor only, whatever the selection.
    TalteraVencimentoF d(this, db_, Linha(qryReceber->RecNo() - 1));
    d.ShowModal();
    Filtrar();
}

void TcadConsultaPagarF::AbrirOrigem()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TField* seq = qryReceber->FieldByName(QStringLiteral("NR_SEQ"));
    TField* nota = qryReceber->FieldByName(QStringLiteral("NOTA_FISCAL"));
    // Null becomes 0, which the "> 0" tests treat as no origin. Both numbers are read before the
    // cheque form opens, because the Filtrar after it reloads the list they come from.
    const int nrSeq = seq->IsNull() ? 0 : seq->AsInteger();
    const int notaFiscal = nota->IsNull() ? 0 : nota->AsInteger();
    // Does not end the method: an instalment with both numbers shows its cheque first and then
    // goes on to its purchase.
    if (nrSeq > 0) {
        TcadLancaChequesF cheque(nullptr, db_);
        cheque.PrepareReadOnly(nrSeq);
        cheque.ShowModal();
        Filtrar();
    }
    if (notaFiscal <= 0 || !principalF) return;
    // A number without a row in VENDA ends quietly instead of opening the sale screen on nothing.
    if (db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?"), {notaFiscal}).toInt() == 0)
        return;
    // The request travels through principalF, so it must be complete before either Open below.
    principalF->OpenDocumentRequest = true;
    principalF->OpenAsPurchase = true;
    principalF->OpenDocumentNumber = notaFiscal;
    if (OpenedFromSale) {
        // The sale screen lies underneath: it loads the purchase and the console gives way.
        PrincipalScreens::Open(QStringLiteral("TcadVendaF.Reload"), *principalF);
        Close();
        return;
    }
    if (!PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF)) {
        // The screen did not open, so the request is withdrawn; left set, it would still be
        // pending when a sale screen is opened later.
        principalF->OpenDocumentRequest = false;
        MessageDlg(QStringLiteral("A tela \"Venda\" ainda não está disponível."), mtInformation, {mbOK});
    }
}
