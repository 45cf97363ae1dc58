/*
 * Runs a modal filter dialog that turns an employee, a period and six check boxes into the options
 * of the earnings statement. The constructor builds the controls and reads the company options
 * once; FormShow then settles the user's rights and fills the employee list, on which Opcoes
 * relies. A click on the button validates the period, gathers the options and either hands them to
 * OnVisualizar or builds and previews the report. The rows of the combo box and of Funcionarios
 * must stay in the same order, since the selected index is used for both.
 */
#include "consoles/reports/FiltroAtividadesU.h"

#include "consoles/employees/relVendaPorFuncionarioU.h"
#include "consoles/reports/MovFinanceiraRules.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace Ganhos = relVendaPorFuncionarioRules;

TFiltroAtividadesF::TFiltroAtividadesF(QWidget* owner, TDatabase* db, QDate today)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("FiltroAtividadesF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(500, 350);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    const QDate hoje = today.isValid() ? today : QDate::currentDate();

    vcl::MakeLabel(this, QStringLiteral("Selecione um Usuário"), {10, 8, 300, 18});
    cbFuncionario = vcl::Make<TComboBox>(this, QStringLiteral("cbFuncionario"), {10, 26, 480, 24});
    cbFuncionario->SetStyle(csDropDownList);
    auto* frame = vcl::Make<TGroupBox>(this, QStringLiteral("gbPeriodo"), {10, 58, 480, 152});
    frame->SetCaption(QStringLiteral(" Período Relatório "));
    QStringList meses;
    for (int m = 1; m <= 12; ++m) meses << FuncoesU::MonthName(m).toUpper();
    // Cria must come first: it creates the four period controls named below and installs exit
    // handlers on the date edits, which are replaced further down.
    Periodo.Cria(this, meses, hoje, 20, 78);
    Periodo.cbMes->SetName(QStringLiteral("cbMes"));
    Periodo.cbAno->SetName(QStringLiteral("cbAno"));
    Periodo.edData1->SetName(QStringLiteral("edtData1"));
    Periodo.edData2->SetName(QStringLiteral("edtData2"));
    Periodo.cbMes->SetItemIndex(hoje.month());
    Periodo.AplicaMes();
    MonthCalendar1 = new TMonthCalendar(this);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(246, 78, 236, 124);
    auto check = [this](const char* name, const QString& caption, int x, int y) {
        return vcl::Make<TCheckBox>(this, QLatin1String(name), caption, {x, y, 150, 22});
    };
    chkOrcamentos = check("chkOrcamentos", QStringLiteral("Orçamentos"), 10, 220);
    chkVendas = check("chkVendas", QStringLiteral("Vendas"), 170, 220);
    chkProdutosServicos = check("chkProdutosServicos", QStringLiteral("Produtos/Servios"), 330, 220);
    chkRecebimentos = check("chkRecebimentos", QStringLiteral("Recebimentos"), 10, 246);
    chkDescontos = check("chkDescontos", QStringLiteral("Descontos"), 170, 246);
    chkExclusoes = check("chkExclusoes", QStringLiteral("Exclusões"), 330, 246);
    btnVisualizar = vcl::Make<TButton>(this, QStringLiteral("btnVisualizar"), QStringLiteral("&Visualizar Relatório"),
                                       {300, 300, 190, 36});

    // A typed first date sets the last one a month later, less a day.
    TMaskEdit* data1 = Periodo.edData1;
    // The text on entry is remembered so that merely passing through the field leaves a hand-set
    // last date alone.
    data1->OnEnter = [this](TObject*) { data1Entrada_ = Periodo.edData1->Text(); };
    // Replaces the handler from Cria, so a bad date no longer holds the focus here and is left for
    // Valida to report. Typing 15/01/24 sets the last date to 14/02/24: one month on, then one day
    // back.
    data1->OnExit = [this](TObject*) {
        const QDate d = MovFinanceiraRules::DataDigitada(Periodo.edData1->Text());
        if (Periodo.edData1->Text() != data1Entrada_ && d.isValid())
            Periodo.edData2->SetText(d.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    };
    // Drops the handler from Cria, so the last date too is checked only when the button is
    // clicked.
    Periodo.edData2->OnExit = nullptr;
    // A day picked in the calendar becomes a period of that single day, replacing whatever the
    // month and year had set.
    MonthCalendar1->OnChange = [this](TObject*) {
        const QString d = rtl::DateTimeToQDate(MonthCalendar1->Date()).toString(QStringLiteral("dd/MM/yy"));
        Periodo.edData1->SetText(d);
        Periodo.edData2->SetText(d);
    };
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        TControl* atual = ActiveControl();
        // Delete is the way to clear the choice, as a drop-down list takes no typed text. Opcoes
        // then sees index -1, which means no chosen employee for a supervisor and no lines for
        // anyone else.
        if (key == VK_DELETE && atual == cbFuncionario) {
            cbFuncionario->SetItemIndex(-1);
            key = 0;
            return;
        }
        if (key != VK_RETURN && key != VK_ESCAPE) return;
        const bool enter = key == VK_RETURN;
        TControl* proximo = nullptr;
        // Enter moves forward from employee to month, year and first date; Escape goes back along
        // the same path, and from the employee it jumps to the button. Where no step is defined,
        // proximo stays null and the key is not consumed.
        if (atual == cbFuncionario) proximo = enter ? static_cast<TControl*>(Periodo.cbMes) : btnVisualizar;
        else if (atual == Periodo.cbMes) proximo = enter ? static_cast<TControl*>(Periodo.cbAno) : cbFuncionario;
        else if (atual == Periodo.cbAno) proximo = enter ? static_cast<TControl*>(Periodo.edData1) : Periodo.cbMes;
        else if (!enter && atual == Periodo.edData1) proximo = Periodo.cbAno;
        if (proximo) {
            proximo->SetFocus();
            key = 0;
        }
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    DoCreate();

    // These options are the base that Opcoes copies and completes at each call, so they are as
    // fresh as the dialog's creation.
    Ganhos::LeEmpresa(*db_, empresa_);
}

TFiltroAtividadesF::~TFiltroAtividadesF() = default;

void TFiltroAtividadesF::FormShow(TObject*)
{
    MonthCalendar1->SetDate(rtl::Date());
    // A caller that sets UsuarioLido keeps its own Supervisor and FuncionarioProprio. If the user
    // query is closed or empty, the fields keep their values, by default no supervisor and
    // employee 0, which selects the restricted list.
    if (!UsuarioLido && dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        Supervisor = dadosF->qryUsuarios->FieldByName(QStringLiteral("SUPERVISOR"))->AsString() == QLatin1String("S");
        FuncionarioProprio = dadosF->qryUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
    }
    // A supervisor picks among the active employees; anyone else gets his own, whatever its status.
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO"));
    q.SQL.Add(Supervisor ? QStringLiteral("WHERE FUNC_STATUS = 'ATIVO'")
                         : QStringLiteral("WHERE COD_FUNCIONARIO = :pFuncionario"));
    q.SQL.Add(QStringLiteral("ORDER BY NM_FUNCIONARIO"));
    if (!Supervisor) q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(FuncionarioProprio);
    q.Open();
    // Both lists are emptied and refilled in one pass, so showing the form again adds no
    // duplicates and an index means the same employee in each.
    Funcionarios.clear();
    cbFuncionario->Items().Clear();
    for (; !q.Eof(); q.Next()) {
        Funcionarios.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsString());
        cbFuncionario->Items().Add(q.Fields(1)->AsString());
    }
    // A supervisor starts with nothing selected; another user gets his own row preselected, if
    // there is one.
    cbFuncionario->SetItemIndex(Supervisor || Funcionarios.empty() ? -1 : 0);
}

