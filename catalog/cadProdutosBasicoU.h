#pragma once
// The product registration screen: one PRODUTOS row at a time, its modes for the screens that
// open it, the buttons and keys, the jumps to a product whose code or barcode is typed, and the
// fields each item kind and line of business lets the user fill.

#include "catalog/WebCamU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <set>

class TFlatEdit;

class TCadProdutosBasicoF : public TForm, public TWebCamTarget {
public:
    // db: the database to edit, and settings: what the company, the user and the station allow;
    // both from the main data module when not given.
    explicit TCadProdutosBasicoF(QWidget* owner, TDatabase* db = nullptr,
                                 const cadProdutosBasicoRules::TScreenSettings* settings = nullptr);
    ~TCadProdutosBasicoF() override;

    // The settings of the logged-in user, company and station.
    static cadProdutosBasicoRules::TScreenSettings SettingsFromDataModule();

    // ---- Set by the caller before showing ---------------------------------------------------
    int OpenProductCode = 0;
    bool OpenProductMode = false;
    bool NewForCaller = false;
    bool SearchFirst = false;
    QString BarcodeToRegister;

    // ---- Datasets ------------------------------------------------------------------------
    TTable* tbProdutos;
    TDataSource* dsProdutos;
    TTable* tbFotos; // FOTOSPRODUTO of the product
    TDataSource* dsFotos;
    TQuery* qryFoto; // photo 1
    TDataSource* dsFoto;
    TQuery* qryGrupos;
    TDataSource* dsGrupos;
    TQuery* qrySubGrupos; // :pGrupo
    TDataSource* dsSubGrupos;
    TTable* tbDepartamentos;
    TDataSource* dsDepartamentos;
    TTable* tbImpostos;
    TDataSource* dsImpostos;
    TQuery* qryVinculados;  // products a product may be linked to
    TQuery* qryNomes;       // product names, open while the screen is shown
    TQuery* qryQtdeUnidade; // the linked product's derived values

    // ---- Identity and classification -------------------------------------------------------
    TLabel* lblCodigo;
    TDBEdit* edtCodigo; // CODIGO
    TLabel* lblBarras;
    TDBEdit* edtBarras; // COD_BARRAS
    TSpeedButton* btnGerarBarras;
    TSpeedButton* btnGerarBalanca;
    TLabel* lblStatus;
    TDBComboBox* cbStatus; // STATUS
    TShape* shpStatus;
    TDBRadioGroup* rgTipoItem; // PROD_TIPOITEM
    TLabel* lblNome;
    TDBEdit* edtNome; // NOME_PRODUTO
    TLabel* lblUnidade;
    TDBComboBox* cbUnidade; // UNIDADE
    TLabel* lblRamal;
    TDBEdit* edtRamal;             // PROD_RAMAL
    TDBComboBox* cbTamanhoCacamba; // PROD_TAMANHO of a container
    TLabel* lblApto;
    TDBEdit* edtApto; // PROD_APTO
    TLabel* lblQtUndEstoque;
    TEdit* edtQtUndEstoque; // stock in units of QT_UND
    TLabel* lblQtUndFiscal;
    TEdit* edtQtUndFiscal; // fiscal stock in units of QT_UND
    TLabel* lblQtUnd;
    TDBEdit* edtQtUnd; // QT_UND ("LT por UND")
    TLabel* lblTamBarra;
    TDBEdit* edtTamBarra; // TAM_BARRA
    TLabel* lblNomeEtiqueta;
    TDBEdit* edtNomeEtiqueta; // PROD_BALANCA
    TLabel* lblModelo;
    TDBEdit* edtModelo; // NOME_VULGAR
    TLabel* lblFabricante;
    TDBEdit* edtFabricante; // FABRICANTE
    TLabel* lblFornecedores;
    TDBEdit* edtFornecedores; // IMEI
    TLabel* lblLocalizacao;
    TDBEdit* edtLocalizacao; // PROD_LOCALIZACAO
    TLabel* lblInfAdicional;
    TDBMemo* mmInfAdicional; // INFADICIONAL, PROD_NOMENOTA for containers
    TLabel* lblGrupo;
    TDBLookupComboBox* cbGrupo; // CODIGO_GRUPO
    TButton* btnNovoGrupo;
    TLabel* lblSubGrupo;
    TDBLookupComboBox* cbSubGrupo; // SUBGRUPO_CODIGO
    TButton* btnNovoSubGrupo;
    TLabel* lblDepartamento;
    TDBLookupComboBox* cbDepartamento; // COD_DEPARTAMENTO
    TButton* btnNovoDepartamento;
    TLabel* lblComissao;
    TDBEdit* edtComissao; // PROD_PCCOMISSAO
    TLabel* lblFichas;
    TDBEdit* edtFichas; // PROD_FICHAS
    TLabel* lblValidade;
    TDBEdit* edtValidade; // VALIDADE
    TLabel* lblTamanho;
    TDBEdit* edtTamanho; // PROD_TAMANHO
    TLabel* lblCor;
    TDBEdit* edtCor;                 // PROD_COR
    TDBCheckBox* chkSemComissao;     // PROD_SOMENTEACOMPANHANTE
    TDBCheckBox* chkRestrito;        // RESTRITO
    TDBCheckBox* chkGeraLmc;         // GERA_LMC
    TDBCheckBox* chkNaoImprimeFicha; // PROD_IMPRIMEFICHA ('N' when ticked)
    TDBCheckBox* chkImpComando;      // PROD_GERA_COMANDO
    TDBCheckBox* chkSubst;           // PROD_SUBST
    TDBCheckBox* chkDolar;           // DOLAR

