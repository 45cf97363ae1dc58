/*
 * Shows where one product's stock lies, as a read-only grid over a single query. The caller sets
 * ProductCode before showing the form, and FormShow then runs the query for that product, so
 * showing it again brings fresh figures. The statement joins the department rows and the product's
 * own stock into one list.
 */
#include "catalog/cadConsultaDeptoEstoqueU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"

TcadConsultaDeptoEstoqueF* cadConsultaDeptoEstoqueF = nullptr;

TcadConsultaDeptoEstoqueF::TcadConsultaDeptoEstoqueF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadConsultaDeptoEstoqueF"));
    SetCaption(QStringLiteral("Estoque em Departamentos"));
    SetClientSize(440, 300);
    SetPosition(poScreenCenter);
    cadConsultaDeptoEstoqueF = this;
    qryEstoque = new TQuery(db_);
    for (const QString& line : StockStatement()) qryEstoque->SQL.Add(line);
    dsEstoque = new TDataSource(qryEstoque);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 424, 284);
    DBGrid1->SetDataSource(dsEstoque);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
    DBGrid1->AddColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 90);
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

TcadConsultaDeptoEstoqueF::~TcadConsultaDeptoEstoqueF()
{
    // The grid lets go of the source before the source is deleted, and the source goes before the
    // query it points at.
    DBGrid1->SetDataSource(nullptr);
    delete dsEstoque;
    delete qryEstoque;
    if (cadConsultaDeptoEstoqueF == this) cadConsultaDeptoEstoqueF = nullptr;
}

// Both halves cast the description to varchar(100) so that the columns of the union agree in type.
// The sort is by column 2, the description, so the DEPÓSITO row falls among the departments by
// name. The product is bound under two names, pProduto and pProduto2, one for each half.
QStringList TcadConsultaDeptoEstoqueF::StockStatement()
{
    return {
        QStringLiteral("select cad_depestoque.depestoque_codigo as codigo, cast(cad_depestoque.depestoque_descricao as "
                       "varchar(100)) as descricao,"),
        QStringLiteral("cad_depestoqueprod.qt_estoque as qtde from cad_depestoqueprod"),
        QStringLiteral(
            "inner join cad_depestoque on (cad_depestoque.depestoque_codigo = cad_depestoqueprod.depestoque_codigo)"),
        QStringLiteral("where cad_depestoqueprod.cod_produto=:pProduto"),
        QStringLiteral("union all select 0, cast('DEPÓSITO' as varchar(100)), produtos.qt_estoque from produtos where "
                       "produtos.cod_produto=:pProduto2"),
        QStringLiteral("order by 2")};
}

// The query is closed first, since opening one that is already open would keep the rows of the
// previous product.
void TcadConsultaDeptoEstoqueF::FormShow(TObject*)
{
    qryEstoque->Close();
    qryEstoque->ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductCode);
    qryEstoque->ParamByName(QStringLiteral("pProduto2")).SetAsInteger(ProductCode);
    qryEstoque->Open();
    // Set after Open, once the result's fields can be found; 1234.5 then shows with a thousands
    // separator and two decimals.
    if (TField* f = qryEstoque->FindField(QStringLiteral("QTDE"))) f->DisplayFormat = QStringLiteral("###,###,##0.00");
}
