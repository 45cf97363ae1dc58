#pragma once
// The colours of products (and of the animals' coats); the code saved last goes back to the
// sale item form.

#include "catalog/CodeDescRegister.h"

class TcadCoresF : public TCodeDescRegisterF {
public:
    explicit TcadCoresF(QWidget* owner, TDatabase* db = nullptr);
    int LastSavedCode = 0; // 0 until a save

protected:
    void Saved(int code) override { LastSavedCode = code; }
};
