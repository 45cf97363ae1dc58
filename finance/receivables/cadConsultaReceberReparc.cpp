// The receivables console's renegotiation entries: "Re&parcelamento" opens the plan dialog on the
// selected open instalments, "Desfa&zer Reparcelamento" undoes the current row's renegotiation.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReparcelamentoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// A missing field and a null both give 0, so callers can't tell either from a stored zero.
int Inteiro(TQuery* q, const char* field)
{
    TField* f = q->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

void TcadConsultaReceberF::Reparcelamento1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    // The keypad is asked only when the user lacks the right, and a true answer from it ends the
    // click.
    if (!Direito(QStringLiteral("EXCLUIR_RECEBER")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("REPARCELAMENTO")))
        return;
    const QList<ReceberDesfazerRules::TLinhaVista> linhas = LinhasSelecionadas();
    for (const ReceberDesfazerRules::TLinhaVista& v : linhas)
        if (v.Baixada || v.Excluida) {
            // One settled or deleted row refuses the whole selection, before the dialog opens.
            MessageDlg(QString::fromUtf8(ReparcelamentoRules::kSomenteAbertas), mtInformation, {mbOK});
            return;
        }
    // The references in selection order.
    QStringList refs;
    // Reading the references moves the query's current record, so its position is kept and put
    // back; the customer, department and sector below are read from that restored row.
    const int keep = qryReceber->RecNo();
    for (int r : suiDBGrid1->SelectedRows()) {
        // Grid rows count from 0 and records from 1: selected row 0 is record 1.
        qryReceber->SetRecNo(r + 1);
        refs << qryReceber->FieldByName(QStringLiteral("NF"))->AsString();
    }
    qryReceber->SetRecNo(keep);
    // The two amounts handed to the dialog are read from the label captions, so this call has to
    // stay ahead of them.
    Soma();
    ReparcelamentoRules::TContexto c;
    c.Usuario = dadosF ? dadosF->UserCode : 0;
    c.CodCliente = Inteiro(qryReceber, "COD_CLIENTE");
    c.CodDepartamento = Inteiro(qryReceber, "COD_DEPARTAMENTO");
    c.CodSetor = Inteiro(qryReceber, "COD_SETOR");
    c.Agora = rtl::Now();
    // The amount is the caption's text after its first blank.
    auto amount = [](TLabel* l) { return CaixaRules::TypedAmount(l->Caption().section(QLatin1Char(' '), 1)); };
    TcadReparcelamentoF d(this, db_, c, linhas, refs, amount(lblSelBruto), amount(lblSelLiqui));
    d.ShowModal();
    if (d.Confirmado) VoltarPara(0);
}

// Works on the current row alone, whatever is selected in the grid, and asks for confirmation
// after the permission check.
void TcadConsultaReceberF::DesfazerReparcelamento1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (!Direito(QStringLiteral("EXCLUIR_RECEBER")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("DESFAZER REPARCELAMENTO")))
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer reparcelamento?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    try {
        ReparcelamentoRules::Desfaz(*db_, ReparcelamentoRules::TModo::Receber, Inteiro(qryReceber, "REC_CODIGO"));
    } catch (const rtl::Exception& e) {
        // On failure the message is shown and the list isn't reloaded.
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    VoltarPara(0);
}
