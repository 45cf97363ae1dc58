#pragma once
// "Locação de Máquinas": the one screen of machine rentals. The header (form number with its
// block and use checks, day, customer with the debt check, department, remarks), the line entry
// with its calculations and commissions, the list of lines, opening, searching and deleting
// rentals. What it reads and computes without widgets is cadLocacaoRules'; the block screen and
// the sales browser are reached through the main window's registry.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "services/orders/OSExportRules.h"

#include <QDate>

#include <functional>

namespace cadLocacaoRules {
struct TDriver;
struct THeaderEntry;
struct TRefusal;
struct TLineSave;
} // namespace cadLocacaoRules
namespace LocacaoRules {
struct TLine;
} // namespace LocacaoRules

class TcadLocacaoF : public TForm {
public:
    explicit TcadLocacaoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadLocacaoF() override;

    // The rental an opener wants shown (its LOCACAO_CODIGO), set before the show; 0: none.
    int RentalToOpen = 0;

    // The logged user, from the main data module when there is one; a caller may set them.
    int UserCode = 0;
    bool Supervisor = false;
    bool MayReceive = false;           // RECEBER
    bool MayDeleteReceivables = false; // EXCLUIR_RECEBER
    bool ControlInForce = false;       // form-number blocks exist
    QDate Today;                       // empty: the current date
    // The company's CFOP and CST pairs and the department of the main data module's list, for
    // the copy into an NF-e quote.
    OSExportRules::TTaxDefaults Tax;
    int QuoteDepartment = 0;

    // ---- Screen state ----
    bool NewRental = true;
    int RentalKey = 0; // the rental shown; 0 while a new one is not saved
    int CustomerCode = -1, SellerCode = -1, DepartmentCode = -1;
    QString CustomerTaxId, CustomerRemarks;
    rtl::Currency MonthlyLimit{};
    int BlockKey = -1, BlockDriver = -1;
    QString BlockDriverName;
    bool FormRed = true; // status line 2 in red: the saves refuse
    // The line entry.
    int ProductCode = -1, OriginCode = -1, DriverCode = -1, VehicleCode = -1;
    int LineKey = 0;
    bool ChangingLine = false;
    bool Loading = false;
    bool DaysChanged = false;

    // ---- Header ----
    TEdit* edtOS;        // "OS*"
    TEdit* edtLetra;     // "Letra*"
    TEdit* edtNovaOS;    // "Nova OS"
    TEdit* edtNovaLetra; // "Nova Letra"
    TEdit* edtData;      // "Data*"
    TEdit* edtCliente;
    TEdit* edtDepartamento;
    TMemo* mmObsCliente; // "Observações do Cliente"
    TLabel* lblDebito;
    TLabel* lblCredito;
    TButton* btnVerDebitos; // "Ver Débitos"
    TButton* btnVerPedidos; // "Ver Pedidos"
    TPanel* pnlModo;        // the dot
    TLabel* lblModo;        // "Incluindo Registro" / "Alterando Registro"
    TLabel* lblStatus1;
    TLabel* lblStatus2;
    TPanel* pnlControleOS; // "Controle de OS"

    // ---- Line entry ----
    TEdit* edtDataItem; // "Data*"
    TComboBox* cbTipo;  // "Tipo"
    TLabel *lblEntrada, *lblSaida, *lblTempo;
    TEdit* edtEntrada;     // "Entrada"
    TEdit* edtSaida;       // "Saída"
    TEdit* edtTempo;       // "Tempo de Trabalho"
    TEdit* edtHoraDecimal; // decimal hours
    TPanel* pnlDiaria;     // "Dt.Entrada", "Dt.Saída", "Diárias"
    TEdit *edtDtEntrada, *edtDtSaida, *edtDiarias;
    TPanel* pnlHorimetro; // "Início", "Fim", "Total"
    TEdit *edtInicio, *edtFim, *edtTotalLeitura;
    TPanel* pnlProduto; // "Produto:", "Unid.", "Q.Carg.", "Capac.", "Qtde", "Origem:"
    TEdit *edtProduto, *edtUnidade, *edtCargas, *edtCapacidade, *edtQtde, *edtOrigem;
    TLabel* lblValor; // "Vlr.Hora", "Vlr.Diária", "Vlr.KM", "Vlr.Unit"
    TEdit* edtValor;
    TLabel* lblTotalItem;
    TEdit* edtTotalItem; // "Total*"
    TEdit* edtVendedor;
    TEdit* edtPcVendedor; // "Comissão (%):"
    TEdit* edtVlVendedor; // "(R$):"
    TButton* btnUltVendedor;
    TEdit* edtMotorista;
    TEdit* edtVeiculo;
    TButton* btnUltMotorista;
    TLabel* lblComissaoTipo; // "Comissão por Hora:" ...
    TEdit* edtComissaoTipo;
    TButton* btnTipoComissao;
    TEdit* edtVlComissao;   // "Comis.(R$):"
    TEdit* edtPcComissao;   // "Comissão (%):"
    TButton* btnSalvarItem; // "SALVAR"
    TButton* btnNovoItem;   // "NOVO"
    TButton* btnExcluirItem;
    TButton* btnConsultaProduto; // "Consulta Produto"
    TDBGrid* grdItens;
    TQuery* qryItens;
    TDataSource* dsItens;

