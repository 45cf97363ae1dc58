#pragma once
// "Busca NCM": the NCM codes by description or code, searched 300 ms after the last key; the
// caller reads the row taken from the result fields after ShowModal.

#include "core/LookupForm.h"

#include <QString>
#include <QStringList>

namespace cadBuscaNCMRules {

// The statement for the search text, with the parameters :pDesc and :pDoc when it is not blank.
QStringList SearchLines(const QString& text);
// The description pattern: "%", the first 60 characters (escaped), "%".
QString DescriptionPattern(const QString& text);
// The code pattern: codes beginning with the first 9 characters for a one-character text,
// otherwise codes containing its first 8.
QString CodePattern(const QString& text);

} // namespace cadBuscaNCMRules

// The substitution caption of the product screen: "NCM com subst." in bold, or "NCM sem subst."
// struck out.
void ShowNcmSubstitution(TLabel* caption, bool substitution);

class TcadBuscaNCMF : public lookup::TPesquisaLookupForm {
public:
    explicit TcadBuscaNCMF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaNCMF() override;

    // ---- Inputs ---------------------------------------------------------------------------
    void SetSearchText(const QString& text); // upper case, at most 200 characters
    int CaretPos = 0;
    // The caption the row taken sets; the product screen's when it is open.
    TLabel* SubstitutionCaption = nullptr;

    // ---- Results --------------------------------------------------------------------------
    bool Chosen = false;
    QString NcmCode;
    QString ExTipi;
    QString Description;
    bool HasCode = false;

    TQuery* qryNCM;
    TDataSource* dsNCM;
    TDBGrid* grdNCM;
    TLabel* lblDescricao; // the full description of the current row
    TTimer* tmBusca;

    // The show, the close, F2 and the keys of the box and the list are the lookup's.
    void grdNCMKeyDown(TObject*, Word& Key, TShiftState) { ListKeyDown(Key); }
    void tmBuscaTimer(TObject*) { WaitOver(); }
    void dsNCMDataChange(TField* Field);

private:
    void Opening() override { Chosen = false; }
    void BoxEnter() override; // a caret position given once, else after the text
    void Search() override;
    void TakeCurrentRow() override;
    TDatabase* db_;
};

extern TcadBuscaNCMF* cadBuscaNCMF;
