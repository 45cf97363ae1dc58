/*
 * Edits the vehicles of CAD_VEIC, one at a time. The table stays closed until the first F2 or F7;
 * after that ShowVehicle narrows it by a filter to the vehicle that was searched, saved or
 * recognised by its internal code. The buttons move the table between browse and edit, and its
 * data source reports each change to FieldStates, which enables the fields and recomputes the net
 * capacity. EscondeCor separately shows or hides the frames around the owner's fields. An internal
 * code typed by the user is looked up from a timer, and checkDetached_ silences that check while
 * the form itself cancels a row.
 */
#include "people/cadVeiculosU.h"

#include "core/SimpleRegister.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/PeopleCommon.h"
#include "people/cadVeiculosRules.h"
#include "people/pesqVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {
// The bytes of a TColor run blue, green, red: here 00, 80 and FF.
constexpr TColor kMdfeFrameColor = 0x0080FF; // orange
// Weights carry three decimals. The display format groups thousands, while the edit format leaves
// the separators out of the typing.
const QString kWeightDisplay = QStringLiteral("###,###,###0.000");
const QString kWeightEdit = QStringLiteral("#########0.000");
} // namespace

TcadVeiculosF::TcadVeiculosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadVeiculosF"));
    SetCaption(QStringLiteral("Cadastro de Veículos"));
    SetClientSize(860, 640);
    SetPosition(poScreenCenter);
    // The form sees each key before the focused control does, so F2 to F7 work from any field.
    SetKeyPreview(true);

    tbVeiculos = new TTable(db_);
    tbVeiculos->TableName = QStringLiteral("CAD_VEIC");
    tbVeiculos->IndexFieldNames = QStringLiteral("VEIC_DESCRICAO");
    dsVeiculos = new TDataSource(tbVeiculos);
    qryEstados = new TQuery(db_);
    qryEstados->SQL.Add(QStringLiteral("SELECT COD_ESTADO, NOME_ESTADO FROM ESTADOS ORDER BY NOME_ESTADO"));
    dsEstados = new TDataSource(qryEstados);
    // The same list as above, in a query of its own: the vehicle's state and the owner's state
    // each need their own cursor.
    qryEstadosProp = new TQuery(db_);
    qryEstadosProp->SQL.Add(QStringLiteral("SELECT COD_ESTADO, NOME_ESTADO FROM ESTADOS ORDER BY NOME_ESTADO"));
    dsEstadosProp = new TDataSource(qryEstadosProp);

    // Draws an outline 2 pixels outside a control and lowers it behind its siblings. A control at
    // 10, 166 of 160 by 24 gets a frame at 8, 164 of 164 by 28.
    auto frame = [this](QWidget* parent, int x, int y, int w, int h) {
        auto* s = new TShape(parent);
        s->SetBrushColor(clNone);
        s->SetPenColor(kMdfeFrameColor);
        s->SetBounds(x - 2, y - 2, w + 4, h + 4);
        s->lower();
        return s;
    };
    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 18});
    };
    // y is the top of the caption, and the edit sits 18 below it. A maxLength of 0 sets no limit,
    // as for the weights and the volume.
    auto edit = [&](QWidget* parent, const char* name, const QString& caption, const QString& field, int maxLength,
                    int x, int y, int w) {
        label(parent, caption, x, y, w);
        auto* e = vcl::Make<TDBEdit>(parent, QLatin1String(name), {x, y + 18, w, 24});
        e->SetCharCase(ecUpperCase);
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetDataSource(dsVeiculos);
        e->SetDataField(field);
        return e;
    };
    auto list = [&](QWidget* parent, const char* name, const QString& caption, const QString& field,
                    const QStringList& items, int x, int y, int w) {
        label(parent, caption, x, y, w);
        auto* c = new TDBComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& i : items) c->Items().Add(i);
        c->SetDataSource(dsVeiculos);
        c->SetDataField(field);
        c->SetBounds(x, y + 18, w, 24);
        // Membership in lists_ brings a combo the key handling and the font colours set further
        // down.
        lists_.push_back(c);
        return c;
    };
    // The vehicle's field stores COD_ESTADO while the combo shows NOME_ESTADO.
    auto states = [&](QWidget* parent, const char* name, const QString& field, TDataSource* source, int x, int y,
                      int w) {
        label(parent, QStringLiteral("Estado"), x, y, w);
        auto* c = new TDBLookupComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetListSource(source);
        c->SetKeyField(QStringLiteral("COD_ESTADO"));
        c->SetListField(QStringLiteral("NOME_ESTADO"));
        c->SetDataSource(dsVeiculos);
        c->SetDataField(field);
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };

    dbeCodInterno =
        edit(this, "dbeCodInterno", QStringLiteral("Cód.Interno"), QStringLiteral("VEIC_CODINTERNO"), 10, 10, 10, 100);
    dbeDescricao =
        edit(this, "dbeDescricao", QStringLiteral("Descrição*"), QStringLiteral("VEIC_DESCRICAO"), 150, 120, 10, 400);
    dbeFabricante =
        edit(this, "dbeFabricante", QStringLiteral("Fabricante"), QStringLiteral("VEIC_FABRICANTE"), 100, 530, 10, 320);
    dbeModelo = edit(this, "dbeModelo", QStringLiteral("Modelo"), QStringLiteral("VEIC_MODELO"), 100, 10, 56, 250);
    dbeCor = edit(this, "dbeCor", QStringLiteral("Cor"), QStringLiteral("VEIC_COR"), 60, 270, 56, 150);
    dbeAno = edit(this, "dbeAno", QStringLiteral("Ano"), QStringLiteral("VEIC_ANO"), 4, 430, 56, 70);
    dbeChassis = edit(this, "dbeChassis", QStringLiteral("Chassis"), QStringLiteral("VEIC_CHASSIS"), 100, 510, 56, 340);
    dbeRenavam =
        edit(this, "dbeRenavam", QStringLiteral("Renavam/Série"), QStringLiteral("VEIC_RENAVAM"), 100, 10, 102, 200);
    dbePlaca = edit(this, "dbePlaca", QStringLiteral("Placa"), QStringLiteral("VEIC_PLACA"), 8, 220, 102, 100);
    dbeTara = edit(this, "dbeTara", QStringLiteral("Tara(KG)"), QStringLiteral("VEIC_TARA_KG"), 0, 330, 102, 120);
    dbeCapacidadeKg = edit(this, "dbeCapacidadeKg", QStringLiteral("Capac.Brt.(KG)"),
                           QStringLiteral("VEIC_CAPACIDADE_KG"), 0, 460, 102, 120);
    dbeCapacidadeM3 = edit(this, "dbeCapacidadeM3", QStringLiteral("Capac.Brt(M3)"),
                           QStringLiteral("VEIC_CAPACIDADE_M3"), 0, 590, 102, 120);
    cbTipoVeiculo =
        list(this, "cbTipoVeiculo", QStringLiteral("Tipo Veículo"), QStringLiteral("VEIC_TP_VEIC"),
             {QStringLiteral("MÁQUINAS"), QStringLiteral("TRAÇÃO"), QStringLiteral("REBOQUE")}, 10, 148, 160);
    cbTipoRodado = list(this, "cbTipoRodado", QStringLiteral("Tipo de Rodado"), QStringLiteral("VEIC_TP_RODADO"),
                        {QStringLiteral("NÃO APLICÁVEL"), QStringLiteral("TRUCK"), QStringLiteral("TOCO"),
                         QStringLiteral("CAVALO MECÂNICO"), QStringLiteral("VAN"), QStringLiteral("UTILITÁRIO"),
                         QStringLiteral("OUTROS")},
                        180, 148, 180);
    cbTipoCarroceria =
        list(this, "cbTipoCarroceria", QStringLiteral("Tipo de Carroceria"), QStringLiteral("VEIC_TP_CARROCERIA"),
             {QStringLiteral("NÃO APLICÁVEL"), QStringLiteral("ABERTA"), QStringLiteral("CAÇAMBA BASCULANTE"),
              QStringLiteral("ESCAVADEIRA HIDRÁULICA"), QStringLiteral("FECHADA/BAÚ"), QStringLiteral("GRANELERA"),
              QStringLiteral("OUTRAS MÁQUINAS"), QStringLiteral("PÁ-CARREGADEIRA"), QStringLiteral("PORTA-CONTÊINER"),
              QStringLiteral("RETROESCAVADEIRA"), QStringLiteral("SIDER")},
             370, 148, 220);
    lcbEstado = states(this, "lcbEstado", QStringLiteral("VEIC_UF_CODIGO"), dsEstados, 600, 148, 150);
    // These texts are stored as they stand and compared in cbPropriedadeChange, HabilitaTodos and
    // EscondeCor, so a changed spelling must be changed there too.
    cbPropriedade =
        list(this, "cbPropriedade", QStringLiteral("Propriedade Veículo*"), QStringLiteral("VEIC_TP_PROP_VEIC"),
             {QStringLiteral("PRÓPRIO"), QStringLiteral("TERCEIRO")}, 10, 194, 160);
    // Runs after the controls are placed, because each frame takes its position from its control.
    // These are the fields that the legend at the foot marks as required for the MDF-e.
    for (TControl* c :
         std::initializer_list<TControl*>{dbeRenavam, dbePlaca, dbeTara, dbeCapacidadeKg, dbeCapacidadeM3,
                                          cbTipoVeiculo, cbTipoRodado, cbTipoCarroceria, lcbEstado, cbPropriedade})
        FramesMdfe.push_back(frame(this, c->Left(), c->Top(), c->Width(), c->Height()));

    gbProprietario = new TGroupBox(this);
    gbProprietario->SetName(QStringLiteral("gbProprietario"));
    gbProprietario->SetCaption(QStringLiteral("Dados do Proprietário do Veículo"));
    gbProprietario->SetBounds(10, 244, 840, 120);
    dbePropCpfCnpj = edit(gbProprietario, "dbePropCpfCnpj", QStringLiteral("C.P.F./C.N.P.J."),
                          QStringLiteral("VEIC_PROP_CPF_CNPJ"), 20, 10, 20, 160);
    dbePropRntrc = edit(gbProprietario, "dbePropRntrc", QStringLiteral("RNTRC"), QStringLiteral("VEIC_PROP_RNTRC"), 8,
                        180, 20, 100);
    dbePropInscEst = edit(gbProprietario, "dbePropInscEst", QStringLiteral("Inscrição Estadual"),
                          QStringLiteral("VEIC_PROP_INSC_EST"), 60, 290, 20, 160);
    lcbPropEstado =
        states(gbProprietario, "lcbPropEstado", QStringLiteral("VEIC_PROP_UF_CODIGO"), dsEstadosProp, 460, 20, 150);
    cbPropTipo = list(
        gbProprietario, "cbPropTipo", QStringLiteral("Tipo de Proprietário"), QStringLiteral("VEIC_PROP_TP_PROP"),
        {QStringLiteral("TAC AGREGADO"), QStringLiteral("TAC INDEPENDENTE"), QStringLiteral("OUTROS")}, 620, 20, 200);
    dbePropNome = edit(gbProprietario, "dbePropNome", QStringLiteral("Razão Social/Nome"),
                       QStringLiteral("VEIC_PROP_NOME_RAZAO"), 60, 10, 66, 500);
    // These frames are children of the group box, as their coordinates count from its corner. They
    // are kept apart from FramesMdfe because EscondeCor hides them for an own vehicle.
    for (TControl* c : std::initializer_list<TControl*>{dbePropCpfCnpj, dbePropRntrc, dbePropInscEst, lcbPropEstado,
                                                        cbPropTipo, dbePropNome})
        FramesOwner.push_back(frame(gbProprietario, c->Left(), c->Top(), c->Width(), c->Height()));
    // Serves the tab order and the flush before a save. Enabling goes through the group box, not
    // through this list.
    ownerFields_ = {dbePropCpfCnpj, dbePropRntrc, dbePropInscEst, lcbPropEstado, cbPropTipo, dbePropNome};

    label(this, QStringLiteral("Observações"), 10, 370, 200);
    dbmObservacoes = new TDBMemo(this);
    dbmObservacoes->SetName(QStringLiteral("dbmObservacoes"));
    dbmObservacoes->SetDataSource(dsVeiculos);
    dbmObservacoes->SetDataField(QStringLiteral("VEIC_OBSERVACOES"));
    dbmObservacoes->SetBounds(10, 388, 840, 100);

    label(this, QStringLiteral("Capac.Liq.(KG)"), 10, 494, 130);
    // Bound to no column: FieldStates computes the value and puts it here.
    edtCapLiquida = new TFlatEdit(this);
    edtCapLiquida->SetName(QStringLiteral("edtCapLiquida"));
    edtCapLiquida->SetMirav_Tipo(Tmiravtipo::Moeda);
    edtCapLiquida->SetMirav_Casasdecimais(3);
    edtCapLiquida->SetReadOnly(true);
    edtCapLiquida->SetBounds(10, 512, 130, 24);
    // The column holds the letter S or N, not a boolean.
    auto check = [this](const char* name, const QString& caption, const QString& field, int x) {
        auto* c = vcl::Make<TDBCheckBox>(this, QLatin1String(name), caption, {x, 514, 130, 22});
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        c->SetDataSource(dsVeiculos);
        c->SetDataField(field);
        return c;
    };
    ckDiaria = check("ckDiaria", QStringLiteral("Diária Fixa"), QStringLiteral("VEIC_PORDIARIA"), 160);
    ckRelogio = check("ckRelogio", QStringLiteral("Horá Relógio"), QStringLiteral("VEIC_PORRELOGIO"), 300);
    ckHorimetro = check("ckHorimetro", QStringLiteral("Horímetro"), QStringLiteral("VEIC_PORHORIMETRO"), 440);
    ckKm = check("ckKm", QStringLiteral("KM Rodado"), QStringLiteral("VEIC_PORKM"), 580);

    auto legend = new TShape(this);
    legend->SetBrushColor(clNone);
    legend->SetPenColor(kMdfeFrameColor);
    legend->SetBounds(720, 516, 18, 18);
    label(this, QStringLiteral("Obrigatório MDF-e"), 744, 516, 120);

    auto button = [this](const char* name, const QString& caption, const QString& hint, int index) {
        auto* b = vcl::Make<TButton>(this, QLatin1String(name), caption, {10 + index * 140, 590, 134, 36});
        b->SetHint(hint);
        b->SetShowHint(true);
        return b;
    };
    btnCadastrar =
        button("btnCadastrar", QStringLiteral("F2 - Cadastrar"), QStringLiteral("Cadastrar (Tecla de Atalho=F2)"), 0);
    btnAlterar =
        button("btnAlterar", QStringLiteral("F3 - Alterar"), QStringLiteral("Alterar (Tecla de Atalho=F3)"), 1);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - Salvar"), QStringLiteral("Salvar (Tecla de Atalho=F4)"), 2);
    btnCancelar =
        button("btnCancelar", QStringLiteral("F5 - Cancelar"), QStringLiteral("Cancelar (Tecla de Atalho=F5)"), 3);
    btnExcluir =
        button("btnExcluir", QStringLiteral("F6 - Excluir"), QStringLiteral("Excluir (Tecla de Atalho=F6)"), 4);
    btnPesquisar =
        button("btnPesquisar", QStringLiteral("F7 - Pesquisar"), QStringLiteral("Pesquisar (Tecla de Atalho=F7)"), 5);
    // A one-shot delay. The exit handler of the internal code just arms it, so the lookup, which
    // may cancel the row and move the focus, runs after the exit event has returned.
    tmCodInterno = new TTimer(this);
    tmCodInterno->SetEnabled(false);
    tmCodInterno->SetInterval(1);

    // Decides what is enabled for typing and which edits are flushed on a save; a new vehicle
    // field left out would miss both. The owner's box is absent because it also depends on the
    // ownership, and the net capacity because it is read-only.
    vehicleFields_ = {dbeCodInterno, dbeDescricao, dbeFabricante,    dbeModelo, dbeCor,          dbeAno,
                      dbeChassis,    dbeRenavam,   dbePlaca,         dbeTara,   dbeCapacidadeKg, dbeCapacidadeM3,
                      cbTipoVeiculo, cbTipoRodado, cbTipoCarroceria, lcbEstado, cbPropriedade,   dbmObservacoes,
                      ckDiaria,      ckRelogio,    ckHorimetro,      ckKm};
    // Tab order counts within one parent: the owner's box takes a single place among the form's
    // controls, and its own fields start again from 0 below.
    int order = 0;
    for (TControl* c : std::initializer_list<TControl*>{
             dbeCodInterno,  dbeDescricao,  dbeFabricante,    dbeModelo, dbeCor,          dbeAno,
             dbeChassis,     dbeRenavam,    dbePlaca,         dbeTara,   dbeCapacidadeKg, dbeCapacidadeM3,
             cbTipoVeiculo,  cbTipoRodado,  cbTipoCarroceria, lcbEstado, cbPropriedade,   gbProprietario,
             dbmObservacoes, edtCapLiquida, ckDiaria,         ckRelogio, ckHorimetro,     ckKm})
        c->SetTabOrder(order++);
    order = 0;
    for (TControl* c : ownerFields_) c->SetTabOrder(order++);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnCadastrar->OnClick = [this](TObject* s) { btnCadastrarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    dbeCodInterno->OnEnter = [this](TObject* s) { dbeCodInternoEnter(s); };
    dbeCodInterno->OnExit = [this](TObject* s) { dbeCodInternoExit(s); };
    tmCodInterno->OnTimer = [this](TObject* s) { tmCodInternoTimer(s); };
    cbPropriedade->OnChange = [this](TObject* s) { cbPropriedadeChange(s); };
    cbPropriedade->OnClick = [this](TObject*) { EscondeCor(); };
    dbePropCpfCnpj->OnExit = [this](TObject* s) { dbePropCpfCnpjExit(s); };
    dbmObservacoes->OnKeyPress = [this](TObject* s, QChar& k) { dbmObservacoesKeyPress(s, k); };
    // A click into these edits selects their first 20 characters.
    for (TDBEdit* e :
         {dbeDescricao, dbeFabricante, dbeModelo, dbeCor, dbeAno, dbeChassis, dbeCodInterno, dbePropNome, dbeTara})
        e->OnMouseUp = [e](TObject*, TMouseButton, TShiftState, int, int) {
            e->SetSelStart(0);
            e->SetSelLength(20);
        };
    // Enter moves on and Escape back in the lists; Delete empties them, but for the ownership.
    for (TDBComboBox* c : lists_) {
        // The key is zeroed so that the combo does not handle it as well. Clearing a field needs a
        // row in edit, hence the Editing test; in browse Delete passes through untouched.
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) {
            if (k == VK_RETURN) {
                k = 0;
                SelectNext(c, true, true);
            } else if (k == VK_ESCAPE) {
                k = 0;
                SelectNext(c, false, true);
            } else if (k == VK_DELETE && c != cbPropriedade && Editing()) {
                k = 0;
                tbVeiculos->FieldByName(c->DataField())->Clear();
            }
        };
    }
    // The same keys for the state combos, where Delete may empty either one.
    for (TDBLookupComboBox* c : {lcbEstado, lcbPropEstado}) {
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) {
            if (k == VK_RETURN) {
                k = 0;
                SelectNext(c, true, true);
            } else if (k == VK_ESCAPE) {
                k = 0;
                SelectNext(c, false, true);
            } else if (k == VK_DELETE && Editing()) {
                k = 0;
                tbVeiculos->FieldByName(c->DataField())->Clear();
            }
        };
    }
    // Fires for a changed field as well as for a changed row, so the net capacity follows a new
    // weight at once.
    dsVeiculos->OnDataChange = [this](TDataSource*, TField*) { FieldStates(); };
    dsVeiculos->OnStateChange = [this](TDataSource*) { FieldStates(); };
    // FormShow opens the state lists while the vehicle table is still closed, and FieldStates has
    // nothing to read then.
    dsEstados->OnDataChange = [this](TDataSource*, TField*) {
        if (tbVeiculos->Active()) FieldStates();
    };
    dsEstadosProp->OnDataChange = [this](TDataSource*, TField*) {
        if (tbVeiculos->Active()) FieldStates();
    };
    // No fields are defined beforehand, so they can be reached and formatted only once the table
    // is open. A code of 42 shows as 00042.
    tbVeiculos->AfterOpen = [](TDataSet* ds) {
        for (const char* name : {"VEIC_TARA_KG", "VEIC_CAPACIDADE_KG", "VEIC_CAPACIDADE_M3"}) {
            TField* f = ds->FieldByName(QLatin1String(name));
            f->DisplayFormat = kWeightDisplay;
            f->EditFormat = kWeightEdit;
        }
        // Makes Post fail on a null description instead of storing it.
        ds->FieldByName(QStringLiteral("VEIC_DESCRICAO"))->Required = true;
        ds->FieldByName(QStringLiteral("VEIC_CODIGO"))->DisplayFormat = QStringLiteral("00000");
    };
    // An edit left empty is no description: the required-field check reports it.
    tbVeiculos->BeforePost = [](TDataSet* ds) {
        TField* d = ds->FieldByName(QStringLiteral("VEIC_DESCRICAO"));
        if (!d->IsNull() && d->AsString().trimmed().isEmpty()) d->Clear();
    };
    // The next row may have another ownership, so the owner's frames are decided anew after each
    // move.
    tbVeiculos->AfterScroll = [this](TDataSet*) { EscondeCor(); };
    DoCreate();
}

