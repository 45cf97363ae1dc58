#include "pos/cadVendaMercadoPlanos.h"

#include "platform/data/DBTables.h"
#include "pos/PdvNumeracao.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace cadVendaMercadoPlanos {

namespace D = cadVendaMercadoDados;
namespace R = cadVendaMercadoRules;

TTableRefusal TableRefusal(TDatabase& db, const QString& maxComanda, bool tableKind, bool comandaCards,
                           const QString& typed)
{
    if (const QString limit = R::ComandaLimitRefusal(maxComanda, tableKind, typed); !limit.isEmpty())
        return {TTableRefusal::Limit, limit};
    if (!comandaCards) return {};
    const std::optional<qint64> card = R::ComandaCardNumber(R::CutComanda(typed));
    if (const std::optional<QString> kind = card ? D::RegisteredComandaKind(db, *card) : std::nullopt)
        return {TTableRefusal::Registered, QStringLiteral("COMANDA JÁ CADASTRADA COMO ") + *kind + QStringLiteral("!")};
    return {};
}

QString SellerCaption(TDatabase& db, const QString& code)
{
    QString name;
    try {
        if (const std::optional<qint64> n = R::ComandaCardNumber(code)) name = D::SellerName(db, *n);
    } catch (const std::exception&) {
        name.clear();
    }
    return name.isEmpty() ? QStringLiteral("NÃO ENCONTRADO") : name;
}

TPhoneFill PhoneFill(TDatabase& db, const R::TPhoneForms& phones, int sale, bool identified)
{
    TPhoneFill f;
    if (const std::optional<D::TLastDelivery> last = D::LastDelivery(db, phones, sale)) {
        f.FromDelivery = true;
        f.Question = R::AddressQuestion(last->Place);
        if (!identified) f.Columns.append({QStringLiteral("NOTA_IDENTIFICACAO"), last->Identification});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_LOCAL"), last->Place});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_PARA"), last->PaidBy});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_OBS"), QVariant()});
        f.Neighbourhood = last->Neighbourhood;
        f.NeighbourhoodName = last->NeighbourhoodName;
        if (f.Neighbourhood > 0) {
            f.Columns.append({QStringLiteral("BAIRRO_CODIGO"), f.Neighbourhood});
            f.Columns.append({QStringLiteral("BAIRRO_NOME"), f.NeighbourhoodName});
        }
        f.Columns.append({QStringLiteral("NOTA_FORMAPGTO_ENTREGA"), last->Payment});
        f.Columns.append({QStringLiteral("NOTA_TROCOPARA"), last->PaidFor});
        f.Columns.append({QStringLiteral("NOTA_TROCOPARA2"), 0.0});
    } else if (const std::optional<D::TPhoneCustomer> known = D::PhoneCustomer(db, phones); known && !identified) {
        f.Question = R::AddressQuestion(known->Address);
        f.Columns.append({QStringLiteral("NOTA_IDENTIFICACAO"), known->Name});
        f.Columns.append({QStringLiteral("VENDA_ENTREGAR_LOCAL"), known->Address});
        f.Neighbourhood = known->Neighbourhood;
        f.NeighbourhoodName = known->NeighbourhoodName;
        if (f.Neighbourhood > 0) {
            f.Columns.append({QStringLiteral("BAIRRO_CODIGO"), f.Neighbourhood});
            f.Columns.append({QStringLiteral("BAIRRO_NOME"), f.NeighbourhoodName});
        }
    }
    f.LastSales = D::LastSalesToPhone(db, phones, sale);
    return f;
}

TColumns DeliveryCustomerColumns(int customer, const std::optional<D::TDeliveryCustomer>& found)
{
    const D::TDeliveryCustomer c = found.value_or(D::TDeliveryCustomer{});
    return {{QStringLiteral("NOTA_IDENTIFICACAO"), c.Name},
            {QStringLiteral("VENDA_ENTREGAR_LOCAL"), c.Address},
            {QStringLiteral("VENDA_ENTREGAR_TELEFONE"), c.Phone},
            {QStringLiteral("COD_CLIENTE"), customer}};
}

TCustomerCredit CustomerCredit(TDatabase& db, int customer, int consumer)
{
    TCustomerCredit c;
    c.Available = D::MonthlyLimit(db, customer);
    c.NoLimit = !(c.Available > rtl::Currency(0));
    c.Checked = !c.NoLimit && customer != consumer;
    if (c.Checked) {
        const rtl::Currency debt = D::OpenDebt(db, customer);
        if (debt > rtl::Currency(0)) c.Available = c.Available - debt;
    }
    return c;
}

