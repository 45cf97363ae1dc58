#pragma once
// The point-of-sale screen "Mirav": the station's current sale (one VENDA row and its VENDAITEM
// lines), the item list and its totals, the code and quantity fields with the scale, and the
// start-up with the cash-session checks. At most one instance lives, in cadVendaMercadoF.
//
// Its units by area: cadVendaMercadoU.cpp (components, wiring, life), ...UVenda.cpp (the sale
// record, the open-sale search, the next sale, closing signals), ...UItens.cpp (the list, the
// totals, storing a line with its stock movement), ...UEntrada.cpp (the typing fields, the
// product search, kits, promotions, the scale), ...UInicio.cpp (creation, first paint, cash
// checks) and ...UValida.cpp (the line validation and the helpers the other share completes).

#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "pos/cadVendaMercadoEstado.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace PosHeaderWriter {
class TRowOfSale;
}
class TPosCancellation;
class TPosCloseCommands;
class TPosCommandBar;
class TPosEntryFields;
class TPosHeaderFields;
class TPosIdentification;
class TPosReceiptPanel;
class TPosRegisterCommands;
struct TPosScreenCalls;
class TPosSaleList;
class TPosLineQuestions;
class TPosItemList;
class TPosNeighbourhoodField;
class TPosTablesPanel;
class TPosSellerList;
class TPosScale;
class TPosPricePreview;
class TPosProductPhoto;
class TPosDeliveryPanel;
class TcadTransfereMesaF;
class TAcaiItems;
class TPosRungLine;
namespace cadVendaMercadoDados {
struct TScaleRow;
}
namespace cadVendaMercadoLinha {
enum class TFocusTarget;
enum class TEntryMove;
struct TEntryFields;
} // namespace cadVendaMercadoLinha

namespace SaleDocument {
struct TSaleDocument;
}
namespace SaleLines {
struct TAnswers;
struct TProductRow;
struct TLineRequest;
struct TLinePlan;
struct TLineAmounts;
struct TLineResult;
struct TSaleSettings;
struct TSaleTotals;
struct TStationContext;
}

namespace cadVendaMercadoRules {
enum class TCommand;
enum class TLoadFocus;
enum class TFocus;
}
namespace vcl {
struct TControlLook;
}
namespace cadVendaMercadoPlanos {
struct TScreenSale;
}
namespace cadImprimeFichaRules {
struct TScreenTexts;
}
namespace cadVendaMercadoCabecalho {
enum class THeaderField;
struct TNeighbourhood;
}

class TcadVendaMercadoF : public TForm, public TcadVendaMercadoState {
public:
    explicit TcadVendaMercadoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadVendaMercadoF() override;

    // ---- Datasets ------------------------------------------------------------------------
    TDatabase* BancoDefault;
    TTable* tbVendaMercado; // VENDA, filtered by NOTA_FISCAL
    TDataSource* dsVendamercado;
    TQuery* tbItens; // the lines of the current sale (live)
    TDataSource* dsVendamercadoitem;
    TQuery* qryConsultaVendaAberta;
    TQuery* qryConsultaProduto; // the product of the line being stored
    TDataSource* dsConsultaProduto;
    std::unique_ptr<TPosScale> Scale; // the station's scale, its row and its reading