// The order matters. The timer stops and a pending row is cancelled while everything still exists;
// then the handlers are detached, so that tearing down the sources cannot call FieldStates on a
// half-destroyed form. Each source goes before its dataset.
TcadVeiculosF::~TcadVeiculosF()
{
    tmCodInterno->SetEnabled(false);
    if (tbVeiculos->Active() && Editing()) tbVeiculos->Cancel();
    dsVeiculos->OnDataChange = nullptr;
    dsVeiculos->OnStateChange = nullptr;
    dsEstados->OnDataChange = nullptr;
    dsEstadosProp->OnDataChange = nullptr;
    delete dsVeiculos;
    delete tbVeiculos;
    delete dsEstados;
    delete qryEstados;
    delete dsEstadosProp;
    delete qryEstadosProp;
}

// True for a new row as well as for a changed one; a closed table counts as not editing.
bool TcadVeiculosF::Editing() const
{
    return tbVeiculos->Active() && (tbVeiculos->State() == dsInsert || tbVeiculos->State() == dsEdit);
}

// Leaves just Cadastrar and Pesquisar enabled, the two actions that open the vehicle table.
void TcadVeiculosF::FormShow(TObject*)
{
    qryEstados->Open();
    qryEstadosProp->Open();
    for (TControl* c : vehicleFields_) c->SetEnabled(false);
    gbProprietario->SetEnabled(false);
    btnAlterar->SetEnabled(false);
    btnSalvar->SetEnabled(false);
    btnCancelar->SetEnabled(false);
    btnExcluir->SetEnabled(false);
    EscondeCor();
}

