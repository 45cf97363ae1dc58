#pragma once
// The main data module: the database connection, the shared datasets every screen reaches for,
// and the login state of the logged user and of this station.

#include "core/DadosRules.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDatabase;
class TDataSet;
class TDataSource;
class TQuery;
class TTable;
class TZConnection;
class TZQuery;
namespace rvd {
class TRERuZuze;
}
class TField;
namespace devices {
class TRvdETQ;
class TScale;
}

class TdadosF : public DadosRules::TStationOptions {
public:
    // Builds the components and connects the database (DadosBeforeConnect reads the
    // configuration file of workingFolder, the current folder when empty), then runs
    // DataModuleCreate. A missing configuration file or a failed connection raises.
    explicit TdadosF(const QString& workingFolder = QString());
    ~TdadosF();
    TdadosF(const TdadosF&) = delete;
    TdadosF& operator=(const TdadosF&) = delete;

    // ---- Components ------------------------------------------------------------------------
    TDatabase* Dados;

    TQuery* qryEmpresa; // SELECT * FROM EMPRESA, positioned on CompanyCode
    TDataSource* dsEmpresa;
    TTable* tbContas;    // CONTAS_EMPRESAS of the company row
    TQuery* qryECF;      // this station's CAD_ECF row (:pCaixa from RegisterNumber)
    TQuery* qryUsuarios; // the rights user of the current login (:pLogin)
    // The active supervisors. Screens that ask for "a supervisor's password" call
    // LocateSupervisorPassword, which leaves this query on the supervisor whose password it is.
    TQuery* qrySenhaMaster;
    TQuery* qryCaixaAberto; // the user's open cash period; rebuilt before each open
    TQuery* qryFechamento;
    TQuery* qryDepartamentos;
    TQuery* qryMunicipios;
    TQuery* qryConsultaEstado; // :pCodIbge
    TQuery* qryPegaUF;         // :pIBGE
    TTable* tbconfiguracoes;   // CONFIGURACOES
    TTable* tbComandos;        // CAD_COMANDOS
    TTable* tbFila;            // CAD_FILA
    TQuery* qrySeqFila;        // next CAD_FILA key
    TQuery* qryNFCECaixa;      // :pCaixa
    TQuery* qryNFCE;           // :pNotafiscal
    TQuery* qryNFCEAntiga;     // :pCaixa
    TQuery* qryCadNFE;         // :pNotaFiscal, :pModelo
    TQuery* qryNF_Emissor;     // :pModelo, :pModelo2
    TQuery* qryJatem;
    TQuery* qryVenda;          // :pNotaFiscal
    TQuery* qryItensOS;        // :pPai, :pFilho
    TQuery* qryCreditoCliente; // :pCliente
    TQuery* qryCliente;
    TDataSource* dsCliente;
    TQuery* qryMaxReceber;
    TQuery* qryAutoCaixaBanco; // generator queries: NOVOID
    TQuery* qryAutoCaixa;
    TQuery* qryAutoReceber;
    TQuery* qryAutoProdutos;
    TQuery* qryAutoClientes;
    TQuery* qryAutoPromocao;
    TQuery* qryAutoUsuarios;
    TQuery* qryAutoDepPromocao;
    TQuery* qryAutoGrupo;
    TQuery* qryUpdate; // scratch statements
    TDataSource* dsUpdate;
    TQuery* qryUpdate2;
    TQuery* qryUpdate3;
    TQuery* qryUpdate4;
    TQuery* qryUpdate5;
    TQuery* qryUpdate6;
    TQuery* qryPrincipal;
    TQuery* qryEstoque;
    TTable* tbUpdate; // pending CAD_UPDATE rows
    // The mail component: SSL on, TLS off, 3 attempts, ISO 8859-1; its account comes from the
    // fiscal settings file (LoadMailSettings), and every send leaves it cleared.
    rvd::TRERuZuze* RERuZuze1;
    // The label printer component; the product labels set its model, port and resolution.
    devices::TRvdETQ* RvdETQ;
    // The scale (model Filizola, COM1, 400 ms); its readings reach RvdBAL1LePeso.
    devices::TScale* RvdBAL1;
    // The remote MySQL database and its query, connected per operation (ConfigureRemote).
    TZConnection* ZConnection1;
    TZQuery* ZQuery2;

