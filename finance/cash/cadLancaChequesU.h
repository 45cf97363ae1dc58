#pragma once
// "Cadastro de Cheques": one cheque typed in or corrected. Its openers prepare it with one of the
// Prepare calls below and show it modally: a new company cheque, the correction of a listed
// cheque, the read-only look at an instalment's cheque, and a cheque inside a settlement, which
// goes to the settlement's cached list and never to the database from here. The save is
// cadLancaChequesRules::Save; this form collects, asks and shows.

#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/ChequesRules.h"
#include "finance/cash/cadLancaChequesRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <optional>
#include <utility>

class TcadLancaChequesF : public TForm {
public:
    explicit TcadLancaChequesF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadLancaChequesF() override;

    // ---- The four kinds of opener ----------------------------------------------------------
    // A new company cheque (the consoles' "Lançar Chq.&Empresa").
    void PrepareNewOwnCheque(const ChequeAcoesRules::TEntryForm& f);
    // The listed cheque corrected ("Alterar Cadastro (ENTER)").
    void PrepareChange(const ChequeAcoesRules::TEntryForm& f);
    // The cheque an instalment was paid with, nearly every field locked.
    void PrepareReadOnly(int nrSeq);
    // A cheque of a settlement: its row of `list` in insert or edit state is what the form edits;
    // `empresa` is a company cheque (the account row shown and required).
    void PrepareSettlement(ChequesRules::TPendingCheques* list, bool empresa);

    // ---- State read and written by the openers and the commission dialog -------------------
    int IssuerCustomer = -1;
    int RecipientCustomer = -1;
    rtl::Currency ChosenCommissionPct;
    QString CommissionTextOnEnter;
    bool RepeatPrevious = false;
    int PreviousChequeNumber = 0;
    rtl::Currency PreviousValue;
    rtl::TDateTime PreviousPredatedDate = 0;
    int PreviousGroup = -3;
    int PreviousAccount = 0;
    bool SkipCashPosting = false;
    bool CompanyChequeMode = false;        // set from the main window's flag at show
    bool ChequeFromSettlement = false;     // likewise
    std::function<rtl::TDateTime()> Clock; // tests set it
    // The customer lookup: the typed text gives the chosen code (-1: none) and the name.
    std::function<std::pair<int, QString>(const QString& typed)> CustomerLookup;
    // The commission dialog for an employee; leaves ChosenCommissionPct set (0: none chosen).
    std::function<void(int codFuncionario)> AskCommission;
    // Presets "Emitente" and "Destinatário" without starting the lookup.
    void PresetIssuer(const QString& name);
    void PresetRecipient(const QString& name);
    cadLancaChequesRules::TSaveResult LastSave;

    // ---- Components (the names of the screen) ----------------------------------------------
    TEdit* DBEdit1;                  // "Nº Cheque*"
    TEdit* suiDBEdit1;               // "Valor*"
    TMaskEdit* suiDBEdit14;          // "Dt.Emissão"
    TMaskEdit* suiDBEdit2;           // "Dt.Predatado*"
    TComboBox* suiDBLookupComboBox3; // "Departamento*"
    TButton* suiButton19;
    TLabel* lblConta;
    TComboBox* suiComboBox5;                                  // "Conta Bancária*"
    TButton* suiButton4;                                      // "Nova"
    TComboBox* suiComboBox3;                                  // "Tipo Conta"
    TEdit *suiDBEdit6, *suiDBEdit5, *suiDBEdit8, *suiDBEdit7; // agency, digit, account, digit
    TComboBox* suiDBLookupComboBox1;                          // "Banco*"
    TButton* suiButton12;
    TEdit* suiDBEdit4;                                                             // "Titular*"
    TMaskEdit* suiDBEdit9;                                                         // "C.P.F. / C.N.P.J."
    TMaskEdit* suiDBEdit17;                                                        // "Conta desde"
    TComboBox *suiDBLookupComboBox6, *suiDBLookupComboBox7, *suiDBLookupComboBox8; // country, state, city
    TEdit* FlatEdit1;                                                              // "Emitente"
    TButton* suiButton8;
    TLabel* lblDestinatario;
    TEdit* FlatEdit9; // "Destinatário"
    TButton* suiButton13;
    TComboBox* suiDBLookupComboBox4;  // first employee
    TEdit *suiDBEdit11, *suiDBEdit10; // its "Comissão (%)", "Comissão (R$)"
    TButton* suiButton2;
    TComboBox* suiDBLookupComboBox5; // second employee
    TEdit *suiDBEdit13, *suiDBEdit12;
    TButton* suiButton5;
    QList<TLabel*> commissionLabels;
    TComboBox* suiDBLookupComboBox9; // "Grupo"
    TButton* suiButton6;
    TCheckBox* suiCheckBox2; // "Lançar" / "Caixa"
    TPanel* pnlConcessionaria;
    TComboBox* suiComboBox1; // "Frota do Cliente:"
    TButton* suiButton7;
    TEdit *suiDBEdit3, *suiDBEdit15;  // "Valor Negociado:", "Taxa de Juros:"
    TMemo* suiDBEdit16;               // "Observações:"
    TButton *suiButton3, *suiButton1; // "&Salvar", "&Cancelar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton3Click(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void pegaconta();
    void AtualizaFrota();
    void EmployeeClick(int which); // 1 or 2
    void suiDBEdit9Exit(TObject* Sender);

    const cadLancaChequesRules::TEntry& Cheque() const { return cheque_; }
    QList<int> AccountCodes() const { return accountCodes_; }

private:
    enum class TKind { None, NewOwn, Change, ReadOnly, Settlement };
    void Build();
    void FillLists();
    void FillAccounts();
    void ShowCheque();
    void ReadCheque();
    void Recompute(bool fromPctText);
    void ValueLeft(int which);
    void Focus(cadLancaChequesRules::TFoco f);
    void CustomerChanged(TEdit* edit, int& code);
    rtl::TDateTime Now() const;
    std::optional<int> Code(const TComboBox* box, const QList<int>& codes) const;
    void Select(TComboBox* box, const QList<int>& codes, std::optional<int> code);

    TDatabase* db_;
    TKind kind_ = TKind::None;
    bool editing_ = false; // the cheque in insert or edit state
    cadLancaChequesRules::TEntry cheque_;
    ChequesRules::TPendingCheques* list_ = nullptr;
    bool settlementEmpresa_ = false;
    QList<int> bankCodes_, departmentCodes_, employeeCodes_, groupCodes_, accountCodes_, fleetCodes_, countryCodes_;
    QStringList stateCodes_, cityCodes_;
    bool presetting_ = false;
};

// The open entry form.
extern TcadLancaChequesF* cadLancaChequesF;

namespace cadLancaChequesU {
// Registers "TcadLancaChequesF" with the main window: it opens on the cheque console's hand-over.
void RegisterScreen();
} // namespace cadLancaChequesU
