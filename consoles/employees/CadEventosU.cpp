/*
 * Builds and runs the form that keeps the EVENTOS table, with a grid and bound fields sharing one
 * table through one data source. A button puts the table into insert or edit state, the data
 * source reports the change to StateChanged, and that locks or frees the fields, the grid and the
 * navigation. EditButtons sets the action buttons separately, so the handlers call both when an
 * edit ends. The table is opened on show or by the first handler that needs it. A pending row is
 * written by saving, and dropped by cancelling, closing or destroying the form.
 */
#include "consoles/employees/CadEventosU.h"

#include "consoles/employees/FuncionariosRules.h"
#include "consoles/employees/PesqEventosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// Creates the table and its source first, because the helpers below bind every field to dsEventos,
// and assigns the event handlers before DoCreate. The table is not opened here; FormShow does
// that.
TCadEventosF::TCadEventosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadEventosF"));
    SetCaption(QStringLiteral("Cadastro de Eventos"));
    SetClientSize(640, 440);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbEventos = new TTable(db_);
    tbEventos->TableName = QStringLiteral("EVENTOS");
    tbEventos->IndexFieldNames = QStringLiteral("DESCRICAO");
    dsEventos = new TDataSource(tbEventos);

    bool hidden = false; // the captions of the hidden controls are hidden with them
    // The flag is captured by reference, so setting it further down changes the labels made from
    // then on.
    auto label = [this, &hidden](const QString& caption, int x, int y, int w) {
        auto* l = vcl::MakeLabel(this, caption, {x, y, w, 18});
        l->SetVisible(!hidden);
        return l;
    };
    // Makes a label with a bound edit 18 pixels below it. Entering the edit in fields_ matters:
    // Lock enables and disables what is in that list, and saving flushes it. A maxLength of 0
    // leaves the length unset.
    auto edit = [&](const char* name, const QString& caption, const QString& field, int x, int y, int w,
                    int maxLength) {
        label(caption, x, y, w);
        auto* e = vcl::Make<TDBEdit>(this, QLatin1String(name), {x, y + 18, w, 24});
        e->SetCharCase(ecUpperCase);
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetDataSource(dsEventos);
        e->SetDataField(field);
        fields_.push_back(e);
        return e;
    };
    auto combo = [&](const char* name, const QString& caption, const QString& field, const QStringList& items, int x,
                     int y, int w) {
        label(caption, x, y, w);
        auto* c = new TDBComboBox(this);
        c->SetName(QLatin1String(name));
        // A closed list: the user can pick one of the items but cannot type another value into the
        // column.
        c->SetStyle(csDropDownList);
        for (const QString& i : items) c->Items().Add(i);
        c->SetDataSource(dsEventos);
        c->SetDataField(field);
        c->SetBounds(x, y + 18, w, 24);
        fields_.push_back(c);
        return c;
    };
    dbeCodigo = edit("dbeCodigo", QStringLiteral("Código"), QStringLiteral("COD_EVENTO"), 10, 8, 70, 0);
    dbeDescricao = edit("dbeDescricao", QStringLiteral("Descrição*"), QStringLiteral("DESCRICAO"), 90, 8, 380, 100);
    cbDebitoCredito = combo("cbDebitoCredito", QStringLiteral("Déb./Créd.*"), QStringLiteral("DEBITO_CREDITO"),
                            {QStringLiteral("DÉBITO"), QStringLiteral("CRÉDITO")}, 480, 8, 150);
    // Kept on the form with their defaults; nothing asks for them yet.
    hidden = true;
    cbTipo = combo("cbTipo", QStringLiteral("Tipo*"), QStringLiteral("TIPO"),
                   {QStringLiteral("TEMPO"), QStringLiteral("VALOR")}, 10, 54, 100);
    cbComDsr = combo("cbComDsr", QStringLiteral("Com DSR*"), QStringLiteral("COM_DSR"),
                     {QStringLiteral("NÃO"), QStringLiteral("SIM")}, 120, 54, 100);
    dbeAbreviacao =
        edit("dbeAbreviacao", QStringLiteral("Abreviação*"), QStringLiteral("ABREVIACAO"), 230, 54, 150, 50);
    dbeOrdem = edit("dbeOrdem", QStringLiteral("Ordem*"), QStringLiteral("ORDEM"), 390, 54, 60, 0);
    // The flag hid the labels alone, so the four controls are hidden here. They stay bound to
    // their columns.
    for (TControl* c : std::initializer_list<TControl*>{cbTipo, cbComDsr, dbeAbreviacao, dbeOrdem})
        c->SetVisible(false);
    hidden = false;

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(10, 60, 620, 300);
    DBGrid1->SetDataSource(dsEventos);
    DBGrid1->SetReadOnly(true);
    // The grid serves to choose a row. Changes go through the bound fields, which the edit state
    // locks and frees.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("COD_EVENTO"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400);
    DBGrid1->AddColumn(QStringLiteral("DEBITO_CREDITO"), QStringLiteral("Déb./Créd."), 120);

    auto button = [this](const char* name, const QString& caption, const QString& hint, int x, int w) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        if (!hint.isEmpty()) {
            b->SetHint(hint);
            b->SetShowHint(true);
        }
        b->SetBounds(x, 392, w, 36);
        return b;
    };
    btnNovo = button("btnNovo", QStringLiteral("F2 - Novo"), QString(), 10, 80);
    btnAlterar = button("btnAlterar", QStringLiteral("F3 - Alterar"), QString(), 94, 80);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - Salvar"), QString(), 178, 80);
    btnCancelar = button("btnCancelar", QStringLiteral("F5 - Cancelar"), QString(), 262, 80);
    btnExcluir = button("btnExcluir", QStringLiteral("F6 - Excluir"), QString(), 346, 80);
    btnPesquisar = button("btnPesquisar", QStringLiteral("F7 - Pesquisar"), QString(), 430, 80);
    btnPrimeiro = button("btnPrimeiro", QStringLiteral("<<"), QStringLiteral("Primeiro"), 522, 26);
    btnAnterior = button("btnAnterior", QStringLiteral("<"), QStringLiteral("Anterior"), 550, 26);
    btnProximo = button("btnProximo", QStringLiteral(">"), QStringLiteral("Próximo"), 578, 26);
    btnUltimo = button("btnUltimo", QStringLiteral(">>"), QStringLiteral("Último"), 606, 26);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnPrimeiro->OnClick = [this](TObject* s) { btnPrimeiroClick(s); };
    btnAnterior->OnClick = [this](TObject* s) { btnAnteriorClick(s); };
    btnProximo->OnClick = [this](TObject* s) { btnProximoClick(s); };
    btnUltimo->OnClick = [this](TObject* s) { btnUltimoClick(s); };
    // The field objects are there once the table is open, so their formats and labels are set at
    // this point. With the format 00, code 7 is shown as 07. Required leaves it to the table to
    // refuse a post without a description or a debit/credit choice.
    tbEventos->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("COD_EVENTO"))->DisplayFormat = QStringLiteral("00");
        ds->FieldByName(QStringLiteral("ORDEM"))->DisplayFormat = QStringLiteral("00");
        for (const char* name : {"DESCRICAO", "DEBITO_CREDITO"}) ds->FieldByName(QLatin1String(name))->Required = true;
        ds->FieldByName(QStringLiteral("DESCRICAO"))->DisplayLabel = QStringLiteral("Descrição");
        ds->FieldByName(QStringLiteral("DEBITO_CREDITO"))->DisplayLabel = QStringLiteral("Déb./Créd.");
    };
    // A description of blanks is not null and would pass the required check, so it is turned into
    // null first. A null one needs nothing.
    tbEventos->BeforePost = [](TDataSet* ds) {
        TField* d = ds->FieldByName(QStringLiteral("DESCRICAO"));
        if (!d->IsNull() && d->AsString().trimmed().isEmpty()) d->Clear();
    };
    dsEventos->OnStateChange = [this](TDataSource*) { StateChanged(); };
    DoCreate();
}

