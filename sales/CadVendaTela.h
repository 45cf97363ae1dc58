#pragma once
// The document screen's small exchanges with the user, shared by the form's sources: its notice,
// its yes/no question ("Sim"/"Não", titled "ATENÇÃO" unless said), the focus moved where it can
// go, and the supervisor keypad.

#include "platform/vcl/Dialogs.h"

#include <QString>

class TControl;

namespace CadVendaTela {

TModalResult Aviso(const QString& text, TMsgDlgType type = mtInformation);
TModalResult Pergunta(const QString& text, const QString& title = QStringLiteral("ATENÇÃO"));
// Pergunta answered "Sim".
bool Confirma(const QString& text);
// The control takes the focus when there is one and it can.
void Foco(TControl* c);
// The supervisor keypad (the tests' hook when one is set); true when refused.
bool SenhaRecusada(const QString& permission, const QString& text);

} // namespace CadVendaTela
