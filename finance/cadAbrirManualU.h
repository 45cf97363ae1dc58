#pragma once
// "Abrir manualmente": a shift opened by hand for the user chosen on the cash register screen
// (cadCaixaNovoU::ManualOpening()), at a typed moment; the write is cadFechamentoRules.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TcadAbrirManualF : public TForm {
public:
    explicit TcadAbrirManualF(QWidget* owner, TDatabase* db = nullptr);

    std::function<rtl::TDateTime()> Clock; // tests set it

    TMaskEdit* suiMaskEdit1; // "Data Abertura*:" date
    TMaskEdit* suiMaskEdit2; // its time
    TButton* suiButton1;     // "&OK"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);

private:
    TDatabase* db_;
};

namespace cadAbrirManualU {
// Registers "TcadAbrirManualF" with the main window.
void RegisterScreen();
} // namespace cadAbrirManualU
