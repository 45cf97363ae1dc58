// The expenses screen: its controls, the fields shown from and read into the entry model, the
// kind's layout, the locking and the list.

#include "consoles/employees/cadComissoesU.h"

#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/PesqEventosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace CR = cadComissoesRules;

// The constructor points this at the new form, and the destructor clears it if it still points at
// the form being destroyed. A second form created meanwhile therefore keeps its pointer.
TcadComissoesF* cadComissoesF = nullptr;

namespace {

// The "1" keeps the literal slashes in Text, so an empty field does not read as an empty string.
// ReadExpenseDate depends on this when it strips them.
const QString kExpenseDateMask = QStringLiteral("!99/99/00;1;_");
const QString kExpensePeriodMask = QStringLiteral("!99/99/99;1;_");
const QString kExpenseMoney = QStringLiteral("###,###,##0.00");

// Zero stands for "no date" throughout the form and gives an empty text. The two-digit year fits
// the two year positions of both masks.
QString ExpenseDateText(rtl::TDateTime d)
{
    return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d);
}

// Returns false for a blank field as well as for an unreadable date. Callers use `out` after true
// and put 0 in its place otherwise.
bool ReadExpenseDate(const QString& text, rtl::TDateTime& out)
{
    // A masked field left blank still holds its two slashes, so they are removed before the test
    // for emptiness.
    if (QString(text).remove(QLatin1Char('/')).trimmed().isEmpty()) return false;
    return rtl::TryStrToDate(text.trimmed(), out);
}

} // namespace

