// The point-of-sale screen's line validation and pricing, and the small helpers of its other
// share (customer delivery data, the card administrators, the stock-count lock). The service
// number, the composition lines and the remaining validations are completed there.

#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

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

#include <algorithm>
#include <cmath>

using namespace cadVendaMercadoRules;

namespace {


} // namespace

void TcadVendaMercadoF::tbItensBeforePost(TDataSet* d)
{
    // Changes of a stored line (a cancellation) are the cancel command's; only new lines are priced.
    if (d->State() != dsInsert) return;
    // A refusal: a message and a silent abort.
    auto refuse = [this](const QString& message) {
        if (lineStoreOpen_) {
            pendingRefusal_ = message;
            throw rtl::EAbort();
        }
        {
            TDialogMark mark(*this);
            MessageDlg(message, mtError, {mbOK});
        }
        throw rtl::EAbort();
    };
    TQuery* q = qryConsultaProduto;
    // The product's key by its code, then its row by the key: the statement of the product row
    // stays prepared from line to line.
    auto load = [q](int key) {
        if (key <= 0) return false;
        q->Close();
        q->ParamByName(QStringLiteral("pBarras")).SetValue(key);
        q->Open();
        return !q->IsEmpty();
    };
    const QString code = suiEdit1->Text().trimmed();
    double quantity = rtl::StrToFloatDef(FuncoesU::NumericChars(suiDBEdit2->Text()), 0);
    double labelPrice = -1;
    ProductByCode::TLabelRule rule;
    rule.LineOfBusiness = LineOfBusiness();
    rule.FirstDigitCode = Empresa(QStringLiteral("CODBARRAS1DIGITO")) == QLatin1String("S");
    rule.ZeroRight = Empresa(QStringLiteral("ZERODIREITA_BALANCA")) == QLatin1String("S");
    const ProductByCode::TMatch m = ProductByCode::Find(*BancoDefault, code, ProductByCode::TMode::Sale, rule);
    const bool found = load(m.Product);
    if (found && m.By == ProductByCode::TMatchedBy::Label) {
        if (dadosF && dadosF->WeightLabel) quantity = m.LabelAmount / 1000;
        else labelPrice = m.LabelAmount / 100;
    }
    const bool byBox = found && m.By == ProductByCode::TMatchedBy::BoxBarcode;
    if (!found) refuse(QStringLiteral("PRODUTO NÃO CADASTRADO"));
    auto p = [q](const char* c) { return q->FieldByName(QString::fromLatin1(c)); };
    const double unitPrice = p("VL_VENDA")->AsFloat();
    if (labelPrice >= 0) quantity = unitPrice > 0 ? rtl::RoundDecimals(labelPrice / unitPrice, 10) : 1;
    if (quantity <= 0) refuse(QStringLiteral("Quantidade inválida!"));
    const int product = p("COD_PRODUTO")->AsInteger();
    if (p("PROD_TIPOITEM")->AsString() == QLatin1String("KIT")) {
        KitProduct = product;
        KitQuantity = quantity;
        KitExpanded = false;
        KitPending = true;
        throw rtl::EAbort();
    }

    QString description = p("NOME_PRODUTO")->AsString();
    double price;
    TPreviewProduct pv;
    pv.ValorFixo = p("VALOR_FIXO")->AsString();
    pv.Custo = p("CUSTO")->AsFloat();
    pv.PcLucro = p("PC_LUCRO")->AsFloat();
    pv.VlVenda = unitPrice;
    pv.QtAtacado = p("PROD_QT_ATACADO")->AsFloat();
    pv.VlVendaAtacado = p("PROD_VLVENDA_ATACADO")->AsFloat();
    if (UsePresetPrice) price = PresetPrice.ToDouble();
    else if (!PlayTimerText.isEmpty()) {
        price = PlayTimerPrice.ToDouble();
        description = PlayTimerText + QStringLiteral(" - ") + description;
        PlayTimerText.clear();
        PlayTimerPrice = 0.0;
    } else if (InsidePromotion && ChosenPriceTable > 0) {
        price = BancoDefault->QueryValue(QStringLiteral("select cad_preco.preco_valor from cad_preco where cad_preco.preco_codigo=?"), {ChosenPriceTable})
                    .toDouble();
    } else if (UseSearchPrice) {
        price = SearchPrice.ToDouble();
        if (!SearchName.isEmpty()) description = SearchName;
        UseSearchPrice = false;
    } else if (byBox) {
        price = pv.VlVendaAtacado;
    } else {
        price = PreviewValue(pv, quantity, QString()) / quantity;
    }
    price = rtl::RoundDecimals(price, 10);

    auto set = [d](const char* c, const QVariant& v) { d->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    set("COD_PRODUTO", product);
    set("CODIGO", p("CODIGO")->AsString());
    set("SERVICO", description.left(200));
    set("UNIDADE", p("UNIDADE")->AsString());
    set("PROD_TIPOITEM", p("PROD_TIPOITEM")->AsString());
    set("RESTRITO", p("RESTRITO")->AsString());
    set("INFADICIONAL", p("INFADICIONAL")->AsString());
    set("QTDE", quantity);
    if (byBox && pv.QtAtacado > 0) set("QTDE_BAIXAR", quantity * pv.QtAtacado);
    set("VL_UNIT", price);
    const double gross = labelPrice >= 0 ? labelPrice : rtl::RoundCents(price * quantity);
    set("VL_BRUTO", gross);
    set("DESCONTO", 0.0);
    set("VL_VENDIDO", gross);
    set("VL_CUSTO", pv.Custo);
    if (description == QLatin1String("PIZZA") || description == QLatin1String("PIZZA ENTREGA"))
        MontaPizza(d, description);
    d->FieldByName(QStringLiteral("INICIO"))->SetAsDateTime(rtl::Now());
    const int depot = Station(QStringLiteral("DEPESTOQUE_CODIGO")).toInt();
    if (depot > 0) set("DEPESTOQUE_CODIGO", depot);
    CurrentRestricted = p("RESTRITO")->AsString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    // ---- The identified customer's credit limit holds the line ----
    if (CreditCheckCustomer > 0 && tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() == CreditCheckCustomer &&
        !Consultaredito())
        throw rtl::EAbort();
}

void TcadVendaMercadoF::tbItensBeforeOpen(TDataSet* d)
{
    static_cast<TQuery*>(d)->ParamByName(QStringLiteral("pID")).SetAsInteger(CurrentSale());
}

void TcadVendaMercadoF::qryBalancaBeforeOpen(TDataSet* d)
{
    const QString station = Station(QStringLiteral("ECF_NRCAIXA"));
    static_cast<TQuery*>(d)->ParamByName(QStringLiteral("pCaixa")).SetAsInteger((station.isEmpty() ? CashNumber() : station).toInt());
}

void TcadVendaMercadoF::CarregaCliente()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    TField* saleCustomer = tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"));
    if ((NextCustomer == consumer || NextCustomer < 1) && (saleCustomer->IsNull() || saleCustomer->AsInteger() == consumer)) {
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
                             "clientes.celular,clientes.telefone_residencial,cad_bairro.bairro_codigo,cad_bairro.bairro_nome from clientes"));
    c.SQL.Add(QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)"));
    c.SQL.Add(QStringLiteral("where clientes.cod_cliente=:pCliente"));
    c.ParamByName(QStringLiteral("pCliente")).SetAsInteger(NextCustomer);
    c.Open();
    if (c.IsEmpty()) return;
    if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
    auto f = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n))->AsString(); };
    tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))
        ->SetAsString(cadVendaMercadoRules::SearchAddress(f("ENDERECO_RESIDENCIAL"), f("NR_RESIDENCIAL"), f("BAIRRO_NOME"), f("BAIRRO_RESIDENCIAL")));
    TField* mobile = c.FieldByName(QStringLiteral("CELULAR"));
    tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_TELEFONE"))->SetAsString(mobile->IsNull() ? f("TELEFONE_RESIDENCIAL") : mobile->AsString());
}

