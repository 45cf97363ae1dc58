#pragma once
// "Ingredientes": the ingredients the açaí and pasta builders offer (CAD_INGREDIENTE, keys from
// the database) and the one row of the açaí builder's container prices and free-item limits
// (CAD_VLACAI, created by the first "Salvar" when the table is empty).

#include "platform/vcl/Forms.h"

#include <QStringList>

#include <vector>

class TFlatEdit;

class TcadIngredientesF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadIngredientesF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadIngredientesF() override;

    // The kinds "Tipo" offers.
    static QStringList Kinds();
    // The columns of the price row in screen order: "Açaí", "Sorvete", then the third column.
    static QStringList AcaiColumns();
    // Whether a column of the price row holds a whole number (a limit of free items).
    static bool IsLimitColumn(const QString& column);

    TTable* tbCadastro; // CAD_INGREDIENTE
    TDataSource* dsCadastro;
    TQuery* qryVlAcai;           // the price row, editable
    TDBGrid* suiDBGrid1;         // "Cód.", "Descrição", "Tipo"
    TDBEdit* suiDBEdit3;         // "Descrição"
    TDBComboBox* suiDBComboBox3; // "Tipo"
    TButton* suiButton3;         // "F2 - Cadastrar"
    TButton* suiButton2;         // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton4;         // "F5 - Excluir" / "F5 - Cancelar"
    TButton* FlatButton1;        // "Salvar" (prices)

    // The entry of a price-row column.
    TFlatEdit* AcaiEntry(const QString& column) const;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton2Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void dsCadastroDataChange();
    void tbCadastroAfterInsert();
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void suiDBGrid1TitleClick(TColumn* Column);
    void suiDBComboBox3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton1Click(TObject* Sender);
    void qryVlAcaiAfterOpen();

    bool Editing() const;

private:
    void ReopenAt(const QVariant& key);
    TDatabase* db_;
    std::vector<std::pair<QString, TFlatEdit*>> acai_;
};

extern TcadIngredientesF* cadIngredientesF;
