/*
 * Edits one template record whose changed fields the caller applies to several payable
 * instalments. Prepare opens the lists and inserts the blank template, Prefill puts in the values
 * the rows share, and once BatchMode is on, changes to the template's columns show a lime frame
 * through Mark. The visible frames are themselves the record of what changed: Marked reads them
 * and MarkedValues returns those columns. Account and vehicle are typed in unbound edits, whose
 * codes are held in members and reach the template when the edit is left.
 */
#include "finance/payables/cadAlteraPagarU.h"

#include "core/DadosU.h"
#include "finance/cadPlanodeContasU.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/cadVeiculosRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadAlteraPagarF* cadAlteraPagarF = nullptr;

using AlteraPagarRules::TCampo;

namespace {

// The lime frame behind a field: a little larger than it, created before it so that it lies under it.
TShape* Frame(QWidget* parent, const QString& name, int l, int t, int w, int h)
{
    // The field's bounds grow by 3 on each side: a field at 16, 26 sized 100 by 24 gets a frame at
    // 13, 23 sized 106 by 30. It starts hidden, which means unmarked.
    auto* s = new TShape(parent);
    s->SetName(name);
    s->SetShape(stRectangle);
    s->SetBrushColor(clLime);
    s->SetPenColor(clLime);
    s->SetBounds(l - 3, t - 3, w + 6, h + 6);
    s->SetVisible(false);
    return s;
}

} // namespace

