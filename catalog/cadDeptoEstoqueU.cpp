/*
 * Edits the stock depots on the left and, on the right, the products linked to the current depot.
 * Moving in tbCadastro reloads qryProdutos, which asks CurrentDepot for its parameter just before
 * opening, so the product list follows the depot without being told which one it is. Button states
 * come from dsCadastroDataChange, while the popup menu adds and removes links through the two
 * functions of cadDeptoEstoqueRules. Those write straight to the database, so the product query
 * has to be reopened after them.
 */
#include "catalog/cadDeptoEstoqueU.h"

#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

TcadDeptoEstoqueF* cadDeptoEstoqueF = nullptr;

namespace cadDeptoEstoqueRules {

// RDB$DATABASE holds exactly one row, so the SELECT yields one row to insert, or none when the
// link exists. For depot 2 and product 15 the first call inserts one row and returns true; a
// repeat inserts none and returns false. The casts give the server a type for parameters that
// stand alone in the select list. The pair is passed twice, once for the values and once for the
// test.
bool AddDepotProduct(TDatabase& db, int depot, int product)
{
    // A second link would count the product's depot stock twice in every stock posting.
    return db.ExecSQL(
               QStringLiteral("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUE_CODIGO, COD_PRODUTO) "
                              "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER) FROM RDB$DATABASE WHERE NOT EXISTS "
                              "(SELECT 1 FROM CAD_DEPESTOQUEPROD WHERE DEPESTOQUE_CODIGO = ? AND COD_PRODUTO = ?)"),
               {depot, product, depot, product}) > 0;
}

// The link is deleted by its own key and the counts by product and depot, with no check that they
// belong together, so the caller must take all three from the same row.
void RemoveDepotProduct(TDatabase& db, int depot, int product, int link)
{
    TTransactionGuard guard(&db, QStringLiteral("produto do departamento de estoque"));
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_CONFERENCIA WHERE COD_PRODUTO = ? AND DEPESTOQUE_CODIGO = ?"),
               {product, depot});
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_DEPESTOQUEPROD WHERE DEPESTOQUEPROD_CODIGO = ?"), {link});
    // Reached only when both deletes went through; an exception in either leaves the function
    // without committing.
    guard.Commit();
}

} // namespace cadDeptoEstoqueRules

namespace DR = cadDeptoEstoqueRules;

