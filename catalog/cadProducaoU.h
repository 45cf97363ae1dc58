#pragma once
// Production entries: how much of a product was made on a day, raising its stock, listed by
// period and product, summed per day and product, and printed.

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadProducaoF : public TForm {
public:
    explicit TcadProducaoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadProducaoF() override;

    TDBGrid* suiDBGrid1;
    TFlatEdit* FlatEdit10;   // "Data:"
    TFlatEdit* FlatEdit29;   // "Produto:"
    TFlatEdit* FlatEdit5;    // "Qtde"
    TCheckBox* suiCheckBox1; // "Sem Mov. Estoque"
    TButton* FlatButton10;   // "F4 - SALVAR"
    TButton* FlatButton9;    // "F2 - NOVO"
    TButton* FlatButton4;    // "F5 - EXCLUIR"
    TButton* FlatButton3;    // "F7 - CONSULTA PRODUTO"
    TFlatEdit* FlatEdit7;    // "Total:"
    TMonthCalendar* MonthCalendar1;
    TComboBox* suiComboBox1;     // "Mês"
    TComboBox* suiComboBox2;     // "Ano"
    TMaskEdit* suiMaskEdit1;     // first day of the period
    TMaskEdit* suiMaskEdit2;     // last day of the period
    TFlatEdit* FlatEdit1;        // product filter
    TCheckBox* suiCheckBox3;     // "Todos"
    TCheckBox* suiCheckBox2;     // "Agrupar dia / produto"
    TRadioGroup* suiRadioGroup1; // " Agrupar por "
    TButton* FlatButton1;        // "F8 - IMPRIMIR"
    TQuery* qryProducao;
    TDataSource* dsProducao;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiComboBox1Change(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void FlatEdit29Change(TObject* Sender);
    void FlatEdit1Change(TObject* Sender);
    void suiCheckBox3Click(TObject* Sender);
    void qryProducaoAfterScroll();
    void FlatButton9Click(TObject* Sender);
    void FlatButton10Click(TObject* Sender);
    void FlatButton4Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void OpenList();

    bool NewEntry() const { return newEntry_; }
    int ProductCode() const { return productCode_; }
    // Prints into a PDF file instead of the preview (tests, and the preview's own export).
    bool PrintToPdf(const QString& path);

private:
    bool ChooseProduct(TFlatEdit* field, int& code);
    void LoadEntry();
    int UserCode() const;
    TDatabase* db_;
    bool newEntry_ = true;
    int productCode_ = -1;
    int filterCode_ = -1;
    int lastLeftKey_ = -1;
    bool choosing_ = false;
    bool loading_ = false;
};