// Builds the controls and wires their events, but opens no query; Prepare does that. Without a db,
// dadosF->Dados is used, so dadosF must exist then.
TcadAlteraPagarF::TcadAlteraPagarF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAlteraPagarF"));
    SetCaption(QStringLiteral("Altera Contas a Pagar"));
    SetClientSize(556, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // The instalment record with no stored row in it; the template is never posted: its changes
    // go to the rows through the caller.
    tbPagar = new TQuery(db_);
    tbPagar->SQL.SetText(QStringLiteral("SELECT * FROM PARCELAS_PAGAR WHERE PAGAR_ID = -1 ORDER BY PAGAR_ID"));
    tbPagar->RequestLive = true;
    tbPagar->SetUpdatesHandedOver(true);
    // The formats are set on opening because the fields are looked up in the open dataset, and a
    // column that is not found is skipped.
    tbPagar->AfterOpen = [](TDataSet* ds) {
        for (const char* d : {"DT_VENCIMENTO", "DT_CONTAPAGAR"})
            if (TField* f = ds->FindField(QLatin1String(d))) {
                // Shown as typed: a four-digit year does not fit the two-digit mask.
                f->DisplayFormat = QStringLiteral("DD/MM/YY");
                f->EditMask = QStringLiteral("!99/99/00;1;_");
            }
        if (TField* f = ds->FindField(QStringLiteral("VLR_PARCELA"))) {
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
            f->EditFormat = QStringLiteral("########0.00");
        }
    };
    dsPagar = new TDataSource(tbPagar);
    auto list = [this](const QString& sql) {
        auto* q = new TQuery(db_);
        q->SQL.SetText(sql);
        return q;
    };
    qryMoeda = list(QStringLiteral("SELECT MOEDA_ID, MOEDA_DESCRICAO FROM CAD_MOEDA ORDER BY MOEDA_DESCRICAO"));
    // Lists active suppliers alone, as the employee list below does for employees, so the code of
    // an inactive one has no entry here.
    qryFornecedor = list(
        QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_STATUS = 'ATIVO' ORDER BY NOME_RAZAO"));
    qryFuncionario =
        list(QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' "
                            "ORDER BY NM_FUNCIONARIO"));
    // Groups with a negative code are kept out of the choice.
    qrySetor = list(QStringLiteral("SELECT COD_SETOR, SETOR FROM SETORES WHERE COD_SETOR >= 0 ORDER BY SETOR"));
    qryDepartamento =
        list(QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    qryVeiculo = list(QStringLiteral("SELECT VEIC_CODIGO, VEIC_DESCRICAO FROM CAD_VEIC ORDER BY VEIC_DESCRICAO"));

    auto caption = [this](const QString& text, int l, int t, int w) { vcl::MakeLabel(this, text, {l, t, w, 18}); };
    // Makes the frame, the caption and the bound edit, in that order. The frame's name is the
    // field's number plus 3, and one more from PlanoContas on: number 2, if before PlanoContas,
    // gives Shape5. The Orcamento frame is made by hand as Shape14. Marks links the field to its
    // frame, and a field missing from it could never be marked.
    auto edit = [&](const char* name, const QString& text, const char* column, TCampo c, int l, int t, int w) {
        Marks.insert(c, Frame(this, QStringLiteral("Shape%1").arg(int(c) + 3 + (c >= TCampo::PlanoContas ? 1 : 0)), l,
                              t + 18, w, 24));
        caption(text, l, t, w);
        auto* e =
            vcl::MakeBound<TDBEdit>(this, QLatin1String(name), dsPagar, QLatin1String(column), {l, t + 18, w, 24});
        e->SetCharCase(ecUpperCase);
        return e;
    };
    auto lookup = [&](const char* name, const QString& text, const char* column, TCampo c, TQuery* q, const char* key,
                      const char* shown, int l, int t, int w) {
        Marks.insert(c, Frame(this, QStringLiteral("Shape%1").arg(int(c) + 3 + (c >= TCampo::PlanoContas ? 1 : 0)), l,
                              t + 18, w, 24));
        caption(text, l, t, w);
        auto* x = new TDBLookupComboBox(this);
        x->SetName(QLatin1String(name));
        x->SetDataSource(dsPagar);
        x->SetDataField(QLatin1String(column));
        // A separate source is created for each combo box; the destructor fetches it back through
        // ListSource() and deletes it.
        x->SetListSource(new TDataSource(q));
        x->SetKeyField(QLatin1String(key));
        x->SetListField(QLatin1String(shown));
        x->SetBounds(l, t + 18, w, 24);
        return x;
    };
    // A plain edit with no data source: what it shows is a description, while the code to store
    // sits in AccountPlanCode or VehicleCode.
    auto yellow = [&](const char* name, const QString& text, TCampo c, int l, int t, int w) {
        Marks.insert(c, Frame(this, QStringLiteral("Shape%1").arg(int(c) + 3 + (c >= TCampo::PlanoContas ? 1 : 0)), l,
                              t + 18, w, 24));
        caption(text, l, t, w);
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetCharCase(ecUpperCase);
        e->SetColor(clYellow);
        e->SetBounds(l, t + 18, w, 24);
        return e;
    };

    // In the order of the tab stops.
    suiDBEdit2 = edit("suiDBEdit2", QStringLiteral("Data Conta"), "DT_CONTAPAGAR", TCampo::DtConta, 16, 8, 100);
    suiDBEdit2->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    suiDBEdit1 =
        edit("suiDBEdit1", QStringLiteral("Data Vencimento"), "DT_VENCIMENTO", TCampo::DtVencimento, 136, 8, 110);
    suiDBEdit1->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    suiDBEdit3 = edit("suiDBEdit3", QStringLiteral("Documento"), "NF", TCampo::Nf, 266, 8, 150);
    Marks.insert(TCampo::Orcamento, Frame(this, QStringLiteral("Shape14"), 436, 26, 90, 24));
    suiDBCheckBox1 = new TDBCheckBox(this);
    suiDBCheckBox1->SetName(QStringLiteral("suiDBCheckBox1"));
    suiDBCheckBox1->SetCaption(QStringLiteral("Orç."));
    suiDBCheckBox1->SetDataSource(dsPagar);
    suiDBCheckBox1->SetDataField(QStringLiteral("BO_ORCAMENTO"));
    // The box stores the letters S and N in BO_ORCAMENTO.
    suiDBCheckBox1->ValueChecked = QStringLiteral("S");
    suiDBCheckBox1->ValueUnchecked = QStringLiteral("N");
    suiDBCheckBox1->SetBounds(436, 26, 90, 24);
    suiDBEdit4 = edit("suiDBEdit4", QStringLiteral("Nr.Parcela"), "NR_PARCELA", TCampo::NrParcela, 16, 58, 80);
    suiDBEdit5 = edit("suiDBEdit5", QStringLiteral("Valor Parcela"), "VLR_PARCELA", TCampo::VlrParcela, 116, 58, 120);
    suiDBEdit6 = edit("suiDBEdit6", QStringLiteral("Descrição"), "DESCRICAO", TCampo::Descricao, 256, 58, 284);
    suiDBEdit6->SetMaxLength(100);
    suiDBLookupComboBox5 = lookup("suiDBLookupComboBox5", QStringLiteral("Moeda"), "MOEDA_ID", TCampo::Moeda, qryMoeda,
                                  "MOEDA_ID", "MOEDA_DESCRICAO", 16, 108, 170);
    suiDBLookupComboBox2 = lookup("suiDBLookupComboBox2", QStringLiteral("Fornecedor"), "COD_CLIENTE", TCampo::Cliente,
                                  qryFornecedor, "COD_CLIENTE", "NOME_RAZAO", 206, 108, 334);
    suiDBLookupComboBox4 =
        lookup("suiDBLookupComboBox4", QStringLiteral("Funcionário"), "COD_FUNCIONARIO", TCampo::Funcionario,
               qryFuncionario, "COD_FUNCIONARIO", "NM_FUNCIONARIO", 16, 158, 254);
    suiDBLookupComboBox1 = lookup("suiDBLookupComboBox1", QStringLiteral("Grupo"), "COD_SETOR", TCampo::Setor, qrySetor,
                                  "COD_SETOR", "SETOR", 286, 158, 254);
    FlatEdit22 = yellow("FlatEdit22", QStringLiteral("Veículo"), TCampo::Veiculo, 286, 208, 254);
    suiDBLookupComboBox3 =
        lookup("suiDBLookupComboBox3", QStringLiteral("Departamento"), "COD_DEPARTAMENTO", TCampo::Departamento,
               qryDepartamento, "COD_DEPARTAMENTO", "DEPARTAMENTO", 16, 208, 254);
    FlatEdit1 = yellow("FlatEdit1", QStringLiteral("Plano de Contas"), TCampo::PlanoContas, 16, 258, 524);

    auto* legenda = new TGroupBox(this);
    legenda->SetName(QStringLiteral("gbLegenda"));
    legenda->SetCaption(QStringLiteral(" Legenda "));
    legenda->SetBounds(16, 316, 290, 88);
    auto* quadrado = new TShape(legenda);
    quadrado->SetBrushColor(clLime);
    quadrado->SetPenColor(clLime);
    quadrado->SetBounds(12, 32, 24, 24);
    auto* texto = new TLabel(legenda);
    texto->SetCaption(QStringLiteral("Campos que serão\nalterados nos registros\nselecionados anteriormente."));
    texto->SetBounds(46, 20, 236, 60);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Alterar"));
    suiButton1->SetBounds(420, 360, 120, 32);
    // Stays disabled until Mark shows a first frame, so the form cannot be confirmed through it
    // with nothing changed.
    suiButton1->SetEnabled(false);
    suiButton1->OnClick = [this](TObject*) {
        // A field still being typed in reaches the template first.
        for (TDBEdit* e : {suiDBEdit1, suiDBEdit2, suiDBEdit3, suiDBEdit4, suiDBEdit5, suiDBEdit6}) e->UpdateRecord();
        // The button leaves the account and vehicle fields: their codes reach the template.
        if (Marked(TCampo::PlanoContas)) FlatEdit1->OnExit(FlatEdit1);
        // Run for marked fields only: the handler writes VehicleCode or clears the column, and an
        // unmarked column is not handed to the caller anyway.
        if (Marked(TCampo::Veiculo)) FlatEdit22->OnExit(FlatEdit22);
        Confirmed = true;
        SetModalResult(mrOk);
    };

    // Marking: once the caller's prefill is done, a change of a marked column shows its frame.
    dsPagar->OnDataChange = [this](TDataSource*, TField* f) {
        // A null field stands for a change of the record as a whole, such as the insert in
        // Prepare, and marks nothing. With BatchMode off, the values written by Prefill pass
        // without a frame.
        if (!BatchMode || !f) return;
        // Finds the field by its column name, ignoring case; columns outside Campos() match
        // nothing and leave the frames as they are.
        for (TCampo c : AlteraPagarRules::Campos())
            if (f->FieldName().compare(QLatin1String(AlteraPagarRules::Coluna(c)), Qt::CaseInsensitive) == 0) Mark(c);
    };
    // In batch mode a click moves on to the instalment number, unless Prefill has disabled that
    // field.
    suiDBCheckBox1->OnClick = [this](TObject*) {
        if (BatchMode && suiDBEdit4->CanFocus()) suiDBEdit4->SetFocus();
    };

    // The keys of the lookups: Esc back, Enter on, Delete clears the column.
    struct TTecla {
        TDBLookupComboBox* Campo;
        TControl *Esc, *Enter;
    };
    // Read each row as field, target of Esc, target of Enter. The targets follow the layout rather
    // than one fixed chain: Moeda and Fornecedor both go back to Descrição and on to Funcionário.
    const TTecla teclas[] = {{suiDBLookupComboBox5, suiDBEdit6, suiDBLookupComboBox4},
                             {suiDBLookupComboBox2, suiDBEdit6, suiDBLookupComboBox4},
                             {suiDBLookupComboBox4, suiDBLookupComboBox2, suiDBLookupComboBox1},
                             {suiDBLookupComboBox1, suiDBLookupComboBox4, FlatEdit22},
                             {suiDBLookupComboBox3, FlatEdit22, FlatEdit1}};
    for (const TTecla& t : teclas) {
        // Copied into locals so that the handler captures the pointers by value; t and the table
        // are gone once the constructor returns.
        TDBLookupComboBox* campo = t.Campo;
        TControl *esc = t.Esc, *enter = t.Enter;
        campo->OnKeyDown = [this, campo, esc, enter](TObject*, Word& key, TShiftState) {
            TControl* to = key == VK_ESCAPE ? esc : key == VK_RETURN ? enter : nullptr;
            if (to) {
                // Zeroing the key marks it as used, so it has no further effect as Esc or Enter.
                key = 0;
                if (to->CanFocus()) to->SetFocus();
            } else if (key == VK_DELETE && tbPagar->Active()) {
                key = 0;
                // A field can be changed only while the record is being edited or inserted. After
                // Prepare it is in insert state and this is skipped. Clearing the column then
                // raises OnDataChange, which marks the field.
                if (tbPagar->State() == dsBrowse) tbPagar->Edit();
                tbPagar->FieldByName(campo->DataField())->Clear();
            }
        };
    }

    // writing_ is true while SetAccountText fills the edit, so that text set by code does not open
    // the search again.
    FlatEdit1->OnChange = [this](TObject*) {
        if (!writing_) AccountChanged();
    };
    // Carries the code into the template: above zero it is stored, otherwise the column becomes
    // null. Changing the text alone does not reach the record until this runs.
    FlatEdit1->OnExit = [this](TObject*) {
        if (!tbPagar->Active()) return;
        TField* f = tbPagar->FieldByName(QStringLiteral("PLANOCONTAS_CODIGO"));
        if (AccountPlanCode > 0) f->SetAsInteger(AccountPlanCode);
        else f->Clear();
    };
    FlatEdit1->OnClick = [this](TObject*) { FlatEdit1->SelectAll(); };
    FlatEdit1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_ESCAPE) return;
        key = 0;
        if (suiDBLookupComboBox3->CanFocus()) suiDBLookupComboBox3->SetFocus();
    };
    FlatEdit22->OnChange = [this](TObject*) {
        if (!writing_) VehicleChanged();
    };
    // Besides storing the code, this is what marks the vehicle: VehicleChanged calls no Mark, so
    // the frame comes from the OnDataChange raised by this write.
    FlatEdit22->OnExit = [this](TObject*) {
        if (!tbPagar->Active()) return;
        TField* f = tbPagar->FieldByName(QStringLiteral("VEIC_CODIGO"));
        if (VehicleCode > 0) f->SetAsInteger(VehicleCode);
        else f->Clear();
    };
    FlatEdit22->OnClick = [this](TObject*) { FlatEdit22->SelectAll(); };
    OnShow = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // The global points to the form built last; the destructor resets it only if it still points
    // to this one.
    cadAlteraPagarF = this;
    DoCreate();
}

