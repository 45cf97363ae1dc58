// The console's vouchers on the station's receipt printer and the verified mark of a contract.

#include "core/DadosU.h"
#include "leisure/club/cadContratoClubeU.h"
#include "leisure/club/cadContratoClubeVales.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/Dialogs.h"

namespace {

namespace R = cadContratoClubeRules;
namespace V = cadContratoClubeVales;
using R::TAction;

// Prints the console's charge vouchers, one at a time or for the whole family, and sets or clears
// the verified mark of a contract. Both print paths select the station's printer first, build a
// voucher from the shared Head, print it through PrintTwice and pass any error to Report. The mark
// is written straight to the contract table, after which the contracts are read again.
QString StationPrinter()
{
    if (!dadosF || !dadosF->qryECF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return {};
    TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_IMPRESSORA_NFCE"));
    return f ? f->AsString().trimmed() : QString();
}

V::THead Head(TcadContratoClubeF& console)
{
    V::THead h;
    h.LogoFile = V::LogoFile();
    h.Now = console.Now();
    h.Login = dadosF ? dadosF->UserLogin : QString();
    h.Footer = V::FooterText();
    return h;
}

std::optional<rtl::Currency> ValueOf(TDataSet* q)
{
    if (!q->Active() || q->IsEmpty()) return std::nullopt;
    TField* f = q->FindField(QStringLiteral("VL_PARCELA"));
    // No value stays apart from a value of zero. The float is rounded to the 4 decimals that
    // Currency keeps, so a stored 12.3 does not carry binary noise into it.
    if (!f || f->IsNull()) return std::nullopt;
    return rtl::Currency(rtl::RoundDecimals(f->AsFloat(), 4));
}

void Report(const QString& error)
{
    if (!error.isEmpty()) ShowMessage(QStringLiteral("O vale não foi impresso: ") + error);
}

void Single(TcadContratoClubeF& console, V::TKind kind)
{
    // The kind picks the list the value comes from, but the name is the current member's for all
    // three, so the members list must have a row even for a card or a screening.
    TDataSet* list = kind == V::TKind::Entrada       ? console.qryDependentes
                     : kind == V::TKind::Carteirinha ? console.qryCarteirinha
                                                     : console.qryTriagem;
    if (!console.qryDependentes->Active() || console.qryDependentes->IsEmpty()) return;
    const QString name = console.qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    V::SelectReceiptPrinter(StationPrinter());
    Report(V::PrintTwice(V::SingleVoucher(Head(console), kind, name, ValueOf(list))));
}

void PrintAll(TcadContratoClubeF& console, bool myOnly)
{
    console.MyChargesOnly = myOnly;
    if (console.CurrentHolder < 0) return;
    V::SelectReceiptPrinter(StationPrinter());
    // Built once, so the family's vouchers all carry the same time.
    const V::THead head = Head(console);
    for (R::TView view : {R::TView::Dependentes, R::TView::Convidados, R::TView::Parente}) {
        console.ViewClick(view);
        QList<V::TMember> members;
        // A failed read skips this view only, and the other views are still printed.
        if (!console.Guarded(view == R::TView::Dependentes ? 45 : 46,
                             [&] { members = V::FamilyCharges(*dadosF->Dados, console.CurrentHolder, view); }))
            continue;
        const V::TFamilyVoucher v =
            V::FamilyVoucher(head, view, members, console.MyChargesOnly, dadosF ? dadosF->UserCode : 0);
        // With totals of 80 for dependants, 0 for guests and 25 for relatives, two vouchers are
        // printed and the guests get none.
        if (v.Total > rtl::Currency()) Report(V::PrintTwice(v.Voucher));
    }
}

// The verified mark: a contract change, so it asks the right to change contracts.
void Verified(TcadContratoClubeF& console, bool verified)
{
    const auto rows = console.CurrentRows();
    if (rows.ContractKey <= 0) return;
    if (!console.AutorizaAcesso(QStringLiteral("usuarios_contrato_alterar"))) return;
    // Not verified is stored as null, not 0, so a condition on contratoclub_conferido=0 would not
    // find these contracts.
    data::CachedExec(*dadosF->Dados,
                     verified ? QStringLiteral("update cad_contratoclub set contratoclub_conferido=1 "
                                               "where contratoclub_codigo=?")
                              : QStringLiteral("update cad_contratoclub set contratoclub_conferido=null "
                                               "where contratoclub_codigo=?"),
                     {rows.ContractKey});
    // Reopened so that the new mark is read from the table. The cursor ends on the holder's first
    // contract, which need not be the one just marked.
    console.qryContratos->Close();
    console.qryContratos->ParamByName(QStringLiteral("pTitular")).SetAsInteger(console.CurrentHolder);
    console.qryContratos->Open();
    console.qryContratos->First();
    ShowMessage(verified ? QStringLiteral("Marcado como Conferido!") : QStringLiteral("Marcado como não Conferido!"));
}

} // namespace

namespace cadContratoClubeValesScreens {

void RegisterActions()
{
    namespace A = cadContratoClubeActions;
    // Tests the form at each run, so these actions can be registered before it exists.
    auto on = [](TAction action, std::function<void(TcadContratoClubeF&)> run) {
        A::Register(action, [run] {
            if (cadContratoClubeF) run(*cadContratoClubeF);
        });
    };
    on(TAction::AcessoPagoImprimir, [](TcadContratoClubeF& c) { Single(c, V::TKind::Entrada); });
    on(TAction::ImprimirCobrancaCarteirinha, [](TcadContratoClubeF& c) { Single(c, V::TKind::Carteirinha); });
    on(TAction::ImprimirCobrancaTriagem, [](TcadContratoClubeF& c) { Single(c, V::TKind::Triagem); });
    on(TAction::ImprimirTudoTodos, [](TcadContratoClubeF& c) { PrintAll(c, false); });
    on(TAction::ImprimirTudoMeu, [](TcadContratoClubeF& c) { PrintAll(c, true); });
    on(TAction::ConferidoSim, [](TcadContratoClubeF& c) { Verified(c, true); });
    on(TAction::ConferidoNao, [](TcadContratoClubeF& c) { Verified(c, false); });
}

} // namespace cadContratoClubeValesScreens
