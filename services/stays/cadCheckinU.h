#pragma once
// "Check-IN" / "Locação": the screen on which a hotel stay or a container rental is entered. In the
// "HOTEL" line of business it collects the guest, the room, the guests' count, the rate and the
// dates; in "CAÇAMBAS" the customer, the containers, the rental terms, the delivery address and
// the extra services of the user's list. The opener creates it, fills the public fields below,
// shows it modally and frees it. Its rules are cadCheckinRules; the only rows it writes before
// the save are the user's list rows (StayModel) and a neighbourhood taken into the customer.
//
// The areas are in their own sources: cadCheckinU.cpp (the controls, the opening, the layouts and
// the keys), cadCheckinUCliente.cpp (the customer, the debt and the neighbourhood),
// cadCheckinUTermos.cpp (rates, prices, agreements, dates, value checks and totals) and
// cadCheckinUServicos.cpp (the product search and the list).

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TFlatEdit;

// What the opener's current row of the sales browser gives the check-in.
struct TCheckinBrowserRow {
    int CustomerCode = 0;
    QString CustomerName;
    QString Combined; // "COMB" for a pair
    QString Size;     // PROD_TAMANHO of the row
    QString Address, Neighbourhood, Cep, Contact, Phone, Phone2, Remarks;
};

class TcadCheckinF : public TForm {
public:
    // db: the database; the main data module's when null. The company and user values below come
    // from the main data module when there is one; a caller may set them before showing.
    explicit TcadCheckinF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadCheckinF() override;

    // ---- Hand-over of the opener ---------------------------------------------------------------
    bool SwapMode = false;
    QDateTime SwapDateTime;
    int SwapSale = 0;
    int SwapPair = 0;
    int SwapItem = 0;
    bool SwapSingle = false;
    int CustomerCode = -1;
    QString PresetNeighbourhood, PresetAddress, PresetRemarks, PresetCep, PresetPhone, PresetPhone2;
    // The browser's room choice and current row.
    QString RoomChoice;
    TCheckinBrowserRow BrowserRow;

    // ---- Company and user ----------------------------------------------------------------------
    QString LineOfBusiness;            // EMPRESA_RAMOATIVIDADE
    QString DueHour;                   // EMPRESA_HR_VENC_DIARIA "HH:MM"
    QString TradeName;                 // FANTASIA
    rtl::Currency EmptyContainerPrice; // CACAMBA_VAZIA
    int UserCode = 0;
    rtl::Currency MaxDiscount;
    bool Supervisor = false;
    bool ReceivablesRight = false;    // USUARIOS.RECEBER 'S'
    QString LetterWord, LetterPreset; // the installation's settings of the letter "C"
    QDate Today;                      // empty: the current date
    QString UserName;                 // the login, written as VENDEDOR
    bool FormNumberControl = false;   // form-number blocks in force

    // ---- Results and the opener's follow-up ----------------------------------------------------
    // Set once a swap's rentals are committed (the postponement dialog reads it).
    bool CheckinSaved = false;
    QList<int> SavedSales; // the sales of the last save
    // The browser's search over the new sales and their receivables, after the commit.
    std::function<void(const QList<int>& sales)> AfterSave;
    // The browser's search again, once the sale screen stored a hotel stay.
    std::function<void()> AfterStay;

    bool Containers() const;

    // ---- Top: the customer ---------------------------------------------------------------------
    TLabel* lblCliente; // "Cliente*:"
    TEdit* edtCliente;
    TRadioButton* rbContenha;  // "&Contenha..."
    TRadioButton* rbIniciaCom; // "&Inicia com..."
    TDBGrid* grdClientes;
    TButton* btnNovo; // "&Novo"
    TLabel* lblCpf;
    TLabel* lblCredito; // "Crédito Atual: "
    TLabel* lblDebito;  // "Débito Atual: " / "Cliente sem débitos."
    TButton* btnVerDebitos;
    TLabel* lblCreditoAtual;
    TFlatEdit* edtCreditoAtual;
    TLabel* lblAdicCredito;
    TFlatEdit* edtAdicCredito;
    TLabel* lblObsCliente; // "Observações do Cliente"
    TMemo* mmObsCliente;

