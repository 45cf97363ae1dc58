// The registration screen's search console ("F7 - Pesq."), its composition screen, the
// histories and the stock per department.

#include "catalog/cadComposicaoU.h"
#include "catalog/cadConsultaDeptoEstoqueU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadUltimasComprasU.h"
#include "catalog/cadValidadeU.h"
#include "catalog/pesqProdutosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"

namespace PR = cadProdutosBasicoRules;

void TCadProdutosBasicoF::WireConsole()
{
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnComposicao->OnClick = [this](TObject* s) { btnComposicaoClick(s); };
    auto productCode = [this] {
        if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return -1;
        return tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    };
    auto history = [this, productCode](bool sales) {
        const int code = productCode();
        if (code < 0) return;
        TcadUltimasComprasF form(this, db_);
        form.SalesMode = sales;
        form.ProductCode = code;
        form.chkApenasProduto->SetChecked(true);
        form.chkApenasProduto->SetVisible(false);
        form.chkMostrarFornecedor->SetVisible(false);
        form.ShowModal();
    };
    btnUltimasCompras->OnClick = [history](TObject*) { history(false); };
    btnUltimasVendas->OnClick = [this, history](TObject*) {
        if (!settings_.SalesHistoryRight && PrincipalHooks::Keypad() &&
            PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_REL_VENDASCOMPRAS"),
                                     QStringLiteral("REL.COMPRAS E VENDAS")))
            return;
        history(true);
    };
    btnLogMovimentacao->OnClick = [this, productCode](TObject*) {
        const int code = productCode();
        if (code < 0) return;
        TcadLogProdutosF form(this, db_);
        form.ProductCode = code;
        form.ShowModal();
    };
    btnTabelaValidade->OnClick = [this](TObject*) {
        if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return;
        // The batches belong to a saved product.
        if (Editing()) tbProdutos->Post();
        tbProdutos->Edit();
        StartEditing();
        TcadValidadeF form(this, db_);
        form.ProductCode = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        form.ShowModal();
    };
    btnEstoqDep->OnClick = [this, productCode](TObject*) {
        const int code = productCode();
        if (code < 0) return;
        TcadConsultaDeptoEstoqueF form(this, db_);
        form.ProductCode = code;
        form.ShowModal();
    };
}

void TCadProdutosBasicoF::ShowProductFromConsole(int productCode)
{
    CancelPending();
    tbProdutos->SetFilter(PR::KeyFilter(productCode));
    OpenTables();
}

void TCadProdutosBasicoF::btnPesquisarClick(TObject*)
{
    OpenTables();
    {
        TpesqProdutosF console(this, db_);
        console.ShowProduct = [this](int code) { ShowProductFromConsole(code); };
        console.SpedOnlyRun = principalF && principalF->SpedOnlyRun;
        console.ShowModal();
    }
    btnAlterarClick(btnAlterar);
    if (SearchFirst) btnAlterarClick(btnAlterar);
    UpdateButtons();
}

void TCadProdutosBasicoF::btnComposicaoClick(TObject*)
{
    if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return;
    // The composition writes lines of a saved product: a pending row is posted first.
    if (Editing()) {
        tbProdutos->Post();
        tbProdutos->Edit();
    } else {
        tbProdutos->Edit();
    }
    {
        TcadComposicaoF form(this, db_);
        form.ProductCode = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        form.Product = tbProdutos;
        form.KindOf = [this] { return Kind(); };
        form.ShowModal();
    }
    // The kit's roll-up is stored with the product.
    tbProdutos->Post();
    tbProdutos->Edit();
    StockAtEdit = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
    StartEditing();
    ReuseValues = {};
}
