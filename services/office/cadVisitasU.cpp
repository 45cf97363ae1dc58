/*
 * Runs the visits screen as one form with three states, Browse, Insert and Edit, over a single
 * query. In Browse, a move in the grid reaches MostraAtual through the data source and copies the
 * row into the entry controls. Cadastrar and Alterar leave Browse and load the full lists, and
 * Salvar gathers the controls into a TVisit, has it checked and saved, then goes back. Estado
 * switches the state and sets which controls are enabled. The combo boxes hold texts only, so
 * their codes sit in vectors kept in the same order, and an ItemIndex is valid only while both are
 * filled together.
 */
#include "services/office/cadVisitasU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/FiltraVisitaU.h"

#include <QVariant>

namespace {

namespace V = cadVisitasRules;

// In the mask 9 is an optional digit, 0 a required one and C an optional character, so the number
// takes seven or eight places after the area code. The 1 keeps the brackets and the dash in the
// text.
const QString kMascaraFone = QStringLiteral("!\\(99\\)C000-0000;1;_");
// Compared with EditText when Backspace is pressed, so its spacing has to follow the mask: two
// places in the brackets, four before the dash and four after it.
const QString kFoneVazio = QStringLiteral("(  )    -    ");
const QString kDataVazia = QStringLiteral("  /  /  ");

// Gives the position of the first entry with this code, or -1, which callers pass straight to
// SetItemIndex to show no choice.
int IndexOfCode(const std::vector<V::TEntry>& entries, int code)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Code == code) return int(i);
    return -1;
}

// Adds the texts in the order of the entries, which is what lets an ItemIndex serve as an index
// into the same vector. The old choice is not kept, so callers set ItemIndex afterwards.
void Fill(TComboBox* combo, const std::vector<V::TEntry>& entries)
{
    combo->Items().Clear();
    for (const V::TEntry& e : entries) combo->Items().Add(e.Text);
}

} // namespace