// Controls come first, then the handlers that refer to them, and DoCreate last, when every pointer
// the handlers use has been set.
TcadComissoesF::TcadComissoesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadComissoesF"));
    SetCaption(QStringLiteral("Despesas"));
    SetClientSize(860, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadComissoesF = this;
    // Evaluated at each call of Employee(), so moving to another row of the employees table is
    // noticed without any notification. With that form absent, or its table closed or empty, the
    // default TEmployee comes back.
    EmployeeSource = [] {
        TEmployee e;
        if (!CadFuncionariosF || !CadFuncionariosF->tbFuncionario->Active() ||
            CadFuncionariosF->tbFuncionario->IsEmpty())
            return e;
        TTable* t = CadFuncionariosF->tbFuncionario;
        e.Code = t->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        e.Name = t->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
        // The salary is rounded to cents here, before it enters the totals.
        e.Salary = rtl::RoundCents(t->FieldByName(QStringLiteral("VL_SALARIO"))->AsCurrency());
        return e;
    };

    qryComissoes = new TQuery(db_);
    dsComissoes = new TDataSource(qryComissoes);
    tbEventos = new TTable(db_);
    tbEventos->TableName = QStringLiteral("EVENTOS");
    // The index puts the events in order of description for the lookup that edtDescricaoEnter
    // opens.
    tbEventos->IndexFieldNames = QStringLiteral("DESCRICAO");

    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 18});
    };
    auto edit = [&](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        label(parent, caption, x, y, w);
        return vcl::Make<TEdit>(parent, QLatin1String(name), {x, y + 18, w, 24});
    };
    auto masked = [&](QWidget* parent, const char* name, const QString& caption, const QString& mask, int x, int y,
                      int w) {
        label(parent, caption, x, y, w);
        auto* e = vcl::Make<TMaskEdit>(parent, QLatin1String(name), {x, y + 18, w, 24});
        e->SetEditMask(mask);
        return e;
    };
    auto combo = [&](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        label(parent, caption, x, y, w);
        auto* c = new TComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };
    auto button = [this](QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {x, y, w, h});
    };

    rgTipo = new TRadioGroup(this);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo* "));
    // The buttons are added in the order of Kinds(), so a button's index is also its index in that
    // array. rgTipoClick and ShowModel rely on this in opposite directions.
    for (const CR::TKindInfo& k : CR::Kinds()) rgTipo->Items().Add(QString::fromUtf8(k.Button));
    rgTipo->SetColumns(1);
    rgTipo->SetBounds(10, 8, 170, 250);

    edtEmissao = masked(this, "edtEmissao", QStringLiteral("Data Emissão*"), kExpenseDateMask, 190, 8, 100);
    edtComissao = masked(this, "edtComissao", QStringLiteral("Data Comissão*"), kExpenseDateMask, 300, 8, 100);
    cbDepartamento = combo(this, "cbDepartamento", QStringLiteral("Departamento*"), 410, 8, 345);
    btnNovoDepartamento = button(this, "btnNovoDepartamento", QStringLiteral("&Novo"), 792, 26, 60, 24);

    pnlValores = new TPanel(this);
    pnlValores->SetName(QStringLiteral("pnlValores"));
    pnlValores->SetBevelOuter(bvNone);
    pnlValores->SetBounds(190, 60, 662, 48);
    // The slots are 90 wide at steps of 94, so slot 6 starts at 564 and ends at 654, inside the
    // 662 of the panel. Captions, masks and colours are set later by ShowLayout, since they change
    // with the kind.
    for (int i = 0; i < CR::kSlotCount; ++i) {
        lblSlot[size_t(i)] = label(pnlValores, QStringLiteral("..."), i * 94, 0, 90);
        auto* e = new TMaskEdit(pnlValores);
        e->SetName(QStringLiteral("edtSlot%1").arg(i));
        e->SetBounds(i * 94, 18, 90, 24);
        e->SetAlignment(taRightJustify);
        edtSlot[size_t(i)] = e;
    }
    pnlDescricao = new TPanel(this);
    pnlDescricao->SetName(QStringLiteral("pnlDescricao"));
    pnlDescricao->SetBevelOuter(bvNone);
    pnlDescricao->SetBounds(190, 112, 670, 48);
    lblDescricao = label(pnlDescricao, QStringLiteral("Descrição da Despesas*"), 0, 0, 300);
    edtDescricao = new TEdit(pnlDescricao);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetMaxLength(150);
    edtDescricao->SetBounds(0, 18, 549, 24);
    btnNovoEvento = button(pnlDescricao, "btnNovoEvento", QStringLiteral("&Novo"), 602, 18, 60, 24);

    cbTipo = combo(this, "cbTipo", QStringLiteral("Tipo"), 190, 164, 110);
    cbTipo->Items().Add(QStringLiteral("PAGAR"));
    cbTipo->Items().Add(QStringLiteral("DESCONTAR"));
    cbPago = combo(this, "cbPago", QStringLiteral("Pago"), 310, 164, 80);
    cbPago->Items().Add(QStringLiteral("SIM"));
    cbPago->Items().Add(QStringLiteral("NÃO"));
    cbCliente = combo(this, "cbCliente", QStringLiteral("Cliente"), 400, 164, 220);
    cbChassis = combo(this, "cbChassis", QStringLiteral("Chassis"), 630, 164, 130);
    edtOs = edit(this, "edtOs", QStringLiteral("OS"), 770, 164, 82);

    label(this, QStringLiteral("Período"), 190, 222, 60);
    edtDe = new TMaskEdit(this);
    edtDe->SetName(QStringLiteral("edtDe"));
    edtDe->SetEditMask(kExpensePeriodMask);
    edtDe->SetBounds(250, 218, 90, 24);
    label(this, QStringLiteral("a"), 346, 222, 14);
    edtAte = new TMaskEdit(this);
    edtAte->SetName(QStringLiteral("edtAte"));
    edtAte->SetEditMask(kExpensePeriodMask);
    edtAte->SetBounds(362, 218, 90, 24);
    btnOK = button(this, "btnOK", QStringLiteral("OK"), 458, 218, 50, 24);

    // Builds one read-only sum field with its label; ShowTotals fills it from totals_.
    auto sum = [&](const char* name, const QString& caption, int x) {
        TEdit* e = edit(this, name, caption, x, 260, 124);
        e->SetReadOnly(true);
        e->SetAlignment(taRightJustify);
        e->SetText(QStringLiteral("0,00"));
        return e;
    };
    edtSalario = sum("edtSalario", QStringLiteral("Salário:"), 190);
    edtPagar = sum("edtPagar", QStringLiteral("Pagar:"), 324);
    edtDescontar = sum("edtDescontar", QStringLiteral("Descontar:"), 458);
    edtTotal = sum("edtTotal", QStringLiteral("Total:"), 592);
    edtReceber = sum("edtReceber", QStringLiteral("A Receber:"), 726);

    btnCadastrar = button(this, "btnCadastrar", QStringLiteral("F2 - Cadastrar"), 10, 320, 92, 36);
    btnAlterar = button(this, "btnAlterar", QStringLiteral("F3 - Alterar"), 106, 320, 92, 36);
    btnSalvar = button(this, "btnSalvar", QStringLiteral("F4 - Salvar"), 202, 320, 92, 36);
    btnCancelar = button(this, "btnCancelar", QStringLiteral("F5 - Cancelar"), 298, 320, 92, 36);
    btnExcluir = button(this, "btnExcluir", QStringLiteral("F6 - Excluir"), 394, 320, 92, 36);
    btnRelatorio = button(this, "btnRelatorio", QStringLiteral("F7 - Rel.Comissão"), 490, 320, 116, 36);
    btnPagar = button(this, "btnPagar", QStringLiteral("F8 - Contas a Pagar"), 610, 320, 116, 36);
    btnPagamento = button(this, "btnPagamento", QStringLiteral("F9 - Lançar Pagamento"), 730, 320, 126, 36);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(10, 420, 823, 210);
    DBGrid1->SetDataSource(dsComissoes);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("COMISSOES_DT_EMISSAO"), QStringLiteral("Data Emissão"), 100);
    DBGrid1->AddColumn(QStringLiteral("COMISSOES_DESCRICAO"), QStringLiteral("Descrição"), 488);
    DBGrid1->AddColumn(QStringLiteral("COMISSOES_TIPO"), QStringLiteral("Tipo"), 100);
    DBGrid1->AddColumn(QStringLiteral("COMISSOES_VL_TOTAL"), QStringLiteral("Vlr.Comissão"), 110);
    pmLista = new TPopupMenu(this);
    miImprimir = pmLista->Add(QStringLiteral("&Imprimir p/ Assinar"));
    miImprimir->OnClick = [this](TObject* s) { miImprimirClick(s); };
    DBGrid1->SetPopupMenu(pmLista);

    // The controls that Lock switches together. The value slots are left out because ShowLayout
    // decides for each of them, from the kind, whether it opens.
    fields_ = {rgTipo, edtEmissao, edtComissao,    cbCliente,           cbChassis,     cbTipo,
               cbPago, edtOs,      cbDepartamento, btnNovoDepartamento, btnNovoEvento, edtDescricao};

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    btnCadastrar->OnClick = [this](TObject* s) { btnCadastrarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnRelatorio->OnClick = [this](TObject* s) { btnRelatorioClick(s); };
    btnPagar->OnClick = [this](TObject* s) { btnPagarClick(s); };
    btnPagamento->OnClick = [this](TObject* s) { btnPagamentoClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnNovoDepartamento->OnClick = [this](TObject* s) { btnNovoDepartamentoClick(s); };
    btnNovoEvento->OnClick = [this](TObject* s) { btnNovoEventoClick(s); };
    rgTipo->OnClick = [this](TObject* s) { rgTipoClick(s); };
    rgTipo->OnEnter = [this](TObject* s) { rgTipoEnter(s); };
    rgTipo->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            cbChassis->SetFocus();
        }
    };
    // The index is captured by value, so each handler keeps its own slot number after the loop has
    // ended.
    for (int i = 0; i < CR::kSlotCount; ++i) {
        edtSlot[size_t(i)]->OnEnter = [this, i](TObject*) { edtSlotEnter(i); };
        edtSlot[size_t(i)]->OnExit = [this, i](TObject*) { edtSlotExit(i); };
        edtSlot[size_t(i)]->OnKeyDown = [this, i](TObject*, Word& k, TShiftState) { edtSlotKeyDown(i, k); };
    }
    // Collect has to come before LeaveTotal: the calculation works on the model, and the OS number
    // just typed is still in the field alone.
    edtOs->OnExit = [this](TObject*) {
        if (!Editing() || showing_) return;
        Collect();
        model_.LeaveTotal();
        ShowModel();
    };
    edtEmissao->OnEnter = [this](TObject* s) { edtEmissaoEnter(s); };
    edtEmissao->OnExit = [this](TObject* s) { edtEmissaoExit(s); };
    edtDe->OnExit = [this](TObject* s) { edtDeExit(s); };
    edtDescricao->OnEnter = [this](TObject* s) { edtDescricaoEnter(s); };
    cbTipo->OnChange = [this](TObject* s) { cbTipoChange(s); };
    cbCliente->OnChange = [this](TObject* s) { cbClienteChange(s); };
    // The fields follow the list row by row. OpenList takes this handler off while it walks the
    // rows and puts an equal one back.
    qryComissoes->AfterScroll = [this](TDataSet*) { ShowCurrent(); };
    // The formats are set at each opening because they belong to the field objects, which are
    // looked up again once the query has been reopened.
    qryComissoes->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("COMISSOES_DT_EMISSAO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        ds->FieldByName(QStringLiteral("COMISSOES_VL_TOTAL"))->DisplayFormat = kExpenseMoney;
    };

    // Enter and Esc in the fields: the moves the screen gives them; Delete empties the lists.
    auto keys = [](TComboBox* box, TControl* next, TControl* previous, std::function<void()> clear) {
        // Everything is captured by value, as the parameters of `keys` are gone when a key is
        // pressed. A handled key is set to 0 so that the combo box does not act on it too. Without
        // a `clear` function, Delete is left to the control, as with cbTipo and cbPago.
        box->OnKeyDown = [box, next, previous, clear](TObject*, Word& k, TShiftState) {
            if (k == VK_DELETE && clear) {
                k = 0;
                box->SetItemIndex(-1);
                clear();
            } else if (k == VK_RETURN && next) {
                k = 0;
                next->SetFocus();
            } else if (k == VK_ESCAPE && previous) {
                k = 0;
                previous->SetFocus();
            }
        };
    };
    // The reset is needed in the model itself: Collect ignores an empty department selection, so
    // emptying the box alone would leave the old code in the entry.
    keys(cbDepartamento, edtSlot[0], edtComissao, [this] { model_.E.Departamento.reset(); });
    keys(cbTipo, edtDescricao, edtSlot[CR::slTotal], nullptr);
    keys(cbPago, cbCliente, edtDescricao, nullptr);
    // The chassis list belongs to the customer, so emptying the customer also drops the chosen
    // chassis and its list.
    keys(cbCliente, cbChassis, cbPago, [this] {
        model_.E.Cliente.reset();
        model_.E.Frota.reset();
        LoadFleet(0);
    });
    keys(cbChassis, edtEmissao, cbCliente, [this] { model_.E.Frota.reset(); });
    DoCreate();
}

