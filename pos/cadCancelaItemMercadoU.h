#pragma once
// "Cancelamento de Item": the lines of the sale on the point-of-sale screen, one acted on at a
// time: cancelled whole or in part (the rest sold again), their discount edited, their order
// tickets printed again or printed automatically. Created and shown modally by the point of sale.

#include "platform/vcl/Forms.h"
#include "pos/cadCancelaItemMercadoRules.h"
#include "pos/cadImprimeFichaPedido.h"
#include "pos/cadImprimeFichaRules.h"
#include "sales/SaleLines.h"

#include <functional>

class TFlatEdit;
namespace print {
class TReceipt;
}

class TcadCancelaItemMercadoF : public TForm {
public:
    explicit TcadCancelaItemMercadoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadCancelaItemMercadoF() override;

    // ---- Set by the caller before the show ----
    bool ReprintMode = false;
    bool AutoPrintMode = false;
    bool DiscountMode = false;
    int Sale = 0; // VENDA.NOTA_FISCAL of the point-of-sale screen
    bool PrintToDeliveryPrinter = false;
    SaleLines::TSaleSettings LineSettings;
    SaleLines::TStationContext LineStation;
    // The point of sale reloads its sale after a change here.
    std::function<void()> ReloadSale;
    // Where the receipt prints (print::PrintReceipt unless a test replaces it); answers the error.
    std::function<QString(const print::TReceipt&, const QString& title, const QString& printer)> PrintReceipt;

    TDatabase* Banco;
    TQuery* qryItens;
    TDataSource* dsItens;
    TDBGrid* suiDBGrid4;
    TButton* suiButton1;
    TPanel* Panel2; // "Qtde. Cancelada"
    TLabel* Label1;
    TFlatEdit* FlatEdit1;
    TButton* btnMenos;  // "-1"
    TButton* btnMais;   // "+1"
    TButton* btnFechar; // "X"
    TButton* btnOK;     // "OK"
    TMemo* Memo1;       // the receipt's lines
    TTimer* timerclose;
    TLabel* Label2; // "OBS: Botão direito para mais opções"
    TPanel* Panel3; // "Itens Cancelados"
    TPanel* Panel4; // "Itens Impressos"
    TPanel* Panel5; // "Itens Pagos"
    TPopupMenu* PopupMenu1;
    TMenuItem* ImprimirItem1;
    TMenuItem* AlterarItem1;
    TMenuItem* MarcarNaoImpresso1;
    TMenuItem* MarcarTodos1;
    TMenuItem* CancelarItem1;

    cadCancelaItemMercadoRules::TMode Mode() const;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton1Click(TObject* Sender);
    void btnMenosClick(TObject* Sender);
    void btnMaisClick(TObject* Sender);
    void btnFecharClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void timercloseTimer(TObject* Sender);
    void ImprimirItem1Click(TObject* Sender);
    void AlterarItem1Click(TObject* Sender);
    void MarcarNaoImpresso1Click(TObject* Sender);
    void MarcarTodos1Click(TObject* Sender);
    void CancelarItem1Click(TObject* Sender);
    void AtualizaBotao();
    // Reopens the list on a line (COD_VENDAITEM; 0 keeps the first).
    void AbreLista(int item);

private:
    void Wire();
    void ShowColumns(int item);
    QString Station(const QString& column) const;
    QString Empresa(const QString& column) const;
    bool Touch() const;
    bool Right(const QString& column) const;
    bool Authorised(const QString& permission, const QString& reason);
    int CurrentItem() const;
    bool CurrentCancelled() const;
    QString BuilderScreen() const; // the builder of the current line, empty when none
    void CancelaItem();
    void Cancela(int item, double cancelled, double remaining, bool touchPath);
    void HidePanel();
    void ImprimeFicha();
    void DrawCell(const QRect& rect, int column, int state);
    void PcDescontoChange();
    void DescontoChange();
    void ApplyDiscount(const cadCancelaItemMercadoRules::TDiscount& d);
    void ItensAfterPost();
    bool changing_ = false;
    rtl::Currency discountBefore_;
    int pendingItem_ = 0;
};

namespace cadCancelaItemMercado {
// What the point of sale hands over before opening "TcadCancelaItemMercadoF".
struct TOpen {
    bool ReprintMode = false, AutoPrintMode = false, DiscountMode = false;
    bool Opened = false; // set by the opener
};
TOpen& Request();
// The line whose açaí cup ("TcadAcaiF") or pasta dish ("TcadMontaMacarraoF") "&Alterar Item" reopens.
struct TBuilder {
    int Item = 0;      // COD_VENDAITEM
    int AcaiCode = 0;  // ACAI_CODIGO
    int PastaCode = 0; // CAD_MACARRAO.MACARRAO_CODIGO
    double UnitPrice = 0;
};
TBuilder& Builder();
// What the item screen asked, cleared for one use: a later line posting finds nothing of it.
TBuilder TakeBuilder();
// "TcadCancelaItemMercadoF" in the main window's registry.
void RegisterScreens();
} // namespace cadCancelaItemMercado
