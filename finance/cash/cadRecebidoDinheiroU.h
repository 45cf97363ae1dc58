#pragma once
// "Recebido em Dinheiro" (a customers' cheque redeemed by its issuer in cash) or "Pago em Dinheiro"
// (an own cheque paid off in cash): the cheque and its cash rows.

#include "finance/cash/ChequeStatusDialogs.h"

class TcadRecebidoDinheiroF : public TChequeStatusForm {
public:
    explicit TcadRecebidoDinheiroF(QWidget* owner, TDatabase* db = nullptr);

protected:
    void Save() override;
};
