/*
 * Wraps the modal messages, focus moves and password prompts that the document screen repeats. The
 * dialogs are modal, so each call returns only once the user has answered, and callers can branch
 * on the result directly. Supervisor approval uses the main window's shared dialogs and leaves its
 * outcome in the data module.
 */
#include "sales/CadVendaTela.h"

#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"
#include "sales/CadVendaItensDados.h"

#include <QCursor>

namespace CadVendaTela {

TModalResult Aviso(const QString& text, TMsgDlgType type)
{
    return MessageDlg(text, type, {mbOK}, QStringLiteral("ATENÇÃO"));
}

TModalResult Pergunta(const QString& text, const QString& title)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, title,
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

bool Confirma(const QString& text) { return Pergunta(text) == mrYes; }

void Foco(TControl* c)
{
    if (c && c->CanFocus()) c->SetFocus();
}

void Foco(std::initializer_list<TControl*> candidates)
{
    // Null entries are skipped, so callers may list controls that do not exist; the order of the
    // list is the order of preference.
    for (TControl* c : candidates)
        if (c && c->CanFocus()) {
            c->SetFocus();
            return;
        }
}

void MenuNoMouse(TPopupMenu* menu)
{
    const QPoint at = QCursor::pos();
    menu->Popup(at.x(), at.y());
}

void AvisoEFoco(const QString& text, TControl* c, TMsgDlgType type)
{
    Aviso(text, type);
    Foco(c);
}

bool SenhaRecusada(const QString& permission, const QString& text)
{
    auto& keypad = PrincipalHooks::Keypad();
    return keypad ? keypad(permission, text) : ExecutaSenhaTeclado(permission, text);
}

bool ConfirmaSupervisor(const QString& restrito)
{
    // Any value but "S", the empty one included, passes without a question.
    if (restrito != QLatin1String("S")) return true;
    // With no main window or data module nobody can be asked, so the restricted command is
    // refused.
    if (!principalF || !dadosF) return false;
    if (principalF->suiQuestiona->ShowModal(QStringLiteral("Acesso Bloqueado!\rAutorizar com senha administradora?")) !=
        mrYes)
        return false;
    principalF->suiInputDialog1->Value.clear();
    if (!principalF->suiInputDialog1->Execute()) return false;
    const QString typed = principalF->suiInputDialog1->Value;
    // The dialog is shared and outlives this call, so the password is copied out and wiped at
    // once, before the lookup can return early.
    principalF->suiInputDialog1->Value.clear();
    const CadVendaItensDados::TSupervisor supervisor = CadVendaItensDados::Supervisor(*dadosF, typed);
    if (!supervisor.Found) {
        principalF->suiInvalido->ShowModal();
        return false;
    }
    // The supervisor who authorised the command.
    if (supervisor.Code) dadosF->AuthorisingUserCode = *supervisor.Code;
    return true;
}

} // namespace CadVendaTela
