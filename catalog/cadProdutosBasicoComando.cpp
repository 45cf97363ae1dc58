// The registration screen's exit-command sheets: "Vários Produtos" opens the group filter,
// "Único Produto" prints the sheet of the product on screen.

#include "catalog/FiltraComandoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/relComandoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

void TCadProdutosBasicoF::btnImpComandoClick(TObject*)
{
    if (!pmComando) {
        pmComando = new TPopupMenu(this);
        mnuVariosProdutos = pmComando->Add(QStringLiteral("Vários Produtos"));
        mnuVariosProdutos->SetName(QStringLiteral("mnuVariosProdutos"));
        mnuVariosProdutos->OnClick = [this](TObject* s) { mnuVariosProdutosClick(s); };
        mnuUnicoProduto = pmComando->Add(QStringLiteral("Único Produto"));
        mnuUnicoProduto->SetName(QStringLiteral("mnuUnicoProduto"));
        mnuUnicoProduto->OnClick = [this](TObject* s) { mnuUnicoProdutoClick(s); };
    }
    mnuUnicoProduto->SetEnabled(tbProdutos->Active() && !tbProdutos->IsEmpty());
    const QPoint at = btnImpComando->mapToGlobal(QPoint(0, btnImpComando->height()));
    pmComando->Popup(at.x(), at.y());
}

void TCadProdutosBasicoF::mnuVariosProdutosClick(TObject*)
{
    TFiltraComandoF form(nullptr, db_);
    form.ShowModal();
}

void TCadProdutosBasicoF::mnuUnicoProdutoClick(TObject*)
{
    if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return;
    QString picture;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (const TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM_INICIAL"))) picture = f->AsString();
    relComando::PrintSingle(db_, tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), picture);
}