// A database passed in wins over the main data module's, and db_ stays null when there is neither.
// The lists stay empty until FormShow, so a caller can still change User and Now between
// construction and showing.
TcadVisitasF::TcadVisitasF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadVisitasF"));
    SetCaption(QStringLiteral("Controle de Visitas"));
    SetClientSize(900, 560);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // Without an open users query that has a row, User keeps the defaults of its type.
    if (dadosF && dadosF->qryUsuarios && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        // Only the exact text "S" makes a supervisor; a null or any other value does not.
        User.Supervisor = dadosF->qryUsuarios->FieldByName(QStringLiteral("SUPERVISOR"))->AsString() == "S";
        User.Employee = dadosF->qryUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        UserEmployeeName = dadosF->qryUsuarios->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
    }

    auto botao = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 8, 140, 32});
    };
    btnCadastrar = botao("btnCadastrar", QStringLiteral("F2 - Cadastrar"), 8);
    btnAlterar = botao("btnAlterar", QStringLiteral("F3 - Alterar"), 156);
    btnSalvar = botao("btnSalvar", QStringLiteral("F4 - Salvar"), 304);
    btnCancelar = botao("btnCancelar", QStringLiteral("F5 - Cancelar"), 452);
    btnExcluir = botao("btnExcluir", QStringLiteral("F6 - Excluir"), 600);
    btnRelatorio = botao("btnRelatorio", QStringLiteral("F7 - Relatório"), 748);

    auto rotulo = [this](const QString& caption, int left, int top, int width) {
        vcl::MakeLabel(this, caption, {left, top, width, 16});
    };
    auto texto = [this](const char* name, vcl::TBounds b, int max) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), b);
        e->SetCharCase(ecUpperCase);
        e->SetMaxLength(max);
        return e;
    };
    auto mascara = [this](const char* name, vcl::TBounds b, const QString& mask) {
        auto* e = vcl::Make<TMaskEdit>(this, QLatin1String(name), b);
        e->SetEditMask(mask);
        return e;
    };
    auto lista = [this](const char* name, vcl::TBounds b) {
        auto* c = vcl::Make<TComboBox>(this, QLatin1String(name), b);
        c->SetStyle(csDropDownList);
        return c;
    };
    // Row 1
    rotulo(QStringLiteral("Funcionário"), 8, 48, 200);
    cbFuncionario = lista("cbFuncionario", {8, 64, 220, 24});
    rotulo(QStringLiteral("Data*"), 236, 48, 80);
    edtData = mascara("edtData", {236, 64, 80, 24}, QStringLiteral("!99/99/00;1;_"));
    rotulo(QStringLiteral("Hora"), 324, 48, 60);
    edtHora = texto("edtHora", {324, 64, 60, 24}, 5);
    rotulo(QStringLiteral("Empresa"), 392, 48, 300);
    edtEmpresa = texto("edtEmpresa", {392, 64, 370, 24}, 150);
    rotulo(QStringLiteral("Telefone"), 770, 48, 120);
    edtFoneEmpresa = mascara("edtFoneEmpresa", {770, 64, 122, 24}, kMascaraFone);
    // Row 2
    rotulo(QStringLiteral("Responsável"), 8, 94, 200);
    edtResponsavel = texto("edtResponsavel", {8, 110, 376, 24}, 150);
    rotulo(QStringLiteral("Telefone"), 392, 94, 120);
    edtFoneResponsavel = mascara("edtFoneResponsavel", {392, 110, 122, 24}, kMascaraFone);
    rotulo(QStringLiteral("UF"), 522, 94, 60);
    cbUF = lista("cbUF", {522, 110, 70, 24});
    rotulo(QStringLiteral("Cidade"), 600, 94, 200);
    cbCidade = lista("cbCidade", {600, 110, 292, 24});
    // Row 3
    rotulo(QStringLiteral("Máquina"), 8, 140, 200);
    cbMaquina = lista("cbMaquina", {8, 156, 376, 24});
    // Has the same bounds as cbMaquina. Estado shows it in Browse and hides it while editing, so
    // only one of the two is in use at a time.
    edtMaquinaTexto = vcl::Make<TEdit>(this, QStringLiteral("edtMaquinaTexto"), {8, 156, 376, 24});
    edtMaquinaTexto->SetReadOnly(true);
    btnNova = vcl::Make<TButton>(this, QStringLiteral("btnNova"), QStringLiteral("&Nova"), {392, 154, 70, 28});
    rotulo(QStringLiteral("Negociação"), 470, 140, 200);
    edtNegociacao = texto("edtNegociacao", {470, 156, 422, 24}, 150);
    // The list
    auto* titulo = vcl::MakeLabel(this, QStringLiteral("LISTA DE VISITAS"), {8, 192, 300, 22});
    titulo->Font().SetBold(true);
    rotulo(QStringLiteral("Período:"), 320, 196, 60);
    edtPeriodo1 = mascara("edtPeriodo1", {380, 192, 80, 24}, QStringLiteral("!99/99/99;1;_"));
    rotulo(QStringLiteral("a"), 466, 196, 12);
    edtPeriodo2 = mascara("edtPeriodo2", {480, 192, 80, 24}, QStringLiteral("!99/99/99;1;_"));
    rotulo(QStringLiteral("Funcionário:"), 580, 196, 90);
    cbFiltroFuncionario = lista("cbFiltroFuncionario", {672, 192, 220, 24});

    // The query and its data source are not given the form as owner, so the destructor deletes
    // them.
    qryVisitas = new TQuery(db_);
    dsVisitas = new TDataSource(qryVisitas);
    grdVisitas = vcl::Make<TDBGrid>(this, QStringLiteral("grdVisitas"), {8, 222, 884, 308});
    grdVisitas->SetDataSource(dsVisitas);
    grdVisitas->AddColumn(QStringLiteral("VISITA_DATA"), QStringLiteral("Data"), 70);
    grdVisitas->AddColumn(QStringLiteral("VISITA_HORA"), QStringLiteral("Hora"), 45);
    grdVisitas->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Funcionário"), 110);
    grdVisitas->AddColumn(QStringLiteral("VISITA_EMPRESA"), QStringLiteral("Empresa"), 140);
    grdVisitas->AddColumn(QStringLiteral("VISITA_FONEEMPRESA"), QStringLiteral("Telefone"), 90);
    grdVisitas->AddColumn(QStringLiteral("VISITA_RESPONSAVEL"), QStringLiteral("Responsável"), 110);
    grdVisitas->AddColumn(QStringLiteral("VISITA_FONERESPONSAVEL"), QStringLiteral("Telefone"), 90);
    grdVisitas->AddColumn(QStringLiteral("NOME_MUNICIPIO"), QStringLiteral("Município"), 100);
    grdVisitas->AddColumn(QStringLiteral("UF"), QStringLiteral("UF"), 30);
    grdVisitas->AddColumn(QStringLiteral("VISITA_NEGOCIACAO"), QStringLiteral("Negociação"), 120);
    grdVisitas->SetReadOnly(true);
    // The grid is only for choosing a visit: whole rows are selected and cells never open for
    // typing, so changes go through Salvar.
    grdVisitas->SetOptions((grdVisitas->Options() | dgRowSelect) & ~dgEditing);

    StatusBar1 = vcl::Make<TStatusBar>(this, QStringLiteral("StatusBar1"), {0, 536, 900, 24});
    StatusBar1->SetSimpleText(QStringLiteral("::.Mirav Rivurudi.::"));

    OnShow = [this](TObject*) { FormShow(); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnCadastrar->OnClick = [this](TObject*) { Cadastrar(); };
    btnAlterar->OnClick = [this](TObject*) { Alterar(); };
    btnSalvar->OnClick = [this](TObject*) { Salvar(); };
    btnCancelar->OnClick = [this](TObject*) { Cancelar(); };
    btnExcluir->OnClick = [this](TObject*) { Excluir(); };
    // The report dialog starts from this screen's user, clock and period, so it works under the
    // same user scope as the list. It lives on the stack and is gone when the handler ends.
    btnRelatorio->OnClick = [this](TObject*) {
        TFiltraVisitaF filtro(nullptr, db_);
        filtro.User = User;
        filtro.Now = Now;
        filtro.edtPeriodo1->SetText(edtPeriodo1->Text());
        filtro.edtPeriodo2->SetText(edtPeriodo2->Text());
        filtro.ShowModal();
    };
    // The inner braces destroy the product form before the machine list is read again, so a
    // product added there can be offered at once.
    btnNova->OnClick = [this](TObject*) {
        {
            TCadProdutosBasicoF produtos(nullptr, db_);
            produtos.ShowModal();
        }
        AtualizaProdutos();
    };
    cbUF->OnChange = [this](TObject*) {
        // Reloads the cities only for a change by the user in an edited visit. While code fills
        // the lists carregando_ is set, and in Browse the list holds just the visit's own state.
        // No city is preselected, as the old one belongs to another state.
        if (!carregando_ && state_ != TState::Browse) CarregaCidades(CodigoEstado(), QString());
    };

    // Escape goes back, Delete empties the choice.
    for (TComboBox* c : {cbFuncionario, cbMaquina, cbUF, cbCidade}) {
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) {
            if (k == VK_ESCAPE) {
                // Zeroing the key marks it as handled, so the combo box does not act on it as
                // well.
                k = 0;
                SelectNext(c, false);
            } else if (k == VK_DELETE) {
                k = 0;
                c->SetItemIndex(-1);
                // The cities depend on the state, so they are emptied here directly instead of
                // counting on OnChange to follow a choice made by code.
                if (c == cbUF) CarregaCidades(QString(), QString());
            }
        };
    }
    edtData->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Backspace counts as Delete only when no digit is left; otherwise it edits the date as
        // usual.
        if (k == VK_DELETE || (k == VK_BACK && edtData->EditText() == kDataVazia)) {
            k = 0;
            edtData->SetText(QString());
            SelectNext(edtData, true);
        }
    };
    for (TMaskEdit* e : {edtFoneEmpresa, edtFoneResponsavel}) {
        e->OnKeyDown = [this, e](TObject*, Word& k, TShiftState) {
            if (k == VK_DELETE || (k == VK_BACK && e->EditText() == kFoneVazio)) {
                k = 0;
                // The mask is off while the text is emptied and the focus moves on, so its
                // required digits cannot hold the user in an empty field. It has to be put back
                // last, ready for the next entry.
                e->SetEditMask(QString());
                e->SetText(QString());
                SelectNext(e, true);
                e->SetEditMask(kMascaraFone);
            }
        };
    }
    edtPeriodo1->OnExit = [this](TObject*) {
        // Leaving the first date proposes the end of the period. An empty answer leaves the second
        // date as it stands, and the list is read again in both cases.
        const QString fim = V::PeriodEnd(edtPeriodo1->Text());
        if (!fim.isEmpty()) edtPeriodo2->SetText(fim);
        Atualiza();
    };
    edtPeriodo2->OnExit = [this](TObject*) { Atualiza(); };
    cbFiltroFuncionario->OnChange = [this](TObject*) { Atualiza(); };
    // Outside Browse the row must not be copied into the controls, as that would overwrite what
    // the user is typing.
    dsVisitas->OnDataChange = [this](TDataSource*, TField*) {
        if (state_ == TState::Browse) MostraAtual();
    };
}