// Takes things apart from the outside in: the pending insert is cancelled, the controls are
// unhooked, then the data sources go and the queries last. The controls belong to the form and
// outlive this body, so they must not keep pointers to deleted sources.
TcadAlteraPagarF::~TcadAlteraPagarF()
{
    if (cadAlteraPagarF == this) cadAlteraPagarF = nullptr;
    if (tbPagar->Active()) tbPagar->Cancel();
    for (TDBLookupComboBox* x : {suiDBLookupComboBox1, suiDBLookupComboBox2, suiDBLookupComboBox3, suiDBLookupComboBox4,
                                 suiDBLookupComboBox5}) {
        // Kept before the link is cut, since afterwards the combo box no longer gives access to
        // it.
        TDataSource* s = x->ListSource();
        x->SetListSource(nullptr);
        x->SetDataSource(nullptr);
        delete s;
    }
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit2, suiDBEdit3, suiDBEdit4, suiDBEdit5, suiDBEdit6})
        e->SetDataSource(nullptr);
    suiDBCheckBox1->SetDataSource(nullptr);
    delete dsPagar;
    delete tbPagar;
    for (TQuery* q : {qryMoeda, qryFornecedor, qryFuncionario, qrySetor, qryDepartamento, qryVeiculo}) delete q;
}

