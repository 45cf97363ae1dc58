#pragma once
// "Transferêcia de Mesa": moves lines (whole, or part of a line's quantity) from the sale on the
// point-of-sale screen to the open sale of another table or comanda and back, and on "Salvar"
// writes both sales in one transaction. Created and shown modally by the point-of-sale screen.

#include "platform/vcl/Forms.h"
#include "pos/cadTransfereMesaRules.h"

#include <QStringList>
#include <QVariant>

#include <functional>

class TFlatEdit;

class TcadTransfereMesaF : public TForm {
public:
    explicit TcadTransfereMesaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadTransfereMesaF() override;

    TDatabase* Banco;
    TLabel* Label1;           // "Origem"
    TLabel* Label2;           // "Destino"
    TFlatEdit* FlatEdit1;     // origin table
    TFlatEdit* FlatEdit2;     // destination table
    TButton* FlatButton1;     // "OK"
    TStringGrid* StringGrid1; // origin lines
    TStringGrid* StringGrid2; // destination lines
    TButton* suiButton1;      // "Incluir"
    TButton* suiButton3;      // "Retirar"
    TButton* suiButton4;      // "Inc.Todos"
    TButton* suiButton5;      // "Ret.Todos"
    TButton* suiButton2;      // "Salvar"
    TLabel* Label3;           // origin total, paid, rest
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6; // destination total, paid, rest
    TLabel* Label7;
    TLabel* Label8;
    TPanel* Panel1; // over the destination until it is given
    TPanel* Panel2; // legend "Produtos"
    TPanel* Panel3; // legend "Pagos"
    TTimer* TimerClose;

    // ---- Set by the caller before the show ----
    int OriginSale = 0;                    // VENDA.NOTA_FISCAL on the point-of-sale screen
    rtl::Currency OriginTotal, OriginPaid; // its TOTAL_LIQUIDO and NOTA_TOT_REC_PARCIAL
    bool OriginDeliveryOrNamed = false;    // VENDA_ENTREGAR 'S' or an identification
    int PartnerCashNumber = 0;             // MESAPORCAIXA
    int StationEcf = 0;
    bool Touch = false; // CAD_ECF.ECF_TOUCH = 'S'
    // The columns of a new sale as the point of sale opens one (its defaults, station and user),
    // read from the screen before the save; the save gives the destination's sale its keys and
    // table and writes it inside its transaction.
    std::function<QList<std::pair<QString, QVariant>>()> NewSaleHeader;

    // ---- State ----
    int DestinationSale = -1;
    int OriginRow = 1, DestinationRow = 1;
    cadTransfereMesaRules::TSide Origin, Destination;
    bool DestinationDeliveryOrNamed = false;
    TStringGrid* ActiveGrid = nullptr;
    QString DestinationTextAtEntry;
    bool changed = false; // true after a successful save

    void FormShow(TObject* Sender);
    void TimerCloseTimer(TObject* Sender);
    void FlatEdit2Enter(TObject* Sender);
    void FlatEdit2Exit(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void CarregaMesa(int sale, TStringGrid* grid);
    bool MoveTransferRow(TStringGrid* source, TStringGrid* target, int row, bool all);
    void DeleteTransferRow(TStringGrid* grid, int row);
    void suiButton1Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void StringGridDrawCell(TStringGrid* grid, int ACol, int ARow, const QRect& Rect, int State);

    // True when the grid has no line (two rows, the product cell of row 1 empty).
    static bool Empty(TStringGrid* grid);
    // The rows of a grid up to its first empty product cell.
    static QList<QStringList> GridRows(TStringGrid* grid);

private:
    void Wire();
    void ShowAmounts(bool afterMove);
    void AcceptDestination();
    void SetRow(TStringGrid* grid, int row, const QStringList& cells);
    // Writes the moves of both grids, both sales' totals, the delivery data and the payments in
    // one transaction; raises (all rolled back) on failure.
    void SaveTransfer(cadTransfereMesaRules::TDeliveryMode mode);
};

// The partial quantity of a move is asked through the quantity keypad "TcadQtdeF" of the
// checkout once it is registered; it reads the request and answers in it.
namespace TransfereMesaQtde {
struct TRequest {
    QString Caption;
    double Value = 0, Max = 0;
    bool Confirmed = false;
};
TRequest& Request();
} // namespace TransfereMesaQtde
