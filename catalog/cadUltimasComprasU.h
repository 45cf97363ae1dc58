#pragma once
// "Histórico": the purchases of a product (supplier, unit cost with taxes and expenses, the
// weighted average cost), the purchases from one supplier or the sales to one customer, line by
// line or document by document; and the stock movement log of a product in packs of its unit.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cadUltimasComprasRules {

struct THistory {
    bool SalesMode = false;
    int PartyCode = 0; // 0 or less: none
    int ProductCode = 0;
    bool OnlyProduct = false; // "Apenas no produto selecionado" checked
    bool OnlyProductHidden = false;
    bool ShowSupplier = false; // "Mostrar Fornecedor" checked
    bool PerDocument = false;  // the first box titled "Por Venda" (sales mode)
};
struct THistoryStatement {
    QStringList SQL;
    QList<QPair<QString, int>> Params;
};
THistoryStatement HistoryStatement(const THistory& history);
// Σ(unit × quantity) ÷ Σ(quantity), each kept to four decimals while summing; 0 without lines.
double AverageCost(const QList<QPair<double, double>>& unitAndQuantity);
// The movement log of one kind ('NORMAL' or 'FISCAL') in packs of QT_UND (:pProduto).
QStringList LogStatement(const QString& kind);

} // namespace cadUltimasComprasRules

class TcadUltimasComprasF : public TForm {
public:
    explicit TcadUltimasComprasF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadUltimasComprasF() override;

    // The sale screens' entry point: shows the history and returns the unit value taken with
    // Enter (false when the screen was left without one).
    static bool Run(QWidget* owner, bool salesMode, int partyCode, int productCode, rtl::Currency& chosenUnitValue,
                    bool perDocument = false);

    bool SalesMode = false;
    int PartyCode = 0;
    int ProductCode = 0;
    rtl::Currency ChosenUnitValue;
    // Ctrl held as the screen opens; read from the keyboard when not set by the caller.
    int CtrlAtShow = -1;

    TDBGrid* DBGrid1;
    TCheckBox* chkApenasProduto; // "Apenas no produto selecionado" / "Por Venda"
    TCheckBox* chkMostrarFornecedor;
    TLabel* lblCustoMedio; // "Custo Médio:"
    TEdit* edCustoMedio;
    TQuery* qryHistorico;
    TDataSource* dsHistorico;

    void FormShow(TObject* Sender);
    void Atualiza();
    void MostraCustoMedio();
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1DblClick(TObject* Sender);
    bool Chosen() const { return chosen_; }
    // What the boxes and the caller's fields ask the list for.
    cadUltimasComprasRules::THistory Request() const;

private:
    TDatabase* db_;
    bool chosen_ = false;
    bool loading_ = false;
};

class TcadLogProdutosF : public TForm {
public:
    explicit TcadLogProdutosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadLogProdutosF() override;

    int ProductCode = 0;
    QString KeepsFiscalStock; // EMPRESA_BO_ESTOQUE_FISCAL; the data module's when empty

    TLabel *lblNormal, *lblFiscal; // "Estoque normal", "Estoque Fiscal"
    TDBGrid *grdNormal, *grdFiscal;
    TQuery *qryNormal, *qryFiscal;
    TDataSource *dsNormal, *dsFiscal;

    void FormShow(TObject* Sender);
    void Atualiza();

private:
    TDatabase* db_;
};

extern TcadUltimasComprasF* cadUltimasComprasF;
extern TcadLogProdutosF* cadLogProdutosF;
