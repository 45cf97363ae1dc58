#pragma once
// "Conferência de Estoque": a dated count sheet of one stock department or of every product,
// exported as a workbook to count on paper, with the counted quantities, shortages and losses
// typed back and the adjusted quantities written to the department and the deposit.

#include "platform/vcl/Forms.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace cadEstoqueDeptoRules {

// The department a count is stored under: 3 for "TODOS" (-1).
inline constexpr int kAllProducts = 3;
int StoredDepartment(int department);

// Writes or refreshes the sheet of the day in one transaction: system quantities refreshed,
// counted quantity, shortage and loss kept.
void PrepareSheet(TDatabase& db, const QDate& day, int department, int userCode);

// Shortage plus loss within the difference of current and counted quantity.
bool WithinDifference(double current, double counted, double shortage, double loss);

// The stock of a posted row, as the change since its edit began, department and deposit in one
// transaction, so that movements of other stations in between are kept.
void PostStock(TDatabase& db, int department, int product, double currentDelta, double depositDelta);

enum class TCountType { Department, Deposit, Both };
// The exported sheet: row 1 the titles, then the rows as text; four columns kept by the type,
// the four hand-filled headings in columns 5 to 8, borders from A1 to column H.
struct TSheetRow {
    QString Code, Barcode, Name;
    double Deposit = 0, Current = 0, CurrentPlusDeposit = 0;
};
bool ExportSheet(const QList<TSheetRow>& rows, TCountType type, const QString& path, QString* error = nullptr);

} // namespace cadEstoqueDeptoRules

class TcadEstoqueDeptoF;

namespace cadEstoqueDeptoHooks {
// Posts the counted losses as a point-of-sale sale in its stock-count mode; the point-of-sale
// folder sets it, and "Lancar Perca" stays disabled while it is empty.
std::function<void(TcadEstoqueDeptoF& count)>& LancarPerca();
} // namespace cadEstoqueDeptoHooks

class TcadEstoqueDeptoF : public TForm {
public:
    explicit TcadEstoqueDeptoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadEstoqueDeptoF() override;

    int UserCode = -1; // the data module's when -1
    std::function<bool(const QString& path)> OpenWorkbook;

    TDateTimePicker* MonthCalendar1; // the count date
    TComboBox* cbDepto;              // "Depto:": "TODOS" and the departments
    TButton *btnConferir, *btnSomar;
    TRadioGroup* rgTipo;           // " Tipo de Conferência "
    TCheckBox* chkAlterarDeposito; // "Permitir alterar Qtde Depósito"
    TButton* btnExportar;          // "Exportar p/ Conferência"
    TButton* btnLancarPerca;       // "Lancar Perca"
    TDBGrid* DBGrid1;
    TQuery* qryConferencia;
    TDataSource* dsConferencia;

    void FormShow(TObject* Sender);
    void btnConferirClick(TObject* Sender);
    void btnExportarClick(TObject* Sender);
    // The chosen department (-1 "TODOS", 0 nothing chosen).
    int ChosenDepartment() const;
    void ReadSheet();
    bool ExportTo(const QString& path);

private:
    void FieldChanged(TField* field);
    TDatabase* db_;
    QList<int> departments_;
    double currentAtEdit_ = 0, depositAtEdit_ = 0;
    bool adjusting_ = false;
};

extern TcadEstoqueDeptoF* cadEstoqueDeptoF;
