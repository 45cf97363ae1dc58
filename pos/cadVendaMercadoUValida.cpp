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

void TcadVendaMercadoF::qryBalancaBeforeOpen(TDataSet* d)
{
    const QString station = Station(QStringLiteral("ECF_NRCAIXA"));
    static_cast<TQuery*>(d)
        ->ParamByName(QStringLiteral("pCaixa"))
        .SetAsInteger((station.isEmpty() ? CashNumber() : station).toInt());
}

void TcadVendaMercadoF::CarregaCliente()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    TField* saleCustomer = tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"));
    if ((NextCustomer == consumer || NextCustomer < 1) &&
        (saleCustomer->IsNull() || saleCustomer->AsInteger() == consumer)) {
        Panel27->SetVisible(false);
        return;
    }
    const QString kind = tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR"))->AsString();
    if (kind == QLatin1String("S") || kind == QLatin1String("I")) Panel27->SetVisible(true);
    if (NextCustomer <= 0 || !(kind.isEmpty() || kind == QLatin1String("N")) ||
        !tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))->AsString().isEmpty())
        return;
    TQuery c(BancoDefault);
    c.SQL.Add(QStringLiteral("select clientes.endereco_residencial,clientes.nr_residencial,clientes.bairro_residencial,"
                             "clientes.celular,clientes.telefone_residencial,cad_bairro.bairro_codigo,cad_bairro."
                             "bairro_nome from clientes"));
    c.SQL.Add(QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)"));
    c.SQL.Add(QStringLiteral("where clientes.cod_cliente=:pCliente"));
    c.ParamByName(QStringLiteral("pCliente")).SetAsInteger(NextCustomer);
    c.Open();
    if (c.IsEmpty()) return;
    if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
    auto f = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n))->AsString(); };
    tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))
        ->SetAsString(cadVendaMercadoRules::SearchAddress(f("ENDERECO_RESIDENCIAL"), f("NR_RESIDENCIAL"),
                                                          f("BAIRRO_NOME"), f("BAIRRO_RESIDENCIAL")));
    TField* mobile = c.FieldByName(QStringLiteral("CELULAR"));
    tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_TELEFONE"))
        ->SetAsString(mobile->IsNull() ? f("TELEFONE_RESIDENCIAL") : mobile->AsString());
}

void TcadVendaMercadoF::ListaAdmCartao()
{
    MemoCartoesNFCe.clear();
    TQuery q(BancoDefault);
    q.SQL.Add(QStringLiteral("select clientes.cod_cliente"));
    q.SQL.Add(QStringLiteral("from clientes where clientes.cli_admcartao='S' and clientes.cli_status='ATIVO'"));
    q.SQL.Add(QStringLiteral("and clientes.cli_nfceautomatico='S'"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        MemoCartoesNFCe << QStringLiteral("$") + q.Fields(0)->AsString() + QStringLiteral("$");
}

bool TcadVendaMercadoF::Bloqueado()
{
    if (!StockCountMode) return false;
    TDialogMark mark(*this);
    MessageDlg(QStringLiteral("Bloqueado para conferência!"), mtError, {mbOK});
    return true;
}
