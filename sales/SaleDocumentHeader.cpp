/*
 * Turns events on a sale's header (totals, dates, payment plan, discounts, an imported note) into
 * partial updates of its columns. Most functions take plain values, fill only the affected members
 * of a THeaderChange and return it, storing nothing themselves. A member has three states:
 * untouched, set to NULL, or set to a value. Columns() then lists the touched members as column
 * and value pairs. Since a change never clears another, the order in which a caller applies
 * several of them decides which value a shared column ends with.
 */
#include "sales/SaleDocumentHeader.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaRules.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace SaleDocumentHeader {

namespace {

// TSet is an optional within an optional. An empty outer one adds nothing, so the column stays as
// it is; a filled outer one with an empty inner one adds a null QVariant, which stands for NULL.
// Assigning std::optional<int>() to a member therefore clears the column rather than skipping it.
template <class T> void Add(std::vector<std::pair<const char*, QVariant>>& out, const char* column, const TSet<T>& v)
{
    if (!v) return;
    out.emplace_back(column, *v ? QVariant::fromValue(**v) : QVariant());
}

// Money goes to its column as the number the column stores.
void Add(std::vector<std::pair<const char*, QVariant>>& out, const char* column, const TSet<rtl::Currency>& v)
{
    // As a non-template overload this wins over the template above for Currency members; without
    // it they would reach the QVariant as a Currency object instead of a double.
    if (!v) return;
    out.emplace_back(column, *v ? QVariant((*v)->ToDouble()) : QVariant());
}

// PlanChosen both writes this text and compares a plan's description with it, exactly, accent and
// case included.
const QString kNoCharge = QString::fromUtf8("NÃO GERAR COBRANÇA");

// A due date at the start of its day; none for no date.
std::optional<QDateTime> Day(const QDate& d)
{
    // The empty result, assigned to a change's member, sets the column to NULL; it does not leave
    // the column untouched.
    return d.isValid() ? std::optional<QDateTime>(QDateTime(d, QTime(0, 0))) : std::nullopt;
}

} // namespace