TCustomerDelivery CustomerDelivery(int next, int consumer, std::optional<int> saleCustomer, const QString& kind,
                                   const QString& place)
{
    if ((next == consumer || next < 1) && (!saleCustomer || *saleCustomer == consumer)) return {false, 0};
    TCustomerDelivery d;
    if (kind == QLatin1String("S") || kind == QLatin1String("I")) d.Panel = true;
    if (next > 0 && (kind.isEmpty() || kind == QLatin1String("N")) && place.isEmpty()) d.FillFrom = next;
    return d;
}

SaleLines::TSaleCancellation Cancellation(int sale, const QString& reason, bool returnSale, int user, int authorising,
                                          const cadVendaMercadoDados::TSetting& company)
{
    SaleLines::TSaleCancellation c;
    c.Sale = sale;
    c.Reason = reason;
    c.ReturnSale = returnSale;
    c.StockControlled = company(QStringLiteral("NAOCONTROLAESTOQUE")) != QLatin1String("S");
    c.User = user;
    c.Authorising = authorising >= 1 ? authorising : user;
    c.Consumer = company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    return c;
}

TColumns HeaderPostColumns(bool dated, const QDateTime& now, int user, int ecf, int tablesPerRegister)
{
    TColumns c;
    if (!dated) c.push_back({QStringLiteral("DT_VENDA"), now});
    c.push_back({QStringLiteral("USUARIO_CODIGO"), user});
    if (ecf > 0) c.push_back({QStringLiteral("ECF_CODIGO"), ecf});
    if (tablesPerRegister > 0) c.push_back({QStringLiteral("ECF_CODIGO2"), tablesPerRegister});
    return c;
}

cadVendaMercadoRules::TCancelReceipt CancelReceipt(const QString& reason, const QString& nf, rtl::Currency total,
                                                   const QString& login, const QString& webAddress,
                                                   const cadVendaMercadoDados::TSetting& company,
                                                   const cadVendaMercadoDados::TSetting& station, rtl::TDateTime now)
{
    cadVendaMercadoRules::TCancelReceipt r;
    r.Margin = station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
    r.Fantasia = company(QStringLiteral("FANTASIA"));
    r.Reason = reason;
    r.Date = rtl::DateToStr(now);
    r.Time = rtl::TimeToStr(now);
    r.Nf = nf;
    r.Total = total;
    r.Operator = login;
    r.WebAddress = webAddress;
    return r;
}

TColumns PizzaLineColumns(const cadMontaPizzaRules::TPizzaLine& line)
{
    TColumns c = {{QStringLiteral("QTDE"), line.Quantity},
                  {QStringLiteral("VL_UNIT"), line.UnitPrice},
                  {QStringLiteral("VL_VENDIDO"), line.Sold.ToDouble()},
                  {QStringLiteral("VL_BRUTO"), line.Sold.ToDouble()},
                  {QStringLiteral("PIZZA_METRO"), line.Metro},
                  {QStringLiteral("PIZZA_BORDA"), line.Borda},
                  {QStringLiteral("PIZZA_TOTALSABORES"), line.FlavourCount}};
    for (int i = 0; i < line.Flavours.size() && i < 5; ++i)
        c.push_back({QStringLiteral("PIZZA_SABOR%1").arg(i + 1), line.Flavours[i]});
    c.push_back({QStringLiteral("PIZZA_TAMANHO"), line.Size});
    if (!line.Promotional.isEmpty()) c.push_back({QStringLiteral("PIZZA_PROMOCIONAL"), line.Promotional});
    if (!line.BorderFlavour.isEmpty()) c.push_back({QStringLiteral("PIZZA_SABORBORDA"), line.BorderFlavour});
    c.push_back({QStringLiteral("PIZZA_OBS"), line.Observations.left(150)});
    return c;
}

namespace {

void DropColumn(TColumns& columns, const QString& column)
{
    auto same = [&column](const auto& p) { return p.first == column; };
    columns.erase(std::remove_if(columns.begin(), columns.end(), same), columns.end());
}

} // namespace

TColumns WithColumns(TColumns columns, const TColumns& more)
{
    for (const auto& [column, value] : more) {
        DropColumn(columns, column);
        columns.append({column, value});
    }
    return columns;
}

