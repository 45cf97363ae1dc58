#pragma once
// Card brands: name, debit and credit fees and the days until the card payment is received.

#include "sales/CadastroPgtoBase.h"

class TcadBandeiraF : public TCadastroPgtoBaseF {
public:
    explicit TcadBandeiraF(QWidget* owner, TDatabase* db = nullptr);

    TDBEdit* suiDBEdit3; // "Nome da Baneira*"
    TDBEdit* suiDBEdit1; // "Taxa Débito"
    TDBEdit* suiDBEdit2; // "Taxa Crédito"
    TDBEdit* suiDBEdit4; // "Dias p/ Receb."

    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);

protected:
    void NewRowDefaults() override;
    bool DeleteRow() override;
};
