/*
 * Collects the filter of the commission statement and hands it over as one TOpcoes. The
 * constructor builds the controls, reads the company settings into empresa_ and lists the
 * customers; FormShow then applies the user's rights and lists the employees. Funcionarios and
 * Clientes run parallel to their combo boxes, so a box's index finds the code. btnVisualizarClick
 * checks the period, lets Opcoes copy empresa_ and overlay the controls, and passes the result to
 * OnVisualizar or to the report.
 */
#include "consoles/employees/SelecionaGanhoFuncionarioU.h"

#include "consoles/employees/relVendaPorFuncionarioU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QRegularExpression>

namespace Ganhos = relVendaPorFuncionarioRules;

namespace {

const QString kData = QStringLiteral("dd/MM/yy");

// Reads a date field's text. It gives false for a text that is no date, such as a half-filled
// mask, and d is only meaningful when it gives true.
bool LeData(const QString& texto, QDate& d)
{
    rtl::TDateTime t = 0;
    if (!rtl::TryStrToDate(texto.trimmed(), t)) return false;
    d = rtl::DateTimeToQDate(t);
    return d.isValid();
}

} // namespace

bool AbreGanhosComPermissao()
{
    const bool permitido =
        dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("USUARIOS_VERCOMISSAO"))->AsString() == QLatin1String("S");
    // The keypad hook gives true when access is refused. It is asked only if the logged-in user
    // lacks the right himself; with no user row loaded, it is asked too.
    if (!permitido && PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_VERCOMISSAO"), QStringLiteral("RE.COMISSÃO")))
        return false;
    TSelecionaGanhoFuncionarioF form(nullptr);
    form.ShowModal();
    return true;
}

std::pair<QDate, QDate> TSelecionaGanhoFuncionarioF::PeriodoMesAno(int mes, int ano)
{
    if (mes <= 0) return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const QDate inicio(ano, mes, 1);
    return {inicio, rtl::DateTimeToQDate(FuncoesU::LastDayOfMonth(rtl::QDateToDateTime(inicio)))};
}

QString TSelecionaGanhoFuncionarioF::TextoDesconto(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return QStringLiteral("0,00");
    QString n = texto;
    n.remove(QRegularExpression(QStringLiteral("[^0-9,\\-]")));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    return rtl::FormatCurr(QStringLiteral("########0.00"), rtl::Currency(n.toDouble()));
}

