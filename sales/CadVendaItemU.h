#pragma once
// "Itens da Venda": the one form through which a line of a document is added or changed. It owns
// no line: the caller binds the hidden edit bancodedados to its own VENDAITEM data source, leaves
// the row in insert or edit state and shows the form modally; the form re-binds its controls on
// every show, finds the product, keeps the values consistent and posts the row when it saves.
//
// One instance is created after the login with the sale screen and lives until the program ends.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "sales/CadVendaItemRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class QRect;

class TCadVendaItemF : public TForm {
public:
    // db: the database (the data module's when null).
    explicit TCadVendaItemF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TCadVendaItemF() override;

    // ---- Binding point and datasets ------------------------------------------------------------
    TDBEdit* bancodedados; // hidden; its data source is the caller's line
    TQuery* qryLocaliza;   // the product list
    TDataSource* dsLocaliza;
    TTable* tbGrupos;       // GRUPOCUSTO by TETO
    TTable* tbFuncionarios; // active employees
    TDataSource* dsFuncionarios;
    TQuery* qryCFOP; // :pCFOP

    // ---- Controls ------------------------------------------------------------------------------
    TDBComboBox* suiDBComboBox1; // "Tipo Venda:"
    TLabel* lblPesquisa;         // "F2" / "Pesquisar (ENTER p/ localizar)"
    TEdit* edtPesquisa;          // the product search edit
    TRadioButton* rbContenha;    // "Contenha..."
    TRadioButton* rbIniciaCom;   // "Inicia com..."
    TCheckBox* chkIncremental;   // "Incremental"
    TCheckBox* chkPassarLeitor;  // "Vender 1 produto ao passar o leitor"
    TCheckBox* chkEnterIncluir;  // "Vender 1 Produto ao pressionar enter sobre ele"
    TComboBox* cbLegenda;        // " Legenda ": "  Todos", "  Fiscal", "  Normal"
    TComboBox* cbTamanho;        // "Tamanho" (hidden unless a caller shows it)
    TDBGrid* suiDBGrid1;         // the product list
    TButton* btnProdutos;        // "Novo" beside the search edit
    TButton* btnAlterarProduto;  // "Alterar"
    TButton* btnConsultar;       // "Consultar"
    TDBGrid* gridLinhas;         // the document's lines (right-hand grid)
    TEdit* edtTotal;             // "TOTAL:" of the document, as the screen tells it
    TDBMemo* memoInfAdicional;   // "Inf.Adicionais:"
    TLabel* lblComplemento;      // "Complemento Serviço" / "Complemento Produto"
    TDBMemo* memoComplemento;    // the complement of the line
    TLabel* Label91;             // "Limite Atual:"
    TLabel* Label92;             // "Limite Disponível:"
    TLabel* Label93;             // "Débito Atual:"
    TPanel* pnlDescricao;
    TDBEdit* suiDBEdit6; // "Descrição*"
    TLabel* lblNcm;
    TDBEdit* edtNcm;             // "NCM"
    TCheckBox* chkMostrarComp;   // "Mostrar Comp."
    TPanel* pnlQuantidade;       // the sale quantity panel
    TLabel* lblQuantidade;       // "Quantidade*" / "Diária(s)*" / "Tamanho"
    TDBEdit* suiDBEdit3;         // QTDE
    TDBComboBox* suiDBComboBox4; // "Und.Venda"
    TLabel* lblUnitario;
    TDBEdit* suiDBEdit1; // "Vlr. Unitário"
    TDBEdit* suiDBEdit2; // "Desc. (R$)"
    TEdit* suiEdit3;     // "Desc. (%)"
    TLabel* lblBruto;
    TDBEdit* suiDBEdit5; // "Total Bruto"
    TLabel* lblLiquido;
    TDBEdit* suiDBEdit4; // "Total Líquido"
    TLabel* lblPessoas;
    TDBEdit* suiDBEdit10; // "Nº de Pessoas"
    TLabel* lblLados;     // "Lado" x "Altura"
    TDBEdit* suiDBEdit28; // LARGURA
    TDBEdit* suiDBEdit30; // ALTURA
    TLabel* lblMaterial;
    TDBLookupComboBox* cbMaterial;
    TButton* btnNovoMaterial;
    TLabel* lblCor;
    TDBLookupComboBox* cbCor;
    TButton* btnNovoCor;
    TLabel* lblPecas;          // "Peças: 00"
    TEdit* edtVlCusto;         // "Vlr. Custo" (purchase panel, read only)
    TEdit* edtPcLucro;         // "% Lucro"
    TEdit* edtVlVenda;         // "Vlr. Venda"
    TCheckBox* chkVlVendaFixo; // "Vlr.Venda Fixo"
    TCheckBox* chkApto;        // "Somente Apto" / "Venda vlr. Custo"
    TPanel* pnlFuncionario;    // the employee panel
    TLabel* lblFuncionario;    // "Funcionário (Vendedor)" / "Funcionário comissionado*"
    TDBLookupComboBox* cbFuncionario;
    TButton* btnNovoFuncionario; // "Novo" beside the employee
    TLabel* lblComissao;         // "Comissão (%)" / "R$ po M³"
    TDBEdit* edtPcComissao;      // "Comissão" %
    TDBEdit* edtComissao;        // "Comissão" R$
    TLabel* lblCfop;
    TDBEdit* edtCfop;          // "CFOP*"
    TLabel* lblLado;           // "Lado Trocado"
    TDBComboBox* cbLado;       // "DIREITO", "ESQUERDO", "NENHUM"
    TButton* suiButton2;       // "F4 - Salvar" / "F4 - Alterar"
    TButton* suiButton3;       // "F3-X"
    TButton* suiButton44;      // "F5 - Tabela Preço"
    TButton* btnListaPecas;    // "F6 - Lista Peças"
    TPanel* Panel8;            // the banner
    TLabel* Label7;            // "INCLUINDO..." / "INCLUÍDO COM SUCESSO"
    TPanel* pnlCompra;         // the purchase panel
    TDBEdit* suiDBEdit16;      // "Vlr.Unitário"
    TDBEdit* suiDBEdit21;      // "Quantidade"
    TDBEdit* suiDBEdit17;      // "Qt.Entrada"
    TDBEdit* suiDBEdit15;      // "Valor Total"
    TDBComboBox* cbUndEntrada; // "Und.Entrada"
    TDBComboBox* cbUndComerc;  // "Und.Comerc."
    TDBEdit* edtCstCompra;     // purchase "CST"
    TDBEdit* edtCfopCompra;    // purchase "CFOP*"
    TPanel* pnlImpostos;       // the sale taxes
    TDBEdit *edtVlIpi, *edtVlIcms, *edtPcIcms, *edtPcIpi, *edtBcIcms, *edtCst, *edtVlIcmsSt, *edtBcIcmsSt, *edtOrigem;
    TLabel* lblOrigem; // "Orig."
    TTimer* Timer1;    // the banner
    TTimer* Timer2;    // grid typing
    TTimer* Timer3;    // the search
    TTimer* Timer4;    // closes the form after a reservation or check-in line
    TTimer* Timer5;    // attaches the title-click sorting
    TTimer* Timer7;    // the origin hint
    QWidget* OriginHint = nullptr;
    // Side buttons: the sales and purchase histories of the product and the card calculator.
    TButton* FlatButton1; // "Compras Cliente"
    TButton* FlatButton4; // "Compras Forn."
    TButton* FlatButton2; // "Últimas Compras" (purchase panel)
    TButton* FlatButton3; // "Últimas Vendas" (purchase panel)
    TButton* FlatButton6; // "Calcular Antecipação"
    TLabel* lblVlCusto;   // "Vlr. Custo"
    TLabel* lblPcLucro;   // "% Lucro"
    TLabel* lblVlVenda;   // "Vlr. Venda"