// The pending edit is cancelled while the controls still exist. The handler is then removed, since
// taking the table down could otherwise call StateChanged on a form half destroyed, and the source
// goes before the table it points at.
TCadEventosF::~TCadEventosF()
{
    if (Editing()) tbEventos->Cancel();
    dsEventos->OnStateChange = nullptr;
    delete dsEventos;
    delete tbEventos;
}

// True while a row is being inserted or changed. The other methods use it to decide whether there
// is anything to lock, save or drop.
bool TCadEventosF::Editing() const
{
    return tbEventos->Active() && (tbEventos->State() == dsInsert || tbEventos->State() == dsEdit);
}

// EditButtons(false) enables the change and delete buttons without looking at the rows, so
// StateChanged comes after it and turns them off again on an empty table.
void TCadEventosF::FormShow(TObject*)
{
    OpenEvents();
    EditButtons(false);
    StateChanged();
}

void TCadEventosF::FormClose(TObject*, TCloseAction&)
{
    if (!Editing()) return;
    // Takes the focus out of the field before the edit is dropped, so that no control is still
    // holding text for the row.
    SetActiveControl(nullptr);
    tbEventos->Cancel();
}

// Escape closes the form, and the function keys click their buttons. The key is consumed even if
// its button is disabled, so it does not reach the focused control.
void TCadEventosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
        return;
    }
    // F4 with Alt is left alone, because that combination closes the window.
    TButton* target = Key == VK_F2                               ? btnNovo
                      : Key == VK_F3                             ? btnAlterar
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnSalvar
                      : Key == VK_F5                             ? btnCancelar
                      : Key == VK_F6                             ? btnExcluir
                      : Key == VK_F7                             ? btnPesquisar
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target->Enabled()) target->Click();
}

