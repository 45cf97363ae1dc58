#include "pos/cadVendaMercadoRulesPosta.h"

#include "platform/data/DB.h"
#include "platform/rtl/SysUtils.h"
#include "pos/PosRungLine.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadVendaMercadoEstado.h"

namespace cadVendaMercadoPosta {

namespace {

TField* LineColumn(TDataSet& d, const char* column) { return d.FieldByName(QString::fromLatin1(column)); }

bool SettingIs(const cadVendaMercadoDados::TSetting& company, const char* column)
{
    return company(QString::fromLatin1(column)) == QLatin1String("S");
}

} // namespace

cadVendaMercadoLinha::TGuardInput GuardInput(const TLineScreen& screen, const TcadVendaMercadoState& state,
                                             const cadVendaMercadoDados::TSetting& company)
{
    cadVendaMercadoLinha::TGuardInput g;
    g.EntryRequired = state.ComEntrada;
    g.DeliveryIndex = screen.DeliveryIndex;
    g.ListEmpty = screen.ListEmpty;
    g.WithdrawalPanel = screen.WithdrawalPanel;
    g.OnlyTables = SettingIs(company, "SOMENTEMESA");
    g.TableText = screen.TableText;
    g.TableVisible = screen.TableVisible;
    g.ComandaVisible = screen.ComandaVisible;
    g.ComandaText = screen.ComandaText;
    g.Identification = screen.Identification;
    g.Code = screen.Code;
    g.SellerEnabled = screen.SellerEnabled;
    g.SellerText = screen.SellerText;
    g.SellerName = screen.SellerName;
    g.SellerRequired = SettingIs(company, "EMPRESA_VENDEDOR_OBRIGATORIO");
    g.TableFocused = screen.TableFocused;
    g.EmployeeChooserUsed = state.EmployeeChooserUsed;
    g.CheckingMode = state.StockCountMode;
    return g;
}

SaleLines::TLineRequest LineRequest(const TLineScreen& screen, const TcadVendaMercadoState& state,
                                    const cadVendaMercadoDados::TSetting& company, double quantity, bool markPrinted,
                                    const QDateTime& clock, bool noItemConfirmation)
{
    SaleLines::TLineRequest r;
    r.Code = screen.Code.trimmed();
    r.Quantity = quantity;
    r.Start = clock;
    r.MarkPrinted = markPrinted;
    r.ReturnSale = screen.ReturnSale;
    r.CashTicked = screen.CashTicked;
    if (state.CustomerPriceList) r.PriceListCustomer = screen.Customer;
    if (state.InsidePromotion && state.ChosenPriceTable > 0) r.PriceTable = state.ChosenPriceTable;
    if (SettingIs(company, "EMPRESA_COMISSAO_PDV"))
        r.SaleColumns = {{QStringLiteral("ULTIMOFUC_COMMISSAO1"), state.LineCommissionEmployee},
                         {QStringLiteral("ULTIMOFUC_BONUS1"), state.LineBonusEmployee}};
    SaleLines::TLineRequest::TCashier& c = r.Cashier.emplace();
    c.QuantityText = screen.QuantityText;
    c.SplitHalf = state.InsidePromotion;
    c.PriceTables = !state.CustomerPriceList && !state.UseSearchPrice;
    if (state.UsePresetPrice) c.PresetPrice = state.PresetPrice.ToDouble();
    if (state.UseSearchPrice) c.Search = {state.SearchPrice.ToDouble(), state.SearchName};
    if (!state.PlayTimerText.isEmpty()) c.PlayTimer = {state.PlayTimerPrice.ToDouble(), state.PlayTimerText};
    c.FeeProduct = company(QStringLiteral("COD_PRODUTO_TAXA"));
    c.NoItemConfirmation = noItemConfirmation;
    c.DeliveryIndex = screen.DeliveryIndex;
    c.Shift = screen.Shift;
    c.Seller = cadVendaMercadoLinha::SellerOf(screen.SellerText, screen.SellerName);
    c.SaleHasDrink = screen.SaleHasDrink;
    return r;
}

SaleDocument::TSaleDocument HeldDocument(int sale, const cadVendaMercadoPlanos::TScreenSale& shown)
{
    SaleDocument::TSaleDocument document;
    SaleDocument::THeader& h = document.Header;
    h.NotaFiscal = sale;
    h.CodCliente = shown.Customer.value_or(0);
    h.CodDepartamento = shown.Department;
    h.TotalLiquido = shown.Total;
    return document;
}

cadSelecionaTabelaPreco::TPickRequest PickRequest(const SaleLines::TLinePlan& plan)
{
    cadSelecionaTabelaPreco::TPickRequest pick;
    pick.ProductCode = plan.Product.Key;
    pick.ProductName = plan.Product.Nome;
    pick.Statement = plan.Chooser.ByBarcode ? cadPrecoVendaRules::TPriceStatement::ByBarcode
                                            : cadPrecoVendaRules::TPriceStatement::OtherThanBarcode;
    pick.Barcode = plan.Chooser.Barcode;
    return pick;
}

cadPrecoVenda::TRequest PriceRequest(const SaleLines::TLinePlan& plan, bool shift, bool hasDrink)
{
    const SaleLines::TProductRow& p = plan.Product;
    cadPrecoVenda::TRequest ask;
    ask.Product = {p.Key, p.TipoItem, p.VlVenda, p.GeraLmc};
    ask.Price = plan.Confirmation.Price;
    ask.PriceEnabled = !shift;
    ask.Description = plan.Confirmation.Description;
    ask.HasDrink = hasDrink;
    ask.ZeroPriceMode = plan.Confirmation.ZeroPrice;
    return ask;
}

void ShowProposal(TPosRungLine& line, const SaleLines::TLinePlan::TConfirmation& proposal)
{
    line.Qtde = proposal.Qtde;
    line.VlUnit = proposal.VlUnit;
    // SERVICO holds 200 characters.
    line.SetServico(proposal.Servico.left(200));
}

SaleLines::TLineRequest::TCashier::TConfirmed ConfirmedOn(TPosRungLine& line, const cadPrecoVenda::TAnswer& answer)
{
    if (answer.VlUnit) line.VlUnit = *answer.VlUnit;
    if (answer.Qtde) line.Qtde = *answer.Qtde;
    if (answer.Servico) line.SetServico(*answer.Servico);
    if (answer.Nozzle) line.Set(QStringLiteral("BICOS_CODIGO"), *answer.Nozzle);
    return {line.VlUnit, line.Qtde, line.Servico(), answer.HasDrink};
}

void ShowPlannedLine(TPosRungLine& line, const SaleLines::TStoredLine& planned)
{
    line.Qtde = planned.Qtde;
    line.VlUnit = planned.VlUnit;
    line.VlBruto = planned.VlBruto;
    line.VlVendido = planned.VlVendido;
    line.SetServico(planned.Servico);
}

SaleLines::TAnswers::TBuiltLine ShownLine(const TPosRungLine& line)
{
    return {line.Qtde, line.VlUnit, line.VlBruto, line.VlVendido};
}

SaleLines::TStationContext LineStation(const cadVendaMercadoDados::TSetting& station, int user, int department)
{
    SaleLines::TStationContext s;
    s.Depot = station(QStringLiteral("DEPESTOQUE_CODIGO")).toInt();
    s.UserCode = user;
    s.Department = department;
    return s;
}

TTotalsShown TotalsShown(const cadVendaMercadoPlanos::TScreenSale& shown, const cadVendaMercadoDados::TSetting& station)
{
    if (!shown.Row) return {QStringLiteral("0,00"), QStringLiteral("0,00")};
    return {cadVendaMercadoRules::RestToPay(shown.Total, shown.Paid, shown.Shown.Table, shown.HasTable,
                                            SettingIs(station, "ECF_COMISSAO"),
                                            station(QStringLiteral("ECF_TAXA")).toDouble()),
            rtl::FormatCurr(QStringLiteral("########0.00"), shown.Paid)};
}

std::optional<TSearchPrice> SearchPrice(TDataSet& chosen)
{
    if (!chosen.Active() || chosen.IsEmpty()) return std::nullopt;
    TField* table = chosen.FindField(QStringLiteral("PRECO_CODIGO"));
    if (!table || table->AsString().isEmpty()) return std::nullopt;
    return TSearchPrice{LineColumn(chosen, "VL_VENDA")->AsFloat(), LineColumn(chosen, "NOME_PRODUTO")->AsString()};
}

cadVendaMercadoDados::TScaleRow ScaleRowOf(TDataSet& rows)
{
    if (rows.IsEmpty()) return {};
    return {true, LineColumn(rows, "BALANCA_MODELO")->AsString(), LineColumn(rows, "BALANCA_PORTA_SERIAL")->AsString(),
            LineColumn(rows, "BALANCA_VELOCIDADE")->AsString()};
}

TSessionOutcome SessionOutcome(const QStringList& conflicts, bool mayStay)
{
    if (mayStay || conflicts.isEmpty()) return {conflicts, false};
    return {{conflicts.first()}, true};
}

cadVendaMercadoLinha::TSlipInput SlipInput(const cadVendaMercadoDados::TSetting& company, const QString& sale,
                                           const QString& seller, const QString& authoriser, const QString& webAddress,
                                           const QDateTime& now)
{
    cadVendaMercadoLinha::TSlipInput in;
    in.TradeName = company(QStringLiteral("FANTASIA"));
    in.Sale = sale;
    in.Branch = company(QStringLiteral("RAZAO_SOCIAL"));
    in.Operator = seller;
    in.Authoriser = authoriser;
    in.WebAddress = webAddress;
    in.Date = now.date();
    in.Time = now.time();
    return in;
}

cadVendaMercadoPlanos::TStartSettings StartSettings(const QString& tableKind,
                                                    const cadVendaMercadoDados::TSetting& company,
                                                    const cadVendaMercadoDados::TSetting& station,
                                                    const cadVendaMercadoDados::TSetting& rights, bool sellerKept,
                                                    bool tableFieldEnabled, int tableFieldLeft, int tableFieldWidth)
{
    cadVendaMercadoPlanos::TStartSettings s;
    s.TableKind = tableKind;
    s.LineOfBusiness = company(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    s.Touch = SettingIs(station, "ECF_TOUCH");
    s.Supervisor = SettingIs(rights, "SUPERVISOR");
    s.SellerField = SettingIs(company, "EMPRESA_VENDEDOR_PDV");
    s.SellerKept = sellerKept;
    s.TableFieldEnabled = tableFieldEnabled;
    s.Products = SettingIs(rights, "PRODUTOS");
    s.TableFieldLeft = tableFieldLeft;
    s.TableFieldWidth = tableFieldWidth;
    return s;
}

} // namespace cadVendaMercadoPosta