// The pairs come out in the order of the calls below, not in the order the members were set. A
// member without an Add call here is dropped silently, so a new field needs its line in this list
// as well.
std::vector<std::pair<const char*, QVariant>> THeaderChange::Columns() const
{
    std::vector<std::pair<const char*, QVariant>> c;
    Add(c, "NOTA_FISCAL", NotaFiscal);
    Add(c, "ENTRADA_SAIDA", EntradaSaida);
    Add(c, "USUARIO_ENCERROU", UsuarioEncerrou);
    Add(c, "NOTA_DIAS_ENTRADA", NotaDiasEntrada);
    Add(c, "NOTA_DT_ENTRADA", NotaDtEntrada);
    Add(c, "NOTA_GERAR_SPED", NotaGerarSped);
    Add(c, "NOTA_MODELO", NotaModelo);
    Add(c, "NOTA_SIT_DOCUMENTO", NotaSitDocumento);
    Add(c, "COD_CFOP", CodCfop);
    Add(c, "DEVOLUCAO", Devolucao);
    Add(c, "CTE_SERIE", CteSerie);
    Add(c, "CTE_NF", CteNf);
    Add(c, "MDFE_SERIE", MdfeSerie);
    Add(c, "MDFE_NF", MdfeNf);
    Add(c, "DT_VENDA", DtVenda);
    Add(c, "VENDA_VALIDADE_ORC_DIAS", ValidadeOrcDias);
    Add(c, "VALIDADE_ORC", ValidadeOrc);
    Add(c, "BO_ORCAMENTO", BoOrcamento);
    Add(c, "STATUS_NOTA", StatusNota);
    Add(c, "NR_ORCAMENTO", NrOrcamento);
    Add(c, "NF", Nf);
    Add(c, "TEMP", Temp);
    Add(c, "NOTA_CHAVE_NFE", NotaChaveNfe);
    Add(c, "NF_ENTRADA", NfEntrada);
    Add(c, "NOTA_SERIE", NotaSerie);
    Add(c, "NOTA_IDENTIFICACAO", NotaIdentificacao);
    Add(c, "COD_CLIENTE", CodCliente);
    Add(c, "COD_FORNECEDOR", CodFornecedor);
    Add(c, "COD_FUNCIONARIO", CodFuncionario);
    Add(c, "COD_FUNCIONARIO_VENDEDOR", CodFuncionarioVendedor);
    Add(c, "COM_ESSENCIA", ComEssencia);
    Add(c, "OBSERVACAO", Observacao);
    Add(c, "DT_RESERVA", DtReserva);
    Add(c, "USUARIO_RESERVA", UsuarioReserva);
    Add(c, "FORMAPGTO_CODIGO", FormapgtoCodigo);
    Add(c, "FORMA_PAGAMENTO", FormaPagamento);
    Add(c, "VENDA_FINAN_CODIGO", VendaFinanCodigo);
    Add(c, "VL_ENTRADA", VlEntrada);
    Add(c, "NR_PARCELAS", NrParcelas);
    Add(c, "DIAS_VENCIMENTO", DiasVencimento);
    Add(c, "VENDA_ENTRADA_AVISTA", VendaEntradaAvista);
    Add(c, "DT_1VENCIMENTO", Dt1Vencimento);
    Add(c, "NOTA_VL_OUTRAS_DESP", NotaVlOutrasDesp);
    Add(c, "NOTA_VL_FRETE", NotaVlFrete);
    Add(c, "TOTAL_BRUTO", TotalBruto);
    Add(c, "TOTAL_SERVICO", TotalServico);
    Add(c, "TOTAL_DESCONTO", TotalDesconto);
    Add(c, "DESCONTO_SERVICO", DescontoServico);
    Add(c, "PC_DESCONTO", PcDesconto);
    Add(c, "PCDESCONTO_SERVICO", PcDescontoServico);
    Add(c, "DESCONTO_PRODUTOS", DescontoProdutos);
    Add(c, "VOLUME_PESOLIQUIDO", VolumePesoliquido);
    Add(c, "VOLUME_PESOBRUTO", VolumePesobruto);
    Add(c, "FUNC_PC_VENDA", FuncPcVenda);
    Add(c, "FUNC_VL_VENDA", FuncVlVenda);
    Add(c, "FUNC_PC_INDICACAO", FuncPcIndicacao);
    Add(c, "FUNC_VL_INDICACAO", FuncVlIndicacao);
    Add(c, "VENDA_ESTORNO", VendaEstorno);
    Add(c, "TOTAL_JUROS", TotalJuros);
    Add(c, "PC_JUROS", PcJuros);
    Add(c, "TOTAL_LIQUIDO", TotalLiquido);
    Add(c, "TOT_ITENS", TotItens);
    Add(c, "TOTAL_CUSTO", TotalCusto);
    Add(c, "TOT_COMISSAO", TotComissao);
    Add(c, "NOTA_BC_ICMS", NotaBcIcms);
    Add(c, "NOTA_VL_ICMS", NotaVlIcms);
    Add(c, "NOTA_BC_ICMS_SUBST", NotaBcIcmsSubst);
    Add(c, "NOTA_VL_ICMS_SUBST", NotaVlIcmsSubst);
    Add(c, "NOTA_VL_SEGURO", NotaVlSeguro);
    Add(c, "NOTA_VL_IPI", NotaVlIpi);
    Add(c, "NOTA_TOT_REC_PARCIAL", NotaTotRecParcial);
    Add(c, "VL_DEVOLVIDO", VlDevolvido);
    Add(c, "NOTA_QT_HOSP", NotaQtHosp);
    Add(c, "NOTA_TOT_HOSP", NotaTotHosp);
    Add(c, "NOTA_QT_LAV", NotaQtLav);
    Add(c, "NOTA_TOT_LAV", NotaTotLav);
    Add(c, "NOTA_QT_LIG", NotaQtLig);
    Add(c, "NOTA_TOT_LIG", NotaTotLig);
    Add(c, "NOTA_QT_FRIG", NotaQtFrig);
    Add(c, "NOTA_TOT_FRIG", NotaTotFrig);
    Add(c, "NOTA_TOT_RESTANTE", NotaTotRestante);
    Add(c, "ENTREGUE", Entregue);
    Add(c, "USUARIO_CODIGO", UsuarioCodigo);
    Add(c, "DT_LCTO", DtLcto);
    Add(c, "ECF_CODIGO", EcfCodigo);
    Add(c, "COD_DEPARTAMENTO", CodDepartamento);
    Add(c, "FRETE", Frete);
    Add(c, "STATUS", Status);
    Add(c, "TIPO_NOTA", TipoNota);
    Add(c, "VENDEDOR", Vendedor);
    Add(c, "NOTA_SONFE", NotaSonfe);
    Add(c, "NOTA_SUBST", NotaSubst);
    Add(c, "MODELO", Modelo);
    Add(c, "NF_EMISSOR", NfEmissor);
    Add(c, "NFE_TRANSMITIDA", NfeTransmitida);
    Add(c, "VENDA_APROVADO", VendaAprovado);
    Add(c, "BOLETO_ENTRADA", BoletoEntrada);
    Add(c, "BO_LOCACAO", BoLocacao);
    Add(c, "CELULAR_PREENCHIDO", CelularPreenchido);
    Add(c, "COD_TRANSPORTADORA", CodTransportadora);
    Add(c, "VEIC_UF", VeicUf);
    Add(c, "VEICULO", Veiculo);
    Add(c, "PLACA", Placa);
    Add(c, "ANO", Ano);
    Add(c, "COR", Cor);
    Add(c, "VENDA_JUROS_FINAN", VendaJurosFinan);
    Add(c, "VENDA_VALOR_FINAN", VendaValorFinan);
    Add(c, "VENDA_PARCELA_FINAN", VendaParcelaFinan);
    Add(c, "FUNC_COMISSAO_VENDA", FuncComissaoVenda);
    Add(c, "FUNC_COMISSAO_INDICACAO", FuncComissaoIndicacao);
    return c;
}