TcadComissoesF::~TcadComissoesF()
{
    // Detached first, so that no scroll event raised while the query is taken down calls
    // ShowCurrent. The data source goes before the query it refers to.
    qryComissoes->AfterScroll = nullptr;
    delete dsComissoes;
    delete qryComissoes;
    delete tbEventos;
    delete pmLista;
    if (cadComissoesF == this) cadComissoesF = nullptr;
}

TcadComissoesF::TEmployee TcadComissoesF::Employee() const { return EmployeeSource ? EmployeeSource() : TEmployee{}; }

// Gives 0 when the list is closed or empty. ShowCurrent and Buttons read a value above 0 as "there
// is a current entry".
int TcadComissoesF::CurrentCode() const
{
    if (!qryComissoes->Active() || qryComissoes->IsEmpty()) return 0;
    return qryComissoes->FieldByName(QStringLiteral("COMISSOES_CODIGO"))->AsInteger();
}

// The constants are the distances at the designed client size of 860 x 640, so that size gives
// back the constructor's bounds: the grid is 860 - 37 = 823 wide and 640 - 430 = 210 high, the
// description 860 - 311 = 549 wide. The minimums keep sizes from reaching zero or below in a very
// small window. A control moved in the constructor needs its constant changed here as well.
void TcadComissoesF::FormResize(TObject*)
{
    const int w = ClientWidth(), h = ClientHeight();
    DBGrid1->SetBounds(DBGrid1->Left(), DBGrid1->Top(), std::max(100, w - 37), std::max(60, h - 430));
    DBGrid1->Columns(1)->SetWidth(std::max(60, w - 372));
    edtDescricao->SetBounds(edtDescricao->Left(), edtDescricao->Top(), std::max(100, w - 311), edtDescricao->Height());
    cbDepartamento->SetBounds(cbDepartamento->Left(), cbDepartamento->Top(), std::max(80, w - 515),
                              cbDepartamento->Height());
    btnNovoDepartamento->SetBounds(w - 68, btnNovoDepartamento->Top(), btnNovoDepartamento->Width(),
                                   btnNovoDepartamento->Height());
    pnlDescricao->SetBounds(pnlDescricao->Left(), pnlDescricao->Top(), std::max(200, w - pnlDescricao->Left()),
                            pnlDescricao->Height());
    // The button sits inside pnlDescricao, so the panel's left edge is subtracted: 860 - 68 - 190
    // = 602, in line with the department's button at 792 on the form.
    btnNovoEvento->SetBounds(w - 68 - pnlDescricao->Left(), btnNovoEvento->Top(), btnNovoEvento->Width(),
                             btnNovoEvento->Height());
}

