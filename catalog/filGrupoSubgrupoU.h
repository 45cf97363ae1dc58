#pragma once
// "Seleciona Grupo/Subgrupo": builds a product filter of a sales report out of groups, subgroups
// and single products, each level with the rows still available (narrowed by a search) beside the
// rows chosen. The caller reads the three results after the modal show: empty means no
// restriction on that level.

#include "platform/vcl/Forms.h"

#include <QSet>
#include <QString>

class TFlatEdit;

class TfilGrupoSubgrupoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilGrupoSubgrupoF(QWidget* owner, TDatabase* db = nullptr);
    ~TfilGrupoSubgrupoF() override;

    // ---- Results -----------------------------------------------------------------------
    QString ChosenGroups;    // group codes joined by ",", only while some but not all are chosen
    QString ChosenSubgroups; // the same for subgroups
    QString ChosenProducts;  // the chosen COD_PRODUTO codes joined by ","

    // ---- State of each level: "NENHUM", "PARCIAL" or "TODOS" ---------------------------
    QString GroupState, SubgroupState, ProductState;

    // ---- Components --------------------------------------------------------------------
    TFlatEdit *FlatEdit1, *FlatEdit2, *FlatEdit3;      // searches: groups, subgroups, products
    TQuery *qryGrupos, *qrySubGrupos, *qryProdutos;    // available
    TQuery *qryGrupos2, *qrySubGrupos2, *qryProdutos2; // chosen
    TDataSource *dsGrupos, *dsSubGrupos, *dsProdutos, *dsGrupos2, *dsSubGrupos2, *dsProdutos2;
    TDBGrid *suiDBGrid2, *suiDBGrid1, *suiDBGrid3;                  // available: groups, subgroups, products
    TDBGrid *suiDBGrid4, *suiDBGrid5, *suiDBGrid6;                  // chosen: groups, subgroups, products
    TButton *suiButton1, *suiButton3, *suiButton4, *suiButton5;     // groups: add, remove, add all, remove all
    TButton *FlatButton2, *FlatButton3, *FlatButton4, *FlatButton5; // subgroups
    TButton *FlatButton6, *FlatButton7, *FlatButton8, *FlatButton9; // products
    TButton* suiButton2;                                            // "C&onfirmar"
    TButton* FlatButton1;                                           // "C&ancelar"
    TListBox *listGrupos, *listSubgrupos, *lisProdutos;             // the chosen codes, hidden

    void FormShow(TObject* Sender);
    void FlatEdit1Change(TObject* Sender);
    void FlatEdit2Change(TObject* Sender);
    void FlatEdit3Change(TObject* Sender);
    void qryGruposAfterScroll();
    void qryGruposBeforeOpen();
    void qrySubGruposBeforeOpen();
    void qryProdutosBeforeOpen();
    void qryGrupos2BeforeOpen();
    void qrySubGrupos2BeforeOpen();
    void qryProdutos2BeforeOpen();
    void suiButton1Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FlatButton4Click(TObject* Sender);
    void FlatButton5Click(TObject* Sender);
    void FlatButton6Click(TObject* Sender);
    void FlatButton7Click(TObject* Sender);
    void FlatButton8Click(TObject* Sender);
    void FlatButton9Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    // Double click and keys of every grid (Enter as a double click, Ctrl+A marks every row).
    void GridDblClick(TDBGrid* grid);
    void GridKeyDown(TDBGrid* grid, Word& Key, TShiftState Shift);

private:
    enum TLevel { lvGroups, lvSubgroups, lvProducts };
    struct TLevelParts;
    TLevelParts Parts(TLevel level);
    void AddSelected(TLevel level);
    void RemoveSelected(TLevel level);
    void AddAll(TLevel level);
    void RemoveAll(TLevel level);
    void ReopenAvailable(TLevel level, const QString& locate = QString());
    void ReopenChosen(TLevel level, const QString& locate = QString());
    // True when no row the level can offer is left unchosen.
    bool EverythingChosen(TLevel level);
    int CurrentGroup() const;
    TDatabase* db_;
    QSet<QString> excluded_[3]; // the chosen codes the available lists leave out
    bool holdCascade_ = false;  // the group list is being reopened: its moves wait
};

extern TfilGrupoSubgrupoF* filGrupoSubgrupoF;