    // ---- Working state -------------------------------------------------------------------------
    bool ConsumptionMode = false;
    // The stay a consumption line belongs to, set by the consumption screen with the mode.
    int ConsumptionReference = 0;
    QString ConsumptionApto, ConsumptionCustomer;
    QString ComplementSetting;
    rtl::Currency OtherLinesQuantity;
    double QuantityBefore = 0; // the line's quantity when its change began; 0 for a new line
    QString OrderColumn = QStringLiteral("NOME_PRODUTO");
    bool OrderActive = true;
    QString TypedKeys;
    double BaixarRatio = 0;
    int LastPostedItem = -1;
    bool Salvando = false;            // the save posts the line
    bool GradeFocadaAoSalvar = false; // its grid had the focus when the save started
    bool SalvarSolicitado = false;    // the sale screen's before-post made the save run again
    bool ComboActive = false;
    bool SettingsReady = false;
    bool ScaleLabelRead = false;
    bool LocateAfterOpen = false, SellAfterOpen = false;
    QString LastLineKind;
    bool NcmUpdated = false;
    bool CheckInSaved = false;
    // The start and withdrawal dates the next new lines take (day numbers; 0: now, none), set by
    // the stay and rental screens that open the form.
    double ItemStartDate = 0, ItemWithdrawDate = 0;
    TTable* tbMaterial; // active materials (laundries)
    TDataSource* dsMaterial;
    TTable* tbCor; // active colours (laundries)
    TDataSource* dsCor;
    CadVendaItemRules::TState Values; // list price, initial values, the price texts and marks
    // Commissions: the first lookup of a changed line skipped, typing granted by the keypad for
    // the current edit, the amount (or the markup) when its edit was entered.
    bool CommissionSkipOnce = false;
    bool CommissionUnlocked = false;
    rtl::Currency ValueOnEnter;
    // The line is the first of a hotel document (the save names the stay after it).
    bool HotelFirstLine = false;
    // Enter in "Quantidade*" and "Altura" saves the line (config.ini, [CONFIG]
    // VENDAITEM_ENTERSALVA=SIM).
    bool EnterSavesLine = false;
    // The form serves a quick sale (remembered at show, before the main window's flag is
    // cleared), for a product or a service.
    bool QuickSale = false, QuickSaleProduct = true;
    // What the reservation and check-in screens hand over before the sale screen opens the
    // form (their flags are the main window's ModoReserva and ModoCheckIn).
    struct TReservationPreset {
        int RoomProduct = 0; // COD_PRODUTO of the reservation
        double Value = 0;    // RESERVA_VALOR
        int Room = 0;        // PROD_APTO
        int Guests = 0;      // RESERVA_PESSOAS
    } Reservation;
    struct TCheckInPreset {
        QString DailyValue; // "Valor Diária*"
        QString Size;       // "Tamanho*"
        QString SecondSize; // "Tam. 2ª Caçamba*"
        int Guests = 0;
        int Tariff = 0; // the chosen rental tariff (CAD_PGTO), 0: none
        QString Days;   // "Dias*"
        QString Kind;   // "ENT", "TRC" or "RET"
        QString Place, Cep, TalkTo, Phone, Phone2, Remarks;
        int ReferencedSale = 0, ReferencedLine = 0; // the rental being exchanged
        int CombinedReference = 0;
        bool Combined = false; // "Comb."
        int RoomProduct = 0;   // the free room found (hotels)
        int Room = 0;          // its PROD_APTO
        QDateTime Start;       // the check-in, the line's INICIO (hotels; none: the moment saved)
    } CheckIn;