// ---- Lists ---------------------------------------------------------------------------------

void TcadComissoesF::LoadDepartments()
{
    // The box and departments_ are cleared and filled side by side, because item i of the box
    // stands for departments_[i]. Sorting or filtering one without the other would store the wrong
    // department.
    cbDepartamento->Items().Clear();
    departments_.clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        departments_.push_back(q.FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger());
        cbDepartamento->Items().Add(q.FieldByName(QStringLiteral("DEPARTAMENTO"))->AsString());
    }
}

// Keeps customers_ parallel to the items of cbCliente, as LoadDepartments does for its box. The
// list is limited to active records marked as customers.
void TcadComissoesF::LoadCustomers()
{
    cbCliente->Items().Clear();
    customers_.clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_CLI_SN = 'S' AND CLI_STATUS = "
                             "'ATIVO' ORDER BY NOME_RAZAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        customers_.push_back(q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger());
        cbCliente->Items().Add(q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
    }
}

// Fills the chassis box and the parallel fleet_ for one customer. Zero or a negative code just
// empties both, which is how callers clear the list.
void TcadComissoesF::LoadFleet(int customer)
{
    cbChassis->Items().Clear();
    fleet_.clear();
    if (customer <= 0) return;
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT FROTA_CODIGO, FROTA_CHASSIS FROM CAD_FROTA WHERE FROTA_CLIENTES_CODIGO = "
                             ":pCliente ORDER BY FROTA_CHASSIS"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        fleet_.push_back(q.FieldByName(QStringLiteral("FROTA_CODIGO"))->AsInteger());
        cbChassis->Items().Add(q.FieldByName(QStringLiteral("FROTA_CHASSIS"))->AsString());
    }
}