    // ---- Controls ------------------------------------------------------------------------
    TPanel* Panel2;          // header: table, seller, identification
    TLabel* Label1;          // "Comanda"
    TDBEdit* suiDBEdit1;     // NOTA_MESA
    TLabel* Label4;          // "Mesa"
    TDBEdit* suiDBEdit9;     // NOTA_MESACOMANDA
    TDBEdit* suiDBEdit3;     // NOTA_IDENTIFICACAO
    TLabel* Label41;         // "Vendedor"
    TEdit* suiEdit2;         // seller code
    TLabel* Label42;         // seller name
    TCheckBox* suiCheckBox5; // "Fixar"
    TCheckBox* CheckBoxConferirMesas;
    TDBRadioGroup* DBRadioGroup1; // VENDA_ENTREGAR
    TPanel* Panel27;              // delivery panel
    TPanel* Panel14;              // item panel (left)
    TLabel* Label2;               // "Produto"
    TEdit* suiEdit1;              // product code
    TLabel* Label3;               // "Qtde" / "Kg"
    TEdit* suiDBEdit2;            // quantity
    TSpeedButton* FlatButton20;   // "-1"
    TSpeedButton* FlatButton21;   // "+1"
    TSpeedButton* FlatButton18;   // product search with price choice
    TButton* suiButton13;         // "&Produtos"
    TLabel* lblStatus;            // "Lendo peso..."
    TPanel* Panel6;               // status line
    TPosItemList* RichEdit1;      // the item list
    TProgressBar* suiProgressBar1;
    TLabel* label22;            // left to pay
    TLabel* Label33;            // paid in part
    TLabel* Label7;             // customer
    TLabel* Label20;            // "CAIXA: ... SÉRIE: ..."
    TLabel* Label16;            // "OPERADOR: ..."
    TLabel* Label9;             // "Senha Painel: N" / "Senha Atendimento: N"
    TCheckBox* suiCheckBox1;    // retro date
    TEdit* FlatEdit1;           // retro date text
    TCheckBox* suiCheckBox2;    // "Devolução"
    TCheckBox* suiCheckBox4;    // "À Vista"
    TSpeedButton* FlatButton1;  // "+Crédito Cli."
    TButton* suiButton2;        // "&Transf"
    TSpeedButton* FlatButton19; // "Ocupada/Desocupada"
    TPanel* Panel36;            // "SOLICITAR RETIRADA DO CAIXA" / "CAIXA FECHADO" / "FECHAR O CAIXA"
    TPanel* Panel37;            // progress of the start-up
    TPanel* Panel42;            // certificate
    TLabel* Label8;
    TImage* DBImage1;                          // product photo
    TImage* Image2;                            // company picture
    std::unique_ptr<TPosProductPhoto> Photo;   // which of the two shows, and the photo's viewer
    std::unique_ptr<TPosPricePreview> Preview; // the product's name, stock and price as the code is typed
    // The sale row as a view of the sale: its draft holds the cashier's pending changes.
    std::unique_ptr<PosHeaderWriter::TRowOfSale> SaleRowView;
    TTimer* Timer7; // closing signal (one shot)
    TTimer* parafrente;

    // ---- Sale record ---------------------------------------------------------------------
    void qryConsultaVendaAbertaBeforeOpen(TDataSet* DataSet);
    void IncluiVenda();
    void barra();
    void Timer7Timer(TObject* Sender);
    void dsVendamercadoStateChange(TDataSource* Sender);
    void tbVendaMercadoBeforePost(TDataSet* DataSet);
    void tbVendaMercadoAfterScroll(TDataSet* DataSet);
    // The number of the sale the open-sale query found; 0 when none.
    int OpenSaleNumber() const;
    int CurrentSale() const;

    // ---- Item list and totals ------------------------------------------------------------
    void CarregaItens();
    void tbItensAfterOpen(TDataSet* DataSet);
    void dsVendamercadoitemDataChange(TDataSource* Sender, TField* Field);
    // Stores the line being rung up with everything that follows it (the sale's running totals,
    // the stock) as one transaction; the list and the fields follow once it is committed. A
    // failure rolls all back, reloads the line and sale datasets as they were and raises.
    void PostLine();
    // A stored line of tbItens changed by its builder (a reopened cup or dish), the columns it
    // set: stored with the sale's totals and the stock moved by what the line moved, then shown
    // (the item screen that reopened the line shows the sale again).
    void LineChanged(int item, const QList<std::pair<QString, QVariant>>& columns);