void TcadVeiculosF::FormClose(TObject*, TCloseAction&)
{
    // Stopped first, so that no pending check of the internal code runs after the close.
    tmCodInterno->SetEnabled(false);
    if (Editing()) { registro::CancelTyping(*this, *tbVeiculos); }
}

void TcadVeiculosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        // Closes only over a vehicle shown in browse: not before the first F2 or F7, not while typing.
        if (tbVeiculos->Active() && tbVeiculos->State() == dsBrowse) {
            Key = 0;
            Close();
        }
        return;
    }
    // F4 with Alt is left alone, since that combination closes the window.
    TButton* target = Key == VK_F2                               ? btnCadastrar
                      : Key == VK_F3                             ? btnAlterar
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnSalvar
                      : Key == VK_F5                             ? btnCancelar
                      : Key == VK_F6                             ? btnExcluir
                      : Key == VK_F7                             ? btnPesquisar
                                                                 : nullptr;
    if (!target) return;
    // The key is consumed even when its button is disabled. The enabled state of the buttons thus
    // decides for keyboard and mouse alike.
    Key = 0;
    if (target->Enabled()) target->Click();
}

// Cadastrar and Pesquisar are left as they are. This ignores whether any vehicle exists, so
// callers that go back to browse run FieldStates afterwards, which disables Alterar and Excluir
// over an empty table.
void TcadVeiculosF::EditButtons(bool editing)
{
    btnAlterar->SetEnabled(!editing);
    btnExcluir->SetEnabled(!editing);
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
}