// Both dates must be readable. If the first is not, the second is not read and `last` keeps the
// caller's value.
bool TcadComissoesF::ParsePeriod(rtl::TDateTime& first, rtl::TDateTime& last) const
{
    return ReadExpenseDate(edtDe->Text(), first) && ReadExpenseDate(edtAte->Text(), last);
}

// `position` is the code of the entry to stand on after reopening, or 0 for the first row. An
// unreadable period leaves the present list and totals as they are.
void TcadComissoesF::OpenList(int position)
{
    rtl::TDateTime first = 0, last = 0;
    if (!ParsePeriod(first, last)) {
        MessageDlg(QStringLiteral("Período inválido!"), mtInformation, {mbOK});
        return;
    }
    const TEmployee e = Employee();
    const CR::TListStatement s = CR::ListSql(e.Code, first, last);
    // The loop below visits every row to add up the totals. With the handler attached, each step
    // would load an entry from the database and redraw the fields.
    qryComissoes->AfterScroll = nullptr;
    qryComissoes->Close();
    qryComissoes->SQL.Clear();
    qryComissoes->SQL.Add(s.Sql);
    // The parameters are taken by position, so their order here must match ListSql: the employee,
    // then the two date bounds.
    qryComissoes->ParamByName(QStringLiteral("pFuncionario")).SetValue(s.Params[0]);
    qryComissoes->ParamByName(QStringLiteral("pData1")).SetValue(s.Params[1]);
    qryComissoes->ParamByName(QStringLiteral("pData2")).SetValue(s.Params[2]);
    qryComissoes->Open();
    QList<CR::TListRow> rows;
    for (qryComissoes->First(); !qryComissoes->Eof(); qryComissoes->Next())
        rows.append({qryComissoes->FieldByName(QStringLiteral("COMISSOES_TIPO"))->AsString(),
                     qryComissoes->FieldByName(QStringLiteral("COMISSOES_VL_TOTAL"))->AsCurrency()});
    // The totals come from the very rows the grid shows, not from a second query, so the sums and
    // the list agree.
    totals_ = CR::Totals(rows, e.Salary);
    if (position > 0) qryComissoes->Locate(QStringLiteral("COMISSOES_CODIGO"), position);
    else qryComissoes->First();
    // Put back after the cursor has been placed, so that move raised no event; the direct call of
    // ShowCurrent below makes up for it.
    qryComissoes->AfterScroll = [this](TDataSet*) { ShowCurrent(); };
    ShowTotals();
    ShowCurrent();
}

void TcadComissoesF::ShowTotals()
{
    edtSalario->SetText(rtl::FormatCurr(kExpenseMoney, totals_.Salario));
    edtPagar->SetText(rtl::FormatCurr(kExpenseMoney, totals_.Pagar));
    edtDescontar->SetText(rtl::FormatCurr(kExpenseMoney, totals_.Descontar));
    edtTotal->SetText(rtl::FormatCurr(kExpenseMoney, totals_.Total));
    edtReceber->SetText(rtl::FormatCurr(kExpenseMoney, totals_.AReceber));
}

// ---- The fields and the model --------------------------------------------------------------

void TcadComissoesF::ShowCurrent()
{
    // During an edit the model holds the user's input, and loading the list's row would overwrite
    // it.
    if (Editing()) return;
    const int code = CurrentCode();
    std::optional<CR::TEntry> e = code > 0 ? CR::LoadEntry(*db_, code) : std::nullopt;
    model_.E = e ? *e : CR::TEntry{};
    // A default TEntry carries "AVULSA", "PAGAR" and "NÃO" for a new entry. With no row to show
    // they are emptied, since ShowModel turns an empty kind into no selected button.
    if (!e) {
        model_.E.Kind.clear();
        model_.E.Tipo.clear();
        model_.E.Pago.clear();
    }
    // This runs outside an edit, so the kind is applied for its layout and not for its resets. It
    // comes before ShowModel, which takes the layout from LastApplied.
    model_.ApplyKind(CR::KindOf(e ? e->Kind : QStringLiteral("AVULSA")));
    ShowModel();
}