    // ---- What the dialogs around the screen ask of it ---------------------------------------
    // They are handed values and tell the screen back; none of them holds its datasets.
    // The line being rung up, as the builders and the chooser open over it.
    struct TPostingLine {
        bool Open = false;         // a line is being inserted or edited
        bool Inserting = false;    // a new line
        QString Quantity, Product; // QTDE, SERVICO
        double UnitPrice = 0;      // VL_UNIT
    };
    TPostingLine PostingLine() const;
    // A column of the line being rung up, read and set (the chooser's commission columns).
    QVariant PostingLineValue(const QString& column) const;
    void SetPostingLineValue(const QString& column, const QVariant& value);
    // A column of the sale row shown, as text; empty without a row or such a column.
    QString SaleRowText(const QString& column) const;
    // The stored lines a cup or dish builder reopens; a changed line is stored through
    // LineChanged, a new one posted as the line being rung up.
    std::unique_ptr<TAcaiItems> BuilderLines();
    // The line typed or edited dropped, and the sale row's edit dropped.
    void DropLineEdits();
    void DropSaleEdits();
    // The sale's lines read again after another unit wrote them.
    void RereadLines();
    // The stored sale `sale` shown, an edit of the row dropped; its row read again first when
    // `rereadRow`.
    void ShowStoredSale(int sale, bool rereadRow);
    // The sale row's columns as they stand, an edit not posted included: the checkout's copy.
    QList<std::pair<QString, QVariant>> SaleRowColumns() const;
    // The checkout's changes of the sale row, posted on the row as the screen posts it (its
    // moment, user, register and the service number due added, stored through the header's
    // routine); the row is then edited again, as the checkout goes on with it.
    void PostSaleColumns(const QList<std::pair<QString, QVariant>>& columns);
    // The checkout's changes set on the row as it types them, not posted.
    void KeepSaleColumns(const QList<std::pair<QString, QVariant>>& columns);
    // Columns a routine stored, shown on the sale row as stored.
    void ShowStoredSaleColumns(const QList<std::pair<QString, QVariant>>& columns);
    // The amount due at the customer's prices, shown in the totals box.
    void ShowAmountDue(rtl::Currency amount);
    // What the checkout and the end-of-sale screen take of the sale as the screen holds it: the
    // customer's name shown, a return, a sale paid at once only, a comanda's number in use.
    QString CustomerShown() const;
    // The quantity field's text as typed (the cup builder's number of cups).
    QString QuantityTyped() const;
    bool ReturnSale() const;
    bool PaidAtOnceOnly() const;
    bool TakesComanda() const;
    // A product rung up by its code, as if the cashier had typed it (the play timer's charge).
    void RingUpCode(const QString& code);
    // The sale recorded: the open register's status, the totals at zero, the receipt cleared.
    void ShowSaleRecorded();
    // The end-of-sale screen closed: the next sale taken, its first line rung up from `code`
    // when the cashier began typing it there (`started`); a partial payment stays on its sale.
    void NextSaleAfterEnd(bool started, const QString& code, bool partial);

    // ---- Item entry ----------------------------------------------------------------------
    // What a line is rung up with: the code and the quantity as the cashier typed them, or as
    // the screen passes them itself (the "Atenção!" retry).
    struct TLineEntry {
        QString Code, Quantity;
    };
    void AdicionaProduto();
    void AdicionaProduto(const TLineEntry& entry);
    void TrocadeLado();
    void LancaKit();
    void suiEdit1Enter(TObject* Sender);
    void suiEdit1Exit(TObject* Sender);
    void suiEdit1KeyPress(TObject* Sender, QChar& Key);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit1Change(TObject* Sender);
    void suiEdit1Click(TObject* Sender);
    void suiEdit1DblClick(TObject* Sender);
    void suiDBEdit2Enter(TObject* Sender);
    void suiDBEdit2Exit(TObject* Sender);
    void suiDBEdit2KeyPress(TObject* Sender, QChar& Key);
    void suiDBEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit2Click(TObject* Sender);
    void FlatButton20Click(TObject* Sender);
    void FlatButton21Click(TObject* Sender);
    void StepQuantityField(int step); // the quantity one up or down, the focus back
    void FlatButton18Click(TObject* Sender);
    void suiButton13Click(TObject* Sender);
    // ---- Customer credit top-up ("+Crédito Cli.") ----
    void FlatButton1Click(TObject* Sender);
    // The return-focus rule: the table field when only tables are sold and none is typed, else
    // the code field.
    void ReturnFocus();
    std::optional<QString> TouchKeypad();
    // The touch keypad's text put into `field`; what was typed (none off a touch station).
    std::optional<QString> KeypadInto(TEdit* field);
    // The entry fields as the focus rules take them, and the field of a focus target.
    cadVendaMercadoLinha::TEntryFields EntryFields();
    TControl* EntryControl(cadVendaMercadoLinha::TFocusTarget target);
    void FocusEntry(cadVendaMercadoLinha::TEntryMove move);
    // The code and quantity fields, their buttons and the keypad, as a view of their own.
    TPosEntryFields& Entry();

