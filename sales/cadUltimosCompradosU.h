#pragma once
// "Últimos produtos comprados": the newest purchase documents and the lines of the selected one
// with their unit cost including taxes and charges, the product's sale price and the margin. A
// line is checked with the space bar; a new sale price or margin typed on a line reprices its
// product; the scale load files can be sent from here.

#include "platform/vcl/Forms.h"

#include <QHash>
#include <QString>

#include <optional>

class TcadUltimosCompradosF : public TForm {
public:
    explicit TcadUltimosCompradosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadUltimosCompradosF() override;

    TQuery* Query1; // the purchases
    TDataSource* DataSource1;
    TQuery* Table1; // the lines of the selected purchase: shown here, written by SaleLines
    TDataSource* DataSource2;
    TQuery* qryProdutos; // barcode and price of the purchase's products
    TDBGrid* DBGrid1;    // "Dt.Compra", "Fornecedor", "Total"
    TDBGrid* DBGrid2;    // the lines
    TPanel* Panel1;      // footer
    TShape* Shape1;      // the checked colour
    TLabel* Label1;      // "Produtos Conferidos"
    TLabel* Label2;      // "Obs: Pressione ESPAÇO para marcar como conferido"
    TButton* btnBalanca; // "ENVIAR CARGA BALANÇA"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid2DblClick(TObject* Sender);
    void btnBalancaClick(TObject* Sender);
    // A new sale price or margin typed on the current line.
    void NovoPreco(TField* Sender);
    void NovaMargem(TField* Sender);
    // The product's price as the grid shows it.
    double ProductPrice(int productCode) const;

private:
    void Wire();
    void ReopenProdutos();
    void AttachFieldHandlers();
    void MarkChecked(bool checked, std::optional<double> price = {}, std::optional<double> margin = {});
    struct TProduct {
        QString Barcode;
        double Price = 0;
    };
    QHash<int, TProduct> products_;
    bool busy_ = false;
    TDatabase* db_;
};

namespace cadUltimosComprados {
// Registers the view with the main window ("Últimas Compras").
void RegisterScreens();
} // namespace cadUltimosComprados