// Carries the commission total but neither TotalDesconto nor DescontoServico, so those two
// discounts keep what they had. TotalsShown is the other way round: it writes both discounts and
// leaves the commission alone.
THeaderChange Resummed(const SaleDocument::TResumTotals& t)
{
    THeaderChange c;
    c.TotItens = t.TotItens;
    c.TotalCusto = t.TotalCusto;
    c.TotalBruto = t.TotalBruto;
    c.TotalServico = t.TotalServico;
    c.TotComissao = t.TotComissao;
    c.DescontoProdutos = t.DescontoProdutos;
    c.NotaBcIcms = t.NotaBcIcms;
    c.NotaVlIcms = t.NotaVlIcms;
    c.NotaBcIcmsSubst = t.NotaBcIcmsSubst;
    c.NotaVlIcmsSubst = t.NotaVlIcmsSubst;
    c.NotaVlIpi = t.NotaVlIpi;
    c.NotaVlFrete = t.NotaVlFrete;
    c.NotaVlSeguro = t.NotaVlSeguro;
    c.NotaVlOutrasDesp = t.NotaVlOutrasDesp;
    c.TotalLiquido = t.TotalLiquido;
    c.NotaTotRestante = t.NotaTotRestante;
    return c;
}

THeaderChange TotalsShown(const SaleDocument::THeaderTotals& t)
{
    THeaderChange c;
    // The item count arrives as a Currency here and is stored as a plain number.
    c.TotItens = t.TotItens.ToDouble();
    c.TotalCusto = t.TotalCusto;
    c.DescontoProdutos = t.DescontoProdutos;
    c.TotalDesconto = t.TotalDesconto;
    c.TotalServico = t.TotalServico;
    c.DescontoServico = t.DescontoServico;
    c.TotalBruto = t.TotalBruto;
    c.NotaBcIcms = t.BcIcms;
    c.NotaVlIcms = t.VlIcms;
    c.NotaBcIcmsSubst = t.BcIcmsSubst;
    c.NotaVlIcmsSubst = t.VlIcmsSubst;
    c.NotaVlIpi = t.VlIpi;
    c.NotaVlOutrasDesp = t.VlOutrasDesp;
    c.NotaVlFrete = t.VlFrete;
    c.NotaVlSeguro = t.VlSeguro;
    c.TotalLiquido = t.TotalLiquido;
    c.NotaTotRestante = t.TotRestante;
    return c;
}

THeaderChange NetShown(rtl::Currency net, rtl::Currency receivedInPart)
{
    THeaderChange c;
    c.TotalLiquido = net;
    c.NotaTotRestante = net - receivedInPart;
    return c;
}

THeaderChange Remainder(rtl::Currency remainder)
{
    THeaderChange c;
    c.NotaTotRestante = remainder;
    return c;
}

THeaderChange NewKey(int key)
{
    THeaderChange c;
    c.NotaFiscal = key;
    return c;
}

THeaderChange DocumentDate(const QDateTime& when)
{
    THeaderChange c;
    c.DtVenda = when;
    return c;
}

THeaderChange Observation(const QString& text)
{
    THeaderChange c;
    c.Observacao = text;
    return c;
}

// A blank number clears NF to NULL. Otherwise the trimmed text is converted with toInt, which
// gives 0 for text that is not a whole number.
THeaderChange SaleNumber(const QString& number)
{
    THeaderChange c;
    c.Nf = number.trimmed().isEmpty() ? std::optional<int>() : std::optional<int>(number.trimmed().toInt());
    return c;
}

// A null flag is written as NULL, not as an empty string; DeliveryState does the same for its
// column.
THeaderChange PhoneData(const QVariant& flag)
{
    THeaderChange c;
    c.CelularPreenchido = flag.isNull() ? std::optional<QString>() : std::optional<QString>(flag.toString());
    return c;
}

THeaderChange Cfop(const QString& cfop)
{
    THeaderChange c;
    c.CodCfop = cfop;
    return c;
}

THeaderChange DirectionOf(bool exit)
{
    THeaderChange c;
    c.EntradaSaida = exit ? CadVendaRules::Valor::Saida : CadVendaRules::Valor::Entrada;
    return c;
}

