#pragma once
// "Desfazer Lançamentos (cadDesfazerLctoF)": the multiple charge's batches by posting date, and the
// undo of the chosen one.

#include "platform/vcl/Forms.h"

class TcadDesfazerLctoF : public TForm {
public:
    explicit TcadDesfazerLctoF(QWidget* owner, TDatabase* db = nullptr);

    TStringGrid* grdLotes; // "Data Lançamentos", "Qtd.Lançamentos"
    TButton* btnExcluir;   // "Excluir Lançamentos"

    void Reload();
    void btnExcluirClick();

private:
    TDatabase* db_;
    QList<double> dates_;
};
