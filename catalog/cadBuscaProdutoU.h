#pragma once
// The product picker every screen opens to choose one product: an incremental search over the
// active products by name, group, short code and barcode, filtered by item kind and sorted by
// the clicked column. The caller reads the chosen row from the result fields (-1: nothing) and
// may read further columns from qryBusca, which stays on that row until the picker is freed.

#include "core/LookupForm.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

namespace cadBuscaProdutoRules {

// The five kind boxes: "Demais produtos", "Matéria prima", "Produto em Processo",
// "Produto Acabado", "Uso e consumo".
struct TKindBoxes {
    bool Others = true, RawMaterial = true, InProcess = true, Finished = true, OwnUse = true;
};
// The search statement, one fragment per line, with the one parameter :pProduto.
QStringList SearchLines(bool costMode, const TKindBoxes& kinds, const QString& sortColumn, bool matchShortCodes);
// The value of :pProduto for the text of the search edit.
QString SearchPattern(const QString& text);

} // namespace cadBuscaProdutoRules

class TcadBuscaProdutoF : public lookup::TPesquisaLookupForm {
public:
    explicit TcadBuscaProdutoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaProdutoF() override;

    // ---- Inputs ------------------------------------------------------------------------
    void SetSearchText(const QString& text); // upper case, at most 60 characters; starts the search
    bool CostMode = false;

    // ---- Results -----------------------------------------------------------------------
    int ProductCode = -1;
    int InternalCode = -1;
    QString ProductName;
    QString Unit;
    rtl::Currency SalePrice;
    rtl::Currency Cost;
    QString Barcode;

    // ---- Components --------------------------------------------------------------------
    TQuery* qryBusca;
    TDataSource* dsBusca;
    TButton* btnNovo; // "NOVO"
    TCheckBox* chkDemais;
    TCheckBox* chkMateriaPrima;
    TCheckBox* chkEmProcesso;
    TCheckBox* chkAcabado;
    TCheckBox* chkUsoConsumo;
    TDBGrid* grdProdutos;
    TLabel* lblNomeCompleto; // the full name of the current product
    TTimer* tmBusca;

    // The close and the keys of the box and the list are the lookup's; the show is its own.
    void FormShow(TObject* Sender);
    void grdProdutosKeyDown(TObject*, Word& Key, TShiftState) { ListKeyDown(Key); }
    void grdProdutosDblClick(TObject*) { TakeCurrentRow(); }
    void grdProdutosTitleClick(TColumn* Column);
    void KindBoxClick(TObject* Sender);
    void btnNovoClick(TObject* Sender);
    void tmBuscaTimer(TObject*) { WaitOver(); }
    void dsBuscaDataChange(TField* Field);

    QString SortColumn() const { return sortColumn_; }

    static constexpr int kTitleColor = 13798993;
    static constexpr int kSortTitleColor = 8868643;

private:
    void RestartTimer();
    void Search() override;
    void TakeCurrentRow() override;
    TDatabase* db_;
    QString sortColumn_ = QStringLiteral("NOME_PRODUTO");
};

extern TcadBuscaProdutoF* cadBuscaProdutoF;