// When db is null the data module must already exist, as its database is taken at once.
TcadDeptoEstoqueF::TcadDeptoEstoqueF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadDeptoEstoqueF"));
    SetCaption(QStringLiteral("Departamento Estoque"));
    SetClientSize(900, 520);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbCadastro = new TTable(db_);
    tbCadastro->TableName = QStringLiteral("CAD_DEPESTOQUE");
    // The code comes second so that depots with the same description still have a fixed order.
    tbCadastro->IndexFieldNames = QStringLiteral("DEPESTOQUE_DESCRICAO;DEPESTOQUE_CODIGO");
    dsCadastro = new TDataSource(tbCadastro);
    qryProdutos = new TQuery(db_);
    // The grid shows CODIGO and NOME_PRODUTO; the link's key and COD_PRODUTO are fetched for
    // Remover1Click and for finding a product again after a reload.
    qryProdutos->SQL.Add(QStringLiteral("SELECT P.CODIGO, P.NOME_PRODUTO, D.DEPESTOQUEPROD_CODIGO, D.COD_PRODUTO"));
    qryProdutos->SQL.Add(QStringLiteral("FROM CAD_DEPESTOQUEPROD D JOIN PRODUTOS P ON P.COD_PRODUTO = D.COD_PRODUTO"));
    qryProdutos->SQL.Add(QStringLiteral("WHERE D.DEPESTOQUE_CODIGO = :pDepto"));
    qryProdutos->SQL.Add(QStringLiteral("ORDER BY P.NOME_PRODUTO, D.DEPESTOQUEPROD_CODIGO"));
    dsProdutos = new TDataSource(qryProdutos);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("Descrição"), 10, 10, 300);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetMaxLength(100);
    suiDBEdit3->SetDataSource(dsCadastro);
    suiDBEdit3->SetDataField(QStringLiteral("DEPESTOQUE_DESCRICAO"));
    suiDBEdit3->SetBounds(10, 28, 420, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 62, 420, 400);
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->AddColumn(QStringLiteral("DEPESTOQUE_CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("DEPESTOQUE_DESCRICAO"), QStringLiteral("Descrição"), 320);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    label(QStringLiteral("Produtos do Departamento"), 450, 10, 300);
    lblDica = label(QStringLiteral("Clique com botão direito para incluir/alterar/remover"), 450, 30, 440);
    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(450, 62, 440, 400);
    suiDBGrid2->SetDataSource(dsProdutos);
    suiDBGrid2->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid2->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 340);
    suiDBGrid2->SetReadOnly(true);
    suiDBGrid2->SetOptions((suiDBGrid2->Options() | dgRowSelect) & ~dgEditing);
    suiPopupMenu1 = new TPopupMenu(this);
    Incluir1 = suiPopupMenu1->Add(QStringLiteral("Incluir"));
    Remover1 = suiPopupMenu1->Add(QStringLiteral("Remover"));
    suiDBGrid2->SetPopupMenu(suiPopupMenu1);

    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 474, 140, 34});
    };
    suiButton3 = button("suiButton3", QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 155);
    suiButton4 = button("suiButton4", QStringLiteral("F5 - Excluir"), 300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    dsCadastro->OnDataChange = [this](TDataSource*, TField*) { dsCadastroDataChange(); };
    dsCadastro->OnStateChange = [this](TDataSource*) { dsCadastroDataChange(); };
    dsProdutos->OnDataChange = [this](TDataSource*, TField*) { dsCadastroDataChange(); };
    // These two handlers tie the lists together: a scroll reopens the product query, and
    // BeforeOpen gives it the depot current at that moment, whichever method opens it.
    tbCadastro->AfterScroll = [this](TDataSet*) { tbCadastroAfterScroll(); };
    qryProdutos->BeforeOpen = [this](TDataSet*) { qryProdutosBeforeOpen(); };
    for (TDBGrid* g : {suiDBGrid1, suiDBGrid2}) {
        g->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
        g->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    }
    suiPopupMenu1->OnPopup = [this](TObject* s) { suiPopupMenu1Popup(s); };
    Incluir1->OnClick = [this](TObject* s) { Incluir1Click(s); };
    Remover1->OnClick = [this](TObject* s) { Remover1Click(s); };
    DoCreate();
    // The table is still closed here, so this first call gives the buttons their state before the
    // form is shown.
    dsCadastroDataChange();
}

TcadDeptoEstoqueF::~TcadDeptoEstoqueF()
{
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    // Unhooked so that no scroll event from the table can reopen the product query once that is
    // deleted. The controls are detached next, then each source is deleted before its dataset.
    tbCadastro->AfterScroll = nullptr;
    suiDBEdit3->SetDataSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    suiDBGrid2->SetDataSource(nullptr);
    delete dsProdutos;
    delete qryProdutos;
    delete dsCadastro;
    delete tbCadastro;
}

bool TcadDeptoEstoqueF::Editing() const { return registro::Editing(*tbCadastro); }

// A row being inserted has no key to link products to, so it gives -1 like an empty or closed
// table, and the product query then asks for depot -1. A stored row being edited still gives its
// key.
int TcadDeptoEstoqueF::CurrentDepot() const
{
    if (!tbCadastro->Active() || tbCadastro->IsEmpty() || tbCadastro->State() == dsInsert) return -1;
    const TField* f = tbCadastro->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"));
    return f->IsNull() ? -1 : f->AsInteger();
}

void TcadDeptoEstoqueF::FormShow(TObject*)
{
    tbCadastro->Open();
    // Loads the products even if opening the table raised no scroll event.
    ReloadProducts();
}

void TcadDeptoEstoqueF::dsCadastroDataChange()
{
    const bool editing = Editing();
    registro::FollowState(editing, registro::HasRows(*tbCadastro), *suiButton3, *suiButton2, *suiButton4, {suiDBEdit3},
                          *suiDBGrid1);
}

void TcadDeptoEstoqueF::tbCadastroAfterScroll() { ReloadProducts(); }

void TcadDeptoEstoqueF::qryProdutosBeforeOpen()
{
    qryProdutos->ParamByName(QStringLiteral("pDepto")).SetAsInteger(CurrentDepot());
}

// Opening an open query would keep its old rows, so it is closed first. A valid product makes that
// product's row current again; without one the query stays where opening leaves it.
void TcadDeptoEstoqueF::ReloadProducts(const QVariant& product)
{
    qryProdutos->Close();
    qryProdutos->Open();
    if (product.isValid()) qryProdutos->Locate(QStringLiteral("COD_PRODUTO"), product);
}

