#pragma once
// "Cadastro de Produtos" of the vehicle and machinery dealers: the whole product table in key
// order, one product at a time, with a retail and a wholesale price block, seven photos, the
// machine data sheet and the identified units (chassis, engine, year) of each product.

#include "catalog/CadProdutosRules.h"
#include "catalog/WebCamU.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <set>
#include <vector>

class TCadProdutosF : public TForm, public TWebCamTarget {
public:
    // What the company and the user allow; from the main data module when not given.
    struct TSettings {
        QString CostRight = QStringLiteral("S");      // USUARIOS.CUSTO_PRODUTO
        QString WholesaleRight = QStringLiteral("S"); // USUARIOS.PRODUTO_VALOR_ATACADO
        QString FiscalStock = QStringLiteral("S");    // EMPRESA.EMPRESA_BO_ESTOQUE_FISCAL
        int UserCode = 0;
    };
    static TSettings SettingsFromDataModule();

    explicit TCadProdutosF(QWidget* owner, TDatabase* db = nullptr, const TSettings* settings = nullptr);
    ~TCadProdutosF() override;

    // ---- Datasets ------------------------------------------------------------------------
    TTable* tbClientes; // PRODUTOS by COD_PRODUTO, cached updates
    TDataSource* dsClientes;
    TTable* tbGrup; // GRUPO by GRUPO
    TDataSource* dsGrup;
    TTable* tbImpostos;
    TDataSource* dsImpostos;
    TQuery* qryFoto[CadProdutosRules::kPhotoSlots];
    TDataSource* dsFoto[CadProdutosRules::kPhotoSlots];
    TTable* tbIdentificacoes; // CAD_IDENTIFICACAO of the shown product
    TDataSource* dsIdentificacoes;

    // ---- Pages ---------------------------------------------------------------------------
    TPageControl* pcPrincipal;
    TTabSheet* tsPrincipal; // "Dados Principais"
    TTabSheet* tsEspecificacoes;
    TTabSheet* tsIdentificacoes;

    // ---- Main tab ------------------------------------------------------------------------
    TLabel* lblBarras;
    TDBEdit* edtBarras; // COD_BARRAS
    TLabel* lblFornecedores;
    TDBEdit* edtFornecedores; // IMEI
    TLabel* lblNome;
    TDBEdit* edtNome; // NOME_PRODUTO
    TLabel* lblEtiqueta;
    TDBEdit* edtEtiqueta; // NOME_ETIQUETA
    TLabel* lblModelo;
    TDBEdit* edtModelo; // NOME_VULGAR
    TLabel* lblUnidade;
    TDBComboBox* cbUnidade; // UNIDADE
    TLabel* lblMedida;
    TDBEdit* edtMedida; // MEDIDA
    TLabel* lblFabricante;
    TDBComboBox* cbFabricante; // FABRICANTE
    TLabel* lblGrupo;
    TDBLookupComboBox* cbGrupo; // CODIGO_GRUPO
    TLabel* lblLocalizacao;
    TDBEdit* edtLocalizacao; // PROD_LOCALIZACAO
    TLabel* lblDtAtivo;
    TDBEdit* edtDtAtivo; // DT_ATIVO
    TLabel* lblDtInativo;
    TDBEdit* edtDtInativo; // DT_INATIVO
    TLabel* lblStatus;
    TDBComboBox* cbStatus;     // STATUS
    TPanel* pnlStatus;         // the colour box beside it
    TDBRadioGroup* rgTipoItem; // PROD_TIPOITEM
    TLabel* lblObs;
    TDBMemo* mmObs;      // ESPECIFICACOES
    TGroupBox* gbFiscal; // " Informações Fiscais "
    TLabel* lblNcm;
    TDBEdit* edtNcm; // NCM
    TLabel* lblExTipi;
    TDBEdit* edtExTipi; // EX_TIPI
    TLabel* lblImpostos;
    TDBLookupComboBox* cbImpostos; // COD_IMPOSTOS