TSelecionaGanhoFuncionarioF::TSelecionaGanhoFuncionarioF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("SelecionaGanhoFuncionarioF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(560, 470);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    lblFuncionario = vcl::MakeLabel(this, QStringLiteral("Selecione um Funcionário"), {10, 8, 300, 18});
    cbFuncionario = vcl::Make<TComboBox>(this, QStringLiteral("cbFuncionario"), {10, 26, 430, 24});
    cbFuncionario->SetStyle(csDropDownList);
    lblDesconto = vcl::MakeLabel(this, QStringLiteral("% Desc."), {450, 8, 90, 18});
    edtDesconto = vcl::Make<TEdit>(this, QStringLiteral("edtDesconto"), {450, 26, 100, 24});
    edtDesconto->SetText(QStringLiteral("0,00"));
    vcl::MakeLabel(this, QStringLiteral("Selecione um Cliente (Opcional)"), {10, 56, 300, 18});
    cbCliente = vcl::Make<TComboBox>(this, QStringLiteral("cbCliente"), {10, 74, 380, 24});
    cbCliente->SetStyle(csDropDownList);
    vcl::MakeLabel(this, QStringLiteral("Veículo"), {400, 56, 150, 18});
    edtVeiculo = vcl::Make<TEdit>(this, QStringLiteral("edtVeiculo"), {400, 74, 150, 24});
    edtVeiculo->SetCharCase(ecUpperCase);
    cbMes = vcl::Make<TComboBox>(this, QStringLiteral("cbMes"), {10, 110, 130, 24});
    cbMes->SetStyle(csDropDownList);
    cbMes->Items().Add(QStringLiteral("TODOS"));
    for (int m = 1; m <= 12; ++m) cbMes->Items().Add(FuncoesU::MonthName(m).toUpper());
    cbAno = vcl::Make<TComboBox>(this, QStringLiteral("cbAno"), {146, 110, 80, 24});
    cbAno->SetStyle(csDropDownList);
    const QDate hoje = QDate::currentDate();
    for (int a = hoje.year() - 2; a <= hoje.year() + 2; ++a) cbAno->Items().Add(QString::number(a));
    // The list runs from two years back to two years ahead, so index 2 is the current year.
    cbAno->SetItemIndex(2);
    cbMes->SetItemIndex(hoje.month());
    vcl::MakeLabel(this, QStringLiteral("Período"), {236, 92, 80, 18});
    edtData1 = vcl::Make<TMaskEdit>(this, QStringLiteral("edtData1"), {236, 110, 80, 24});
    edtData1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    vcl::MakeLabel(this, QStringLiteral("a"), {322, 114, 12, 18});
    edtData2 = vcl::Make<TMaskEdit>(this, QStringLiteral("edtData2"), {336, 110, 80, 24});
    edtData2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    MonthCalendar1 = new TMonthCalendar(this);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(10, 144, 260, 180);
    auto check = [this](const char* name, const QString& caption, bool on, int y) {
        auto* c = new TCheckBox(this);
        c->SetName(QLatin1String(name));
        c->SetCaption(caption);
        c->SetBounds(286, y, 264, 22);
        c->SetChecked(on);
        return c;
    };
    chkMostrarCliente = check("chkMostrarCliente", QStringLiteral("Mostrar nome cliente"), true, 144);
    chkPorRecebimento = check("chkPorRecebimento", QStringLiteral("Comissão por recebimento"), false, 166);
    chkMostrarPagas = check("chkMostrarPagas", QStringLiteral("Mostrar Comissões Pagas"), true, 188);
    chkMostrarZeradas = check("chkMostrarZeradas", QStringLiteral("Mostrar Comissões = 0"), false, 210);
    chkMostrarTotalVenda = check("chkMostrarTotalVenda", QStringLiteral("Mostrar Total Venda"), true, 232);
    chkResumido = check("chkResumido", QStringLiteral("Relatório Resumido"), false, 254);
    chkAgrupar = check("chkAgrupar", QStringLiteral("Agrupar Vendas"), false, 276);
    auto radio = [this](const char* name, const QString& caption, int x) {
        auto* g = new TRadioGroup(this);
        g->SetName(QLatin1String(name));
        g->SetCaption(caption);
        // Both groups get the same two items in the same order; Opcoes reads index 1 as the due
        // date.
        g->Items().Add(QStringLiteral("Data de Emissão"));
        g->Items().Add(QStringLiteral("Data de Vencimento"));
        g->SetItemIndex(0);
        g->SetBounds(x, 334, 170, 70);
        return g;
    };
    rgFiltrar = radio("rgFiltrar", QStringLiteral(" Filtrar por "), 10);
    rgOrdenar = radio("rgOrdenar", QStringLiteral(" Ordernar por "), 190);
    btnVisualizar = vcl::Make<TButton>(this, QStringLiteral("btnVisualizar"), QStringLiteral("&Visualizar Rel."),
                                       {400, 420, 150, 36});
    btnVerTodos = vcl::Make<TButton>(this, QStringLiteral("btnVerTodos"),
                                     QStringLiteral("Ver comissão de todos funcionários"), {10, 420, 260, 36});
    btnVerTodos->SetVisible(false);

    cbMes->OnChange = [this](TObject*) { PreenchePeriodo(); };
    cbAno->OnChange = [this](TObject*) { PreenchePeriodo(); };
    // The text on entry is kept so that leaving the field without a change does not overwrite an
    // end date the user has typed.
    edtData1->OnEnter = [this](TObject*) { data1Entrada_ = edtData1->Text(); };
    edtData1->OnExit = [this](TObject*) {
        QDate d;
        // One month less a day: a start of 10/03/24 gives an end of 09/04/24. An unreadable start
        // leaves the end date as it is.
        if (edtData1->Text() != data1Entrada_ && LeData(edtData1->Text(), d))
            edtData2->SetText(d.addMonths(1).addDays(-1).toString(kData));
    };
    edtDesconto->OnExit = [this](TObject*) { edtDesconto->SetText(TextoDesconto(edtDesconto->Text())); };
    edtVeiculo->OnClick = [this](TObject*) { edtVeiculo->SelectAll(); };
    edtVeiculo->OnMouseMove = [this](TObject*, TShiftState, int, int) { edtVeiculo->SetHint(edtVeiculo->Text()); };
    // Typing in the field opens the vehicle search at once with the text so far, and the vehicle
    // found there replaces what was typed. Emptying the field sets Veiculo to -1 without a search.
    edtVeiculo->OnChange = [this](TObject*) {
        if (preenchendoVeiculo_) return;
        if (edtVeiculo->Text().isEmpty()) {
            Veiculo = -1;
            return;
        }
        TcadBuscaVeiculoF busca(this, db_);
        busca.suiEdit1->SetText(edtVeiculo->Text());
        busca.ShowModal();
        Veiculo = busca.VehicleCode;
        // Writing the text fires OnChange again; without this flag the search would reopen on its
        // own result.
        preenchendoVeiculo_ = true;
        edtVeiculo->SetText(busca.VehicleText);
        preenchendoVeiculo_ = false;
    };
    // A click on the calendar asks for a single day, so both ends get the same date.
    MonthCalendar1->OnChange = [this](TObject*) {
        const QString d = rtl::DateTimeToQDate(MonthCalendar1->Date()).toString(kData);
        edtData1->SetText(d);
        edtData2->SetText(d);
    };
    // Moves the focus by keyboard: Enter goes forward and Escape back, through the controls named
    // here. Elsewhere the key is left untouched for the control itself. Delete takes back the
    // choice in the two lists, which a drop-down list offers no other way to empty.
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        TControl* atual = ActiveControl();
        if (key == VK_DELETE && (atual == cbFuncionario || atual == cbCliente)) {
            static_cast<TComboBox*>(atual)->SetItemIndex(-1);
            key = 0;
            return;
        }
        if (key != VK_RETURN && key != VK_ESCAPE) return;
        const bool enter = key == VK_RETURN;
        TControl* proximo = nullptr;
        if (atual == cbFuncionario)
            proximo =
                enter ? (edtDesconto->Visible() ? static_cast<TControl*>(edtDesconto) : cbCliente) : btnVisualizar;
        else if (atual == cbCliente) proximo = enter ? static_cast<TControl*>(cbMes) : cbFuncionario;
        else if (atual == cbMes) proximo = enter ? static_cast<TControl*>(cbAno) : cbFuncionario;
        else if (atual == cbAno) proximo = enter ? static_cast<TControl*>(edtData1) : cbMes;
        else if (!enter && atual && (atual->Parent() == rgFiltrar || atual->Parent() == rgOrdenar)) proximo = edtData2;
        if (proximo) {
            proximo->SetFocus();
            key = 0;
        }
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    btnVerTodos->OnClick = [this](TObject* s) { btnVerTodosClick(s); };
    DoCreate();
    // The lists were preselected before their OnChange handlers were attached, so the dates have
    // to be filled once here.
    PreenchePeriodo();

    Ganhos::LeEmpresa(*db_, empresa_);
    CarregaClientes();
}