    // ---- Validation and helpers of the other share ---------------------------------------
    // Checks, looks up and prices the line being rung up (cadVendaMercadoUPosta.cpp); a refusal
    // shows its caption or message and aborts (EAbort).
    void PrepareLine(TPosRungLine& line);
    // The dialogs of the line being rung up, as a view of their own.
    TPosLineQuestions& Questions();
    // The red warning of an unknown code (TcadTelaVermelhaF unless a test replaces it).
    std::function<void()> RedAlert;
    // The restricted product's slip: its bytes to a port, the one-line cut document on a Windows
    // printer (the station's printer unless a test replaces them); each raises on failure.
    std::function<void(const QString& port, const QByteArray& bytes)> WriteSlip;
    std::function<void(const QString& printer)> PrintCutDocument;
    void tbItensBeforeOpen(TDataSet* DataSet);
    void CarregaCliente();
    void ColocaChave();
    void ListaAdmCartao();
    bool Bloqueado();
    void SenhaPainel();
    QStringList MemoCartoesNFCe;

    // ---- Service number, rights marks, focus after loading, table free mark (...USenha.cpp) ----
    TPanel* Panel43; // the cash register is not allowed (S)
    TPanel* Panel44; // receivables are not allowed (F4)
    TImage* Image3;  // the lock picture of Panel43
    TImage* Image5;  // Panel44's picture: Image3's while shown
    TTimer* Timer2;  // the focus after a sale is loaded (500 ms, one shot)
    void Timer2Timer(TObject* Sender);
    void tbVendaMercadoCalcFields(TDataSet* DataSet);
    void tbVendaMercadoAfterPost(TDataSet* DataSet);
    void FlatButton19Click(TObject* Sender);

    // ---- Receipts, tickets and print routing (cadVendaMercadoUCupom.cpp, ...UImprimir.cpp) ----
    TRichEdit* RichEdit2; // the receipt being composed (hidden)
    TRichEdit* RichEdit3; // the order note of a ticket (hidden)
    TPanel* Panel22;      // unprinted lines
    TLabel* Label35;      // "TOTAL DE ITENS: 00"
    TImage* Image1;       // shows or hides the amount to pay
    TSpeedButton *FlatButton3, *FlatButton2Digital, *FlatButton8, *FlatButton9, *FlatButton23;
    TSpeedButton *FlatButton4, *FlatButton5, *FlatButton6, *FlatButton7, *FlatButton10, *FlatButton17;
    // The receipts, the print routing and the unprinted-lines indicator, as a view of their own.
    std::shared_ptr<TPosReceiptPanel> Receipts;
    // The customer receipt, the order tickets of the lines not printed yet or the vouchers; the A4
    // print through the sale screen on a station without a receipt printer. A print that fails shows
    // its error and marks nothing.
    void CupomNaoFiscal();
    // The print routing: the tickets of the open sale, or one job row for the queue program.
    void MandaImprimir();
    // The indicator of lines not yet sent to the order printers.
    void VerificaNaoImpresso();
    // The sale row as the screen holds it (none when the screen has no row).
    cadVendaMercadoPlanos::TScreenSale ScreenSale() const;
    // Opens the sale screen for the A4 print (the sale screen's registry entry unless a test
    // replaces it).
    std::function<void()> OpenSaleScreen;
    // Where the receipt and tickets print (print::PrintReceipt unless a test replaces it): answers
    // the error, empty when delivered.
    std::function<QString(const print::TReceipt&, const QString& title, const QString& printer)> PrintReceipt;

    // ---- Start-up and cash checks --------------------------------------------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    // The certificate line of the NF-e component: its validity, or hidden.
    void ShowCertificate();
    void FormPaint(TObject* Sender);
    void CarregaItensInicio();
    void VerificaCaixaAberto();
    // Reads the operator's open cash session again: true when there is one.
    bool CashSessionOpen();
    void VerificaRetirada();
    void parafrenteTimer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    // Sets on each control named in `looks` what the look gives it.
    void ApplyLook(const QList<vcl::TControlLook>& looks);
    void ApplicationEvents1Deactivate();
    void ApplicationEvents1Activate();
    // Ends the program after a session conflict (Application->Terminate unless a test replaces it).
    std::function<void()> TerminateProgram;

