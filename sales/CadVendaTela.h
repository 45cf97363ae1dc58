#pragma once
// The document screen's small exchanges with the user, shared by the form's sources: its notice,
// its yes/no question ("Sim"/"Não", titled "ATENÇÃO" unless said), the focus moved where it can
// go, the supervisor keypad and the supervisor's password for a restricted user.

#include "platform/vcl/Dialogs.h"

#include <QString>

#include <initializer_list>

namespace CadVendaTela {

TModalResult Aviso(const QString& text, TMsgDlgType type = mtInformation);
TModalResult Pergunta(const QString& text, const QString& title = QStringLiteral("ATENÇÃO"));
// Pergunta answered "Sim".
bool Confirma(const QString& text);
// The control takes the focus when there is one and it can.
void Foco(TControl* c);
// The menu pops up where the mouse stands.
void MenuNoMouse(TPopupMenu* menu);
// The first of the controls that can take the focus takes it.
void Foco(std::initializer_list<TControl*> candidates);
// The notice, then the focus on the control to put right.
void AvisoEFoco(const QString& text, TControl* c, TMsgDlgType type = mtWarning);
// The supervisor keypad (the tests' hook when one is set); true when refused.
bool SenhaRecusada(const QString& permission, const QString& text);
// A restricted user's command ("S" in USARIOS_RESTRITO) goes on only with a supervisor's password,
// asked through the main window's dialogs; the supervisor found becomes the authorising user.
bool ConfirmaSupervisor(const QString& restrito);

} // namespace CadVendaTela
