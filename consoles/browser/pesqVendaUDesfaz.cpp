// The sale menu: its rules on opening, the user's right or the keypad, and the undo actions (the
// screen asks, checks the right and shows; PesqVendaDesfaz writes).
#include "consoles/browser/PesqVendaDesfaz.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/SalesScreens.h"

#include <algorithm>

namespace {

// Reduces the answer to a bool: only "Sim" gives true. "Não", or a box closed in some other way,
// returns something other than mrYes and counts as a refusal, so an undo never starts by default.
bool PerguntaDesfaz(const QString& texto)
{
    return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QString(),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

// The installation that keeps "Alterar Forma Pgto" away from its users is recognised by its trade
// name: the company's FANTASIA holds the name its settings give.
bool OcultaAlterarFormaPgto()
{
    // The name comes from the settings file under the data root and is trimmed, so a value of
    // blanks counts as not set.
    const QString nome =
        rtl::TIniFile(win::DataRoot() + QStringLiteral("/mirav.ini"))
            .ReadString(QStringLiteral("CONFIG"), QStringLiteral("OcultarAlterarFormaPgtoFantasia"), QString())
            .trimmed();
    // The empty name has to leave here: contains() finds an empty text in every string, so without
    // this test each company would match and lose the menu item.
    if (nome.isEmpty() || !dadosF) return false;
    // The company query is put on its record before FANTASIA is read. The match is a part of the
    // name in either case: a setting of "sol" matches a company called "Hotel Sol".
    dadosF->PositionEmpresa();
    TDataSet* empresa = dadosF->qryEmpresa;
    return empresa->Active() && !empresa->IsEmpty() &&
           empresa->FieldByName(QStringLiteral("FANTASIA"))->AsString().contains(nome, Qt::CaseInsensitive);
}

} // namespace

// Reads a right from the current record of the users query. Only the exact value "S" grants it; a
// closed query, an unknown column or no data module gives false, which sends Autoriza on to the
// keypad instead of letting the action through.
bool TpesqVendaF::DireitoDoUsuario(const QString& coluna) const
{
    TField* f = dadosF && dadosF->qryUsuarios->Active() ? dadosF->qryUsuarios->FindField(coluna) : nullptr;
    return f && f->AsString() == QLatin1String("S");
}

// Returns the code of whoever authorised, or 0 when the keypad was refused; callers stop on 0.
// With user 7 logged in and user 3 authorising, the result is 3. If the keypad leaves no positive
// authorising code, the result is 7.
int TpesqVendaF::Teclado(const QString& direito, const QString& titulo)
{
    // When the PedeSenha hook is set it answers in place of the modal keypad, so its result must
    // follow the same convention: a user code, or 0 for a refusal.
    if (PedeSenha) return PedeSenha(direito, titulo);
    TSenhaTecladoF keypad;
    keypad.Permission = direito;
    keypad.RequestText = titulo;
    keypad.ShowModal();
    if (keypad.Refused) return 0;
    const int usuario = dadosF ? dadosF->UserCode : 0;
    return dadosF && dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : usuario;
}

// The logged-in user's own right is enough and opens no keypad. dadosF can be used unchecked on
// that path because DireitoDoUsuario gives true only when it exists.
int TpesqVendaF::Autoriza(const QString& direito, const QString& titulo)
{
    if (DireitoDoUsuario(direito)) return dadosF->UserCode;
    return Teclado(direito, titulo);
}

// Recomputes the items at each opening, since they depend on the mode, on the screen the browser
// was opened from and on the current row.
void TpesqVendaF::MenuVendaPopup()
{
    const PesqVendaRules::TModo m = Modo();
    miDesfazerFechamento->SetVisible(m == PesqVendaRules::TModo::Hotel || m == PesqVendaRules::TModo::Estacionamento);
    // Hidden once, for the rest of the run.
    if (!formaPgtoOculta_ && OcultaAlterarFormaPgto()) formaPgtoOculta_ = true;
    // formaPgtoOculta_ only ever goes from false to true here. While it is false the settings and
    // the company name are tested again at each opening; once true, neither is read any more.
    if (formaPgtoOculta_) miAlterarFormaPgto->SetVisible(false);
    miAlterarFormaPgtoPdv->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadFecharVendaF.FormaPgto")));
    // Behind the point-of-sale screen a closed table bill may go back to its table; elsewhere the
    // goods' delivery state is set instead.
    const bool doPdv = SalesScreens::SaleScreenFromPos();
    if (miEntregueDescartado) miEntregueDescartado->SetVisible(!doPdv);
    // mesa stays null when the query is closed, has no rows or has no NOTA_MESA column. The table
    // item is then still shown behind the point-of-sale screen, but disabled.
    TField* mesa = qryLocaliza->Active() && !qryLocaliza->IsEmpty()
                       ? qryLocaliza->FindField(QStringLiteral("NOTA_MESA"))
                       : nullptr;
    miVoltarMesa->SetVisible(doPdv);
    miVoltarMesa->SetEnabled(doPdv && mesa && !mesa->IsNull());
}

// The row's sale, asked, authorised and undone by `desfaz`; false when anything stopped it.
bool TpesqVendaF::Desfaz(const char* pergunta, const QString& titulo,
                         PesqVendaDesfaz::TResultado (*desfaz)(TDatabase&, int, const PesqVendaDesfaz::TQuem&))
{
    // The checks run from cheap to binding: a row, a sale number, the question, then the right.
    // Nobody is asked for a password for an action already declined, and nothing is written before
    // all of them pass.
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return false;
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (venda == 0 || !PerguntaDesfaz(QString::fromUtf8(pergunta))) return false;
    const int autorizou = Autoriza(QString::fromLatin1(PesqVendaDesfaz::Direito), titulo);
    if (autorizou == 0) return false;
    // Carries both the user at the screen and the one who authorised. User 7 with the right gives
    // 7 and 7; user 7 helped by user 3 at the keypad gives 7 and 3. Without a data module the
    // authorising code stands for both.
    const PesqVendaDesfaz::TResultado r =
        desfaz(*db_, venda, {dadosF ? dadosF->UserCode : autorizou, autorizou, QDateTime::currentDateTime()});
    // An empty Recusa is the sign of success. With a refusal its text is shown and the list is
    // left as it is; the search runs again only after an undo that went through.
    if (!r.Recusa.isEmpty()) {
        MessageDlg(r.Recusa, mtWarning, {mbOK});
        return false;
    }
    ExecutaPesquisa();
    return true;
}

void TpesqVendaF::DesfazerFechamento()
{
    Desfaz(PesqVendaDesfaz::PerguntaFechamento, QStringLiteral("DESFAZER FECHAMENTO"),
           PesqVendaDesfaz::DesfazFechamento);
}

// The success message waits for Desfaz to return true, so it appears after the list has been
// searched again and never after a refusal or a "Não".
void TpesqVendaF::VoltarComoMesa()
{
    if (Desfaz(PesqVendaDesfaz::PerguntaMesa, QStringLiteral("VOLTAR COMO MESA"), PesqVendaDesfaz::VoltaComoMesa))
        MessageDlg(QString::fromUtf8(PesqVendaDesfaz::MsgSucessoMesa), mtInformation, {mbOK},
                   QStringLiteral("Informação"));
}

// Works on all the rows of the action instead of one, so it does not go through Desfaz. The sale
// numbers are copied out first, then the question and the right are asked once for the whole set.
void TpesqVendaF::DesfazerCheckout()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    std::vector<int> vendas;
    for (int linha : LinhasDaAcao()) {
        // LinhasDaAcao counts rows from 0 and RecNo from 1, so row 0 is record 1. This moves the
        // query's cursor.
        qryLocaliza->SetRecNo(linha + 1);
        const int v = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
        // A sale with several rows is undone once: rows of sales 101, 101 and 205 leave 101 and
        // 205, in the order met. Rows without a positive number are passed over.
        if (v > 0 && std::find(vendas.begin(), vendas.end(), v) == vendas.end()) vendas.push_back(v);
    }
    if (vendas.empty()) return;
    if (MessageDlg(PesqVendaDesfaz::PerguntaCheckout(int(LinhasDaAcao().size())), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("ATENÇÃO"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    const int autorizou = Autoriza(QString::fromLatin1(PesqVendaDesfaz::Direito), QStringLiteral("DESFAZER CHECKOUT"));
    if (autorizou == 0) return;
    // Built once before the loop, so all the sales undone together carry the same users and the
    // same moment.
    const PesqVendaDesfaz::TQuem quem{dadosF ? dadosF->UserCode : autorizou, autorizou,
                                      Relogio ? Relogio() : QDateTime::currentDateTime()};
    // Each sale is a call of its own. The first refusal ends the loop: the sales before it stay
    // undone and the ones after it are not touched. The list and the daily charges are refreshed
    // in either case.
    for (int venda : vendas) {
        const PesqVendaDesfaz::TResultado r = PesqVendaDesfaz::DesfazCheckoutHotel(*db_, venda, quem);
        if (!r.Recusa.isEmpty()) {
            MessageDlg(r.Recusa, mtWarning, {mbOK});
            break;
        }
    }
    // The stays open again: their list, then their daily charges.
    Filtros->Escolhe(1);
    btnAtualizarDiarias->Click();
}

void TpesqVendaF::DesfazerCheckoutEstacionamento()
{
    Desfaz(PesqVendaDesfaz::PerguntaConfirmacao, QStringLiteral("DESFAZER CHECKOUT"),
           PesqVendaDesfaz::DesfazCheckoutEstacionamento);
}

void TpesqVendaF::TrocarCliente()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (venda <= 0) return;
    // Goes straight to the keypad instead of through Autoriza, so a supervisor code is asked for
    // even when the logged-in user holds that right.
    const int autorizou = Teclado(QStringLiteral("SUPERVISOR"), QString::fromUtf8(PesqVendaDesfaz::TituloTrocaCliente));
    if (autorizou == 0) return;
    QString nome;
    int cliente = 0;
    // The BuscaCliente hook, when set, replaces the lookup screen; it returns the customer code
    // and fills nome by reference. From either source a code of 0 or less means nobody was chosen
    // and ends the action.
    if (BuscaCliente) {
        cliente = BuscaCliente(nome);
    } else {
        TcadBuscaClienteF lookup(nullptr, db_);
        lookup.ShowModal();
        cliente = lookup.CustomerCode;
        nome = lookup.TradeName;
    }
    if (cliente <= 0) return;
    TField* antigoNome = qryLocaliza->FindField(QStringLiteral("NOME_RAZAO"));
    TField* antigo = qryLocaliza->FindField(QStringLiteral("COD_CLIENTE"));
    // The question shows old and new customer in the same form, such as "12 - Loja A". The old one
    // is read from the row, and a column the query lacks leaves its part blank without stopping
    // the change.
    const QString de = (antigo ? antigo->AsString() : QString()) + QStringLiteral(" - ") +
                       (antigoNome ? antigoNome->AsString() : QString());
    if (!PerguntaDesfaz(
            PesqVendaDesfaz::PerguntaTrocaCliente(de, QString::number(cliente) + QStringLiteral(" - ") + nome)))
        return;
    const PesqVendaDesfaz::TResultado r = PesqVendaDesfaz::TrocaCliente(
        *db_, venda, cliente,
        {dadosF ? dadosF->UserCode : autorizou, autorizou, Relogio ? Relogio() : QDateTime::currentDateTime()});
    if (!r.Recusa.isEmpty()) {
        MessageDlg(r.Recusa, mtWarning, {mbOK});
        return;
    }
    ExecutaPesquisa();
}