    // ---- Header and delivery fields ------------------------------------------------------
    std::unique_ptr<TPosSellerList> Sellers; // the seller field's frame and list
    // The delivery panel's neighbourhood field, its list and "NOVO"; the panel's other fields.
    std::unique_ptr<TPosNeighbourhoodField> Neighbourhoods;
    std::unique_ptr<TPosDeliveryPanel> Delivery;
    // The table, comanda, seller, identification and sale-date fields, the keep and return boxes.
    std::unique_ptr<TPosHeaderFields> HeaderFields;
    void suiDBEdit1Enter(TObject* Sender);
    void suiDBEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit1Exit(TObject* Sender);
    // The customer search as a dialog of the screen: the chosen customer's code (below 1: none)
    // and name.
    std::pair<int, QString> SearchCustomer();
    // The neighbourhood chosen in the delivery panel: the sale's, and its delivery fee asked.
    void NeighbourhoodChosen(const cadVendaMercadoCabecalho::TNeighbourhood& chosen);
    // Stays (true) when a snack bar's delivery, counter or web sale has unprinted lines and the
    // operator does not want to leave it.
    bool VerificaSeFoiImpresso();

    // ---- Customer identification and merge ----------------------------------------------
    // FlatButton3 (by name) and FlatButton2Digital (by fingerprint), the customer and the limit.
    std::unique_ptr<TPosIdentification> Identification;
    TLabel* Label19; // "LIMITE: "
    // The credit question for the line being inserted (Consultaredito) or for an amount about to be
    // added (a line, a whole kit); true when it fits or a supervisor allowed it.
    bool Consultaredito();
    bool CreditAllows(rtl::Currency pending);
    // Merges the newest open bill of the customer (or, with UnifyByComanda, of the comanda)
    // into the current bill.
    void Unifica(qint64 key);
    // The identified customer becomes the one the open-sale search looks for, which is run again;
    // an armed merge takes the customer's bill instead (true: merged, nothing else to do).
    bool TakeIdentifiedCustomer(int code);
    // The folder of the customers' fingerprint index (the data folder, under the data root).
    QString FingerprintIndexFolder() const;

