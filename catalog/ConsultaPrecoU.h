#pragma once
// The product search most screens open to look up or choose a product.
//
// An opener creates it, sets at most one mode (besides BrowseMode and TaxFixMode), shows it
// modally, reads what the mode hands back and frees it. The modes are checked in this order
// when a row is chosen (double-click, Enter in the list, a tap on a touch station):
//   LabelMode       the label screen (SelecionaEtiquetaF) gets LabelCode and ProductId
//   PickOnlyMode    the screen closes; nothing is handed back
//   PosMode         the point of sale's code field gets the row's COD_BARRAS, or CODIGO when the
//                   barcode is empty, through OnPosCode (or ConsultaPrecoHooks::PosCodeField when
//                   OnPosCode is empty); qryConsulta stays on the chosen row (PRECO_CODIGO,
//                   VL_VENDA, NOME_PRODUTO) until the screen is freed
//   ImportMode      principalF->ChosenProductCode and ChosenIsForOwnUse
//   PriceCheckMode  principalF->ChosenProductCode, ChosenCode and ChosenBarcode
//   none            a user with the PRODUTOS right gets the product form on that product
// ProductChosen tells whether a row with a product was chosen; it stays clear when the screen
// is closed otherwise (Escape, the close picture).

#include "catalog/ConsultaPrecoRules.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace ConsultaPrecoHooks {
// The point of sale's code field: the point-of-sale screen sets it while it lives and clears it
// when it goes; a search in PosMode writes the chosen code there before closing.
std::function<void(const QString& code)>& PosCodeField();
// Opens an exported workbook (the desktop's handler unless a test replaces it).
std::function<void(const QString& file)>& OpenExport();
} // namespace ConsultaPrecoHooks

class TConsultaPrecoF : public TForm {
public:
    explicit TConsultaPrecoF(QWidget* owner, TDatabase* db = nullptr,
                             const ConsultaPrecoRules::TScreenSettings* settings = nullptr);
    ~TConsultaPrecoF() override;
    static ConsultaPrecoRules::TScreenSettings SettingsFromDataModule();

    // ---- Inputs (set before the show) ----------------------------------------------------
    bool PickOnlyMode = false;
    bool PosMode = false;
    bool ImportMode = false;
    bool LabelMode = false;
    bool PriceCheckMode = false;
    bool BrowseMode = false;
    bool TaxFixMode = false;
    QString SaleNumber;
    bool HasProductKeyFilter = false;
    QList<int> ProductKeyFilter;
    std::function<void(const QString& code)> OnPosCode;
    // LabelMode: receives the label code (the barcode when it is 13 characters long or at most
    // 6, else CODIGO) and COD_PRODUTO; the label screen sets it before the show.
    std::function<void(const QString& labelCode, int productId)> OnLabelChosen;
    // The point of sale's layout: no title-bar close, top panel hidden, font 14, fewer columns,
    // the group buttons and the scroll buttons (the drag strip on touch stations).
    void SetTouchLayout();
    // The main window's "&E - Consulta Produto": the list selects cells, not rows.
    void SetCellSelection();

    // ---- Outputs -------------------------------------------------------------------------
    bool ProductChosen = false;
    QString ChosenCode;
    QString ChosenBarcode;

    // ---- State ---------------------------------------------------------------------------
    int GroupFilter = -1;
    int SubgroupFilter = -1;
    QString SortColumn = QStringLiteral("NOME_PRODUTO");
    bool CodeFieldActive = false;
    bool ResetLayout = false;

    // ---- Components ----------------------------------------------------------------------
    TQuery* qryConsulta;
    TDataSource* dsConsulta;
    TPanel* Panel1;             // top: search fields and check boxes
    TLabel* Label1;             // "F2"
    TLabel* Label2;             // "Produtos (Pressione ENTER p/ localizar)"
    TEdit* suiEdit1;            // description
    TLabel* Label4;             // "Código"
    TEdit* suiEdit2;            // code
    TSpeedButton* FlatButton39; // export
    TCheckBox* suiCheckBox1;    // "Somente no estoque"
    TCheckBox* suiCheckBox2;    // "Pesquisar quando inicia com..."
    TCheckBox* suiCheckBox3;    // "Mostrar Custo"
    TCheckBox* suiCheckBox4;    // "Produtos da balança"
    TCheckBox* suiCheckBox5;    // "Somente Merc.Revenda/Prod.Acabado"
    TCheckBox* suiCheckBox6;    // "Somente NCM Inválido"
    TCheckBox* suiCheckBox7;    // "Apartamentos" / "Somente Caçambas"
    TCheckBox* suiCheckBox8;    // "Inativos"
    TDBGrid* suiDBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* ReordenarColunas1;            // "Reordenar Colunas"
    TPanel* Panel2;                          // below the list
    TLabel* Label3;                          // "..." unless the opener sets it
    TPanel* Panel6;                          // group buttons (touch layout)
    std::vector<TSpeedButton*> GroupButtons; // 35: two columns of sixteen, then three
    TPanel* Panel8;                          // close picture and scroll buttons (touch layout)
    TImage* Image1;                          // closes the screen
    TSpeedButton* FlatButton18;              // "SOBE 1"
    TSpeedButton* FlatButton20;              // "DESCE 1"
    TSpeedButton* FlatButton21;              // "SOBE 5"
    TSpeedButton* FlatButton22;              // "DESCE 5"
    TPanel* Panel5;                          // drag strip
    TTimer* Timer1;                          // the search delay, 500 ms

    // ---- Handlers ------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Atualiza();
    void suiEdit1Enter(TObject* Sender);
    void suiEdit2Enter(TObject* Sender);
    void suiEdit1Exit(TObject* Sender);
    void suiEdit1KeyPress(TObject* Sender, QChar& Key);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit1Click(TObject* Sender);
    void atu(TObject* Sender);               // "Pesquisar quando inicia com..."
    void suiCheckBox1Click(TObject* Sender); // the other filter boxes
    void suiCheckBox3Click(TObject* Sender); // "Mostrar Custo"
    void suiDBGrid1DblClick(TObject* Sender);
    void suiDBGrid1CellClick(TColumn* Column);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1TitleClick(TColumn* Column);
    void suiDBGrid1ColEnter(TObject* Sender);
    // Ctrl + wheel over the list: true when the wheel message was taken (no scrolling).
    bool ListWheel(int delta, bool ctrl);
    void ReordenarColunas1Click(TObject* Sender);
    void FlatButton39Click(TObject* Sender);
    void GroupButtonClick(TSpeedButton* button);
    void ScrollList(int lines);
    void Panel5Click(int y);
    void Panel5MouseMove(int y);
    void PointerLeftStrip();
    void Image1Click(TObject* Sender);

    // The export's file (set after FlatButton39Click).
    QString ExportedFile;
    // The list's font size (12 designed).
    int ListFontSize() const;
    int TitleFontSize() const;

    static constexpr int kTitleColor = 13798993;    // #518ED2
    static constexpr int kSortTitleColor = 8868643; // #235387

private:
    void RestartDelay();
    void ChooseRow();
    void ReadLayout();
    void WriteLayout();
    void SetFonts(int list, int title);
    void LabelGroupButtons();
    QString LayoutFile() const;
    void DesignColumns();
    TDatabase* db_;
    ConsultaPrecoRules::TScreenSettings settings_;
    bool touchLayout_ = false;
    int dragAnchor_ = -1;
    QObject* wheelFilter_ = nullptr;
};

extern TConsultaPrecoF* ConsultaPrecoF;
