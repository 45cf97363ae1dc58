#include "pos/cadVendaMercadoCupom.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentReceiptNames.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cadVendaMercadoCupom {

namespace {

const QString kDash = QStringLiteral("-------------------------------");

QString PadLeft(const QString& s, int width, QChar c = u' ') { return s.rightJustified(width, c); }

} // namespace

// ---- The receipt's rows ------------------------------------------------------------------------

namespace {

// Text compared as the engine compares it: trailing blanks do not count.
QString Bare(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

// The instalment whose columns the receipt shows: the one of the highest number, the first by
// key among equals; none when the sale has no instalment.
const SaleDocument::TInstalment* LastInstalment(const QList<SaleDocument::TInstalment>& all)
{
    const SaleDocument::TInstalment* last = nullptr;
    for (const SaleDocument::TInstalment& i : all)
        if (!last || i.Parcela > last->Parcela || (i.Parcela == last->Parcela && i.RecCodigo < last->RecCodigo))
            last = &i;
    return last;
}

// What a grouped row is summed by besides the sale: the row's key, the product, its taxes, the
// line's name and its unit price.
struct TGroupKey {
    int Key = 0, CodProduto = 0, CodImpostos = 0;
    QString Unidade, AliqCupom, Servico;
    double Medida = 0, VlUnit = 0;
    bool operator==(const TGroupKey&) const = default;
};

} // namespace

QList<TReceiptRow> ReceiptRows(const TReceiptQuery& q, const SaleDocument::TSaleDocument& sale,
                               const SaleDocument::TReceiptNames& names, const QString& group)
{
    // What every row repeats: the customer, the sale and its last instalment.
    TReceiptRow base;
    const SaleDocument::TReceiptCustomer& c = names.Customer;
    base.TipoCliente = c.TipoCliente;
    base.CpfCnpj = c.CpfCnpj;
    base.RgIe = c.RgIe;
    base.NomeRazao = c.NomeRazao;
    base.Convenio = c.Convenio;
    base.CliCredito = c.CliCredito;
    const SaleDocument::THeader& h = sale.Header;
    base.Pedido = h.Nf.toInt();
    base.TotalBruto = h.TotalBruto;
    base.TotalLiquido = h.TotalLiquido;
    base.VlDesconto = h.DescontoProdutos;
    base.NotaVlAprazo = h.NotaVlaprazo;
    base.NotaTotRecParcial = h.NotaTotRecParcial;
    base.NotaTrocoCredito = h.NotaTrocoCredito;
    base.NotaMesa = h.NotaMesa;
    const QList<SaleDocument::TInstalment> all = sale.Instalments + sale.QuotePlan;
    for (const SaleDocument::TInstalment& i : all) {
        base.TrocoBanco += i.VlTrocoBanco;
        base.TrocoCheque += i.VlTrocoCheque;
        base.TrocoDinheiro += i.VlTrocoDinheiro;
        base.RecBanco += i.VlRecBanco;
        base.CartaoCredito += i.VlCartaoCredito;
        base.RecCheque += i.VlRecCheque;
    }
    if (const SaleDocument::TInstalment* last = LastInstalment(all)) {
        base.ReceberAprazo = last->ReceberAprazo;
        base.RecCredCli = last->VlRecCredcli;
        base.RecDinheiro = last->VlRecDinheiro;
        base.TrocoCredito = last->VlTrocoCredito;
        base.VlJuros = last->VlJuros;
        base.NrParcelas = last->ReceberNrparcelas;
    }

    struct TGrouped {
        TGroupKey Key;
        TReceiptRow Row;
        double UnitSum = 0;
        int Units = 0; // the lines with a quantity, of which the unit price is the average
        rtl::Currency Discount{};
    };
    QList<TGrouped> rows;
    for (const SaleDocument::TLine& l : sale.Lines) {
        if (!l.Qtdecancelada.isNull()) continue;
        const auto product = names.Products.constFind(l.CodProduto);
        if (product == names.Products.cend()) continue;
        const bool unprinted = l.VendaitemImprimiu.isNull();
        if (q.Voucher) {
            if (q.OnlyUnprinted && !(unprinted && Bare(product->ProdImprimeficha) != u"N")) continue;
        } else {
            if (q.OnlyUnprinted && !unprinted) continue;
            if (q.OnlyUnprinted && q.ByGroup && Bare(product->GrupoImpressora) != Bare(group)) continue;
        }
        const int key = q.Reprint && Bare(product->Unidade) != u"KG" ? 1 : l.CodVendaitem;
        const bool counted = l.Qtde != 0;
        const double unit = counted ? (l.VlBruto + l.VlOutrasDesp).ToDouble() / l.Qtde : 0;
        const rtl::Currency total = l.VlVendido + l.VlOutrasDesp;
        const TGroupKey gk{key,
                           l.CodProduto,
                           product->CodImpostos,
                           product->Unidade,
                           product->AliqCupom,
                           l.Servico,
                           product->Medida,
                           l.VlUnit};
        if (q.Grouped) {
            auto same = std::find_if(rows.begin(), rows.end(), [&](const TGrouped& g) { return g.Key == gk; });
            if (same != rows.end()) {
                same->Row.Qtde += l.Qtde;
                same->Row.VlTotal += total;
                same->Discount += l.Desconto;
                same->UnitSum += unit;
                same->Units += counted ? 1 : 0;
                continue;
            }
        }
        TGrouped g{gk, base, unit, counted ? 1 : 0, l.Desconto};
        TReceiptRow& r = g.Row;
        r.CodVendaItem = key;
        r.CodProduto = l.CodProduto;
        r.NomeProduto = l.Servico;
        r.Unidade = product->Unidade;
        r.Medida = product->Medida;
        r.Qtde = l.Qtde;
        r.VlTotal = total;
        if (!q.Grouped) r.Inicio = l.Inicio;
        rows << g;
    }
    for (TGrouped& g : rows) g.Row.VlUnit = g.Units > 0 ? g.UnitSum / g.Units : 0;
    // The lines come in key order; summed rows in the order of their columns as the receipt
    // always printed them: the row's key, the quantity, the unit, the prices, the product.
    if (q.Grouped)
        std::stable_sort(rows.begin(), rows.end(), [](const TGrouped& a, const TGrouped& b) {
            const TReceiptRow &x = a.Row, &y = b.Row;
            return std::tie(x.CodVendaItem, x.Qtde, a.Key.Unidade, x.Medida, x.VlUnit, x.VlTotal, a.Discount,
                            x.CodProduto, a.Key.CodImpostos, a.Key.AliqCupom, x.NomeProduto, a.Key.VlUnit) <
                   std::tie(y.CodVendaItem, y.Qtde, b.Key.Unidade, y.Medida, y.VlUnit, y.VlTotal, b.Discount,
                            y.CodProduto, b.Key.CodImpostos, b.Key.AliqCupom, y.NomeProduto, b.Key.VlUnit);
        });
    QList<TReceiptRow> out;
    for (const TGrouped& g : rows) out << g.Row;
    return out;
}

QList<TInstalment> ReceiptInstalments(const SaleDocument::TSaleDocument& sale)
{
    QList<const SaleDocument::TInstalment*> plan;
    for (const QList<SaleDocument::TInstalment>* set : {&sale.Instalments, &sale.QuotePlan})
        for (const SaleDocument::TInstalment& i : *set)
            if (i.ReceberAprazo.isNull()) plan << &i;
    std::stable_sort(plan.begin(), plan.end(), [](const auto* a, const auto* b) {
        return std::tie(a->Parcela, a->RecCodigo) < std::tie(b->Parcela, b->RecCodigo);
    });
    QList<TInstalment> out;
    for (const SaleDocument::TInstalment* i : plan)
        out << TInstalment{i->Parcela, i->DtVencimento.date(), i->VlParcela};
    return out;
}

// ---- The receipt and the tickets ---------------------------------------------------------------

QString TableWord(const QString& tableKind)
{
    const QString k = tableKind.trimmed().toUpper();
    if (k == u"C") return QStringLiteral("CARTAO");
    if (k == u"V") return QStringLiteral("VENDA");
    if (k == u"P") return QStringLiteral("PULSEIRA");
    return QStringLiteral("MESA");
}

int CentreBlanks(int length) { return print::CentreBlanks(length, 40); }

print::TReceipt Compose(const TReceiptInput& in)
{
    print::TReceipt r;
    r.Size = 8;
    const QString m(std::max(0, in.MarginLeft) + 1, u' ');
    auto add = [&](const QString& text) { r.Add(m + text); };
    const TReceiptRow first = in.Rows.isEmpty() ? TReceiptRow() : in.Rows.first();
    const bool receipt = !in.Ticket;

    const QString document = first.TipoCliente == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(first.CpfCnpj)
                                                                           : FuncoesU::FormatCnpj(first.CpfCnpj);
    const QString order = PadLeft(QString::number(first.Pedido), 4, u'0');
    if (receipt) {
        if (!in.Message.isEmpty()) {
            add(QString(40, u'*'));
            QString msg = in.Message;
            msg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& line : msg.split(u'\n')) add(line);
            add(QString(40, u'*'));
        }
        const QString company = FuncoesU::StripAccents(in.Fantasia.left(40)).trimmed();
        add(QString(CentreBlanks(company.size()), u' ') + company);
        const QString phone = in.Telefone.left(40).trimmed();
        add(QString(std::max(0, CentreBlanks(phone.size()) - 1), u' ') + phone);
        if (FuncoesU::IsValidCpfCnpj(in.Cnpj) && in.Cnpj != QLatin1String("00000000000000") &&
            in.Cnpj != QLatin1String("00000000000"))
            add(QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(in.Cnpj));
    }
    add(kDash);
    add(QStringLiteral("DATA    : ") + in.Now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (receipt) {
        if (first.NotaMesa > 0) {
            if (in.TableWord == u"MESA")
                add(QStringLiteral("MESA    : %1 | PEDIDO: %2").arg(first.NotaMesa).arg(order));
            else add(QStringLiteral("%1: %2 PEDIDO: %3").arg(in.TableWord).arg(first.NotaMesa).arg(order));
        } else {
            add(QStringLiteral("PEDIDO  : ") + order);
        }
        add(kDash);
        const bool identified = in.WalkIn && !in.Identification.trimmed().isEmpty();
        add(QStringLiteral("CLIENTE : ") +
            (identified ? FuncoesU::StripAccents(in.Identification.left(30)) : first.NomeRazao.left(30)));
        if (!first.Convenio.isEmpty()) add(QStringLiteral("CONVÊNIO: ") + first.Convenio.left(30));
        add(QStringLiteral("CPF/CNPJ: ") + document);
        add(QStringLiteral("RG/IE   : ") + first.RgIe);
    } else if (first.NotaMesa > 0) {
        if (in.TableWord == u"MESA") add(QStringLiteral("MESA    : %1").arg(first.NotaMesa));
        else if (in.TableWord == u"CARTAO") add(QStringLiteral("CARTAO  : %1").arg(first.NotaMesa));
        else add(QStringLiteral("%1 : %2").arg(in.TableWord).arg(first.NotaMesa));
    }
    add(kDash);
    if (receipt) {
        add(QStringLiteral("CÓDIGO|DESC|UNID|  UNIT|  TOTAL"));
        add(kDash);
    } else {
        add(QStringLiteral("QTD|DESCRIÇÃO"));
        add(kDash);
        add(QStringLiteral(" "));
    }
    for (const TReceiptRow& row : in.Rows) {
        if (in.Detailed) add(row.Inicio.isValid() ? row.Inicio.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString());
        if (receipt) {
            const QString code = PadLeft(QString::number(row.CodProduto), 6, u'0');
            const QString qty = PadLeft(rtl::FormatFloat(QStringLiteral("####0.00"), row.Qtde), 7);
            const QString unit =
                (row.Unidade.left(3).trimmed() + u'/' + rtl::FormatFloat(QStringLiteral("###"), row.Medida))
                    .leftJustified(4);
            const QString price = PadLeft(rtl::FormatFloat(QStringLiteral("#####0.00"), row.VlUnit), 6);
            const QString total = PadLeft(rtl::FormatCurr(QStringLiteral("######0.00"), row.VlTotal), 7);
            add(code + u' ' + FuncoesU::StripAccents(row.NomeProduto.left(33)));
            add(QStringLiteral("QTD.") + qty + u'|' + unit + u'|' + price + u'|' + total);
            continue;
        }
        add(FuncoesU::StripAccents(
            (rtl::FormatFloat(QStringLiteral("000"), row.Qtde) + u'|' + row.NomeProduto).left(40)));
        const QString name = row.NomeProduto.trimmed().toUpper();
        if (name == u"PIZZA" || name == u"PIZZA ENTREGA") {
            if (row.PizzaTamanho == u"1/2") add(QStringLiteral("TAMANHO: 1/2 METRO"));
            else if (row.PizzaTamanho == u"1m") add(QStringLiteral("TAMANHO: 1 METRO"));
            else if (!row.PizzaTamanho.isEmpty()) add(QStringLiteral("TAMANHO: ") + row.PizzaTamanho);
            add(row.PizzaBorda == u"S" ? QStringLiteral("BORDA RECHEADA: SIM") : QStringLiteral("BORDA RECHEADA: NÃO"));
            if (!row.PizzaSaborBorda.isEmpty()) add(QStringLiteral("BORDA: ") + row.PizzaSaborBorda);
            for (int i = 0; i < row.PizzaSabores.size() && i < 5; ++i)
                if (!row.PizzaSabores[i].isEmpty()) add(QStringLiteral("SABOR%1: ").arg(i + 1) + row.PizzaSabores[i]);
            if (!row.PizzaPromocional.isEmpty()) add(row.PizzaPromocional);
            if (!row.PizzaObs.isEmpty()) {
                add(kDash);
                add(QStringLiteral("-------- A T E N C A O --------"));
                add(kDash);
                QString obs = row.PizzaObs;
                obs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                for (const QString& line : obs.split(u'\n')) add(line);
                add(kDash);
            }
        }
        add(QStringLiteral(" "));
    }
    if (receipt) {
        rtl::Currency liquid = first.TotalLiquido;
        add(QStringLiteral("VALOR TOTAL BRUTO: ") + FuncoesU::MoneyDisplay(first.TotalBruto));
        if (in.ServiceCharge && in.ScreenTable > 0 && in.ScreenTable <= 499) {
            if (first.VlJuros > 0) {
                add(QStringLiteral("TAXA DE SERVICOS: ") + PadLeft(FuncoesU::MoneyDisplay(first.VlJuros), 19));
            } else {
                const rtl::Currency fee(rtl::RoundCents(in.ScreenTotal.ToDouble() * in.ServicePercent / 100.0));
                add(QStringLiteral("TAXA DE SERVICOS: ") + rtl::FormatCurr(QStringLiteral("########0.00"), fee));
                liquid += fee;
            }
        }
        add(QStringLiteral("VALOR DO DESCONTO: ") + FuncoesU::MoneyDisplay(first.VlDesconto));
        add(QStringLiteral("VALOR TOTAL LÍQUIDO: ") + FuncoesU::MoneyDisplay(liquid));
        add(kDash);
        if (first.RecCredCli > 0)
            add(QStringLiteral("UTILIZADO DO CRÉDITO: ") + FuncoesU::MoneyDisplay(first.RecCredCli));
        if (first.RecDinheiro > 0)
            add(QStringLiteral("VLR PAGO DINHEIRO: ") + FuncoesU::MoneyDisplay(first.RecDinheiro));
        if (first.RecBanco + first.CartaoCredito > 0)
            add(QStringLiteral("VLR PAGO CARTÃOS: ") + FuncoesU::MoneyDisplay(first.RecBanco + first.CartaoCredito));
        if (first.RecCheque > 0) add(QStringLiteral("VLR PAGO CHEQUE: ") + FuncoesU::MoneyDisplay(first.RecCheque));
        if (first.NotaTrocoCredito == u"S") {
            if (first.TrocoCredito > 0)
                add(QStringLiteral("CRÉDITO CLIENTE: ") + FuncoesU::MoneyDisplay(first.TrocoCredito));
        } else if (first.TrocoBanco + first.TrocoCheque + first.TrocoDinheiro > 0) {
            add(QStringLiteral("VLR DO TROCO: ") +
                FuncoesU::MoneyDisplay(first.TrocoBanco + first.TrocoCheque + first.TrocoDinheiro));
        }
        if (first.NotaVlAprazo > 0) add(QStringLiteral("VLR A PRAZO: ") + FuncoesU::MoneyDisplay(first.NotaVlAprazo));
        if (in.Reprint && first.NotaTotRecParcial > 0) {
            add(QStringLiteral("PARCIAL PAGO: ") + FuncoesU::MoneyDisplay(first.NotaTotRecParcial));
            add(QStringLiteral("VLR RESTANTE: ") + FuncoesU::MoneyDisplay(liquid - first.NotaTotRecParcial));
        }
        if (first.CliCredito > 0) {
            add(kDash);
            add(QStringLiteral("CRÉDITO ATUAL: ") + FuncoesU::MoneyDisplay(first.CliCredito));
        }
        if (first.ReceberAprazo == u"N") add(QStringLiteral("FORMA DE PAGAMENTO: À VISTA"));
        else if (first.ReceberAprazo == u"S") {
            add(QStringLiteral("FORMA DE PAGAMENTO: À PRAZO"));
            add(QStringLiteral("VLR A PRAZO:         ") + FuncoesU::MoneyDisplay(first.NotaVlAprazo));
            add(QStringLiteral("NR.PARCELAS:         ") + rtl::FormatFloat(QStringLiteral("00"), first.NrParcelas));
            add(QStringLiteral(" "));
            for (const TInstalment& p : in.Instalments) {
                add(QStringLiteral("PARC.:%1 VENC.: %2 VLR: %3")
                        .arg(p.Parcela)
                        .arg(p.Vencimento.toString(QStringLiteral("dd/MM/yy")), FuncoesU::MoneyDisplay(p.Valor)));
                add(QStringLiteral(" "));
            }
            add(QStringLiteral(" "));
            add(QStringLiteral(" "));
            add(QStringLiteral(" ________________________"));
            add(QStringLiteral("        ASSINATURA"));
            add(kDash);
        }
    } else {
        r.Size = 10;
        add(QStringLiteral("LOCAL: ") + in.Group);
        add(kDash);
        if (!in.OrderNote.trimmed().isEmpty()) {
            add(QStringLiteral("OBSERVAÇÃO !!!! ATENÇÃO !!!!"));
            add(kDash);
            QString note = in.OrderNote;
            note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& line : note.split(u'\n')) add(line);
        }
    }
    if (in.Delivery) {
        add(kDash);
        add(QStringLiteral("*** !!! DADOS DE ENTREGA !!! **"));
        add(kDash);
        add(QStringLiteral("CLIENTE: ") + in.Identification);
        add(QStringLiteral("TELEFONE: ") + in.DeliveryPhone);
        if (!in.DeliveryPlace.isEmpty()) add(QStringLiteral("LOCAL DE ENTREGA: ") + in.DeliveryPlace);
        if (!in.DeliveryPayment.isEmpty())
            add(QStringLiteral("FORMA PGTO: ") + FuncoesU::StripAccents(in.DeliveryPayment));
        if (!in.DeliveryPhone.trimmed().isEmpty())
            add(QStringLiteral("TELEFONE: ") + FuncoesU::StripAccents(in.DeliveryPhone));
        if (!in.DeliveryPayment.isEmpty() || !in.DeliveryPhone.trimmed().isEmpty()) add(kDash);
        if (!in.DeliveryNote.isEmpty()) {
            add(QStringLiteral("OBSERVAÇÕES: ") + in.DeliveryNote.mid(0, 27));
            for (int from : {27, 67})
                if (!in.DeliveryNote.mid(from, 40).trimmed().isEmpty()) add(in.DeliveryNote.mid(from, 40));
            add(kDash);
        }
    }
    add(QStringLiteral("USUÁRIO: ") + in.User);
    add(QStringLiteral("MIRAV Rivurudi"));
    if (!(in.Ticket && in.GroupTickets)) {
        for (int i = 0; i <= std::max(0, in.SkipLines); ++i) add(QStringLiteral(" "));
        if (in.SkipLines > 0) add(QStringLiteral("."));
    }
    r.MapText(FuncoesU::StripAccents);
    return r;
}