    // ---- Login state -----------------------------------------------------------------------
    // The station options (TwoCopies, PerRegisterCash, FiscalSeries, DepartmentCode, ...) are
    // inherited from TStationOptions.
    int UserCode = 0;
    QString UserLogin;
    bool IsSupervisor = false;
    bool SeesCost = false;
    rtl::Currency MaxDiscount;
    int CompanyCode = 0;
    QString RegisterNumber;
    QString PrinterRegisterNumber;
    QString ServerName;
    QString ServerHost;
    QString ConfigFileName; // picked in the company chooser; empty: CONFIG.INI
    QString ProgramVersion;
    bool ReloginPending = false;
    bool KeepEnterKey = false;
    // The customer screen: a customer to open for change (0 = none), and the customer a
    // return-mode save handed back (-1 = none).
    int CustomerToEdit = 0;
    int SavedCustomerCode = -1;
    QString SavedCustomerName;
    // Set by the company settings around the CNAE lookup: it then reads the fiscal codes.
    bool UseFiscalCnae = false;
    bool HasServiceOrderControl = false;
    bool ServerShareOk = true;
    int InstallationId = 0;
    bool SaleOnlyRun = false;
    bool PurchaseOnlyRun = false;
    // What the document screen hands to the fiscal document manager: the kind (0 NF-e, 1 NFC-e,
    // 2 CT-e, 3 MDF-e) and the sale (-1 when none).
    int ModeloDocFiscal = 0;
    int VendaDocFiscal = -1;
    bool ModoEstadia = false;   // the sale screen was opened for a stay or rental business
                                // (the document builder's payment forms mode)
    bool ReplicationOn = false; // nothing turns it on
    // The register the settlement books its cash movements on (ECF_CODIGO), -1 when none.
    int ClosingRegister = -1;
    int AuthorisingUserCode = 0; // the supervisor who approved the last restricted action
    // Wrong keypad entries in a row at this station, and the end of the lockout they caused
    // (milliseconds since the epoch); kept here so that a new keypad does not reset them.
    int KeypadFailures = 0;
    qint64 KeypadLockedUntil = 0;
    // Inputs of Estoque, set by the caller before each call.
    QString StockSaleNumber;
    QString StockMode;
    QString StockDirection;
    QString StockLogText;
    // The point of sale's cancellation reason, written into the stock log of a cancelled line.
    QString CancelReason;
    bool StockReverse = false;

    int DocSaleNumber = 0;
    int NfceSaleNumber = 0;
    bool WeighForSaleItem = false;
    // Set by the screen that weighs: the station's BALANCA_MODELO, the sale item's quantity field,
    // and the last reading's weight (negative codes for the scale's states).
    QString ScaleModelName;
    TField* ScaleQuantityField = nullptr;
    double LastScaleWeight = 0;
    void RvdBAL1LePeso(double weight, const QString& answer);
    // The point-of-sale screen's weight handler, set while that screen lives.
    std::function<void(double weight)> PosScaleReading;

    // Fiscal and mail settings: the company whose fiscal settings were loaded last (1 for
    // "nfe.ini"), the station's NFC-e printer, and what a report's e-mail offers and how its
    // preview opens.
    int FiscalCompanyNumber = 1;
    QString NfcePrinterName;
    QString ReportEmailTo;
    QString ReportEmailSubject;
    bool PreviewWholePage = false;
    // The station's receipt printer (its system name), as the shelf label last chose it.
    QString ReceiptPrinterName;