// The data source goes first because it refers to the query.
TcadVisitasF::~TcadVisitasF()
{
    delete dsVisitas;
    delete qryVisitas;
}

// Loads the employees before opening the visits, since opening can already fire OnDataChange, and
// MostraAtual then looks the visit's employee up in funcionarios_.
void TcadVisitasF::FormShow()
{
    // The employees the visit may name; the filter of the visits' employees.
    funcionarios_.clear();
    {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("select cod_funcionario, nm_funcionario from funcionario order by nm_funcionario"));
        q.Open();
        for (; !q.Eof(); q.Next()) funcionarios_.push_back({q.Fields(1)->AsString(), q.Fields(0)->AsInteger()});
    }
    Fill(cbFuncionario, funcionarios_);
    filtro_ = V::EmployeeEntries(*db_, User, UserEmployeeName);
    Fill(cbFiltroFuncionario, filtro_);
    // The first entry stands for no employee filter: Atualiza turns index 0 into -1.
    cbFiltroFuncionario->SetItemIndex(0);
    // The current month, not applied yet.
    const QDate hoje = Now().date();
    // On 17/03/2025 this gives "01/03/25".
    const QString inicio = QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yy"));
    edtPeriodo1->SetText(inicio);
    edtPeriodo2->SetText(V::PeriodEnd(inicio));
    QVariantList params;
    qryVisitas->Close();
    // The empty filter means the period boxes are filled in but do not limit this first list. They
    // take effect once Atualiza runs, for example on leaving one of them.
    qryVisitas->SQL.SetText(V::ListSql(User, {}, params));
    // ListSql fills params along with the text and the values are bound by position, so the SQL
    // has to be set before Params() is used.
    for (int i = 0; i < params.size(); ++i) qryVisitas->Params()[i].SetValue(params[i]);
    qryVisitas->Open();
    // Has to come before SetFocus, because it is Estado that enables the grid.
    Estado(TState::Browse);
    grdVisitas->SetFocus();
}

