// The console's title transfer, refund of advance credit, entries registered by hand, the members'
// tickets and their marks, and the two receive buttons.

#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "leisure/club/cadContratoClubeU.h"
#include "leisure/club/cadContratoClubeVales.h"
#include "leisure/club/cadIngressoU.h"
#include "leisure/club/cadTriagemU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

namespace {

namespace R = cadContratoClubeRules;
namespace V = cadContratoClubeVales;
using R::TAction;

// Handles title transfers, credit refunds, entries registered by hand and ticket marks for the
// console's members. Members copies the chosen grid rows into TMemberRow values, and an action
// with dialogs goes through them before it writes, so a cancelled window leaves the data as it
// was. The transfer borrows VerificaCadastro from the people actions and reads ExistingRow after
// it. The refund checks right and credit, writes, and only then prints the receipts and opens the
// drawer.
TDatabase& Db() { return *dadosF->Dados; }

// A missing, closed or empty query and a missing column all give an empty text, so a comparison
// with S fails and a printer name counts as not set.
QString ModuleText(TDataSet* q, const char* column)
{
    if (!q || !q->Active() || q->IsEmpty()) return {};
    TField* f = q->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

R::TWriter Writer(TcadContratoClubeF& console)
{
    const auto c = ClubFeeContext(console.Now());
    return {c.User, c.Ecf, c.Now};
}

void Attention(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

// A copy of one grid row, still good after the cursor moves or the list is reopened. Row is the
// membership key, used for the ticket marks; Person is the customer code, used for entries and
// refunds.
struct TMemberRow {
    int Row = 0;
    int Person = 0;
    QString Name;
};
// The rows of the members grid an action takes: the selected ones, or the current one when fewer
// than `least` are selected.
QList<TMemberRow> Members(TcadContratoClubeF& console, size_t least)
{
    QList<TMemberRow> out;
    TDataSet* q = console.qryDependentes;
    if (!q->Active() || q->IsEmpty()) return out;
    auto take = [&] {
        out << TMemberRow{q->FieldByName(QStringLiteral("DEPENDENTESCLUB_CODIGO"))->AsInteger(),
                          q->FieldByName(QStringLiteral("COD_CLIENTE_DEP"))->AsInteger(),
                          q->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString()};
    };
    const std::vector<int> selected = console.grdDependentes->SelectedRows();
    // With least at 2, one selected row still gives the current row and two give both; with 1, a
    // single selected row is enough. No selection reaches SIZE_MAX, so those callers get the
    // current row alone.
    if (selected.size() < least) {
        take();
        return out;
    }
    const int current = q->RecNo();
    // Controls are off while the cursor walks the selection, so the grid does not follow it, and
    // the old record is restored before they come back on. Grid indexes start at 0 and RecNo at 1:
    // index 3 is record 4.
    q->DisableControls();
    for (int index : selected) {
        q->SetRecNo(index + 1);
        take();
    }
    q->SetRecNo(current);
    q->EnableControls();
    return out;
}

void RegistrarAcesso(TcadContratoClubeF& console)
{
    // An entry lets the person in: it asks the right to register entries.
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_ACESSOS"))) return;
    const QList<TMemberRow> rows = Members(console, SIZE_MAX);
    if (rows.isEmpty()) return;
    if (MessageDlg(QStringLiteral("Registrar acesso à ") + rows.first().Name + QStringLiteral("?"), mtInformation,
                   {mbYes, mbNo}, QStringLiteral("Informação")) != mrYes)
        return;
    // The entry is registered for the customer, not the membership row, and the view being shown
    // goes along with it.
    R::RegisterAccess(Db(), rows.first().Person, console.View, console.Now(), dadosF->UserCode);
    Attention(QStringLiteral("Registrado com sucesso!"));
}

void TransferirTitulo(TcadContratoClubeF& console)
{
    const QList<TMemberRow> rows = Members(console, SIZE_MAX);
    if (rows.isEmpty()) return;
    const TMemberRow old = rows.first();
    int person = -1;
    {
        TcadBuscaClienteF lookup(&console, dadosF->Dados);
        lookup.ShowModal();
        person = lookup.CustomerCode;
    }
    // Stored even when nobody was picked, so a cancelled lookup does not leave an earlier person
    // on the console.
    console.ChosenPerson = person;
    if (person < 0) return;
    rtl::Currency fee;
    {
        TcadAcessoPagoF dialog(&console);
        dialog.TransferMode = true;
        dialog.CustomerCode = person;
        dialog.Clock = console.Clock;
        dialog.ShowModal();
        // Without Granted the transfer ends with nothing written. The fee has to be read inside
        // this block, while the dialog still exists.
        if (!dialog.Granted) return;
        fee = dialog.Value();
    }
    console.GuestInclusion = false;
    // Fills ExistingRow for the new person, used in the transfer below. It may ask for the
    // supervisor when he is a guest who came before today, and -2 ends the transfer.
    if (cadContratoClubePessoas::VerificaCadastro(console, person) == -2) return;
    QString kinship;
    console.AskUpper(QStringLiteral("Parentesco"), QStringLiteral("Grau de parentesco"), kinship);
    // The role change is told from the row as it was.
    R::TMembershipRow before;
    console.Guarded(56, [&] { before = R::FirstMembership(Db(), person); });
    R::TTransfer t;
    t.Holder = console.CurrentHolder;
    t.OldRow = old.Row;
    t.OldPerson = old.Person;
    t.NewPerson = person;
    t.ExistingRow = console.ExistingRow;
    t.Kinship = kinship;
    t.Fee = fee;
    const auto written = R::TransferTitle(Db(), t, Writer(console));
    // The console goes to the dependants whether or not the write succeeded; the role change and
    // the success are told only when it did.
    console.ViewClick(R::TView::Dependentes);
    if (!console.ReportAction(written.Action, QStringLiteral("Não foi possível transferir o título."))) return;
    if (const QString m = R::RoleChangeMessage(before, false); !m.isEmpty()) ShowMessage(m);
    Attention(QStringLiteral("Transferido com sucesso!"));
}

void EmitirIngresso(TcadContratoClubeF& console)
{
    // Members puts the cursor back, so the Member read below is the current row's customer even
    // when several names are listed.
    const QList<TMemberRow> rows = Members(console, 2);
    if (rows.isEmpty()) return;
    bool printed = false;
    {
        TcadIngressoF tickets(&console, dadosF->Dados);
        for (const TMemberRow& r : rows) tickets.ListBox1->Items().Add(r.Name);
        tickets.TicketMode = true;
        // The movements carry the current member.
        tickets.Member = console.qryDependentes->FieldByName(QStringLiteral("COD_CLIENTE_DEP"))->AsInteger();
        tickets.Printed = false;
        tickets.ShowModal();
        printed = tickets.Printed;
    }
    // Marks are set only after the window reports a print; closing it without one leaves them as
    // they were.
    if (!printed) return;
    QList<int> keys;
    for (const TMemberRow& r : rows) keys << r.Row;
    R::MarkTickets(Db(), keys, true);
    console.OpenMembers(46);
}

void NaoImpresso(TcadContratoClubeF& console)
{
    // Chooses rows exactly as EmitirIngresso does, so the same selection can have its marks taken
    // back.
    const QList<TMemberRow> rows = Members(console, 2);
    if (rows.isEmpty()) return;
    QList<int> keys;
    for (const TMemberRow& r : rows) keys << r.Row;
    R::MarkTickets(Db(), keys, false);
    ShowMessage(QStringLiteral("Macado(s) como não impresso!"));
    console.OpenMembers(46);
}

// Opens the ticket window without names, member or TicketMode, and sets no marks afterwards.
void EmitirIngressoCarteirinha(TcadContratoClubeF& console)
{
    TcadIngressoF tickets(&console, dadosF->Dados);
    tickets.ShowModal();
}

// Anything but S, a closed user query included, counts as not holding the right, so in doubt
// DevolverCredito asks for the keypad.
bool UserHolds(const char* column) { return ModuleText(dadosF->qryUsuarios, column) == QLatin1String("S"); }

void DevolverCredito(TcadContratoClubeF& console)
{
    rtl::Currency amount;
    {
        TcadAlterarVlrReceberF value(&console);
        value.ShowModal();
        if (!value.Confirmado) return;
        amount = value.Valor;
    }
    if (amount <= rtl::Currency()) return;
    QList<QPair<int, QString>> people;
    for (const TMemberRow& r : Members(console, 1)) people << qMakePair(r.Person, r.Name);
    if (people.isEmpty()) return;
    // Cash leaves the drawer: whoever does not hold the cash right needs the supervisor.
    if (!UserHolds("CAIXA")) {
        TSenhaTecladoF keypad(&console);
        keypad.Permission = QStringLiteral("CAIXA");
        keypad.RequestText = QStringLiteral("DEVOLUÇÃO DE CRÉDITO");
        keypad.ShowModal();
        if (keypad.Refused) return;
    }
    // The amount is per person, not shared out: with 30 for two people holding 50 and 40, the
    // receipts show 20 and 10 left. If the second held 20, one person short would stop the refund
    // for both. The credits are read before the write because the receipts start from the balance
    // as it was.
    const QList<R::TRefundPerson> credits = R::RefundCredits(Db(), people);
    if (const auto shortOne = R::ShortOfCredit(credits, amount)) {
        Attention(QStringLiteral("Saldo indisponível para") + QLatin1Char('\n') + shortOne->Name);
        return;
    }
    const R::TActionResult result = R::Refund(Db(), credits, amount, dadosF->DepartmentCode, Writer(console));
    if (!console.ReportAction(result, QStringLiteral("Não foi possível devolver o crédito."))) return;

    // Each person refunded gets his receipt.
    const QString station = ModuleText(dadosF->qryECF, "ECF_IMPRESSORA_NFCE").trimmed();
    TPrinter& printer = ::Printer();
    // Switches only when the station names a printer other than the selected one, upper and lower
    // case being equal; with no name the selected one stays.
    if (!station.isEmpty() && printer.PrinterName().toUpper() != station.toUpper()) printer.SetPrinterByName(station);
    dadosF->PositionEmpresa();
    const QString trade = ModuleText(dadosF->qryEmpresa, "FANTASIA");
    const QString phone = ModuleText(dadosF->qryEmpresa, "TELEFONE");
    V::THead head;
    head.LogoFile = V::LogoFile();
    head.Now = console.Now();
    head.Login = dadosF->UserLogin;
    head.Footer = V::FooterText();
    const bool twice = R::ReadClubProfiles(Db(), dadosF->CompanyCode).A;
    for (const R::TRefundPerson& p : credits) {
        const V::TVoucher receipt = V::RefundReceipt(head, trade, phone, p.Name, amount, p.CreditBefore - amount);
        // The refund is already written at this point, so a printing error is shown and the loop
        // goes on with the next copy or person.
        for (int copy = 0; copy < (twice ? 2 : 1); ++copy)
            if (const QString error = V::Printer()(receipt, QStringLiteral("RECIBO")); !error.isEmpty())
                ShowMessage(QStringLiteral("O recibo não foi impresso: ") + error);
    }
    // The drawer hanging on the fiscal printer opens with it.
    if (ModuleText(dadosF->qryECF, "ECF_GAVETAFISCAL") != QLatin1String("S"))
        if (auto& open = cadContratoClubeTituloScreens::OpenDrawer()) open();
    Attention(QStringLiteral("Dinheiro devolvido com sucesso!"));
}

// Both buttons open the receivables console on the user and today.
void ReceberDoDia(TcadContratoClubeF& console)
{
    // Needs no member row, and reloads nothing on the console afterwards.
    if (!console.MayReceive()) return;
    TcadConsultaReceberF receivables(&console, dadosF->Dados);
    receivables.MovimentoDoDia = true;
    receivables.ShowModal();
}

} // namespace

namespace cadContratoClubeTituloScreens {

// Hands out a reference to the stored function, so other code can replace how the drawer opens or
// empty it; the refund tests for an empty one before calling. The default switches on Timer1 of
// principalF and does nothing when either is missing.
std::function<void()>& OpenDrawer()
{
    static std::function<void()> open = [] {
        if (principalF && principalF->Timer1) principalF->Timer1->SetEnabled(true);
    };
    return open;
}

void RegisterActions()
{
    namespace A = cadContratoClubeActions;
    // The form is tested at each run, so an action fired with no console is ignored.
    auto on = [](TAction action, std::function<void(TcadContratoClubeF&)> run) {
        A::Register(action, [run] {
            if (cadContratoClubeF) run(*cadContratoClubeF);
        });
    };
    on(TAction::RegistrarAcesso, RegistrarAcesso);
    on(TAction::TransferirTitulo, TransferirTitulo);
    on(TAction::EmitirIngresso, EmitirIngresso);
    on(TAction::NaoImpresso, NaoImpresso);
    on(TAction::EmitirIngressoCarteirinha, EmitirIngressoCarteirinha);
    on(TAction::DevolverCredito, DevolverCredito);
    on(TAction::ReceberPorUsuario, ReceberDoDia);
    on(TAction::ReceberPorCliente, ReceberDoDia);
}

} // namespace cadContratoClubeTituloScreens