THeaderChange ReturnOf(bool exit)
{
    THeaderChange c;
    // emplace() with no argument fills the outer optional and leaves the inner one empty, so an
    // exit writes NULL to DEVOLUCAO, and an entry writes "S".
    if (exit) c.Devolucao.emplace();
    else c.Devolucao = QStringLiteral("S");
    return c;
}

// Only the pair named by the prefix is written, a null series or number becoming NULL. Any prefix
// other than CTE or MDFE gives an empty change.
THeaderChange TransportNumber(const QString& prefix, const QVariant& series, const QVariant& number)
{
    auto value = [](const QVariant& v) { return v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt()); };
    THeaderChange c;
    if (prefix == QLatin1String("CTE")) {
        c.CteSerie = value(series);
        c.CteNf = value(number);
    } else if (prefix == QLatin1String("MDFE")) {
        c.MdfeSerie = value(series);
        c.MdfeNf = value(number);
    }
    return c;
}

// Works in three steps: nothing while browsing, the direction alone for a sale or an existing
// purchase, and the entry's defaults only for a purchase being inserted. Reopening a stored
// purchase thus never resets its entry date.
THeaderChange Direction(const TDirection& in)
{
    THeaderChange c;
    if (in.Browsing) return c;
    c.EntradaSaida = in.Purchase ? CadVendaRules::Valor::Entrada : CadVendaRules::Valor::Saida;
    if (!in.Purchase || !in.Inserting) return c;
    c.NotaDiasEntrada = 0;
    // The entry is the document's day, without its time.
    c.NotaDtEntrada =
        in.DtVenda ? std::optional<QDateTime>(QDateTime(in.DtVenda->date(), QTime(0, 0))) : std::optional<QDateTime>();
    // The three SPED and document defaults fill only empty fields, so a value already chosen
    // survives a change of direction.
    if (in.GerarSped.isEmpty()) c.NotaGerarSped = QStringLiteral("S");
    if (in.Modelo.isEmpty()) c.NotaModelo = QStringLiteral("55 NOTA FISCAL ELETRÔNICA");
    if (in.SitDocumento.isEmpty()) c.NotaSitDocumento = QStringLiteral("00 DOCUMENTO REGULAR");
    return c;
}

// Stamps who closed the document and settles its date and validity. Opened undoes part of this by
// setting UsuarioEncerrou back to NULL.
THeaderChange Closed(const TQuoteState& d)
{
    THeaderChange c;
    c.UsuarioEncerrou = d.User;
    // The entry is compared with the document's previous date, not with Now. With an entry of 12
    // May, a document of 10 May and a close on 15 May, the entry becomes 10 May and the document
    // 15 May.
    if (d.Facts.DatedNowWhenClosed) {
        // The entry is never after the document's date.
        if (d.Entrada && d.DtVenda && *d.Entrada > *d.DtVenda) c.NotaDtEntrada = d.DtVenda;
        c.DtVenda = d.Now;
    } else if (!d.Facts.KeepsDate && !d.AlteringSaved) {
        c.DtVenda = d.Now;
    }
    // A local copy, because clearing the validity just below must count as null for the service
    // company's rule, even if the document held a date before.
    bool validityNull = d.ValidityNull;
    if (!d.PickUp) {
        c.ValidadeOrc = std::optional<QDateTime>();
        c.ValidadeOrcDias = std::optional<int>();
        validityNull = true;
    }
    // A service company's sale is due for pick-up in 60 days at six in the evening.
    if (d.ServiceShop && validityNull) c.ValidadeOrc = QDateTime(d.Now.date().addDays(60), QTime(18, 0, 0));
    return c;
}

// Prepares a closed document for work again: what to hide, which numbers it carries and whether it
// unlocks. The sale number and the closing user are set to NULL on every path; the validity is
// renewed only at the end, after the early returns.
TOpening Opened(const TQuoteState& d)
{
    TOpening a;
    a.HidesRows = d.QuoteStored;
    a.HidesReceivables = d.QuoteStored && !d.Facts.KeepsReceivablesShown;
    // NextQuote is called only when no quote is stored, so reopening a stored one does not ask for
    // another number. Without a NextQuote function the quote number becomes NULL; a stored quote
    // without QuoteWhenAltered leaves it untouched.
    if (!d.QuoteStored) a.Numbers.NrOrcamento = d.NextQuote ? std::optional<qint64>(d.NextQuote()) : std::nullopt;
    else if (d.QuoteWhenAltered) a.Numbers.NrOrcamento = d.QuoteWhenAltered;
    a.Numbers.Nf = std::optional<int>();
    a.Columns.UsuarioEncerrou = std::optional<int>();
    // A typed document returns here, before Unlocked is set and before its validity is touched.
    if (d.Typed) return a;
    a.Unlocked = true;
    // A service company is left out because Closed works out its 60-day validity.
    if (!d.Facts.HasValidity || d.ServiceShop) return a;
    a.Columns.ValidadeOrcDias = d.ValidityDays;
    // The time of day is dropped: 10 March 14:30 with 15 days gives 25 March 00:00. Without a
    // document date the days are still written and the date is left alone.
    if (d.DtVenda) a.Columns.ValidadeOrc = QDateTime(d.DtVenda->date().addDays(d.ValidityDays), QTime(0, 0));
    return a;
}

