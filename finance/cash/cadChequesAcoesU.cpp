/*
 * Runs the entries of the cheque console: it checks that an entry can be used, asks for the right
 * and the answers through THooks, calls the writes of ChequeAcoesRules and has the list filtered
 * again. Install binds the console's callbacks and buttons to this code; from there Run takes an
 * entry, reads the current row of qryCheques and either opens a registered dialog or acts
 * directly. The dialogs receive their input through two program-wide objects, CurrentHandOver and
 * CurrentEntryForm, which are filled just before PrincipalScreens::Open and emptied once it
 * returns. Visualizar builds the report request from the console's filters and last statement.
 */
#include "finance/cash/cadChequesAcoesU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadDepositadoU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/ChequesRules.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/relChequesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace cadChequesAcoesU {

using namespace cadChequesRules;

namespace {

inline const QString kMovimenta = QStringLiteral("MOVIMENTA_CHEQUES");
inline const QString kExcluir = QStringLiteral("EXCLUIR_CHEQUES");

// Who acts, when and on which ECF, gathered at the moment of the write. Without dadosF the time
// alone is filled in and the other members keep their defaults.
ChequeAcoesRules::TContext Context(const TcadChequesF& console)
{
    ChequeAcoesRules::TContext c;
    c.Now = console.Clock ? console.Clock() : rtl::Now();
    if (dadosF) {
        c.Usuario = dadosF->UserCode;
        // With no authorising user the logged user counts as the one who authorised:
        // AuthorisingUserCode 0 and UserCode 7 give Autorizou 7.
        c.Autorizou = dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode;
        // Ecf stays at its default unless the query is open, has a row and holds a non-null
        // ECF_CODIGO.
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                c.Ecf = f->AsInteger();
    }
    return c;
}

// The current cheque as listed; nullopt with no list or an empty one.
std::optional<ChequeAcoesRules::TListed> Listed(const TcadChequesF& console)
{
    TQuery* q = console.qryCheques;
    if (!q->Active() || q->IsEmpty()) return std::nullopt;
    ChequeAcoesRules::TListed l;
    l.NrSeq = q->FieldByName(QStringLiteral("NR_SEQ"))->AsInteger();
    l.Status = q->FieldByName(QStringLiteral("STATUS"))->AsString();
    return l;
}

// Shows a refusal and stays silent on success; an entry that wants a success message sends it
// itself, as eRetornou does.
void Report(const THooks& h, const ChequeAcoesRules::TResult& r)
{
    if (!r.Ok() && h.Inform) h.Inform(r.Refusal);
}

} // namespace

ChequeAcoesRules::THandOver& CurrentHandOver()
{
    // One object for the whole program, created at the first call. Callers get a reference, so a
    // dialog sees what Run stored, and a nested status entry would overwrite it.
    static ChequeAcoesRules::THandOver h;
    return h;
}

ChequeAcoesRules::TEntryForm& CurrentEntryForm()
{
    static ChequeAcoesRules::TEntryForm f;
    return f;
}

namespace {

// The entry form on what the console prepared, then the list again.
void OpenEntryForm(TcadChequesF& console, const ChequeAcoesRules::TEntryForm& f)
{
    if (!principalF) return;
    // The form finds its input here while Open runs. Resetting it afterwards keeps a later opening
    // from starting with this cheque.
    CurrentEntryForm() = f;
    if (f.NovoEmpresa) principalF->OwnChequeEntry = true; // the form reads it and clears it on closing
    PrincipalScreens::Open(ChequeAcoesRules::kEntryForm, *principalF);
    CurrentEntryForm() = {};
    console.Filtrar();
}

} // namespace

void LancarEmpresa(TcadChequesF& console, TDatabase& db)
{
    // Tested before NextNrSeq, so no sequence number is asked for when the form cannot open.
    if (!PrincipalScreens::Available(ChequeAcoesRules::kEntryForm)) return;
    const rtl::TDateTime today = console.Clock ? console.Clock() : rtl::Now();
    OpenEntryForm(console, ChequeAcoesRules::NewOwnCheque(ChequesRules::NextNrSeq(db), today));
}