// Must run before Prefill, which needs the template open and in insert state to write its fields.
// Lists that are already open are not read again.
void TcadAlteraPagarF::Prepare()
{
    for (TQuery* q : {qryFuncionario, qrySetor, qryVeiculo, qryDepartamento, qryFornecedor, qryMoeda})
        if (!q->Active()) q->Open();
    if (!tbPagar->Active()) tbPagar->Open();
    tbPagar->Insert();
}

// A null or absent entry in comuns means there is no shared value to show. The Shared members keep
// the starting values, as texts or, for the two dates, as numbers. The account and vehicle get
// their codes here but not their visible text; SetAccountText and SetVehicleText show that.
// BatchMode has to be off meanwhile, or the prefilled columns would be marked as changes.
void TcadAlteraPagarF::Prefill(const QMap<TCampo, QVariant>& comuns)
{
    auto set = [this](TCampo c, const QVariant& v) {
        TField* f = tbPagar->FieldByName(QLatin1String(AlteraPagarRules::Coluna(c)));
        if (v.isNull()) f->Clear();
        else f->SetValue(v);
    };
    // Turns a date into its day number held as Currency, with the time as the fraction; a null
    // date gives zero.
    auto escalada = [](const QVariant& v) {
        return v.isNull() ? rtl::Currency() : rtl::Currency(rtl::QDateTimeToDateTime(v.toDateTime()));
    };
    SharedDtConta = escalada(comuns.value(TCampo::DtConta));
    SharedDtVencimento = escalada(comuns.value(TCampo::DtVencimento));
    auto texto = [&](TCampo c) { return comuns.value(c).isNull() ? QString() : comuns.value(c).toString(); };
    SharedNF = texto(TCampo::Nf);
    SharedNrParcela = texto(TCampo::NrParcela);
    SharedVlrParcela = texto(TCampo::VlrParcela);
    SharedDescricao = texto(TCampo::Descricao);
    SharedCliente = texto(TCampo::Cliente);
    SharedFuncionario = texto(TCampo::Funcionario);
    SharedSetor = texto(TCampo::Setor);
    SharedVeiculo = texto(TCampo::Veiculo);
    SharedDepartamento = texto(TCampo::Departamento);
    SharedOrcamento = texto(TCampo::Orcamento);
    SharedPlanoContas = texto(TCampo::PlanoContas);
    SharedMoeda = texto(TCampo::Moeda);
    // Columns without a shared value are not written, so they stay as the insert left them.
    for (TCampo c : AlteraPagarRules::Campos())
        if (!comuns.value(c).isNull()) set(c, comuns.value(c));
    // Rows of different instalment numbers keep theirs: the field cannot be changed.
    suiDBEdit4->SetEnabled(!comuns.value(TCampo::NrParcela).isNull());
    // -1 stands for no code, and the exit handlers turn it into null.
    AccountPlanCode = comuns.value(TCampo::PlanoContas).isNull() ? -1 : comuns.value(TCampo::PlanoContas).toInt();
    VehicleCode = comuns.value(TCampo::Veiculo).isNull() ? -1 : comuns.value(TCampo::Veiculo).toInt();
}

