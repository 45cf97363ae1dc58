/*
 * Prepares the closing of a cash register: it counts pending table sales, works out closing dates,
 * and builds the 40-column closing report, the follow-up mail and the report of open registers.
 * ReadLists and OpenRegisters query the database, while the builders turn plain values into lines
 * of text and touch no database. ReadLists therefore has to run before Movimento, which prints
 * whatever lists the TRelatorio holds. Amounts arrive largely as the console's box texts, keyed by
 * box name, with a separate mark telling surplus from shortage. Both printed reports share the
 * company lines and the footer and lose their accents in a last pass.
 */
#include "finance/cadCaixaNovoRelRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace R = cadCaixaNovoRules;

namespace cadCaixaNovoRelRules {

namespace {

const QString kMask = QStringLiteral("###,###,##0.00");
// Forty characters is the paper width the layouts count on; titles and cut texts below are sized
// to match it.
const QString kDashes(40, QLatin1Char('-'));
const QString kStars(40, QLatin1Char('*'));

// A box that is absent from the map reads as "0,00", so later comparisons with that text treat it
// exactly like a zero amount.
QString Box(const QMap<QString, QString>& boxes, const char* name)
{
    return boxes.value(QLatin1String(name), QStringLiteral("0,00"));
}
// The box's text turned back into an amount, for the places that calculate or re-align instead of
// printing the text as it stands.
rtl::Currency Num(const QMap<QString, QString>& boxes, const char* name)
{
    return FuncoesU::AmountFromText(Box(boxes, name));
}
// An unmarked box counts as Igual, so it is listed neither as surplus nor as shortage.
TMarca Mark(const QMap<QString, TMarca>& marks, const char* name)
{
    return marks.value(QLatin1String(name), TMarca::Igual);
}
QString Quando(rtl::TDateTime t)
{
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), t) + QLatin1Char(' ') +
           rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), t);
}
// The fixed part takes 31 columns (5 for the label, 17 for date and time, 9 for the second label),
// leaving 9 of the 40 for the amount, as in "12.345,67".
QString DataValor(rtl::TDateTime t, rtl::Currency v)
{
    return QStringLiteral("Data:") + Quando(t) + QStringLiteral(" - Valor:") + Money(v, 0);
}
// The count comes from the caller and is not derived from the sum, so both must cover the same
// rows.
QString Summary(int count, rtl::Currency sum)
{
    return QStringLiteral("QUANTIDADE: ") + QString::number(count) + QStringLiteral(" SOMA: ") + Money(sum, 0);
}
// Whole values print without decimals and others with two, with a point as separator: 1500 gives
// "1500" and 12.5 gives "12.50".
QString Number(double v) { return QString::number(v, 'f', std::floor(v) == v ? 0 : 2); }
// Lines 3 and 4 of the header: the trade name centred, the phone one blank short of centred.
void CompanyLines(QStringList& out, const QString& fantasia, const QString& telefone)
{
    // Cut to the width first, then stripped and trimmed, so that the centring counts the
    // characters that are really printed.
    const QString name = FuncoesU::StripAccents(fantasia.left(40)).trimmed();
    out << QString(print::CentreBlanks(int(name.size()), 40), QLatin1Char(' ')) + name;
    const QString phone = telefone.left(40).trimmed();
    // The name line is written even when empty, but an empty phone adds no line, so the header is
    // one line shorter.
    if (phone.isEmpty()) return;
    const int blanks = print::CentreBlanks(int(phone.size()), 40) - 1;
    // Taking one blank off a phone that needs none would give -1; the floor of zero covers that.
    out << QString(std::max(blanks, 0), QLatin1Char(' ')) + phone;
}
// Writes linhasSaltar + 1 blank lines and then a dot: with 3, four blank lines follow the address
// before the dot closes the paper feed.
void Footer(QStringList& out, int linhasSaltar)
{
    out << kWebAddress;
    for (int i = 0; i < linhasSaltar + 1; ++i) out << QStringLiteral(" ");
    out << QStringLiteral(".");
}
// Runs over the finished lines, so labels and user texts may carry accents until then. Text whose
// column width matters, such as a product name, is stripped earlier, before it is padded.
QStringList Stripped(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& l : lines) out << FuncoesU::StripAccents(l);
    return out;
}

} // namespace

const QString kWebAddress = QStringLiteral("www.mirav.com.br");

// ---- The closing ---------------------------------------------------------------------------

int OpenTableSales(TDatabase& db)
{
    // Counts table sales with no payment form that are neither quotes nor excluded. Null and empty
    // text both mean "not set", and a null or zero total leaves the sale out. There is no filter
    // on date or user, so an old pending table counts too.
    return db
        .QueryValue(QStringLiteral("select count(*) from VENDA where NOTA_MESA > 0 and "
                                   "(FORMA_PAGAMENTO is null or FORMA_PAGAMENTO = '') and "
                                   "(BO_ORCAMENTO is null or BO_ORCAMENTO = '') and "
                                   "(EXCLUIDO is null or EXCLUIDO = '') and coalesce(TOTAL_LIQUIDO, 0) <> 0"))
        .toInt();
}

QString OpenSalesMessage(int count)
{
    return QStringLiteral("Existem ") + QString::number(count) +
           QStringLiteral("Venda(s) pendentes favor encerrá-las!");
}