bool Available(TEntry e)
{
    // An entry with a status dialog depends on that dialog's registration alone; the switch below
    // sees just the entries without one.
    if (const QString d = ChequeAcoesRules::StatusDialog(e); !d.isEmpty()) return PrincipalScreens::Available(d);
    switch (e) {
    case eAlterar: return PrincipalScreens::Available(ChequeAcoesRules::kEntryForm);
    case eCompensarSemMov:
    case eDepositado:
    case eRetornou:
    case eMarcacao1:
    case eMarcacao2:
    case eMarcacao3:
    case eLimparMarcacao:
    case eExcluir: return true;
    default: // their dialogs come with the payables
        return false;
    }
}

QString RightOf(TEntry e)
{
    if (e == eExcluir) return kExcluir;
    if (e == eCompensarSemMov || e == eDepositado || e == eRetornou || !ChequeAcoesRules::StatusDialog(e).isEmpty())
        return kMovimenta;
    // Changing a cheque and setting or clearing a mark need no right; the empty string tells Run
    // to skip the question and ActionLocked not to lock.
    return QString();
}

// The order is availability, right, then the entry itself. An early return leaves the list as it
// was; the paths that reach a dialog or a write end in a new filtering.
void Run(TcadChequesF& console, TDatabase& db, const THooks& h, TEntry e)
{
    if (!Available(e)) return;
    // A missing Authorize hook counts as a refusal for an entry that needs a right.
    if (const QString right = RightOf(e); !right.isEmpty() && !(h.Authorize && h.Authorize(right))) return;
    const rtl::TDateTime now = console.Clock ? console.Clock() : rtl::Now();

    if (const QString dialog = ChequeAcoesRules::StatusDialog(e); !dialog.isEmpty()) {
        TQuery* q = console.qryCheques;
        if (!q->Active() || q->IsEmpty() || !principalF) return;
        TField* banco = q->FieldByName(QStringLiteral("COD_BANCO"));
        TField* rep = q->FieldByName(QStringLiteral("COD_CLIENTE_REPASSADO"));
        // Built from the current row before the loop below moves the cursor. A null bank or
        // recipient goes over as nullopt, which stays distinct from a code 0.
        CurrentHandOver() = ChequeAcoesRules::HandOver(
            e, q->FieldByName(QStringLiteral("NR_CHEQUE"))->AsInteger(),
            banco->IsNull() ? std::nullopt : std::optional<int>(banco->AsInteger()),
            q->FieldByName(QStringLiteral("NR_SEQ"))->AsInteger(),
            q->FieldByName(QStringLiteral("SN_EMPRESA"))->AsString().trimmed() == QLatin1String("S"),
            rep->IsNull() ? std::nullopt : std::optional<int>(rep->AsInteger()), now);
        // Must follow the assignment above, which replaces the whole hand-over and would wipe it.
        // Trimmed so that padding in the column does not count in a comparison.
        CurrentHandOver().ListedStatus = q->FieldByName(QStringLiteral("STATUS"))->AsString().trimmed();
        if (e == eRepassado) {
            // The passing on takes every selected cheque, in the grid's order.
            const std::vector<int> rows = console.suiDBGrid1->SelectedRows();
            // With one selected row Selected stays empty and the hand-over carries just the
            // current cheque.
            if (rows.size() > 1) {
                const int at = q->RecNo();
                for (int r : rows) {
                    // Grid rows count from 0 and record numbers from 1: selected rows 0 and 2 are
                    // read at RecNo 1 and 3.
                    q->SetRecNo(r + 1);
                    CurrentHandOver().Selected.append({q->FieldByName(QStringLiteral("NR_SEQ"))->AsInteger(),
                                                       q->FieldByName(QStringLiteral("STATUS"))->AsString().trimmed()});
                }
                // Puts the cursor back on the cheque the hand-over was built from.
                q->SetRecNo(at);
            }
        }
        PrincipalScreens::Open(dialog, *principalF);
        CurrentHandOver() = {}; // the required columns optional again
        console.Filtrar();
        return;
    }
    switch (e) {
    case eAlterar: {
        // No right asked; nothing happens without a current cheque.
        TQuery* q = console.qryCheques;
        if (!q->Active() || q->IsEmpty()) return;
        const int nrSeq = q->FieldByName(QStringLiteral("NR_SEQ"))->AsInteger();
        // The two employee columns come from the table, not from the list; the entry form is told
        // just whether each is filled. No row means the cheque is gone since the list was read,
        // and nothing opens.
        TQuery f(&db);
        f.SQL.SetText(QStringLiteral("SELECT COD_FUNCIONARIO, COD_FUNCIONARIO2 FROM CHEQUES WHERE NR_SEQ = :pSeq"));
        f.ParamByName(QStringLiteral("pSeq")).SetValue(nrSeq);
        f.Open();
        if (f.Eof()) return;
        OpenEntryForm(console,
                      ChequeAcoesRules::ChangeCheque(nrSeq, q->FieldByName(QStringLiteral("NR_CHEQUE"))->AsInteger(),
                                                     !f.Fields(0)->IsNull(), !f.Fields(1)->IsNull()));
        // Returns instead of breaking because OpenEntryForm has already filtered.
        return;
    }
    case eCompensarSemMov: {
        if (!h.Confirm || !h.Confirm(ChequeAcoesRules::kConfirmContinue)) return;
        const std::optional<ChequeAcoesRules::TListed> l = Listed(console);
        if (!l) return;
        Report(h, ChequeAcoesRules::ClearWithoutMovement(db, *l, Context(console)));
        break;
    }
    case eDepositado: {
        const std::optional<ChequeAcoesRules::TListed> l = Listed(console);
        if (!l || !h.Deposit) return;
        // The hook's answer is not needed: the list is filtered again whether or not the dialog
        // saved.
        h.Deposit(*l);
        break;
    }
    case eRetornou: {
        const std::optional<ChequeAcoesRules::TListed> l = Listed(console);
        if (!l || !h.AskDate) return;
        // The dialog is offered the day without its time: 45000.75 becomes 45000. A date that is
        // not confirmed ends the entry with nothing written.
        const std::optional<rtl::TDateTime> data = h.AskDate(std::floor(now));
        if (!data) return;
        const ChequeAcoesRules::TResult r = ChequeAcoesRules::Return(db, *l, *data, Context(console));
        if (r.Ok() && h.Inform) h.Inform(ChequeAcoesRules::kReturned); // after the commit
        Report(h, r);
        break;
    }
    case eMarcacao1:
    case eMarcacao2:
    case eMarcacao3:
    case eLimparMarcacao: {
        const std::optional<ChequeAcoesRules::TListed> l = Listed(console);
        if (!l) return;
        // The mark is the entry's distance from eMarcacao1 plus one, so eMarcacao1 gives 1 and,
        // being next to it, eMarcacao2 gives 2; clearing writes 0. This needs the three entries to
        // stay consecutive in TEntry.
        ChequeAcoesRules::SetMark(db, l->NrSeq, e == eLimparMarcacao ? 0 : 1 + int(e) - int(eMarcacao1));
        break;
    }
    case eExcluir: {
        const std::optional<ChequeAcoesRules::TListed> l = Listed(console);
        if (!l || !h.Confirm || !h.Confirm(ChequeAcoesRules::kConfirmExclude)) return;
        Report(h, ChequeAcoesRules::Exclude(db, *l, Context(console)));
        break;
    }
    default: return;
    }
    // Reached after a refused write too, so the list then shows the cheque's present state.
    console.Filtrar();
}

