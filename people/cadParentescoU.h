#pragma once
// Kinship types: how a dependant relates to the holder.

#include "core/SimpleRegister.h"

class TcadParentescoF : public TSimpleRegisterF {
public:
    explicit TcadParentescoF(QWidget* owner, TDatabase* db = nullptr);
};