// The day offered for closing. With automatic zeroing an open shift gets the day after its
// opening: opened on the 10th, it proposes the 11th. Without it, an open shift gets today and a
// closed one the day of its own Data.
rtl::TDateTime ProposedClosingDay(const R::TShift& s, bool caixaZeraAutomatico, rtl::TDateTime today)
{
    if (caixaZeraAutomatico) {
        // The comparison includes the time of day. A closed shift whose Data is not later than its
        // opening falls through to the next line and gets the day after the opening.
        if (!s.Open() && s.Abertura < s.Data) return rtl::DateOf(s.Data);
        return rtl::DateOf(s.Abertura) + 1;
    }
    return s.Open() ? rtl::DateOf(today) : rtl::DateOf(s.Data);
}

// A closing moment on the opening day itself. Automatic zeroing fixes it at 05:00, or at 12:00
// with comissaoPdv; otherwise the current time of day is used.
rtl::TDateTime ProvisionalClosing(rtl::TDateTime openingDay, bool caixaZeraAutomatico, bool comissaoPdv,
                                  rtl::TDateTime now)
{
    const rtl::TDateTime day = rtl::DateOf(openingDay);
    if (caixaZeraAutomatico) return day + rtl::EncodeTime(comissaoPdv ? 12 : 5, 0, 0, 0);
    // A TDateTime holds days as the whole part and time as the fraction, so now less its own date
    // leaves just the time: opening day the 10th and now the 12th at 14:30 give the 10th at 14:30.
    return day + (now - rtl::DateOf(now));
}

// ---- The closing report ---------------------------------------------------------------------

QString Alinhar(const QString& text) { return text.rightJustified(25, QLatin1Char(' ')); }

// Pads on the left up to width and does not cut a longer amount; width 0 gives the bare text.
// Callers compare that bare text with "0,00" to test for zero as printed, so an amount below half
// a cent counts as zero.
QString Money(rtl::Currency v, int width) { return rtl::FormatCurr(kMask, v).rightJustified(width, QLatin1Char(' ')); }