// Reads the filter controls, runs the list again and refreshes the entry controls. Reopening the
// query loses the current row, so a caller that wants to stay on a visit has to locate it
// afterwards, as Salvar does.
void TcadVisitasF::Atualiza()
{
    QString de = edtPeriodo1->Text(), ate = edtPeriodo2->Text();
    // Changes both texts in place. If no start is left, the two boxes are emptied so that the
    // screen shows the period really applied.
    V::NormalisePeriod(de, ate);
    if (de.isEmpty()) {
        edtPeriodo1->SetText(QString());
        edtPeriodo2->SetText(QString());
    }
    const int i = cbFiltroFuncionario->ItemIndex();
    // Both no choice (-1) and the first entry (0) give -1, while index 2 gives the code of
    // filtro_[2].
    const int funcionario = i > 0 && i < int(filtro_.size()) ? filtro_[size_t(i)].Code : -1;
    QVariantList params;
    qryVisitas->Close();
    qryVisitas->SQL.SetText(V::ListSql(User, {de, ate, funcionario}, params));
    for (int p = 0; p < params.size(); ++p) qryVisitas->Params()[p].SetValue(params[p]);
    qryVisitas->Open();
    // The new result may be empty or stand on another visit, so the buttons and the entry controls
    // are set again. In Insert or Edit they are left alone.
    if (state_ == TState::Browse) Estado(TState::Browse);
}

