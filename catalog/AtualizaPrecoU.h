#pragma once
// Raises or lowers the cost or the sale price of every product, or of one group, by a percentage.

#include "platform/vcl/Forms.h"

#include <QStringList>

class TFlatEdit;

class TAtualizaPrecoF : public TForm {
public:
    explicit TAtualizaPrecoF(QWidget* owner = nullptr, TDatabase* db = nullptr);

    TComboBox* suiDBComboBox2;   // "Grupo:"
    TRadioGroup* suiRadioGroup1; // " Tipo do Ajuste "
    TRadioGroup* suiRadioGroup2; // " Valor a ser Ajustado "
    TFlatEdit* suiNumberEdit1;   // "% Ajuste:"
    TButton* suiButton1;         // "&Atualizar"

    void suiDBComboBox2Enter(TObject* Sender);
    void suiButton1Click(TObject* Sender);

private:
    TDatabase* db_;
    QStringList groupCodes_; // beside the names; empty for "TODOS"
    bool groupsLoaded_ = false;
};

// The right a mass change of products needs: true when the user has it or a supervisor allowed it.
bool CatalogMassChangeAllowed(const QString& right, const QString& action);