// Fits the seven slots to a kind, depending on Editing() too, so it has to run again when either
// changes; ShowModel and Lock both call it.
void TcadComissoesF::ShowLayout(CR::TKind kind)
{
    const auto layout = CR::Layout(kind);
    for (int i = 0; i < CR::kSlotCount; ++i) {
        const CR::TSlotLayout& l = layout[size_t(i)];
        lblSlot[size_t(i)]->SetCaption(l.Caption);
        TMaskEdit* e = edtSlot[size_t(i)];
        const bool time = l.Column == CR::TValueColumn::HrInicial || l.Column == CR::TValueColumn::HrFinal ||
                          l.Column == CR::TValueColumn::HrTotal;
        // Time slots take their edit format as the mask and the others have theirs removed,
        // because the same box can hold a time in one kind and a number in another.
        e->SetEditMask(time ? l.EditFormat : QString());
        // A slot opens when an edit is running and the kind lets it be typed. A computed slot,
        // used but not typed, stays disabled yet keeps the window colour, while an unused one
        // blends into the form.
        const bool open = Editing() && l.Typed;
        e->SetEnabled(open);
        e->SetReadOnly(!l.Typed);
        e->SetColor(l.Used ? clWindow : clBtnFace);
    }
    const bool proventos = CR::DescriptionFirst(kind);
    lblDescricao->SetCaption(proventos ? QStringLiteral("Provento*") : QStringLiteral("Descrição da Despesas*"));
    btnNovoEvento->SetVisible(proventos);
    // The two panels trade places at tops 60 and 112. Both are set on each call, so going back
    // from PROVENTOS restores the usual order.
    pnlValores->SetBounds(pnlValores->Left(), proventos ? 112 : 60, pnlValores->Width(), pnlValores->Height());
    pnlDescricao->SetBounds(pnlDescricao->Left(), proventos ? 60 : 112, pnlDescricao->Width(), pnlDescricao->Height());
}

// Writes the whole model to the controls. Setting a control can raise its change event, so
// showing_ makes those handlers return at once instead of reading half-filled fields back into the
// model.
void TcadComissoesF::ShowModel()
{
    showing_ = true;
    const CR::TEntry& e = model_.E;
    const CR::TKind kind = model_.LastApplied;
    const int index = e.Kind.isEmpty() ? -1 : CR::KindIndex(CR::KindOf(e.Kind));
    if (rgTipo->ItemIndex() != index) rgTipo->SetItemIndex(index);
    // The layout comes before the texts, because a slot's mask must suit the kind before its text
    // is set.
    ShowLayout(kind);
    const auto layout = CR::Layout(kind);
    for (int i = 0; i < CR::kSlotCount; ++i) {
        TMaskEdit* slot = edtSlot[size_t(i)];
        const CR::TValueColumn c = layout[size_t(i)].Column;
        // The slot with the focus gets the text for typing and the others the formatted one, so a
        // redraw does not put display formatting under the user's cursor.
        const bool focused = slot->hasFocus();
        slot->SetText(c == CR::TValueColumn::None ? QString()
                      : focused                   ? CR::ColumnEditText(e, kind, c)
                                                  : CR::ColumnText(e, kind, c));
    }
    edtEmissao->SetText(ExpenseDateText(e.Emissao));
    edtComissao->SetText(ExpenseDateText(e.Comissao));
    // Finds the item index for a stored code. A null code or one not in the list gives -1, which
    // selects nothing.
    auto indexOf = [](const std::vector<int>& codes, const std::optional<int>& code) {
        if (!code) return -1;
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == *code) return int(i);
        return -1;
    };
    cbDepartamento->SetItemIndex(indexOf(departments_, e.Departamento));
    cbTipo->SetItemIndex(cbTipo->Items().IndexOf(e.Tipo));
    cbPago->SetItemIndex(cbPago->Items().IndexOf(e.Pago));
    // The chassis list is reloaded when the selected customer changes, sparing a query at each
    // redraw. It must be in place before the chassis below is looked up in fleet_.
    if (cbCliente->ItemIndex() != indexOf(customers_, e.Cliente)) {
        cbCliente->SetItemIndex(indexOf(customers_, e.Cliente));
        LoadFleet(e.Cliente.value_or(0));
    }
    cbChassis->SetItemIndex(indexOf(fleet_, e.Frota));
    edtOs->SetText(e.Os ? QString::number(*e.Os) : QString());
    edtDescricao->SetText(e.Description);
    showing_ = false;
}