TColumns StoredTotalsColumns(const SaleLines::TSaleTotals& t, const QString& saleCfop)
{
    TColumns c{{QStringLiteral("TOTAL_BRUTO"), t.TotalBruto.ToDouble()},
               {QStringLiteral("TOT_ITENS"), t.TotItens},
               {QStringLiteral("DESCONTO_PRODUTOS"), t.DescontoProdutos.ToDouble()},
               {QStringLiteral("TOTAL_LIQUIDO"), t.TotalLiquido.ToDouble()},
               {QStringLiteral("NOTA_TOT_RESTANTE"), t.TotRestante.ToDouble()},
               {QStringLiteral("NOTA_TOTALCANCELADO"), t.TotalCancelado.ToDouble()}};
    if (!saleCfop.isEmpty()) c.append({QStringLiteral("COD_CFOP"), saleCfop});
    return c;
}

TColumns LineSaleColumns(const SaleLines::TLinePlan& plan, bool departmentOnSale)
{
    TColumns c = plan.Request.SaleColumns;
    if (departmentOnSale && !plan.Product.Departamento.isNull())
        c.append({QStringLiteral("COD_DEPARTAMENTO"), plan.Product.Departamento});
    return c;
}

TColumns EditBesideLine(TColumns edited, const SaleLines::TLinePlan& plan, bool departmentOnSale)
{
    // Any CFOP names its column.
    for (const auto& [column, value] :
         StoredTotalsColumns({}, QStringLiteral("COD_CFOP")) + LineSaleColumns(plan, departmentOnSale))
        DropColumn(edited, column);
    return edited;
}

rtl::TDateTime SaleDate(bool backDated, const QString& typed, rtl::TDateTime now)
{
    rtl::TDateTime day = 0;
    if (backDated && rtl::TryStrToDate(typed, day)) return std::floor(day) + (now - std::floor(now));
    return now;
}

TColumns EmptyBillColumns(double totalLiquido, const QString& identification, bool hasTable, double paidInPart)
{
    if (totalLiquido != 0 || !identification.isEmpty() || !(hasTable || paidInPart != 0)) return {};
    return {{QStringLiteral("NOTA_TOT_REC_PARCIAL"), 0.0}, {QStringLiteral("NOTA_MESA"), QVariant()}};
}

TColumns TableColumns(int table, bool numbered, int ecf)
{
    TColumns c{{QStringLiteral("NOTA_MESA"), table == 0 ? QVariant() : QVariant(table)}};
    if (numbered) c.append({QStringLiteral("NF"), table});
    if (ecf > 0) c.append({QStringLiteral("ECF_CODIGO"), ecf});
    return c;
}

SaleLines::TSaleSettings LineSettings(const D::TSetting& company, bool weightLabel, bool costBands)
{
    auto on = [&company](const char* column) { return company(QString::fromLatin1(column)) == QLatin1String("S"); };
    SaleLines::TSaleSettings s;
    s.Label.LineOfBusiness = company(QStringLiteral("EMPRESA_RAMOATIVIDADE")).trimmed();
    s.Label.FirstDigitCode = on("CODBARRAS1DIGITO");
    s.Label.ZeroRight = on("ZERODIREITA_BALANCA");
    s.WeightLabel = weightLabel;
    s.NoStockControl = on("NAOCONTROLAESTOQUE");
    s.DepartmentOnSale = on("CAIXA_DEPARTAMENTO");
    s.NoStockSale = on("EMPRESA_SEMESTOQUE");
    s.Cfop = company(QStringLiteral("COD_CFOP"));
    s.Consumer = company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    s.CfopInd = company(QStringLiteral("COD_CFOP_IND"));
    s.CstInd = company(QStringLiteral("CST_VENDA_IND"));
    s.CfopSbst = company(QStringLiteral("COD_CFOP_SBST"));
    s.CstSbst = company(QStringLiteral("CST_VENDA_SBT"));
    s.Cst = company(QStringLiteral("CST_VENDA"));
    s.CostBands = costBands;
    s.VariousProducts = company(QStringLiteral("EMPRESA_PRODUTODIVERSOS")).trimmed();
    return s;
}

SaleLines::TLineResult StoreLine(const std::function<SaleLines::TLineResult()>& store)
{
    try {
        return store();
    } catch (const std::exception& e) {
        SaleLines::TLineResult failed;
        failed.Refusal = SaleLines::TRefusal::Failed;
        failed.Message = QString::fromUtf8(e.what());
        return failed;
    }
}

rtl::Currency KitTotal(TDatabase& db, int kit, double quantity, const SaleLines::TSaleSettings& settings)
{
    rtl::Currency total;
    for (const SaleLines::TKitComponent& c : SaleLines::KitComponents(db, kit, settings))
        total += rtl::RoundCents(rtl::Currency(c.KitQtde * quantity * c.KitVlUnit));
    return total;
}

