#pragma once
// "Problema Resolvido": the problem of a returned cheque solved; no money moves.

#include "finance/cash/ChequeStatusDialogs.h"

class TcadProblemaF : public TChequeStatusForm {
public:
    explicit TcadProblemaF(QWidget* owner, TDatabase* db = nullptr);

protected:
    void Save() override;
};
