#pragma once
// Customer groups: a description, the monthly value the receivables charge a group, and the
// payment plans the group's customers may use.

#include "core/SimpleRegister.h"

// The plans of a group, as routines.
namespace GrupoCliPlans {
// Adds the plan to the group; false (and nothing changes) when the group has it already.
bool Add(TDatabase& db, int group, int plan);
void Remove(TDatabase& db, int group, int plan);
} // namespace GrupoCliPlans

class TcadGrupoCliF : public TSimpleRegisterF {
public:
    explicit TcadGrupoCliF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadGrupoCliF() override;

    TDBEdit* suiDBEdit2;  // "Valor Mensal"
    TQuery* qryFormaPgto; // the current group's plans
    TDataSource* dsFormaPgto;
    TDBGrid* suiDBGrid2; // "Formas de pagamento permitidas"
    TButton* suiButton4; // add a plan
    TButton* suiButton5; // remove the current plan

    void suiButton4Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiDBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

protected:
    void NewRowDefaults() override;
    void CurrentRowChanged() override;
    void UpdateStates() override;

private:
    int CurrentGroup() const;
};
