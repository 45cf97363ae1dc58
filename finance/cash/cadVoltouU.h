#pragma once
// "Cheque sem saldo": the cheque returned unpaid the first or the second time; no money moves.

#include "finance/cash/ChequeStatusDialogs.h"

class TcadVoltouF : public TChequeStatusForm {
public:
    explicit TcadVoltouF(QWidget* owner, TDatabase* db = nullptr);

protected:
    void Save() override;
};
