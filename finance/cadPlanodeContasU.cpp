/*
 * Shows the chart of accounts on two pages, a lookup and a tree, and lets a caller take one
 * account from it. On the first page a change of the search text reopens the analytic query, and
 * the current row of that query decides which synthetic accounts the second grid shows. Enter in
 * the first grid stores the choice in public fields and closes the form, where RegisterScreen
 * picks it up for the bank movement form. The tree page is filled when first shown; nodes_ keeps
 * its nodes in the order of the rules' node list, so an index found by the search leads straight
 * to a tree node.
 */
#include "finance/cadPlanodeContasU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cadPlanodeContasRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

namespace {

void InformPlano(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

// Both grids can share these columns because the analytic and the synthetic query select the same
// four fields.
void Columns(TDBGrid* grid)
{
    grid->AddColumn(QStringLiteral("PLANOCONTAS_CODIGO"), QStringLiteral("Código"), 60);
    grid->AddColumn(QStringLiteral("PLANOCONTAS_TIPO"), QStringLiteral("Tipo"), 40);
    grid->AddColumn(QStringLiteral("PLANOCONTAS_PLANO"), QStringLiteral("Plano"), 110);
    grid->AddColumn(QStringLiteral("PLANOCONTAS_DESCRICAO"), QStringLiteral("Descrição"), 420);
}

} // namespace

// db_ stays null when neither a database nor the data module exists; the methods that read or
// import test it first. It is set before Build, which creates the queries with it.
TcadPlanodeContasF::TcadPlanodeContasF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
}

TcadPlanodeContasF::~TcadPlanodeContasF() = default;