    // The logos of "LogoMarca3" to "LogoMarca8" of nfe.ini, as the fiscal data module read them.
    QString LogoMarca[6];
    // The issue dialog's answers for the document builders (the caller sets the cancelled flag).
    bool IssueDialogCancelled = false;
    bool NoApproxTaxes = false;
    QString IssueDateTimeText, ExitDateText, IssueKeyText, IssueSeriesText;
    int IssueNumber = 0;
    // The document builder's state: the sale of the document being built (-1 none), the TXT lines
    // of the last document, and what the last build answered.
    int NotaFiscalAtual = -1;
    QStringList FiscalTxtLines;
    bool IssueDialogConfirmed = false;
    bool DiscountOnNote = false;
    bool NoFiscalProduct = false;

    QStringList NfeLogLines;
    QStringList ScratchList;
    QStringList ScratchList2;

    // ---- Routines --------------------------------------------------------------------------
    void DadosBeforeConnect(TDatabase* sender);
    void DadosAfterConnect(TDatabase* sender);
    void DataModuleCreate();

    // The folder CONFIG.INI and the other station files live in (absolute, trailing "/").
    QString WorkingFolder() const { return workingFolder_; }
    // The configuration file in use: ConfigFileName when set, else CONFIG.INI (absolute).
    QString ConfigPath() const;
    // Lines of the configuration file in use; rtl::Exception naming the file when unreadable.
    QStringList ReadConfigLines() const;

    // True when `typed` is the password of an active supervisor; qrySenhaMaster then stands on
    // that supervisor's row. Passwords are verified against their stored hashes.
    bool LocateSupervisorPassword(const QString& typed);

    // Reopens qryUsuarios for a login (the rights user).
    void OpenUsuarios(const QString& login);
    // Opens qryEmpresa when closed and positions it on CompanyCode.
    void PositionEmpresa();
    // Reopens qryECF for RegisterNumber (EConvertError when it is not a number).
    void ReopenECF();
    // Gives ZConnection1 the settings of [section] of $MIRAV_HOME/mirav.ini: Host, Port (3306
    // when absent), Database, User, Pass and CA (the CABundle setting when absent); there is no
    // built-in value. A password written there in clear is encrypted in place.
    void ConfigureRemote(const QString& section);

    // Writes the stock rows of the document StockSaleNumber into the journal and replays every
    // pending row (see DadosEstoque). Nothing when the company does not control stock. Clears
    // StockMode, StockDirection and StockReverse; a row of this call that could not be written
    // or applied raises with the database's message.
    void Estoque();

    void ApagaArquivos(const QString& folder, bool recurse, const QString& extension);
    static bool TemAtributo(int attributes, int mask);
    bool SetDwordRegistryValue(const QString& key, const QString& name, int value);

    // Dataset handlers.
    void qryUsuariosAfterOpen(TDataSet* dataSet);
    void qryECFBeforeOpen(TDataSet* dataSet);
    void qryECFAfterOpen(TDataSet* dataSet);
    void qryEmpresaAfterOpen(TDataSet* dataSet);
    void qryEmpresaAfterClose(TDataSet* dataSet);
    void qryCaixaAbertoBeforeOpen(TDataSet* dataSet);
    void qryDepartamentosAfterOpen(TDataSet* dataSet);
    void qryCadNFEBeforeOpen(TDataSet* dataSet);
    void qryCadNFEBeforePost(TDataSet* dataSet);
    void RERuZuze1AfterMailProcess();

private:
    void CreateComponents();
    void WireEvents();
    // Gives the shared controls (keyboards, report preview) what they read of this module.
    void LinkControls();
    QString workingFolder_;
    bool encryptConfigPassword_ = false; // the PASSWORD line was clear: encrypt it once connected
    struct Owned;
    std::unique_ptr<Owned> owned_;
};

// The one instance, created first at start-up.
extern TdadosF* dadosF;
