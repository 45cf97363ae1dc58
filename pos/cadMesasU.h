#pragma once
// The tables overview: one tile per open parked sale (tables, comandas, deliveries, quotes). A
// click hands the sale to the point of sale; a right-click marks a delivery as dispatched or a
// comanda as lost (and undoes it); "Comandas" queues every listed bill for the queue program.
// Created, shown modally and freed by the point of sale (M, N).

#include "platform/vcl/Forms.h"
#include "pos/cadMesasRules.h"

#include <QTime>

#include <functional>

class TcadMesasF : public TForm {
public:
    explicit TcadMesasF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadMesasF() override;

    TDatabase* Banco;
    TScrollBox* ScrollBox1;
    TSpeedButton* FlatButton1; // "NAO APAGAR": the template tile
    TPanel* Panel1;            // legend
    TLabel* Label1;            // "P/ ENTREGA"
    TLabel* Label2;            // "ORÇAMENTO"
    TLabel* Label3;            // "SAIU P/ ENTREGA" / "COMANDA PERDIDA."
    TLabel* Label4;            // "DESOCUPADA"
    TPanel* Panel2;            // bottom
    TButton* FlatButton10;     // "Comandas"
    TButton* FlatButton2;      // "ordenar"
    TButton* FlatButton3;      // "SOMAR"
    TLabel* Label7;            // "Entregador"
    TComboBox* suiDBComboBox2; // deliverer filter
    TComboBox* suiDBComboBox3; // its codes, hidden
    TLabel* label5;            // "TOTAL COMANDAS: "
    TLabel* Label6;            // "TOTAL EM ABERTO: "
    TLabel* Label9;            // "TOTAL ENTREGAS: "
    TLabel* Label8;            // "TOTAL MESAS: "
    TLabel* Label10;           // "TROCO ENTREGADORES: "
    TStatusBar* StatusBar1;
    TTimer* Timer1; // the one-shot empty check

    // ---- Set by the opener ----
    // Makes the sale the point of sale's current one.
    std::function<void(int sale)> LoadSale;
    // Where the tiles wrap; the screen's width unless a test sets it.
    int ScreenWidth = 0;
    std::function<QTime()> Now = [] { return QTime::currentTime(); };

    // ---- State ----
    bool Sorted = false;
    QString Prefix;
    QList<cadMesasRules::TOpenSale> Sales; // as listed
    QList<cadMesasRules::TTile> Tiles;
    cadMesasRules::TTotals Totals;
    int PickedSale = 0; // 0 = closed without a choice

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void CarregaMesas();
    void TileClick(int index);
    void TileRightClick(int index);
    void FlatButton10Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void suiDBComboBox2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    TSpeedButton* TileButton(int sale) const;
    bool ComandaMode() const;
};

namespace cadMesas {
// "TcadMesasF", over the point of sale's global instance.
void RegisterScreens();
} // namespace cadMesas
