// The payables console's actions on the selected instalments: the rights check, "&Excluir" and
// "&Desfazer Pagamento". The screen asks and shows; the writes are PagarDesfazerRules'.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/payables/PagarDesfazerRules.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"

namespace D = PagarDesfazerRules;

namespace {

// The authorising user lasts one action: the next one asks again.
struct TAutorizacaoDaAcao {
    // Because the object is a local of the action, this runs on every way out of it: a refused
    // right, a "no" to the question, a caught error or normal completion.
    ~TAutorizacaoDaAcao()
    {
        if (dadosF) dadosF->AuthorisingUserCode = -1;
    }
};

} // namespace

// Checks one right column of the current user and falls back to the keypad when it is not "S". On
// true, AuthorisingUserCode names who authorised, and the callers pass it on to the write, so this
// must run before it.
bool TcadConsultaPagarF::Direito(const QString& coluna, const QString& titulo)
{
    if (!dadosF) return false;
    // Cleared first, so that a code left from an earlier action cannot count for this one.
    dadosF->AuthorisingUserCode = -1;
    const bool pode = dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
                      dadosF->qryUsuarios->FieldByName(coluna)->AsString() == QLatin1String("S");
    // A true return from the keypad counts as a refusal here. It is asked only when the user's own
    // column does not grant the right.
    if (!pode && PrincipalHooks::Keypad()(coluna, titulo)) {
        dadosF->AuthorisingUserCode = -1;
        return false;
    }
    // Still -1 when the user's own right was enough: user 7 then acts and authorises as 7.
    if (dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    return true;
}

QList<D::TLinha> TcadConsultaPagarF::LinhasSelecionadas()
{
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    // Fewer than two selected rows give way to the cursor row. RecNo counts from 1 and record
    // indexes from 0, so record 5 becomes index 4.
    if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
    QList<D::TLinha> out;
    for (int rec : rows) {
        auto v = [&](const char* n) { return qryReceber->RecordValue(rec, qryReceber->FieldByName(QLatin1String(n))); };
        // The last flag marks an excluded instalment: a null or 0 in USUARIO_EXCLUIU means not
        // excluded.
        out << D::TLinha{v("CD_CONTASPAGAR").toInt(), v("PGTO_CODIGO").toInt(),
                         v("BO_RECEBIDA").toString() == QLatin1String("S"),
                         !v("USUARIO_EXCLUIU").isNull() && v("USUARIO_EXCLUIU").toInt() != 0};
    }
    return out;
}

void TcadConsultaPagarF::Excluir()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    // Declared before the rights check, so that a refusal clears the code as well.
    TAutorizacaoDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("EXCLUIR PARCELA PAGAR"))) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, mbYesNo) != mrYes) return;
    D::TResultado r;
    try {
        r = D::Delete(*db_, LinhasSelecionadas(), {dadosF->UserCode, dadosF->AuthorisingUserCode, rtl::Now()});
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    for (const QString& a : r.Avisos) MessageDlg(a, mtInformation, {mbOK});
    Filtrar();
    MessageDlg(r.Mensagem, mtInformation, {mbOK});
}

void TcadConsultaPagarF::DesfazerPagamento()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TAutorizacaoDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("DESFAZER BAIXA PAGAR"))) return;
    // Read once, before any question, so that the owner check and the undo work on the same rows.
    const QList<D::TLinha> linhas = LinhasSelecionadas();
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(std::max(int(linhas.size()) - 1, 0));
    ProgressBar1->SetPosition(0);
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer pagamentos?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const QString dono = D::UndoOwner(*db_, linhas, dadosF->UserCode);
    if (!dono.isEmpty()) {
        MessageDlg(QStringLiteral("Somente ") + dono + QStringLiteral("\nou administrador pode desfazer esta baixa!"),
                   mtInformation, {mbOK});
        // The code granted by the first check is dropped, as this step needs an authorisation of
        // its own.
        dadosF->AuthorisingUserCode = -1;
        if (PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("DADOS DA EMPRESA"))) return;
        if (dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    }
    D::TResultado r;
    try {
        r = D::Undo(*db_, linhas, {dadosF->UserCode, dadosF->AuthorisingUserCode, rtl::Now()});
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    // Only reached when the undo did not throw; after an error the bar stays at 0.
    ProgressBar1->SetPosition(ProgressBar1->Max());
    for (const QString& a : r.Avisos) MessageDlg(a, mtInformation, {mbOK});
    Filtrar();
    MessageDlg(r.Mensagem, mtInformation, {mbOK});
}