// Does nothing on an open table, so every handler can call it first without losing the current
// row.
void TCadEventosF::OpenEvents()
{
    if (tbEventos->Active()) return;
    tbEventos->Open();
    if (!tbEventos->IsEmpty()) btnAlterar->SetEnabled(true);
}

// Sets the buttons by the mode alone, not by the table's contents. StateChanged refines change and
// delete afterwards.
void TCadEventosF::EditButtons(bool editing)
{
    for (TButton* b : {btnNovo, btnAlterar, btnExcluir, btnPesquisar}) b->SetEnabled(!editing);
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
}

// Fields on one side, navigation and grid on the other: exactly one group is enabled, so the user
// cannot move to another row during an edit.
void TCadEventosF::Lock(bool locked)
{
    for (TControl* c : fields_) c->SetEnabled(!locked);
    for (TDBComboBox* c : {cbDebitoCredito, cbTipo}) c->Font().SetColor(locked ? clGray : clWindowText);
    for (TButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) b->SetEnabled(locked);
    DBGrid1->SetEnabled(locked);
}

// Reached from the data source on a state change and also called directly where the state may be
// the same but the number of rows is not, as after a delete.
void TCadEventosF::StateChanged()
{
    const bool editing = Editing();
    Lock(!editing);
    if (!editing && tbEventos->Active()) {
        const bool rows = !tbEventos->IsEmpty();
        btnAlterar->SetEnabled(rows);
        btnExcluir->SetEnabled(rows);
    }
}

// Append comes before the defaults, which are written into the new row. It also changes the state,
// which frees the fields, and a disabled description could not take the focus at the end.
void TCadEventosF::btnNovoClick(TObject*)
{
    OpenEvents();
    EditButtons(true);
    tbEventos->Append();
    tbEventos->FieldByName(QStringLiteral("ORDEM"))->SetAsInteger(99);
    tbEventos->FieldByName(QStringLiteral("COD_EVENTO"))->SetAsInteger(FuncionariosRules::NewEventCode(*db_));
    tbEventos->FieldByName(QStringLiteral("COM_DSR"))->SetAsString(QStringLiteral("NÃO"));
    dbeDescricao->SetFocus();
}