void TcadVeiculosF::OpenVehicles()
{
    if (!tbVeiculos->Active()) tbVeiculos->Open();
}

void TcadVeiculosF::btnCadastrarClick(TObject*)
{
    EditButtons(true);
    OpenVehicles();
    // Append on a dataset in edit would post the pending row first, so a half-typed vehicle is
    // dropped before the new one starts.
    if (Editing()) { registro::CancelTyping(*this, *tbVeiculos); }
    tbVeiculos->Append();
    tbVeiculos->FieldByName(QStringLiteral("VEIC_TP_PROP_VEIC"))->SetAsString(QStringLiteral("PRÓPRIO"));
    // Both search statements keep to vehicles with this status, so a row without it would not be
    // found by them.
    tbVeiculos->FieldByName(QStringLiteral("VEIC_STATUS"))->SetAsString(QStringLiteral("ATIVO"));
    // From the generator: two stations adding vehicles at once never take the same code.
    tbVeiculos->FieldByName(QStringLiteral("VEIC_CODIGO"))
        ->SetAsInteger(int(db_->GenId(QStringLiteral("GEN_VEIC_ID"))));
    // The frames are decided again here because the ownership was filled in after the Append.
    EscondeCor();
    dbeCodInterno->SetFocus();
}

void TcadVeiculosF::btnAlterarClick(TObject*)
{
    // There is nothing to change before the first search or when the filter matches no row.
    if (!tbVeiculos->Active() || tbVeiculos->IsEmpty()) return;
    EditButtons(true);
    tbVeiculos->Edit();
    dbeDescricao->SetFocus();
}