void Visualizar(TcadChequesF& c, TDatabase& db, const THooks& hooks)
{
    c.btnVisualizar->SetEnabled(false);
    // Filtering comes first because LastStatement is read below; the report then runs the
    // statement of the filters as they stand now.
    c.Filtrar();
    const TFilters f = c.Filters();
    TrelChequesRequest r;
    r.Statement = c.LastStatement;
    r.SortColumn = c.SortColumn;
    r.MostrarConta = c.chkMostrarConta->Checked();
    r.Agrupar = c.chkAgrupar->Checked();
    r.Juros = c.chkJuros->Checked();
    r.Boxes = {f.Vencidos, f.AVencer, f.Compensados, f.ACompensar, f.Repassado};
    r.PreDe = f.PredatadoDe;
    r.PreAte = f.PredatadoAte;
    r.EmiDe = f.EmissaoDe;
    r.EmiAte = f.EmissaoAte;
    r.Funcionario = f.Funcionario;
    r.Now = c.Clock ? c.Clock() : rtl::Now();
    if (dadosF) {
        r.Usuario = dadosF->UserLogin;
        if (dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty()) {
            r.Ramo = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString().trimmed();
            if (TField* img = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM")))
                r.Logo = img->AsString().trimmed();
        }
    }
    // Takes the first row of JUROS, with no order asked.
    r.TaxaCheque = db.QueryValue(QStringLiteral("SELECT FIRST 1 PC_CHEQUE FROM JUROS")).toDouble();
    {
        // The inner block destroys the report before the button is enabled again.
        TrelChequesF report(db, r);
        if (hooks.ShowReport) hooks.ShowReport(report);
        else report.Preview();
    }
    c.btnVisualizar->SetEnabled(true);
}

// ShowReport is left empty, which makes Visualizar preview the report. The hooks keep a reference
// to db, so it must outlive them.
THooks DefaultHooks(TDatabase& db, std::function<rtl::TDateTime()> clock)
{
    THooks h;
    h.Authorize = [](const QString& column) { return principalF && principalF->AutorizaAcesso(column); };
    h.Confirm = [](const QString& text) {
        return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação")) == mrYes;
    };
    h.Inform = [](const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação")); };
    h.AskDate = [](rtl::TDateTime today) -> std::optional<rtl::TDateTime> {
        TcadAlteraDataBancoF f(nullptr);
        f.ReturnDateOnly = true;
        f.edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), today));
        f.ShowModal();
        rtl::TDateTime d = 0;
        // An unreadable date is treated like a cancelled dialog: both give nullopt and eRetornou
        // stops.
        if (!f.Confirmed || !rtl::TryStrToDateTime(f.edtData->Text().trimmed(), d)) return std::nullopt;
        return d;
    };
    h.Deposit = [&db, clock](const ChequeAcoesRules::TListed& cheque) {
        TcadDepositadoF f(nullptr, &db);
        f.NrSeq = cheque.NrSeq;
        f.ListedStatus = cheque.Status;
        f.Clock = clock;
        f.ShowModal();
        return f.Saved;
    };
    h.RegisterReceived = [&db, clock]() {
        TcadChequesRecebidosF f(nullptr, &db);
        // Mode and the inserted row must be in place before ShowModal, because the form reads both
        // when it is shown.
        f.Mode = QStringLiteral("MANUAL");
        f.Clock = clock;
        f.InsertManual();
        f.btnNovoCliente->SetVisible(true);
        f.ShowModal();
    };
    return h;
}