// The order follows the dependencies: queries, then the data sources that take them, then the
// grids that take the data sources. The event handlers come last, when the controls they use
// exist.
void TcadPlanodeContasF::Build()
{
    setObjectName(QStringLiteral("cadPlanodeContasF"));
    SetCaption(QStringLiteral("Plano de Contas"));
    SetClientSize(700, 520);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryPlanoSistema = new TQuery(db_);
    qrySinteticas = new TQuery(db_);
    dsPlanoSistema = new TDataSource(qryPlanoSistema);
    dsSinteticas = new TDataSource(qrySinteticas);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(0, 0, 700, 520);
    TabSheet1 = new TTabSheet(PageControl1);
    TabSheet1->SetCaption(QStringLiteral("Modo Sistema"));
    TabSheet2 = new TTabSheet(PageControl1);
    TabSheet2->SetCaption(QStringLiteral("Modo Contábil"));

    auto label = [](QWidget* parent, const QString& caption, int left, int top, int width) {
        return vcl::MakeLabel(parent, caption, {left, top, width, 18});
    };
    label(TabSheet1, QStringLiteral("Buscar:"), 8, 12, 60);
    FlatEdit1 = new TEdit(TabSheet1);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetCharCase(ecUpperCase);
    FlatEdit1->SetBounds(70, 8, 610, 26);
    label(TabSheet1, QStringLiteral("Contas Analiticas"), 8, 42, 200);
    suiDBGrid2 = new TDBGrid(TabSheet1);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(8, 62, 672, 240);
    suiDBGrid2->SetDataSource(dsPlanoSistema);
    suiDBGrid2->SetReadOnly(true);
    // Adds row selection and removes editing while leaving the grid's other options as they were.
    suiDBGrid2->SetOptions((suiDBGrid2->Options() | dgRowSelect) & ~dgEditing);
    Columns(suiDBGrid2);
    label(TabSheet1, QStringLiteral("Contas Sintéticas"), 8, 310, 200);
    suiDBGrid1 = new TDBGrid(TabSheet1);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 330, 672, 150);
    suiDBGrid1->SetDataSource(dsSinteticas);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    Columns(suiDBGrid1);

    label(TabSheet2, QStringLiteral("Buscar:"), 8, 12, 60);
    edPesquisa = new TEdit(TabSheet2);
    edPesquisa->SetName(QStringLiteral("edPesquisa"));
    edPesquisa->SetBounds(70, 8, 390, 26);
    FlatButton10 = new TButton(TabSheet2);
    FlatButton10->SetName(QStringLiteral("FlatButton10"));
    FlatButton10->SetCaption(QStringLiteral("Localizar"));
    FlatButton10->SetBounds(470, 6, 100, 30);
    Button2 = new TButton(TabSheet2);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetCaption(QStringLiteral("Importar"));
    Button2->SetBounds(580, 6, 100, 30);
    TreeView1 = new TTreeView(TabSheet2);
    TreeView1->SetName(QStringLiteral("TreeView1"));
    TreeView1->SetBounds(8, 44, 672, 410);
    ProgressBar1 = new TProgressBar(TabSheet2);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(8, 462, 672, 20);

    FlatEdit1->OnChange = [this](TObject*) { FlatButton1Click(); };
    // Puts the caret behind the existing text, so typing continues it.
    FlatEdit1->OnEnter = [this](TObject*) { FlatEdit1->SetSelStart(int(FlatEdit1->Text().size())); };
    // Down and Page Down move from the search box into the results. Setting the key to 0 marks it
    // as handled, so the control does not act on it as well.
    FlatEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DOWN || k == VK_NEXT) {
            k = 0;
            suiDBGrid2->SetFocus();
        }
    };
    // Enter takes the current account; Escape goes back to the search box instead of reaching the
    // form.
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            Escolhe();
        } else if (k == VK_ESCAPE) {
            k = 0;
            FlatEdit1->SetFocus();
        }
    };
    // Moving through the analytic accounts refreshes the synthetic ones, so the lower grid follows
    // the current row.
    qryPlanoSistema->AfterScroll = [this](TDataSet*) { Ancestrais(); };
    PageControl1->OnChange = [this](TObject*) {
        // Loads the tree on the first visit and keeps it afterwards. Importa relies on this test:
        // it leaves the tree empty when the other page is showing, and the next visit reloads it.
        if (PageControl1->ActivePage() == TabSheet2 && TreeView1->Count() == 0) CarregaPlano();
    };
    // A changed text moves the selection back to the first node, so the next search does not
    // continue from the previous hit. The count test protects Item(0) on an empty tree.
    edPesquisa->OnChange = [this](TObject*) {
        if (TreeView1->Count() > 0) TreeView1->SetSelected(TreeView1->Item(0));
    };
    FlatButton10->OnClick = [this](TObject*) { FlatButton10Click(); };
    Button2->OnClick = [this](TObject*) { Button2Click(); };
}

void TcadPlanodeContasF::FlatButton1Click()
{
    if (!db_) return;
    PlanoContasRules::OpenAnalytic(*qryPlanoSistema, FlatEdit1->Text());
    // Called here as well so that a search without results also empties the synthetic grid.
    Ancestrais();
}

// Without a current row the number stays empty; it has no prefixes, so OpenAncestors opens an
// empty result and no ancestors of an earlier account remain on view.
void TcadPlanodeContasF::Ancestrais()
{
    if (!db_) return;
    const QString plano = qryPlanoSistema->Active() && !qryPlanoSistema->IsEmpty()
                              ? qryPlanoSistema->FieldByName(QStringLiteral("PLANOCONTAS_PLANO"))->AsString()
                              : QString();
    PlanoContasRules::OpenAncestors(*qrySinteticas, plano);
}

// With no current row nothing happens and the form stays open. The two fields are filled before
// Close because the caller reads them once ShowModal returns.
void TcadPlanodeContasF::Escolhe()
{
    if (!qryPlanoSistema->Active() || qryPlanoSistema->IsEmpty()) return;
    AccountCode = qryPlanoSistema->FieldByName(QStringLiteral("PLANOCONTAS_CODIGO"))->AsInteger();
    AccountText = qryPlanoSistema->FieldByName(QStringLiteral("PLANOCONTAS_DESCRICAO"))->AsString();
    SetModalResult(mrOk);
    Close();
}

