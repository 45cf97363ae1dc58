// The small helpers of the point-of-sale screen's other share (customer delivery data, the card
// administrators, the stock-count lock); the line validation and pricing are
// cadVendaMercadoUPosta.cpp's; the service number, the rights marks and the composition lines are
// in ...USenha.cpp.

#include "catalog/ProductByCode.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

#include <algorithm>
#include <cmath>

using namespace cadVendaMercadoRules;

void TcadVendaMercadoF::tbItensBeforeOpen(TDataSet* d)
{
    static_cast<TQuery*>(d)->ParamByName(QStringLiteral("pID")).SetAsInteger(CurrentSale());
}

void TcadVendaMercadoF::CarregaCliente()
{
    const cadVendaMercadoPlanos::TScreenSale s = ScreenSale();
    if (!s.Row) return;
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    const cadVendaMercadoPlanos::TCustomerDelivery plan = cadVendaMercadoPlanos::CustomerDelivery(
        NextCustomer, consumer, s.Customer, s.Shown.Delivery, s.Shown.DeliveryPlace);
    if (plan.Panel) Panel27->SetVisible(*plan.Panel);
    const SaleLines::TColumns place = cadVendaMercadoPlanos::CustomerPlaceColumns(*BancoDefault, plan.FillFrom);
    if (!place.isEmpty()) SetSaleColumns(place);
}

void TcadVendaMercadoF::ListaAdmCartao()
{
    MemoCartoesNFCe = cadVendaMercadoDados::AutomaticNfceCardIssuers(*BancoDefault);
}

bool TcadVendaMercadoF::Bloqueado()
{
    if (!StockCountMode) return false;
    ShowDialog(QStringLiteral("Bloqueado para conferência!"), mtError);
    return true;
}