void TcadVeiculosF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    // Chosen before the Post, which takes the table back to browse and would hide whether the row
    // was new.
    const QString message = tbVeiculos->State() == dsInsert ? QStringLiteral("Registro Salvo com Sucesso!")
                                                            : QStringLiteral("Registro Alterado com Sucesso!");
    // F4 does not move the focus, so the text of the edit being typed in has not reached its field
    // yet; UpdateRecord writes it there. The combos and check boxes match neither cast and are
    // passed over.
    for (TControl* c : vehicleFields_) {
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
        else if (auto* m = dynamic_cast<TDBMemo*>(c)) m->UpdateRecord();
    }
    for (TControl* c : ownerFields_)
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
    // Read while the cursor is surely on this row; ShowVehicle then filters to it. If Post raises,
    // nothing below runs, and the form stays in edit with Salvar enabled.
    const int code = tbVeiculos->FieldByName(QStringLiteral("VEIC_CODIGO"))->AsInteger();
    tbVeiculos->Post();
    ShowVehicle(code);
    MessageDlg(message, mtInformation, {mbOK});
    EditButtons(false);
    FieldStates();
}

void TcadVeiculosF::btnCancelarClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The internal-code check must not run for the cancel's own focus moves.
    checkDetached_ = true;
    tmCodInterno->SetEnabled(false);
    EditButtons(false);
    // Takes the focus out of the current field, which may fire its exit handler while the row is
    // still in edit; the flag set above keeps that exit from arming the timer.
    SetActiveControl(nullptr);
    if (Editing()) tbVeiculos->Cancel();
    checkDetached_ = false;
    // After a cancelled insert the table may be empty, and this then disables the buttons that
    // EditButtons has just enabled.
    FieldStates();
}

