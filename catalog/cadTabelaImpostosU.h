#pragma once
// The tax tables: their coded columns, ICMS rates and the PIS/COFINS rows with validity periods.

#include "catalog/TaxTables.h"
#include "platform/vcl/Forms.h"

class TcadTabelaImpostosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadTabelaImpostosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadTabelaImpostosF() override;

    TTable* tbImpostos;
    TDataSource* dsImpostos;
    TQuery* tbPisCofins; // rows of the current tax table, read only; edits go through the row fields
    TDataSource* dsPisCofins;

    TDBEdit* suiDBEdit1;          // "Descrição*"
    TDBEdit* suiDBEdit9;          // "Alíquota para Dentro do Estado:"
    TDBEdit* suiDBEdit11;         // "Alíquota para Fora do Estado:"
    TDBComboBox* suiDBComboBox1;  // ORIGEM
    TDBComboBox* suiDBComboBox2;  // CSOSN
    TDBComboBox* suiDBComboBox3;  // CST
    TDBComboBox* suiDBComboBox4;  // CST_ENTRADA
    TDBComboBox* suiDBComboBox5;  // CST_IPI
    TDBComboBox* suiDBComboBox6;  // CST_IPI_ENTRADA
    TDBComboBox* suiDBComboBox7;  // IMPOSTOS_MODBC
    TDBComboBox* suiDBComboBox9;  // IMPOSTOS_MODBCST
    TDBComboBox* suiDBComboBox10; // ALIQ_CUPOM, hidden
    TDBComboBox* suiDBComboBox11; // "CFOP Venda no Estado"
    TDBComboBox* suiDBComboBox12; // "CFOP Venda Fora do Estado"
    TDBComboBox* suiDBComboBox13; // "CFOP Venda Fora do País"
    TDBComboBox* suiDBComboBox14; // "CFOP Compra no Estado"
    TDBComboBox* suiDBComboBox15; // "CFOP Compra Fora do Estado"
    TDBComboBox* suiDBComboBox16; // "CFOP Compra Fora do País"

    TButton* suiButton1;  // "F2-Cadastrar"
    TButton* suiButton2;  // "F3 - Alterar"
    TButton* suiButton3;  // "F4 - Salvar"
    TButton* suiButton9;  // "F5 - Cancelar"
    TButton* suiButton4;  // "F6 - Excluir"
    TButton* suiButton10; // "F7 - Pesquisar"
    TButton* suiButton5;  // "<<", disabled
    TButton* suiButton6;  // "<", disabled
    TButton* suiButton7;  // ">"
    TButton* suiButton8;  // ">>"

    TGroupBox* gbPisCofins;
    TDBGrid* suiDBGrid4;
    TComboBox* cbImposto;      // "Imposto*"
    TComboBox* suiDBComboBox8; // "Entrada/Saída*"
    TComboBox* cbCst;          // "CST*"
    TEdit* edIncidencia;       // "Fator de Incidência*"
    TEdit* edInicio;           // "Início da Vigência*"
    TEdit* edFim;              // "Final da Vigência"
    TButton* suiButton16;      // "&Incluir"
    TButton* suiButton17;      // "&Salvar"
    TButton* suiButton20;      // "&Cancelar"
    TButton* suiButton18;      // "&Excluir"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton9Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton10Click(TObject* Sender);
    void suiButton7Click(TObject* Sender);
    void suiButton8Click(TObject* Sender);
    void suiButton16Click(TObject* Sender);
    void suiButton17Click(TObject* Sender);
    void suiButton20Click(TObject* Sender);
    void suiButton18Click(TObject* Sender);
    void suiDBComboBox8Change(TObject* Sender);
    void suiDBEdit9Exit(TObject* Sender);
    void suiDBEdit11Exit(TObject* Sender);
    // Keys of every list field: Escape goes back, Delete picks the empty first item.
    void suiDBComboBox3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid4KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // Positions the screen on a tax table (the lookup's choice).
    void ShowTaxTable(int code);
    // The row being edited in the PIS/COFINS fields.
    const catalog::PisCofinsRow& PendingRow() const { return row_; }

private:
    void HabilitaTodos();
    void DesabilitaTodos();
    void inserindo();
    void consultando();
    void OpenTaxTables();
    void ReloadPisCofins();
    void ShowPisCofinsRow();
    void PisCofinsButtons(bool editing);
    void ClampRateField(TDBEdit* edit);
    void tbImpostosAfterOpen();
    void tbPisCofinsAfterOpen();
    void tbPisCofinsAfterEdit();
    void ShowRowValues();
    TDatabase* db_;
    QStringList outgoing_, incoming_;
    catalog::PisCofinsRow row_;
    bool rowEditing_ = false;
    bool showingRow_ = false; // row fields being filled by the screen, not typed
};