    // ---- Routines ------------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBComboBox1Change(TObject* Sender);
    void AlinhaItens();
    void FormCanResize();
    void TotalPecas();
    void suiDBEdit28Exit(TObject* Sender);
    void InicioSelect();
    void localiza();
    void GravaFiltro();
    void dsLocalizaDataChange(TDataSource* Sender, TField* Field);
    void qryLocalizaAfterOpen(TDataSet* DataSet);
    void qryLocalizaAfterScroll(TDataSet* DataSet);
    void edtPesquisaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer3Timer(TObject* Sender);
    void suiDBGrid1Exit(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void suiDBGrid1Enter(TObject* Sender);
    void suiDBGrid1TitleClick(TColumn* Column);
    void suiDBGrid1DrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, int State);
    void btnProdutosClick(TObject* Sender);       // "Novo"
    void btnAlterarProdutoClick(TObject* Sender); // "Alterar"
    void btnConsultarClick(TObject* Sender);      // "Consultar"
    void cbFuncionarioKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void gridLinhasKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // The scale: configure and read once; weigh into the quantity.
    void AtivaBalanca();
    void PegaPesoBalanca();
    void suiDBEdit2Exit(TObject* Sender);
    void suiDBEdit3Exit(TObject* Sender);
    void suiDBEdit4Exit(TObject* Sender);
    void suiEdit3Exit(TObject* Sender);
    void suiDBEdit15Exit(TObject* Sender);
    void suiDBComboBox4Change(TObject* Sender);
    void edtCfopExit(TObject* Sender);
    // Opens the CFOP search (when registered) with the field's text; writesLine: a choice goes into
    // the line's COD_CFOP, else the search only shows the codes. False when it is not registered.
    bool PesquisaCfop(TDBEdit* field, bool writesLine);
    void lblOrigemClick(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void NovoItem();
    void IncluiAdicionar();
    // Commissions.
    void PegaComissao();
    void CalculaComissao();
    void edtComissaoEnter(TObject* Sender);
    void edtComissaoExit(TObject* Sender);
    void edtPcComissaoExit(TObject* Sender);
    void ComissaoKeyPress(TDBEdit* edit, QChar& Key);
    // Tax codes and the tax fields' exits.
    void PegaCST();
    // The CFOP and CST of the line by the document's rule, for a product's own codes.
    void PegaCST(const CadVendaItemRules::TTaxProduct& product);
    void edtNcmExit(TObject* Sender);
    void edtVlIcmsExit(TObject* Sender);
    void edtVlIcmsStExit(TObject* Sender);
    void edtVlIpiExit(TObject* Sender);
    void edtPcIcmsExit(TObject* Sender);
    void edtPcIpiExit(TObject* Sender);
    // The purchase panel.
    void calculacusto();
    void edtPcLucroEnter(TObject* Sender);
    void edtPcLucroExit(TObject* Sender);
    void edtVlVendaExit(TObject* Sender);
    void chkVlVendaFixoClick(TObject* Sender);
    void cbUndEntradaChange(TObject* Sender);
    void cbUndComercChange(TObject* Sender);
    void chkAptoClick(TObject* Sender);
    // Presets.
    void QuickSalePreset();
    void QuickSaleEmployee();
    void QuickSaleSearchEnd();
    void ReservationPreset();
    void CheckInPreset();
    // Keys and side buttons.
    void chkMostrarCompClick(TObject* Sender);
    void suiButton6Click(TObject* Sender); // "Novo" material
    void suiButton7Click(TObject* Sender); // "Novo" colour
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton4Click(TObject* Sender);
    void FlatButton6Click(TObject* Sender);
    void suiButton44Click(TObject* Sender); // "F5 - Tabela Preço"

    // The line being edited (the data source of bancodedados) and its dataset.
    TDataSet* Line() const;
    TDataSet* Header() const;
    // The product row chosen in the list.
    CadVendaItemRules::TProduct Product() const;
    bool Inserting() const;
    bool Editing() const;

    // Every line control follows the data source.
    void Bind(TDataSource* source);

private:
    void CreateControls();
    void Wire();
    // The side buttons, the purchase calculator's colours and the key rules.
    void CreateSideControls();
    void WireKeys();
    CadVendaItemRules::TCommissionBase CommissionBase() const;
    CadVendaItemRules::TTaxValues ReadTaxes() const;
    void WriteTaxes(const CadVendaItemRules::TTaxValues& t);
    void CommissionColours();
    void PurchaseHistory(bool salesMode, TControl* focusAfter);
    CadVendaItemRules::TValues ReadValues() const;
    void WriteValues(const CadVendaItemRules::TValues& v);
    CadVendaItemRules::TContext Context() const;
    QString CompanyText(const char* column) const;
    QString UserText(const char* column) const;
    QString SettingText(const char* column) const;
    void StoreSetting(const char* column, bool on);
    bool EntryDocument() const;
    bool SaleDocument() const;
    // Writes the save's product updates and the consumption row, then posts the line, in one
    // transaction; false after a failure (shown, rolled back, the line left unposted).
    bool PostLine(bool newLine);
    // The component lines of the posted kit line, made by the line routine with the back office's
    // pricing (each its kit value and its share of the kit line's discount) and each handed to the
    // document by its plan; all or nothing.
    void ExpandKit(TDataSet* l);
    // A product line of a sale is priced by the sale lines' Prepare, as the point of sale and
    // every caller without a screen price it (unit price, gross, promotion discount, the
    // quantity taken from the stock, CFOP); a purchase, a consumption, a reservation, a line at
    // cost, a room, a kit and a bottle sold by its container keep the form's own rules, and so
    // does a price typed or chosen over the plan. A scale label is priced once, as it is read
    // (LabelPlan).
    bool PricedByPrepare() const;
    // The line is a sale's, in a mode whose lines the routine plans (not a purchase, a consumption,
    // a reservation or a check-in).
    bool PlannedDocument() const;
    // A weighed label's line as the routine looks it up and prices it by the back office's rule
    // (a product's or a price table's barcode); none when the label names no product.
    std::optional<SaleLines::TLinePlan> LabelPlan(const QString& text);
    // Prices the line through Prepare and shows it; a refusal is shown with its text and the
    // line left as it was. A promotion split shows the whole quantity; the save stores its two
    // lines.
    bool PrepareLine();
    // The plan still stands for the line as shown: nothing was typed over its values.
    bool PlanStands() const;
    // The plan's CFOP over the form's own, for a customer of the company's state.
    void PlannedCfop();
    // The in-state CFOP of the one tax rule, unless the document's customer or user decide it.
    void OneRuleCfop(const QString& cfop);
    // The line takes the plan's own values before it is posted (a split: the part inside the
    // promotion), and the part beyond it follows as a line of its own.
    void PlannedValues();
    void StorePlannedRest();
    // The sale screen hands the form's next new line to the document's add-line over `part` (a
    // part of the plan: the line inside a promotion, or its rest); only while the form's line is
    // the screen's own row, until `Posted` says the post is over.
    void HandsOverBy(const SaleLines::TLinePlan& part);
    void Posted();
    // What the plan is prepared and handed over for: the document as its header stands, the station.
    SaleDocument::TSaleDocument PlanDocument() const;
    SaleLines::TStationContext PlanStation() const;
    std::optional<SaleLines::TLinePlan> plan_;
    struct TShown {
        int Product = 0;
        double Qtde = 0, VlUnit = 0;
        rtl::Currency VlBruto, Desconto, VlVendido;
        bool operator==(const TShown&) const = default;
    } planShown_;
    TShown Shown() const;
    std::optional<SaleLines::TSaleSettings> lineSettings_; // read once per show
    // The laundry's repeat-entry dialog: the new line n - 1 more times.
    void RepeatLaundryLine();
    // A new line on the form's row, in insert state with its keys and defaults: the sale screen's
    // row for the form starts over (its post hands the line to the document); another caller's
    // row appends one.
    TDataSet* NewLine();
    void Banner(const QString& text, int bgr);
    TDatabase* db_;
    TcadVendaF* sale_ = nullptr;
    bool applyingComplement_ = false; // the form, not the user, sets "Mostrar Comp."
    // Handed by the sale screen before it shows the form: the document's lines its grid shows and
    // the complement row its memo edits.
    TDataSource* documentLines_ = nullptr;
    TDataSource* complement_ = nullptr;
    friend class TCadVendaItemLinhaForm;
    bool aptoBusy_ = false;
    bool filling_ = false;
    // Opens the product registration for a new product (with a barcode to register) and says
    // whether it saved one.
    bool RegisterProduct(const QString& barcode);
    CadVendaItemRules::TStatement lastStatement_;
};

extern TCadVendaItemF* CadVendaItemF;

// The sale screen drives the form through this adapter.
class TCadVendaItemLinhaForm : public TLinhaForm {
public:
    explicit TCadVendaItemLinhaForm(TCadVendaItemF* form) : form_(form) {}
    bool Salvando() const override;
    QString BotaoSalvar() const override;
    void PressionaSalvar() override;
    bool GradeComFoco() const override;
    int QuantidadeCaixa() const override;
    double FatorEstoque() const override;
    int MaiorItem() const override;
    void SetMaiorItem(int key) override;
    void MostraProduto(int productCode) override;
    TModalResult Mostra(TDataSource* lines) override;
    void MostraAoLado(TDataSource* documentLines, TDataSource* complement) override;
    void MostraTotal(const QString& total) override;

private:
    TCadVendaItemF* form_;
};
