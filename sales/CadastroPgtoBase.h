#pragma once
// The small registers of the payment side (rental tariffs, financing rates, card brands): typed
// fields over one table, a read-only list, and three buttons whose captions follow the state
// (new, change/save, delete/cancel). Codes come from the table's generator.

#include "platform/vcl/Forms.h"

#include <vector>

class TCadastroPgtoBaseF : public TForm {
public:
    struct TInfo {
        QString Table, Key, Generator, Order;
        QString NewCaption, SaveBrowse, SaveEdit, DeleteBrowse, DeleteEdit;
        bool FunctionKeys = false; // F2 to F4 click the buttons
        bool SavedMessage = true;  // "Salvo com sucesso!" after a save
    };
    TCadastroPgtoBaseF(QWidget* owner, TDatabase* db, TInfo info);
    ~TCadastroPgtoBaseF() override;

    TTable* tbCadastro;
    TDataSource* dsCadastro;
    TDBGrid* suiDBGrid1;
    TButton* btnNovo;    // the new button
    TButton* btnSalvar;  // change / save
    TButton* btnExcluir; // delete / cancel

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);

    bool Editing() const;

protected:
    // Called by the derived constructor once its fields and columns exist.
    void FinishCreate(int width, int height);
    void PlaceButtons(int top);
    TDatabase* db_;
    TInfo info_;
    std::vector<TControl*> editFields_; // enabled only while a row is typed; the first takes the focus

    virtual void NewRowDefaults() {}
    // Deletes the current row after the confirmation; false when it was refused (the screen said why).
    virtual bool DeleteRow();
    virtual void UpdateStates();
    void Reopen(const QVariant& key);
};
