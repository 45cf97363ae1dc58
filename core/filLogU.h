#pragma once
// The filter of the activity report: the user (a supervisor may pick anyone, others only
// themselves), the period from a first date and time to the next day's second time, and
// whether logoffs are listed.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <vector>

class TfilLogF : public TForm {
public:
    explicit TfilLogF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TfilLogF() override;

    TComboBox* cbUsuario; // "Selecione um Usuário*"
    TMaskEdit* edtData1;
    TMaskEdit* edtData2;
    TMaskEdit* edtHora1;
    TMaskEdit* edtHora2;
    TMonthCalendar* MonthCalendar1;
    TCheckBox* chkLogin;    // "Log entrada/saída"
    TButton* btnVisualizar; // "&Visualizar Rel."

    std::vector<int> UserCodes; // in the list's order

    void FormShow(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void btnVisualizarClick(TObject* Sender);
    void cbUsuarioKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // The period the fields give; false when a date does not read.
    bool Period(rtl::TDateTime& from, rtl::TDateTime& to) const;

private:
    void LoadUsers();
    TDatabase* db_;
};