    // ---- Footer ----
    TMemo* mmObs; // "OBS"
    TLabel* lblTotal;
    TLabel* lblTotalRecebido;
    TEdit* edtVencimento; // "Vencimento dia*:"
    TButton *btnNovo, *btnEditar, *btnSalvar, *btnExcluir, *btnPesquisar, *btnReceber, *btnAdicNFe, *btnNFe;

    // The rentals found for a typed form number, as "Locações Encontradas" lists them.
    TQuery* qryEncontradas;

    // ---- Screen ----
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void SetaRegistro(int rental);
    void Limpa1();
    void SetMode(bool newRental);

    // ---- Header ----
    void OSKeyPress(TEdit* number, TEdit* letter, QChar& Key);
    void edtLetraExit(TObject* Sender);
    void edtNovaOSExit(TObject* Sender);
    void edtNovaLetraExit(TObject* Sender);
    void edtDataExit(TObject* Sender);
    void ControleOS();
    void SetoMotorista();
    void edtClienteChange(TObject* Sender);
    void edtClienteExit(TObject* Sender);
    void edtDepartamentoChange(TObject* Sender);
    void VerificaDebitos();
    void btnVerDebitosClick(TObject* Sender);
    void btnVerPedidosClick(TObject* Sender);
    void pnlControleOSClick(TObject* Sender);
    void ClearCustomer();
    bool FormRefused() const { return FormRed; }

    // ---- Line entry ----
    void cbTipoChange(TObject* Sender);
    void Calcula();
    void CalculaQTDE();
    void CalculaComissao();
    void TimeKeyPress(TEdit* field, QChar& Key);
    void TimeKeyDown(TEdit* field, Word& Key);
    void DayExit(TEdit* field);
    void edtPcVendedorExit(TObject* Sender);
    void edtVlVendedorExit(TObject* Sender);
    void edtComissaoTipoExit(TObject* Sender);
    void edtVlComissaoExit(TObject* Sender);
    void edtPcComissaoExit(TObject* Sender);
    void edtValorExit(TObject* Sender);
    void edtCargasExit(TObject* Sender);
    void btnTipoComissaoClick(TObject* Sender);
    void UltimaComissaoVendedor(bool button);
    void UltimaComissaoMotorista(bool button);
    void edtVendedorChange(TObject* Sender);
    void edtMotoristaChange(TObject* Sender);
    void edtVeiculoChange(TObject* Sender);
    void edtProdutoChange(TObject* Sender);
    void edtOrigemChange(TObject* Sender);
    void VerificaHorimetro();
    void qryItemAfterScroll();
    void AbreItens();
    void btnNovoItemClick(TObject* Sender);
    void btnExcluirItemClick(TObject* Sender);
    void btnConsultaProdutoClick(TObject* Sender);
    void Limpa2();

    // ---- Saving ----
    void btnSalvarItemClick(TObject* Sender); // "SALVAR"
    void btnSalvarClick(TObject* Sender);     // "F4 - SALVAR"
    void btnReceberClick(TObject* Sender);    // "F8 - CONTAS A RECEBER"
    void btnAdicNFeClick(TObject* Sender);    // "Adic. produtos na NF-e"
    void btnNFeClick(TObject* Sender);        // " NF-e"
    void Recebidos();
    int Station = -1; // ECF_CODIGO of this station

    // The numbers of the entry fields (0 for a blank or unreadable text).
    double Number(TEdit* field) const;
    rtl::Currency Money(TEdit* field) const;
    void SetNumber(TEdit* field, double value, int decimals);
    void SetMoney(TEdit* field, rtl::Currency value);

    TDatabase* Db() const { return db_; }

private:
    void BuildHeader();
    void BuildLines();
    void BuildFooter();
    void Wire();
    void SetStatus(const QString& line1, const QString& line2, bool red);
    void SetCustomer(int code);
    void ShowDriver(int code, const QString& name);
    void TakeEmployeeVehicle(int employee);
    void SetProgrammatic(TEdit* field, const QString& text);
    // The driver's commission fields through one of the rules, and back.
    void ApplyDriver(const std::function<void(cadLocacaoRules::TDriver&)>& rule);
    QDate Hoje() const;
    cadLocacaoRules::THeaderEntry HeaderEntry() const;
    void TakeHeader(const cadLocacaoRules::THeaderEntry& h);
    LocacaoRules::TLine EntryLine() const;
    cadLocacaoRules::TLineSave LineEntry() const;
    // While the form number is refused (status line 2 in red): its message, the focus on it.
    bool FormNumberRefused();
    void Refused(const cadLocacaoRules::TRefusal& r);
    void ReadQuoteSettings(); // Tax and QuoteDepartment from the main data module
    QString Kind() const;
    int Programmatic = 0; // while above 0, the lookups' fields do not open their lookups
    TDatabase* db_;
};

extern TcadLocacaoF* cadLocacaoF;

namespace cadLocacaoU {
// The main window's "Locação".
void RegisterScreens();
} // namespace cadLocacaoU