// Reads what the fields hold into the model (the value slots are read as they are left).
void TcadComissoesF::Collect()
{
    // Handlers call this before they change or compute the model, because the ShowModel that
    // follows rewrites every field. Without it, text typed elsewhere and not yet stored would be
    // lost.
    CR::TEntry& e = model_.E;
    rtl::TDateTime d = 0;
    // A blank or unreadable date becomes 0, the model's "no date".
    e.Emissao = ReadExpenseDate(edtEmissao->Text(), d) ? d : 0;
    e.Comissao = ReadExpenseDate(edtComissao->Text(), d) ? d : 0;
    const int dept = cbDepartamento->ItemIndex();
    // No selection leaves the stored department alone, unlike customer and chassis below, which
    // become null. Emptying the department is done by the Delete key's handler.
    if (dept >= 0 && dept < int(departments_.size())) e.Departamento = departments_[size_t(dept)];
    const int customer = cbCliente->ItemIndex();
    e.Cliente = customer >= 0 && customer < int(customers_.size()) ? std::optional<int>(customers_[size_t(customer)])
                                                                   : std::nullopt;
    const int fleet = cbChassis->ItemIndex();
    e.Frota = fleet >= 0 && fleet < int(fleet_.size()) ? std::optional<int>(fleet_[size_t(fleet)]) : std::nullopt;
    e.Tipo = cbTipo->Text();
    e.Pago = cbPago->Text();
    bool ok = false;
    // An empty text or one that is not a whole number, such as "12a", leaves `ok` false and makes
    // the OS null.
    const int os = edtOs->Text().trimmed().toInt(&ok);
    e.Os = ok ? std::optional<int>(os) : std::nullopt;
    e.Description = edtDescricao->Text();
}

// Switches between browsing (true) and editing (false). ShowLayout reads Editing(), so the mode
// must be changed before this is called or the slots keep the old state.
void TcadComissoesF::Lock(bool locked)
{
    for (TControl* c : fields_) c->SetEnabled(!locked);
    // Comes after the loop, which has just enabled cbPago with the rest. An entry that is not
    // "PAGAR" may not have "Pago" chosen.
    if (!locked && model_.E.Tipo != QLatin1String("PAGAR")) cbPago->SetEnabled(false);
    ShowLayout(model_.LastApplied);
    // The grid is open when the fields are locked and the reverse, so the user cannot move to
    // another row in the middle of an edit.
    DBGrid1->SetEnabled(locked);
    DBGrid1->Font().SetColor(locked ? clWindowText : clGrayText);
}

// Altering and deleting need a current entry as well as no edit in progress. CurrentCode() is read
// here, so call this after the list has been reopened.
void TcadComissoesF::Buttons(bool editing)
{
    const bool rows = CurrentCode() > 0;
    btnCadastrar->SetEnabled(!editing);
    btnAlterar->SetEnabled(!editing && rows);
    btnExcluir->SetEnabled(!editing && rows);
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
}

// ---- Field events --------------------------------------------------------------------------

void TcadComissoesF::rgTipoEnter(TObject*)
{
    if (Editing()) model_.EnterKindGroup();
}

// Ignores the selection made by ShowModel itself and an empty group. Outside an edit a click
// changes nothing in the model.
void TcadComissoesF::rgTipoClick(TObject*)
{
    if (showing_ || rgTipo->ItemIndex() < 0) return;
    const CR::TKind kind = CR::Kinds()[size_t(rgTipo->ItemIndex())].Kind;
    if (Editing()) {
        Collect();
        model_.ApplyKind(kind);
        ShowModel();
    }
}

// Replaces the formatted text with the one for typing, read from the model, so display formatting
// never has to be parsed back.
void TcadComissoesF::edtSlotEnter(int slot)
{
    if (!Editing()) return;
    const CR::TKind kind = model_.LastApplied;
    const CR::TSlotLayout l = CR::Layout(kind)[size_t(slot)];
    TMaskEdit* e = edtSlot[size_t(slot)];
    if (l.Column != CR::TValueColumn::None) e->SetText(CR::ColumnEditText(model_.E, kind, l.Column));
    const bool reading = slot == CR::slKmStart || slot == CR::slKmEnd || slot == CR::slQuantity;
    // In this kind the two slots are selected as a whole like the value slots; slKmEnd still
    // starts with the cursor at the beginning.
    const bool extractionSlot = kind == CR::TKind::Extracao && (slot == CR::slKmStart || slot == CR::slQuantity);
    // The edit text replaces the shown one: typed over as a whole, or from the start.
    if (reading && !extractionSlot) e->SetSelStart(0);
    else e->SelectAll();
}