// Looks the chosen position up in ufs_; with no choice, or a position outside the vector, the code
// is empty.
QString TcadVisitasF::CodigoEstado() const
{
    const int i = cbUF->ItemIndex();
    return i >= 0 && i < int(ufs_.size()) ? ufs_[size_t(i)] : QString();
}

// Works as CodigoEstado does, over cidades_. After CarregaCidades with an empty state that vector
// is empty, so the result is empty too.
QString TcadVisitasF::CodigoCidade() const
{
    const int i = cbCidade->ItemIndex();
    return i >= 0 && i < int(cidades_.size()) ? cidades_[size_t(i)] : QString();
}

void TcadVisitasF::CarregaUFs(const QString& chosen)
{
    // Keeps the OnChange of cbUF from loading cities while the list is rebuilt. Callers load them
    // themselves with the city they want chosen.
    carregando_ = true;
    ufs_.clear();
    cbUF->Items().Clear();
    TQuery q(db_);
    q.SQL.Add(
        QStringLiteral("select cod_estado, uf from estados where cod_pais = 1058 order by cod_pais, nome_estado"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ufs_.push_back(q.Fields(0)->AsString());
        cbUF->Items().Add(q.Fields(1)->AsString());
    }
    // Stays -1, no choice, when the wanted code is not among the states read.
    int at = -1;
    for (size_t i = 0; i < ufs_.size(); ++i)
        if (ufs_[i] == chosen) at = int(i);
    cbUF->SetItemIndex(at);
    carregando_ = false;
}

// Fills codes and names in step and selects the wanted city if it belongs to the state.
void TcadVisitasF::CarregaCidades(const QString& state, const QString& chosen)
{
    cidades_.clear();
    cbCidade->Items().Clear();
    // Without a state both lists stay empty and no query is run.
    if (state.isEmpty()) return;
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select cod_ibge, nome_municipio from municipios where cod_estado = :pEstado order by "
                             "nome_municipio"));
    q.ParamByName(QStringLiteral("pEstado")).SetAsString(state);
    q.Open();
    int at = -1;
    for (; !q.Eof(); q.Next()) {
        // Taken before the push, the size is the index this row is about to get: a match on the
        // third row finds two codes stored and gives 2.
        if (q.Fields(0)->AsString() == chosen) at = int(cidades_.size());
        cidades_.push_back(q.Fields(0)->AsString());
        cbCidade->Items().Add(q.Fields(1)->AsString());
    }
    cbCidade->SetItemIndex(at);
}

