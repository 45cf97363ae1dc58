/*
 * Recalculates product costs one by one on a single click and reports each outcome in one of two
 * memos. The rules module supplies the product list, computes each cost and stores it; this form
 * drives the loop, the progress bar and the lists.
 */
#include "catalog/cadRecalcularCustoU.h"

#include "catalog/AtualizaPrecoRules.h"
#include "catalog/AtualizaPrecoU.h"
#include "core/DadosU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QScrollBar>

TcadRecalcularCustoF::TcadRecalcularCustoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadRecalcularCustoF"));
    SetCaption(QStringLiteral("Recalcular custo de produtos acabados"));
    SetClientSize(760, 460);
    SetPosition(poScreenCenter);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Produtos Atualizados"));
    l1->SetBounds(10, 8, 360, 18);
    Memo1 = new TMemo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->SetBounds(10, 28, 440, 340);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Produtos não Atualizados"));
    l2->SetBounds(460, 8, 290, 18);
    Memo2 = new TMemo(this);
    Memo2->SetName(QStringLiteral("Memo2"));
    Memo2->SetReadOnly(true);
    Memo2->SetBounds(460, 28, 290, 340);
    suiProgressBar1 = new TProgressBar(this);
    suiProgressBar1->SetName(QStringLiteral("suiProgressBar1"));
    suiProgressBar1->SetBounds(10, 380, 740, 22);
    suiProgressBar1->SetStep(1);
    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("Iniciar"));
    FlatButton3->SetBounds(630, 414, 120, 34);
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    DoCreate();
}

void TcadRecalcularCustoF::FlatButton3Click(TObject*)
{
    // The permission check comes before the product list is read and before the memos are cleared,
    // so a refusal leaves the previous results on screen.
    if (!CatalogMassChangeAllowed(QStringLiteral("PRODUTOS"), QStringLiteral("RECALCULAR CUSTO"))) return;
    const auto items = AtualizaPrecoRules::ProdutosRecalcular(db_);
    suiProgressBar1->SetMax(int(items.size()));
    suiProgressBar1->SetPosition(0);
    Memo1->Clear();
    Memo2->Clear();
    for (const auto& p : items) {
        // Each product has its own try, so one that fails is listed by name and the loop goes on
        // with the next.
        try {
            const double cost = AtualizaPrecoRules::CustoComposicao(db_, p.Code);
            AtualizaPrecoRules::GravarCusto(db_, p.Code, cost);
            // Reached only after GravarCusto has returned, so a cost that could not be stored is
            // not listed as updated.
            Memo1->Lines().Add(AtualizaPrecoRules::LinhaAtualizado(p.Name, cost));
            Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
        } catch (...) {
            Memo2->Lines().Add(p.Name);
            Memo2->verticalScrollBar()->setValue(Memo2->verticalScrollBar()->maximum());
        }
        // Outside the try, so failures advance the bar too: with 3 products and 1 failure it still
        // reaches 3.
        suiProgressBar1->StepIt();
    }
    ShowMessage(QStringLiteral("Atualização concluída!"));
}