// The lock marks belong to the cash and receivables buttons of the side panel, which come with
// the print routing; until then there is nothing to mark.
void TcadVendaMercadoF::ColocaChave() {}

void TcadVendaMercadoF::ListaAdmCartao()
{
    MemoCartoesNFCe.clear();
    TQuery q(BancoDefault);
    q.SQL.Add(QStringLiteral("select clientes.cod_cliente"));
    q.SQL.Add(QStringLiteral("from clientes where clientes.cli_admcartao='S' and clientes.cli_status='ATIVO'"));
    q.SQL.Add(QStringLiteral("and clientes.cli_nfceautomatico='S'"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) MemoCartoesNFCe << QStringLiteral("$") + q.Fields(0)->AsString() + QStringLiteral("$");
}

bool TcadVendaMercadoF::Bloqueado()
{
    if (!StockCountMode) return false;
    TDialogMark mark(*this);
    MessageDlg(QStringLiteral("Bloqueado para conferência!"), mtError, {mbOK});
    return true;
}

// A paying sale gets the next service number of the day: per cash register, or per table group
// when the station shares its tables; numbers start at 20 each day.
void TcadVendaMercadoF::SenhaPainel()
{
    if (!dadosF || !(dadosF->ServiceNumberPanel || dadosF->ServiceNumberTicket)) return;
    TField* number = tbVendaMercado->FieldByName(QStringLiteral("SENHA_PAINEL"));
    if (number->AsInteger() <= 0 && tbVendaMercado->FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat() > 0) {
        const bool group = dadosF->TablesPerRegister > 0;
        TQuery q(BancoDefault);
        q.SQL.Add(QStringLiteral("select max(senha_painel) from venda where excluido is null"));
        q.SQL.Add(QStringLiteral("and entrada_saida = :pSaida and senha_painel > 0 and total_liquido > 0 and dt_venda >= :pHoje"));
        q.SQL.Add(group ? QStringLiteral("and ecf_codigo2 = :pCaixa") : QStringLiteral("and ecf_codigo = :pCaixa"));
        q.ParamByName(QStringLiteral("pSaida")).SetAsString(QStringLiteral("SAÍDA"));
        q.ParamByName(QStringLiteral("pHoje")).SetAsDateTime(rtl::Date());
        q.ParamByName(QStringLiteral("pCaixa")).SetAsInteger(group ? dadosF->TablesPerRegister : StationEcf());
        q.Open();
        number->SetAsInteger(std::max(20, q.Fields(0)->AsInteger() + 1));
    }
    Label9->SetCaption((dadosF->ServiceNumberPanel ? QStringLiteral("Senha Painel: ") : QStringLiteral("Senha Atendimento: ")) + number->AsString());
    Label9->SetVisible(true);
}

// The pasta and açaí compositions come with their builders.
void TcadVendaMercadoF::CarregaMacarrao() {}
void TcadVendaMercadoF::CarregaAcai() {}