    // Retail block ("Estoque Varejo").
    TGroupBox* gbVarejo;
    TLabel* lblMinEstoque;
    TDBEdit* edtMinEstoque; // MIN_ESTOQUE
    TLabel* lblQtde;
    TDBEdit* edtQtde; // QT_ESTOQUE
    TLabel* lblCusto;
    TDBEdit* edtCusto; // CUSTO
    TLabel* lblLucro;
    TDBEdit* edtLucro; // PC_LUCRO
    TEdit* txtLucro;   // margin display
    TLabel* lblPercent;
    TLabel* lblVenda;
    TDBEdit* edtVenda;     // VL_VENDA
    TEdit* txtVenda;       // price display
    TDBCheckBox* chkDolar; // DOLAR
    TDBCheckBox* chkFixo;  // VALOR_FIXO
    TLabel* lblDolar;
    TLabel* lblPromocao;
    TDBEdit* edtPromocao; // VL_PROMOCAO
    TLabel* lblEstoqFiscal;
    TDBEdit* edtEstoqFiscal; // QT_ESTOQUE_FISCAL

    // Wholesale block ("Estoque Atacado").
    TGroupBox* gbAtacado;
    TLabel* lblMinAtacado;
    TDBEdit* edtMinAtacado; // PROD_ESTOQMIN_ATACADO
    TLabel* lblQtdeAtacado;
    TDBEdit* edtQtdeAtacado; // PROD_ESTOQ_ATACADO
    TLabel* lblCustoAt;
    TDBEdit* edtCustoAt; // PROD_CUSTO_ATACADO
    TLabel* lblLucroAt;
    TDBEdit* edtLucroAt; // PROD_PCLUCRO_ATACADO
    TEdit* txtLucroAt;
    TLabel* lblPercentAt;
    TLabel* lblVendaAt;
    TDBEdit* edtVendaAt; // PROD_VLVENDA_ATACADO
    TEdit* txtVendaAt;
    TDBCheckBox* chkDolarAt; // PROD_DOLAR_ATACADO
    TDBCheckBox* chkFixoAt;  // PROD_VLFIXO_ATACADO
    TLabel* lblDolarAt;

    // Photos ("Fotos do Produto").
    TPageControl* pcFotos;
    TTabSheet* tsFotos;
    TDBImage* imgFoto[CadProdutosRules::kPhotoSlots];
    TSpeedButton* btnCapturar[CadProdutosRules::kPhotoSlots];    // "Capturar Imagem"
    TSpeedButton* btnAmpliar[CadProdutosRules::kPhotoSlots];     // "Ampliar"
    TSpeedButton* btnExcluirFoto[CadProdutosRules::kPhotoSlots]; // "Excluir Imagem"
    TSpeedButton* btnAbrir[CadProdutosRules::kPhotoSlots];       // load from a file

    // Buttons on the main tab.
    TButton* suiButton12; // "Imprimir Código de &Barras ->"
    TButton* suiButton14; // "&Gerar"
    TButton* suiButton13; // "&Novo" (groups)
    TButton* suiButton21; // "Nov&a" (tax tables)

    // ---- Data sheet and identified units ------------------------------------------------------
    static constexpr int kSheetFields = 47;
    TLabel* lblEsp[kSheetFields];
    TDBEdit* edtEsp[kSheetFields]; // the PROD_ESP_ columns in screen order
    TGroupBox* gbOutras = nullptr; // " Outras Especificações "
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* mnuIncluir; // "&Incluir"
    TMenuItem* mnuAlterar; // "&Alterar"
    TMenuItem* mnuExcluir; // "&Excluir"

    // ---- Bottom bar -----------------------------------------------------------------------
    TPanel* pnlBotoes;
    TButton* suiButton1;  // "F2 - Cadastrar"
    TButton* suiButton2;  // "F3 - Alterar"
    TButton* suiButton3;  // "F4 - Salvar"
    TButton* suiButton9;  // "F5 - Cancelar"
    TButton* suiButton4;  // "F6 - Excluir"
    TButton* suiButton10; // "F7 - Pesquisar": the search console
    TButton* suiButton11; // "F7 - Pesquisar": the price lookup, while editing
    TButton* suiButton16; // "F8 - Trans.Atacado"
    TButton* suiButton5;  // "<<"
    TButton* suiButton6;  // "<"
    TButton* suiButton7;  // ">"
    TButton* suiButton8;  // ">>"
    TTimer* Timer1;       // settles the data sheet tab 1 ms after browse or a tab change