TSelecionaGanhoFuncionarioF::~TSelecionaGanhoFuncionarioF() = default;

void TSelecionaGanhoFuncionarioF::PreenchePeriodo()
{
    // A year list without a choice (-1) falls back to its first entry instead of indexing outside
    // the list.
    const auto [d1, d2] = PeriodoMesAno(cbMes->ItemIndex(), cbAno->Items()[std::max(0, cbAno->ItemIndex())].toInt());
    edtData1->SetText(d1.toString(kData));
    edtData2->SetText(d2.toString(kData));
}

// filtro: "ATIVO" the active employees, "PROPRIO" the one employee `codigo`, empty every one.
void TSelecionaGanhoFuncionarioF::CarregaFuncionarios(const QString& filtro, int codigo)
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO"));
    if (filtro == QLatin1String("ATIVO")) q.SQL.Add(QStringLiteral("WHERE FUNC_STATUS = 'ATIVO'"));
    if (filtro == QLatin1String("PROPRIO")) q.SQL.Add(QStringLiteral("WHERE COD_FUNCIONARIO = :pFuncionario"));
    q.SQL.Add(QStringLiteral("ORDER BY NM_FUNCIONARIO"));
    // The parameter exists only in the "PROPRIO" statement, so it is bound under the same
    // condition that added it.
    if (filtro == QLatin1String("PROPRIO")) q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(codigo);
    q.Open();
    Funcionarios.clear();
    cbFuncionario->Items().Clear();
    for (; !q.Eof(); q.Next()) {
        // The vector and the box must grow together, because Opcoes and btnVisualizarClick use the
        // box's index in the vector.
        Funcionarios.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsString());
        cbFuncionario->Items().Add(q.Fields(1)->AsString());
    }
    // The user's own employee is preselected because the box is locked then; the other lists start
    // without a choice.
    cbFuncionario->SetItemIndex(filtro == QLatin1String("PROPRIO") && !Funcionarios.empty() ? 0 : -1);
}

