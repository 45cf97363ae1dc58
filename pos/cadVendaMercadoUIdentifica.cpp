// The point-of-sale screen's side of the customer identification (its buttons are
// TPosIdentification's): the credit check with its supervisor override, the identified customer
// taken by the open-sale search, and the merge of another open bill.

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "people/ClientesDigitais.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosRungLine.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoU.h"

#include <QScopeGuard>

#include <utility>


using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace E = cadVendaMercadoEstado;
namespace P = cadVendaMercadoPlanos;


// ---- Credit check -------------------------------------------------------------------------------

bool TcadVendaMercadoF::Consultaredito()
{
    // With no line being rung, PendingLineAmount receives a null pointer.
    return CreditAllows(cadVendaMercadoMesasDados::PendingLineAmount(rungLine_.get()));
}

// Tells whether the sale may grow by pending, an amount not yet in TOTAL_LIQUIDO. With 80.00 on
// the sale and a kit of 30.00, CreditCheck is given both figures separately. A sale over the limit
// passes only if the cashier answers Yes and the password is granted; any other outcome returns
// false.
bool TcadVendaMercadoF::CreditAllows(rtl::Currency pending)
{
    const rtl::Currency total(tbVendaMercado->FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat());
    if (CreditFits(E::CreditCheck(*this, total, pending))) return true;
    // The mark lives to the end of the method, so it covers the question and the password prompt
    // alike.
    TDialogMark mark(*this);
    if (MessageDlg(QStringLiteral("Limite Excedido! Deseja digitar a senha de um administrador?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return false;
    // The supervisor found is the one who authorised the sale.
    if (SenhaMaster::Ask(*BancoDefault, QStringLiteral("Senha master"), QStringLiteral("Senha master"),
                         QStringLiteral("SENHA INVÁLIDA!")) != SenhaMaster::TResult::Granted)
        return false;
    // Set only after a granted password; a sale within its limit returns above without touching
    // it.
    LimitOverridden = true;
    return true;
}

// True means that the merge was tried, not that it succeeded: Unifica may find no open bill, warn
// and return.
bool TcadVendaMercadoF::TakeIdentifiedCustomer(int code)
{
    if (E::CustomerIdentified(*this, code)) {
        Unifica(code);
        return true;
    }
    // Closing and opening again runs the query anew, so the list shows the open sales as they are
    // now.
    qryConsultaVendaAberta->Close();
    qryConsultaVendaAberta->Open();
    return false;
}

// ---- Identification by fingerprint --------------------------------------------------------------

QString TcadVendaMercadoF::FingerprintIndexFolder() const
{
    // The customer screen enrols into the same folder.
    return ClientesDigitais::IndexFolder(DataFolder);
}

// ---- Merge --------------------------------------------------------------------------------------

void TcadVendaMercadoF::Unifica(qint64 key)
{
    // The exchange makes UnifyByComanda count for one merge only, even one that finds nothing.
    // TakeIdentifiedCustomer passes a customer code as the key.
    const std::optional<TMergeReload> reload = cadVendaMercadoMesasDados::MergeIntoSale(
        *BancoDefault, *tbVendaMercado, std::exchange(UnifyByComanda, false), key, CashNumber().toInt(),
        Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt(), UnifyPause);
    if (!reload) {
        ShowDialog(QStringLiteral("Nenhuma conta em aberto para unificar!"), mtWarning);
        return;
    }
    // The state is updated before the reload, and the focus is placed last because the message box
    // takes it.
    E::MergedBillAsked(*this, *reload);
    ReloadSale(reload->Sale);
    ShowDialog(QStringLiteral("UNIFICADO COM SUCESSO!"), mtWarning);
    FocusAfterLoad(TLoadFocus::MarkedCode);
}