    // ---- Stock and prices ----------------------------------------------------------------
    TLabel* lblQtde;
    TDBEdit* edtQtde;       // QT_ESTOQUE
    TFlatEdit* edtQtdeVinc; // derived stock of a linked product
    TLabel* lblEstoqFiscal;
    TDBEdit* edtEstoqFiscal; // QT_ESTOQUE_FISCAL
    TFlatEdit* edtEstoqFiscalVinc;
    TLabel* lblMinEstoque;
    TDBEdit* edtMinEstoque; // MIN_ESTOQUE
    TLabel* lblEstoqConju;
    TEdit* edtEstoqConju; // stock in wholesale packs
    TLabel* lblCusto;
    TDBEdit* edtCusto; // CUSTO
    TFlatEdit* edtCustoVinc;
    TLabel* lblLucro;
    TDBEdit* edtLucro; // PC_LUCRO
    TLabel* lblVenda;
    TDBEdit* edtVenda; // VL_VENDA
    TShape* shpVenda;
    TLabel* lblPrecoMinimo;
    TDBEdit* edtPrecoMinimo; // VL_VENDA_MINIMO
    TLabel* lblQtAtacado;
    TDBEdit* edtQtAtacado; // PROD_QT_ATACADO
    TLabel* lblVlAtacado;
    TDBEdit* edtVlAtacado; // PROD_VLVENDA_ATACADO
    TLabel* lblFidelidade;
    TDBEdit* edtFidelidade; // PROD_FIDELIDADE
    TLabel* lblBarrasCaixa;
    TDBEdit* edtBarrasCaixa; // COD_BARRAS_CAIXA
    TLabel* lblVinculado;
    TEdit* edtVinculado; // the linked product, short code and name
    TLabel* lblQtVinculada;
    TDBEdit* edtQtVinculada; // PROD_QTREFERENCIADA
    TLabel* lblDtAltPreco;
    TDBText* txtDtAltPreco; // DT_ALTERACAO
    TPanel* pnlDiarias;     // the daily rates of an apartment
    TLabel* lblDiaria[5];
    TDBEdit* edtDiaria[5]; // VL_1PESSOA .. VL_5PESSOAS
    TButton* btnTabelaPreco;

    // ---- Fiscal --------------------------------------------------------------------------
    TLabel* lblInfFiscais;
    TPanel* pnlFiscal;
    TLabel* lblNcm;
    TDBEdit* edtNcm; // NCM
    TLabel* lblNcmEstado;
    TLabel* lblNcmSubst;
    TLabel* lblImpostos;
    TDBLookupComboBox* cbImpostos; // COD_IMPOSTOS
    TLabel* lblCfop;
    TLabel* lblCst;
    TLabel* lblFiscalColuna[4];
    TDBEdit* edtCfop[4]; // COD_CFOP_DENTRO, _FORA, _DENTRO_ENTRADA, _FORA_ENTRADA
    TDBEdit* edtCst[4];  // CST_DENTRO, _FORA, _DENTRO_ENTRADA, _FORA_ENTRADA
    TButton* btnBebidas;
    TButton* btnIndust;
    TButton* btnAcabado;
    TButton* btnDemais;
    TButton* btnLimpar;
    TLabel* lblAnp;
    TEdit* edtAnpCodigo;
    TEdit* edtAnpDescricao;
    TLabel* lblNutricional;
    TDBEdit* edtNutricional; // NUTRICIONAL_CODIGO
    TLabel* lblNutricionalNome;
    TButton* btnTabelaNutricional;

    // ---- Photo and the screens a product opens ---------------------------------------------
    TPageControl* pcFoto;
    TTabSheet* tsFoto;
    TDBImage* imgFoto;
    TSpeedButton* btnCapturarImagem;
    TSpeedButton* btnArquivoImagem;
    TSpeedButton* btnExcluirImagem;
    TSpeedButton* btnAmpliar;
    TButton* btnComposicao;
    TButton* btnTabelaValidade;
    TButton* btnUltimasCompras;
    TButton* btnUltimasVendas;
    TButton* btnLogMovimentacao;
    TButton* btnEstoqDep;
    TButton* btnEtiquetaA4;
    TButton* btnOfertaA4;
    TButton* btnOfertaA4Meia;
    TButton* btnEtiquetaCupom;
    TButton* btnEtqCompra;
    TButton* btnConfigEtiqueta;

