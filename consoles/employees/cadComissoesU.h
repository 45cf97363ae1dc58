#pragma once
// The employee expenses and commissions "Despesas": the entries of the registry's current
// employee for a period, summed against the salary into what is still to be received; a new
// entry of an employee set up for it also becomes a payable.

#include "consoles/employees/cadComissoesRules.h"
#include "platform/vcl/Forms.h"

#include <array>
#include <functional>
#include <vector>

class TcadComissoesF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadComissoesF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadComissoesF() override;

    // The employee the screen works on, read whenever it is needed: the open registry's current
    // employee unless a caller sets another source.
    struct TEmployee {
        int Code = 0;
        QString Name;
        rtl::Currency Salary;
    };
    std::function<TEmployee()> EmployeeSource;

    TQuery* qryComissoes; // the period's entries
    TDataSource* dsComissoes;
    TTable* tbEventos; // the payroll events of the entry's "Tipo"

    TRadioGroup* rgTipo;       // " Tipo* "
    TMaskEdit* edtEmissao;     // "Data Emissão*"
    TMaskEdit* edtComissao;    // "Data Comissão*"
    TComboBox* cbDepartamento; // "Departamento*"
    TButton* btnNovoDepartamento;
    std::array<TLabel*, cadComissoesRules::kSlotCount> lblSlot;
    std::array<TMaskEdit*, cadComissoesRules::kSlotCount> edtSlot;
    TComboBox* cbTipo; // "Tipo": PAGAR, DESCONTAR
    TLabel* lblDescricao;
    TEdit* edtDescricao;    // "Descrição da Despesas*" ("Provento*")
    TButton* btnNovoEvento; // the second "&Novo", for PROVENTOS
    TComboBox* cbPago;      // "Pago"
    TEdit* edtOs;           // "OS"
    TComboBox* cbCliente;
    TComboBox* cbChassis;
    TPanel* pnlValores;   // the value line
    TPanel* pnlDescricao; // "Tipo" and the description line

    TMaskEdit* edtDe;  // "Período"
    TMaskEdit* edtAte; // "a"
    TButton* btnOK;
    TEdit* edtPagar;
    TEdit* edtDescontar;
    TEdit* edtSalario;
    TEdit* edtTotal;
    TEdit* edtReceber; // "A Receber:"

    TDBGrid* DBGrid1;
    TPopupMenu* pmLista;
    TMenuItem* miImprimir; // "&Imprimir p/ Assinar"

    TButton* btnCadastrar; // "F2 - Cadastrar"
    TButton* btnAlterar;   // "F3 - Alterar"
    TButton* btnSalvar;    // "F4 - Salvar"
    TButton* btnCancelar;  // "F5 - Cancelar"
    TButton* btnExcluir;   // "F6 - Excluir"
    TButton* btnRelatorio; // "F7 - Rel.Comissão"
    TButton* btnPagar;     // "F8 - Contas a Pagar"
    TButton* btnPagamento; // "F9 - Lançar Pagamento"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void btnCadastrarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnRelatorioClick(TObject* Sender);
    void btnPagarClick(TObject* Sender);
    void btnPagamentoClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnNovoDepartamentoClick(TObject* Sender);
    void btnNovoEventoClick(TObject* Sender);
    void rgTipoClick(TObject* Sender);
    void rgTipoEnter(TObject* Sender);
    void edtSlotEnter(int slot);
    void edtSlotExit(int slot);
    void edtSlotKeyDown(int slot, Word& Key);
    void edtEmissaoEnter(TObject* Sender);
    void edtEmissaoExit(TObject* Sender);
    void edtDeExit(TObject* Sender);
    void edtDescricaoEnter(TObject* Sender);
    void cbTipoChange(TObject* Sender);
    void cbClienteChange(TObject* Sender);
    void miImprimirClick(TObject* Sender);

    bool Editing() const { return model_.Editing; }
    const cadComissoesRules::TEntryModel& Model() const { return model_; }
    // The row the list stands on; 0 when empty.
    int CurrentCode() const;
    // The totals last shown.
    const cadComissoesRules::TTotals& Totals() const { return totals_; }

private:
    TEmployee Employee() const;
    void OpenScreen(const QString& screenClass, const QString& caption);
    void OpenList(int position = 0);
    void ShowCurrent();
    void ShowModel();
    void ShowLayout(cadComissoesRules::TKind kind);
    void ShowTotals();
    void Collect();
    void Lock(bool locked);
    void Buttons(bool editing);
    void LoadDepartments();
    void LoadCustomers();
    void LoadFleet(int customer);
    void StartSettlementEntry();
    bool ParsePeriod(rtl::TDateTime& first, rtl::TDateTime& last) const;
    TDatabase* db_;
    cadComissoesRules::TEntryModel model_;
    cadComissoesRules::TTotals totals_;
    std::vector<int> departments_, customers_, fleet_;
    rtl::TDateTime emissaoOnEnter_ = 0;
    bool showing_ = false; // the fields are being filled from the model
    bool inLookup_ = false;
    std::vector<TControl*> fields_;
};

extern TcadComissoesF* cadComissoesF;
