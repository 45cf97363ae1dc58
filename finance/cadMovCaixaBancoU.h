#pragma once
// "Movimentação de Caixa Banco": one movement of a company bank account entered ("ENTRADA",
// "SAIDA": a loop of new rows) or changed ("ALTERA"), with the employee advance and the copy
// into the cash. What the console passes comes in the opener's fields; what is written is
// MovBancoRules::SaveMovement.

#include "finance/cash/MovBancoRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace cadMovCaixaBancoU {
// The chart of accounts comes with the payables: the screen registered under this class name
// reads SearchText and leaves the entry chosen with Enter (AccountCode 0: none) and its text.
inline const QString kPlanoContasScreen = QStringLiteral("TcadPlanodeContasF");
struct TPlanoContas {
    QString SearchText;
    int AccountCode = 0;
    QString AccountText;
};
TPlanoContas& PlanoContasHandOver();
} // namespace cadMovCaixaBancoU

class TcadMovCaixaBancoF : public TForm {
public:
    explicit TcadMovCaixaBancoF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener (the console) ---------------------------------------------------
    QString Mode;                    // "ENTRADA", "SAIDA", "ALTERA"; empty: the main window's MovementMode
    std::optional<int> Conta;        // the bank tab's account; none: "TODOS"
    rtl::TDateTime ConsoleDay = 0;   // the bank tab's calendar day
    int CodCaixaBanco = 0;           // the row changed in "ALTERA"
    MovBancoRules::TEstacao Station; // the registers of the station
    std::function<rtl::TDateTime()> Clock;
    std::function<void()> RefreshListing; // rebuilds the console's bank listing after each save
    int CustomerCode = -1;                // "Clientes / Fornecedor": -1 when none
    int AccountPlanCode = 0;              // "Plano de Contas": -1 text cleared, 0 nothing chosen
    // The installation's company whose exits need a chart-of-accounts entry (read at show).
    bool RequirePlan = false;
    // The lookups: the typed text in, the chosen code and its text out. The customer lookup by
    // default; the chart of accounts only once its screen is registered (the field stays
    // disabled without one).
    using TLookup = std::function<std::pair<int, QString>(const QString& typed)>;
    TLookup CustomerLookup;
    TLookup AccountPlanLookup;

    // ---- Components ------------------------------------------------------------------------
    TMaskEdit* edtData; // "Data*"
    TEdit* edtDoc;      // "Doc."
    TEdit* edtDescricao;
    TComboBox* cbES; // "E/S"
    TEdit* edtValor;
    TLabel* lblForma;
    TComboBox* cbForma;
    TComboBox* cbGrupo;
    TComboBox* cbUsuario;
    TComboBox* cbDepartamento;
    TComboBox* cbFuncionario; // "Vale Funcionário"
    TEdit* edtCliente;        // "Clientes / Fornecedor"
    TEdit* edtPlano;          // "Plano de Contas" (disabled until the chart is registered)
    TCheckBox* chkReplicar;   // "Replicar caixa"
    TButton* btnSalvar;       // "&Salvar"
    TButton *btnNovoGrupo, *btnNovoDepartamento, *btnNovoFuncionario;

    void FormShow(TObject* Sender);
    void inicia();
    void cbESChange(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edtClienteChange(TObject* Sender);
    void edtPlanoChange(TObject* Sender);

    MovBancoRules::TKind Kind() const { return kind_; }
    std::optional<int> ChosenUser() const;
    QString LastRefusal; // the last save's refusal, as shown

private:
    void Build();
    void FillLists();
    rtl::TDateTime Now() const;
    rtl::Currency Amount() const;
    void SetAmount(rtl::Currency v);
    MovBancoRules::TMovement Read() const;
    void RunLookup(TEdit* field, const TLookup& lookup, int& code);

    TDatabase* db_;
    MovBancoRules::TKind kind_ = MovBancoRules::TKind::Entrada;
    bool debit_ = false;
    QList<int> userCodes_, groupCodes_, departmentCodes_, employeeCodes_;
    std::optional<int> storedUser_;
    bool lookingUp_ = false; // a lookup's answer written into its field runs no lookup again
};
