/*
 * Shows a fixed-size dialog whose product box is filled from the produtos table. The constructor
 * only creates the controls and hooks OnShow; the query runs when the form is shown, so the list
 * is read afresh each time.
 */
#include "catalog/cadTransfAtacadoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

TcadTransfAtacadoF* cadTransfAtacadoF = nullptr;

// A null db is allowed only once dadosF exists, because its Dados is read without a test.
TcadTransfAtacadoF::TcadTransfAtacadoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadTransfAtacadoF"));
    SetCaption(QStringLiteral("Transferência de Mercadorias"));
    SetClientSize(640, 420);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    cadTransfAtacadoF = this;
    lblProduto = new TLabel(this);
    lblProduto->SetCaption(QStringLiteral("Produto"));
    lblProduto->SetBounds(12, 10, 0, 17);
    cbProduto = new TComboBox(this);
    cbProduto->SetName(QStringLiteral("cbProduto"));
    cbProduto->SetStyle(csDropDownList);
    cbProduto->SetBounds(12, 28, 616, 23);
    grdTransf = new TStringGrid(this);
    grdTransf->SetName(QStringLiteral("grdTransf"));
    grdTransf->SetBounds(12, 62, 616, 346);
    grdTransf->SetRowCount(0);
    grdTransf->SetColCount(0);
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

TcadTransfAtacadoF::~TcadTransfAtacadoF()
{
    // A later instance may have taken over the global, so it is cleared only while it still points
    // here.
    if (cadTransfAtacadoF == this) cadTransfAtacadoF = nullptr;
}

void TcadTransfAtacadoF::FormShow(TObject*) { AtualizaLista(); }

void TcadTransfAtacadoF::AtualizaLista()
{
    // This runs at each show; without the clear, a second show would list the products twice.
    cbProduto->Items().Clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select nome_produto, nome_vulgar from produtos"));
    q.SQL.Add(QStringLiteral("order by nome_produto, nome_vulgar"));
    q.Open();
    for (; !q.Eof(); q.Next())
        cbProduto->Items().Add(q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString() + QStringLiteral(" - ") +
                               q.FieldByName(QStringLiteral("NOME_VULGAR"))->AsString());
}