    // ---- Keyboard commands (cadVendaMercadoUTeclas.cpp, ...UCancela.cpp) ------------------
    // The left panel's letter buttons: F, G, M (and the hidden one), S, D, C, I, U and Z.
    TSpeedButton *FlatButton13, *FlatButton11, *FlatButton15, *FlatButton25, *FlatButton16, *FlatButton36,
        *FlatButton12, *FlatButton14, *FlatButton37, *FlatButton24;
    // The key handlers and the side buttons standing for keys, as a view of their own.
    std::shared_ptr<TPosCommandBar> Commands;
    // The cash movement, the printer settings, the operator's change and the receivables.
    std::shared_ptr<TPosRegisterCommands> RegisterCommands;
    // The sale's close and its payment in part.
    std::shared_ptr<TPosCloseCommands> CloseCommands;
    // Makes the views of the commands: the command bar over the side buttons, the cancellations,
    // the register commands and the sale's close.
    void WireKeyButtons();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, QChar& Key);
    // A question of the screen answered "Sim" ("Não" is the answer a stray Enter gives).
    bool Confirm(const QString& text);
    // What the screen's views ask of it alike.
    TPosScreenCalls ScreenCalls();
    // The right of the logged user (a USUARIOS column "S"), else the supervisor keypad; false
    // when refused.
    bool Direito(const QString& right, const QString& title);
    // The master password unless the user has the right (empty: always asked); a wrong one
    // shows the stop dialog "SENHA INVÁLIDA!". False when not granted.
    bool SenhaMaster(const QString& right = QString());
    // Opens a screen of the main window's registry; false, with the notice that it is not
    // available yet, when it is not registered.
    bool AbreTela(const QString& screenClass, const QString& caption);
    // The sale's and its lines' cancellations, as a view of their own.
    std::shared_ptr<TPosCancellation> Cancellation;
    void CreateCancellation();
    // The next sale shown after a cancel, with its focus (the screen closes after a stock count).
    void ShowAfterCancel();
    // The database part of the cancel: the stock back (or out again for a return) and the sale
    // row's marks in one transaction. False, with nothing written, when the sale was already
    // cancelled. Raises (all rolled back) on failure.
    bool GravaCancelamento(int sale, const QString& reason, bool returnSale);
    void PesquisaProduto();
    void TabelaPreco();
    void UnificaMesas();
    void AbreGaveta();
    // F6: the payment of a part of the sale.
    void RecebimentoParcial();
    void ImprimeFichas();
    void MapaMesas();
    // "&Transf": the transfer form for the current sale; true when it saved.
    bool TransfereMesa();
    // The transfer's destination sale, created with the new-sale defaults (in the caller's
    // transaction); the screen's sale row stays on the current sale.

    // ---- Dialogs -------------------------------------------------------------------------
    // Marks a modal dialog of the screen for its lifetime: DialogOpen set and Enter as Tab back
    // on; at its end both are restored and a closing signal that came meanwhile is handled.
    class TDialogMark {
    public:
        explicit TDialogMark(TcadVendaMercadoF& form);
        ~TDialogMark();
        TDialogMark(const TDialogMark&) = delete;
        TDialogMark& operator=(const TDialogMark&) = delete;

    private:
        TcadVendaMercadoF& form_;
        bool wasOpen_, keepEnter_;
    };
    // A message dialog of the screen, under its mark: the answer.
    TModalResult ShowDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons = {mbOK},
                            const QString& caption = QString(), const QMap<TMsgDlgBtn, QString>& buttonCaptions = {},
                            int defaultButton = -1);

    // What an order ticket prints of the screen.
    cadImprimeFichaRules::TScreenTexts TicketTexts() const;

    // The company and station values the screen reads often.
    QString Empresa(const QString& column) const;
    QString Station(const QString& column) const;
    QString UserRight(const QString& column) const; // the logged user's column, empty without one
    int StationEcf() const;
    QString CashNumber() const; // the register number, "1" when empty
    QString LineOfBusiness() const { return Empresa(QStringLiteral("EMPRESA_RAMOATIVIDADE")); }
    bool Numbered() const { return Empresa(QStringLiteral("PDVNUMERADO")) == QLatin1String("S"); }
    bool TableFieldVisible() const;

    // The lines a routine stored: the sale's totals, the line dataset and the list follow its
    // result, with nothing read again; a new line goes last.
    void ShowStoredLines(const SaleLines::TLineResult& result);
    // The company's settings of a line, from the company row the screen holds.
    SaleLines::TSaleSettings LineSettings();
    SaleLines::TStationContext LineStation();

    // ---- Tables panel, parking, sale kind and delivery (cadVendaMercadoUMesas.cpp) ----------
    std::unique_ptr<TPosTablesPanel> Tables; // the table buttons, at the right edge
    TImage* Image4 = nullptr;                // shown while the panel is hidden
    TDBCheckBox* DBCheckBox1 = nullptr;      // "Avisar que tem bebida" (VENDA_BEBIDA)
    TSpeedButton* FlatButton27 = nullptr;    // hidden touch button
    // Parks the current sale under its number ("/" and the parking button) and starts the next.
    void apertabarra();
    // The next delivery number for the current sale (stored under the numbering lock).
    void peganumeroentrega();
    // A table typed for the current sale, as if in the table field; false without a sale.
    bool TakeTable(int table);
    void CheckBoxConferirMesasMouseUp(TObject* Sender);
    void Label1DblClick(TObject* Sender);
    // The focus after a table operation: the table field when only tables are sold and none is
    // typed, else (toSeller) an empty seller field, else the code field.
    void TablesFocusRule(bool toSeller = false);
    void FocusTableField(); // the table field, the code and quantity fields white
    void FocusAfterLoad(cadVendaMercadoRules::TLoadFocus focus);
    void tbVendaMercadoAfterEdit(TDataSet* DataSet);
    void FormActivate(TObject* Sender);
    // After a line was stored: a provisional delivery number is tested again, the change of a
    // delivery computed and stored.
    void AfterDeliveryLine();
    // A sale with lines not yet closed is on the screen.
    bool SaleInProgress() const;

