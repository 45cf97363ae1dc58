#pragma once
// "Contas a Pagar": the payables console. The filter panel builds a ConsultaPagarRules::TFiltro;
// the listing and its totals come from those rules, the colours, the selection sum, the layout
// file and the export from ConsultaPagarGridRules.

#include "finance/payables/ChequesPagarRules.h"
#include "finance/payables/PagarDesfazerRules.h"
#include "finance/payables/cadConsultaPagarGridRules.h"
#include "finance/payables/cadConsultaPagarRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class TQuickRep;

class TcadConsultaPagarF : public TForm {
public:
    explicit TcadConsultaPagarF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadConsultaPagarF() override;

    // Public state: set by the openers, read by the screens that reach the open console.
    QString EmployeeNameFilter;
    QString PaymentCodeFilter;
    bool SalaryEntryMode = false;
    rtl::Currency SalaryAmount;
    rtl::Currency SalaryDate;
    int SalaryEmployeeCode = 0;
    bool FilterOnShow = false;
    bool OpenedFromSale = false;
    bool ReopenRequested = false;
    int CreditorFilterCode = -1;
    int VehicleFilterCode = -1;
    int CompanyFilter = -1;
    QString SortColumn;
    QString SavedSortColumn;
    QString ChequeSortColumn;
    int CurrencyCount = 0;
    QStringList GruposEscolhidos; // the group chooser's names
    rtl::TDateTime Hoje = 0;      // 0: the current date
    QString ProgramFolder;        // where colunaspagar.ini lives; the data module's when empty
    QString ExportFolder;         // where the sheet is written; the temporary folder when empty

    // The grid and the listing.
    TDBGrid* suiDBGrid1;
    TQuery* qryReceber;
    TDataSource* dsReceber;
    TPanel* Panel4; // the cheques' place below the grid
    TPopupMenu* suiPopupMenu1;
    QMap<QString, TMenuItem*> ItensMenu; // by caption

    // The filter panel.
    TMaskEdit* suiMaskEdit5; // first date
    TMaskEdit* suiMaskEdit6; // second date
    TMonthCalendar* MonthCalendar1;
    TRadioButton *rbConta, *rbVencimento, *rbPagamento, *rbExclusao;
    TGroupBox* gbFiltrarParcelas;
    TCheckBox *cbPagas, *cbAPagar, *cbVencidas, *cbAVencer;
    TRadioButton *rbMostraOrc, *rbSomenteOrc, *rbNaoMostrar;
    TRadioGroup* suiRadioGroup3; // " Exclusão "
    TEdit* edtNF;                // "NF/Nr.Cheque*"
    TEdit* edtRecibo;
    TCheckBox *suiCheckBox6, *suiCheckBox16, *cbDespesa; // "Cheques", "Contas", "Despesa"
    TEdit *edtValor1, *edtValor2;
    TCheckBox* cbTodosValor;
    TEdit* edtFornecedor;
    TCheckBox* cbTodosFornecedor;
    TEdit* suiEdit20; // "&Empresa"
    TEdit* edtDescricao;
    TEdit* edtVeiculo;
    TCheckBox* cbTodosVeiculo;
    // The lists, each starting with "TODOS" and with its own "Todos" box and codes.
    struct TLista {
        TComboBox* Lista = nullptr;
        TCheckBox* Todos = nullptr;
        QList<int> Codigos; // parallel to the entries; -1 for "TODOS"
        std::optional<int> Codigo() const;
        QString Texto() const; // empty for "TODOS"
    };
    TLista lstFuncionarios, lstDepartamentos, lstGrupos, lstUsuarios;
    TComboBox* cbxBanco;     // "Banco"
    TComboBox* cbxMovCheque; // "Tipo de Movimentação de Cheque"
    TButton* suiButton13;    // "&Filtrar"
    TButton* suiButton1;     // "&Lançar"
    TButton* suiButton3;     // "&Visualizar"
    TButton* zerar;          // "&Zerar Filtro"
    TButton* suiButton4;     // "Moedas"
    TCheckBox *cbImprimirFornec, *cbAgruparFornec, *cbImprimirGrupo, *cbImprimirDescricao, *cbAgruparPlano,
        *cbOrdenarValor, *suiCheckBox17;

    // The totals panel.
    TLabel *lblTotalContas, *lblSomaParcelas, *lblJuros, *lblDescontos, *lblPagas, *lblAPagar, *lblCartaoCred,
        *lblCartaoDeb, *lblTotCartao;
    TEdit* suiEdit6; // "Selecionados:"
    TProgressBar* ProgressBar1;
    TButton* btnExportar;
    TTimer* Timer1; // the selection sum
    int SomasFeitas = 0;