// The flag must be up before SetText, whose change event would otherwise reach VehicleChanged and
// open the search dialog. The hint repeats the text for descriptions wider than the edit.
void TcadAlteraPagarF::SetVehicleText(const QString& text)
{
    writing_ = true;
    FlatEdit22->SetText(text);
    FlatEdit22->SetHint(text);
    writing_ = false;
}

void TcadAlteraPagarF::SetAccountText(const QString& text)
{
    writing_ = true;
    FlatEdit1->SetText(text);
    FlatEdit1->SetHint(text);
    writing_ = false;
}

// A field with no entry in Marks yields a null pointer and counts as unmarked.
bool TcadAlteraPagarF::Marked(TCampo c) const
{
    const TShape* s = Marks.value(c);
    return s && s->Visible();
}

// A marked column whose value is null stays in the map with an empty QVariant, meaning that the
// column is to be emptied; a column missing from the map is to be left alone. The two must not be
// confused by the caller. The map is empty while the template is closed.
QMap<TCampo, QVariant> TcadAlteraPagarF::MarkedValues() const
{
    QMap<TCampo, QVariant> out;
    if (!tbPagar->Active()) return out;
    for (TCampo c : AlteraPagarRules::Campos()) {
        if (!Marked(c)) continue;
        TField* f = tbPagar->FieldByName(QLatin1String(AlteraPagarRules::Coluna(c)));
        QVariant v = f->IsNull() ? QVariant() : f->Value();
        // An emptied text is no text at all.
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) v = QVariant();
        out.insert(c, v);
    }
    return out;
}