// The callbacks hold references to console and db and their own copies of hooks; both objects must
// live as long as the console can call them.
void Install(TcadChequesF& console, TDatabase& db, THooks hooks)
{
    console.ActionAvailable = [](TEntry e) { return Available(e); };
    console.ActionLocked = [](TEntry e) {
        const QString right = RightOf(e);
        if (right.isEmpty() || !dadosF) return false;
        TQuery* u = dadosF->qryUsuarios;
        TField* f = u->Active() && !u->IsEmpty() ? u->FindField(right) : nullptr;
        // A missing column, an empty user query or a value other than "S" locks the entry. This
        // judges the logged user's own rights, while Run asks Authorize.
        return !(f && f->AsString().trimmed() == QLatin1String("S"));
    };
    console.RunAction = [&console, &db, hooks](TEntry e) { Run(console, db, hooks, e); };
    console.btnVisualizar->SetEnabled(true);
    console.btnVisualizar->OnClick = [&console, &db, hooks](TObject*) { Visualizar(console, db, hooks); };
    console.btnLancarTerceiro->SetEnabled(bool(hooks.RegisterReceived));
    // Evaluated once here, so the entry form has to be registered before Install; ActionAvailable,
    // by contrast, asks again at each call.
    console.btnLancarEmpresa->SetEnabled(PrincipalScreens::Available(ChequeAcoesRules::kEntryForm));
    console.btnLancarEmpresa->OnClick = [&console, &db](TObject*) { LancarEmpresa(console, db); };
    console.btnLancarTerceiro->OnClick = [&console, hooks](TObject*) {
        if (!hooks.RegisterReceived) return;
        hooks.RegisterReceived();
        console.Filtrar();
    };
}

} // namespace cadChequesAcoesU
