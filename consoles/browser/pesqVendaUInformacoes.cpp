// The rental details of the current row ("Informações"): the row handed to the dialog, and what
// the browser does with what it hands back.

#include "consoles/browser/PesqVendaLinhas.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "services/stays/cadInformacoesRules.h"

void TpesqVendaF::AbreInformacoes()
{
    if (!principalF || !qryLocaliza->Active() || qryLocaliza->IsEmpty() ||
        !PrincipalScreens::Available(QStringLiteral("TcadInformacoesF")))
        return;
    namespace IR = cadInformacoesRules;
    IR::PedidoInformacoes() = {};
    IR::PedidoInformacoes().Linha = PesqVendaLinhas::LinhaInformacoes(*qryLocaliza);
    PrincipalScreens::Open(QStringLiteral("TcadInformacoesF"), *principalF);
    // Written: the row's daily charges (forced when the terms changed), its receivables and the
    // row itself brought up to date.
    if (!IR::PedidoInformacoes().Receber) return;
    if (IR::PedidoInformacoes().Recalcular) ForcarDiarias = true;
    AtualizaUm();
}
