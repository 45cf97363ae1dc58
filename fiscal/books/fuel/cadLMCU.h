#pragma once
// "LMC": the fuel movement book of a station, one line per nozzle and day. "Listar" builds the
// lines of the period from the nozzle's counter reading and its sales, the grid takes the
// corrections (closing, aferições, price, value) and carries a closing forward, and
// "Visualizar LMC" prints the book: opening term, a page per day and fuel, closing term.

#include "fiscal/books/fuel/LMCBookPrint.h"
#include "fiscal/books/fuel/cadLMCRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QDate>
#include <QString>

#include <functional>

class TButton;
class TComboBox;
class TDBGrid;
class TFlatEdit;

class TcadLMCF : public TForm {
public:
    // db: the database of the book; the main data module's when null.
    explicit TcadLMCF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadLMCF() override;

    TComboBox* suiComboBox4; // "Produto": "TODOS" and the nozzles
    TFlatEdit* suiMaskEdit1; // first day
    TFlatEdit* suiMaskEdit2; // last day
    TComboBox* suiComboBox1; // "Mês"
    TComboBox* suiComboBox2; // "Ano"
    TButton* FlatButton1;    // "Listar"
    TFlatEdit* FlatEdit1;    // "Nº Ordem:"
    TFlatEdit* FlatEdit2;    // "Nº Folha:"
    TButton* FlatButton2;    // "Visualizar LMC"
    TDBGrid* suiDBGrid2;
    TQuery* qryLMC;
    TQuery* qryProdutos;
    TDataSource* dsLMC;

    bool Printing = false;
    // The print's state, read by the book's layouts.
    TLMCBookPrint Book;

    // Today, for the choosers and the terms' date.
    std::function<QDate()> Today;

    void FormPaint();
    void SetPeriod();
    void suiComboBox1Change();
    void FlatButton1Click(); // "Listar"
    void FlatButton2Click(); // "Visualizar LMC"
    void ChooserKeyPress(TComboBox* chooser, QChar& Key);
    // A value changed in the grid: the correction is written and the grid read again on the line.
    void dsLMCDataChange(TField* field);
    void ApplyChange(int code, const QString& field, const QVariant& value);

    // The book's database and the product name of a fuel.
    TDatabase& Database() const { return *db_; }
    QString ProductName(int product) const;
    // The grid's lines in the print's order.
    QList<cadLMCRules::TLine> PrintLines() const;
    // The period as typed; false after the message when a date is not a day.
    bool Period(QDate& first, QDate& last, bool tell);

private:
    void OpenGrid();
    TDatabase* db_;
    bool painted_ = false;
    bool suspended_ = false;
    bool settingPeriod_ = false;
    QDate first_, last_;
};

// The open LMC screen the book's layouts read (the one the main window shows).
extern TcadLMCF* cadLMCF;