// The current visit in the entry controls, as the data-aware controls show it.
void TcadVisitasF::MostraAtual()
{
    const bool vazio = !qryVisitas->Active() || qryVisitas->IsEmpty();
    // Gives an empty text when there is no visit, so the fields are not touched on a closed or
    // empty query.
    auto campo = [&](const char* name) {
        return vazio ? QString() : qryVisitas->FieldByName(QLatin1String(name))->AsString();
    };
    // A visit whose employee is missing from funcionarios_ shows no choice. An empty code reads as
    // 0.
    cbFuncionario->SetItemIndex(vazio ? -1 : IndexOfCode(funcionarios_, campo("COD_FUNCIONARIO").toInt()));
    // Null is tested first because a zero date is a real day, 30/12/1899, and would be shown as
    // one.
    edtData->SetText(vazio || qryVisitas->FieldByName(QStringLiteral("VISITA_DATA"))->IsNull()
                         ? QString()
                         : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"),
                                               qryVisitas->FieldByName(QStringLiteral("VISITA_DATA"))->AsDateTime()));
    edtHora->SetText(campo("VISITA_HORA"));
    edtEmpresa->SetText(campo("VISITA_EMPRESA"));
    edtFoneEmpresa->SetText(campo("VISITA_FONEEMPRESA"));
    edtResponsavel->SetText(campo("VISITA_RESPONSAVEL"));
    edtFoneResponsavel->SetText(campo("VISITA_FONERESPONSAVEL"));
    edtNegociacao->SetText(campo("VISITA_NEGOCIACAO"));
    // In browse the lists show the visit's own state and municipality.
    carregando_ = true;
    // The codes are replaced together with the texts, so the lists hold one entry each here.
    // Cadastrar and Alterar must load the full ones before the user can choose.
    ufs_ = {campo("COD_ESTADO")};
    cbUF->Items().Clear();
    cbUF->Items().Add(campo("UF"));
    cbUF->SetItemIndex(vazio ? -1 : 0);
    cidades_ = {campo("COD_IBGE")};
    cbCidade->Items().Clear();
    cbCidade->Items().Add(campo("NOME_MUNICIPIO"));
    cbCidade->SetItemIndex(vazio ? -1 : 0);
    carregando_ = false;
    AtualizaProdutos();
}

// In Browse it only writes the machine's text; while editing it reloads the list and restores the
// choice.
void TcadVisitasF::AtualizaProdutos()
{
    if (state_ == TState::Browse) {
        const bool vazio = !qryVisitas->Active() || qryVisitas->IsEmpty();
        edtMaquinaTexto->SetText(
            vazio || qryVisitas->FieldByName(QStringLiteral("NOME_PRODUTO"))->IsNull()
                ? QString()
                : V::MachineText(qryVisitas->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                                 qryVisitas->FieldByName(QStringLiteral("NOME_VULGAR"))->AsString()));
        return;
    }
    // The choice is kept as a code because positions move: if a new product sorts in before the
    // machine at index 3, that machine is at 4 after the reload and is found again by its code.
    const int i = cbMaquina->ItemIndex();
    if (i > 0 && i < int(maquinas_.size())) produtoSelecionado_ = maquinas_[size_t(i)].Code;
    // The visit's own machine stays offered while it is edited, active or not.
    const int own = state_ == TState::Edit ? qryVisitas->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger() : 0;
    // The own machine is passed only in Edit. For a new visit it is 0, since the query still
    // stands on some other visit.
    maquinas_ = V::MachineEntries(*db_, own);
    Fill(cbMaquina, maquinas_);
    cbMaquina->SetItemIndex(produtoSelecionado_ > 0 ? IndexOfCode(maquinas_, produtoSelecionado_) : -1);
}

