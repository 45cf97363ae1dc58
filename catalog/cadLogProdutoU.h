#pragma once
// The stock movement log: a live feed of the movements recorded after the screen opened, or the
// movements of one day.

#include "platform/vcl/Forms.h"

class TDatabaseEvents;

class TcadLogProdutoF : public TForm {
public:
    explicit TcadLogProdutoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadLogProdutoF() override;

    TMonthCalendar* MonthCalendar1;
    TButton* suiButton13;     // "&Atualiar"
    TRadioGroup* RadioGroup1; // " Filtro "
    TRadioGroup* RadioGroup2; // " Tipo Estoque "
    TStringGrid* StringGrid1; // the feed
    TDBGrid* suiDBGrid4;      // the day
    TQuery* qryLog;
    TDataSource* dsLog;
    TDatabaseEvents* IBEvents; // this screen's own listener for "LOG_PRODUTOS"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender);
    void FormResize(TObject* Sender);
    void Refresh();
    void suiButton13Click(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void RadioGroupClick(TObject* Sender);
    void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, int State);

    int LastSeen() const { return lastSeen_; }

private:
    void OpenLog();
    TDatabase* db_;
    int lastSeen_ = 0;
    bool firstRow_ = true;
    bool opened_ = false;
};