// A null code clears the chosen column. The other partner column is not touched; SupplierDropped
// is there to clear the supplier.
THeaderChange Partner(bool supplier, const QVariant& code)
{
    THeaderChange c;
    const std::optional<int> value = code.isNull() ? std::nullopt : std::optional<int>(code.toInt());
    (supplier ? c.CodFornecedor : c.CodCliente) = value;
    return c;
}

// Only what the customer really has is written: a missing employee or a null fragrance leaves the
// document's own value, unlike Partner, where null clears.
THeaderChange CustomerBrings(const TChosenCustomer& in)
{
    THeaderChange c;
    if (in.Employee) c.CodFuncionario = in.Employee;
    if (!in.Fragrance.isNull()) c.ComEssencia = in.Fragrance.toString();
    return c;
}

THeaderChange SupplierDropped()
{
    THeaderChange c;
    c.CodFornecedor = std::optional<int>();
    return c;
}

// An empty form is written as NULL. The plan's code stays; NoPaymentForm clears both.
THeaderChange PaymentForm(const QString& form)
{
    THeaderChange c;
    c.FormaPagamento = form.isEmpty() ? std::optional<QString>() : std::optional<QString>(form);
    return c;
}

THeaderChange NoPaymentForm()
{
    THeaderChange c;
    c.FormaPagamento = std::optional<QString>();
    c.FormapgtoCodigo = std::optional<int>();
    return c;
}

THeaderChange NoFinancing()
{
    THeaderChange c;
    c.VendaFinanCodigo = std::optional<int>();
    return c;
}

THeaderChange OpenPlan(const QDate& today)
{
    THeaderChange c;
    c.DiasVencimento = 30;
    c.Dt1Vencimento = Day(today.addDays(30));
    return c;
}

// One instalment due on the given day with no entry. The entry is an explicit zero, not NULL,
// while an invalid due date does become NULL.
THeaderChange SingleRow(const QDate& due)
{
    THeaderChange c;
    c.NrParcelas = 1;
    c.DiasVencimento = 0;
    c.VlEntrada = rtl::Currency();
    c.Dt1Vencimento = Day(due);
    return c;
}

// Splits a plan's effects into separate changes, so the caller can apply each in its own way. Some
// columns occur in two of them: NrParcelas is 1 in Single and the plan's count in Quiet, and
// FormaPagamento is the description in Plan but a fixed text in Columns. The change applied last
// decides.
TPlanChoice PlanChosen(const TPlan& plan, rtl::Currency grossTotal, const QDate& documentDay,
                       std::optional<int> secondDays)
{
    TPlanChoice e;
    e.Plan.FormapgtoCodigo = plan.Code;
    e.Plan.FormaPagamento = plan.Description;
    e.Plan.VlEntrada = rtl::Currency();
    e.Single.NrParcelas = 1;
    // The plan's interest is a percentage of the gross total, rounded to cents, and goes to other
    // expenses: 2.5 on 1000.00 gives 25.00.
    e.Interest.NotaVlOutrasDesp =
        rtl::Currency(rtl::RoundCents(grossTotal.ToDouble() * plan.Interest.ToDouble() / 100.0));
    // A plan without instalments, or one described as not to be charged, still counts as one
    // instalment, so NrParcelas is not set to 0 here.
    const bool none = plan.Instalments == 0 || plan.Description == kNoCharge;
    e.Quiet.NrParcelas = none ? 1 : plan.Instalments;
    e.Quiet.DiasVencimento = plan.Days;
    // With an entry and more than one instalment the entry becomes NULL, which marks it as still
    // to be given; EntryLeft turns a NULL left that way into zero.
    if (plan.Entry && plan.Instalments > 1) e.Quiet.VlEntrada = std::optional<rtl::Currency>();
    e.Columns.FormaPagamento = plan.Instalments == 0 ? kNoCharge : QStringLiteral("OUTRO");
    e.Columns.VendaEntradaAvista = plan.Entry && plan.Instalments != 0 ? QStringLiteral("S") : QStringLiteral("N");
    // No instalments means due on the document's day itself, so the day count below does not
    // apply.
    if (plan.Instalments == 0) {
        e.Typed = true;
        e.Columns.Dt1Vencimento = Day(documentDay);
        e.Columns.DiasVencimento = 0;
        return e;
    }
    // With an entry, the first due date follows the second row's days if they are known. For a
    // document of 10 March, plan days of 0 and secondDays of 30, it falls on 9 April and
    // DiasVencimento is 30.
    const int days = plan.Entry && secondDays ? *secondDays : plan.Days;
    e.Columns.Dt1Vencimento = Day(documentDay.addDays(days));
    e.Columns.DiasVencimento = days;
    return e;
}