    ConsultaPagarRules::TFiltro Filtro() const;
    void Filtrar();
    void ZerarFiltro();
    void Visualizar();
    void Soma();
    void SelecionarTodos();
    // "&Baixar Parcela" and, on a settled row, "Alterar Bai&xa": the selection handed to the
    // payable settlement.
    void BaixarParcela();
    void AlterarBaixa();
    // "&Excluir" (also Delete on the grid) and "&Desfazer Pagamento" on the selection.
    void Excluir();
    void DesfazerPagamento();
    // "&Lançar" (and "Lançar Conta a Pagar"): the entry form in payable mode.
    void Lancar();
    // "Alterar &Informações", "Alterar Vencimento" and the double click on a row
    // (cadConsultaPagarAlterar.cpp).
    void AlterarInformacoes();
    void AlterarVencimento();
    void AbrirOrigem();
    // The entries on settled instalments, the receipts and the renegotiation
    // (cadConsultaPagarRecibo.cpp).
    void AlterarDataBaixa();
    void ImprimirRecibo();
    void DesfazerRecibo();
    void Reparcelar();
    void DesfazerReparcelamento();
    void VerCadastro();
    void VisualizarCheques();
    // The selected rows (0-based, in the grid's order), or the cursor row when none is selected.
    std::vector<int> Selecao() const;
    // The logged user's right `coluna` of USUARIOS, else the supervisor keypad with `titulo`;
    // false when refused. Leaves the authorising user set (the logged user without the keypad).
    bool Direito(const QString& coluna, const QString& titulo);
    void TitleClick(const QString& field);
    void Zoom(int delta);
    int FontSize() const;
    void ReordenarColunas();
    // False with the message shown when the file cannot be written.
    bool Exportar();
    QString LayoutFile() const;
    QString ExportFile() const;
    // The colours and the icon of a listed row (0-based).
    ConsultaPagarGridRules::TCor CorDaLinha(int recIndex, bool selecionada) const;
    bool IconeUltimaParcela(int recIndex) const;

    // ---- The company cheque panel (cadConsultaPagarCheques.cpp) -------------------------
    TDBGrid* suiDBGrid2;
    TQuery* qryCheques;
    TDataSource* dsCheque;
    TEdit *FlatEdit23, *FlatEdit2; // "Quantidade:", "Total:"
    TPopupMenu* suiPopupMenu2;
    TMenuItem* ItensCheque[ChequesPagarRules::eEntryCount];
    TCheckBox *suiCheckBox15, *suiCheckBox19; // the "Todos" of "Banco" and of the movement type
    TButton* suiButton9;                      // "Ocultar Filtro >"
    TPanel* pnlFiltro;
    TButton* btnSelecionarGrupos;
    TCheckBox* cbTodosGrupos;
    TLabel* lblGrupos;
    ChequesPagarRules::TBusca BuscaCheques; // the statement of the last cheque list
    std::function<rtl::TDateTime()> Clock;  // now; the system clock when empty
    ChequesPagarRules::TFiltro FiltroCheques() const;
    // Closes and reopens the cheque list, then its count, total and place.
    void FiltrarCheques();
    void ChequesAfterOpen();
    void ColocaPainelCheques();
    ChequesPagarRules::TMenu MenuCheques() const;
    void PrepararMenuCheques();
    void AcaoCheque(ChequesPagarRules::TEntry e);
    void ChequeTitleClick(const QString& field);
    ChequesPagarRules::TCor CorDoCheque(int recIndex, bool selecionada) const;
    // The rows the user selected, or the current one.
    QList<ChequesPagarRules::TListado> ChequesSelecionados() const;
    void SelecionarGrupos();

    // ---- Reports (cadConsultaPagarRelatorios.cpp) ----------------------------------------
    TPopupMenu* suiPopupMenu3; // "Relatório de Contas" / "Relatório de Cheques"
    // How a built report is shown; the preview window when empty.
    std::function<void(TQuickRep& report)> ShowReport;
    void RelatorioContas();
    void RelatorioCheques();

private:
    TDatabase* db_;
    bool filling_ = false;
    ConsultaPagarRules::TBusca busca_;

    void FormShow();
    void FormClose();
    void abretabelas();
    void BuildMenu();
    void PrepararMenu();
    QList<PagarDesfazerRules::TLinha> LinhasSelecionadas();
    PagarDesfazerRules::TLinha Linha(int rec) const;
    PagarDesfazerRules::TOperador Operador() const;
    void LigaAcoes();    // the handlers of the entries above
    void PreparaAcoes(); // their state as the menu opens
    void AplicaLayout();
    void GravaLayout();
    void SetFonts(int size);
    void PintaTitulos(const QString& sorted);
    void IniciaSoma(int ms);
    void MostraTotais(const ConsultaPagarRules::TPainel& p);
    void LimpaTotais();
    void EscolheFornecedor();
    void EscolheVeiculo();
    void EscolheEmpresa();
    void MontaPainelCheques();
    rtl::TDateTime Today() const;
    rtl::TDateTime Agora() const;
};

extern TcadConsultaPagarF* cadConsultaPagarF;

namespace cadConsultaPagarU {
// Registers the console with the main window ("TcadConsultaPagarF").
void RegisterScreen();
} // namespace cadConsultaPagarU
