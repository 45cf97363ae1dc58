#pragma once
// "Movimentação de Caixa": one manual movement of the cash book (a fund or change, a
// withdrawal, a free entry or exit of the cash book console, or the correction of a movement),
// with the supplier's payable, an employee advance, a purchase of products paid from the cash,
// the withdrawal receipt and the drawer. The kind comes from the main window's MovementKind (or
// Kind, when set); what is written is MovCaixaRules::Save.

#include "finance/cash/MovCaixaRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <optional>

class TcadMovCaixaF : public TForm {
public:
    explicit TcadMovCaixaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadMovCaixaF() override;

    // ---- Set by the opener ---------------------------------------------------------------
    QString Kind;                          // overrides the main window's MovementKind when set
    bool ShortLayout = false;              // the sales browser's layout; cleared when shown
    bool AfterKeypad = false;              // opened after a supervisor's consent: focus on "Doc"
    bool FromChangeDialog = false;         // "ALTERA" from the change dialog (else the console)
    int CodCaixa = 0;                      // the movement corrected in "ALTERA"
    rtl::TDateTime ConsoleDay = 0;         // the cash book console's calendar day (0: today)
    std::optional<int> ConsoleStation;     // the console's station filter
    std::function<rtl::TDateTime()> Clock; // tests set it
    // Reopens the cash book console's list after a save from it.
    std::function<void()> ReopenConsole;

    // ---- Components ----------------------------------------------------------------------
    TMaskEdit* suiDBEdit1;   // "Data*"
    TEdit* suiDBEdit2;       // "Doc"
    TComboBox* suiComboBox1; // "E/S"
    TLabel* lblES;
    TEdit* suiDBEdit3; // "Descrição*"
    TEdit* suiDBEdit4; // "Valor*"
    TLabel* lblValor;
    TLabel* lblForma;
    TComboBox* cbForma;        // "Forma da Entrada*" / "Forma de Retirada*"
    TComboBox* cbUsuario;      // "Usuário"
    TComboBox* cbCaixa;        // "Caixa"
    TComboBox* cbGrupo;        // "Grupo*"
    TComboBox* cbDepartamento; // "Departamento"
    TLabel* lblFornecedor;
    TComboBox* suiDBLookupComboBox2;                              // "Fornecedor" / "Cliente"
    TComboBox* suiDBLookupComboBox4;                              // "Vale Funcionário"
    TCheckBox* suiCheckBox1;                                      // "&Não lançar no caixa"
    TCheckBox* suiCheckBox2;                                      // "Não lançar no &contas a pagar"
    TCheckBox* suiCheckBox3;                                      // "Lançar &Produtos"
    TButton* suiButton1;                                          // "F4 - Salvar"
    TButton *suiButton13, *suiButton19, *suiButton2, *suiButton3; // "Novo" of group, department,
                                                                  // supplier and employee
    // The purchase panel.
    TPanel* pnlProdutos;
    TEdit* FlatEdit29;       // product
    TEdit* FlatEdit24;       // quantity
    TEdit* FlatEdit1;        // unit price
    TEdit* FlatEdit2;        // line total
    TButton* suiButton9;     // "OK"
    TStringGrid* suiDBGrid4; // the lines
    TPopupMenu* PopupMenu1;  // "Remover"

    // ---- Operations ----------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void inicia();
    void suiButton1Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiComboBox1Change(TObject* Sender);
    void suiDBEdit1Enter(TObject* Sender);
    void suiDBEdit1Exit(TObject* Sender);
    void suiCheckBox3Click(TObject* Sender);
    void FlatEdit29Change(TObject* Sender);
    void suiButton9Click(TObject* Sender);
    void Remover1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    QString Entry() const; // what the movement's fields hold, to tell a typed entry

    MovCaixaRules::TKind MovementKind() const { return kind_; }
    const MovCaixaRules::TPurchase& Purchase() const { return purchase_; }
    // The codes behind the lists, at the same positions (0: the blank entry of users and
    // stations).
    std::optional<int> ChosenUser() const;
    std::optional<int> ChosenStation() const;

private:
    void Build();
    void LoadLists();
    void FillUsers();
    void FillSuppliers();
    void FillGroups(bool withReserved);
    void FillDepartments();
    void ApplyKind();
    void ApplyLayout();
    void BindAmount(bool debit);
    void SetAmount(rtl::Currency v);
    rtl::Currency Amount() const;
    void SetDate(rtl::TDateTime d);
    rtl::TDateTime Date() const;
    void SupplierEmployeeExclusive();
    void OpenPurchase();
    void DiscardPurchase();
    void ResetProductFields();
    void ShowLines();
    void PrintReceipt(const MovCaixaRules::TMovement& m);
    void OpenRegister(int which);
    rtl::TDateTime Now() const;
    QString CompanyText(const char* column) const;
    QString StationText(const char* column) const;

    TDatabase* db_;
    MovCaixaRules::TKind kind_ = MovCaixaRules::TKind::Sangria;
    bool amountInDebit_ = true;
    bool loading_ = false;
    QString entryBaseline_;
    QString proposedDate_; // the date field as the form proposed it
    bool saved_ = false;   // the movement was written: the screen closes without asking
    bool shown_ = false;
    QList<int> userCodes_, stationCodes_, groupCodes_, departmentCodes_, supplierCodes_, employeeCodes_;
    QStringList userLogins_;
    MovCaixaRules::TPurchase purchase_;
    MovCaixaRules::TPurchaseLine product_; // the product chosen in the panel (-1: none)
    int windowHeight_ = 330;
    // The movement's group: preset 0 (or the movement's), kept when the list has no such row.
    std::optional<int> group_ = 0;
};

namespace cadMovCaixaU {
// Registers "TcadMovCaixaF.FUNDOS", ".RETIRADA" and ".PAGAMENTO" (the buttons of the operator's
// cash register screen) and "TcadMovCaixaF.<kind>" for the console's kinds.
void RegisterScreen();
} // namespace cadMovCaixaU
