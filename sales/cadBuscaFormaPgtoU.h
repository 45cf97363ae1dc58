#pragma once
// The payment-plan lookup: plans by phonetic description or code, of one customer group or all;
// the chosen plan's values are read by the caller after the modal show.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TcadBuscaFormaPgtoF : public TForm {
public:
    explicit TcadBuscaFormaPgtoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaFormaPgtoF() override;

    // Set by the caller: -1 lists every plan, a group code only the group's plans.
    int GroupFilter = -1;
    // Results; ChosenPlanCode -1 when nothing was chosen.
    int ChosenPlanCode = -1;
    QString PlanDescription;
    int PlanInstalments = 0;
    int PlanFirstDueDays = 0;
    bool PlanWithEntry = false;
    rtl::Currency PlanInterest;
    rtl::Currency PlanSurcharge;
    rtl::Currency PlanMinEntryPercent;

    TQuery* qryFormas;
    TDataSource* dsFormas;
    TEdit* FlatEdit8;    // "Pesquisa:"
    TButton* suiButton1; // "NOVO"
    TDBGrid* suiDBGrid3;
    TLabel* lblDescricao; // the current row's description
    TTimer* Timer1;       // search 300 ms after the last change

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit8Change(TObject* Sender);
    void FlatEdit8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void qryFormasBeforeOpen(TDataSet* DataSet);
    void Choose();

private:
    TDatabase* db_;
};