    // ---- Bottom panel ---------------------------------------------------------------------
    TPanel* pnlBotoes;
    TButton* btnNovo;       // "F2-Novo"
    TButton* btnAlterar;    // "F3 - Alterar"
    TButton* btnSalvar;     // "F4 - Salvar"
    TButton* btnCancelar;   // "F5 - Cancelar"
    TButton* btnExcluir;    // "F6 - Excluir"
    TButton* btnPesquisar;  // "F7 - Pesq."
    TButton* btnImpComando; // "F8 - Imp.Comando"
    TButton* btnPrimeiro;
    TButton* btnAnterior;
    TButton* btnProximo;
    TButton* btnUltimo;

    // ---- Handlers and routines ------------------------------------------------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnTabelaPrecoClick();
    enum class PricingField { Cost, Price, Markup };
    void PricingExit(PricingField left);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void btnComposicaoClick(TObject* Sender);
    // The search console's "Visualizar Cadastro": the product table filtered to the product.
    void ShowProductFromConsole(int productCode);
    // Every post of the product row, also those other buttons make, runs these.
    void tbProdutosBeforePost(TDataSet* DataSet);
    void tbProdutosAfterPost(TDataSet* DataSet);
    void tbProdutosAfterCancel(TDataSet* DataSet);
    void btnPrimeiroClick(TObject* Sender);
    void btnAnteriorClick(TObject* Sender);
    void btnProximoClick(TObject* Sender);
    void btnUltimoClick(TObject* Sender);
    void edtCodigoEnter(TObject* Sender);
    void edtCodigoExit(TObject* Sender);
    void edtBarrasEnter(TObject* Sender);
    void edtBarrasExit(TObject* Sender);
    void edtVinculadoChange(TObject* Sender);
    void edtVinculadoExit(TObject* Sender);
    void dsProdutosDataChange(TField* Field);
    void rgTipoItemChange(TObject* Sender);
    void HabilitaTodos();
    void DesabilitaTodos();
    // The linked product's stock, fiscal stock and cost into their displays.
    void quantidadeunidade();

    // State kept while the screen is open.
    double PriceAtEdit = 0;
    double StockAtEdit = 0;
    QString LastItemKind;
    int LastGroupCode = 0;
    QString LastBarcode;
    int LinkedProductCode = -1;
    int PhotoSlot = 1;
    bool BarcodeRegistered = false;
    int PreviewedKey = 0;
    QString SaveKind; // "EDITANDO" or "INCLUINDO"
    cadProdutosBasicoRules::TReuseValues ReuseValues;
    int DeletedProductCode = 0;

    // Set by the sale-item screen: called when a product was saved for the barcode it handed in.
    static inline std::function<void()> NewProductSaved;

    const cadProdutosBasicoRules::TScreenSettings& Settings() const { return settings_; }

    // ---- Labels ----------------------------------------------------------------------------
    // The station's label printer keys, read when the screen is shown and after "Config Etiqueta".
    QString LabelPort;
    QString LabelModel;
    QString LabelsPerRow;
    QString LabelLeft;
    QString LabelTop;
    void CapturaEtiqueta();
    // One label of the product just saved, with the name, price and barcode the row had when it
    // was saved (the save's "&Etiqueta"); errors of the printer are ignored.
    void PrintSavedProductLabel(const QString& name, rtl::Currency price, const QString& barcode);
    void btnEtiquetaCupomClick(TObject* Sender);
    void btnEtiquetaA4Click(TObject* Sender);
    // "Oferta A4" and "Oferta A4 Meia": the promotion poster of the product, whole or half page.
    void btnOfertaA4Click(TObject* Sender);
    void btnOfertaA4MeiaClick(TObject* Sender);
    void PrintPoster(bool halfPage);
    void btnEtqCompraClick(TObject* Sender);
    void btnConfigEtiquetaClick(TObject* Sender);
    // ---- Exit-command sheets ("F8 - Imp.Comando") ------------------------------------------------
    TPopupMenu* pmComando = nullptr;
    TMenuItem* mnuVariosProdutos = nullptr; // "Vários Produtos": the group filter
    TMenuItem* mnuUnicoProduto = nullptr;   // "Único Produto": the shown product's sheet
    void btnImpComandoClick(TObject* Sender);
    void mnuVariosProdutosClick(TObject* Sender);
    void mnuUnicoProdutoClick(TObject* Sender);

