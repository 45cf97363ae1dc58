// The point-of-sale screen's customer identification: by name, by fingerprint, the play-area
// charge, the credit check with its supervisor override, and the merge of another open bill.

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


// ---- Identification by name ---------------------------------------------------------------------

void TcadVendaMercadoF::FlatButton3Click(TObject*)
{
    if (Bloqueado()) return;
    CancelPendingLine();
    if (!Numbered()) {
        Delivery->SearchCustomer();
        return;
    }
    const auto [code, name] = SearchCustomer();
    if (code < 1) return;
    // An armed merge takes the customer's bill instead.
    if (TakeIdentifiedCustomer(code)) return;
    // The customer's open bill, or a new one when the current sale is someone else's.
    if (OpenSaleNumber() > 0) {
        CarregaItens();
    } else if (!tbVendaMercado->FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().isEmpty()) {
        IncluiVenda();
        ShowOpenRegister();
        RichEdit1->Clear();
    }
    IdentifyBill(false, code, name);
    // The customer's limit, less the open debt; the sale as it stands must fit.
    Label7->SetCaption(name);
    const P::TCustomerCredit credit =
        P::CustomerCredit(*BancoDefault, code, Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt());
    E::CustomerCreditRead(*this, code, credit);
    Label19->SetCaption(LimitText(CustomerCreditLimit));
    if (dadosF) dadosF->KeepEnterKey = true;
    if (credit.Checked && !Consultaredito()) {
        E::CreditRefused(*this);
        Label7->SetCaption(QStringLiteral("..."));
    }
    ReturnFocus();
}

// ---- Credit check -------------------------------------------------------------------------------

bool TcadVendaMercadoF::Consultaredito()
{
    return CreditAllows(cadVendaMercadoMesasDados::PendingLineAmount(*tbItens));
}

bool TcadVendaMercadoF::CreditAllows(rtl::Currency pending)
{
    const rtl::Currency total(tbVendaMercado->FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat());
    if (CreditFits(E::CreditCheck(*this, total, pending))) return true;
    TDialogMark mark(*this);
    if (MessageDlg(QStringLiteral("Limite Excedido! Deseja digitar a senha de um administrador?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return false;
    // The supervisor found is the one who authorised the sale.
    if (SenhaMaster::Ask(*BancoDefault, QStringLiteral("Senha master"), QStringLiteral("Senha master"),
                         QStringLiteral("SENHA INVÁLIDA!")) != SenhaMaster::TResult::Granted)
        return false;
    LimitOverridden = true;
    return true;
}

bool TcadVendaMercadoF::TakeIdentifiedCustomer(int code)
{
    if (E::CustomerIdentified(*this, code)) {
        Unifica(code);
        return true;
    }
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

void TcadVendaMercadoF::FlatButton2DigitalClick(TObject*)
{
    if (Bloqueado()) return;
    if (Empresa(QStringLiteral("EMPRESA_KIDS")) == QLatin1String("S")) {
        // The timer's screen hands its charge to PlayTimerText and PlayTimerPrice and rings up the
        // company's play-area product with it; a line it cannot store is let go.
        if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF"))) return;
        if (dadosF) dadosF->KeepEnterKey = false;
        E::ClearPlayTimer(*this);
        try {
            MarkPrinted = false;
            PrincipalScreens::Open(QStringLiteral("TcadTemporizadorF"), *principalF);
        } catch (const std::exception&) {
            // The timer screen shows its own errors; the sale goes on.
        }
        E::ClearPlayTimer(*this);
        FocusAfterLoad(TLoadFocus::MarkedCode);
        if (dadosF) dadosF->KeepEnterKey = true;
        return;
    }

    FlatButton2Digital->SetEnabled(false);
    const auto enable = qScopeGuard([this] { FlatButton2Digital->SetEnabled(true); });
    const std::optional<P::TFingerprintCustomer> found =
        P::FingerprintCustomer(*BancoDefault, FingerprintIndexFolder());
    if (!found) return;
    if (!found->Failure.isEmpty()) {
        ShowDialog(found->Failure, mtError);
        return;
    }
    if (TakeIdentifiedCustomer(found->Customer)) return;
    CarregaItens();
    const P::TFingerprintBill step = P::FingerprintBill(ScreenSale(), found->TradeName, dadosF && dadosF->GateEntry);
    if (step == P::TFingerprintBill::Gate) ShowDialog(QStringLiteral("FAVOR EFETUAR A ENTRADA NA PORTARIA!"), mtError);
    else if (step == P::TFingerprintBill::Identify) IdentifyBill(true, found->Customer, found->TradeName);
}

void TcadVendaMercadoF::IdentifyBill(bool byFingerprint, int code, const QString& name)
{
    cadVendaMercadoMesasDados::IdentifyBill(*BancoDefault, *tbVendaMercado,
                                            {byFingerprint, Panel2->Visible(),
                                             Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"),
                                             dadosF ? dadosF->TablesPerRegister : 0, code, name});
}

// ---- Merge --------------------------------------------------------------------------------------

void TcadVendaMercadoF::Unifica(qint64 key)
{
    const std::optional<TMergeReload> reload = cadVendaMercadoMesasDados::MergeIntoSale(
        *BancoDefault, *tbVendaMercado, std::exchange(UnifyByComanda, false), key, CashNumber().toInt(),
        Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt(), UnifyPause);
    if (!reload) {
        ShowDialog(QStringLiteral("Nenhuma conta em aberto para unificar!"), mtWarning);
        return;
    }
    E::MergedBillAsked(*this, *reload);
    ReloadSale(reload->Sale);
    ShowDialog(QStringLiteral("UNIFICADO COM SUCESSO!"), mtWarning);
    FocusAfterLoad(TLoadFocus::MarkedCode);
}
