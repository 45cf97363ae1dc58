/*
 * Fills two pairs of lists from the database whenever the form is shown and turns what the user
 * leaves in the right-hand ones into a printed employee list. The lists themselves hold the state
 * of the filter: the buttons and double-clicks move strings between the two lists of a pair, and
 * nothing else records the choice. The constructor wires both pairs with the same handlers and
 * takes the user and logo from the main data module. btnVisualizarClick then reads the selected
 * names, gets a statement for them from FuncionariosRules and previews the report.
 */
#include "consoles/employees/filFuncionariosU.h"

#include "consoles/employees/FuncionariosRules.h"
#include "consoles/employees/relFuncionariosU.h"
#include "core/DadosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace {

// Moves the highlighted item (or every item) of one list to the end of the other.
void MoveOne(TListBox* from, TListBox* to)
{
    // With nothing highlighted the index is negative and the click does nothing.
    const int i = from->ItemIndex();
    if (i < 0 || i >= from->Items().Count()) return;
    to->Items().Add(from->Items()[i]);
    from->Items().Delete(i);
    // Keeps a highlight so that repeated clicks walk through the list. Taking index 1 of 5 leaves
    // 1, now the following name; taking index 4 gives min(4, 3) = 3, the new last name. An emptied
    // list gets no highlight.
    if (from->Items().Count() > 0) from->SetItemIndex(std::min(i, from->Items().Count() - 1));
}

// Appends behind what the target already holds, so after some moves the names stand in the order
// they were moved, not alphabetically.
void MoveAll(TListBox* from, TListBox* to)
{
    for (int i = 0; i < from->Items().Count(); ++i) to->Items().Add(from->Items()[i]);
    from->Items().Clear();
}

} // namespace

TfilFuncionariosF::TfilFuncionariosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("filFuncionariosF"));
    SetCaption(QStringLiteral("Filtra Funcionarios"));
    SetClientSize(640, 500);
    SetPosition(poScreenCenter);

    const vcl::TLabels label(this, 18, 250);
    auto list = [this](const char* name, int x, int y) {
        return vcl::Make<TListBox>(this, QLatin1String(name), {x, y, 250, 170});
    };
    auto button = [this](const char* name, const QString& caption, int x, int y) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, y, 112, 28});
    };
    label(QStringLiteral("Departamentos"), 10, 8);
    label(QStringLiteral("Departamentos Selecionados"), 380, 8);
    lbDepartamentos = list("lbDepartamentos", 10, 26);
    lbDepartamentosSel = list("lbDepartamentosSel", 380, 26);
    btnIncluirDep = button("btnIncluirDep", QStringLiteral("&Incluir"), 264, 36);
    btnRetirarDep = button("btnRetirarDep", QStringLiteral("R&etirar"), 264, 70);
    btnIncluirTodosDep = button("btnIncluirTodosDep", QStringLiteral("Incluir &Todos"), 264, 104);
    btnRetirarTodosDep = button("btnRetirarTodosDep", QStringLiteral("Retirar T&odos"), 264, 138);
    label(QStringLiteral("Local de Trabalho"), 10, 206);
    label(QStringLiteral("Local de Trabalho Selecionado"), 380, 206);
    lbLocais = list("lbLocais", 10, 224);
    lbLocaisSel = list("lbLocaisSel", 380, 224);
    btnIncluirLocal = button("btnIncluirLocal", QStringLiteral("&Incluir"), 264, 234);
    btnRetirarLocal = button("btnRetirarLocal", QStringLiteral("R&etirar"), 264, 268);
    btnIncluirTodosLocal = button("btnIncluirTodosLocal", QStringLiteral("Incluir &Todos"), 264, 302);
    btnRetirarTodosLocal = button("btnRetirarTodosLocal", QStringLiteral("Retirar T&odos"), 264, 336);
    btnVisualizar = button("btnVisualizar", QStringLiteral("&Visualizar"), 264, 440);

    struct TPair {
        TListBox *available, *selected;
        TButton *in, *out, *allIn, *allOut;
    };
    for (const TPair& p :
         {TPair{lbDepartamentos, lbDepartamentosSel, btnIncluirDep, btnRetirarDep, btnIncluirTodosDep,
                btnRetirarTodosDep},
          TPair{lbLocais, lbLocaisSel, btnIncluirLocal, btnRetirarLocal, btnIncluirTodosLocal, btnRetirarTodosLocal}}) {
        // The handlers copy p, because the pairs live in a temporary list that is gone once the
        // loop ends.
        p.in->OnClick = [p](TObject*) { MoveOne(p.available, p.selected); };
        p.out->OnClick = [p](TObject*) { MoveOne(p.selected, p.available); };
        p.allIn->OnClick = [p](TObject*) { MoveAll(p.available, p.selected); };
        p.allOut->OnClick = [p](TObject*) { MoveAll(p.selected, p.available); };
        p.available->OnDblClick = [p](TObject*) { MoveOne(p.available, p.selected); };
        p.selected->OnDblClick = [p](TObject*) { MoveOne(p.selected, p.available); };
    }
    // Without a main data module, or with its company query closed or empty, the report simply
    // gets an empty user or logo path.
    if (dadosF) {
        UserName = dadosF->UserLogin;
        if (dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
            LogoFile = dadosF->qryEmpresa->FieldByName(QStringLiteral("IMAGEM"))->AsString();
    }
    OnShow = [this](TObject* s) { FormShow(s); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    DoCreate();
}

TfilFuncionariosF::~TfilFuncionariosF() = default;

QStringList TfilFuncionariosF::Names(TListBox* list) { return list->Items().ToStringList(); }

void TfilFuncionariosF::FormShow(TObject*)
{
    // Both lists are cleared first, so showing the form again neither doubles the names nor keeps
    // the previous choice.
    auto fill = [this](TListBox* available, TListBox* selected, const QString& sql) {
        available->Items().Clear();
        selected->Items().Clear();
        TQuery q(db_);
        q.SQL.Add(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) available->Items().Add(q.Fields(0)->AsString());
        // Every name is selected at first.
        MoveAll(available, selected);
    };
    fill(lbDepartamentos, lbDepartamentosSel,
         QStringLiteral("SELECT DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    // DISTINCT because several employees can share one work location.
    fill(lbLocais, lbLocaisSel,
         QStringLiteral(
             "SELECT DISTINCT LOCALTRABALHO FROM FUNCIONARIO WHERE LOCALTRABALHO IS NOT NULL ORDER BY LOCALTRABALHO"));
}

void TfilFuncionariosF::btnVisualizarClick(TObject*)
{
    // The report lives only for this call. Its user, logo and rows must be in place before the
    // preview, and a failed preview reports its text while the object still exists.
    TrelFuncionariosF report(db_);
    report.UserName = UserName;
    report.LoadLogo(LogoFile);
    report.OpenRows(FuncionariosRules::EmployeeListSql(Names(lbDepartamentosSel), Names(lbLocaisSel)));
    if (!report.ShowPreview()) MessageDlg(report.ErrorText(), mtError, {mbOK});
}
