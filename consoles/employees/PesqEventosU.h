#pragma once
// The payroll event lookup "Pesquisa Eventos" over a caller's list of events (the registry's, or
// the expenses screen's list of one kind): type-ahead on the sort column, titles that sort.

#include "platform/vcl/Forms.h"

class TPesqEventosF : public TForm {
public:
    // events: the caller's open list over EVENTOS; the choice is the row it stands on.
    TPesqEventosF(QWidget* owner, TTable* events);
    ~TPesqEventosF() override;

    TDBGrid* DBGrid1;
    TLabel* lblPesquisando; // "PESQUISANDO:", hidden while nothing is typed
    TButton* btnOK;
    TTimer* Timer1; // 1200 ms after the last character typed
    TDataSource* dsEventos;

    QString SortColumn = QStringLiteral("DESCRICAO");
    QString SearchText;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, QChar& Key);
    void DBGrid1TitleClick(TColumn* Column);
    void Timer1Timer(TObject* Sender);
    void btnOKClick(TObject* Sender);

    // Title colours: the sort column's and the others'.
    static constexpr TColor kSortTitleColor = 0x875323;
    static constexpr TColor kTitleColor = 0xD28E51;

private:
    void Search();
    void ClearSearch();
    void PaintTitles();
    TTable* events_;
};
