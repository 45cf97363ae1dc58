// The console's actions on the people of a holder: the three inclusions, the kinship, the
// customer form, the removal, the free day, and every "Receber" of the console.

#include "core/DadosU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "leisure/club/cadContratoClubeU.h"
#include "leisure/club/cadTriagemU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace {

namespace R = cadContratoClubeRules;
using R::TAction;

// Carries out what the operator does to a holder's people, from adding a dependant, relative or
// guest to opening the receivables on one of them. The three inclusions share a chain:
// ChoosePerson leaves ChosenPerson on the console, CheckMembership leaves ExistingRow and at times
// ChargeAuthorised, and Write builds the record from them, so the order must hold. The actions on
// an existing member take their keys from the current grid row, and several reload the list
// afterwards. RegisterActions ties each function to its console action.
bool Sure(const QString& question)
{
    return MessageDlg(question, mtInformation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
}

// Differs from Sure in the warning icon and its own button captions; as there, any answer but
// mrYes counts as no, so closing the box stops the caller.
bool Warned(const QString& question)
{
    return MessageDlg(question, mtWarning, {mbYes, mbNo}, QStringLiteral("Atenção"),
                      {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
}

TDatabase& Db() { return *dadosF->Dados; }

// The moment comes from the console's clock, so a written row carries the same time that the
// console's date checks use.
R::TWriter Writer(TcadContratoClubeF& console)
{
    const auto c = ClubFeeContext(console.Now());
    return {c.User, c.Ecf, c.Now};
}

// Gives 0 for a closed or empty dataset, a missing field and a null alike, so callers test for <=
// 0 instead of checking first that a row is there.
int Integer(TDataSet* q, const char* field)
{
    if (!q->Active() || q->IsEmpty()) return 0;
    TField* f = q->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The holder check and the person lookup shared by the inclusions; the person, or -1.
int ChoosePerson(TcadContratoClubeF& console)
{
    // Cleared first, so that a refusal for want of a holder does not leave the person of an
    // earlier action on the console.
    console.ChosenPerson = -1;
    if (console.CurrentHolder < 0) {
        console.qryDependentes->Close();
        ShowMessage(QStringLiteral("Favor informar o titular!"));
        console.edtTitular->SetFocus();
        return -1;
    }
    TcadBuscaClienteF lookup(&console, dadosF->Dados);
    lookup.ShowModal();
    console.ChosenPerson = lookup.CustomerCode;
    return console.ChosenPerson < 0 ? -1 : console.ChosenPerson;
}

// The question asked when the person already has a membership row; false stops.
bool ExistingMembershipAccepted(TcadContratoClubeF& console, int person, int site)
{
    R::TMembershipRow row;
    // When the read fails there is no row to ask about, so the inclusion goes on; CheckMembership
    // reads the membership again before anything is written.
    if (!console.Guarded(site, [&] { row = R::NewestMembership(Db(), person); })) return true;
    return !row.Found || Sure(R::ExistingMembershipQuestion(row));
}

// VerificaCadastro: the existing row, and the supervisor for a guest who came before today.
// Answers 0, or -2 when the inclusion stops.
int CheckMembership(TcadContratoClubeF& console, int person)
{
    // Must run before Write, which takes ExistingRow from here: -1 for a person with no
    // membership, otherwise the key of the row found. On -2 ExistingRow keeps its earlier value,
    // so callers have to stop there.
    R::TMembershipRow row;
    console.Guarded(47, [&] { row = R::FirstMembership(Db(), person); });
    if (!row.Found) {
        console.ExistingRow = -1;
        return 0;
    }
    // Only a row held as a guest can need the supervisor. Days are compared without the hour: an
    // entry at 23:50 yesterday asks at 00:10 today, one from this morning does not, and a guest
    // with no entry passes straight on.
    if (row.Convidado == 1) {
        std::optional<rtl::TDateTime> entry;
        console.Guarded(48, [&] { entry = R::LatestEntry(Db(), person); });
        if (entry && rtl::DateOf(*entry) < rtl::DateOf(console.Now())) {
            if (!Warned(R::ReturningGuestQuestion(row.HolderName, *entry))) return -2;
            if (!console.SupervisorPassword(49)) {
                console.ChargeAuthorised = false;
                return -2;
            }
            // IncluirConvidado reads this flag to skip its age and limit steps and to charge the
            // guest. A person who needs no password leaves it as it was.
            console.ChargeAuthorised = true;
        }
    }
    console.ExistingRow = row.Key;
    return 0;
}

// Remanejar: tells the operator the person changes between guest and dependant.
void Remanejar(TcadContratoClubeF& console, int person)
{
    // Has to run before Write, because it compares the stored row with the role now asked for, and
    // the write may change that row. The action must have set GuestInclusion by then.
    R::TMembershipRow row;
    console.Guarded(56, [&] { row = R::FirstMembership(Db(), person); });
    const QString message = R::RoleChangeMessage(row, console.GuestInclusion);
    if (!message.isEmpty()) ShowMessage(message);
}

// The common last step of the inclusions. The action fills in kinship, guest flag and charge;
// holder, person and existing row come from the console and must belong to this run. The view and
// the list are refreshed even after a failed write, as the answer of ReportAction is not tested.
void Write(TcadContratoClubeF& console, R::TInclusion in, R::TView view)
{
    in.Holder = console.CurrentHolder;
    in.Person = console.ChosenPerson;
    in.ExistingRow = console.ExistingRow;
    in.Price = console.FeeValue(QStringLiteral("Parente:"));
    const auto written = R::WriteInclusion(Db(), in, Writer(console));
    console.ReportAction(written.Action, QStringLiteral("Não foi possível incluir a pessoa."));
    console.View = view;
    console.tsDependentes->SetCaption(R::ViewCaption(view));
    console.OpenMembers(view == R::TView::Dependentes ? 4 : view == R::TView::Parente ? 63 : 44);
    // Puts the cursor on the person just included; without a key above 0 it stays where
    // OpenMembers left it.
    if (written.Row > 0) console.qryDependentes->Locate(QStringLiteral("DEPENDENTESCLUB_CODIGO"), written.Row);
}

int Age(TcadContratoClubeF& console, int person, int site)
{
    // The starting value makes a failed read count as an adult: someone born in 1900 is far past
    // the limit of 5 years and is not taken for a child, who goes in without a charge.
    rtl::TDateTime birth = rtl::EncodeDate(1900, 1, 1);
    console.Guarded(site, [&] { birth = R::BirthDateOrAdult(Db(), person); });
    return FuncoesU::AgeInYears(birth, console.Now());
}

void IncluirDependente(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_DEP_INCLUIR"))) return;
    const int person = ChoosePerson(console);
    if (person < 0) return;
    if (!ExistingMembershipAccepted(console, person, 1)) return;
    console.GuestInclusion = false;
    if (CheckMembership(console, person) == -2) return;
    QString kinship = QStringLiteral("DEPENDENTE");
    // The answer is not tested, so cancelling does not stop a dependant's inclusion, whereas for a
    // relative it does.
    console.AskUpper(QStringLiteral("Parentesco"), QStringLiteral("Grau de parentesco"), kinship);
    Remanejar(console, person);
    R::TInclusion in;
    in.Kinship = R::KinshipStored(kinship);
    in.Convidado = 0;
    Write(console, in, R::TView::Dependentes);
}

void IncluirParente(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_DEP_INCLUIR"))) return;
    const int person = ChoosePerson(console);
    if (person < 0) return;
    console.GuestInclusion = true;
    if (CheckMembership(console, person) == -2) return;
    QString kinship = QStringLiteral("CRIANÇA");
    // A relative of 4 becomes CRIANÇA without a question. From 5 on the dialog opens blank, and a
    // kinship that is empty after KinshipStored ends the action.
    if (Age(console, person, 59) >= 5) {
        kinship.clear();
        if (!console.AskUpper(QStringLiteral("Parentesco"), QStringLiteral("Grau de parentesco"), kinship)) return;
        kinship = R::KinshipStored(kinship);
        if (kinship.isEmpty()) return;
    }
    Remanejar(console, person);
    R::TInclusion in;
    in.Kinship = kinship;
    in.Convidado = 1;
    // Relatives and friends both go in with Convidado 1; this text tells them apart.
    in.Parente = QStringLiteral("SIM");
    in.KeyFromGenerator = true;
    // The relative's charge does not look at ChargeAuthorised: an aunt of 30 is charged although
    // no supervisor was asked.
    if (kinship != QStringLiteral("CRIANÇA")) in.Charge = QStringLiteral("CONVIDADO PARENTE");
    Write(console, in, R::TView::Parente);
}

void IncluirConvidado(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_DEP_INCLUIR"))) return;
    // CheckMembership does not clear the flag for a new person, so one left over from an earlier
    // guest would skip the steps below and charge this one.
    console.ChargeAuthorised = false;
    const int person = ChoosePerson(console);
    if (person < 0) return;
    if (!ExistingMembershipAccepted(console, person, 36)) return;
    console.GuestInclusion = true;
    if (CheckMembership(console, person) == -2) return;
    QString kinship;
    // A returning guest just approved by the supervisor skips the child rule, the question about a
    // past entry and the monthly limit, and keeps an empty kinship.
    if (!console.ChargeAuthorised) {
        if (Age(console, person, 37) < 5) {
            kinship = QStringLiteral("CRIANÇA");
        } else {
            kinship = QStringLiteral("AMIGO(A)");
            QString entry;
            // A date given here is recorded as an entry of the guest; a cancelled or blank answer
            // simply goes on. Text that is not a date ends the action before the inclusion is
            // written.
            if (console.AskUpper(QStringLiteral("Convidado já entrou?"),
                                 QStringLiteral("Último Acesso :(Ex.: 01/11/2011)"), entry) &&
                !entry.trimmed().isEmpty()) {
                rtl::TDateTime day = 0;
                if (!rtl::TryStrToDate(entry.trimmed(), day)) {
                    ShowMessage(QStringLiteral("Data inválida!"));
                    return;
                }
                console.Guarded(38, [&] { R::AddGuestEntry(Db(), person, day, dadosF->UserCode); });
            }
            int count = 0;
            console.Guarded(39, [&] { count = R::MonthlyGuests(Db(), console.CurrentHolder, console.Now()); });
            // Optional, so that a contract with no limit filled in is not confused with one whose
            // limit is 0. A closed or empty contract list gives no limit either.
            std::optional<int> limit;
            if (TField* f = console.qryContratos->Active() && !console.qryContratos->IsEmpty()
                                ? console.qryContratos->FindField(QStringLiteral("CONTRATOCLUB_MAXCONVIDADOS"))
                                : nullptr;
                f && !f->IsNull())
                limit = f->AsInteger();
            // Past the limit it takes both the operator's yes and the supervisor's password, and
            // passing them also brings the charge below.
            if (R::GuestLimitReached(limit, count)) {
                if (!Warned(QStringLiteral("Limite mensal excedido de convidados!") + QLatin1Char('\n') +
                            QStringLiteral("Autorizar com senha administradora?")))
                    return;
                if (!console.SupervisorPassword(40)) return;
                console.ChargeAuthorised = true;
            }
        }
    }
    Remanejar(console, person);
    R::TInclusion in;
    in.Kinship = kinship;
    in.Convidado = 1;
    in.Parente = QStringLiteral("NÃO");
    in.KeyFromGenerator = true;
    // At 4 years the guest is CRIANÇA and free; at 20 and within the limit, AMIGO(A) and free; at
    // 20 and over the limit, or returning with approval, he gets the charge.
    if (kinship != QStringLiteral("CRIANÇA") && console.ChargeAuthorised) in.Charge = QStringLiteral("CONVIDADO AMIGO");
    Write(console, in, R::TView::Convidados);
}

void AlterarParentesco(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_DEP_ALTERAR"))) return;
    // The key is kept because the list is reopened below, and Locate needs it to return to the
    // same member.
    const int row = Integer(console.qryDependentes, "DEPENDENTESCLUB_CODIGO");
    if (row <= 0) return;
    QString kinship = console.qryDependentes->FieldByName(QStringLiteral("DEPENDENTESCLUB_PARENTESTO"))->AsString();
    if (!console.AskUpper(QStringLiteral("Parentesco"), QStringLiteral("Grau de parentesco"), kinship)) return;
    console.Guarded(13, [&] { R::SetKinship(Db(), row, kinship); });
    console.OpenMembers(14);
    console.qryDependentes->Locate(QStringLiteral("DEPENDENTESCLUB_CODIGO"), row);
    console.grdDependentes->SetFocus();
}

void CustomerForm(TcadContratoClubeF& console, bool edit)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_CLIFOR"))) return;
    const int row = Integer(console.qryDependentes, "DEPENDENTESCLUB_CODIGO");
    const int person = Integer(console.qryDependentes, "COD_CLIENTE_DEP");
    if (edit && person <= 0) return;
    {
        // The form gets its customer through this shared field, so it is set before the form is
        // built. For a new customer it is left alone.
        if (edit) dadosF->CustomerToEdit = person;
        TCadClientesF form(&console, dadosF->Dados);
        form.ShowModal();
        // Put back to 0 so that the member's code does not outlive this form and reach the next
        // one.
        dadosF->CustomerToEdit = 0;
    }
    if (!edit) return;
    console.OpenMembers(15);
    console.qryDependentes->Locate(QStringLiteral("DEPENDENTESCLUB_CODIGO"), row);
}

void ExcluirMembro(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_DEP_EXCLUIR"))) return;
    const int row = Integer(console.qryDependentes, "DEPENDENTESCLUB_CODIGO");
    if (row <= 0 || !Sure(QStringLiteral("Tem certeza que deseja excluir?"))) return;
    std::optional<R::TCashMovementSeen> cash;
    console.Guarded(7, [&] { cash = R::FirstCashMovement(Db(), row); });
    // A membership with a cash movement needs a second yes, asked with the details of that
    // movement.
    if (cash && !Sure(R::CashMovementQuestion(*cash))) return;
    const auto result = cadTriagemRules::RemoveClubRow(Db(), cadTriagemRules::TRemoved::Dependente, row);
    // A message that begins with Impossível excluir is shown whole; any other failure gets the
    // general sentence followed by its cause. The list is reloaded in either case.
    if (!result.Ok)
        ShowMessage(result.Message.startsWith(QStringLiteral("Impossível excluir"))
                        ? result.Message
                        : QStringLiteral("Não foi possível excluir a pessoa. ") + result.Cause);
    console.OpenMembers(12);
}

// Asks for the supervisor's right, and grants the day to the membership row, not to the customer,
// on the date of the console's clock.
void AcessoGratis(TcadContratoClubeF& console)
{
    if (!console.AutorizaAcesso(QStringLiteral("SUPERVISOR"))) return;
    const int row = Integer(console.qryDependentes, "DEPENDENTESCLUB_CODIGO");
    if (row <= 0) return;
    if (!Sure(QStringLiteral("Tem certeza que deseja conseder acesso grátis para o dia de hoje?"))) return;
    R::GrantFreeDay(Db(), row, console.Now());
}

// ---- Receiving -------------------------------------------------------------------------------

// The receivables console on one customer, its received instalments shown too.
void ReceiveForCustomer(TcadContratoClubeF& console, int customer, const QString& name)
{
    TcadConsultaReceberF receivables(&console, dadosF->Dados);
    // The customer box takes code and name joined by a hyphen, such as 57-ANA for customer 57.
    // ShowModal returns once the window is closed, so callers can reload their lists right after
    // this function.
    receivables.edtCliente->SetText(QString::number(customer) + QLatin1Char('-') + name);
    receivables.cbTodosClientes->SetChecked(false);
    receivables.FiltrarAoAbrir = true;
    receivables.ComRecebidas = true;
    receivables.ShowModal();
}

void ReceberMembro(TcadContratoClubeF& console)
{
    const int row = Integer(console.qryDependentes, "DEPENDENTESCLUB_CODIGO");
    const int person = Integer(console.qryDependentes, "COD_CLIENTE_DEP");
    if (person <= 0 || !console.MayReceive()) return;
    ReceiveForCustomer(console, person, console.qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
    // Receiving may have changed what the list shows, so it is read again and the cursor goes back
    // to the same membership row.
    console.OpenMembers(58);
    console.qryDependentes->Locate(QStringLiteral("DEPENDENTESCLUB_CODIGO"), row);
}

void ReceberParcela(TcadContratoClubeF& console)
{
    const int contract = Integer(console.qryContratos, "CONTRATOCLUB_CODIGO");
    if (contract <= 0 || !console.MayReceive()) return;
    {
        TcadConsultaReceberF receivables(&console, dadosF->Dados);
        receivables.CodigoContrato = contract;
        receivables.FiltrarAoAbrir = true; // received instalments too
        receivables.ShowModal();
    }
    // A query takes up its parameter when it is opened, so the instalments are closed, bound to
    // the contract and opened again once the receivables window is gone.
    console.qryParcelas->Close();
    console.Guarded(34, [&] {
        console.qryParcelas->ParamByName(QStringLiteral("pContrato")).SetAsInteger(contract);
        console.qryParcelas->Open();
    });
}

void ReceberTriagem(TcadContratoClubeF& console)
{
    const int exam = Integer(console.qryTriagem, "TRIAGEM_CODIGO");
    const int customer = Integer(console.qryTriagem, "COD_CLIENTE");
    if (exam <= 0 || !console.MayReceive()) return;
    ReceiveForCustomer(console, customer, console.qryTriagem->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
    console.OpenScreening(23);
    // Locate needs an open query, so the cursor is restored only if OpenScreening left it open.
    if (console.qryTriagem->Active()) console.qryTriagem->Locate(QStringLiteral("TRIAGEM_CODIGO"), exam);
}

void ReceberCarteirinha(TcadContratoClubeF& console)
{
    const int card = Integer(console.qryCarteirinha, "CARTEIRINHA_CODIGO");
    const int customer = Integer(console.qryCarteirinha, "COD_CLIENTE");
    if (card <= 0 || !console.MayReceive()) return;
    // The code comes from the card row and the name from the current member.
    ReceiveForCustomer(console, customer,
                       console.qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
    console.OpenCards(50);
    if (console.qryCarteirinha->Active()) console.qryCarteirinha->Locate(QStringLiteral("CARTEIRINHA_CODIGO"), card);
}

} // namespace

namespace cadContratoClubePessoas {

// Lends the check to the title transfer, which reads ExistingRow from the console afterwards.
int VerificaCadastro(TcadContratoClubeF& console, int person) { return CheckMembership(console, person); }

void RegisterActions()
{
    namespace A = cadContratoClubeActions;
    // The console is looked up when the action runs, not when it is registered, so registration
    // may come before the form exists; with no console the action does nothing.
    auto on = [](TAction action, std::function<void(TcadContratoClubeF&)> run) {
        A::Register(action, [run] {
            if (cadContratoClubeF) run(*cadContratoClubeF);
        });
    };
    on(TAction::IncluirDependente, IncluirDependente);
    on(TAction::IncluirParente, IncluirParente);
    on(TAction::IncluirConvidado, IncluirConvidado);
    on(TAction::AlterarParentesco, AlterarParentesco);
    on(TAction::CadastroClientes, [](TcadContratoClubeF& c) { CustomerForm(c, false); });
    on(TAction::AlterarCadastro, [](TcadContratoClubeF& c) { CustomerForm(c, true); });
    on(TAction::ExcluirMembro, ExcluirMembro);
    on(TAction::AcessoGratis, AcessoGratis);
    on(TAction::ReceberMembro, ReceberMembro);
    on(TAction::ReceberParcela, ReceberParcela);
    on(TAction::ReceberTriagem, ReceberTriagem);
    on(TAction::ReceberCarteirinha, ReceberCarteirinha);
}

} // namespace cadContratoClubePessoas
