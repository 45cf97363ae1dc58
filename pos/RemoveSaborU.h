#pragma once
// "Remover Sabores": five buttons captioned with the pizza's flavours; a click on one with a
// caption names its slot in RemovedSlot (0: none) and any click closes.

#include "platform/vcl/Forms.h"

#include <array>

class TRemoveSaborF : public TForm {
public:
    explicit TRemoveSaborF(QWidget* owner = nullptr);

    int RemovedSlot = 0;
    TSpeedButton* sabor1;
    TSpeedButton* sabor2;
    TSpeedButton* sabor3;
    TSpeedButton* sabor4;
    TSpeedButton* sabor5;
    std::array<TSpeedButton*, 5> Slots{};

    void saborClick(int slot);
};
