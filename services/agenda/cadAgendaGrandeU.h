#pragma once
// "Agenda Completa": one day of every agenda professional at once, a group of columns each, one
// row per quarter hour, painted from the grid's model (cadAgendaGrandeRules). Ctrl+I or Ctrl+O
// marks or frees an unavailable slot; a double click hands the slot back to the agenda.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "services/agenda/cadAgendaGrandeRules.h"

#include <functional>

class QTableView;
class TButton;
class TCheckBox;
class TLabel;
class TMonthCalendar;
class TPanel;

namespace cadAgendaGrandeU {
class TGradeModelo;
}

class TcadAgendaGrandeF : public TForm {
public:
    explicit TcadAgendaGrandeF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAgendaGrandeF() override;

    // Set by the opener: the day shown; -1 or 0 mean today.
    rtl::TDateTime DataEscolhida = -1;
    int UserCode = 0;
    bool ActivityLogOn = false;
    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };
    // Out: the slot a double click handed back (Profissional -1 when none), read by the agenda.
    struct TEscolha {
        QString Data; // "dd/mm/yyyy"
        int Usuario = 0;
        int Profissional = -1;
        QString Hora;
    } Escolha;

    TPanel* pnlTopo;
    TLabel* lblData;      // "|  Data: DD/MM/YYYY  |"
    TButton* FlatButton7; // "Trocar Data"
    TButton* FlatButton1; // "F5 - Atualizar"
    TPanel* pnlCalendario;
    TMonthCalendar* MonthCalendar2;
    TPanel* pnlRodape;
    TCheckBox* CheckBox1; // "Mostrar Serviço agendado"
    TButton* Button1;     // hidden: every reload
    QTableView* StringGrid1;

    const cadAgendaGrandeRules::TGrid& Grade() const { return grade_; }
    const cadAgendaGrandeRules::TSelection& Selecao() const { return selecao_; }

    void FormPaint(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void StringGrid1SelectCell(int col, int row);
    void StringGrid1DblClick();
    void FlatButton7Click(TObject* Sender);
    void MonthCalendar2Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Horarios();
    // Selects the cell as a click does.
    void Seleciona(int col, int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void EscreveData();
    TDatabase* db_;
    cadAgendaGrandeRules::TGrid grade_;
    cadAgendaGrandeRules::TSelection selecao_;
    cadAgendaGrandeU::TGradeModelo* modelo_;
    bool pintado_ = false;
    bool posicionando_ = false; // the grid's first cell set after a load
};