    void btnTabelaNutricionalClick(TObject* Sender);
    // The nutrition table's name beside its code; on leaving the edit an unknown code is cleared.
    void ShowNutritionName();
    // The caption for a nutrition code (none: "Tabela Nutricional não selecionada.").
    void ShowNutritionNameOf(const QVariant& code);
    void edtNutricionalExit(TObject* Sender);

    // ---- Barcodes, photo 1 and the fiscal codes ----------------------------------------------
    void btnGerarBarrasClick(TObject* Sender);
    void btnGerarBalancaClick(TObject* Sender);
    void btnArquivoImagemClick(TObject* Sender);
    void btnCapturarImagemClick(TObject* Sender);
    // The webcam's picture into photo slot PhotoSlot of the product.
    void WebCamPicture(const QImage& picture) override;
    void btnExcluirImagemClick(TObject* Sender);
    void btnAmpliarClick(TObject* Sender);
    void FiscalPresetClick(TObject* Sender);
    // Leaving the NCM or a CFOP/CST edit while editing: an NCM the table lacks becomes "00000000".
    void NcmCheck();
    void edtNcmLookup();
    void edtAnpCodigoChange(TObject* Sender);
    void edtNutricionalChange(TObject* Sender);
    void RefreshTemFoto();

    // ---- Prices, stock, packs and units ----------------------------------------------------------
    TStatusBar* StatusBar1 = nullptr; // the chosen unit's description
    // Leaving the stock, manufacturer or model edit: lowering the stock needs USUARIOS_QTDE or the
    // supervisor keypad; the stock weight follows the stock.
    void StockDecreaseCheck();
    // The "LT por UND" quantity and the stock in units or metres, by the unit and the line of business.
    void AlinhaUnidade();
    void ShowPacks();
    // The display and edit formats of the stock, cost and price by the decimals they hold.
    void ApplyDisplayFormats();
    void edtQtUndEstoqueExit(TObject* Sender);
    void edtQtUndFiscalExit(TObject* Sender);
    void cbUnidadeChange(TObject* Sender);
    void cbTamanhoCacambaChange(TObject* Sender);
    // Opens the product picker on the text typed into the linked-product edit.
    void ChooseLinkedProduct(const QString& text);

private:
    void WireExtras();
    void WirePrices();
    void PricesAtEditStart();
    void PostAndEditAgain();
    QString unitsOnEnter_;
    void WireConsole();
    void ShowFiscalOfProduct();
    bool RequireSavedProduct(bool forViewer);
    // Writes the bitmap into the product's photo row of slot PhotoSlot, adding the row when missing.
    void StorePhotoSlot(const QByteArray& bitmap);
    QString ncmOnEnter_;
    bool ncmReactionOff_ = false;
    bool anpReactionOff_ = false;
    void CreateControls();
    void WireEvents();
    void RebuildItemKinds();
    void OpenTables();
    void AfterMove();
    void UpdateButtons();
    void UpdateNavigation();
    void StartEditing();
    void PriceTableLock();
    bool priceFromTable_ = false; // a price-table row sets the sale price
    bool BoxPriceLocked();
    void CancelPending();
    // What follows every post and every cancel of the product row.
    void AfterPostOrCancel(bool posted);
    bool CallerMode() const { return NewForCaller || OpenProductMode || SearchFirst; }
    void OpenFiltered(const QString& filter);
    void JumpToProduct(const QString& filter);
    void FocusAfterJump();
    bool CheckBarcode();
    void ShowLinkedProduct();
    void ApplyLinkedLook();
    void UpdateNcmState();
    void ReopenSubGroups();
    void LayoutNameWidth(bool apartment);
    // Enables a command unless its screen is not part of the program yet.
    void Allow(TControl* control, bool on);
    // Shows a field unless an option of the company or the user hides it while the screen is open.
    void ShowField(TControl* control, bool on);
    void EnterNext(TControl* from);
    void FocusFirstUsable(std::initializer_list<TControl*> controls);
    void MoveFocus(TControl* from, bool forward);
    bool Editing() const;
    bool Inserting() const;
    QString Kind() const;
    QString Line() const { return settings_.LineOfBusiness; }

    TDatabase* db_;
    cadProdutosBasicoRules::TScreenSettings settings_;
    std::set<TControl*> later_;         // commands whose screens are not part of the program yet
    std::set<TControl*> hiddenForGood_; // fields the options hide while the screen is open
    bool reactionsOff_ = false;
    bool stateReactionsOff_ = false;
    bool startingRow_ = false;
    bool showingLinked_ = false;
    bool barcodeExitCheck_ = true;
    bool nameKeptOnEnter_ = false;
    bool checkingBarcode_ = false;
    QString codeOnEnter_;
    QString barcodeOnEnter_;
    QString shownKind_;
    int nameLeft_ = 0;
};

extern TCadProdutosBasicoF* CadProdutosBasicoF;
