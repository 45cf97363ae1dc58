#pragma once
// "Pesquisa Clientes / Fornecedores": the full-screen search console over customers and
// suppliers. A title click picks the search column; role, status, cities, departments, groups and
// the responsible employee narrow the list; from it one customer opens in the registration
// screen, customers are marked for the printed list, the list is exported, or the department,
// group and status of several customers change at once.

#include "people/pesqClienteRules.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <functional>

class TpesqClienteF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TpesqClienteF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqClienteF() override;

    // The registration screen that opened the console: shows a customer in its change state
    // (-1: no customer).
    std::function<void(int code)> ShowCustomer;
    // Opens the exported workbook (the desktop's handler).
    std::function<bool(const QString& path)> OpenWorkbook;

    TEdit* edBusca;  // "Busca (Pressione ENTER p/ localizar)"
    TLabel* lblDica; // the search column's hint
    TRadioButton *rbContenha, *rbIniciaCom;
    TCheckBox* chkIncremental;
    TGroupBox* grpFiltro;
    TRadioButton *rbClientes, *rbFornecedores, *rbAmbos;
    TRadioButton *rbFantasia, *rbRazao;
    TCheckBox* chkInativos;
    TComboBox* cbFuncionario;
    TCheckBox *chkCombinados, *chkAgrupar, *chk1Linha, *chk1LinhaModelo2;
    TEdit* edRegistros;
    TButton *btnVerCadastro, *btnImprimir, *btnExportar, *btnVerTelefone, *btnFiltro;
    TCheckBox* chkTodos; // mark-all, above the mark column
    TPanel* pnlFiltro;
    // Cities, departments, groups: available and chosen lists, their four buttons.
    TListBox *lbCidades, *lbCidadesSel, *lbDeptos, *lbDeptosSel, *lbGrupos, *lbGruposSel;
    TButton* btnMove[3][4]; // one to the right, one back, all to the right, all back
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* mnuAlteracao; // "&Alteração Múltipla"
    TTimer* Timer1;          // the incremental search
    TTimer* Timer2;          // empties the find-as-you-type text
    TQuery* qryBusca;
    TDataSource* dsBusca;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1TitleClick(TColumn* Column);
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, QChar& Key);
    void DBGrid1CellClick(TColumn* Column);
    void edBuscaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void ParameterClick(TObject* Sender);
    void RoleClick(TObject* Sender);
    void FilterClick(TObject* Sender);
    void chkCombinadosClick(TObject* Sender);
    void chkTodosClick(TObject* Sender);
    void btnVerCadastroClick(TObject* Sender);
    void btnImprimirClick(TObject* Sender);
    void btnExportarClick(TObject* Sender);
    void btnVerTelefoneClick(TObject* Sender);
    void btnFiltroClick(TObject* Sender);
    void mnuAlteracaoClick(TObject* Sender);

    // The search as the controls set it.
    pesqClienteRules::TConsoleSearch CurrentSearch() const;
    // Runs the search; false (grid unchanged, timers stopped) when the database refused it.
    bool Search();
    // Clears every mark, searches, and marks all when the mark-all box is ticked.
    void Refresh();
    void MarkAll();
    void ToggleCurrentMark();
    // Customers the bulk change works on: the selected rows, else the current one.
    QList<int> ChosenCustomers() const;
    // Writes the list as a workbook: the display names in row 1, one row per result.
    bool ExportTo(const QString& path);

    QString SearchColumn() const { return column_; }
    QString TypeAhead() const { return typeAhead_; }
    bool PhonesVisible() const { return phonesVisible_; }

private:
    void LoadFilterLists();
    void FillPair(int pair, const QList<pesqClienteRules::TListItem>& items);
    void Move(int pair, int button);
    void ApplyPhones(bool visible);
    void SaveParameters();
    int CurrentCode() const;
    TDatabase* db_;
    QString column_ = QStringLiteral("NOME_RAZAO");
    QString typeAhead_;
    bool phonesVisible_ = false;
    bool loading_ = false;
    bool lastKeyEnter_ = false;
    bool union_ = false;
    // Codes behind the filter lists, parallel to their items.
    QStringList codes_[3], chosen_[3];
    QList<int> employees_;
};