protected:
    // The window's close (Alt+F4, its close box) with a sale in progress asks first.
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateTableComponents();
    void WireTables();
    void PlaceTablesPanel();
    void CreateComponents();
    void Wire();
    void CreateFieldComponents();
    // The columns into the sale row (put in edit first), in their order.
    void SetSaleColumns(const QList<std::pair<QString, QVariant>>& columns);
    // The current sale searched again (by its number when one is given) and its lines listed.
    void ReloadSale(int sale = 0);
    void ShowOpenRegister(); // the status and the totals of a sale without lines
    // The status line in its colour (white text on red, black on any other), with the caption when
    // one is given.
    void ShowStatus(TColor color, const std::optional<QString>& caption = std::nullopt);
    // The sale's lines, the totals and the status line, as a view of their own.
    TPosSaleList& SaleList();
    void ClearCode();
    void HandleSignals();
    void CancelPendingLine();
    void CreateReceiptComponents();
    void CreateServiceComponents();
    // The store of the sale row that gives it its service number: open from the before-post
    // (the number's row locked) to the after-post.
    std::unique_ptr<TTransactionGuard> serviceNumberStore_;
    bool insertingSale_ = false;
    bool lineStoreOpen_ = false;
    bool kitOpen_ = false;
    // The header's columns its own post writes (date when none, user, station, table group); a
    // `dated` row takes no date.
    QList<std::pair<QString, QVariant>> HeaderPostColumns() const;
    QList<std::pair<QString, QVariant>> HeaderPostColumns(bool dated) const;
    // A new sale's columns as its insert gives them (the defaults, station, user and date), and
    // with what its post adds: read from the screen, for a sale written without the dataset.
    QList<std::pair<QString, QVariant>> NewSaleColumns() const;
    QList<std::pair<QString, QVariant>> NewSaleHeader() const;
    // The header's columns a line writes in its transaction: those of its post when the header
    // was open (`posted`) with the cashier's changes (`edited`), and the service number of the
    // first paying line; `out` takes them.
    struct THeaderWrite {
        QList<std::pair<QString, QVariant>> Columns;
    };
    std::function<QList<std::pair<QString, QVariant>>(TDatabase&, const SaleLines::TSaleTotals&)>
    HeaderColumnsAfterLine(bool posted, const QList<std::pair<QString, QVariant>>& edited, THeaderWrite& out) const;
    void ShowServiceNumber();
    // The plan of the line PrepareLine prepared (its questions asked), for the routine.
    std::shared_ptr<SaleLines::TLinePlan> linePlan_;
    // The clock as PrepareLine read it once for the line: its start, its day's promotions.
    QDateTime lineClock_;
    // The entry of the line being rung up (set for the length of its post).
    std::optional<TLineEntry> lineEntry_;
    // The line being rung up, from its code's entry until its routine stores it or it is dropped.
    std::shared_ptr<TPosRungLine> rungLine_;
    std::shared_ptr<TPosEntryFields> entry_;
    std::shared_ptr<TPosLineQuestions> questions_;
    std::shared_ptr<TPosSaleList> saleList_;
    std::shared_ptr<SaleLines::TAnswers> lineAnswers_; // what the cashier answered for the line being posted
    bool posLineFailed_ = false;
    // Where each setting was found in the wide company and station rows, read many times a line.
    mutable QHash<QString, int> empresaAt_, stationAt_;
    int hookPosCode_ = 0;
};

extern TcadVendaMercadoF* cadVendaMercadoF;

namespace cadVendaMercado {
// Registers the screen with the main window: "F9 - Venda PDV" and the closing-signal hook.
void RegisterScreens();
// Frees an earlier instance, creates the screen, shows it modally and frees it.
void OpenModal(QWidget* owner);
// The stock count's losses: an earlier instance freed, the screen shown (not modally) in its
// stock-count mode for losses and started at once; when its open loss sale is not marked yet,
// one line per count row (its CODIGO, quantity 1) and the sale marked with the last row's
// CONFERENCIA_CODIGO. The screen stays up for the operator.
TcadVendaMercadoF* PostLosses(TDataSet& countRows);
// The credit top-up, the neighbourhoods and the material depots in the main window's registry.
void RegisterCreditAndDeliveryAreas();
} // namespace cadVendaMercado
