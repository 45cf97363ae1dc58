#include "sales/SaleLines.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QVariant>

namespace SaleLines {

namespace {

const QString kNotFound = QStringLiteral("PRODUTO NÃO CADASTRADO");
const QString kBadQuantity = QStringLiteral("Quantidade inválida!");
const QString kCreditLimit = QStringLiteral("Limite Excedido! Deseja digitar a senha de um administrador?");

double Round2(double v) { return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.00"), v)); }
double Round10(double v) { return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("##############0.0000000000"), v)); }

// The whole write of a routine as one callable, so that a caller may run it again after a lock
// conflict; it commits or leaves nothing.
TLineResult InTransaction(TDatabase& db, const QString& name, const std::function<TLineResult()>& body)
{
    TTransactionGuard guard(&db, name);
    TLineResult r = body();
    if (r.Stored()) guard.Commit();
    return r;
}

TLineResult Refused(TRefusal kind, const QString& message)
{
    TLineResult r;
    r.Refusal = kind;
    r.Message = message;
    return r;
}

struct TProduct {
    int Key = 0;
    QString Codigo, Nome, Unidade, TipoItem, Restrito, InfAdicional, ValorFixo;
    double VlVenda = 0, Custo = 0, PcLucro = 0, QtAtacado = 0, VlVendaAtacado = 0;
    QVariant Departamento;
};

bool ReadProduct(TDatabase& db, int key, TProduct& p)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select CODIGO, NOME_PRODUTO, UNIDADE, PROD_TIPOITEM, RESTRITO, INFADICIONAL, VALOR_FIXO, VL_VENDA, CUSTO,"));
    q.SQL.Add(QStringLiteral("PC_LUCRO, PROD_QT_ATACADO, PROD_VLVENDA_ATACADO, COD_DEPARTAMENTO from PRODUTOS where COD_PRODUTO=:pProduto"));
    q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(key);
    q.Open();
    if (q.Eof()) return false;
    p.Key = key;
    p.Codigo = q.Fields(0)->AsString();
    p.Nome = q.Fields(1)->AsString();
    p.Unidade = q.Fields(2)->AsString();
    p.TipoItem = q.Fields(3)->AsString();
    p.Restrito = q.Fields(4)->AsString();
    p.InfAdicional = q.Fields(5)->AsString();
    p.ValorFixo = q.Fields(6)->AsString();
    p.VlVenda = q.Fields(7)->AsFloat();
    p.Custo = q.Fields(8)->AsFloat();
    p.PcLucro = q.Fields(9)->AsFloat();
    p.QtAtacado = q.Fields(10)->AsFloat();
    p.VlVendaAtacado = q.Fields(11)->AsFloat();
    p.Departamento = q.Fields(12)->Value();
    return true;
}

// The value of a quantity at the product's own price: cost and margin, wholesale from its
// quantity, or the sale price.
double ProductValue(const TProduct& p, double quantity)
{
    if (p.ValorFixo == QLatin1String("N")) return quantity * (p.Custo + p.Custo * p.PcLucro / 100);
    if (p.QtAtacado > 0 && p.VlVendaAtacado > 0 && quantity >= p.QtAtacado) return quantity * p.VlVendaAtacado / p.QtAtacado;
    return quantity * p.VlVenda;
}

TSaleTotals ReadTotals(TDatabase& db, int sale)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOTALCANCELADO, NF from VENDA where NOTA_FISCAL=:pVenda"));
    q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
    q.Open();
    TSaleTotals t;
    if (q.Eof()) return t;
    t.TotalBruto = q.Fields(0)->AsFloat();
    t.TotItens = q.Fields(1)->AsFloat();
    t.DescontoProdutos = q.Fields(2)->AsFloat();
    t.TotalLiquido = q.Fields(3)->AsFloat();
    t.TotalCancelado = q.Fields(4)->AsFloat();
    return t;
}

