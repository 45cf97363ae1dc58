#pragma once
// The subgroup picker: the subgroups of one group that have an active product, once each.

#include "platform/vcl/Forms.h"

class TcadSelecionaSubGrupoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadSelecionaSubGrupoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadSelecionaSubGrupoF() override;

    int GroupCode = -1;          // input
    int ChosenSubgroupCode = -1; // output; -1 when closed without a choice

    TDBGrid* suiDBGrid1;
    TButton* suiButton3; // "&Selecionar", hidden
    TQuery* qrySubGrupos;
    TDataSource* dsSubGrupos;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1CellClick(TObject* Sender);
};
