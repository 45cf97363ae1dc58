#pragma once
// The companies a promotion is limited to: one check box per department; "&OK" applies the
// checked set to every promotion it was opened for. All or none checked: no limit.

#include "platform/vcl/Forms.h"

#include <vector>

namespace cadDeptoPromocaoRules {

// Replaces the company rows of each promotion with the checked departments (none when every
// department or none is checked), in one transaction, with the replication rows.
void ApplyCompanies(TDatabase& db, const std::vector<int>& promotions, const std::vector<int>& checked,
                    int departmentCount);

} // namespace cadDeptoPromocaoRules

class TcadDeptoPromocaoF : public TForm {
public:
    // shownPromotion: the promotion whose rows decide the boxes; promotions: those "&OK" changes.
    TcadDeptoPromocaoF(QWidget* owner, TDatabase* db, int shownPromotion, std::vector<int> promotions);
    ~TcadDeptoPromocaoF() override;

    TLabel* lblEscolha; // "Escolha as empresas"
    TScrollBox* sbEmpresas;
    std::vector<TCheckBox*> Boxes; // in department name order
    std::vector<int> Departments;  // the key of each box
    TButton* btnOK;                // "&OK"

    void btnOKClick(TObject* Sender);

private:
    TDatabase* db_;
    std::vector<int> promotions_;
};