THeaderChange PlanDropped()
{
    THeaderChange c;
    c.FormapgtoCodigo = std::optional<int>();
    return c;
}

// A missing entry becomes zero. A positive entry with a single instalment raises the count to 2,
// one for the entry and one for the rest; other combinations change nothing.
THeaderChange EntryLeft(std::optional<rtl::Currency> entry, int instalments)
{
    THeaderChange c;
    if (!entry) c.VlEntrada = rtl::Currency();
    else if (*entry > rtl::Currency() && instalments == 1) c.NrParcelas = 2;
    return c;
}

// Counts from the document's day, and gives a negative number when the due date lies before it. If
// either date is invalid the days stay as they were.
THeaderChange FirstDueLeft(const QDate& firstDue, const QDate& documentDay)
{
    THeaderChange c;
    if (firstDue.isValid() && documentDay.isValid()) c.DiasVencimento = int(documentDay.daysTo(firstDue));
    return c;
}

// The inverse of FirstDueLeft, except that it counts from the day passed as today rather than from
// the document's day.
THeaderChange DueDaysLeft(int days, const QDate& today)
{
    THeaderChange c;
    c.Dt1Vencimento = Day(today.addDays(days));
    return c;
}

// ---- The validity's (a purchase's entry's) days --------------------------------------------------------

std::optional<int> ValidityDays(TDay venda, TDay validade)
{
    // Days are rtl day numbers whose fraction is the time, and a missing one counts as 0. A
    // validity at or before the sale gives 0 days, and no validity gives none. Otherwise both are
    // floored, so 45000.75 and 45010.25 are counted as day 45000 to day 45010.
    const double from = venda.value_or(0), until = validade.value_or(0);
    if (from >= until) return validade ? std::optional<int>(0) : std::nullopt;
    return FuncoesU::WholeDaysBetweenText(std::floor(from), std::floor(until)).toInt();
}

std::optional<int> EntryDays(TDay venda, TDay entrada)
{
    if (!venda || !entrada) return std::nullopt;
    // Rounds the difference instead of flooring each side, so the time counts: an entry of 45003
    // less a document of 45000.25 is 2.75, stored as 3. The result is negative for an entry before
    // the document.
    return int(std::lround(*entrada - *venda));
}

TDaysAfter DaysAfter(TDay venda, int days)
{
    TDaysAfter r;
    // Negative days become 0, and the day is counted from the start of the document's day:
    // 45000.75 with 10 days gives 45010. Without a document day only Days is filled.
    r.Days = std::max(days, 0);
    if (venda) r.Day = std::floor(*venda) + r.Days;
    return r;
}

// After a date is edited, recomputes the day count that belongs to it: the validity's for a sale,
// the entry's for a purchase. noDate blocks only the purchase's branch.
THeaderChange DateLeft(bool sale, TDay venda, TDay validade, TDay entrada, bool noDate)
{
    THeaderChange c;
    if (sale) {
        if (const auto days = ValidityDays(venda, validade)) c.ValidadeOrcDias = *days;
    } else if (!noDate) {
        if (const auto days = EntryDays(venda, entrada)) c.NotaDiasEntrada = *days;
    }
    return c;
}

THeaderChange DaysLeft(bool sale, TDay venda, int days)
{
    const TDaysAfter after = DaysAfter(venda, days);
    THeaderChange c;
    // The count is written back only when it was negative and had to be raised to 0; a valid count
    // is already the one typed. The date moves whenever the document has a day.
    if (days < 0) (sale ? c.ValidadeOrcDias : c.NotaDiasEntrada) = after.Days;
    if (after.Day) (sale ? c.ValidadeOrc : c.NotaDtEntrada) = rtl::DateTimeToQDateTime(*after.Day);
    return c;
}

// ---- The document's discounts ----------------------------------------------------------------------