// The products are reloaded after the depot table is back on its row, since their query reads the
// depot from there.
void TcadDeptoEstoqueF::ReopenAt(const QVariant& key)
{
    registro::ReopenAt(*tbCadastro, QStringLiteral("DEPESTOQUE_CODIGO"), key);
    ReloadProducts();
    dsCadastroDataChange();
}

void TcadDeptoEstoqueF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton3}, {VK_F4, suiButton2}, {VK_F5, suiButton4}});
}

void TcadDeptoEstoqueF::FlatButton2Click(TObject*)
{
    // No key is set here, unlike the description: CurrentDepot treats the row as having none until
    // it is posted.
    tbCadastro->Append();
    suiDBEdit3->SetFocus();
}

// The first press starts the edit and the second saves it; the table's state decides, not the
// button's caption.
void TcadDeptoEstoqueF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        if (!tbCadastro->Active() || tbCadastro->IsEmpty()) return;
        tbCadastro->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    registro::PostAndReopen(*tbCadastro, QStringLiteral("DEPESTOQUE_CODIGO"), {suiDBEdit3});
    // The table has been reopened by now, so the product list and the buttons are brought in line
    // with the row it stands on.
    ReloadProducts();
    dsCadastroDataChange();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiButton3->SetFocus();
}

// While editing, this cancels the typing and deletes nothing. When browsing, it asks for the
// current depot to be deleted, and the lambda refreshes products and buttons afterwards.
void TcadDeptoEstoqueF::FlatButton1Click(TObject*)
{
    if (Editing()) {
        registro::CancelTyping(*this, *tbCadastro);
        ReloadProducts();
        dsCadastroDataChange();
        return;
    }
    // The depot may still keep products.
    registro::DeleteCurrent(*tbCadastro, QStringLiteral("DEPESTOQUE_CODIGO"),
                            QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"),
                            registro::TAfterDelete::Stay, [this] {
                                ReloadProducts();
                                dsCadastroDataChange();
                            });
}

void TcadDeptoEstoqueF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // Delete acts only during an edit, where FlatButton1Click takes its cancel branch, so this key
    // can't remove a stored depot. Zeroing Key keeps the grid from handling it as well.
    if (Key != VK_DELETE || !Editing()) return;
    Key = 0;
    FlatButton1Click(suiButton4);
}

void TcadDeptoEstoqueF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    registro::LocateByLetter(*tbCadastro, QStringLiteral("DEPESTOQUE_DESCRICAO"), Key);
}

void TcadDeptoEstoqueF::suiPopupMenu1Popup(TObject*)
{
    // Opening the menu during an edit saves the depot first, because Incluir1Click needs a stored
    // key and would find -1 on a row still being inserted. UpdateRecord comes before Post, as the
    // right click need not have moved the typed text into the field.
    if (!Editing()) return;
    suiDBEdit3->UpdateRecord();
    tbCadastro->Post();
    ReopenAt(tbCadastro->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"))->Value());
}

void TcadDeptoEstoqueF::Incluir1Click(TObject*)
{
    const int depot = CurrentDepot();
    if (depot < 0) return;
    // The lookup has no owner, so the unique_ptr alone frees it, on the early return too. The
    // filters are set before it is shown.
    auto lookup = std::make_unique<TcadBuscaProdutoF>(nullptr, db_);
    lookup->chkDemais->SetChecked(true);
    lookup->chkAcabado->SetChecked(true);
    lookup->chkUsoConsumo->SetChecked(false);
    lookup->tmBusca->SetEnabled(true);
    lookup->ShowModal();
    // A negative ProductCode means that no product was taken.
    if (lookup->ProductCode < 0) return;
    // The result is not needed: whether the link is new or was there already, the reload below
    // puts the grid on that product.
    DR::AddDepotProduct(*db_, depot, lookup->ProductCode);
    ReloadProducts(lookup->ProductCode);
}

void TcadDeptoEstoqueF::Remover1Click(TObject*)
{
    const int depot = CurrentDepot();
    if (depot < 0 || !qryProdutos->Active() || qryProdutos->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Both values come from the current row of the query, which keeps product and link matched as
    // RemoveDepotProduct requires. COD_PRODUTO is the key, not the CODIGO shown in the grid.
    DR::RemoveDepotProduct(*db_, depot, qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                           qryProdutos->FieldByName(QStringLiteral("DEPESTOQUEPROD_CODIGO"))->AsInteger());
    ReloadProducts();
}
