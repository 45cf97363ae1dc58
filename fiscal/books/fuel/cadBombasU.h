#pragma once
// "Bombas / Tanques / Bicos": a fuel station's tanks, pumps, the nozzles of each pump and the
// seals applied to it, four sections side by side, each with its grid, its fields and its new,
// delete, edit, cancel and save buttons.

#include "fiscal/books/fuel/cadLMCRules.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class TButton;
class TComboBox;
class TDBGrid;
class TFlatEdit;
class TGroupBox;
class TLabel;

class TcadBombasF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadBombasF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadBombasF() override;

    enum class TState { Browse, Insert, Edit };

    // One section: its grid over its dataset, its fields and its five buttons.
    struct TSection {
        TQuery* Query = nullptr;
        TDataSource* Source = nullptr;
        TDBGrid* Grid = nullptr;
        TButton *New = nullptr, *Delete = nullptr, *Edit = nullptr, *Cancel = nullptr, *Save = nullptr;
        std::vector<QWidget*> Fields; // fields and their captions, enabled while typing
        TState State = TState::Browse;
        QVariant Before; // the number when the edit began
        QString Key;     // the key column
    };

    TGroupBox *GroupTanques, *GroupBombas, *GroupBicos, *GroupLacres;
    TSection Tanques, Bombas, Bicos, Lacres;
    TQuery* qryProdutos;
    TQuery *qryTanques, *qryBombas, *qryBicos, *qryLacres;
    TDBGrid *suiDBGrid1, *suiDBGrid2, *suiDBGrid3, *suiDBGrid4;

    TFlatEdit* FlatEdit1;    // tank number
    TFlatEdit* suiDBEdit3;   // capacity
    TFlatEdit* FlatEdit7;    // opening day
    TFlatEdit* FlatEdit9;    // opening balance
    TFlatEdit* FlatEdit3;    // pump number
    TFlatEdit* FlatEdit10;   // serial
    TComboBox* suiComboBox3; // meter
    TFlatEdit* FlatEdit2;    // maker
    TFlatEdit* FlatEdit4;    // model
    TFlatEdit* FlatEdit6;    // nozzle number
    TComboBox* suiComboBox1; // tank
    TFlatEdit* FlatEdit5;    // counter
    TFlatEdit* FlatEdit8;    // counter day
    TComboBox* suiComboBox2; // fuel
    TFlatEdit* FlatEdit11;   // seal number
    TFlatEdit* FlatEdit13;   // seal day

    TButton *FlatButton3, *FlatButton2, *FlatButton1, *FlatButton12, *suiButton3;      // tanks
    TButton *FlatButton7, *FlatButton6, *FlatButton5, *FlatButton13, *FlatButton4;     // pumps
    TButton *FlatButton11, *FlatButton10, *FlatButton9, *FlatButton14, *FlatButton8;   // nozzles
    TButton *FlatButton18, *FlatButton17, *FlatButton16, *FlatButton19, *FlatButton15; // seals

    void FormPaint();
    void NewClick(TSection& s);
    void EditClick(TSection& s);
    void CancelClick(TSection& s);
    void DeleteClick(TSection& s);
    void suiButton3Click();   // save tank
    void FlatButton4Click();  // save pump
    void FlatButton8Click();  // save nozzle
    void FlatButton15Click(); // save seal
    void ComboKeyDown(TComboBox* combo, Word& Key);

    // The selected pump's number, 0 when there is none.
    int SelectedPump() const;

private:
    TSection& Make(TSection& s, TGroupBox* box, TQuery* q, const QString& key, int gridHeight);
    void StateChanged(TSection& s);
    void CopyRow(TSection& s);
    void ClearFields(TSection& s);
    void OpenPumpRows();
    // After a save: the dataset read again on the saved key, the message, the grid focused.
    void Saved(TSection& s, const QVariant& key);
    bool Refused(const cadLMCRules::TFault& f, TSection& s);
    QWidget* FieldOf(TSection& s, cadLMCRules::TFocus f);

    TDatabase* db_;
    bool painted_ = false;
    bool copying_ = false;
};
