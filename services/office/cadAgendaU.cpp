/*
 * Runs the phone book window: a search fills the grid, and the row under the cursor is copied into
 * plain edits that are not bound to the query. The state decides which buttons work and whether
 * moving in the grid may overwrite those edits. Searches, letter buttons, saves and deletes end in
 * Abre, which reopens the query and returns to Browse. Saving and deleting go through
 * cadAgendaRules, and the new list is read back from the database. The end of the file registers
 * this window and the IGP-M one with the main window.
 */
#include "services/office/cadAgendaU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadAgendaRules.h"
#include "services/office/cadIGPMU.h"

#include <QRegularExpression>

namespace AR = cadAgendaRules;

TcadAgendaF::TcadAgendaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadAgendaF"));
    SetCaption(QStringLiteral("Agenda"));
    SetClientSize(760, 560);
    SetPosition(poScreenCenter);
    // The form must see the keys before the focused edit does, or F2 to F6 would not work while
    // typing.
    SetKeyPreview(true);
    vcl::MakeLabel(this, QStringLiteral("Localizar"), {10, 8, 100, 16});
    suiEdit1 = vcl::Make<TEdit>(this, QStringLiteral("suiEdit1"), {10, 26, 740, 24});
    suiEdit1->SetCharCase(ecUpperCase);
    for (int i = 0; i < 26; ++i) {
        // The letters take the names suiButton1 to suiButton26, so the action buttons start at 27.
        // For i = 25 this makes "Z" at x = 10 + 25 * 28 = 710.
        TButton* b = vcl::Make<TButton>(this, QStringLiteral("suiButton%1").arg(i + 1), QString(QChar('A' + i)),
                                        {10 + i * 28, 56, 26, 26});
        b->OnClick = [this](TObject* s) { suiButton1Click(s); };
        Letras[size_t(i)] = b;
    }
    qryAgenda = new TQuery(db_);
    qryAgenda->SQL.SetText(AR::ListSql());
    dsAgenda = new TDataSource(qryAgenda);
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {10, 88, 740, 270});
    suiDBGrid1->SetDataSource(dsAgenda);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("AGENDA_NOME"), QStringLiteral("Descrição"), 340);
    suiDBGrid1->AddColumn(QStringLiteral("AGENDA_TELEFONE1"), QStringLiteral("Telefone 1"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("AGENDA_TELEFONE2"), QStringLiteral("Telefone 2"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("AGENDA_TELEFONE3"), QStringLiteral("Telefone 3"), 120);
    vcl::MakeLabel(this, QStringLiteral("Descrição*"), {10, 366, 200, 16});
    suiDBEdit4 = vcl::Make<TEdit>(this, QStringLiteral("suiDBEdit4"), {10, 384, 740, 24});
    suiDBEdit4->SetCharCase(ecUpperCase);
    suiDBEdit4->SetMaxLength(150);
    auto fone = [this](const char* name, const QString& caption, int x) {
        vcl::MakeLabel(this, caption, {x, 416, 160, 16});
        auto* e = vcl::Make<TMaskEdit>(this, QLatin1String(name), {x, 434, 160, 24});
        // The 1 between the semicolons keeps the parentheses and the hyphen in Text, so a phone is
        // stored as it is shown and a blank one is not an empty string.
        e->SetEditMask(QStringLiteral("!\\(99\\)C999-9999;1;_"));
        e->SetCharCase(ecUpperCase);
        return e;
    };
    suiDBEdit2 = fone("suiDBEdit2", QStringLiteral("Telefone 1"), 10);
    suiDBEdit1 = fone("suiDBEdit1", QStringLiteral("Telefone 2"), 180);
    suiDBEdit3 = fone("suiDBEdit3", QStringLiteral("Telefone 3"), 350);
    auto botao = [this](const char* name, const QString& caption, int x) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, 474, 170, 34});
    };
    suiButton27 = botao("suiButton27", QStringLiteral("F2 - INCLUIR"), 10);
    suiButton28 = botao("suiButton28", QStringLiteral("F4 - SALVAR"), 196);
    suiButton29 = botao("suiButton29", QStringLiteral("F5 - CANCELAR"), 382);
    suiButton30 = botao("suiButton30", QStringLiteral("F6 - EXCLUIR"), 568);
    StatusBar1 = vcl::Make<TStatusBar>(this, QStringLiteral("StatusBar1"), {0, 536, 760, 24});
    StatusBar1->SetSimpleText(QStringLiteral("::.Mirav Rivurudi.::"));

    suiEdit1->OnChange = [this](TObject*) { localiza(); };
    suiEdit1->OnExit = [this](TObject*) {
        // Left empty for the list: searched again; left for a new entry: the entry stays.
        if (suiEdit1->Text().isEmpty() && state_ == TState::Browse) localiza();
    };
    suiEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
    };
    suiButton27->OnClick = [this](TObject* s) { suiButton27Click(s); };
    suiButton28->OnClick = [this](TObject* s) { suiButton28Click(s); };
    suiButton29->OnClick = [this](TObject* s) { suiButton29Click(s); };
    suiButton30->OnClick = [this](TObject* s) { suiButton30Click(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnShow = [this](TObject*) {
        if (suiEdit1->CanFocus()) suiEdit1->SetFocus();
    };
    qryAgenda->AfterScroll = [this](TDataSet*) {
        // While an entry is being typed, a move of the cursor must not replace the edits'
        // contents.
        if (state_ == TState::Browse) Mostra();
    };
    // Typing into an entry of the list puts it into edit.
    for (TEdit* e : {static_cast<TEdit*>(suiDBEdit4), static_cast<TEdit*>(suiDBEdit2), static_cast<TEdit*>(suiDBEdit1),
                     static_cast<TEdit*>(suiDBEdit3)})
        e->OnChange = [this](TObject*) {
            // Mostra also changes these texts, and mostrando_ keeps that from counting as typing.
            // With an empty list there is no row to change, so the state stays Browse.
            if (!mostrando_ && state_ == TState::Browse && qryAgenda->Active() && !qryAgenda->IsEmpty())
                SetState(TState::Edit);
        };
    // The first search comes last because it reaches the buttons and edits made above. The search
    // box is still empty, so the pattern is "%%" and every entry with a description is listed.
    localiza();
}

TcadAgendaF::~TcadAgendaF()
{
    // The handler uses the form's edits and state, so it is detached before the query is closed.
    // The data source goes before the query it points to.
    qryAgenda->AfterScroll = nullptr;
    qryAgenda->Close();
    delete dsAgenda;
    delete qryAgenda;
}

// Shared by both kinds of search. SetState comes after Open because the delete button depends on
// whether rows were found, and Mostra is called here so that an empty result also clears the
// edits.
void TcadAgendaF::Abre(const QString& pattern)
{
    qryAgenda->Close();
    qryAgenda->ParamByName(QStringLiteral("pNome")).SetAsString(pattern);
    qryAgenda->Open();
    SetState(TState::Browse);
    Mostra();
}

void TcadAgendaF::localiza() { Abre(AR::Containing(suiEdit1->Text())); }

void TcadAgendaF::suiButton1Click(TObject* Sender)
{
    auto* b = dynamic_cast<TButton*>(Sender);
    // The caption itself is the search text: "C" searches for "C%". The text in the search box is
    // neither used nor changed.
    if (b) Abre(AR::StartingWith(b->Caption()));
}

// Copies the current row into the edits, or empties them when there is none. mostrando_ must be
// true throughout, or the first SetText would switch the form to Edit.
void TcadAgendaF::Mostra()
{
    mostrando_ = true;
    const bool linha = qryAgenda->Active() && !qryAgenda->IsEmpty();
    auto campo = [this, linha](const char* f) {
        return linha ? qryAgenda->FieldByName(QLatin1String(f))->AsString() : QString();
    };
    suiDBEdit4->SetText(campo("AGENDA_NOME"));
    suiDBEdit2->SetText(campo("AGENDA_TELEFONE1"));
    suiDBEdit1->SetText(campo("AGENDA_TELEFONE2"));
    suiDBEdit3->SetText(campo("AGENDA_TELEFONE3"));
    mostrando_ = false;
}

// Adding and deleting are possible only in Browse, saving and cancelling only outside it, so the
// function keys follow the same rule through the buttons.
void TcadAgendaF::SetState(TState s)
{
    state_ = s;
    const bool browse = s == TState::Browse;
    suiButton27->SetEnabled(browse);
    suiButton28->SetEnabled(!browse);
    suiButton29->SetEnabled(!browse);
    suiButton30->SetEnabled(browse && qryAgenda->Active() && !qryAgenda->IsEmpty());
}

void TcadAgendaF::suiButton27Click(TObject*)
{
    // Done while still in Browse. The cursor then waits on the first row, which is the one shown
    // if the new entry is cancelled.
    qryAgenda->First();
    SetState(TState::Insert);
    mostrando_ = true;
    for (TEdit* e : {static_cast<TEdit*>(suiDBEdit4), static_cast<TEdit*>(suiDBEdit2), static_cast<TEdit*>(suiDBEdit1),
                     static_cast<TEdit*>(suiDBEdit3)})
        e->SetText(QString());
    mostrando_ = false;
    if (suiDBEdit4->CanFocus()) suiDBEdit4->SetFocus();
}

void TcadAgendaF::suiButton28Click(TObject*)
{
    // A phone left blank is stored as none.
    auto fone = [](TMaskEdit* e) {
        // The mask's own characters and blanks are removed only to see whether anything was typed;
        // the text returned still has its mask.
        const QString t = e->Text();
        QString typed = t;
        typed.remove(QRegularExpression(QStringLiteral("[()\\-\\s_]")));
        return typed.isEmpty() ? QString() : t;
    };
    // The edits' numbers do not follow the phones' numbers: suiDBEdit2 holds phone 1 and
    // suiDBEdit1 holds phone 2. Mostra uses the same pairing, and the two must stay in step.
    AR::TEntry e{suiDBEdit4->Text(), fone(suiDBEdit2), fone(suiDBEdit1), fone(suiDBEdit3)};
    const int anterior = state_ == TState::Edit && qryAgenda->Active() && !qryAgenda->IsEmpty()
                             ? qryAgenda->FieldByName(QStringLiteral("AGENDA_CODIGO"))->AsInteger()
                             : -1;
    // With a blank description nothing is written, and the form keeps its state and the typed text
    // so the user can go on.
    if (!AR::SaveEntry(*db_, anterior, e)) return;
    localiza();
    if (suiEdit1->CanFocus()) suiEdit1->SetFocus();
}

void TcadAgendaF::suiButton29Click(TObject*)
{
    // Only the edits were changed, so showing the current row again is enough to undo the typing.
    SetState(TState::Browse);
    Mostra();
}

void TcadAgendaF::suiButton30Click(TObject*)
{
    if (!qryAgenda->Active() || qryAgenda->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    AR::DeleteEntry(*db_, qryAgenda->FieldByName(QStringLiteral("AGENDA_CODIGO"))->AsInteger());
    localiza();
}

void TcadAgendaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 closes the window.
    if (Key == VK_F4 && Shift.Contains(ssAlt)) return;
    TButton* b = Key == VK_F2   ? suiButton27
                 : Key == VK_F4 ? suiButton28
                 : Key == VK_F5 ? suiButton29
                 : Key == VK_F6 ? suiButton30
                                : nullptr;
    if (!b) return;
    // The key is consumed even when its button is disabled, so the focused control does not act on
    // it.
    Key = 0;
    if (b->Enabled()) b->Click();
}

namespace cadAgendaU {

// Each opening builds a new form on the stack, which is destroyed when its modal loop ends, so no
// search or state carries over.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadAgendaF"), [](TprincipalF&) {
        TcadAgendaF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadIGPMF"), [](TprincipalF&) {
        TcadIGPMF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadAgendaU
