#pragma once
// The pizza flavours the flavour pickers list.

#include "catalog/CodeDescRegister.h"

class TcadSaboresF : public TCodeDescRegisterF {
public:
    explicit TcadSaboresF(QWidget* owner, TDatabase* db = nullptr);
};