void TSelecionaGanhoFuncionarioF::CarregaClientes()
{
    TQuery q(db_);
    q.SQL.Add(
        QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_STATUS = 'ATIVO' ORDER BY NOME_RAZAO"));
    q.Open();
    Clientes.clear();
    cbCliente->Items().Clear();
    for (; !q.Eof(); q.Next()) {
        Clientes.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsString());
        cbCliente->Items().Add(q.Fields(1)->AsString());
    }
    cbCliente->SetItemIndex(-1);
}

void TSelecionaGanhoFuncionarioF::FormShow(TObject*)
{
    MonthCalendar1->SetDate(rtl::Date());
    // A caller that sets DireitosLidos keeps the VerTodos and FuncionarioProprio it has filled in.
    // Without a user row both stay as they are, by default the locked state.
    if (!DireitosLidos && dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        VerTodos =
            dadosF->qryUsuarios->FieldByName(QStringLiteral("RELATORIO_COMISSAO"))->AsString() == QLatin1String("S");
        FuncionarioProprio = dadosF->qryUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
    }
    const QString& seis = empresa_.Instalacao.RetiradasSemTroca;
    // The summary is ticked when the first six characters of the setting and of the company name
    // agree. The test for empty keeps an unset setting from matching an empty name.
    if (!seis.isEmpty() && empresa_.RazaoSocial.left(6) == seis.left(6)) chkResumido->SetChecked(true);
    if (VerTodos) {
        CarregaFuncionarios(QStringLiteral("ATIVO"));
    } else {
        // Locked to the user's own employee; without one, to no employee at all.
        btnVerTodos->SetVisible(true);
        lblFuncionario->SetEnabled(false);
        cbFuncionario->SetEnabled(false);
        CarregaFuncionarios(QStringLiteral("PROPRIO"), FuncionarioProprio > 0 ? FuncionarioProprio : -1);
    }
    const bool concessionaria = empresa_.Ramo == QStringLiteral("CONCESSIONÁRIA");
    lblDesconto->SetVisible(concessionaria);
    edtDesconto->SetVisible(concessionaria);
    // Without the discount field the employee box takes its place: 10 + 540 reaches the same right
    // edge, 550, as the field at 450 with width 100.
    cbFuncionario->SetWidth(concessionaria ? 430 : 540);
}

void TSelecionaGanhoFuncionarioF::btnVerTodosClick(TObject*)
{
    // True means refused, as in AbreGanhosComPermissao; the lock then stays.
    if (PrincipalHooks::Keypad()(QStringLiteral("RELATORIO_COMISSAO"), QStringLiteral("VER COMISSÃO FUNCIONÁRIOS")))
        return;
    btnVerTodos->SetVisible(false);
    lblFuncionario->SetEnabled(true);
    cbFuncionario->SetEnabled(true);
    // Must be set with the unlocking: Opcoes reads an empty choice as all employees only while
    // VerTodos is true, otherwise as none. The list loaded next also holds the employees who are
    // not active.
    VerTodos = true;
    CarregaFuncionarios(QString());
    cbFuncionario->SetFocus();
}