// The running totals after one line, written to the sale.
TSaleTotals ApplyToSale(TDatabase& db, int sale, const TStoredLine& l, bool cancelled, const QVariant& department)
{
    TSaleTotals t = ReadTotals(db, sale);
    if (cancelled) {
        t.TotalCancelado -= l.VlVendido;
        t.TotalBruto -= l.VlBruto;
        t.TotItens -= l.QtdeCancelada;
        t.DescontoProdutos -= l.Desconto;
    } else {
        t.TotalBruto += l.VlBruto;
        t.TotItens += l.Qtde;
        t.DescontoProdutos += l.Desconto;
    }
    t.TotalLiquido = t.TotalBruto - t.DescontoProdutos;
    QString sql = QStringLiteral(
        "update VENDA set TOTAL_BRUTO=?, TOT_ITENS=?, DESCONTO_PRODUTOS=?, TOTAL_LIQUIDO=?, NOTA_TOT_RESTANTE=?, NOTA_TOTALCANCELADO=?");
    QVariantList params{t.TotalBruto, t.TotItens, t.DescontoProdutos, t.TotalLiquido, t.TotalLiquido, t.TotalCancelado};
    if (department.isValid()) {
        sql += QStringLiteral(", COD_DEPARTAMENTO=?");
        params << department;
    }
    db.ExecSQL(sql + QStringLiteral(" where NOTA_FISCAL=?"), params << sale);
    return t;
}

// The stock of one line: taken out when sold, put back when cancelled or returned.
void MoveStock(TDatabase& db, const TStoredLine& l, const QString& kind, bool depotLine, bool back, int nf, const QString& reason,
               const TSaleSettings& settings, const TStationContext& station)
{
    if (settings.NoStockControl || l.Product <= 0) return;
    const double q = l.QtdeBaixar > 0 ? l.QtdeBaixar : l.Qtde;
    const double signedQ = back ? q : -q;
    const QString n = QString::number(nf);
    auto move = [&](bool components, bool depot, const QString& log, bool withReason) {
        DadosEstoque::TProductMove m;
        m.Product = l.Product;
        m.Quantity = signedQ;
        m.Depot = depot ? station.Depot : 0;
        m.Components = components;
        m.LogText = log;
        m.UserCode = station.UserCode;
        m.Reason = withReason ? reason : QString();
        DadosEstoque::MoveProduct(db, m);
    };
    if (kind == QLatin1String("PRODUTO ACABADO"))
        move(true, false, (back ? QStringLiteral("CANC.PDV PROD.ACABADO ") : QStringLiteral("VENDA PROD.ACABADO ")) + n, back);
    move(false, depotLine, (back ? QStringLiteral("DEV.ITEM PDV ") : QStringLiteral("VENDA PDV ")) + n, !back);
}

int SaleNf(TDatabase& db, int sale)
{
    return db.QueryValue(QStringLiteral("select NF from VENDA where NOTA_FISCAL=?"), {sale}).toInt();
}