void TcadVeiculosF::btnExcluirClick(TObject*)
{
    if (!tbVeiculos->Active() || tbVeiculos->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    tbVeiculos->Delete();
    // With the filter on the deleted code no row is left, so this greys the fields and disables
    // Alterar and Excluir.
    FieldStates();
}

void TcadVeiculosF::btnPesquisarClick(TObject*)
{
    OpenVehicles();
    if (!tbVeiculos->IsEmpty()) {
        btnAlterar->SetEnabled(true);
        btnExcluir->SetEnabled(true);
    }
    // Asks the same question as F5 before the search opens over a row being typed.
    if (Editing()) btnCancelarClick(nullptr);
    TpesqVeiculosF console(this, db_);
    console.ShowModal();
    // Chosen tells a picked vehicle from a search closed without one, which leaves the current
    // vehicle in place.
    if (console.Chosen) ShowVehicle(console.ChosenCode);
    FieldStates();
}

// Code 42 gives the filter VEIC_CODIGO=42. The filter stays on until the next call replaces it. A
// code that is no longer in the table leaves it empty.
void TcadVeiculosF::ShowVehicle(int code)
{
    tbVeiculos->SetFilter(QStringLiteral("VEIC_CODIGO=") + QString::number(code));
    tbVeiculos->SetFiltered(true);
    if (!tbVeiculos->Active()) tbVeiculos->Open();
    EscondeCor();
}

// Remembers the text, so that merely passing through the field starts no check. Without this,
// leaving the field of a stored vehicle would find that same vehicle and reopen it.
void TcadVeiculosF::dbeCodInternoEnter(TObject*) { codInternoOnEnter_ = dbeCodInterno->Text(); }

void TcadVeiculosF::dbeCodInternoExit(TObject*)
{
    if (checkDetached_ || !Editing() || dbeCodInterno->Text() == codInternoOnEnter_) return;
    tmCodInterno->SetEnabled(true);
}

// An internal code already in use opens that vehicle for change; what was typed is dropped.
void TcadVeiculosF::tmCodInternoTimer(TObject*)
{
    // Makes the timer fire once for each time it is armed.
    tmCodInterno->SetEnabled(false);
    if (checkDetached_) return;
    const QString text = dbeCodInterno->Text();
    if (text.isEmpty()) return;
    // With the same internal code on vehicles 12 and 30, the lowest, 12, is opened.
    const QVariant found = db_->QueryValue(
        QStringLiteral("SELECT FIRST 1 VEIC_CODIGO FROM CAD_VEIC WHERE VEIC_CODINTERNO = ? ORDER BY VEIC_CODIGO"),
        {text});
    if (!found.isValid() || found.isNull()) return;
    // The table must be back in browse before it is filtered to the other vehicle. The flag covers
    // any focus move that the cancel causes.
    if (Editing()) {
        checkDetached_ = true;
        tbVeiculos->Cancel();
        checkDetached_ = false;
    }
    ShowVehicle(found.toInt());
    // Puts the form into the state F3 would have given, now on the vehicle that was found.
    EditButtons(true);
    tbVeiculos->Edit();
    dbeDescricao->SetFocus();
}

void TcadVeiculosF::cbPropriedadeChange(TObject*)
{
    if (!Editing()) return;
    // Kept in a local, because the clearing below fires data events that can refresh the combo
    // before its text is used.
    const QString value = cbPropriedade->Text();
    // An own vehicle has no separate owner: the six owner columns are emptied, so no data stays
    // behind in the disabled box.
    if (value == QStringLiteral("PRÓPRIO")) {
        for (const char* name : {"VEIC_PROP_CPF_CNPJ", "VEIC_PROP_RNTRC", "VEIC_PROP_INSC_EST", "VEIC_PROP_UF_CODIGO",
                                 "VEIC_PROP_TP_PROP", "VEIC_PROP_NOME_RAZAO"})
            tbVeiculos->FieldByName(QLatin1String(name))->Clear();
    }
    tbVeiculos->FieldByName(QStringLiteral("VEIC_TP_PROP_VEIC"))->SetAsString(value);
    // Enables the owner's box for TERCEIRO. It has to come before the SetFocus below, as a
    // disabled control cannot take the focus.
    FieldStates();
    EscondeCor();
    if (value != QStringLiteral("PRÓPRIO")) dbePropCpfCnpj->SetFocus();
}

// Just informs: the focus moves on and the number stays as typed. An empty document passes without
// a message.
void TcadVeiculosF::dbePropCpfCnpjExit(TObject*)
{
    if (VeiculosRules::OwnerDocumentInvalid(dbePropCpfCnpj->Text()))
        MessageDlg(QStringLiteral("C.P.F. Inválido"), mtInformation, {mbOK});
}

// Key is a reference, so the memo receives the replaced character.
void TcadVeiculosF::dbmObservacoesKeyPress(TObject*, QChar& Key) { Key = VeiculosRules::UpperObservationChar(Key); }

// The owner's box opens for TERCEIRO alone; with an own vehicle or an empty ownership it stays
// disabled while the rest can be typed in.
void TcadVeiculosF::HabilitaTodos()
{
    for (TControl* c : vehicleFields_) c->SetEnabled(true);
    const bool outside = cbPropriedade->Text() == QLatin1String("TERCEIRO");
    gbProprietario->SetEnabled(outside);
    for (TDBComboBox* c : lists_) c->Font().SetColor(clWindowText);
}

// The counterpart for browse. The lists also turn grey, and HabilitaTodos gives them the window
// text colour back.
void TcadVeiculosF::DesabilitaTodos()
{
    for (TControl* c : vehicleFields_) c->SetEnabled(false);
    gbProprietario->SetEnabled(false);
    for (TDBComboBox* c : lists_) c->Font().SetColor(clGray);
}

// The one place that brings the fields in line with the table. It runs from the data source events
// and again after the buttons' actions, so it must bear being called repeatedly, and it returns at
// once while the table is closed.
void TcadVeiculosF::FieldStates()
{
    if (!tbVeiculos->Active()) return;
    // A new row counts even when the table holds no stored one. Capacity 1000 and tare 300 show
    // 700, and without a row the box shows 0.
    const bool rows = !tbVeiculos->IsEmpty() || Editing();
    edtCapLiquida->SetMirav_Value(
        rows ? VeiculosRules::NetCapacity(tbVeiculos->FieldByName(QStringLiteral("VEIC_CAPACIDADE_KG"))->AsFloat(),
                                          tbVeiculos->FieldByName(QStringLiteral("VEIC_TARA_KG"))->AsFloat())
             : 0);
    if (Editing()) HabilitaTodos();
    else DesabilitaTodos();
    // This part only disables. Alterar and Excluir are enabled again by EditButtons or by the
    // search.
    if (tbVeiculos->IsEmpty() && !Editing()) {
        btnAlterar->SetEnabled(false);
        btnExcluir->SetEnabled(false);
    }
}

// Shows the owner's frames when an ownership other than PRÓPRIO is selected. An empty text, as
// before any vehicle is loaded, hides them too; the frames in FramesMdfe are not touched.
void TcadVeiculosF::EscondeCor()
{
    const QString value = cbPropriedade->Text();
    const bool show = !value.isEmpty() && value != QStringLiteral("PRÓPRIO");
    for (TShape* s : FramesOwner) s->SetVisible(show);
}
