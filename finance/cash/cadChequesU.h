#pragma once
// "Cheques": the cheque console. The filter page builds a cadChequesRules::TFilters; the list and
// its totals come from that statement, the row colours and the menu's enabling from those rules.
// The menu's actions and the two "Lançar" buttons run through RunAction, set once they exist.

#include "finance/cash/cadChequesRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TcadChequesF : public TForm {
public:
    explicit TcadChequesF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadChequesF() override;

    // ---- Set by the opener (act once, on the first filtering) ----------------------------
    int ReceiptCodeFilter = 0;
    int PaymentCodeFilter = 0;
    // ---- Own state -----------------------------------------------------------------------
    int ChosenCustomerCode = -1;
    QString SortColumn = QStringLiteral("DT_PREDATADO");
    std::function<rtl::TDateTime()> Clock;
    std::function<std::pair<int, QString>(const QString& typed)> CustomerLookup;
    // The actions of the menu and buttons; an entry without it stays disabled.
    std::function<void(cadChequesRules::TEntry)> RunAction;
    // Whether RunAction handles an entry; none: every entry.
    std::function<bool(cadChequesRules::TEntry)> ActionAvailable;
    // Whether an entry asks a right the user lacks: its item shows the padlock.
    std::function<bool(cadChequesRules::TEntry)> ActionLocked;
    // The statement of the last filtering (the report copies it with its values).
    cadChequesRules::TStatement LastStatement;

    TDBGrid* suiDBGrid1;
    TQuery* qryCheques;
    TDataSource* dsCheques;
    TLabel *lblQtde, *lblBruto, *lblDescontado, *lblLiquido, *lblComissao;
    TButton *btnLancarTerceiro, *btnLancarEmpresa;
    TButton* btnEsconde; // ">" / "<"
    TPanel* pnlFiltro;   // "Filtro"
    TButton *btnFiltrar, *btnVisualizar;
    TCheckBox *chkMostrarConta, *chkAgrupar, *chkJuros;
    TCheckBox *chkRepassado, *chkEmpresa, *chkTerceiros;
    TEdit* edtNrCheque;
    TComboBox* cbBanco;
    TCheckBox* chkTodosBanco;
    TEdit* edtEmitente;
    TCheckBox* chkTodosEmitente;
    TComboBox* cbFuncionario;
    TCheckBox* chkTodosFuncionario;
    TComboBox* cbTipo;
    TCheckBox* chkTodosTipo;
    TMaskEdit *edtPreDe, *edtPreAte, *edtEmiDe, *edtEmiAte;
    TCheckBox *chkVencidos, *chkCompensados, *chkAVencer, *chkACompensar;
    TCheckBox* chkSemMarc;
    TCheckBox* chkMarc[3];
    TEdit* edtMarc[3];
    TComboBox* cbCor[3];
    TPopupMenu* PopupMenu1;
    TMenuItem* mnu[cadChequesRules::eEntryCount];

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Filtrar();
    void TitleClick(const QString& field);
    void PopupMenu1Popup(TObject* Sender);

    cadChequesRules::TFilters Filters() const; // what the page shows
    cadChequesRules::TTotals Totals() const { return totals_; }
    QList<QColor> MarkColors() const;
    std::optional<cadChequesRules::TRow> CurrentRow() const;
    int Consumidor() const { return consumidor_; }
    TDatabase* Database() const { return db_; }

private:
    void Build();
    void ShowFilters(const cadChequesRules::TFilters& f);
    void KeepInStep(TComboBox* list, TCheckBox* todos);
    void EmitenteChange();
    rtl::TDateTime Today() const;

    TDatabase* db_;
    int consumidor_ = 0;
    bool loading_ = false;
    cadChequesRules::TTotals totals_;
};

namespace cadChequesU {
// Registers "TcadChequesF" with the main window.
void RegisterScreen();
} // namespace cadChequesU