// The order matters: store this slot's text, collect the other fields, let the model compute, then
// redraw with the results.
void TcadComissoesF::edtSlotExit(int slot)
{
    if (!Editing() || showing_) return;
    const CR::TKind kind = model_.LastApplied;
    const CR::TSlotLayout l = CR::Layout(kind)[size_t(slot)];
    TMaskEdit* e = edtSlot[size_t(slot)];
    // Slots that are not typed are skipped, so a computed value is not replaced by its formatted
    // text. A failed conversion changes nothing in the model: after "abc" the message appears and
    // ShowModel puts the previous value back.
    if (l.Typed && !CR::SetColumnText(model_.E, l.Column, e->Text())) {
        MessageDlg(QStringLiteral("\"%1\" não é um valor válido para %2").arg(e->Text().trimmed(), l.Caption), mtError,
                   {mbOK}, QStringLiteral("Informação"));
        ShowModel();
        return;
    }
    Collect();
    // The total has a step of its own because LeaveSlot does not handle it.
    if (slot == CR::slTotal) model_.LeaveTotal();
    else model_.LeaveSlot(slot);
    ShowModel();
}

// In a time slot Delete empties the whole time, in the model and on screen at once, instead of one
// position of the mask. Other slots keep the key's normal effect.
void TcadComissoesF::edtSlotKeyDown(int slot, Word& Key)
{
    const CR::TValueColumn c = CR::Layout(model_.LastApplied)[size_t(slot)].Column;
    const bool time =
        c == CR::TValueColumn::HrInicial || c == CR::TValueColumn::HrFinal || c == CR::TValueColumn::HrTotal;
    if (time && Key == VK_DELETE && Editing()) {
        Key = 0;
        CR::SetColumnText(model_.E, c, QString());
        edtSlot[size_t(slot)]->SetText(QString());
    }
}

// Remembers the date as it was on entry, for the comparison made on leaving.
void TcadComissoesF::edtEmissaoEnter(TObject*)
{
    rtl::TDateTime d = 0;
    emissaoOnEnter_ = ReadExpenseDate(edtEmissao->Text(), d) ? d : 0;
}

// Collect puts the new date into the model before it is compared. Changing 01/05/24 to 03/05/24
// carries the 3rd into the commission date, while passing through without a change leaves that
// date alone.
void TcadComissoesF::edtEmissaoExit(TObject*)
{
    if (!Editing() || showing_) return;
    Collect();
    model_.LeaveEmissao(emissaoOnEnter_);
    ShowModel();
}

// Sets the end of the period to the last day of the starting month, replacing whatever was there:
// leaving 10/02/24 gives 29/02/24. An unreadable start leaves the end as it is, and the list is
// not reopened here.
void TcadComissoesF::edtDeExit(TObject*)
{
    rtl::TDateTime first = 0;
    if (ReadExpenseDate(edtDe->Text(), first))
        edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), CR::MonthOf(first).second));
}

// SetTipo may change "Pago", so the model is shown again afterwards. ShowModel does not touch
// whether cbPago is enabled, hence the last line, which follows the same rule as Lock.
void TcadComissoesF::cbTipoChange(TObject*)
{
    if (showing_ || !Editing()) return;
    Collect();
    model_.SetTipo(cbTipo->Text());
    ShowModel();
    cbPago->SetEnabled(cbTipo->Text() == QLatin1String("PAGAR"));
}

// Returns while ShowModel is filling the fields, as that loads the chassis list itself.
void TcadComissoesF::cbClienteChange(TObject*)
{
    if (showing_) return;
    const int i = cbCliente->ItemIndex();
    const int customer = i >= 0 && i < int(customers_.size()) ? customers_[size_t(i)] : 0;
    LoadFleet(customer);
    if (Editing()) {
        model_.E.Cliente = customer > 0 ? std::optional<int>(customer) : std::nullopt;
        // A chassis chosen earlier belongs to the previous customer and is dropped along with the
        // change.
        model_.E.Frota.reset();
    }
}

// Entering the description opens the events lookup. inLookup_ stays set until the end, so the
// focus coming back when the dialog closes does not open it again.
void TcadComissoesF::edtDescricaoEnter(TObject*)
{
    if (!Editing() || inLookup_) return;
    inLookup_ = true;
    Collect();
    // The events offered depend on "Tipo": credits for "PAGAR", debits for anything else. Collect
    // above makes sure the current choice is the one tested.
    const bool pagar = model_.E.Tipo == QLatin1String("PAGAR");
    tbEventos->SetFilter(pagar ? QStringLiteral("DEBITO_CREDITO = 'CRÉDITO'")
                               : QStringLiteral("DEBITO_CREDITO = 'DÉBITO'"));
    tbEventos->SetFiltered(true);
    tbEventos->Open();
    {
        // The inner block destroys the dialog before the table it was given is read and closed.
        TPesqEventosF lookup(this, tbEventos);
        lookup.ShowModal();
    }
    // The description is taken from the row the lookup leaves the table on, so it must be read
    // before Close. When the filter matches no event, the description becomes empty.
    model_.E.Description =
        tbEventos->IsEmpty() ? QString() : tbEventos->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    tbEventos->Close();
    edtDescricao->SetText(model_.E.Description);
    inLookup_ = false;
}
