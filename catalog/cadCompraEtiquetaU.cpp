/*
 * Lists the incoming documents that match one entry number and returns the one picked with Enter.
 * The constructor prepares the query and the grid but neither binds pNF nor opens the query, so
 * that must happen before there is a row to choose. The key handler then stores the number in
 * ChosenDocument and closes the form.
 */
#include "catalog/cadCompraEtiquetaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"

TcadCompraEtiquetaF* cadCompraEtiquetaF = nullptr;

// Members are destroyed in reverse order, so the data source goes before the query it points to.
// The form's qryNotas and dsNotas only borrow these objects and must not be deleted.
struct TcadCompraEtiquetaF::Owned {
    std::unique_ptr<TQuery> notas;
    std::unique_ptr<TDataSource> dsNotas;
};

TcadCompraEtiquetaF::TcadCompraEtiquetaF(QWidget* owner, TDatabase* db)
    : TForm(owner), owned_(std::make_unique<Owned>())
{
    setObjectName(QStringLiteral("cadCompraEtiquetaF"));
    SetCaption(QStringLiteral("Etiqueta por nota"));
    SetClientSize(560, 300);
    SetPosition(poScreenCenter);
    // Without a db argument dadosF must already exist, as it is dereferenced unchecked.
    owned_->notas = std::make_unique<TQuery>(db ? db : dadosF->Dados);
    qryNotas = owned_->notas.get();
    // The item join yields one row per item, and distinct folds them: a document with three items
    // is listed once. A document without items does not appear.
    for (const char* line :
         {"select", "distinct", "venda.dt_venda,venda.nota_fiscal,clientes.fantasia,venda.total_liquido from venda",
          "join vendaitem on (vendaitem.nota_fiscal=venda.nota_fiscal)",
          "join clientes on (venda.cod_cliente=clientes.cod_cliente)", "where venda.nf_entrada=:pNF",
          "and venda.entrada_saida='ENTRADA'", "and venda.excluido is null", "order by 1"})
        qryNotas->SQL.Add(QString::fromLatin1(line));
    owned_->dsNotas = std::make_unique<TDataSource>(qryNotas);
    dsNotas = owned_->dsNotas.get();
    // Formats are applied after each opening, when the fields can be looked up.
    qryNotas->AfterOpen = [](TDataSet* ds) {
        if (TField* f = ds->FindField(QStringLiteral("DT_VENDA")))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        if (TField* f = ds->FindField(QStringLiteral("TOTAL_LIQUIDO")))
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(5, 5, 550, 290);
    DBGrid1->SetDataSource(dsNotas);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect);
    DBGrid1->AddColumn(QStringLiteral("DT_VENDA"), QStringLiteral("Data"), 130);
    DBGrid1->AddColumn(QStringLiteral("NOTA_FISCAL"), QStringLiteral("Nº"), 80);
    DBGrid1->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fornecedor"), 220);
    DBGrid1->AddColumn(QStringLiteral("TOTAL_LIQUIDO"), QStringLiteral("Total"), 100);
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    cadCompraEtiquetaF = this;
    DoCreate();
}

TcadCompraEtiquetaF::~TcadCompraEtiquetaF()
{
    if (cadCompraEtiquetaF == this) cadCompraEtiquetaF = nullptr;
}

void TcadCompraEtiquetaF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    // Enter is consumed even on an empty list, which leaves the form open and ChosenDocument
    // unchanged.
    if (!qryNotas->Active() || qryNotas->IsEmpty()) return;
    ChosenDocument = qryNotas->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    // In a modal run mrOk is what tells the caller a document was chosen; ChosenDocument is
    // already set by then.
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}
