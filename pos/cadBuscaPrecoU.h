#pragma once
// "Busca Preço": the price of the product whose barcode is read or typed, with its promotion,
// its wholesale price, the price for 1 to 50 units and the shelf label and offer poster prints.
// On a price-check station it is the station's only screen and only shows prices: the idle
// screen comes back 5 seconds after each search.

#include "platform/vcl/Forms.h"
#include "pos/cadPrecoVendaRules.h"

#include <QString>

namespace cadBuscaPrecoHooks {
// What the kiosk hands to the price-table chooser and the full-screen warning when they are
// registered ("TcadSelecionaTabelaPrecoF", "TcadTelaVermelhaF"), and what the chooser hands back.
struct THandOver {
    int ProductCode = 0; // in: the product whose tables are offered
    // in: the chooser's statement variant and its barcode (every table of the product by default)
    cadPrecoVendaRules::TPriceStatement Statement = cadPrecoVendaRules::TPriceStatement::ByProduct;
    QString Barcode;
    int ChosenTable = -1;     // out: the chosen table's code, -1 when none was chosen
    double TablePrice = 0;    // out: its price
    QString TableDescription; // out: its description
    QString WarningText;      // in: the warning's text
};
THandOver& HandOver();
} // namespace cadBuscaPrecoHooks

class TcadBuscaPrecoF : public TForm {
public:
    explicit TcadBuscaPrecoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaPrecoF() override;

    // ---- State ---------------------------------------------------------------------------
    bool BoxBarcode = false;
    int ChosenPriceTable = -1;
    double EffectivePrice = 0;
    // A price-check station (the CONFIG.INI line "BUSCAPRECO=SIM"); read when the form is created.
    bool PriceCheckStation = false;

    TQuery* qryConsultaProduto;
    TPanel* Panel1;       // upper panel
    TLabel* Label3;       // "Código de Barras"
    TEdit* suiEdit1;      // the barcode
    TButton* btnEtiqueta; // "ETIQUETA"
    TPopupMenu* PopupMenu1;
    TMenuItem* EtiquetaCUPOM1; // "Etiqueta CUPOM"
    TButton* btnOferta;        // "IMPRIMIR OFERTA"
    TButton* btnMeiaFolha;     // "OFERTA MEIA FOLHA"
    TCheckBox* chkAutomatico;  // "Imprimir etiqueta &automaticamente"
    TCheckBox* chkColorido;    // "Imprimir &Colorido"
    TImage* Image1;            // the company's start picture
    TLabel* lblPasse;          // "PASSE O PRODUTO NO LEITOR   >>>>"
    TLabel* lblNaoCadastrado;  // "PRODUTO NÃO CADASTRADO"
    TPanel* Panel2;            // red: the name and the table
    TMemo* Label4;             // the product name
    TMemo* Memos[10];          // Memo1 ... Memo10
    TLabel* Label1;            // first price line
    TLabel* Label2;            // second price line
    TTimer* Timer1;            // idle cycle

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, QChar& Key);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void btnEtiquetaClick(TObject* Sender);
    void EtiquetaCUPOM1Click(TObject* Sender);
    void btnOfertaClick(TObject* Sender);
    void btnMeiaFolhaClick(TObject* Sender);
    // Runs the search for the barcode edit's text.
    void Pesquisa();

private:
    void CreateComponents();
    void Wire();
    bool OpenWith(const QStringList& condition, const QString& value);
    void NameHeight(bool twoLines);
    void ShowPrices(const QString& first, const QString& second);
    void Poster(bool halfPage);
    QString Company(const QString& column) const;
    TDatabase* db_;
};

namespace cadBuscaPreco {
// Registers the kiosk with the main window (the point of sale's side button and key "P", and
// the start-up of a price-check station).
void RegisterScreens();
// Creates the kiosk with the company's start picture and shows it modally.
void OpenKiosk();
} // namespace cadBuscaPreco
