#pragma once
// Financing rates: a name and a rate in percent; a rate a sale uses cannot be deleted.

#include "sales/CadastroPgtoBase.h"

class TcadFinanF : public TCadastroPgtoBaseF {
public:
    explicit TcadFinanF(QWidget* owner, TDatabase* db = nullptr);

    TDBEdit* suiDBEdit1; // "Descrição*"
    TDBEdit* suiDBEdit2; // "Taxa Juros" (%)

protected:
    bool DeleteRow() override;
};