    // ---- Handlers ---------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton9Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton10Click(TObject* Sender);
    void suiButton11Click(TObject* Sender);
    void suiButton16Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiButton6Click(TObject* Sender);
    void suiButton7Click(TObject* Sender);
    void suiButton8Click(TObject* Sender);
    void suiButton12Click(TObject* Sender);
    void suiButton13Click(TObject* Sender);
    void suiButton14Click(TObject* Sender);
    void suiButton21Click(TObject* Sender);
    void edtBarrasEnter(TObject* Sender);
    void edtBarrasExit(TObject* Sender);
    void edtQtdeExit(TObject* Sender);
    void dsClientesDataChange(TField* Field);
    void dsClientesStateChange();
    void cbStatusChange(TObject* Sender);
    void rgTipoItemClick(TObject* Sender);
    void pcPrincipalChange(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    // The console's choice: the product shown in browse.
    void ShowProductFromConsole(int productCode);

    // Prices and margins.
    void RetailDisplay();
    void WholesaleDisplay();
    void DollarLabels();
    void ChooseMarginControl();
    void MarginAtEdit();
    void edtCustoExit(TObject* Sender); // also the margin edit's exit
    void edtVendaExit(TObject* Sender);
    void chkFixoClick(TObject* Sender);
    void edtCustoAtExit(TObject* Sender); // also the wholesale margin edit's exit
    void edtVendaAtExit(TObject* Sender);
    void chkFixoAtClick(TObject* Sender);

    // Photos.
    void AbrirClick(int slot);
    void CapturarClick(int slot);
    // The webcam's picture into slot PhotoSlot, unscaled.
    void WebCamPicture(const QImage& picture) override;
    void AmpliarClick(int slot);
    void ExcluirFotoClick(int slot);
    void RefreshPhotos();
    void SetTemFoto();
    int PhotoSlot = 1;

    // Identified units.
    void PopupMenu1Popup(TObject* Sender);
    void mnuIncluirClick(TObject* Sender);
    void mnuAlterarClick(TObject* Sender);
    void mnuExcluirClick(TObject* Sender);
    void ReopenIdentifications();

    bool Editing() const;
    bool Inserting() const;
    int ShownKey() const;
    const TSettings& Settings() const { return settings_; }
    TDatabase* Database() const { return db_; }

private:
    void CreateControls();
    void CreateSheet();
    void CreatePhotos();
    void WireEvents();
    void WirePrices();
    void WirePhotos();
    void WireSheet();
    void OpenTables();
    void ApplyBrowse();
    void ApplyEditing();
    void UpdateNavigation();
    void StatusLook();
    void StockWarnings();
    void ApartmentLook(bool apartment, bool choice);
    void RefillManufacturers();
    void NewProductDefaults(const QVariant& currentTax);
    void StartEdit();
    void AfterOpenSaveCancel();
    void LeaveDataControls();
    void CancelQuietly();
    bool IsApartment() const;
    bool RetailRanges();
    double Num(const char* field) const;
    void SetNum(const char* field, double v);
    QString Str(const char* field) const;
    void Keys(TControl* c, std::function<void()> enter, std::function<void()> escape);
    void MoveFocus(TControl* from, bool forward);
    // Shows a control unless a right or an option hides it while the screen is open.
    void ShowIf(TControl* control, bool on);

    TDatabase* db_;
    TSettings settings_;
    CadProdutosRules::TReadValues read_;
    int insertKey_ = 0;       // the key an insert took; its photos and units go with a cancel
    bool newProduct_ = false; // the row being saved is a new product
    bool reactionsOff_ = false;
    bool swallowTab_ = false;
    QString barcodeOnEnter_;
    std::set<TControl*> hidden_;
    std::vector<TControl*> apartmentFields_;
    std::vector<TLabel*> apartmentLabels_;
};

extern TCadProdutosF* CadProdutosF;