// The state is set first, as MostraAtual at the end reaches AtualizaProdutos, which branches on
// it.
void TcadVisitasF::Estado(TState state)
{
    state_ = state;
    const bool editando = state != TState::Browse;
    const bool temVisitas = qryVisitas->Active() && !qryVisitas->IsEmpty();
    // The grid is locked while editing because Salvar takes the visit's id from the query's
    // current row, which must not move.
    grdVisitas->SetEnabled(!editando);
    grdVisitas->Font().SetColor(editando ? clGray : clBlack);
    for (TControl* c :
         std::initializer_list<TControl*>{edtData, edtHora, edtEmpresa, edtFoneEmpresa, edtResponsavel,
                                          edtFoneResponsavel, cbUF, cbCidade, cbMaquina, btnNova, edtNegociacao})
        c->SetEnabled(editando);
    // Only a supervisor may choose the employee; for the others Salvar decides it.
    cbFuncionario->SetEnabled(editando && User.Supervisor);
    edtMaquinaTexto->SetVisible(!editando);
    // Changing the filter would reopen the query and lose the row being edited.
    for (TControl* c : std::initializer_list<TControl*>{edtPeriodo1, edtPeriodo2, cbFiltroFuncionario})
        c->SetEnabled(!editando);
    btnCadastrar->SetEnabled(!editando);
    btnRelatorio->SetEnabled(!editando);
    btnAlterar->SetEnabled(!editando && temVisitas);
    btnExcluir->SetEnabled(!editando && temVisitas);
    btnSalvar->SetEnabled(editando);
    btnCancelar->SetEnabled(editando);
    if (!editando) MostraAtual();
}

void TcadVisitasF::Cadastrar()
{
    // Both are cleared before the reload, otherwise AtualizaProdutos would carry the last visit's
    // machine into the new one.
    produtoSelecionado_ = 0;
    cbMaquina->SetItemIndex(-1);
    // Leaving Browse comes before the defaults, so that a data change can no longer overwrite
    // them.
    Estado(TState::Insert);
    // The new visit's defaults.
    cbFuncionario->SetItemIndex(User.Employee > 0 ? IndexOfCode(funcionarios_, User.Employee) : -1);
    // The clock is read once, so day and hour belong to the same moment even around midnight.
    const QDateTime agora = Now();
    edtData->SetText(agora.date().toString(QStringLiteral("dd/MM/yy")));
    edtHora->SetText(agora.time().toString(QStringLiteral("hh:mm")));
    for (TEdit* e : {edtEmpresa, edtResponsavel, edtNegociacao}) e->SetText(QString());
    for (TMaskEdit* e : {edtFoneEmpresa, edtFoneResponsavel}) e->SetText(QString());
    CarregaUFs(QString());
    CarregaCidades(QString(), QString());
    AtualizaProdutos();
    // The employee list is disabled for users who are not supervisors, and then the date takes the
    // focus.
    if (cbFuncionario->Enabled()) cbFuncionario->SetFocus();
    else edtData->SetFocus();
}

void TcadVisitasF::Alterar()
{
    if (!qryVisitas->Active() || qryVisitas->IsEmpty()) return;
    // The visit's own machine, not the one chosen for another visit before.
    produtoSelecionado_ = qryVisitas->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    cbMaquina->SetItemIndex(-1);
    // In Browse the lists held only this visit's state and city; the full ones are loaded below
    // with these codes chosen. The other controls already show the visit.
    const QString estado = qryVisitas->FieldByName(QStringLiteral("COD_ESTADO"))->AsString();
    const QString cidade = qryVisitas->FieldByName(QStringLiteral("COD_IBGE"))->AsString();
    Estado(TState::Edit);
    CarregaUFs(estado);
    CarregaCidades(estado, cidade);
    AtualizaProdutos();
    edtData->SetFocus();
}

