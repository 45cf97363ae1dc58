#pragma once
// The materials of laundry items; the code saved last goes back to the sale item form.

#include "catalog/CodeDescRegister.h"

class TcadMaterialF : public TCodeDescRegisterF {
public:
    explicit TcadMaterialF(QWidget* owner, TDatabase* db = nullptr);
    int LastSavedCode = 0; // 0 until a save

protected:
    void Saved(int code) override { LastSavedCode = code; }
};