Ganhos::TOpcoes TFiltroAtividadesF::Opcoes(const QDate& d1, const QDate& d2) const
{
    Ganhos::TOpcoes o = empresa_;
    const int f = cbFuncionario->ItemIndex();
    // The index is checked against Funcionarios because it is -1 without a selection. A supervisor
    // in that case leaves the employee fields as they came from empresa_.
    if (f >= 0 && f < int(Funcionarios.size())) {
        o.TemFuncionario = true;
        o.Funcionario = Funcionarios[size_t(f)].first;
    } else if (!Supervisor) {
        // A user without an employee of his own: a statement of no lines.
        o.TemFuncionario = true;
        o.Funcionario = -1;
    }
    o.Data1 = d1;
    o.Data2 = d2;
    Ganhos::TAtividades a;
    a.Orcamentos = chkOrcamentos->Checked();
    a.Vendas = chkVendas->Checked();
    a.ProdutosServicos = chkProdutosServicos->Checked();
    a.Recebimentos = chkRecebimentos->Checked();
    a.Descontos = chkDescontos->Checked();
    a.Exclusoes = chkExclusoes->Checked();
    o.Atividades = a;
    return o;
}

void TFiltroAtividadesF::btnVisualizarClick(TObject*)
{
    // Moving the focus makes the edit being left run its exit handler, so a first date just typed
    // adjusts the last one before the period is validated.
    btnVisualizar->SetFocus();
    btnVisualizar->SetEnabled(false);
    // The destructor enables the button again on every way out, including the early returns and an
    // exception.
    struct TReabilita {
        TButton* b;
        ~TReabilita() { b->SetEnabled(true); }
    } reabilita{btnVisualizar};
    const QString erro = Periodo.Valida();
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        return;
    }
    const Ganhos::TOpcoes o = Opcoes(Periodo.Data1(), Periodo.Data2());
    // With the hook set, the click ends here and no report is created.
    if (OnVisualizar) {
        OnVisualizar(o);
        return;
    }
    TrelVendaPorFuncionarioF relatorio(o, db_);
    // The period texts and the name are inputs of the report and are set before Abre, which
    // prepares the lines that ShowPreview then lays out.
    relatorio.Data1Texto = Periodo.Texto1();
    relatorio.Data2Texto = Periodo.Texto2();
    const int f = cbFuncionario->ItemIndex();
    relatorio.NomeFuncionario = f >= 0 && f < int(Funcionarios.size()) ? Funcionarios[size_t(f)].second : QString();
    relatorio.Abre();
    if (!relatorio.ShowPreview()) MessageDlg(relatorio.ErrorText(), mtError, {mbOK});
}

namespace FiltroAtividadesU {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TFiltroAtividadesF"), [](TprincipalF&) {
        // Without arguments the dialog has no owner and falls back on the default database and
        // today's date.
        TFiltroAtividadesF form(nullptr);
        form.ShowModal();
    });
}

} // namespace FiltroAtividadesU