Ganhos::TOpcoes TSelecionaGanhoFuncionarioF::Opcoes(const QDate& d1, const QDate& d2) const
{
    // Starts from the company settings, so a field that no control sets keeps its value from
    // empresa_. The index checks treat -1 as no choice.
    Ganhos::TOpcoes o = empresa_;
    const int f = cbFuncionario->ItemIndex();
    if (f >= 0 && f < int(Funcionarios.size())) {
        o.TemFuncionario = true;
        o.Funcionario = Funcionarios[size_t(f)].first;
    } else if (!VerTodos) {
        // A locked user without an employee of his own: a statement of no lines.
        o.TemFuncionario = true;
        o.Funcionario = -1;
    }
    const int c = cbCliente->ItemIndex();
    if (c >= 0 && c < int(Clientes.size())) {
        o.TemCliente = true;
        o.Cliente = Clientes[size_t(c)].first;
    }
    o.Data1 = d1;
    o.Data2 = d2;
    o.Veiculo = Veiculo;
    o.PorRecebimento = chkPorRecebimento->Checked();
    o.MostrarZeradas = chkMostrarZeradas->Checked();
    o.MostrarPagas = chkMostrarPagas->Checked();
    o.Resumido = chkResumido->Checked();
    // Grouping is ruled out for Cacambas here as well, so the options are right even when Opcoes
    // is called without btnVisualizarClick.
    o.Agrupar = chkAgrupar->Checked() && !o.Cacambas();
    o.FiltrarVencimento = rgFiltrar->ItemIndex() == 1;
    o.OrdenarVencimento = rgOrdenar->ItemIndex() == 1;
    o.MostrarCliente = chkMostrarCliente->Checked();
    o.MostrarTotalVenda = chkMostrarTotalVenda->Checked();
    if (o.Ramo == QStringLiteral("CONCESSIONÁRIA")) {
        QString n = TextoDesconto(edtDesconto->Text());
        o.Desconto = rtl::Currency(n.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    return o;
}

void TSelecionaGanhoFuncionarioF::btnVisualizarClick(TObject*)
{
    // Taking the focus makes the field being edited run its OnExit, so a new start date has filled
    // in the end date before either is read.
    btnVisualizar->SetFocus();
    btnVisualizar->SetEnabled(false);
    // The destructor enables the button again on each way out, whether an early return or an
    // exception. Until then a second click cannot open a second statement.
    struct TReabilita {
        TButton* b;
        ~TReabilita() { b->SetEnabled(true); }
    } reabilita{btnVisualizar};
    QDate d1, d2;
    if (!LeData(edtData1->Text(), d1)) {
        MessageDlg(QStringLiteral("Período inicial inválido!"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
        edtData1->SetFocus();
        return;
    }
    if (!LeData(edtData2->Text(), d2)) {
        MessageDlg(QStringLiteral("Período final inválido!"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
        edtData2->SetFocus();
        return;
    }
    // Equal dates pass and give a statement of one day.
    if (d2 < d1) {
        MessageDlg(QStringLiteral("Data final deve ser maior que a data inicial!"), mtWarning, {mbOK},
                   QStringLiteral("Atenção"));
        edtData2->SetFocus();
        return;
    }
    if (empresa_.Cacambas()) chkAgrupar->SetChecked(false);
    const Ganhos::TOpcoes o = Opcoes(d1, d2);
    // With the hook set, the options go to it and no report is created.
    if (OnVisualizar) {
        OnVisualizar(o);
        return;
    }
    TrelVendaPorFuncionarioF relatorio(o, db_);
    relatorio.Data1Texto = edtData1->Text();
    relatorio.Data2Texto = edtData2->Text();
    const int f = cbFuncionario->ItemIndex();
    // The name is empty when no employee is chosen.
    relatorio.NomeFuncionario = f >= 0 && f < int(Funcionarios.size()) ? Funcionarios[size_t(f)].second : QString();
    relatorio.Abre();
    if (!relatorio.ShowPreview()) MessageDlg(relatorio.ErrorText(), mtError, {mbOK});
}