    // ---- Terms ---------------------------------------------------------------------------------
    TLabel* lblApartamento; // "Apartamento*:" / "Tipo*:"
    TEdit* edtApartamento;
    TGroupBox* gbTipo;
    TCheckBox* cbLocacao; // "Locação"
    TCheckBox* cbOutros;  // "Outros"
    TLabel* lblPessoas;   // "Qtde.Pessoas*:" / "Diárias*:"
    TEdit* edtPessoas;
    TLabel* lblTamanho;
    TComboBox* cbTamanho;
    TLabel* lblFormaPgto;
    TComboBox* cbFormaPgto;
    TCheckBox* cbCombinada; // "Comb."
    TLabel* lblDias;
    TComboBox* cbDias;
    TLabel* lblOS;
    TEdit* edtOS;
    TLabel* lblLetra;
    TEdit* edtLetra;
    TButton* btnMensalista;       // "Mensalista 1ª Locação" / "Combinado Fixo"
    TLabel* lblMovimento;         // "Tipo"
    TComboBox* cbMovimento;       // "ENT", "TRC", "RET"
    TLabel* lblFormaVermelha;     // "FORMA DE PGTO"
    TLabel* lblCombinadoVermelho; // "COMBINADO "
    TLabel* lblValor;             // "Valor Diária*:" / "Vlr.Locação*:"
    TEdit* edtValor;
    TLabel* lblQtde; // "Qtde:"
    TEdit* edtQtde;
    TLabel* lblTamanho2; // "Tam. 2ª Caçamba*:"
    TComboBox* cbTamanho2;
    TLabel* lblValor2; // "Valor.*:"
    TEdit* edtValor2;
    TCheckBox* cbVazia; // "Ret.Vazia"

    // ---- Services ------------------------------------------------------------------------------
    TGroupBox* gbServicos;
    TLabel* lblProduto; // "Outros Serviços:"
    TEdit* edtProduto;
    TDBGrid* grdProdutos;
    TEdit* edtQtdProduto;
    TComboBox* cbUnidade;
    TEdit* edtUnitario;
    TEdit* edtTotalProduto;
    TButton* btnAdicionar;
    TDBGrid* grdLista;
    TButton* btnConsultaProduto; // " Consulta Produto   "

    // ---- Bottom --------------------------------------------------------------------------------
    TLabel* lblEntrada; // "Data Entrada*:" / "Dt.Locação*:"
    TMaskEdit* edtDtEntrada;
    TMaskEdit* edtHrEntrada;
    TLabel* lblSaida; // "Previsão Saída*:" / "Dt.Retirada*:"
    TMaskEdit* edtDtSaida;
    TMaskEdit* edtHrSaida;
    TLabel* lblEntrega; // "Dt.Entrega:"
    TMaskEdit* edtDtEntrega;
    TMaskEdit* edtHrEntrega;
    TLabel* lblHospedes; // "Hóspede(s):" / "Local Entrega*:"
    TEdit* edtHospedes;
    TLabel* lblBairro;
    TEdit* edtBairro;
    TDBGrid* grdBairros;
    TButton* btnAtualizarBairro; // "Atualizar Cadastro"
    TLabel* lblCep;
    TEdit* edtCep;
    TLabel* lblFalarCom;
    TEdit* edtFalarCom;
    TLabel* lblTelefone;
    TMaskEdit* edtTelefone;
    TLabel* lblTelefone2;
    TMaskEdit* edtTelefone2;
    TLabel* lblObs; // "Observações:"
    TEdit* edtObs;
    TLabel* lblTotalCacambas;
    TEdit* edtTotalCacambas;
    TLabel* lblTotalServicos;
    TEdit* edtTotalServicos;
    TLabel* lblTotalGeral;
    TEdit* edtTotalGeral;
    TButton* btnConcluir; // "F4 - Concluir"