// The body of AddLine, inside the caller's transaction.
TLineResult AddLineBody(TDatabase& db, const TLineRequest& r, const TSaleSettings& settings, const TStationContext& station, bool inKit)
{
    ProductByCode::TMatch match;
    if (r.Product > 0) {
        match.Product = r.Product;
        match.By = ProductByCode::TMatchedBy::Code;
    } else {
        match = ProductByCode::Find(db, r.Code, ProductByCode::TMode::Sale, settings.Label);
    }
    TProduct p;
    if (!match.Found() || !ReadProduct(db, match.Product, p)) return Refused(TRefusal::NotFound, kNotFound);
    double quantity = r.Quantity;
    double labelPrice = -1;
    if (match.By == ProductByCode::TMatchedBy::Label) {
        if (settings.WeightLabel) quantity = match.LabelAmount / 1000;
        else labelPrice = match.LabelAmount / 100;
    }
    if (labelPrice >= 0) quantity = p.VlVenda > 0 ? Round10(labelPrice / p.VlVenda) : 1;
    if (!(quantity > 0)) return Refused(TRefusal::BadQuantity, kBadQuantity);
    if (p.TipoItem == QLatin1String("KIT") && !inKit) {
        TLineResult k = Refused(TRefusal::Kit, QString());
        k.KitProduct = p.Key;
        k.KitQuantity = quantity;
        return k;
    }
    const bool byBox = match.By == ProductByCode::TMatchedBy::BoxBarcode;
    double price = r.UnitPrice ? r.UnitPrice->ToDouble() : byBox ? p.VlVendaAtacado : ProductValue(p, quantity) / quantity;
    price = Round10(price);
    TStoredLine l;
    l.Product = p.Key;
    l.Codigo = p.Codigo;
    l.Servico = (r.Description.isEmpty() ? p.Nome : r.Description).left(200);
    l.Unidade = p.Unidade;
    l.Qtde = quantity;
    l.QtdeBaixar = byBox && p.QtAtacado > 0 ? quantity * p.QtAtacado : 0;
    l.VlUnit = price;
    l.VlBruto = labelPrice >= 0 ? labelPrice : Round2(price * quantity);
    l.VlVendido = l.VlBruto;
    if (r.CreditLimit && !r.CreditOverridden) {
        const rtl::Currency after = rtl::Currency(ReadTotals(db, r.Sale).TotalLiquido) + rtl::Currency(l.VlVendido);
        if (after > *r.CreditLimit) return Refused(TRefusal::CreditLimit, kCreditLimit);
    }
    const QVariant depot = station.Depot > 0 ? QVariant(station.Depot) : QVariant();
    l.Item = db.QueryValue(
                   QStringLiteral("insert into VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, UNIDADE, PROD_TIPOITEM, RESTRITO, "
                                  "INFADICIONAL, QTDE, QTDE_BAIXAR, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO, VL_CUSTO, INICIO, "
                                  "DEPESTOQUE_CODIGO, COD_CFOP, VENDAITEM_IMPRIMIU) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?) "
                                  "returning COD_VENDAITEM"),
                   {r.Sale, p.Key, p.Codigo, l.Servico, p.Unidade, p.TipoItem, p.Restrito, p.InfAdicional, l.Qtde,
                    l.QtdeBaixar > 0 ? QVariant(l.QtdeBaixar) : QVariant(), l.VlUnit, l.VlBruto, l.VlVendido, p.Custo,
                    QDateTime::currentDateTime(), depot, settings.Cfop.isEmpty() ? QVariant() : QVariant(settings.Cfop),
                    r.MarkPrinted ? QVariant(QStringLiteral("S")) : QVariant()})
                 .toInt();
    TLineResult out;
    out.Totals = ApplyToSale(db, r.Sale, l, false, settings.DepartmentOnSale ? p.Departamento : QVariant());
    MoveStock(db, l, p.TipoItem, depot.isValid(), r.ReturnSale, SaleNf(db, r.Sale), QString(), settings, station);
    out.Lines << l;
    return out;
}

TLineResult ExpandKitBody(TDatabase& db, int sale, int kit, double quantity, const TSaleSettings& settings, const TStationContext& station)
{
    struct TComponent {
        int Product;
        double Quantity, Price;
    };
    QList<TComponent> parts;
    {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT from KIT where COD_PRODUTO_KIT=:pProduto order by KIT_ITEM"));
        q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(kit);
        q.Open();
        for (; !q.Eof(); q.Next()) parts << TComponent{q.Fields(0)->AsInteger(), q.Fields(1)->AsFloat(), q.Fields(2)->AsFloat()};
    }
    TLineResult out;
    for (const TComponent& c : parts) {
        TLineRequest r;
        r.Sale = sale;
        r.Product = c.Product;
        r.Quantity = c.Quantity * quantity;
        r.UnitPrice = rtl::Currency(c.Price);
        const TLineResult one = AddLineBody(db, r, settings, station, true);
        if (!one.Stored()) {
            const QString name = db.QueryValue(QStringLiteral("select nome_produto from produtos where cod_produto=?"), {c.Product}).toString();
            return Refused(one.Refusal, QStringLiteral("Kit não lançado! O componente %1 - %2 não pode ser vendido!").arg(c.Product).arg(name));
        }
        out.Lines << one.Lines;
        out.Totals = one.Totals;
    }
    return out;
}

}  // namespace