THeaderChange DiscountEdited(TDiscountEdit e, const TDiscountFigures& f)
{
    using rtl::Currency;
    THeaderChange c;
    const Currency zero;
    const Currency products = f.TotalBruto - f.TotalServico;
    // A percentage to cents, kept as the number the column stores.
    const auto pc = [](Currency part, Currency base) {
        return rtl::RoundCents(part.ToDouble() * 100 / base.ToDouble());
    };
    // A percentage of a base, to the cent.
    const auto of = [](double percent, Currency base) {
        return Currency(rtl::RoundCents(percent / 100 * base.ToDouble()));
    };
    switch (e) {
    case TDiscountEdit::ProductValue:
        // The guard avoids dividing by a zero base; the percentage then keeps its former value
        // while the combined discount is still summed.
        if (products > zero) c.PcDesconto = pc(f.TotalDesconto, products);
        c.DescontoProdutos = f.TotalDesconto + f.DescontoServico;
        break;
    case TDiscountEdit::ServiceValue:
        if (f.TotalServico != zero) c.PcDescontoServico = pc(f.DescontoServico, f.TotalServico);
        c.DescontoProdutos = f.TotalDesconto + f.DescontoServico;
        break;
    case TDiscountEdit::ProductPercent:
        if (f.TotalBruto < zero) c.TotalBruto = zero;
        if (f.TotalServico < zero) c.TotalServico = zero;
        // Negative totals count as zero in the base, matching the zeros written above: a gross of
        // 300.00 with services of -20.00 and 10 percent gives 30.00.
        c.TotalDesconto = of(f.PcDesconto, std::max(f.TotalBruto, zero) - std::max(f.TotalServico, zero));
        break;
    case TDiscountEdit::ServicePercent: c.DescontoServico = of(f.PcDescontoServico, f.TotalServico); break;
    }
    return c;
}

bool DiscountAboveCeiling(TDiscountEdit e, const TDiscountFigures& f)
{
    const rtl::Currency discount = OfServices(e) ? f.DescontoServico : f.TotalDesconto;
    const rtl::Currency base = OfServices(e) ? f.TotalServico : f.TotalBruto - f.TotalServico;
    // Reaching the ceiling already counts: 100.00 off a base of 100.00 without interest returns
    // true. A zero discount is let through first, or a document with a zero base would be refused.
    return discount != rtl::Currency() && discount >= base + f.TotalJuros;
}

THeaderChange DiscountRestored(bool services, rtl::Currency value, double percent)
{
    THeaderChange c;
    (services ? c.DescontoServico : c.TotalDesconto) = value;
    (services ? c.PcDescontoServico : c.PcDesconto) = percent;
    return c;
}

THeaderChange DiscountSettled(rtl::Currency totalDesconto)
{
    THeaderChange c;
    // Only a total discount of exactly zero clears the combined one; any other value gives an
    // empty change.
    if (totalDesconto == rtl::Currency()) c.DescontoProdutos = rtl::Currency();
    return c;
}

THeaderChange DiscountsSpread(const TSpreadDiscounts& d)
{
    THeaderChange c;
    c.PcDesconto = d.PcDesconto;
    c.TotalDesconto = d.TotalDesconto;
    c.PcDescontoServico = d.PcDescontoServico;
    c.DescontoServico = d.DescontoServico;
    c.DescontoProdutos = d.DescontoProdutos;
    c.TotalLiquido = d.TotalLiquido;
    c.NotaTotRestante = d.NotaTotRestante;
    return c;
}

// ---- The freight -----------------------------------------------------------------------------------

THeaderChange Freight(bool onTheNote, rtl::Currency servicePrice)
{
    THeaderChange c;
    // Freight that is not on the note is written as zero, not left untouched, so an amount from an
    // earlier choice does not remain in the total's column.
    c.NotaVlFrete = onTheNote ? servicePrice : rtl::Currency();
    return c;
}

// ---- The access key --------------------------------------------------------------------------------

THeaderChange AccessKey(const QString& key)
{
    THeaderChange c;
    c.NotaChaveNfe = key.isEmpty() ? std::optional<QString>() : std::optional<QString>(key);
    return c;
}

THeaderChange KeyRead(const TKeyFacts& k)
{
    THeaderChange c;
    if (k.Day.isValid()) c.DtVenda = QDateTime(k.Day, QTime(0, 0));
    c.NfEntrada = k.Number.isEmpty() ? std::optional<int>() : std::optional<int>(k.Number.toInt());
    c.NotaSerie = k.Series;
    // Partner has three cases: absent leaves the customer alone, present but null clears it, and
    // present with a code sets it.
    if (k.Partner) c.CodCliente = k.Partner->isNull() ? std::optional<int>() : std::optional<int>(k.Partner->toInt());
    return c;
}

// ---- A supplier's note imported ------------------------------------------------------------------

THeaderChange NoteKey(const QString& key, const QString& series)
{
    THeaderChange c;
    c.NotaChaveNfe = FuncoesU::OnlyDigits(key);
    // A blank series is stored as "0"; any other is kept as given, without trimming.
    c.NotaSerie = series.trimmed().isEmpty() ? QStringLiteral("0") : series;
    return c;
}

