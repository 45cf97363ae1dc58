// The sale menu's undo actions: the screen asks, checks the right and shows; PesqVendaDesfaz
// writes.
#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "sales/browser/PesqVendaDesfaz.h"
#include "sales/browser/pesqVendaU.h"

namespace {

// Any answer other than Yes counts as a refusal.
bool Pergunta(const QString& texto)
{
    return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QString(), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) ==
           mrYes;
}

// The user's own right, else the keypad: who authorises, 0 when refused.
int Autoriza(const std::function<int(const QString&, const QString&)>& pede, const QString& titulo)
{
    // Without the data module the code is 0, the value that Desfaz reads as a refusal.
    const int usuario = dadosF ? dadosF->UserCode : 0;
    TField* f = dadosF && dadosF->qryUsuarios->Active()
                    ? dadosF->qryUsuarios->FindField(QString::fromLatin1(PesqVendaDesfaz::Direito))
                    : nullptr;
    // The logged-in user holding the right authorises himself and no keypad appears.
    if (f && f->AsString() == QLatin1String("S")) return usuario;
    // A PedeSenha callback, when set, takes the place of the keypad dialog.
    if (pede) return pede(QString::fromLatin1(PesqVendaDesfaz::Direito), titulo);
    TSenhaTecladoF keypad;
    keypad.Permission = QString::fromLatin1(PesqVendaDesfaz::Direito);
    keypad.RequestText = titulo;
    keypad.ShowModal();
    if (keypad.Refused) return 0;
    // An accepted keypad that recorded no code falls back to the logged-in user.
    return dadosF && dadosF->AuthorisingUserCode ? dadosF->AuthorisingUserCode : usuario;
}

} // namespace

void TpesqVendaF::MenuVendaPopup()
{
    const PesqVendaRules::TModo m = Modo();
    // Undoing a closing is offered only in the hotel and parking modes.
    miDesfazerFechamento->SetVisible(m == PesqVendaRules::TModo::Hotel || m == PesqVendaRules::TModo::Estacionamento);
    TField* mesa = qryLocaliza->Active() && !qryLocaliza->IsEmpty() ? qryLocaliza->FindField(QStringLiteral("NOTA_MESA")) : nullptr;
    // Needs a current row with a table number; an empty list or a null NOTA_MESA disables the
    // entry.
    miVoltarMesa->SetEnabled(mesa && !mesa->IsNull());
}

// The row's sale, asked, authorised and undone by `desfaz`; false when anything stopped it.
bool TpesqVendaF::Desfaz(const char* pergunta, const QString& titulo,
                         PesqVendaDesfaz::TResultado (*desfaz)(TDatabase&, int, const PesqVendaDesfaz::TQuem&))
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return false;
    // Read before the dialogs open, so the undo applies to the row the user was on when asked.
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (venda == 0 || !Pergunta(QString::fromUtf8(pergunta))) return false;
    const int autorizou = Autoriza(PedeSenha, titulo);
    if (autorizou == 0) return false;
    // The logged-in user and the authoriser are passed separately, as they differ when a colleague
    // types the password; without the data module the authoriser fills both places.
    const PesqVendaDesfaz::TResultado r = desfaz(*db_, venda, {dadosF ? dadosF->UserCode : autorizou, autorizou, QDateTime::currentDateTime()});
    // A reason in Recusa means the undo was declined: it is shown and the list isn't searched
    // again.
    if (!r.Recusa.isEmpty()) {
        MessageDlg(r.Recusa, mtWarning, {mbOK});
        return false;
    }
    // The undo changed the database, not the grid, so the search is repeated to show the new
    // state.
    ExecutaPesquisa();
    return true;
}

void TpesqVendaF::DesfazerFechamento()
{
    Desfaz(PesqVendaDesfaz::PerguntaFechamento, QStringLiteral("DESFAZER FECHAMENTO"), PesqVendaDesfaz::DesfazFechamento);
}

void TpesqVendaF::VoltarComoMesa()
{
    // The success message appears only after the undo and the new search have gone through.
    if (Desfaz(PesqVendaDesfaz::PerguntaMesa, QStringLiteral("VOLTAR COMO MESA"), PesqVendaDesfaz::VoltaComoMesa))
        MessageDlg(QString::fromUtf8(PesqVendaDesfaz::MsgSucessoMesa), mtInformation, {mbOK}, QStringLiteral("Informação"));
}