// Builds the closing report in print order from r alone. Some amounts are printed as the box text
// stands and others are calculated from r.V or from parsed boxes, so a change to a figure has to
// be made at its own source.
QStringList Movimento(const TRelatorio& r)
{
    const auto& b = r.Caixas;
    const auto& v = r.V;
    QStringList out;
    // Header.
    out << QStringLiteral("IMPRESSO EM: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), r.Agora);
    out << kDashes;
    CompanyLines(out, r.Fantasia, r.Telefone);
    out << kDashes << QStringLiteral("           RELATORIO DE CAIXA           ") << kDashes;
    out << QStringLiteral("DEPARTAMENTO: ") + r.Departamento;
    out << QStringLiteral("OPERADOR CAIXA: ") + r.Operador;
    out << QStringLiteral("NUMERO CAIXA  : ") + r.NumeroCaixa;
    // The first five characters of the times drop the seconds: "18:30:00" prints as "18:30".
    out << QStringLiteral("CAIXA: ") + r.AberturaData + QLatin1Char(' ') + r.AberturaHora.left(5) +
               QStringLiteral(" a ") + r.FechamentoData + QLatin1Char(' ') + r.FechamentoHora.left(5);
    out << kDashes << QStringLiteral(" ") << kStars;

    // The result of the count.
    struct TForm {
        // One payment form: the box holding its difference, and the labels for a surplus and for a
        // shortage.
        const char *box, *sobra, *furo;
    };
    // The order here is the print order. A 15-character label followed by the 25 columns of
    // Alinhar fills the 40-column line.
    static const TForm forms[] = {
        {"suiEdit37", "SOBRA DINHEIRO:", "FURO DINHEIRO: "},
        {"suiEdit38", "SOBRA CHEQUE:  ", "FURO CHEQUE:   "},
        {"suiEdit34", "SOBRA CARTAO:  ", "FURO CARTAO:   "},
        {"suiEdit58", "SOBRA PERMUTA:  ", "FURO PERMUTA:   "},
        {"suiEdit59", "SOBRA DEPOS/BOLETO:  ", "FURO DEPOS/BOLETO:   "},
        {"suiEdit45", "SOBRA MULTVALE:", "FURO MULTVALE: "},
        {"suiEdit46", "SOBRA CTR.VALE:", "FURO CTR.VALE: "},
        {"suiEdit35", "SOBRA A PRAZO: ", "FURO A PRAZO: "},
    };
    const QString total = Box(b, "suiEdit36");
    // An open register shows no differences at all. Otherwise the mark of the total box decides
    // which side is listed: with cash 10,00 short and card 15,00 over, the total is a surplus, so
    // the card line and the total of 5,00 print and the cash shortage does not.
    if (r.Aberto) {
        out << QStringLiteral("              CAIXA ABERTO              ");
    } else if (Mark(r.Marcas, "suiEdit36") != TMarca::Furo) {
        // Judged by the total alone: forms whose differences cancel each other out still print as
        // a register without surplus or shortage.
        if (total == QLatin1String("0,00")) {
            out << QStringLiteral("CAIXA FECHADO SEM SOBRA E SEM FURO!");
        } else {
            for (const auto& f : forms)
                if (Mark(r.Marcas, f.box) == TMarca::Sobra) out << QLatin1String(f.sobra) + Alinhar(Box(b, f.box));
            out << QStringLiteral("SOBRA DE CAIXA:") + Alinhar(total);
        }
    } else {
        for (const auto& f : forms)
            if (Mark(r.Marcas, f.box) == TMarca::Furo) out << QLatin1String(f.furo) + Alinhar(Box(b, f.box));
        out << QStringLiteral("FURO DE CAIXA:") + Alinhar(total);
    }
    out << kStars << QStringLiteral(" ");

    // System sales.
    out << QStringLiteral("------ VENDAS SISTEMA -----");
    // Label, amount and sign on one line. The labels are read as Latin-1, so those passed here
    // have to stay plain ASCII.
    auto line = [&](const char* label, rtl::Currency value, const QString& sign) {
        out << QLatin1String(label) + Money(value) + sign;
    };
    const QString plus = QStringLiteral(" +"), minus = QStringLiteral(" -"), equals = QStringLiteral(" =");
    line("DINHEIRO:      ", v.DINHEIRO + v.SOLIDARIO, plus);
    line("CHEQUE:        ", v.CHEQUE, plus);
    // The number of debit operations follows the sign in brackets, as the credit line does with
    // its own count.
    line("TOT.DEBITO:    ", v.DEBITO, plus + QStringLiteral(" (") + QString::number(v.QTDEBITO) + QLatin1Char(')'));
    line("TOT.CREDITO:   ", v.CREDITO, plus + QStringLiteral(" (") + QString::number(v.QTCREDITO) + QLatin1Char(')'));
    line("TOT.CRED.CLIEN:", v.CREDITOCLIENTE + v.CREDITOADICIONADO, plus);
    line("PERMUTA:       ", v.PERMUTA, plus);
    line("DEPOS/BOLETO:  ", v.DEPOSITO, plus);
    line("TOT.MULTVALE:  ", v.OUTROS, plus);
    line("TOT.APRAZO:    ", v.APRAZO, plus);
    line("TOTAL DESCONTO:", v.DESCONTOS, minus);
    line("VALE TROCO:    ", v.VALETROCO, minus);
    // Calculated from three parsed boxes: 1.000,00 less 50,00 plus 20,00 prints 970,00.
    line("TOTAL VENDAS:  ", Num(b, "suiEdit19") - Num(b, "suiEdit10") + Num(b, "suiEdit52"), equals);
    // The opening change is counted as an entry, together with the funds put in during the shift.
    line("ENTRADAS:      ", v.FUNDOS + r.TrocoInicial, plus);
    line("RETIRADAS:     ", v.SANGRIA, minus);
    // The box text is printed as it stands, aligned to ten columns, so it agrees with the console
    // to the character.
    out << QStringLiteral("TOT.MOVIMENTO: ") + Box(b, "suiEdit31").rightJustified(10) + equals;
    line("RECEB.CONTAS:  ", v.RECEBIMENTOS, minus);
    out << QStringLiteral("TOTAL VENDA:   ") + Box(b, "suiEdit48").rightJustified(10) + equals;
    out << QString();

    // Operator totals.
    out << QStringLiteral("----- TOTAIS OPERADOR -----");
    // Cash prints even when it is zero; the forms in the table below appear just when their amount
    // is not zero.
    out << QStringLiteral("DINHEIRO: ") + Money(Num(b, "suiEdit12")) + plus;
    static const std::pair<const char*, const char*> declared[] = {
        {"CHEQUE:   ", "suiEdit13"}, {"CARTÃO:   ", "suiEdit14"}, {"PERMUTA:  ", "suiEdit54"},
        {"DEPOSITO: ", "suiEdit56"}, {"MULTVALE: ", "suiEdit28"}, {"VALES:    ", "suiEdit41"},
        {"A PRAZO:  ", "suiEdit15"},
    };
    for (const auto& [label, box] : declared) {
        const rtl::Currency value = Num(b, box);
        // The label goes through fromUtf8 because one of them has an accent, which a Latin-1
        // reading would split into two characters.
        if (Money(value, 0) != QLatin1String("0,00")) out << QString::fromUtf8(label) + Money(value) + plus;
    }
    out << QStringLiteral("TOTAL:    ") + Money(Num(b, "suiEdit23")) + equals;
    out << QString();

    // Comparison.
    out << QStringLiteral("-------- CONFRONTO -------");
    out << QStringLiteral("TOTAL SISTEMA: ") + Box(b, "suiEdit31").rightJustified(10);
    out << QStringLiteral("TOTAL OPERADOR:") + Money(Num(b, "suiEdit23"));
    out << QStringLiteral("DIFERENÇA:     ") + total.rightJustified(10);
    out << QString();
    if (v.DEVOLUCAO > rtl::Currency(0)) out << QStringLiteral("DEVOLUÇÃO:") + Money(v.DEVOLUCAO) + minus;

    // Machine counter.
    if (r.ContadorFinal > 0) {
        // Depends on the final reading being above zero. The total is the difference of the
        // readings: 15000 to 15200 prints 200.
        out << QStringLiteral("----------- CONTADOR MAQUINA -----------");
        out << QStringLiteral("CONT.INI.:") + Number(r.ContadorInicial).rightJustified(10);
        out << QStringLiteral("CONT.FIM.:") + Number(r.ContadorFinal).rightJustified(10);
        out << QStringLiteral("TOTAL....:") + Number(r.ContadorFinal - r.ContadorInicial).rightJustified(10);
        out << QStringLiteral(" ");
    }
    // Vouchers and cancellations.
    out << QStringLiteral("----------------- VALES ----------------");
    // The widths differ to line up the amounts: 11 label characters plus 9 here, and 9 plus 11 on
    // the next line, both end at column 20.
    out << QStringLiteral("RECEBIDOS: ") + Money(v.CONTRAVALE, 9) + equals;
    out << QStringLiteral("EMITIDOS:") + Money(v.VALETROCO, 11) + equals;
    out << QStringLiteral(" ");
    out << QStringLiteral("------------ CANCELAMENTOS -------------");
    out << QStringLiteral("TOTAL VENDAS : ") + QString::number(v.QTCANCELAMENTO);
    out << QStringLiteral("TOTAL ITENS  : ") + QString::number(v.ITENSCANCELADOS);
    out << QStringLiteral(" ");
    if (!r.Canceladas.isEmpty()) {
        out << kDashes << QStringLiteral("            VENDAS CANCELADAS           ") << kDashes;
        rtl::Currency sum;
        for (const auto& c : r.Canceladas) {
            out << DataValor(c.Quando, c.Valor);
            if (!c.Motivo.isEmpty()) {
                out << c.Motivo.left(40);
                // A reason takes at most two lines: one of 95 characters prints its first 80 and
                // drops the last 15.
                if (c.Motivo.size() > 40) out << c.Motivo.mid(40, 40);
                out << QStringLiteral("- - - - - - - - - - - - - - - - - - - - ");
            }
            sum += c.Valor;
        }
        // The count comes from the totals in r.V while the sum is added up from the listed rows,
        // so both sources must cover the same period and user.
        out << Summary(v.QTCANCELAMENTO, sum);
    }
    if (v.QTRESTRITO > 0) {
        out << QStringLiteral("----- VENDAS COM PRODUTOS RESTRITOS ----");
        out << QStringLiteral("TOTAL VENDAS: ") + QString::number(v.QTRESTRITO);
    }

    // Products sold.
    if (r.ProdutosVendidos) {
        // This block is 39 columns wide, not 40: 23 for the name, 7 for the quantity and 9 for the
        // amount.
        const QString d39(39, QLatin1Char('-'));
        out << d39 << QStringLiteral("           PRODUTOS VENDIDOS           ") << d39
            << QStringLiteral("PRODUTO                   QTDE    TOTAL");
        rtl::Currency sum;
        for (const auto& p : r.Produtos) {
            out << FuncoesU::StripAccents(p.Nome).left(23).leftJustified(23, QLatin1Char(' ')) +
                       rtl::FormatFloat(kMask, p.Qtde).rightJustified(7) + Money(p.Valor, 9);
            sum += p.Valor;
        }
        // The heading prints whenever the option is on, but the total needs at least one product.
        if (!r.Produtos.isEmpty()) out << QStringLiteral("TOTAL: ") + Money(sum, 0);
    }

    // Itemised lists.
    bool titled = false;
    // Each section closes with a dashed line that also serves as the top line of the next, so just
    // the first title draws its own.
    auto title = [&](const char* text) {
        if (!titled) out << kDashes;
        out << QLatin1String(text) << kDashes;
        titled = true;
    };
    {
        // Supplies and withdrawals go through a single pass that expects the supplies first in
        // r.Movimentos, because their summary is written once, when the first withdrawal turns up.
        bool supplies = false, withdrawals = false;
        int ns = 0, nw = 0;
        rtl::Currency ss, sw;
        for (int i = 0; i < r.Movimentos.size(); ++i) {
            const TMov& m = r.Movimentos[i];
            // Adding both columns gives the amount whichever one is filled. A row with both counts
            // as a withdrawal for the full sum, and a row with neither above zero is skipped.
            const rtl::Currency value = m.Debito + m.Credito;
            const bool supply = m.Credito > rtl::Currency(0), withdrawal = m.Debito > rtl::Currency(0);
            if (!supply && !withdrawal) continue;
            if (supply && !withdrawal) {
                if (!supplies && !withdrawals) {
                    title("                SUPRIMENTOS             ");
                    supplies = true;
                }
                ++ns, ss += value;
            } else {
                if (!withdrawals) {
                    if (supplies) out << Summary(ns, ss);
                    out << kDashes << QStringLiteral("                SANGRIAS                ") << kDashes;
                    // Setting titled here keeps the next title from drawing a second dashed line,
                    // since this heading does not go through title.
                    titled = withdrawals = true;
                }
                ++nw, sw += value;
            }
            out << m.Descricao.left(40) << DataValor(m.Quando, value);
        }
        // Closes whichever group came last; the supplies were already summed up if a withdrawal
        // followed them.
        if (withdrawals) out << Summary(nw, sw) << kDashes;
        else if (supplies) out << Summary(ns, ss) << kDashes;
    }
    // How one list prints: dashesEach puts a dashed line after each row, dateOnly leaves out the
    // customer's name, and nonZero also lets negative amounts through.
    struct TList {
        const QList<TItem>* rows;
        const char* title;
        bool dashesEach, dateOnly, nonZero;
    };
    const TList lists[] = {
        {&r.Aprazo, "                 A PRAZO                ", false, false, false},
        {&r.Multvale, "           PAGAMENTOS MULTVALE          ", false, false, false},
        {&r.RecConta, "         RECEBIMENTO DE CONTAS          ", false, false, false},
        {&r.ContraVales, "       RECEBIMENTO DE CONTRA VALES      ", true, false, false},
        {&r.ValesTroco, "          EMISSAO DE VALES TROCO        ", true, false, true},
        {&r.CartaoEmpresa, "        UTILIZACAO CARTAO EMPRESA       ", true, false, false},
        {&r.CartaoVendas, "            VENDAS NO CARTAO            ", false, true, false},
    };
    for (const auto& l : lists) {
        if (l.rows->isEmpty()) continue;
        bool printed = false;
        int n = 0;
        rtl::Currency sum;
        for (const TItem& it : *l.rows) {
            // The nonZero list tests the amount as printed, so -5,00 is listed and 0,004 is not;
            // the other lists need an amount above zero.
            const bool listed = l.nonZero ? Money(it.Valor, 0) != QLatin1String("0,00") : it.Valor > rtl::Currency(0);
            if (!listed) continue;
            // The title waits for the first row that passes the test and is written once per list.
            if (!printed) title(l.title);
            printed = true;
            if (!l.dateOnly) out << it.Nome.left(40);
            out << DataValor(it.Quando, it.Valor);
            if (l.dashesEach) out << kDashes;
            ++n, sum += it.Valor;
        }
        out << Summary(n, sum) << kDashes;
    }

    // Footer.
    out << QStringLiteral(" ");
    Footer(out, r.LinhasSaltar);
    return Stripped(out);
}

// ---- The report's queries ---------------------------------------------------------------------

namespace {
// Conditions on the sale shared by four of the lists. The period includes pData1 and excludes
// pData2, so adjoining periods do not count a sale twice. In SQL, <> is not true for a null, so a
// sale without a status is left out.
const QString kSale = QStringLiteral(" v.DT_VENDA >= :pData1 and v.DT_VENDA < :pData2 and v.STATUS <> 'DEVOLUÇÃO' "
                                     "and v.EXCLUIDO is null ");
}

// The query behind one list. Each variant names its columns NOME_RAZAO, QUANDO and VALOR, which
// ReadLists reads by name, and :pUsuario appears in the text just when porUsuario is set.
QString ListSql(TLista l, bool porUsuario)
{
    // Customers are left-joined, so an instalment without a customer still appears, with a null
    // name.
    const QString from = QStringLiteral(" from RECEBER r join VENDA v on v.NOTA_FISCAL = r.NOTA_FISCAL "
                                        "left join CLIENTES cl on cl.COD_CLIENTE = r.COD_CLIENTE where ");
    const QString saleUser = porUsuario ? QStringLiteral(" and v.USUARIO_CODIGO = :pUsuario") : QString();
    const QString ownDate = QStringLiteral(" and r.DT_VENDA >= :pData1 and r.DT_VENDA < :pData2");
    switch (l) {
    // Credit instalments: no card, a customer other than the consumer, and not settled within the
    // period. For a period covering the 10th, a sale of that day paid the same day is left out,
    // and one paid on the 15th is listed. The test for 'N' also catches unpaid rows with no
    // payment date.
    case TLista::Aprazo:
        return QStringLiteral("select cl.NOME_RAZAO, v.DT_VENDA as QUANDO, r.VL_PARCELA as VALOR") + from + kSale +
               QStringLiteral(" and r.NR_CARTAO is null and v.COD_CLIENTE is distinct from :pConsumidor "
                              "and (r.DT_PGTO >= :pData2 or r.DT_PGTO < :pData1 or r.BO_RECEBIDA = 'N')") +
               saleUser;
    case TLista::Multvale:
        return QStringLiteral("select cl.NOME_RAZAO, v.DT_VENDA as QUANDO, r.VL_PARCELA as VALOR") + from + kSale +
               QStringLiteral(" and r.NR_CARTAO is null and r.VL_REC_OUTROS > 0") + ownDate + saleUser;
    // Listed when more voucher value was received than given back, but VALOR is the amount
    // received, not the difference: 50,00 received with 20,00 returned shows 50,00.
    case TLista::ContraVales:
        return QStringLiteral("select cl.NOME_RAZAO, v.DT_VENDA as QUANDO, r.VL_REC_CONTRAVALE as VALOR") + from +
               kSale + ownDate +
               QStringLiteral(" and r.VL_REC_CONTRAVALE > r.VL_TROCO_CONTRAVALE and "
                              "coalesce(r.VL_REC_CONTRAVALE, 0) - coalesce(r.VL_TROCO_CONTRAVALE, 0) > 0") +
               saleUser;
    case TLista::ValesTroco:
        return QStringLiteral("select cl.NOME_RAZAO, v.DT_VENDA as QUANDO, r.VL_TROCO_CONTRAVALE as VALOR") + from +
               kSale + ownDate + QStringLiteral(" and r.VL_TROCO_CONTRAVALE > 0") + saleUser;
    case TLista::CartaoEmpresa:
    case TLista::CartaoVendas: {
        // Card rows belong to a user who made the sale, who received the instalment, or who is on
        // the instalment when no receiver is recorded.
        const QString user =
            porUsuario ? QStringLiteral(" and ((r.USUARIO_RECEBEU is null and r.USUARIO_CODIGO = :pUsuario) or "
                                        "v.USUARIO_CODIGO = :pUsuario or r.USUARIO_RECEBEU = :pUsuario)")
                       : QString();
        const QString where = QStringLiteral(" r.DT_VENDA >= :pData1 and r.DT_VENDA < :pData2 and r.NOTA_FISCAL > 0 "
                                             "and v.STATUS <> 'DEVOLUÇÃO' and v.EXCLUIDO is null");
        if (l == TLista::CartaoEmpresa)
            return QStringLiteral("select cl.NOME_RAZAO, coalesce(v.DT_VENDA, r.DT_VENDA) as QUANDO, "
                                  "r.VL_PARCELA as VALOR") +
                   from + where + QStringLiteral(" and r.NR_CARTAO > 0") + user;
        // Instalments of one sale with the same date, customer and description are added into one
        // row: 60,00 and 40,00 show as 100,00. A new plain column in the select must also go into
        // the group by.
        return QStringLiteral("select r.NOTA_FISCAL, coalesce(v.DT_VENDA, r.DT_VENDA) as QUANDO, cl.NOME_RAZAO, "
                              "r.DESCRICAO, sum(coalesce(r.VL_CARTAO_CREDITO, 0) + coalesce(r.VL_REC_BANCO, 0)) "
                              "as VALOR") +
               from + where + QStringLiteral(" and (r.VL_CARTAO_CREDITO > 0 or r.VL_REC_BANCO > 0)") + user +
               QStringLiteral(" group by r.NOTA_FISCAL, coalesce(v.DT_VENDA, r.DT_VENDA), cl.NOME_RAZAO, r.DESCRICAO");
    }
    }
    return QString();
}

QString CanceladasSql(bool porUsuario)
{
    // The period goes by the date of the sale, not of its cancellation. Unlike <>, "is distinct
    // from" keeps rows whose status is null.
    return QStringLiteral("select v.DT_VENDA, v.TOTAL_LIQUIDO, v.NOTA_MOTIVOCANC, cl.NOME_RAZAO from VENDA v "
                          "left join CLIENTES cl on cl.COD_CLIENTE = v.COD_CLIENTE where v.EXCLUIDO is not null "
                          "and v.STATUS is distinct from 'DEVOLUÇÃO' and v.NOTA_FISCAL > 0 "
                          "and v.DT_VENDA >= :pData1 and v.DT_VENDA < :pData2") +
           (porUsuario ? QStringLiteral(" and v.USUARIO_CODIGO = :pUsuario") : QString());
}

// Replaces the six payment lists and the cancelled sales in r; the totals, movements and products
// are left as they are. data1 is included and data2 excluded, and no usuario means all users.
void ReadLists(TDatabase& db, TRelatorio& r, rtl::TDateTime data1, rtl::TDateTime data2, std::optional<int> usuario,
               const QString& codConsumidor)
{
    auto open = [&](TQuery& q, const QString& sql) {
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(data1);
        q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(data2);
        // The same optional decides whether ListSql and CanceladasSql write :pUsuario, so the text
        // and the bound parameters stay in step.
        if (usuario) q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(*usuario);
        // Just the credit list has this parameter, hence the look into the text before binding it.
        if (sql.contains(QLatin1String(":pConsumidor"))) {
            auto& p = q.ParamByName(QStringLiteral("pConsumidor"));
            // With no consumer code set, -1 is bound, so the filter drops no customer whose code
            // differs from -1.
            if (codConsumidor.isEmpty()) p.SetAsInteger(-1);
            else p.SetAsInteger(codConsumidor.toInt());
        }
        q.Open();
    };
    const std::pair<TLista, QList<TItem>*> lists[] = {
        {TLista::Aprazo, &r.Aprazo},
        {TLista::Multvale, &r.Multvale},
        {TLista::ContraVales, &r.ContraVales},
        {TLista::ValesTroco, &r.ValesTroco},
        {TLista::CartaoEmpresa, &r.CartaoEmpresa},
        {TLista::CartaoVendas, &r.CartaoVendas},
    };
    for (const auto& [kind, rows] : lists) {
        TQuery q(&db);
        open(q, ListSql(kind, usuario.has_value()));
        // Cleared before filling, so a second call on the same report does not double the rows.
        rows->clear();
        for (; !q.Eof(); q.Next())
            *rows << TItem{q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString(),
                           q.FieldByName(QStringLiteral("QUANDO"))->AsDateTime(),
                           rtl::Currency(q.FieldByName(QStringLiteral("VALOR"))->AsFloat())};
    }
    TQuery q(&db);
    open(q, CanceladasSql(usuario.has_value()));
    r.Canceladas.clear();
    for (; !q.Eof(); q.Next())
        r.Canceladas << TCancelada{q.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime(),
                                   rtl::Currency(q.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat()),
                                   q.FieldByName(QStringLiteral("NOTA_MOTIVOCANC"))->AsString()};
}

// ---- The follow-up mail -----------------------------------------------------------------------

std::optional<TEmail> FollowUpMail(const TEmailInput& in, const QString& email1, const QString& email2)
{
    const QString a = email1.trimmed(), c = email2.trimmed();
    // With both addresses blank there is no mail, and the caller gets nullopt instead of a message
    // without a recipient.
    if (a.isEmpty() && c.isEmpty()) return std::nullopt;
    TEmail m;
    // A single address becomes the recipient whichever field it was in; the second goes to copy
    // just when both are filled.
    m.To = a.isEmpty() ? c : a;
    m.Cc = a.isEmpty() ? QString() : c;
    m.Subject = QStringLiteral("Fechamento: ") + in.AberturaForm + QLatin1Char(' ') + in.FechamentoForm;
    auto box = [&](const char* n) { return Box(in.Caixas, n); };
    QStringList& l = m.Body;
    l << QStringLiteral("Fechamento de caixa - Início: ") + in.Abertura + QLatin1Char(' ') + in.AberturaHora +
             QStringLiteral(" Fim: ") + in.Fechamento + QLatin1Char(' ') + in.FechamentoHora
      << QString();
    if (in.ContadorMaquina) l << QStringLiteral("Contador Máquina: ") + in.Contador << QString();
    l << QStringLiteral("Fechamento Usuário") << QStringLiteral("Fechamento ") + in.Usuario;
    // The three arrays run in parallel: index 2 is the card label, the user's suiEdit14 and the
    // system's suiEdit29. A new form needs an entry in each of them and a higher limit in both
    // loops.
    static const char* labels[] = {"Dinheiro: ", "Cheque: ", "Cartão: ", "Permuta: ", "Depós./Bol.: ", "À prazo: "};
    static const char* user[] = {"suiEdit12", "suiEdit13", "suiEdit14", "suiEdit54", "suiEdit56", "suiEdit15"};
    static const char* sys[] = {"suiEdit32", "suiEdit33", "suiEdit29", "suiEdit55", "suiEdit51", "suiEdit30"};
    for (int i = 0; i < 6; ++i) l << QString::fromUtf8(labels[i]) + box(user[i]);
    l << QString() << QStringLiteral("Fechamento Sistema");
    for (int i = 0; i < 6; ++i) l << QString::fromUtf8(labels[i]) + box(sys[i]);
    l << QString();
    l << QStringLiteral("Total Venda Bruta: ") + box("suiEdit25")
      << QStringLiteral("Total Descontos: ") + box("suiEdit11")
      << QStringLiteral("Total Venda Líquida: ") + box("suiEdit19") << QString();
    const QString d20(20, QLatin1Char('-'));
    l << d20 << QStringLiteral("CONFRONTO") << d20;
    static const std::pair<const char*, const char*> diffs[] = {
        {"Dinheiro: ", "suiEdit37"}, {"Cheque: ", "suiEdit38"},       {"Cartão: ", "suiEdit34"},
        {"Permuta: ", "suiEdit58"},  {"Depós/Boleto: ", "suiEdit59"}, {"À prazo: ", "suiEdit35"},
    };
    for (const auto& [label, name] : diffs) {
        const QString t = box(name);
        // The shortage mark is tested before the text, and a box that is neither marked short nor
        // "0,00" counts as a surplus: an unmarked "5,00" reads SOBROU.
        const QString verdict = Mark(in.Marcas, name) == TMarca::Furo ? QStringLiteral(" FALTOU")
                                : t == QLatin1String("0,00")          ? QStringLiteral(" BATEU")
                                                                      : QStringLiteral(" SOBROU");
        l << QString::fromUtf8(label) + t + verdict;
    }
    l << QStringLiteral(" ") << QStringLiteral("Total Sistema: ") + box("suiEdit31")
      << QStringLiteral("Total Usuário: ") + box("suiEdit23");
    const QString t = box("suiEdit36");
    // The total follows the same order of tests as the single forms above.
    if (Mark(in.Marcas, "suiEdit36") == TMarca::Furo)
        l << QStringLiteral("Diferença Total: ") + t + QStringLiteral(" FALTOU");
    else if (t == QLatin1String("0,00")) l << QStringLiteral("Diferença: ") + t + QStringLiteral(" BATEU");
    else l << QStringLiteral("Diferença : ") + t + QStringLiteral(" SOBROU");
    return m;
}

// ---- Open registers --------------------------------------------------------------------------

QString OpenRegistersSql()
{
    // Lists the registers opened on the day, closed or not, and older ones with no closing yet.
    // For the 10th, one opened on the 8th and still open appears, but one closed on the 9th does
    // not. VENDAS adds up the user's sales of that day, not the register's, so two registers of
    // one user show the same total.
    return QStringLiteral(
        "select f.CAIXA_NRCAIXA, f.FECHAMENTO_ABERTURA, f.FECHAMENTO_DATA, u.CODIGO, u.LOGIN, "
        "(select coalesce(sum(coalesce(v.TOTAL_LIQUIDO, 0)), 0) from VENDA v where v.USUARIO_CODIGO = u.CODIGO "
        "and v.DT_VENDA >= :pDia and v.DT_VENDA < :pDiaSeguinte and v.EXCLUIDO is null and v.ECF_CODIGO > 0 "
        "and v.ENTRADA_SAIDA = 'SAÍDA' and v.BO_ORCAMENTO = 'N') as VENDAS "
        "from CAD_FECHAMENTO f left join USUARIOS u on u.CODIGO = f.USUARIO_CODIGO "
        "where (f.FECHAMENTO_ABERTURA >= :pDia and f.FECHAMENTO_ABERTURA < :pDiaSeguinte) or "
        "(f.FECHAMENTO_ABERTURA < :pDia and f.FECHAMENTO_DATA is null) "
        "order by f.CAIXA_NRCAIXA, u.LOGIN");
}

QList<TAberto> OpenRegisters(TDatabase& db, rtl::TDateTime day)
{
    TQuery q(&db);
    q.SQL.SetText(OpenRegistersSql());
    // The time is cut off so that the range runs from midnight to the next midnight, whatever
    // moment the caller passes.
    const rtl::TDateTime d = rtl::DateOf(day);
    q.ParamByName(QStringLiteral("pDia")).SetAsDateTime(d);
    q.ParamByName(QStringLiteral("pDiaSeguinte")).SetAsDateTime(d + 1);
    q.Open();
    QList<TAberto> rows;
    for (; !q.Eof(); q.Next()) {
        // A null closing date becomes 0, the value OpenRegistersText takes to mean still open.
        TField* fecha = q.FieldByName(QStringLiteral("FECHAMENTO_DATA"));
        rows << TAberto{q.FieldByName(QStringLiteral("CAIXA_NRCAIXA"))->AsInteger(),
                        q.FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime(),
                        fecha->IsNull() ? 0 : fecha->AsDateTime(), q.FieldByName(QStringLiteral("LOGIN"))->AsString(),
                        rtl::Currency(q.FieldByName(QStringLiteral("VENDAS"))->AsFloat())};
    }
    return rows;
}

// Lays out the rows in the order they come; with no rows, the header and the footer still print.
QStringList OpenRegistersText(rtl::TDateTime agora, const QString& fantasia, const QString& telefone,
                              const QString& empresa, const QList<TAberto>& rows, int linhasSaltar)
{
    const QString when = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    QStringList out;
    out << QStringLiteral("IMPRESSO EM: ") + rtl::FormatDateTime(when, agora);
    out << kDashes << QStringLiteral("       RELATORIO DE CAIXAS ABERTOS      ") << kDashes;
    CompanyLines(out, fantasia, telefone);
    out << QStringLiteral("EMPRESA: ") + empresa << QString();
    for (const TAberto& a : rows) {
        out << kDashes;
        // A register number of zero or less prints no line of its own.
        if (a.NrCaixa > 0) out << QStringLiteral("CAIXA: ") + QString::number(a.NrCaixa);
        out << QStringLiteral("OPERADOR: ") + a.Login;
        out << QStringLiteral("DATA ABERTURA: ") + rtl::FormatDateTime(when, a.Abertura);
        out << (a.Fechamento == 0 ? QStringLiteral("DATA FECHAMENTO: (ABERTO)")
                                  : QStringLiteral("DATA FECHAMENTO: ") + rtl::FormatDateTime(when, a.Fechamento));
        // This mask has no thousands separator, unlike the one Money uses.
        out << QStringLiteral("TOTAL VENDAS: ") + rtl::FormatCurr(QStringLiteral("########0.00"), a.Vendas);
    }
    out << kDashes << QString();
    Footer(out, linhasSaltar);
    return Stripped(out);
}

// The cutter port wins when it is filled. Otherwise the receipt printer's name is cut at the first
// blank followed by a slash: "RECIBO /40" gives "RECIBO", and a name without that pair is returned
// whole.
QString OpenRegistersTarget(const QString& portaCorte, const QString& impressoraNaoFiscal)
{
    if (!portaCorte.trimmed().isEmpty()) return portaCorte.trimmed();
    const int cut = impressoraNaoFiscal.indexOf(QLatin1String(" /"));
    return cut >= 0 ? impressoraNaoFiscal.left(cut) : impressoraNaoFiscal;
}

// The bytes to send after the text for a printer model, compared without regard to case or outer
// blanks. One model gets none, one has its own sequence, and the rest, an empty name included, get
// the last one.
QByteArray CutBytes(const QString& model)
{
    const QString m = model.trimmed().toUpper();
    if (m == QLatin1String("ELGIN")) return {};
    // The length is given explicitly and has to be changed together with the bytes.
    if (m == QLatin1String("BEMATECH MP2500")) return QByteArray("\x1b\x77\x01\r\n", 5);
    return QByteArray("\x1b\x6d\x01\r\n", 5);
}

QByteArray OpenRegistersBytes(const QStringList& lines, const QString& model)
{
    QByteArray out;
    // Latin-1 gives one byte per character, which keeps the columns aligned on paper; the cut
    // bytes are added last so that they follow the whole text.
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out + CutBytes(model);
}

} // namespace cadCaixaNovoRelRules
