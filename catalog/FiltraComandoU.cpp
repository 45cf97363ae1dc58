/*
 * Lets the user pick product groups by moving names between two lists, then previews a command
 * sheet for the chosen ones. Showing the form fills the left list from the grupo table, and the
 * buttons and double clicks move names across. The preview handler empties the right list into a
 * string list, from which both the sheet's caption and its query are built, and afterwards reloads
 * the left list. The selection lives only in the list boxes, so nothing of it is kept once a
 * preview has been shown.
 */
#include "catalog/FiltraComandoU.h"

#include "catalog/relComandoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TFiltraComandoF* FiltraComandoF = nullptr;

// Without a database argument the form uses dadosF->Dados, so dadosF must exist by then.
TFiltraComandoF::TFiltraComandoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    FiltraComandoF = this;
    setObjectName(QStringLiteral("FiltraComandoF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(560, 330);
    SetPosition(poScreenCenter);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Selecione os Grupos"));
    l1->SetBounds(8, 4, 200, 18);
    lstGrupos = new TListBox(this);
    lstGrupos->SetName(QStringLiteral("lstGrupos"));
    lstGrupos->SetBounds(8, 22, 211, 250);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Grupos Selecionados"));
    l2->SetBounds(341, 4, 200, 18);
    lstSelecionados = new TListBox(this);
    lstSelecionados->SetName(QStringLiteral("lstSelecionados"));
    lstSelecionados->SetBounds(341, 22, 211, 250);
    auto button = [this](const char* name, const QString& caption, int top) {
        return vcl::Make<TButton>(this, QString::fromLatin1(name), caption, {225, top, 110, 26});
    };
    btnIncluir = button("btnIncluir", QStringLiteral("&Incluir"), 40);
    btnRetirar = button("btnRetirar", QStringLiteral("R&etirar"), 72);
    btnIncluirTodos = button("btnIncluirTodos", QStringLiteral("  Incluir &Todos"), 104);
    btnRetirarTodos = button("btnRetirarTodos", QStringLiteral("  Retirar T&odos"), 136);
    btnVisualizar = new TButton(this);
    btnVisualizar->SetName(QStringLiteral("btnVisualizar"));
    btnVisualizar->SetCaption(QStringLiteral("&Visualizar Comando"));
    btnVisualizar->SetBounds(190, 284, 180, 32);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    btnIncluir->OnClick = [this](TObject* s) { btnIncluirClick(s); };
    btnRetirar->OnClick = [this](TObject* s) { btnRetirarClick(s); };
    btnIncluirTodos->OnClick = [this](TObject* s) { btnIncluirTodosClick(s); };
    btnRetirarTodos->OnClick = [this](TObject* s) { btnRetirarTodosClick(s); };
    // A double click shares the button's handler, which works on the list's selected row.
    lstGrupos->OnDblClick = [this](TObject* s) { btnIncluirClick(s); };
    lstSelecionados->OnDblClick = [this](TObject* s) { btnRetirarClick(s); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    DoCreate();
}

void TFiltraComandoF::FormShow(TObject*) { FillGroups(); }

void TFiltraComandoF::FormResize(TObject*)
{
    // At the designed client width of 560 this gives 280 - 69 = 211, and the right list starts at
    // 560 - 211 - 8 = 341, the same bounds the constructor sets.
    const int width = ClientWidth() / 2 - 69;
    lstGrupos->SetWidth(width);
    lstSelecionados->SetLeft(ClientWidth() - width - 8);
    lstSelecionados->SetWidth(width);
}

void TFiltraComandoF::FillGroups()
{
    // Clearing first keeps a second show or a reload after a preview from listing the groups
    // twice.
    lstGrupos->Clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select * from grupo"));
    q.SQL.Add(QStringLiteral("order by grupo"));
    q.Open();
    for (; !q.Eof(); q.Next()) lstGrupos->Items().Add(q.FieldByName(QStringLiteral("GRUPO"))->AsString());
}

void TFiltraComandoF::btnIncluirClick(TObject*)
{
    const int i = lstGrupos->ItemIndex();
    // ItemIndex is -1 when no row is selected, and the click then does nothing.
    if (i < 0) return;
    // The name is copied before the delete, because index i refers to another row, or to none,
    // once the row is gone.
    lstSelecionados->Items().Add(lstGrupos->Items()[i]);
    lstGrupos->Items().Delete(i);
}

void TFiltraComandoF::btnRetirarClick(TObject*)
{
    const int i = lstSelecionados->ItemIndex();
    if (i < 0) return;
    lstGrupos->Items().Add(lstSelecionados->Items()[i]);
    lstSelecionados->Items().Delete(i);
}

void TFiltraComandoF::btnIncluirTodosClick(TObject*)
{
    // The names must be copied over before the source list is cleared; names already on the right
    // stay and the new ones are added to them.
    lstSelecionados->Items().AddStrings(lstGrupos->Items().ToStringList());
    lstGrupos->Clear();
}

void TFiltraComandoF::btnRetirarTodosClick(TObject*)
{
    lstGrupos->Items().AddStrings(lstSelecionados->Items().ToStringList());
    lstSelecionados->Clear();
}

void TFiltraComandoF::btnVisualizarClick(TObject*)
{
    // An empty selection means all groups: they are moved across first, so the code below handles
    // both cases alike.
    if (lstSelecionados->Items().Count() == 0) btnIncluirTodosClick(btnIncluirTodos);
    btnVisualizar->SetEnabled(false);
    // The destructor enables the button again on every way out, including the exception thrown
    // when the preview fails.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnVisualizar};
    // The groups are taken from the top, each leaving the list.
    QStringList groups;
    // Row 0 is deleted on each pass, so the next name moves up and the order on screen is kept: A,
    // B, C gives groups A, B, C.
    while (lstSelecionados->Items().Count() > 0) {
        groups << lstSelecionados->Items()[0];
        lstSelecionados->Items().Delete(0);
    }
    TrelComandoHorizontalF sheet(db_);
    // Caption and query take the same list, so the heading names the groups the query was built
    // from.
    sheet.SetGroupCaption(relProdutosRules::GroupCaption(groups));
    sheet.Open(relProdutosRules::CommandSheetQuery(groups));
    QString picture;
    // The picture name stays empty when the company query is closed, has no row or lacks the
    // field; LoadTitlePicture is called either way.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (const TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM_INICIAL"))) picture = f->AsString();
    sheet.LoadTitlePicture(picture);
    if (!sheet.ShowPreview()) throw rtl::Exception(sheet.ErrorText());
    // The groups just previewed were taken out of both lists, so the left list is read again from
    // the table for the next choice.
    FillGroups();
}