void TcadVisitasF::Salvar()
{
    if (state_ == TState::Browse) return;
    SetActiveControl(nullptr); // the last typing is taken
    V::TVisit v;
    // -1 marks a new visit, and also keeps the search at the end from running.
    v.Id = state_ == TState::Edit ? qryVisitas->FieldByName(QStringLiteral("VISITA_ID"))->AsInteger() : -1;
    const int f = cbFuncionario->ItemIndex();
    v.Employee = f >= 0 && f < int(funcionarios_.size()) ? funcionarios_[size_t(f)].Code : 0;
    // A restricted user records his own visits only.
    if (User.Restricted()) v.Employee = User.Employee;
    // A user who is neither supervisor nor restricted records no employee, whatever the disabled
    // list shows.
    if (!User.Supervisor && !User.Restricted()) v.Employee = 0;
    v.State = CodigoEstado();
    v.Municipality = CodigoCidade();
    const int m = cbMaquina->ItemIndex();
    // The first entry is no machine, so both it and no choice give 0.
    v.Product = m > 0 && m < int(maquinas_.size()) ? maquinas_[size_t(m)].Code : 0;
    v.Company = edtEmpresa->Text();
    v.CompanyPhone = edtFoneEmpresa->Text();
    v.Responsible = edtResponsavel->Text();
    v.ResponsiblePhone = edtFoneResponsavel->Text();
    v.Negotiation = edtNegociacao->Text();
    rtl::TDateTime dia = 0;
    // An empty mask still holds its slashes, so digits are what tell a typed date from an empty
    // one. "31/02/25" has digits but does not read and is refused below, while a blank mask goes
    // on with no date.
    const bool dateTyped = !FuncoesU::OnlyDigits(edtData->Text()).isEmpty();
    const bool dateReads = rtl::TryStrToDate(edtData->Text(), dia);
    if (dateReads) v.Date = rtl::DateTimeToQDate(dia);
    v.Hour = edtHora->Text();
    // An empty text means the visit is accepted. This check comes before the one for an unreadable
    // date, so its message is shown first.
    const QString recusa = V::Refusal(v);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtInformation, {mbOK}, QStringLiteral("Informação"));
        return;
    }
    // An empty date is stored empty; a typed one that does not read is refused, never dropped.
    if (dateTyped && !dateReads) {
        MessageDlg(QStringLiteral("Data inválida! Informe a data no formato DD/MM/AA."), mtInformation, {mbOK},
                   QStringLiteral("Informação"));
        if (edtData->CanFocus()) edtData->SetFocus();
        return;
    }
    // A database error (a required field) reaches the error handler; the visit stays in edit.
    const int id = v.Id;
    V::Save(*db_, v);
    // Browse has to be set before Atualiza, which refreshes the controls only in that state.
    Estado(TState::Browse);
    Atualiza();
    // The reopened query no longer stands on the edited visit, so it is looked up by id. It is not
    // found if the filter now leaves it out.
    if (id > 0) qryVisitas->Locate(QStringLiteral("VISITA_ID"), id);
}

void TcadVisitasF::Cancelar()
{
    if (state_ == TState::Browse) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja cancelar?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    // Nothing is written before Salvar, so going back to Browse is enough: the controls are filled
    // again from the query.
    Estado(TState::Browse);
}

void TcadVisitasF::Excluir()
{
    if (!qryVisitas->Active() || qryVisitas->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    // The id comes from the current row, so it is read before Atualiza closes the query.
    V::Delete(*db_, qryVisitas->FieldByName(QStringLiteral("VISITA_ID"))->AsInteger());
    Atualiza();
    Estado(TState::Browse);
}

// KeyPreview brings the keys here before the focused control gets them. Keys without a button pass
// on unchanged.
void TcadVisitasF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* botao = nullptr;
    switch (Key) {
    case VK_F2: botao = btnCadastrar; break;
    case VK_F3: botao = btnAlterar; break;
    case VK_F4:
        // Alt+F4 closes the window.
        if (Shift.Contains(ssAlt) || IsKeyDown(VK_MENU)) return;
        botao = btnSalvar;
        break;
    case VK_F5: botao = btnCancelar; break;
    case VK_F6: botao = btnExcluir; break;
    case VK_F7: botao = btnRelatorio; break;
    default: return;
    }
    // The key is taken even if its button is disabled; otherwise F4 would open the drop-down list
    // of a focused combo box.
    Key = 0;
    // Going through the button applies the rules set by Estado to the keys as well.
    if (botao->Enabled()) botao->Click();
}

namespace cadVisitasU {

// The form is built each time the screen is opened, so the database and the logged-in user are
// read then and not at registration. It lives on the stack until ShowModal returns.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadVisitasF"), [](TprincipalF&) {
        TcadVisitasF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadVisitasU
