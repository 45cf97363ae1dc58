#pragma once
// "Escolher licença": the permit titles not yet attached to a customer, to pick one.

#include "platform/vcl/Forms.h"

class TcadEscolheLicencaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadEscolheLicencaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadEscolheLicencaF() override;

    TQuery* qryLicencas; // parameter pCli: the customer
    TDataSource* dsLicencas;
    TDBGrid* DBGrid1;      // " Descrição"
    TButton* btnAdicionar; // "F4 - Adicionar", disabled at first

    // Sets pCli, opens the list and enables "F4 - Adicionar" when it lists a title.
    void OpenFor(int customer);

    void btnAdicionarClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    TDatabase* db_;
};
