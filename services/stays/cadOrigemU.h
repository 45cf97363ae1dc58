#pragma once
// "Tabela de Origem": where the products delivered by machine rentals come from. The code is
// proposed as the largest plus one and may be typed over; a code in use is refused.

#include "catalog/CodeDescRegister.h"

class TcadOrigemF : public TCodeDescRegisterF {
public:
    explicit TcadOrigemF(QWidget* owner, TDatabase* db = nullptr);
};
