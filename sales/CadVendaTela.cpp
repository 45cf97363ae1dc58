#include "sales/CadVendaTela.h"

#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/vcl/Controls.h"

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

bool SenhaRecusada(const QString& permission, const QString& text)
{
    auto& keypad = PrincipalHooks::Keypad();
    return keypad ? keypad(permission, text) : ExecutaSenhaTeclado(permission, text);
}

} // namespace CadVendaTela