// Gives an imported note explicit zeros and defaults to start from, rather than NULLs. In the
// chained assignments the rightmost member is set first and its state is copied leftwards, so each
// member ends up touched.
THeaderChange NoteTaken()
{
    const rtl::Currency zero;
    THeaderChange c;
    c.VolumePesoliquido = c.VolumePesobruto = 0.0;
    c.FuncPcVenda = c.FuncPcIndicacao = 0.0;
    c.FuncVlVenda = c.FuncVlIndicacao = zero;
    c.ComEssencia = QStringLiteral("S");
    c.VendaEstorno = QStringLiteral("N");
    c.DescontoServico = c.DescontoProdutos = c.TotalDesconto = c.TotalJuros = c.TotalBruto = c.TotalServico =
        c.TotalLiquido = c.TotalCusto = c.TotComissao = zero;
    c.PcDescontoServico = 0.0;
    c.TotItens = 0.0;
    c.NrParcelas = 1;
    c.DiasVencimento = 0;
    c.VlEntrada = zero;
    c.NotaBcIcms = c.NotaVlIcms = c.NotaBcIcmsSubst = c.NotaVlIcmsSubst = c.NotaVlFrete = c.NotaVlSeguro =
        c.NotaVlOutrasDesp = c.NotaVlIpi = c.NotaTotRecParcial = c.NotaTotHosp = c.NotaTotLav = c.NotaTotLig =
            c.NotaTotFrig = c.NotaTotRestante = zero;
    c.NotaQtHosp = c.NotaQtLav = c.NotaQtLig = c.NotaQtFrig = 0.0;
    return c;
}

THeaderChange NoteHeader(const TNoteHeader& note, const QDate& today)
{
    THeaderChange c;
    c.DtVenda = rtl::DateTimeToQDateTime(note.Issued);
    // The supplier's code goes to COD_CLIENTE, the same column KeyRead fills with its partner.
    c.CodCliente = note.Supplier;
    c.NotaDtEntrada =
        rtl::DateTimeToQDateTime(CadVendaEntregasRules::EntradaDate(note.Issued, rtl::QDateToDateTime(today)));
    c.NfEntrada = note.Number;
    return c;
}

THeaderChange NoteDuplicates(bool any)
{
    THeaderChange c;
    if (any) c.FormaPagamento = QStringLiteral("OUTRO");
    return c;
}

std::vector<TNoteExpense> NoteExpensesToSpread(const TNoteExpenses& e)
{
    std::vector<TNoteExpense> out;
    // The array's order is the order of the result, and only amounts above zero are kept: freight
    // 12.00, insurance 0, other expenses 3.00 and IPI 0 give Frete, then OutrasDesp.
    const std::pair<TNoteExpense, rtl::Currency> each[] = {{TNoteExpense::Frete, e.Frete},
                                                           {TNoteExpense::Seguro, e.Seguro},
                                                           {TNoteExpense::OutrasDesp, e.OutrasDesp},
                                                           {TNoteExpense::Ipi, e.Ipi}};
    for (const auto& [expense, value] : each)
        if (value > rtl::Currency()) out.push_back(expense);
    return out;
}

// ---- The commissions -------------------------------------------------------------------------------

THeaderChange Commission(const QString& column, rtl::Currency net, double pcVenda, double pcIndicacao)
{
    // A rate is a percentage of the net, rounded to cents: 2.5 on 1500.00 gives 37.50.
    const auto of = [net](double rate) { return rtl::Currency(rtl::RoundCents(rate * net.ToDouble() / 100)); };
    THeaderChange c;
    // When one rate's column was edited only its own value is recomputed; any other column name
    // recomputes both.
    if (column != QLatin1String("FUNC_PC_INDICACAO")) c.FuncVlVenda = of(pcVenda);
    if (column != QLatin1String("FUNC_PC_VENDA")) c.FuncVlIndicacao = of(pcIndicacao);
    return c;
}

// Sets the rate alone; the matching value comes from Commission.
THeaderChange EmployeeRate(bool sale, double rate)
{
    THeaderChange c;
    (sale ? c.FuncPcVenda : c.FuncPcIndicacao) = rate;
    return c;
}

// ---- The observation and the delivery --------------------------------------------------------------

THeaderChange ObservationLeft(const QStringList& remaining)
{
    THeaderChange c;
    // With no lines remaining, join gives an empty string, so the column is written as empty and
    // not as NULL.
    c.Observacao = remaining.join(QStringLiteral("\r\n"));
    return c;
}

THeaderChange DeliveryState(const QVariant& state)
{
    THeaderChange c;
    c.Entregue = state.isNull() ? std::optional<QString>() : std::optional<QString>(state.toString());
    return c;
}

} // namespace SaleDocumentHeader