void TCadEventosF::btnAlterarClick(TObject*)
{
    // Without a row there is nothing to change; the test also covers a call that does not come
    // from the enabled button.
    if (!tbEventos->Active() || tbEventos->IsEmpty()) return;
    EditButtons(true);
    tbEventos->Edit();
    dbeDescricao->SetFocus();
}

void TCadEventosF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    // Chosen before Post, because afterwards the table is back in browse state and an insert can
    // no longer be told from a change.
    const QString message = tbEventos->State() == dsInsert ? QStringLiteral("Registro Salvo com Sucesso!")
                                                           : QStringLiteral("Registro Alterado com Sucesso!");
    // F4 saves without the focus leaving the field, so the text still held in the controls is
    // pushed into the row by hand before posting.
    for (TControl* c : fields_) {
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
        else if (auto* b = dynamic_cast<TDBComboBox*>(c)) b->UpdateRecord();
    }
    // If Post throws, the lines below do not run: no success message appears and the buttons stay
    // in editing mode, so the user can correct the row.
    tbEventos->Post();
    MessageDlg(message, mtInformation, {mbOK});
    EditButtons(false);
    StateChanged();
}

// Anything but Yes leaves the edit untouched. On Yes the focus is released first, then the row is
// dropped and the buttons return to browsing.
void TCadEventosF::btnCancelarClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    SetActiveControl(nullptr);
    if (Editing()) tbEventos->Cancel();
    EditButtons(false);
    StateChanged();
}

// Deleting does not go through an edit, so StateChanged is called by hand; when the last row is
// gone it turns off change and delete.
void TCadEventosF::btnExcluirClick(TObject*)
{
    if (!tbEventos->Active() || tbEventos->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    tbEventos->Delete();
    tbEventos->Refresh();
    StateChanged();
}

void TCadEventosF::btnPesquisarClick(TObject*)
{
    OpenEvents();
    // The lookup works on this same table, so moving to a row there moves the row shown here.
    TPesqEventosF lookup(this, tbEventos);
    lookup.ShowModal();
}

// The four navigation handlers share one pattern: the pair pointing past the reached end goes off
// and the opposite pair comes on. StateChanged enables all four again after an edit.
void TCadEventosF::btnPrimeiroClick(TObject*)
{
    OpenEvents();
    if (!tbEventos->Bof()) tbEventos->First();
    btnPrimeiro->SetEnabled(false);
    btnAnterior->SetEnabled(false);
    btnProximo->SetEnabled(true);
    btnUltimo->SetEnabled(true);
}

void TCadEventosF::btnAnteriorClick(TObject*)
{
    OpenEvents();
    tbEventos->Prior();
    // The buttons go off only when the table reports its beginning, so that Prior can be repeated
    // through the rows in between.
    if (tbEventos->Bof()) {
        btnAnterior->SetEnabled(false);
        btnPrimeiro->SetEnabled(false);
    }
    btnProximo->SetEnabled(true);
    btnUltimo->SetEnabled(true);
}

void TCadEventosF::btnProximoClick(TObject*)
{
    OpenEvents();
    tbEventos->Next();
    if (tbEventos->Eof()) {
        btnProximo->SetEnabled(false);
        btnUltimo->SetEnabled(false);
    }
    btnPrimeiro->SetEnabled(true);
    btnAnterior->SetEnabled(true);
}

void TCadEventosF::btnUltimoClick(TObject*)
{
    OpenEvents();
    tbEventos->Last();
    btnUltimo->SetEnabled(false);
    btnProximo->SetEnabled(false);
    btnPrimeiro->SetEnabled(true);
    btnAnterior->SetEnabled(true);
}