// Marking goes one way: typing the old value back neither hides the frame nor disables the button.
void TcadAlteraPagarF::Mark(TCampo c)
{
    if (TShape* s = Marks.value(c)) s->SetVisible(true);
    suiButton1->SetEnabled(true);
}

// Runs on each change of the text by the user, so the first character typed already opens the
// search, which takes over what was typed. Emptying the edit drops the code without a search and
// marks the field in batch mode.
void TcadAlteraPagarF::AccountChanged()
{
    const QString typed = FlatEdit1->Text();
    if (typed.trimmed().isEmpty()) {
        AccountPlanCode = -1;
        if (BatchMode) Mark(TCampo::PlanoContas);
        return;
    }
    TcadPlanodeContasF lookup(this, db_);
    lookup.FlatEdit1->SetText(typed);
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    // Leaving the search without an account gives -1, and the field is marked all the same, so it
    // counts as a change to no account.
    AccountPlanCode = lookup.AccountCode > 0 ? lookup.AccountCode : -1;
    SetAccountText(lookup.AccountText);
    Mark(TCampo::PlanoContas);
    // Moving on makes the edit lose the focus, and its exit handler then stores the new code in
    // the template.
    focusNextChild();
}

// Works like AccountChanged but leaves the marking to the exit handler. Emptying the text just
// sets the code to -1; the column is cleared when the edit is left.
void TcadAlteraPagarF::VehicleChanged()
{
    const QString typed = FlatEdit22->Text();
    if (typed.trimmed().isEmpty()) {
        VehicleCode = -1;
        return;
    }
    TcadBuscaVeiculoF lookup(this, db_);
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    VehicleCode = lookup.VehicleCode;
    // Without a chosen vehicle the typed text is wiped, so the edit does not show a name that has
    // no code behind it.
    SetVehicleText(lookup.VehicleCode > 0 ? lookup.VehicleText : QString());
    focusNextChild();
}

// Gives an empty text for an unknown code. The parts are trimmed before use.
QString TcadAlteraPagarF::VehicleText(TDatabase& db, int code)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_PLACA, VEIC_MODELO, VEIC_CHASSIS FROM CAD_VEIC "
                       "WHERE VEIC_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
    q.Open();
    if (q.IsEmpty()) return QString();
    auto t = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString().trimmed(); };
    // Blank parts are dropped before joining, so no stray dash appears: VAN and ACME give "VAN -
    // ACME", and VAN without a maker gives "VAN".
    QStringList descricao;
    for (const QString& p : {t("VEIC_DESCRICAO"), t("VEIC_FABRICANTE")})
        if (!p.isEmpty()) descricao << p;
    return VeiculosRules::VehicleText(descricao.join(QStringLiteral(" - ")), t("VEIC_PLACA"), t("VEIC_MODELO"),
                                      t("VEIC_CHASSIS"));
}

// Reads the description alone, unlike VehicleText, which puts several columns together.
QString TcadAlteraPagarF::AccountText(TDatabase& db, int code)
{
    return db
        .QueryValue(QStringLiteral("SELECT PLANOCONTAS_DESCRICAO FROM CAD_PLANOCONTAS WHERE PLANOCONTAS_CODIGO = ?"),
                    {code})
        .toString();
}
