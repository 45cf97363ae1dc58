#pragma once
// "Pesquisa de OS": the service orders under filters, and every action on the selected one:
// open, view, edit, close, cancel, delete, print, mark as printed and export. The statement and
// the deletion are pesqOSRules'; the view, the prints and the export are reached through the main
// window's registry and stay disabled until they are registered.

#include "platform/vcl/Forms.h"
#include "services/orders/OSExportRules.h"
#include "services/orders/OSTelas.h"
#include "services/orders/OSTicketRules.h"
#include "services/orders/pesqOSRules.h"

class TpesqOSF : public TForm {
public:
    // db: the main data module's when null. Rights, line of business and user come from the main
    // data module when there is one; a caller may set them before showing.
    explicit TpesqOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqOSF() override;

    pesqOSRules::TRights Rights;
    bool MayExcludeReceivables = false; // EXCLUIR_RECEBER
    QString LineOfBusiness;
    int UserCode = 0;
    bool AutoPrintOpening = false; // OS_AUTOIMP_ABERTURA 'S'
    QString UserName;
    OSTicketRules::TStation Station; // the receipt printer of the tickets
    OSTicketRules::TCompany Company;
    OSExportRules::TTaxDefaults Tax; // the export's CFOP and CST
    int Department = 0;              // the export's COD_DEPARTAMENTO: the data module's department row

    bool CancelMode = false; // while the closing screen runs in cancel mode
    QString SortColumn = pesqOSRules::DefaultSortColumn();
    int ExportTargetSale = 0;
    int PrintCopies = 1; // the sheet F9 asks for

    TQuery* qryOS;
    TDataSource* dsOS;
    // The current row's instalments (by its NOTA_FISCAL, in due-date order), as the progress sheet
    // reads them.
    TTable* tbReceber;
    TDataSource* dsReceber;
    TLabel* lblF2;
    TEdit* suiNumberEdit1; // "F5 - Filtrar OS Nº:"
    TLabel* lblTexto;
    TEdit* suiEdit1;
    TButton* btnFiltrar;
    TCheckBox *chkAbertas, *chkEncerradas, *chkCanceladas, *chkTodas;
    TMaskEdit *edtData1, *edtData2;
    TComboBox* cbDepartamento;
    TRadioButton *rbIniciaCom, *rbContenha;
    TCheckBox *chkIncremental, *chkCrescente;
    TTimer* Timer1;
    TDBGrid* suiDBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem *miImpresso, *miNaoImpresso;
    TPopupMenu* PopupMenu2; // F9
    TMenuItem *mi1Via, *mi2Vias, *miMeiaFolha;
    TButton *btnAbrir, *btnVer, *btnAlterar, *btnEncerrar, *btnCancelar, *btnExcluir;
    TButton *btnImprVazia, *btnImprOS, *btnImprEncerramento, *btnImprTodas, *btnExportar;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Pesquisa();
    void RowChanged();
    void TitleClick(const QString& field);
    void StateBoxClick(TCheckBox* box);
    void TodasClick();
    void Data1Exit();
    void Data2Exit();
    void btnAbrirClick();
    void btnAlterarClick();
    void btnEncerrarClick(bool cancel);
    void btnExcluirClick();
    void Marcar(bool printed);
    // Fills the request the screens opened by name read: the current order, the copies F9 asks
    // for and, for the progress sheet, the order's receivables.
    void HandOver(bool withInstalments);
    void OpenRegistered(const QString& screen);
    void PrintOpening(int copies);
    // F10: the opening ticket on the station's receipt printer, else the progress sheet.
    void btnImprOSClick();
    // F11, F12: the payment receipt on the station's receipt printer, else the closing document.
    void btnImprEncerramentoClick(TButton* button);
    // "Exportar p/ NotaFiscal": the order's parts into its pending sale (ExportTargetSale), which
    // the sale screen then opens.
    void ExportarNotaFiscal();
    // The current order's ticket: the station, the company, the row, now, the user.
    OSTicketRules::TTicket Ticket() const;

    int CurrentOrder() const; // 0 when none
    QString LastSql;          // the statement of the last search

private:
    pesqOSRules::TFilter Filter() const;
    void LoadDepartments();
    void Apply(const pesqOSRules::TButtons& b);
    void Locate(int nrOs);
    TDatabase* db_;
    pesqOSRules::TButtons buttons_;
    QList<int> departments_;
    bool busy_ = false;
};

extern TpesqOSF* pesqOSF;

namespace pesqOSU {
// The main window's "O.S." entry.
void RegisterScreens();
} // namespace pesqOSU
