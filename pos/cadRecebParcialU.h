#pragma once
// " Parcial": the lines of a table bill still unpaid and those paid, moved whole or in parts to
// fix what this guest pays, the bill divided by people, and earlier partial receipts undone. It
// records no money: the point of sale runs the checkout for the amount it hands back.

#include "platform/vcl/Forms.h"
#include "pos/cadRecebParcialRules.h"

class TFlatEdit;

class TcadRecebParcialF : public TForm {
public:
    explicit TcadRecebParcialF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadRecebParcialF() override;

    // ---- Set by the caller before the show ----
    int Sale = 0; // VENDA.NOTA_FISCAL on the point-of-sale screen

    // ---- Results ----
    rtl::Currency PartialAmount; // 0 when none
    bool FullPayment = false;
    QList<cadVendaMercadoHandOver::TPaidLine> PaidLines;
    bool Undone = false; // a receipt was undone: the point of sale reloads its sale

    TDatabase* Banco;
    TLabel* Label1; // "Não Pagos"
    TLabel* Label2; // "Pago"
    TStringGrid* StringGrid1;
    TStringGrid* StringGrid2;
    TStringGrid* DBGrid1; // the receipts: "Valor", "Forma de Pgto", "Nome"
    TLabel* lblRestante;
    TLabel* lblConta;
    TLabel* lblPago;
    TLabel* Label24; // "Conta dividida para quantas pessoas?"
    TFlatEdit* FlatEdit24;
    TButton* btnMais;
    TButton* btnMenos;
    TRadioButton* rbTotalMesa;
    TRadioButton* rbRestante;
    TLabel* Label3; // "Vlr.Recebido:"
    TFlatEdit* FlatEdit2;
    TLabel* Label4; // "Quem pagou:"
    TFlatEdit* FlatEdit1;
    TButton* FlatButton1; // "F4 - Confirmar"
    TPopupMenu* PopupMenu1;
    TMenuItem* Dividir1;
    TPopupMenu* PopupMenu2;
    TMenuItem* DesfazerRecebimento1;

    rtl::Currency SelectedAmount, RemainingAmount;
    int SelectedRow1 = 1, SelectedRow2 = 1;

    void FormShow(TObject* Sender);
    void CarregaMesa(int sale);
    // Moves the row of a grid to the other one; false when nothing moved.
    bool MoveRow(TStringGrid* source, int row);
    void Dividir1Click(TObject* Sender);
    void DivideConta();
    void FlatButton1Click(TObject* Sender);
    void DesfazerRecebimento1Click(TObject* Sender);
    void StringGridDrawCell(TStringGrid* grid, int ACol, int ARow, const QRect& Rect, int State);
    QList<cadRecebParcialRules::TRow> Rows(TStringGrid* grid) const;

private:
    void Wire();
    void Abertura();
    void ShowReceived();
    void Append(TStringGrid* grid, const cadRecebParcialRules::TRow& row);
    void RemoveRow(TStringGrid* grid, int row);
    void SetRow(TStringGrid* grid, int row, const cadRecebParcialRules::TRow& r);
    bool MoveQuantity(TStringGrid* source, int row, double quantity);
    int AskNumber(const QString& caption, int start, int max, bool& confirmed);
    QString Station(const QString& column) const;
    bool Touch() const;
    rtl::Currency Bill() const; // TOTAL_LIQUIDO plus the waiter fee
    rtl::Currency ShownTotal() const;
    rtl::Currency totalLiquido_, recParcial_, notaTotRestante_;
    QList<cadRecebParcialRules::TReceipt> receipts_;
    TStringGrid* activeGrid_ = nullptr;
};

namespace cadRecebParcial {
// "TcadRecebParcialF" in the main window's registry: hands its results to the point of sale.
void RegisterScreens();
} // namespace cadRecebParcial
