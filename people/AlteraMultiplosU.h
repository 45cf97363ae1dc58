#pragma once
// "Alteração Múltipla": the department, customer group and status of the customers selected in
// the customer search console, changed together.

#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>

class TAlteraMultiplosF : public TForm {
public:
    // db: the database to change; the main data module's when null.
    explicit TAlteraMultiplosF(QWidget* owner, TDatabase* db = nullptr);
    ~TAlteraMultiplosF() override;

    // Inputs: the console's selected customers in selection order (its current row when none is
    // selected), and the console's search, re-run when the change is done.
    QList<int> Customers;
    std::function<void()> RerunSearch;

    TComboBox* cbDepartamento;
    TCheckBox* chkDepartamento; // "Não A&lterar"
    TComboBox* cbGrupo;
    TCheckBox* chkGrupo; // "Não A&lterar"
    TComboBox* cbStatus;
    TCheckBox* chkStatus; // "Não Alterar"
    TButton* btnNova;     // "N&ova"
    TButton* btnOK;       // "&OK"
    TProgressBar* ProgressBar1;

    void chkClick(TCheckBox* box, TComboBox* list);
    void btnNovaClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    // Codes behind the lists (-1: nothing shown).
    int DepartmentCode() const;
    int GroupCode() const;

private:
    void LoadDepartments();
    void LoadGroups();
    TDatabase* db_;
    QList<int> departments_, groups_;
};
