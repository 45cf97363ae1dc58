#pragma once
// "Busca de produtos na tabela ANP": the petroleum agency's fuel product codes by phonetic name
// or code, searched 300 ms after the last key.

#include "core/LookupForm.h"

#include <QString>
#include <QStringList>

namespace cadBuscaANPRules {

// The statement, with the parameters :pFonetico and :pCodigo.
QStringList SearchLines();
// "%", the first 93 characters of the text's phonetic key (escaped), "%"; empty (no name) for a
// text of signs only, which has no key.
QString PhoneticPattern(const QString& text);
// "%", the first 93 characters of the text (escaped), "%".
QString CodePattern(const QString& text);

} // namespace cadBuscaANPRules

class TcadBuscaANPF : public lookup::TPesquisaLookupForm {
public:
    explicit TcadBuscaANPF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaANPF() override;

    void SetSearchText(const QString& text); // upper case, at most 60 characters

    bool Chosen = false;
    int AnpCode = -1;
    QString AnpProduct;

    TQuery* qryANP;
    TDataSource* dsANP;
    TDBGrid* grdANP;
    TLabel* lblProduto; // the full name of the current row
    TTimer* tmBusca;

    // The show, the close, F2 and the keys of the box and the list are the lookup's.
    void grdANPKeyDown(TObject*, Word& Key, TShiftState) { ListKeyDown(Key); }
    void grdANPDblClick(TObject*) { TakeCurrentRow(); }
    void tmBuscaTimer(TObject*) { WaitOver(); }
    void dsANPDataChange(TField* Field);

private:
    void Opening() override;
    void Search() override;
    void TakeCurrentRow() override;
    TDatabase* db_;
};

extern TcadBuscaANPF* cadBuscaANPF;
