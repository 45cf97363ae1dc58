#pragma once
// The backup plans offered by the support service, side by side, with the guide one click away.

#include "platform/vcl/Forms.h"

class TcadPlanosBackupF : public TForm {
public:
    explicit TcadPlanosBackupF(QWidget* owner = nullptr);

    static constexpr TColor CorPorConta = TColor(0x4848FF);
    static constexpr TColor CorInterno = TColor(0x46C203);
    static constexpr TColor CorNuvens = TColor(0xE4790E);
    static constexpr TColor CorNuvensDepois = TColor(0xF28C26);

    TShape* Shape[3];   // headers: "POR CONTA", "INTERNO", "NUVENS"
    TShape* shpAcao[3]; // "COMO USAR", "TENHO INTERESSE", "TENHO INTERESSE"
    TLabel* lblAcao[3];
    TShape* shpBarra; // the bottom bar
    TLabel* lblBarra;
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    TTimer* Timer1;

    void AcaoMouseMove(int column);
    void shpBarraMouseMove();
    void Timer1Timer(TObject* Sender);
    void ComoUsar();
};
