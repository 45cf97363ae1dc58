/*
 * Works out a document's instalments and the header changes that go with them, returning them as
 * values for the caller to write. DoCabecalho fills a TGeracaoEntrada from the header, DaEmpresa
 * completes it with company and customer, and Gera turns it into rows, header figures and a credit
 * result; that order matters, since the customer's part reads fields the header's part has set.
 * FormaEscolhida decides beforehand what a chosen payment form does to the screen and whether rows
 * are generated at once. The remaining functions cover plan costs, settlement and the columns a
 * receivable or payable gets when posted.
 */
#include "sales/CadVendaParcelasPlano.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"

#include <QDateTime>

namespace CadVendaParcelasPlano {

namespace L = CadVendaLeituras;

// The plan's mode, code and entry flag and the credit limit are not read here and keep their
// defaults until the caller sets them.
TGeracaoEntrada DoCabecalho(const TDataSet& h, const QDate& today)
{
    auto date = [&h](const char* column) { return CampoData(&h, column); };
    // A column missing from the dataset gives a null value instead of an error.
    auto value = [&h](const char* column) {
        TField* f = h.FindField(QLatin1String(column));
        return f ? f->Value() : QVariant();
    };
    TGeracaoEntrada in;
    P::TPlanFigures& f = in.Figures;
    f.Entrada = CampoMoeda(&h, "VL_ENTRADA");
    f.Restante = CampoMoeda(&h, "NOTA_TOT_RESTANTE");
    f.NrParcelas = CampoTexto(&h, "NR_PARCELAS").toInt();
    f.Sale = CampoTexto(&h, "ENTRADA_SAIDA") == QString::fromUtf8("SAÍDA");
    // The figures need a real date and fall back to today, whereas in.DocDate further down keeps
    // the header's value as it is, null included.
    f.DocDate = date("DT_VENDA").isValid() ? date("DT_VENDA") : today;
    f.FirstDue = date("DT_1VENCIMENTO");
    in.Forma = CampoTexto(&h, "FORMA_PAGAMENTO");
    in.Today = today;
    in.PrimeiraAVista = CampoTexto(&h, "VENDA_ENTRADA_AVISTA") == QLatin1String("S");
    in.Financing = CampoNumero(&h, "VENDA_FINAN_CODIGO") >= 1;
    in.TaxaFinan = CampoNumero(&h, "TAXA_FINAN");
    // Tells a rate of 0 that was typed from an empty one, which TAXA_FINAN read as a number
    // cannot.
    in.TaxaTyped = !CampoTexto(&h, "TAXA_FINAN").isEmpty();
    in.Open = CampoTexto(&h, "BO_ORCAMENTO") == QLatin1String("S");
    in.Department = value("COD_DEPARTAMENTO");
    in.Customer = value("COD_CLIENTE");
    in.Document = value("NOTA_FISCAL");
    // Depends on f.Sale, so it must come after the direction is read.
    in.Number = value(f.Sale ? "NF" : "NF_ENTRADA");
    in.DocDate = value("DT_VENDA");
    if (!CampoTexto(&h, "USUARIO_CODIGO").isEmpty()) in.User = value("USUARIO_CODIGO");
    return in;
}

// Needs in.Customer and in.Open already filled. Besides customers flagged as blocked, the
// company's general consumer counts as blocked on a closed sale: with consumer "1", customer 1 is
// blocked on a sale but not on an open form. An empty consumer setting blocks nobody.
void DoCliente(TGeracaoEntrada& in, const TDataSet* customer, const QString& consumer)
{
    in.CustomerBlocked = CampoTexto(customer, "CLI_BLOQUEADO") == QLatin1String("S") ||
                         (!consumer.isEmpty() && in.Customer.toString().trimmed() == consumer && !in.Open);
    in.Card = CampoTexto(customer, "CARTAO_CODIGO").toLongLong();
}

// A customer without a group leaves GroupFilter at its default instead of filtering by group 0.
SalesScreens::TPlanLookupRequest PedidoDePlano(const QString& typed, const TDataSet* customer)
{
    SalesScreens::TPlanLookupRequest request;
    request.SearchText = typed;
    const QString group = CampoTexto(customer, "GRUPOCLI_CODIGO");
    if (!group.isEmpty()) request.GroupFilter = group.toInt();
    return request;
}

void DaEmpresa(TGeracaoEntrada& in, const TDataSet* company, const TDataSet* customer)
{
    in.Fatos = CadVendaDatasRules::FatosDoRamo(CampoTexto(company, "EMPRESA_RAMOATIVIDADE"));
    in.AprovarAPrazo = CampoTexto(company, "APROVARAPRAZO") == QLatin1String("S");
    DoCliente(in, customer, CampoTexto(company, "EMPRESA_COD_CONSUMIDOR"));
}

// Purchases and sales take separate branches and meet again at the instalment text; the credit
// check is for sales alone. The database is only read here, for plan days, card due dates and the
// open balance. The caller must look at Blocked first, because a blocked result still carries rows
// and header changes.
TGeracao Gera(TDatabase& db, const TGeracaoEntrada& in, const std::function<bool(Qt::DayOfWeek)>& moveToMonday)
{
    TGeracao out;
    const P::TPlanFigures& f = in.Figures;
    const bool aVista = in.Forma == QString::fromUtf8("À VISTA");
    P::TRowHeader head;
    head.NrParcelas = f.NrParcelas;
    head.Department = in.Department;
    head.Customer = in.Customer;
    head.Document = in.Document;
    head.Number = in.Number;
    head.DocDate = in.DocDate;
    if (!f.Sale) {
        // A purchase "À VISTA" falls due on its date.
        if (aVista) out.Header.Dt1Vencimento = QDateTime(f.DocDate, QTime(0, 0));
        // An open purchase has its payables hidden with no exception, while for sales the line of
        // business can keep them shown.
        head.Hidden = in.Open;
        for (const P::TInstalment& row :
             P::Payables(f.Restante, f.Entrada, f.NrParcelas, aVista ? f.DocDate : f.FirstDue, f.DocDate, aVista))
            out.Rows.push_back({P::PayableRow(head, row), row.Valor, row.Due});
    } else {
        // Each generation puts the sale back to not approved when the company approves credit
        // sales, since the terms may have changed.
        if (in.AprovarAPrazo) out.Header.VendaAprovado = QStringLiteral("N");
        P::TReceivableInput r;
        r.Restante = f.Restante;
        r.Entrada = f.Entrada;
        r.NrParcelas = f.NrParcelas;
        r.DocDate = f.DocDate;
        // A sale with no first due date counts from its document date.
        r.FirstDue = f.FirstDue.isValid() ? f.FirstDue : f.DocDate;
        r.PrimeiraAVista = in.PrimeiraAVista;
        r.PlanMode = f.PlanMode;
        // The plan's days are queried in plan mode only; otherwise PlanDays stays at its default.
        if (f.PlanMode) r.PlanDays = L::DiasDoPlano(db, in.PlanCode, in.PlanEntry);
        // A financing code without a rate above zero is treated as an ordinary sale, which also
        // decides the header figures below.
        r.Financing = in.Financing && in.TaxaFinan > 0;
        r.TaxaFinan = in.TaxaFinan;
        const P::TReceivablePlan plan = P::Receivables(r);
        if (r.Financing) {
            out.Header.VendaJurosFinan = plan.JurosFinan;
            out.Header.VendaValorFinan = plan.ValorFinan;
            out.Header.VendaParcelaFinan = plan.ParcelaFinan;
        } else {
            // Emplaced default values, not empty optionals, so interest and financed value take
            // part in the change and do not keep figures from an earlier financing.
            out.Header.VendaJurosFinan.emplace();
            out.Header.VendaValorFinan.emplace();
        }
        head.User = in.User;
        head.Hidden = !in.Fatos.Quote.KeepsReceivablesShown && in.Open;
        head.Barter = in.Forma == QLatin1String("PERMUTA");
        // A negative card code counts as no card, which also spares the query for the card's
        // latest due date.
        head.Card = std::max<qint64>(in.Card, 0);
        const QDate cardLatest = head.Card > 0 ? L::UltimoVencimentoCartao(db, head.Card, in.Document) : QDate();
        // The dates are settled apart from the amounts because they depend on the customer's
        // block, on the card and on the user's answer to moving a weekend date to Monday.
        const P::TDueDates dues =
            P::DueDates(plan.Rows, {in.CustomerBlocked, in.Today, head.Card > 0, cardLatest, aVista}, moveToMonday);
        // The two lists run in parallel, and the loop follows the dates, so the rows produced are
        // those that received one.
        for (size_t i = 0; i < dues.Due.size(); ++i)
            out.Rows.push_back({P::ReceivableRow(head, plan.Rows[i], dues.Due[i]), plan.Rows[i].Valor, dues.Due[i]});
        // Leaves before the instalment text and the credit check, neither of which means anything
        // for a refused sale.
        if (dues.Blocked) {
            out.Blocked = true;
            return out;
        }
    }
    // The count above zero guards the division and the non-empty rows guard back(); a typed rate
    // of 0 still shows the text.
    if (in.TaxaTyped && f.NrParcelas > 0 && !out.Rows.empty())
        out.ValorParcela =
            QStringLiteral("Valor da Parcela: ") +
            rtl::FormatFloat(QStringLiteral("######0.00"), out.Rows.back().Valor.ToDouble() / f.NrParcelas);
    // A purchase uses no credit, and without a customer there is no balance to look up.
    if (!f.Sale || in.Customer.toString().trimmed().isEmpty()) return out;
    P::TCreditFigures credit;
    credit.Limite = in.Limite;
    credit.OpenBalanceUntold = in.Fatos.OpenBalanceUntold;
    for (const TLinha& row : out.Rows) {
        // A row due today is not future: with 50.00 due today and 50.00 due next month, Futuro is
        // 50.00. LastDue ends as the date of the last row, not the latest of all, if the rows were
        // ever out of order.
        if (row.Due > in.Today) credit.Futuro += row.Valor;
        credit.LastDue = row.Due;
    }
    const L::TEmAberto open = L::EmAberto(db, in.Customer, in.Document, in.Today);
    credit.Aberto = open.Aberto;
    credit.Vencido = open.Vencido;
    out.Credit = P::CreditCheck(credit);
    return out;
}

// `juros` is a percentage: 2.5 on a gross of 1250.00 gives 31.25.
double JurosDoPlano(double totalBruto, rtl::Currency juros)
{
    return rtl::RoundCents(totalBruto * juros.ToDouble() / 100.0);
}

// The surcharge is an amount per instalment, not a percentage. A gross of 1000.00 in 3
// instalments, with 2% interest and a surcharge of 1.50, gives 20.00 + 4.50 = 24.50. A surcharge
// of zero or less leaves the interest alone.
double DespesaDoPlano(double totalBruto, double nrParcelas, rtl::Currency juros, rtl::Currency adicional)
{
    const double interest = JurosDoPlano(totalBruto, juros);
    return adicional > 0 ? rtl::RoundCents(interest + nrParcelas * adicional.ToDouble()) : interest;
}

// Sets this single column, so the rest of the header is not part of the change.
SaleDocumentHeader::THeaderChange DespesaNoCabecalho(double totalBruto, double nrParcelas, rtl::Currency juros,
                                                     rtl::Currency adicional)
{
    SaleDocumentHeader::THeaderChange c;
    c.NotaVlOutrasDesp = rtl::Currency(DespesaDoPlano(totalBruto, nrParcelas, juros, adicional));
    return c;
}

// A missing entry is refused first, even when the plan asks for no minimum percentage. A shortfall
// counts only with a percentage above zero, and the default result means the entry is accepted.
TEntradaRecusa EntradaExigida(rtl::Currency entrada, rtl::Currency liquido, rtl::Currency pcEntrada)
{
    if (entrada <= 0) return {QStringLiteral("Favor informar o valor da entrada!"), true};
    const rtl::Currency shortfall = P::MinimumEntryShortfall(entrada, liquido, pcEntrada.ToDouble());
    if (pcEntrada > 0 && shortfall > 0) return {P::MinimumEntryText(shortfall), false};
    return {};
}

namespace {

const QString kNaoGerar = QString::fromUtf8("NÃO GERAR COBRANÇA");


} // namespace

// The chosen form, the customer and changing flags, the purchase flag and the laundry flag are not
// read here; the caller sets them before FormaEscolhida.
TFormaEntrada FormaDoCabecalho(const TDataSet& h, const QDate& today)
{
    TFormaEntrada in;
    in.Sale = CampoTexto(&h, "ENTRADA_SAIDA") == QString::fromUtf8("SAÍDA");
    in.Validity = CampoData(&h, "VALIDADE_ORC");
    in.Today = today;
    in.DocDate = CampoData(&h, "DT_VENDA").isValid() ? CampoData(&h, "DT_VENDA") : today;
    in.FirstDue = CampoData(&h, "DT_1VENCIMENTO");
    return in;
}

// Any day but Saturday gets the Sunday wording, so it is meant to be called for those two days
// only.
QString PerguntaFimDeSemana(Qt::DayOfWeek day)
{
    return day == Qt::Saturday ? QStringLiteral("Detectado Parcela em um Sábado. Deseja Lançar na Segunda-Feira?")
                               : QStringLiteral("Detectado Parcela em um Domingo. Deseja Lançar na Segunda-Feira?");
}

// A permission or a CFOP without digits ends the check with no refusal. A CFOP with no charging
// setting is treated as one that charges, so the user is refused unless the setting says
// otherwise.
bool SemCobrancaRecusada(TDatabase& db, const QString& cfop, bool userMay)
{
    if (userMay || !CadVendaRules::CfopHasDigits(cfop)) return false;
    const QString charging = L::CfopFinanceiro(db, cfop);
    return charging == QLatin1String("S") || charging.isEmpty();
}

// The accented forms are compared through fromUtf8, as a Latin-1 literal would not match them. An
// unlisted form leaves the focus where it is.
TFoco FocoAoConfirmar(const QString& form)
{
    if (form == QLatin1String("OUTRO")) return TFoco::NrParcelas;
    for (const char* f : {"À VISTA", "CHEQUE", "NÃO GERAR COBRANÇA", "CRÉDITO CLIENTE"})
        if (form == QString::fromUtf8(f)) return TFoco::Parcelas;
    return TFoco::Nenhum;
}

// The tests run from the most restrictive on: no customer, the two forms without instalments, the
// open plan, then the forms with a single row. Each branch returns, so a form is handled by the
// first that matches.
TFormaPlano FormaEscolhida(const TFormaEntrada& in)
{
    TFormaPlano p;
    if (in.NoCustomer) {
        p.Message = in.Purchase ? QStringLiteral("Favor escolher um fornecedor!")
                                : QStringLiteral("Favor escolher um cliente!");
        // While an existing document is being changed, its form is kept instead of cleared.
        p.ClearForm = !in.Changing;
        p.Focus = TFoco::Cliente;
        p.Stop = true;
        return p;
    }
    // Set once the customer is known, so that each form chosen after this point starts without the
    // previous financing.
    p.ClearFinancing = true;
    if (in.Forma == kNaoGerar || in.Forma == QString::fromUtf8("CRÉDITO CLIENTE")) {
        if (in.Forma == kNaoGerar) {
            p.DropRows = p.ZeroDisplays = true;
        } else if (in.Sale) {
            // A credit is given back on a return only.
            p.Message = QStringLiteral("Apenas na devolução você poderá adicionar um crédito ao cliente!");
            // On a sale the credit form is refused and cleared; on an incoming document it passes
            // without a message. Stop is not set here, unlike for a missing customer.
            p.ClearForm = p.ClearCombo = !in.Changing;
            p.Focus = TFoco::Cliente;
        }
        // Applies to both forms of this branch, refused credit included.
        p.DropHidden = true;
        return p;
    }
    // The user still has to give the number of instalments, so the old rows go, the sums return to
    // zero, nothing is generated yet and the focus goes to that number.
    if (in.Forma == QLatin1String("OUTRO")) {
        p.Edits = true;
        p.Columns = SaleDocumentHeader::OpenPlan(in.Today);
        p.DropRows = p.ZeroDisplays = true;
        p.Alterar = false;
        p.Focus = TFoco::NrParcelas;
        return p;
    }
    const std::optional<QDate> due =
        P::SingleRowDue(in.Forma, in.Laundry, in.Validity, in.Today, in.DocDate, in.FirstDue);
    // A form with no single due date changes nothing beyond clearing the financing.
    if (!due) return p;
    // One row at once.
    p.Edits = false;
    // The old rows must go before the new one is generated, or both would count in the sums.
    p.DropRows = true;
    p.Columns = SaleDocumentHeader::SingleRow(*due);
    p.Alterar = true;
    p.Generate = true;
    if (in.Forma == QString::fromUtf8("À VISTA") || in.Forma == QLatin1String("CHEQUE")) p.Focus = TFoco::Forma;
    return p;
}

// Keeps the figures the calculations need, surcharge and minimum entry included; PlanoEscolhido
// below takes the header's side of the same request, which has the description instead.
CadVendaLeituras::TPlano PlanoDe(const SalesScreens::TPlanLookupRequest& r)
{
    CadVendaLeituras::TPlano p;
    p.Codigo = r.ChosenPlanCode;
    p.Parcelas = r.PlanInstalments;
    p.Dias = r.PlanFirstDueDays;
    p.Entrada = r.PlanWithEntry;
    p.Juros = r.PlanInterest;
    p.Adicional = r.PlanSurcharge;
    p.PcEntrada = r.PlanMinEntryPercent;
    return p;
}

SaleDocumentHeader::TPlan PlanoEscolhido(const SalesScreens::TPlanLookupRequest& r)
{
    return {.Code = r.ChosenPlanCode,
            .Description = r.PlanDescription,
            .Instalments = r.PlanInstalments,
            .Days = r.PlanFirstDueDays,
            .Entry = r.PlanWithEntry,
            .Interest = r.PlanInterest};
}

// The form "RETIRADA" holds back the settlement on a sale only; a purchase with that form still
// opens the payables screen.
QString TelaBaixa(bool quote, bool userMay, bool sale, const QString& form)
{
    if (quote || !userMay || (sale && form == QLatin1String("RETIRADA"))) return QString();
    return sale ? QStringLiteral("TcadBaixaReceberF") : QStringLiteral("TcadBaixaPagarF");
}

// A first row due today already qualifies, while one due tomorrow, without a valid date or already
// received does not.
std::optional<SalesScreens::TSettlementRequest>
BaixaImediata(const std::optional<CadVendaLeituras::TPrimeiraParcela>& first, int document, bool sale,
              const QDate& today)
{
    if (!first || !first->Due.isValid() || first->Due > today || first->Received) return std::nullopt;
    SalesScreens::TSettlementRequest r;
    r.DocumentKey = document;
    r.RowKey = first->Key;
    r.LockInterestAndDiscount = sale;
    // Due on the 3rd and settled on the 10th of the same month gives 7; due today gives 0.
    r.DaysLate = std::max(0, int(first->Due.daysTo(today)));
    r.Department = first->Department;
    r.Amount = first->Amount;
    return r;
}

// Choices 2 and 3 share one form on purpose of the table's positions, so entries must not be
// merged or reordered. An index outside 0 to 3 gives an empty text.
QString FormaVendaRapida(int choice)
{
    static const char* const forms[] = {"À VISTA", "OUTRO", "NÃO GERAR COBRANÇA", "NÃO GERAR COBRANÇA"};
    return choice >= 0 && choice < 4 ? QString::fromUtf8(forms[choice]) : QString();
}

// FirstService is not a header column and stays empty here; CadVendaParcelasDados::AoGravar adds
// it from the lines.
TReceberAoGravar TReceberAoGravar::FromRow(const TDataSet* h)
{
    TReceberAoGravar in;
    in.Entrada = CampoNumero(h, "VL_ENTRADA") > 0;
    in.Station = CampoNumero(h, "ECF_CODIGO");
    in.Barter = CampoTexto(h, "FORMA_PAGAMENTO") == QLatin1String("PERMUTA");
    in.Deposit = CampoTexto(h, "DEPOSITO") == QLatin1String("S");
    return in;
}

// One instalment with zero days, due today at midnight.
SaleDocumentHeader::THeaderChange VendaRapida(const QDate& today)
{
    SaleDocumentHeader::THeaderChange c;
    c.NrParcelas = 1;
    c.DiasVencimento = 0;
    c.Dt1Vencimento = QDateTime(today, QTime(0, 0));
    return c;
}

// An empty entry is passed as no value, which keeps it distinct from an entry of 0 that was typed.
SaleDocumentHeader::THeaderChange EntradaAoSair(const TDataSet& h)
{
    std::optional<rtl::Currency> entry;
    if (!CampoTexto(&h, "VL_ENTRADA").isEmpty()) entry = CampoMoeda(&h, "VL_ENTRADA");
    return SaleDocumentHeader::EntryLeft(entry, int(CampoNumero(&h, "NR_PARCELAS")));
}

SaleDocumentHeader::THeaderChange VencimentoAoSair(const TDataSet& h)
{
    return SaleDocumentHeader::FirstDueLeft(CampoData(&h, "DT_1VENCIMENTO"), CampoData(&h, "DT_VENDA"));
}

SaleDocumentHeader::THeaderChange DiasAoSair(const TDataSet& h, const QDate& today)
{
    return SaleDocumentHeader::DueDaysLeft(CampoTexto(&h, "DIAS_VENCIMENTO").toInt(), today);
}

// Returns the columns to write and leaves the row untouched. A row without a number becomes
// instalment 1 only when the header has an entry.
TCampos ReceberAoGravar(const TDataSet* row, const TReceberAoGravar& in)
{
    TCampos c;
    if (in.Entrada && CampoTexto(row, "PARCELA").isEmpty()) c.emplace_back("PARCELA", 1);
    TField* due = row->FindField(QStringLiteral("DT_VENCIMENTO"));
    // A filled text implies that the column exists, so `due` can be used here without the null
    // test the next line needs.
    if (!CampoTexto(row, "DT_VENCIMENTO").isEmpty()) c.emplace_back("DT_PROGRAMACAO", due->Value());
    // A barter is recorded as paid on its due date; without one, DT_PGTO is written as null.
    if (in.Barter) c.emplace_back("DT_PGTO", due ? due->Value() : QVariant());
    const bool card = CampoNumero(row, "NR_CARTAO") > 0;
    c.emplace_back("DESCRICAO", P::ReceivableDescription(card, in.Station, card ? QString() : in.FirstService,
                                                         in.Barter, in.Deposit));
    return c;
}

// The station saved on the header wins over the logged one; with neither, ECF_CODIGO is left out
// so that no station 0 is stored.
TCampos ReceberNovo(int64_t key, const TDataSet& header, const QString& logged)
{
    TCampos c{{"REC_CODIGO", QVariant::fromValue(key)},
              {"NOTA_FISCAL", header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()},
              {"COD_CLIENTE", header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value()}};
    const QString station = CampoTexto(&header, "ECF_CODIGO");
    if (!station.isEmpty()) c.emplace_back("ECF_CODIGO", station.toInt());
    else if (!logged.isEmpty()) c.emplace_back("ECF_CODIGO", logged.toInt());
    return c;
}

// Negative codes are skipped but 0 is written: a group of -2, as TView::Compra sets it, leaves
// COD_SETOR out. MOEDA_ID is written on each post, whatever was chosen.
TCampos PagarAoGravar(int employee, int group, int department, int vehicle, const QString& company)
{
    TCampos c;
    for (const auto& [code, column] : {std::pair{employee, "COD_FUNCIONARIO"}, std::pair{group, "COD_SETOR"},
                                       std::pair{department, "COD_DEPARTAMENTO"}, std::pair{vehicle, "VEIC_CODIGO"}})
        if (code >= 0) c.emplace_back(column, code);
    if (!company.isEmpty()) c.emplace_back("CD_EMPRESA", company.toInt());
    c.emplace_back("MOEDA_ID", 1);
    return c;
}

// An already balanced last value gives no result, which spares a pointless post and stops the
// correction from triggering itself again. A net text that does not parse counts as zero.
std::optional<rtl::Currency> UltimaBalanceada(const std::vector<rtl::Currency>& values, const QString& netShown)
{
    if (netShown.isEmpty() || values.empty()) return std::nullopt;
    const rtl::Currency last = P::BalancedLastValue(values, rtl::StrToCurrDef(netShown, rtl::Currency()));
    return last != values.back() ? std::optional<rtl::Currency>(last) : std::nullopt;
}

// The comparison is between texts, not amounts, so both must be formatted alike: "100" and
// "100,00" count as different.
QString SomaRecusada(bool purchase, const QString& sumShown, const QString& netShown)
{
    if (FuncoesU::NumericChars(sumShown) == FuncoesU::NumericChars(netShown)) return QString();
    return purchase ? QStringLiteral("Parcelas a pagar diferente do valor final da compra!")
                    : QStringLiteral("Parcelas a receber diferente do valor final da venda!");
}

} // namespace CadVendaParcelasPlano