QStringList TicketPasses(TDatabase& db, int sale, bool byGroup, bool fichaComanda)
{
    if (!byGroup) return {QString()};
    const QStringList groups = D::TicketPrinterGroups(db, sale);
    return groups.isEmpty() && fichaComanda ? QStringList{QString()} : groups;
}

cadVendaMercadoCupom::TReceiptInput ReceiptPass(TDatabase& db, int sale, const QString& group, bool byGroup,
                                                bool ticket, bool reprint, const D::TSetting& company,
                                                const D::TSetting& station)
{
    cadVendaMercadoCupom::TReceiptQuery rq;
    rq.Reprint = reprint;
    rq.Grouped = company(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("N");
    rq.OnlyUnprinted = ticket;
    rq.ByGroup = byGroup;
    cadVendaMercadoCupom::TReceiptInput in;
    in.Rows = D::ReceiptRows(db, rq, sale, group, ticket);
    if (!ticket) in.Instalments = D::ReceiptInstalments(db, sale);
    in.Ticket = ticket;
    in.Reprint = reprint;
    D::ReceiptSettings(in, company, station);
    in.Group = group;
    return in;
}

QStringList SessionConflictMessages(TDatabase& db, int user, const QString& cash)
{
    QStringList messages;
    if (const QList<R::TSessionRow> rows = D::SessionConflicts(db, false, user, cash); !rows.isEmpty())
        messages << R::OtherRegistersMessage(rows);
    if (const QList<R::TSessionRow> rows = D::SessionConflicts(db, true, user, cash); !rows.isEmpty())
        messages << R::OtherUsersMessage(rows);
    return messages;
}

TColumns HeaderColumnsAfterLine(TDatabase& db, const THeaderAfterLine& in, rtl::Currency totalLiquido)
{
    const bool due = cadVendaMercadoRules::ServiceNumberDue(in.Panel, in.Ticket, in.Current, totalLiquido);
    if (!in.Posted && !due) return {};
    // The post's own columns and the number overrule the cashier's, as they did in the post.
    TColumns columns = WithColumns(in.Edited, in.Columns);
    if (due) {
        auto lock = PdvNumeracao::Lock(db, PdvNumeracao::ServiceScope(in.TableGroup, in.Ecf),
                                       QStringLiteral("PDV: senha de atendimento"));
        columns = WithColumns(columns, {{QStringLiteral("SENHA_PAINEL"),
                                         PdvNumeracao::NextServiceNumber(db, in.TableGroup, in.Ecf, in.Now)}});
        lock->Commit();
    }
    return columns;
}

TPark ParkStep(const TParkInput& in)
{
    if (in.Total == 0 && !in.HasTable) return TPark::FocusEntry;
    if (in.StockCount) return TPark::Blocked;
    if (!in.ComandaCards && in.TableText.isEmpty() && !(in.Total > 0) && (in.TableFieldVisible || in.Customer <= 0))
        return TPark::Stay;
    if (in.OnlyTables && !in.TableFieldVisible && in.Identification.isEmpty()) return TPark::Refused;
    if (in.PlateLookup && in.Identification.trimmed().isEmpty()) return TPark::Identify;
    if (in.TableFieldVisible && in.OnlyTables) return TPark::KeepNumber;
    if (!in.TableText.isEmpty()) return TPark::TypedNumber;
    return in.NoTables ? TPark::NoNumber : TPark::NextNumber;
}

namespace {

constexpr int kTableButtonFrame = 15365376;   // BGR
constexpr int kTableButtonPressed = 16770250; // BGR

QString Hex(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name().mid(1); }

} // namespace

QString TableButtonStyle(bool occupied)
{
    return QStringLiteral("QToolButton{border:1px solid black;background:%1;}QToolButton:focus{border:2px solid #%2;}"
                          "QToolButton:pressed{background:#%3;}")
        .arg(occupied ? QStringLiteral("red") : QStringLiteral("lime"))
        .arg(Hex(kTableButtonFrame))
        .arg(Hex(kTableButtonPressed));
}

int TableButtonsHeight(const QList<cadVendaMercadoMesas::TTableButton>& buttons)
{
    int bottom = 0;
    for (const cadVendaMercadoMesas::TTableButton& b : buttons) bottom = std::max(bottom, b.Top + 50);
    return bottom + 6;
}

} // namespace cadVendaMercadoPlanos