// ---- Vouchers ----------------------------------------------------------------------------------

int VoucherCount(double quantity) { return quantity < 1 ? 0 : int(std::floor(quantity + 1e-9)); }

QString VoucherText(const QString& productName, const QString& user, int table, const QDateTime& now)
{
    QStringList l;
    l << kDash << QStringLiteral(" VALE UM(A): ") + productName.left(27);
    if (productName.size() > 27) l << productName.mid(27, 40);
    l << kDash << QStringLiteral("DATA   : ") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
      << QStringLiteral("USUARIO: %1 MESA:%2").arg(user).arg(table) << kDash << QStringLiteral("OBSERVACOES")
      << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << kDash << QStringLiteral("MIRAV Rivurudi")
      << kDash;
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

int VoucherModel(const QString& stationPrinter)
{
    const QString p = stationPrinter.trimmed().toUpper();
    if (p == u"BEMATECH MP2500") return 0;
    if (p == u"BEMATECH MP20") return 1;
    if (p == u"BEMATECH MP4000") return 5;
    if (p == u"BEMATECH MP4200") return 7;
    return -1;
}

// ---- Print routing -----------------------------------------------------------------------------

TRouting Route(const TRoutingState& s)
{
    TRouting r;
    const bool noRequest = !s.FiscalRequested && !s.ReceiptRequested;
    const QString cash = s.PrintCash.trimmed().isEmpty() ? s.OwnCash : s.PrintCash.trimmed();
    if ((s.PrintsOn == QStringLiteral("NÃO FISCAL") && noRequest) || (s.ReceiptRequested && !s.FiscalRequested) ||
        s.TicketMode) {
        if (!s.TicketMode) {
            r.ReceiptJob = true;
            r.Receipt.Caixa = cash;
            r.Receipt.Tipo =
                s.NfceRequested ? (s.ManualNfce ? QStringLiteral("Ë") : QStringLiteral("E")) : QStringLiteral("N");
            if (s.PrintOnly) {
                r.Receipt.SoImprime = QStringLiteral("E");
                if (r.Receipt.Tipo == u"Ë") r.Receipt.Tipo = QStringLiteral("E");
            }
            return r; // the request flags stay as they were
        }
        r.PrintTickets = true;
    }
    if (!s.TicketMode &&
        ((s.PrintsOn == QLatin1String("FISCAL") && noRequest) || (s.FiscalRequested && !s.ReceiptRequested))) {
        r.FiscalJob = true;
        r.Fiscal = TJobRow{QStringLiteral("F"), s.OwnCash, QString()};
    }
    r.ClearRequests = true;
    return r;
}

QString UnprintedText(int count)
{
    return QStringLiteral("TOTAL DE ITENS: ") + rtl::FormatFloat(QStringLiteral("00"), count);
}

TUnprintedMark UnprintedMark(bool byGroup, bool table, int count)
{
    if (!byGroup) return {false, QString(), table ? 326 : 358};
    if (count == 0) return {false, QString(), 347};
    return {true, UnprintedText(count), 315};
}

} // namespace cadVendaMercadoCupom