// nodes_ is emptied together with the tree, since it holds pointers to the tree's nodes.
void TcadPlanodeContasF::CarregaPlano()
{
    TreeView1->Clear();
    nodes_.clear();
    if (!db_) return;
    const QList<PlanoContasRules::TConta> contas = PlanoContasRules::ReadChart(*db_);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(int(contas.size()));
    ProgressBar1->SetPosition(0);
    const QList<PlanoContasRules::TNo> nos = PlanoContasRules::BuildTree(contas);
    // A node's index in `nos` is also its index in nodes_. Parents precede their children, so
    // nodes_.at(n.Pai) is already there: a node with Pai 0 hangs under the first one added.
    for (const PlanoContasRules::TNo& n : nos)
        nodes_ << TreeView1->AddChild(n.Pai >= 0 ? nodes_.at(n.Pai) : nullptr, n.Texto);
    ProgressBar1->SetPosition(int(contas.size()));
}

// Copies the tree texts into a list for FindNode, which reads no parent, hence the -1. Repeated
// clicks walk from hit to hit.
void TcadPlanodeContasF::FlatButton10Click()
{
    const QString text = edPesquisa->Text();
    if (text.isEmpty()) return;
    QList<PlanoContasRules::TNo> nos;
    for (TTreeNode* n : nodes_) nos << PlanoContasRules::TNo{n->Text(), -1};
    // The selected node is skipped: with index 4 selected the search starts at 5. With nothing
    // selected indexOf gives -1 and it starts at 0.
    const int after = int(nodes_.indexOf(TreeView1->Selected()));
    const int found = PlanoContasRules::FindNode(nos, after, text);
    if (found < 0) {
        InformPlano(QStringLiteral("Fim da busca!"));
        return;
    }
    TreeView1->SetSelected(nodes_.at(found));
    TreeView1->SetFocus();
}

// A logged-in user whose SUPERVISOR field is "S" passes without a prompt. Otherwise the keypad
// hook decides, and when no hook is set the answer is no.
bool TcadPlanodeContasF::MayImport()
{
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("SUPERVISOR"));
        if (f && f->AsString().trimmed() == QLatin1String("S")) return true;
    }
    const auto& keypad = PrincipalHooks::Keypad();
    return keypad && keypad(QStringLiteral("SUPERVISOR"), QStringLiteral("IMPORTAR PLANO DE CONTAS"));
}

void TcadPlanodeContasF::Button2Click()
{
    if (!MayImport()) return;
    // The rules give a Windows name; it has to be mapped to a local path before Importa can open
    // it.
    Importa(win::MapPath(PlanoContasRules::ImportFileName()));
}

// Shows the result message for success and failure alike, but refreshes the views after a success;
// a failed import leaves the chart, and so the tree, as it was.
bool TcadPlanodeContasF::Importa(const QString& localPath)
{
    if (!db_) return false;
    const PlanoContasRules::TImportacao r = PlanoContasRules::Import(
        *db_, localPath, ImportDay > 0 ? ImportDay : rtl::Date(), [this](int position, int maximum) {
            ProgressBar1->SetMax(maximum);
            ProgressBar1->SetPosition(position);
        });
    InformPlano(r.Mensagem);
    if (r.Ok) {
        // The old nodes go even when the lookup page is showing, so that the tree cannot keep
        // texts from before the import.
        TreeView1->Clear();
        nodes_.clear();
        if (PageControl1->ActivePage() == TabSheet2) CarregaPlano();
        if (!FlatEdit1->Text().isEmpty()) FlatButton1Click();
    }
    return r.Ok;
}

namespace cadPlanodeContasU {

// The form lives on the stack of the callback, so its choice is copied to the hand-over before it
// is destroyed. Closing without a choice writes 0 and an empty text there, replacing an earlier
// choice.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadPlanodeContasF"), [](TprincipalF&) {
        auto& h = cadMovCaixaBancoU::PlanoContasHandOver();
        TcadPlanodeContasF form(nullptr);
        form.FlatEdit1->SetText(h.SearchText);
        form.ShowModal();
        h.AccountCode = form.AccountCode;
        h.AccountText = form.AccountText;
    });
}

} // namespace cadPlanodeContasU