    TTimer* tmBusca; // the customer search, 300 ms after the last change
    TQuery* qryClientes;
    TDataSource* dsClientes;
    TQuery* qryProdutos;
    TDataSource* dsProdutos;
    TQuery* qryLista;
    TDataSource* dsLista;
    TQuery* qryBairros;
    TDataSource* dsBairros;

    // ---- State ---------------------------------------------------------------------------------
    int NeighbourhoodCode = -1;
    QString LoadedRemarks;       // the customer's remarks as loaded
    bool SuppressSearch = false; // the next change does not search
    bool PickFirst = false;      // the next search chooses its first row
    int SearchesRun = 0;         // customer searches run (one per pause in typing)
    int PriceCode = 0;           // PGTO_CODIGO of the price row found
    rtl::Currency RoomReference, RentalReference, SecondReference, EnteringValue;
    rtl::Currency QuotaUnit, FixedValue;
    bool FixedAgreementHeld = false; // the fixed agreement was applied
    bool QuotaRental = false;        // the rental counts against the customer's quota
    rtl::Currency ProductPrice;      // the service product chosen
    int ProductCode = 0;
    // ---- Handlers ------------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Customer.
    void edtClienteEnter();
    void edtClienteExit();
    void edtClienteChange();
    void edtClienteKeyDown(Word& Key);
    void tmBuscaTimer();
    void ChooseCustomer(bool byDoubleClick);
    void grdClientesExit();
    void btnNovoClick();
    // Loads the customer of CustomerCode; false when the debt check refused it.
    bool LoadCustomer();
    void btnVerDebitosClick();
    void edtBairroEnter();
    void edtBairroChange();
    void edtBairroKeyDown(Word& Key);
    void edtBairroExit();
    void TakeNeighbourhood();
    void btnAtualizarBairroClick();
    // Terms.
    void RoomRate();
    void RentalPrice();
    void EmptyContainer();
    void KindChanged();
    void PlannedExit();
    void ApplyAgreements();
    void ApplySwapPreset();
    void ValueEnter();
    void ValueExit();
    void Value2Enter();
    void Value2Exit();
    void Totals();
    // Services.
    void edtProdutoEnter();
    void edtProdutoChange();
    void edtProdutoKeyDown(Word& Key);
    void edtProdutoExit();
    void ProductRow();
    void TakeProduct();
    void OfferPriceTables();
    void ListKeyDown(Word& Key);
    void QtdExit();
    void UnitarioExit();
    void TotalProdutoExit();
    void btnAdicionarClick();
    void OpenList();
    void btnConsultaProdutoClick();
    // Save.
    void btnConcluirClick();
    void ResetForNext();
    // The stay handed to the sale screen, which stores it (cadCheckinUEstadia.cpp).
    void HandStayOver(const QDateTime& entry, const QDateTime& plannedExit);

    TDatabase* Db() const { return db_; }

private:
    void CreateTop();
    void CreateTerms();
    void CreateServices();
    void CreateBottom();
    void Connect();
    void HotelLayout();
    void ContainersLayout();
    void SetDays(const QList<int>& days);
    void SetComboText(TComboBox* box, const QString& text);
    void ServiceTotals();
    int Guests() const;
    TDatabase* db_;
    QString enteredCustomerText_;
    QString enteredNeighbourhoodText_;
    bool daysOpen_ = false;
    bool silent_ = false; // change handlers off while the screen sets its own values
    int quota_ = 0;
    int offeredFor_ = 0;             // the product whose price tables were offered
    rtl::Currency agreementMonthly_; // CLI_VLMENSAL of the customer chosen
};