TSaleSettings TSaleSettings::Read(TDatabase& db, bool weightLabel)
{
    TSaleSettings s;
    s.Label = ProductByCode::TLabelRule::Read(db);
    s.WeightLabel = weightLabel;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select first 1 NAOCONTROLAESTOQUE, CAIXA_DEPARTAMENTO, COD_CFOP from EMPRESA"));
    q.Open();
    if (!q.Eof()) {
        s.NoStockControl = q.Fields(0)->AsString() == QLatin1String("S");
        s.DepartmentOnSale = q.Fields(1)->AsString() == QLatin1String("S");
        s.Cfop = q.Fields(2)->AsString();
    }
    return s;
}

TLineResult AddLine(TDatabase& db, const TLineRequest& request, const TSaleSettings& settings, const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: lançamento do item"), [&] { return AddLineBody(db, request, settings, station, false); });
}

TLineResult ExpandKit(TDatabase& db, int sale, int kit, double quantity, const TSaleSettings& settings, const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: lançamento do kit"), [&] { return ExpandKitBody(db, sale, kit, quantity, settings, station); });
}

TLineResult CancelLine(TDatabase& db, int sale, int item, const QString& reason, const TSaleSettings& settings, const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: cancelamento do item"), [&] {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select COD_PRODUTO, CODIGO, SERVICO, UNIDADE, QTDE, QTDE_BAIXAR, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO,"));
        q.SQL.Add(QStringLiteral("PROD_TIPOITEM, DEPESTOQUE_CODIGO, QTDECANCELADA from VENDAITEM where NOTA_FISCAL=:pVenda and COD_VENDAITEM=:pItem"));
        q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
        q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
        q.Open();
        // A line already cancelled is not cancelled twice.
        if (q.Eof() || q.Fields(12)->AsFloat() > 0) return Refused(TRefusal::NotFound, QStringLiteral("Item não encontrado!"));
        TStoredLine l;
        l.Item = item;
        l.Product = q.Fields(0)->AsInteger();
        l.Codigo = q.Fields(1)->AsString();
        l.Servico = q.Fields(2)->AsString();
        l.Unidade = q.Fields(3)->AsString();
        l.Qtde = q.Fields(4)->AsFloat();
        l.QtdeBaixar = q.Fields(5)->AsFloat();
        l.VlUnit = q.Fields(6)->AsFloat();
        l.VlBruto = q.Fields(7)->AsFloat();
        l.Desconto = q.Fields(8)->AsFloat();
        l.VlVendido = q.Fields(9)->AsFloat();
        l.QtdeCancelada = l.Qtde;
        const QString kind = q.Fields(10)->AsString();
        const bool depotLine = !q.Fields(11)->IsNull();
        q.Close();
        db.ExecSQL(QStringLiteral("update VENDAITEM set QTDECANCELADA=QTDE, VENDAITEM_MOTIVOCANC=? where COD_VENDAITEM=?"),
                   {reason.isEmpty() ? QVariant() : QVariant(reason.left(100)), item});
        TLineResult out;
        out.Totals = ApplyToSale(db, sale, l, true, QVariant());
        MoveStock(db, l, kind, depotLine, true, SaleNf(db, sale), reason, settings, station);
        out.Lines << l;
        return out;
    });
}

TLineResult PostLosses(TDatabase& db, int sale, const QStringList& codes, int lastCountRow, const TSaleSettings& settings,
                       const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: perdas da conferência"), [&] {
        TLineResult out;
        out.Totals = ReadTotals(db, sale);
        for (const QString& code : codes) {
            TLineRequest r;
            r.Sale = sale;
            r.Code = code;
            const TLineResult one = AddLineBody(db, r, settings, station, false);
            if (!one.Stored()) continue;
            out.Lines << one.Lines;
            out.Totals = one.Totals;
        }
        db.ExecSQL(QStringLiteral("update VENDA set CONFERENCIA_CODIGO_PERCA=? where NOTA_FISCAL=?"), {lastCountRow, sale});
        return out;
    });
}

}  // namespace SaleLines
