#pragma once
// "Lista de Aniversariantes": the active natural persons born in the chosen month, or on the day
// picked in the calendar, with their contact data; a double click opens the registration.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TButton;
class TCheckBox;
class TComboBox;
class TDataSource;
class TDBGrid;
class TImage;
class TMonthCalendar;
class TPanel;
class TQuery;

class TcadAniversariantesF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadAniversariantesF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAniversariantesF() override;

    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };
    qint64 WorkbookCreated = 0;
    std::function<void(const QString& path)> OpenWorkbook;

    TPanel* Panel1;
    TComboBox* suiComboBox1; // "Mês"
    TImage* Image1;          // beside "Dia:"
    TPanel* Panel3;
    TMonthCalendar* MonthCalendar1;
    TButton* FlatButton1; // "X"
    TCheckBox* CheckBox1; // "Somente com email."
    TQuery* qryAniversariantes;
    TDataSource* dsAniversariantes;
    TDBGrid* suiDBGrid1;
    TButton* suiButton3; // "Exportar"

    bool FiltroDia = false;

    void FormShow();
    // Builds the statement of the filters and opens it.
    void Abre();
    void suiComboBox1Change(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void suiDBGrid1DblClick(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    bool ExportTo(const QString& path);
    // Every other click of the screen.
    void EscondeCalendario(TObject* Sender);

private:
    TDatabase* db_;
};
