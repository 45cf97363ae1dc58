/*
 * Builds the SQL for a register shift's totals and lists, reads the single totals row, and turns
 * it into displayed boxes, differences against the declared amounts, and shift writes. A filter
 * becomes text fragments that the statements are assembled from, and BindFilter then binds just
 * the parameters that text contains. Totals runs that path for a period, ComputeBoxes derives
 * balances from its result, and TotalDifference and TotalRow judge the declared count against it.
 * The planning, box and difference code works on plain values without a database. The multi-step
 * writes each run inside one transaction that ends with Commit.
 */
#include "finance/cadCaixaNovoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadCaixaNovoRules {

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

// A null gives an empty string. Trimming lets a blank-padded flag such as "S  " still match the
// comparisons with "S".
QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// HH:MM[:SS] of a bound edit as a time of day.
rtl::TDateTime TimeOfText(const QString& time)
{
    // Missing or non-numeric parts count as 0, so "07:30" becomes 07:30:00 and an empty text
    // becomes midnight.
    const QStringList parts = time.trimmed().split(QLatin1Char(':'));
    auto part = [&](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    return rtl::EncodeTime(part(0), part(1), part(2), 0);
}

bool DayBoundary(const QString& time)
{
    // Only hours and minutes are compared, so "00:00:00" and "23:59:59" match as well. Both mean
    // whole days to BoundsStart and BoundsEnd.
    const QString head = time.left(5);
    return head == QLatin1String("00:00") || head == QLatin1String("23:59");
}

// ---- The conditions of the totals --------------------------------------------------------------
struct TConds {
    // A reference, not a copy: the filter must outlive this object. The fragments below that start
    // with " and " can be appended only after an existing condition, which is why some statements
    // begin with "1 = 1".
    const TFilter& f;
    QString R() const
    {
        // A row belongs to the user who received it, or to the user who registered it when no
        // receiver is stored. The outer parentheses keep the "or" from escaping into the
        // conditions that follow. TotalsSql cuts the first five characters, " and ", off this
        // text, so that prefix must stay exactly as it is.
        return f.Usuario ? QStringLiteral(" and (r.USUARIO_RECEBEU = :pUsuario or (r.USUARIO_RECEBEU is null "
                                          "and r.USUARIO_CODIGO = :pUsuario))")
                         : QString();
    }
    QString S() const { return f.Usuario ? QStringLiteral(" and v.USUARIO_CODIGO = :pUsuario") : QString(); }
    QString C() const { return f.Usuario ? QStringLiteral(" and c.USUARIO_CODIGO = :pUsuario") : QString(); }
    static QString V()
    {
        // After the left join, a receivable without a sale has null sale columns, which makes this
        // condition unknown and drops the row. V2 lets such rows back in through the test on
        // NOTA_FISCAL.
        return QStringLiteral("(not v.STATUS = 'DEVOLUÇÃO' and v.EXCLUIDO is null and v.ENTRADA_SAIDA = 'SAÍDA')");
    }
    static QString V2() { return QStringLiteral("(") + V() + QStringLiteral(" or v.NOTA_FISCAL is null)"); }
    static QString X() { return QStringLiteral(" and r.USUARIO_EXCLUIU is null"); }
    // The payment period is half-open: a payment exactly at pData2 belongs to the next period, so
    // adjoining periods don't count it twice.
    static QString P() { return QStringLiteral(" and r.DT_PGTO >= :pData1 and r.DT_PGTO < :pData2"); }
    // Filters on the sale date stored in the receivable, while DV uses the date in the sale
    // itself. DV therefore suits statements that read VENDA without RECEBER.
    static QString D() { return QStringLiteral(" and r.DT_VENDA >= :pData1 and r.DT_VENDA < :pData2"); }
    static QString DV() { return QStringLiteral(" and v.DT_VENDA >= :pData1 and v.DT_VENDA < :pData2"); }
    // With no closing station the condition and its :pEcf parameter both vanish, and BindFilter
    // then has nothing to bind for it.
    QString E() const { return f.EstacaoFechamento > 0 ? QStringLiteral(" and not c.ECF_CODIGO = :pEcf") : QString(); }
    QString F() const
    {
        // Without a configured fee product the condition compares with -1 and leaves :pTaxa out,
        // so the statement keeps its shape and needs no value for it. Cancelled items and items
        // without a positive value are skipped.
        return (f.CodProdutoTaxa.isEmpty() ? QStringLiteral(" and vi.COD_PRODUTO = -1")
                                           : QStringLiteral(" and vi.CODIGO = :pTaxa")) +
               QStringLiteral(" and vi.VL_VENDIDO > 0 and vi.QTDECANCELADA is null");
    }
    QString Consumidor() const
    {
        // An empty consumer code leaves the condition out, so receivables of every client pass.
        return f.CodConsumidor.isEmpty() ? QString() : QStringLiteral(" and not r.COD_CLIENTE = :pConsumidor");
    }
};

const QString kFromReceber = QStringLiteral(" from RECEBER r left join VENDA v on v.NOTA_FISCAL = r.NOTA_FISCAL");
QString SaleSide()
{
    // The text must begin with kFromReceber unchanged, because TotalsSql strips that prefix by its
    // length to insert the join with the items before the "where".
    return kFromReceber + QStringLiteral(" where (r.STATUS is null or r.STATUS = '' or r.STATUS = 'OS') and ") +
           TConds::V() + QStringLiteral(" and coalesce(r.RECEBER_RESTANTE, '') = ''");
}
QString Column(const QString& expr, const QString& rest, const QString& name)
{
    // Wraps an aggregate as a scalar subselect. A sum over no rows is null, and the coalesce turns
    // it into 0. The three placeholders are filled in one call, so inserted SQL isn't scanned
    // again for markers.
    return QStringLiteral("(select coalesce(%1, 0)%2) as %3").arg(expr, rest, name);
}
// Covers both kinds of null: a missing amount inside a row and a sum over no rows. That matters
// where several sums are added, since one null term would make the whole expression null.
QString Sum0(const QString& column) { return QStringLiteral("coalesce(sum(coalesce(%1, 0)), 0)").arg(column); }

} // namespace

// ---- Settings ------------------------------------------------------------------------------------

TEmpresa ReadEmpresa(TDatabase& db)
{
    TQuery q(&db);
    // The fields are read by position below, so the order of the columns here must match the order
    // of the reads.
    q.SQL.SetText(
        QStringLiteral("select first 1 EMPRESA_CAIXAZERAAUTOMATICO, EMPRESA_COMISSAO_PDV, EMPRESA_COD_CONSUMIDOR, "
                       "COD_PRODUTO_TAXA from EMPRESA"));
    q.Open();
    // With no EMPRESA row the result keeps the defaults of TEmpresa. A flag becomes true only for
    // "S"; a null or another letter gives false.
    TEmpresa e;
    if (!q.IsEmpty()) {
        e.CaixaZeraAutomatico = Text(q.Fields(0)->Value()) == QLatin1String("S");
        e.ComissaoPdv = Text(q.Fields(1)->Value()) == QLatin1String("S");
        e.CodConsumidor = Text(q.Fields(2)->Value());
        e.CodProdutoTaxa = Text(q.Fields(3)->Value());
    }
    q.Close();
    return e;
}

int ClosingStation(TDatabase& db)
{
    const QVariant v = db.QueryValue(QStringLiteral("SELECT CAD_ECF.ECF_CODIGO_FECHAMENTO FROM CAD_ECF "
                                                    "WHERE CAD_ECF.ECF_CODIGO_FECHAMENTO>0 GROUP BY 1"));
    // 0 stands for no closing station. The conditions of the movements and UndoClosing both test
    // for a value above 0.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

QString DefaultBoundTime(const QString& comissaoPdv, const QString& caixaZeraAutomatico)
{
    // Only an explicit "N" selects midnight, which the bounds functions treat as a whole day. An
    // empty or unknown setting falls through to noon or 05:00.
    if (caixaZeraAutomatico == QLatin1String("N")) return QStringLiteral("00:00:00");
    return comissaoPdv == QLatin1String("S") ? QStringLiteral("12:00:00") : QStringLiteral("05:00:00");
}

// ---- Periods -------------------------------------------------------------------------------------

rtl::TDateTime BoundsStart(rtl::TDateTime day, const QString& time)
{
    // A whole-day start moves back to the last second of the previous day: day 10 with "00:00"
    // starts on day 9 at 23:59:59. "23:59" as a start gives the same moment.
    if (DayBoundary(time)) return rtl::DateOf(day) - 1 + rtl::EncodeTime(23, 59, 59, 0);
    return rtl::DateOf(day) + TimeOfText(time);
}

rtl::TDateTime BoundsEnd(rtl::TDateTime day, const QString& time)
{
    // A whole-day end stays on its own day, so day 10 with "00:00" ends on day 10 at 23:59:59, not
    // at its beginning.
    if (DayBoundary(time)) return rtl::DateOf(day) + rtl::EncodeTime(23, 59, 59, 0);
    const QStringList parts = time.trimmed().split(QLatin1Char(':'));
    // The seconds of the text are ignored and set to 59, so the end covers nearly all of the typed
    // minute: "12:00:00" ends at 12:00:59.
    return rtl::DateOf(day) + rtl::EncodeTime(parts.value(0).toInt(), parts.value(1).toInt(), 59, 0);
}

rtl::TDateTime ShiftEnd(const TShift& s, bool caixaZeraAutomatico, rtl::TDateTime now)
{
    // A closed shift ends at its closing moment. An open one gets an end still ahead: one day
    // after the opening with automatic shifts, otherwise one day after now, so movements entered
    // meanwhile fall inside the period.
    if (!s.Open()) return s.Data;
    return caixaZeraAutomatico ? rtl::IncDay(s.Abertura) : rtl::IncDay(now);
}

// Unlike ShiftEnd, an open shift here ends one day after now even with automatic shifts, so later
// withdrawals still appear in it.
rtl::TDateTime WithdrawalsEnd(const TShift& s, rtl::TDateTime now) { return s.Open() ? rtl::IncDay(now) : s.Data; }

// Bound as :pCorrecao in RecContaSql. Payments before this day also count for the user who
// registered the receivable; from this day on, only the receiver counts.
rtl::TDateTime CutOverDate() { return rtl::EncodeDate(2015, 6, 13); }

// ---- Statements ----------------------------------------------------------------------------------

QString ShiftListSql(bool todos)
{
    // Each column is made null-proof by itself, because a single null amount would otherwise turn
    // the whole TOTAL into null.
    const auto z = [](const char* c) { return QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(c)); };
    if (!todos)
        return QStringLiteral("select cast(extract(day from f.FECHAMENTO_ABERTURA) as varchar(2)) || '/' || "
                              "cast(extract(month from f.FECHAMENTO_ABERTURA) as varchar(2)) || '/' || "
                              "cast(extract(year from f.FECHAMENTO_ABERTURA) as varchar(4)) as REFERENCIA, "
                              "f.FECHAMENTO_DATA, f.FECHAMENTO_ABERTURA, (%1 + %2 + %3 + %4 + %5 + %6 + %7 + "
                              "%8 + %9 + %10) as TOTAL, "
                              "coalesce(f.FECHAMENTO_TROCOINICIAL, 0) as TROCOINICIAL, "
                              "coalesce(f.FECHAMENTO_TROCO, 0) as TROCO, "
                              "f.CAIXA_NRCAIXA, f.FECHAMENTO_CODIGO, f.* from CAD_FECHAMENTO f "
                              "where f.USUARIO_CODIGO = :pUsuario order by f.FECHAMENTO_ABERTURA desc, "
                              "f.FECHAMENTO_CODIGO desc")
            .arg(z("f.FECHAMENTO_DINHEIRO"), z("f.FECHAMENTO_MOEDA"), z("f.FECHAMENTO_CARTAO"),
                 z("f.FECHAMENTO_PERMUTA"), z("f.FECHAMENTO_ONLINE"), z("f.FECHAMENTO_CONTRAVALE"),
                 z("f.FECHAMENTO_CHEQUE"), z("f.FECHAMENTO_DEPOSITO"), z("f.FECHAMENTO_APRAZO"),
                 z("f.FECHAMENTO_BOLETO"));
    // The form for all users returns one summed row and echoes the period as its opening and
    // closing. Open shifts have no FECHAMENTO_DATA, so the comparison with :pData2 leaves them
    // out. The typed nulls keep the column names for reference, register number and closing code
    // in the result.
    return QStringLiteral("select cast(null as varchar(10)) as REFERENCIA, cast(:pData2 as timestamp) as "
                          "FECHAMENTO_DATA, "
                          "cast(:pData1 as timestamp) as FECHAMENTO_ABERTURA, "
                          "coalesce(sum(%1 + %2 + %3 + %4 + %5 + %6 - %7 + %8), 0) as TOTAL, "
                          "coalesce(sum(%9), 0) as FECHAMENTO_TROCOINICIAL, coalesce(sum(%7), 0) as FECHAMENTO_TROCO, "
                          "cast(null as integer) as CAIXA_NRCAIXA, cast(null as integer) as FECHAMENTO_CODIGO, "
                          "coalesce(sum(%1), 0) as FECHAMENTO_DINHEIRO, coalesce(sum(%2), 0) as FECHAMENTO_MOEDA, "
                          "coalesce(sum(%3), 0) as FECHAMENTO_CARTAO, coalesce(sum(%4), 0) as FECHAMENTO_CHEQUE, "
                          "coalesce(sum(%5), 0) as FECHAMENTO_DEPOSITO, coalesce(sum(%6), 0) as FECHAMENTO_APRAZO, "
                          "coalesce(sum(%8), 0) as FECHAMENTO_BOLETO "
                          "from CAD_FECHAMENTO f where f.FECHAMENTO_ABERTURA >= :pData1 and f.FECHAMENTO_DATA <= "
                          ":pData2")
        .arg(z("f.FECHAMENTO_DINHEIRO"), z("f.FECHAMENTO_MOEDA"), z("f.FECHAMENTO_CARTAO"), z("f.FECHAMENTO_CHEQUE"),
             z("f.FECHAMENTO_DEPOSITO"), z("f.FECHAMENTO_APRAZO"), z("f.FECHAMENTO_TROCO"), z("f.FECHAMENTO_BOLETO"),
             z("f.FECHAMENTO_TROCOINICIAL"));
}

QString TotalsSql(const TFilter& f)
{
    // The result is one row of independent subselects, so a total without matching rows can't
    // remove the others. ReadValores looks the columns up by name; renaming or dropping one here
    // requires the same change there.
    const TConds k{f};
    const QString V = TConds::V(), V2 = TConds::V2(), X = TConds::X(), P = TConds::P(), D = TConds::D();
    const QString R = k.R();
    const QString saleSide = SaleSide();
    // Puts the join with the sale items between the "from" part and the "where" part of SaleSide.
    // One receivable then yields a row per item, so these rows suit sums of item values, not of
    // receivable amounts.
    const QString withItems = kFromReceber + QStringLiteral(" join VENDAITEM vi on vi.NOTA_FISCAL = r.NOTA_FISCAL") +
                              SaleSide().mid(kFromReceber.size());
    const QString plain = kFromReceber + QStringLiteral(" where ");
    const QString net = QStringLiteral("sum(coalesce(r.VL_RECEBER, 0)) - sum(coalesce(r.VL_DESCONTO, 0))");
    // Sales by kind are net of VL_DESCONTO and use the sale date, not the payment date. Each kind
    // tests a different VENDA_ENTREGAR value, so a sale enters at most one of the four columns; an
    // empty value counts as BALCAO.
    auto kind = [&](const QString& cond, const char* name) {
        return Column(net, saleSide + QStringLiteral(" and ") + cond + D + R, QLatin1String(name));
    };
    QStringList cols;
    cols << kind(QStringLiteral("v.VENDA_ENTREGAR = 'N'"), "MESA")
         << kind(QStringLiteral("v.VENDA_ENTREGAR = 'S'"), "ENTREGA")
         << kind(QStringLiteral("(v.VENDA_ENTREGAR = 'B' or coalesce(v.VENDA_ENTREGAR, '') = '')"), "BALCAO")
         << kind(QStringLiteral("v.VENDA_ENTREGAR = 'I'"), "IFOOD");
    // A sale whose total is 0 adds nothing instead of failing the whole row.
    cols << Column(QStringLiteral("sum(vi.VL_VENDIDO * (((r.VL_REC_DINHEIRO - r.VL_TROCO_DINHEIRO) * 100) / "
                                  "nullif(v.TOTAL_LIQUIDO, 0)) / 100)"),
                   withItems + k.F() + QStringLiteral(" and r.VL_REC_DINHEIRO > 0") + D + R,
                   QStringLiteral("ENTREGA_DINHEIRO"));
    // The same items as ENTREGA_DINHEIRO without the cash condition and weighting, so subtracting
    // that column leaves the part paid in other ways.
    cols << Column(QStringLiteral("sum(vi.VL_VENDIDO)"), withItems + k.F() + D + R, QStringLiteral("ENTREGA_TOT"));
    cols << Column(QStringLiteral("sum(coalesce(r.VL_PARCELA, 0))"),
                   saleSide + QStringLiteral(" and r.USUARIO_EXCLUIU is not null") + D + R, QStringLiteral("EXCLUSAO"));
    // Reads RECEBER alone, so no sale is required. The user here is the one who registered the
    // row, not the receiver that R prefers.
    cols << Column(QStringLiteral("sum(r.VL_PARCELA)"),
                   QStringLiteral(" from RECEBER r where r.REC_ADDCREDITO = 'S'") +
                       (f.Usuario ? QStringLiteral(" and r.USUARIO_CODIGO = :pUsuario") : QString()) + X + D,
                   QStringLiteral("CREDITOADICIONADO"));
    // Payments made in the period that don't belong to its own sales: the sale is older or
    // undated, another user registered it, or no sale is linked. Cash counts net of change.
    // ComputeBoxes takes this amount off the receipts to arrive at net sales.
    cols << Column(Sum0(QStringLiteral("r.VL_REC_DINHEIRO")) + QStringLiteral(" - ") +
                       Sum0(QStringLiteral("r.VL_TROCO_DINHEIRO")) + QStringLiteral(" + ") +
                       QStringList{Sum0(QStringLiteral("r.VL_REC_CHEQUE")), Sum0(QStringLiteral("r.VL_REC_BANCO")),
                                   Sum0(QStringLiteral("r.VL_CARTAO_CREDITO")),
                                   Sum0(QStringLiteral("r.VL_REC_DEPOSITO")), Sum0(QStringLiteral("r.VL_REC_BOLETO")),
                                   Sum0(QStringLiteral("r.VL_REC_OUTROS")),
                                   Sum0(QStringLiteral("r.VL_REC_PROMISSORIA")),
                                   Sum0(QStringLiteral("r.VL_REC_APARELHO")), Sum0(QStringLiteral("r.VL_REC_PERMUTA"))}
                           .join(QStringLiteral(" + ")),
                   plain +
                       QStringLiteral("((r.DT_PGTO >= :pData1 and r.DT_PGTO < :pData2 and (r.DT_VENDA < :pData1 or "
                                      "r.DT_VENDA is null)) or "
                                      "(r.DT_PGTO >= :pData1 and r.DT_PGTO < :pData2 and r.DT_VENDA >= :pData1 and "
                                      "((r.DT_VENDA < :pData2 and r.USUARIO_CODIGO <> r.USUARIO_RECEBEU) or "
                                      "v.NOTA_FISCAL is null))) "
                                      "and (") +
                       V2 + QStringLiteral(" or r.NR_CARTAO > 0)") + R + X,
                   QStringLiteral("RECEBIMENTOS"));
    cols << Column(QStringLiteral("sum(coalesce(r.VL_REC_CREDCLI, 0))"),
                   plain + QStringLiteral("1 = 1") + D + QStringLiteral(" and ") + V2 +
                       QStringLiteral(" and coalesce(r.RECEBER_RESTANTE, '') = '' and r.NOTA_FISCAL > 0 and "
                                      "v.NOTA_FISCAL is not null") +
                       X + QStringLiteral(" and r.VL_REC_CREDCLI > 0") + R,
                   QStringLiteral("CREDITOCLIENTE"));
    // Reads VENDA without joining the receivables, so the discount of a sale paid in several parts
    // counts once.
    cols << Column(QStringLiteral("sum(coalesce(v.TOTAL_DESCONTO, 0))"),
                   QStringLiteral(" from VENDA v where 1 = 1") + TConds::DV() +
                       QStringLiteral(" and not v.STATUS = 'DEVOLUÇÃO' and not coalesce(v.ENTRADA_SAIDA, '') "
                                      "= 'ENTRADA' and v.EXCLUIDO is null") +
                       k.S(),
                   QStringLiteral("DESCONTOS"));
    // Rows with only cash change are included too: 10.00 handed back in cash against another form
    // of payment lowers the cash total by 10.00. DINHEIRO and SOLIDARIO share this condition and
    // so cover the same rows.
    const QString cash =
        plain + V2 + P + QStringLiteral(" and (r.VL_REC_DINHEIRO > 0 or r.VL_TROCO_DINHEIRO > 0)") + X + R;
    cols << Column(QStringLiteral("sum(coalesce(r.VL_REC_DINHEIRO, 0) - coalesce(r.VL_TROCO_DINHEIRO, 0) - "
                                  "coalesce(r.VL_TROCO_BANCO, 0))"),
                   cash, QStringLiteral("DINHEIRO"));
    cols << Column(QStringLiteral("sum(coalesce(r.VL_TROCO_SOLIDARIO, 0))"), cash, QStringLiteral("SOLIDARIO"));
    cols << Column(QStringLiteral("sum(r.VL_CARTAO_CREDITO - coalesce(r.VL_TROCO_BANCO, 0))"),
                   plain + V2 + P + QStringLiteral(" and r.VL_CARTAO_CREDITO > 0") + X + R, QStringLiteral("CREDITO"));
    cols << Column(QStringLiteral("sum(coalesce(r.VL_REC_BANCO, 0) - coalesce(r.VL_TROCO_BANCO, 0))"),
                   plain + QStringLiteral("((") + V +
                       QStringLiteral(" and r.VL_REC_BANCO > 0) or v.NOTA_FISCAL is null)") + P + X + R,
                   QStringLiteral("DEBITO"));
    cols << Column(QStringLiteral("sum(r.VL_REC_OUTROS)"), plain + V2 + P + X + R, QStringLiteral("OUTROS"));
    cols << Column(QStringLiteral("sum(r.VL_TROCO_CONTRAVALE)"),
                   plain +
                       QStringLiteral("((v.EXCLUIDO is null and v.ENTRADA_SAIDA = 'SAÍDA') or v.NOTA_FISCAL is null)") +
                       P + X + R,
                   QStringLiteral("VALETROCO"));
    cols << Column(QStringLiteral("sum(coalesce(r.VL_REC_CONTRAVALE, 0))"),
                   plain + QStringLiteral("r.VL_REC_CONTRAVALE > r.VL_TROCO_CONTRAVALE and ") + V2 + P + X + R,
                   QStringLiteral("CONTRAVALE"));
    // Selected by sale date, unlike the received forms: a sale of the period counts here while it
    // is marked unpaid or its payment falls outside the period. Rows with NR_CARTAO and rows of
    // the configured consumer are left out.
    cols << Column(QStringLiteral("sum(coalesce(r.VL_PARCELA, 0))"),
                   plain + V + D + k.Consumidor() +
                       QStringLiteral(" and (r.DT_PGTO >= :pData2 or r.DT_PGTO < :pData1 or r.BO_RECEBIDA = 'N')") + X +
                       QStringLiteral(" and r.NR_CARTAO is null") + R,
                   QStringLiteral("APRAZO"));
    cols << Column(QStringLiteral("sum(r.VL_REC_CHEQUE - r.VL_TROCO_CHEQUE)"),
                   plain + V2 + P + X + QStringLiteral(" and r.VL_REC_CHEQUE > 0") + R, QStringLiteral("CHEQUE"));
    // Each sum has its own coalesce because Column guards only the complete expression: if one sum
    // were null, the other would be lost with it.
    cols << QStringLiteral("(select coalesce(sum(r.VL_REC_PERMUTA), 0) + coalesce(sum(r.VL_REC_APARELHO), "
                           "0)%1) as PERMUTA")
                .arg(plain + V2 + P + QStringLiteral(" and (r.VL_REC_PERMUTA > 0 or r.VL_REC_APARELHO > 0)") + X + R);
    cols << QStringLiteral("(select coalesce(sum(r.VL_REC_DEPOSITO), 0) + coalesce(sum(r.VL_REC_BOLETO), 0) "
                           "+ coalesce(sum(r.VL_REC_PROMISSORIA), 0)%1) as DEPOSITO")
                .arg(plain + V2 + P +
                     QStringLiteral(" and (r.VL_REC_DEPOSITO > 0 or r.VL_REC_BOLETO > 0 or r.VL_REC_PROMISSORIA > 0)") +
                     X + R);
    // Drops the leading " and " of R to combine it with an "or". The card counts thus include rows
    // the user registered even when someone else received them, which the card amounts don't.
    const QString counter =
        f.Usuario ? QStringLiteral(" and (r.USUARIO_CODIGO = :pUsuario or ") + R.mid(5) + QStringLiteral(")")
                  : QString();
    cols << QStringLiteral("(select count(*)%1) as QTDEBITO")
                .arg(plain + QStringLiteral("1 = 1") + P + QStringLiteral(" and ") + V2 +
                     QStringLiteral(" and r.VL_REC_BANCO > 0") + counter);
    cols << QStringLiteral("(select count(*)%1) as QTCREDITO")
                .arg(plain + QStringLiteral("1 = 1") + P + QStringLiteral(" and ") + V2 +
                     QStringLiteral(" and r.VL_CARTAO_CREDITO > 0") + counter);
    const QString notEntry = QStringLiteral(" and not v.ENTRADA_SAIDA = 'ENTRADA' and not v.STATUS = 'DEVOLUÇÃO'");
    cols << QStringLiteral("(select count(*) from VENDA v where 1 = 1%1) as QTCANCELAMENTO")
                .arg(TConds::DV() + notEntry + QStringLiteral(" and v.EXCLUIDO is not null") + k.S());
    cols << QStringLiteral("(select count(*) from VENDA v left join VENDAITEM vi on vi.NOTA_FISCAL = "
                           "v.NOTA_FISCAL where 1 = 1%1) as ITENSCANCELADOS")
                .arg(TConds::DV() + notEntry + QStringLiteral(" and vi.QTDECANCELADA is not null") + k.S());
    // The join repeats a sale for each item, so the distinct count is needed: a sale with three
    // restricted items counts once. ITENSCANCELADOS above counts the items themselves.
    cols << QStringLiteral("(select count(distinct v.NOTA_FISCAL) from VENDA v left join VENDAITEM vi on "
                           "vi.NOTA_FISCAL = v.NOTA_FISCAL where 1 = 1%1) as QTRESTRITO")
                .arg(TConds::DV() + notEntry + QStringLiteral(" and v.EXCLUIDO is null and vi.RESTRITO = 'S'") + k.S());
    // Movements without a sale. Unlike the half-open sale and payment periods, "between" includes
    // a movement exactly at :pData2.
    const QString withdrawals =
        QStringLiteral(" from CAIXA c where c.NOTA_FISCAL is null and c.DT_CAIXA between :pData1 and :pData2 "
                       "and not c.COD_SETOR = -19") +
        k.C() + k.E() + QStringLiteral(" and c.USUARIO_EXCLUIU is null");
    cols << Column(QStringLiteral("sum(c.DEBITO)"), withdrawals, QStringLiteral("SANGRIA"));
    // A subset of SANGRIA by form of payment. The cash balance needs only this part, while the
    // total of outflows uses all of SANGRIA.
    cols << Column(QStringLiteral("sum(c.DEBITO)"), withdrawals + QStringLiteral(" and c.FORMAPGTO = 'DINHEIRO'"),
                   QStringLiteral("SANGRIA_DINHEIRO"));
    cols << Column(QStringLiteral("sum(c.DEBITO)"), withdrawals + QStringLiteral(" and c.FORMAPGTO = 'CHEQUE'"),
                   QStringLiteral("SANGRIA_CHEQUE"));
    cols << Column(QStringLiteral("sum(c.CREDITO)"), withdrawals + QStringLiteral(" and c.RECTO_CODIGO is null"),
                   QStringLiteral("FUNDOS"));
    // A constant zero keeps the column that ReadValores expects, so the DEVOLUCAO terms in
    // ComputeBoxes add nothing.
    cols << QStringLiteral("cast(0 as double precision) as DEVOLUCAO");
    // The one-row system table: an empty CONFIGURACOES no longer empties the row.
    return QStringLiteral("select ") + cols.join(QStringLiteral(",\n")) + QStringLiteral("\nfrom RDB$DATABASE");
}

QString MovimentoSql(const TFilter& f)
{
    // Groups the sold items by product. The unit price is the average over the period: 2 pieces
    // for 20.00 and 1 for 7.00 give 27.00 / 3 = 9.00. A quantity of 0 gives a null price instead
    // of a division error. The inner joins leave out sales without items and items without a
    // product or group.
    return QStringLiteral("select vi.COD_PRODUTO, p.NOME_PRODUTO, g.GRUPO, sum(vi.QTDE) as QTDE, "
                          "sum(vi.VL_VENDIDO) / nullif(sum(vi.QTDE), 0) as VLRUNIT, sum(vi.VL_VENDIDO) as VLRVENDIDO "
                          "from VENDA v left join VENDAITEM vi on vi.NOTA_FISCAL = v.NOTA_FISCAL "
                          "join PRODUTOS p on p.COD_PRODUTO = vi.COD_PRODUTO join GRUPO g on g.CODIGO_GRUPO = "
                          "p.CODIGO_GRUPO "
                          "where v.TIPO_NOTA = 'NORMAL' and v.STATUS = 'NORMAL' and v.BO_ORCAMENTO = 'N' "
                          "and not v.FORMA_PAGAMENTO = 'NÃO GERAR COBRANÇA' and not v.STATUS_NOTA = 'ORÇAMENTO' "
                          "and not coalesce(v.ENTRADA_SAIDA, '') = 'ENTRADA' and vi.QTDECANCELADA is null") +
           TConds{f}.S() + TConds::DV() + QStringLiteral(" group by 1, 2, 3 order by 2");
}

QString SangriasSql(const TFilter& f)
{
    const TConds k{f};
    // Ordering by DEBITO first puts supplies, whose debit is 0, ahead of the withdrawals. Both
    // ends of the period are included.
    return QStringLiteral("select c.DT_CAIXA, c.DEBITO, c.CREDITO, c.FORMAPGTO, c.DESCRICAO from CAIXA c "
                          "where c.NOTA_FISCAL is null and c.DT_CAIXA between :pData1 and :pData2 and "
                          "c.USUARIO_EXCLUIU is null") +
           k.C() + k.E() + QStringLiteral(" and c.RECTO_CODIGO is null order by c.DEBITO, c.DT_CAIXA, c.CREDITO");
}

QString AprazoSql(const TFilter& f)
{
    const TConds k{f};
    // Itemises credit sales with the period and payment tests of the APRAZO total, but filters on
    // the user of the sale. The condition on v.STATUS also drops receivables without a sale,
    // despite the left join.
    return QStringLiteral("select r.NOTA_FISCAL, v.DT_VENDA, cl.NOME_RAZAO, r.DESCRICAO, r.VL_PARCELA, "
                          "cast(null as varchar(100)) as NOTA_MOTIVOCANC "
                          "from RECEBER r left join VENDA v on v.NOTA_FISCAL = r.NOTA_FISCAL left join "
                          "CLIENTES cl on cl.COD_CLIENTE = r.COD_CLIENTE "
                          "where r.DT_VENDA >= :pData1 and r.DT_VENDA < :pData2 and not v.STATUS = "
                          "'DEVOLUÇÃO' and r.NR_CARTAO is null "
                          "and v.EXCLUIDO is null") +
           k.Consumidor() +
           QStringLiteral(" and (r.DT_PGTO >= :pData2 or r.DT_PGTO < :pData1 or r.BO_RECEBIDA = 'N')") + k.S() +
           QStringLiteral(" order by r.NOTA_FISCAL");
}

QString RecContaSql(const TFilter& f)
{
    const QString z = QStringLiteral("coalesce(r.%1, 0)");
    // These six forms serve twice: as the amount shown, less cash change, and as the test that
    // something was received. With 50.00 in cash, 20.00 by cheque and 5.00 change, the row passes
    // with 70.00 and shows 65.00.
    const QStringList parts{QStringLiteral("VL_REC_DINHEIRO"), QStringLiteral("VL_REC_CHEQUE"),
                            QStringLiteral("VL_REC_BANCO"),    QStringLiteral("VL_REC_DEPOSITO"),
                            QStringLiteral("VL_REC_BOLETO"),   QStringLiteral("VL_CARTAO_CREDITO")};
    QStringList sum;
    for (const auto& p : parts) sum << z.arg(p);
    QString s = QStringLiteral("select r.NOTA_FISCAL, r.DT_PGTO, cl.NOME_RAZAO, r.DESCRICAO, (%1 - "
                               "coalesce(r.VL_TROCO_DINHEIRO, 0)) as VL_PARCELA "
                               "from RECEBER r left join CLIENTES cl on cl.COD_CLIENTE = r.COD_CLIENTE left join "
                               "VENDA v on v.NOTA_FISCAL = r.NOTA_FISCAL "
                               "where r.DT_PGTO >= :pData1 and r.DT_PGTO < :pData2 and (v.DT_VENDA < :pData1 or "
                               "v.DT_VENDA is null) "
                               "and ((not v.STATUS = 'DEVOLUÇÃO' and v.EXCLUIDO is null) or v.NOTA_FISCAL is null) "
                               "and (coalesce(r.RECEBER_RESTANTE, '') = '' or (r.RECEBER_RESTANTE = 'S' and "
                               "r.BO_RECEBIDA = 'S')) "
                               "and (%2) > 0")
                    .arg(sum.join(QStringLiteral(" + ")), sum.join(QStringLiteral(" + ")));
    // The receiver counts at any date. The user who registered the row counts only for payments
    // before :pCorrecao, which BindFilter fills from CutOverDate.
    if (f.Usuario)
        s += QStringLiteral(" and ((r.USUARIO_CODIGO = :pUsuario and r.DT_PGTO < :pCorrecao) or "
                            "r.USUARIO_RECEBEU = :pUsuario)");
    return s + QStringLiteral(" order by r.DT_PGTO");
}

void BindFilter(TQuery& q, const TFilter& f)
{
    // The SQL must be set before this call, because its text decides what gets bound. One filter
    // can thus serve statements with different parameters. :pData1 and :pData2 aren't handled here
    // and remain for the caller.
    const QString text = q.SQL.Text();
    auto has = [&](const char* p) { return text.contains(QLatin1String(p)); };
    if (f.Usuario && has(":pUsuario")) q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(*f.Usuario);
    if (has(":pConsumidor")) q.ParamByName(QStringLiteral("pConsumidor")).SetAsInteger(f.CodConsumidor.toInt());
    if (has(":pTaxa")) q.ParamByName(QStringLiteral("pTaxa")).SetAsInteger(f.CodProdutoTaxa.toInt());
    if (has(":pEcf")) q.ParamByName(QStringLiteral("pEcf")).SetAsInteger(f.EstacaoFechamento);
    if (has(":pCorrecao")) q.ParamByName(QStringLiteral("pCorrecao")).SetAsDateTime(CutOverDate());
}

TValores ReadValores(TQuery& q)
{
    TValores v;
    // The query must be open and on its row. Fields are found by name, so the order of the columns
    // in TotalsSql doesn't matter.
    auto c = [&](const char* n) { return rtl::Currency(q.FieldByName(QLatin1String(n))->AsFloat()); };
    auto i = [&](const char* n) { return q.FieldByName(QLatin1String(n))->AsInteger(); };
    v.MESA = c("MESA"), v.ENTREGA = c("ENTREGA"), v.BALCAO = c("BALCAO"), v.IFOOD = c("IFOOD");
    v.ENTREGA_DINHEIRO = c("ENTREGA_DINHEIRO"), v.ENTREGA_TOT = c("ENTREGA_TOT"), v.EXCLUSAO = c("EXCLUSAO");
    v.CREDITOADICIONADO = c("CREDITOADICIONADO"), v.RECEBIMENTOS = c("RECEBIMENTOS"),
    v.CREDITOCLIENTE = c("CREDITOCLIENTE");
    v.DESCONTOS = c("DESCONTOS"), v.DINHEIRO = c("DINHEIRO"), v.SOLIDARIO = c("SOLIDARIO"), v.CREDITO = c("CREDITO");
    v.DEBITO = c("DEBITO"), v.OUTROS = c("OUTROS"), v.VALETROCO = c("VALETROCO"), v.CONTRAVALE = c("CONTRAVALE");
    v.APRAZO = c("APRAZO"), v.CHEQUE = c("CHEQUE"), v.PERMUTA = c("PERMUTA"), v.DEPOSITO = c("DEPOSITO");
    v.SANGRIA = c("SANGRIA"), v.SANGRIA_DINHEIRO = c("SANGRIA_DINHEIRO"), v.SANGRIA_CHEQUE = c("SANGRIA_CHEQUE");
    v.FUNDOS = c("FUNDOS"), v.DEVOLUCAO = c("DEVOLUCAO");
    v.QTDEBITO = i("QTDEBITO"), v.QTCREDITO = i("QTCREDITO"), v.QTCANCELAMENTO = i("QTCANCELAMENTO");
    v.ITENSCANCELADOS = i("ITENSCANCELADOS"), v.QTRESTRITO = i("QTRESTRITO");
    return v;
}

TValores Totals(TDatabase& db, const TFilter& f, rtl::TDateTime data1, rtl::TDateTime data2)
{
    TQuery q(&db);
    // The text comes first because BindFilter searches it, and the period is bound before Open.
    // Sales and payments exactly at data2 are excluded, movements at data2 are included.
    q.SQL.SetText(TotalsSql(f));
    BindFilter(q, f);
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(data1);
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(data2);
    q.Open();
    TValores v = ReadValores(q);
    q.Close();
    return v;
}

// ---- Boxes ---------------------------------------------------------------------------------------

TBoxes ComputeBoxes(const TValores& v, rtl::Currency trocoInicial)
{
    TBoxes b;
    // The four kinds already have their receivable discounts taken off, so the gross total below
    // adds DESCONTOS back.
    const rtl::Currency vendas = v.MESA + v.ENTREGA + v.BALCAO + v.IFOOD;
    b.TotalBruto = vendas + v.DESCONTOS;
    b.TotalVendas = vendas + v.EXCLUSAO;
    // A 10.00 fee on a sale of 80.00, paid with 50.00 in cash and 10.00 change, has a cash share
    // of 40 / 80, or 5.00, which leaves 5.00 here.
    b.EntregaOutros = v.ENTREGA_TOT - v.ENTREGA_DINHEIRO;
    b.TotalRecebido = v.DINHEIRO + v.SOLIDARIO + v.PERMUTA + v.DEBITO + v.CREDITO + v.CREDITOCLIENTE + v.CHEQUE +
                      v.DEPOSITO + v.APRAZO + v.CONTRAVALE + v.OUTROS - v.VALETROCO;
    // The cash expected in the drawer, so only cash withdrawals come off. With 100.00 to start,
    // 50.00 supplied, 300.00 in cash sales and 80.00 withdrawn, the balance is 370.00.
    b.SaldoDinheiro = v.FUNDOS - v.SANGRIA_DINHEIRO + v.SOLIDARIO + v.DINHEIRO - v.DEVOLUCAO + trocoInicial;
    // The shown boxes are cents; the sum of the shown texts is the sum of the rounded values.
    auto shown = [](rtl::Currency c) { return rtl::RoundCents(c); };
    // Each term is rounded before adding: 10.004 and 5.004 are shown as 10.00 and 5.00 and add up
    // to 15.00, while rounding their raw sum would give 15.01. SOLIDARIO is part of TotalRecebido
    // and is taken out again here.
    b.TotalVendasLiquido =
        shown(b.TotalRecebido) + shown(v.CREDITOADICIONADO) - shown(v.RECEBIMENTOS) - shown(v.SOLIDARIO);
    b.SaldoCheque = v.CHEQUE - v.SANGRIA_CHEQUE;
    b.TotalSaidas = v.SANGRIA + v.DEVOLUCAO;
    b.SistemaCartao = v.CREDITO + v.DEBITO;
    b.SistemaTotal = v.FUNDOS - v.SANGRIA_DINHEIRO + v.DINHEIRO + v.SOLIDARIO + v.CHEQUE + v.DEBITO + v.CREDITO +
                     v.PERMUTA + v.DEPOSITO + v.DEVOLUCAO + v.APRAZO + v.CONTRAVALE + v.OUTROS - v.VALETROCO +
                     trocoInicial;
    // Takes cash and cheques together and subtracts the withdrawals of every form. A balance of
    // exactly 0 counts as positive.
    b.SaldoDinheiroPositivo =
        v.DINHEIRO + v.CHEQUE + v.FUNDOS - v.SANGRIA - v.DEVOLUCAO + trocoInicial >= rtl::Currency(0);
    return b;
}

// ---- Confrontation -------------------------------------------------------------------------------

rtl::Currency DeclaredTotal(const TDeclarado& d)
{
    // The opening change is not part of the declared takings; TotalDifference places it on the
    // system's side instead.
    return d.Aprazo + d.Cheque + d.Cartao + d.Dinheiro + d.Moeda + d.Permuta + d.Deposito + d.Online;
}

rtl::Currency TotalDifference(const TDeclarado& d, const TValores& v)
{
    // Whole ten-thousandths: every step of Currency is already rounded to the unit.
    rtl::Currency D =
        (d.Dinheiro + d.Moeda) - (d.TrocoInicial + v.FUNDOS + v.DINHEIRO + v.SOLIDARIO - v.SANGRIA_DINHEIRO);
    const rtl::Currency zero(0);
    // Pairs each declared form with its system amount. Cheques are compared after cheque
    // withdrawals, since those are no longer in the register.
    const std::pair<rtl::Currency, rtl::Currency> steps[] = {
        {d.Cartao, v.DEBITO + v.CREDITO},
        {d.Permuta, v.PERMUTA},
        {d.Deposito, v.DEPOSITO},
        {d.Cheque, v.CHEQUE - v.SANGRIA_CHEQUE},
        {d.ContraVale, v.CONTRAVALE},
        {d.Online, v.OUTROS},
        {d.Aprazo, v.APRAZO},
    };
    // A form declared as 0 is skipped, so it adds no shortage even if the system holds an amount;
    // cash was already compared unconditionally. Cash that matches and a card amount of 190.00
    // declared against 200.00 give -10.00, where a negative result is a shortage.
    for (const auto& [declared, system] : steps)
        if (declared > zero) D += declared - system;
    return D;
}

TDiferenca RowDifference(const QString& sistema, const QString& declarado, bool linhaDinheiro)
{
    TDiferenca r;
    // An undeclared form is marked "X" instead of showing a shortage, in line with TotalDifference
    // skipping it. The cash row is exempt, because counting zero cash is a real result. The test
    // compares the texts, so it depends on the exact form "0,00".
    if (!linhaDinheiro && declarado == QLatin1String("0,00") && sistema != QLatin1String("0,00")) {
        r.Texto = QStringLiteral("X");
        return r;
    }
    const rtl::Currency s = FuncoesU::AmountFromText(sistema), d = FuncoesU::AmountFromText(declarado);
    // The text shows the amount without a sign, so the background carries the direction: 200,00 in
    // the system against 190,00 declared gives a difference of 10.00 on red, and the reverse gives
    // it on lime.
    if (s > d) {
        r.Texto = rtl::FormatCurr(kMoney, s - d);
        r.Fundo = TCor::Vermelho;
        r.TextoBranco = true;
    } else if (s == d) {
        r.Texto = QStringLiteral("0,00");
        r.Fundo = TCor::AzulClaro;
    } else {
        r.Texto = rtl::FormatCurr(kMoney, d - s);
        r.Fundo = TCor::Lima;
    }
    return r;
}

TTotal TotalRow(rtl::Currency d, bool open)
{
    TTotal t;
    // An open shift has no final count yet, so its panel stays hidden and the difference is held
    // at zero whatever d is.
    t.PainelVisivel = !open;
    if (open) {
        t.Diferenca = {QStringLiteral("0,00"), TCor::Lima, false};
        return t;
    }
    // The minus sign is removed and red marks the shortage. Zero takes the lime branch, unlike a
    // matching row in RowDifference, which is light blue.
    if (d < rtl::Currency(0)) t.Diferenca = {rtl::FormatCurr(kMoney, -d), TCor::Vermelho, true};
    else t.Diferenca = {rtl::FormatCurr(kMoney, d), TCor::Lima, false};
    return t;
}

// ---- Gate ----------------------------------------------------------------------------------------

bool MayShowCount(const TGate& g, rtl::TDateTime today)
{
    if (g.SaldoCaixa || g.Supervisor || g.BalanceView) return true;
    // A closing moment of 0 means the shift is still open. Without one of the three rights above,
    // an open shift's count stays hidden, since both remaining ways require a closing.
    const bool closed = g.FechamentoData != 0;
    // The whole part of a date is its day, so the floors compare days and ignore the hour: a shift
    // closed earlier today still qualifies.
    if (closed && std::floor(g.FechamentoData) >= std::floor(today) && g.BeginOfData) return true;
    return g.Newest && closed;
}

// ---- Writes --------------------------------------------------------------------------------------

TAutoPlan PlanAutomaticShifts(const QList<rtl::TDateTime>& aberturasDoUsuario, rtl::TDateTime now, bool comissaoPdv)
{
    const rtl::TDateTime today = rtl::DateOf(now), yesterday = today - 1;
    // Compares days only, so a shift opened at any hour of a day counts for it and no second one
    // is planned.
    auto has = [&](rtl::TDateTime day) {
        for (auto a : aberturasDoUsuario)
            if (rtl::DateOf(a) == day) return true;
        return false;
    };
    const rtl::TDateTime hour = comissaoPdv ? rtl::EncodeTime(12, 0, 0, 0) : rtl::EncodeTime(5, 0, 0, 0);
    TAutoPlan plan;
    // The same 05:00:00 whatever the noon setting says; the clock counts whole seconds.
    const bool afterFive = std::llround((now - today) * 86400.0) > 5 * 3600;
    // Exactly 05:00:00 isn't enough; today's shift is planned from 05:00:01. With the noon
    // setting, a run at 06:00 plans today's shift with an opening of 12:00, still ahead.
    if (afterFive && !has(today)) plan.Aberturas << today + hour;
    // Yesterday's shift is made up at any hour if missing, so one run can plan two openings. Days
    // further back aren't filled.
    if (!has(yesterday)) plan.Aberturas << yesterday + hour;
    return plan;
}

int OpenAutomaticShifts(TDatabase& db, int usuario, rtl::TDateTime now, bool comissaoPdv)
{
    // Reading the existing openings and inserting the planned ones share this transaction.
    TTransactionGuard guard(&db, QStringLiteral("abertura automática de caixa"));
    QList<rtl::TDateTime> aberturas;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("select FECHAMENTO_ABERTURA from CAD_FECHAMENTO where USUARIO_CODIGO = :pUsuario "
                                     "and FECHAMENTO_ABERTURA >= :pDesde"));
        q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(usuario);
        // Yesterday's midnight is far enough back, because the plan looks only at yesterday and
        // today.
        q.ParamByName(QStringLiteral("pDesde")).SetAsDateTime(rtl::DateOf(now) - 1);
        q.Open();
        for (; !q.Eof(); q.Next()) aberturas << q.Fields(0)->AsDateTime();
        q.Close();
    }
    const TAutoPlan plan = PlanAutomaticShifts(aberturas, now, comissaoPdv);
    // The planned days have no shift yet, so a repeated run adds nothing for days already covered.
    // The amounts start at 0, and FECHAMENTO_DATA is left out of the insert.
    for (auto abertura : plan.Aberturas)
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                           "FECHAMENTO_DINHEIRO, "
                           "FECHAMENTO_MOEDA, FECHAMENTO_CARTAO, FECHAMENTO_CHEQUE, FECHAMENTO_APRAZO, "
                           "FECHAMENTO_CONTRAVALE, "
                           "FECHAMENTO_ONLINE, FECHAMENTO_CONTADORMAQ) VALUES (?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0)"),
            {usuario, rtl::DateTimeToQDateTime(abertura)});
    guard.Commit();
    return int(plan.Aberturas.size());
}

int AbreCaixa(TDatabase& db, const TEmpresa& empresa, std::optional<int> usuario, rtl::TDateTime now)
{
    // Returns 0 without touching the database when shifts aren't automatic or no single user is
    // chosen; otherwise the result is the number of shifts inserted.
    if (!empresa.CaixaZeraAutomatico || !usuario) return 0;
    return OpenAutomaticShifts(db, *usuario, now, empresa.ComissaoPdv);
}

void DeleteShift(TDatabase& db, int fechamento)
{
    // Issues just this one statement, without the posting removal and log entry that UndoClosing
    // performs. A code that matches no row deletes nothing.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = ?"), {fechamento});
}

void UndoClosing(TDatabase& db, int fechamento, int estacaoFechamento, int autorizou, int usuarioLogado)
{
    // Removing the postings, reopening the shift and writing the log belong to one transaction, so
    // the shift isn't reopened while its closing postings remain.
    TTransactionGuard guard(&db, QStringLiteral("desfazer fechamento de caixa"));
    // The postings are removed only if a closing station is configured, with 0 meaning none as in
    // ClosingStation.
    if (estacaoFechamento > 0) { MoneyRows::DeleteClosingPostings(db, fechamento); }
    // Every declared amount goes, so that none enters the shift's next count.
    db.ExecSQL(QStringLiteral(
                   "UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = NULL, FECHAMENTO_DINHEIRO = 0, FECHAMENTO_MOEDA = "
                   "0, "
                   "FECHAMENTO_CHEQUE = 0, FECHAMENTO_CARTAO = 0, FECHAMENTO_APRAZO = 0, FECHAMENTO_CONTRAVALE = 0, "
                   "FECHAMENTO_ONLINE = 0, FECHAMENTO_PERMUTA = 0, FECHAMENTO_DEPOSITO = 0, FECHAMENTO_BOLETO = 0, "
                   "FECHAMENTO_TROCO = 0, FECHAMENTO_CONTADORMAQ = 0 WHERE FECHAMENTO_CODIGO = ?"),
               {fechamento});
    // The log row is stored under the logged-in user, while the person who authorised the
    // reopening appears only in the description.
    db.ExecSQL(
        QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO) VALUES (?, ?, ?, ?)"),
        {usuarioLogado, QStringLiteral("DESFAZER FECHAMENTO CAIXA"), rtl::DateTimeToQDateTime(rtl::Now()),
         QStringLiteral("FECHAMENTO %1 REABERTO, AUTORIZADO POR %2").arg(fechamento).arg(autorizou)});
    guard.Commit();
}

void ExcludeMovement(TDatabase& db, int codCaixa, int usuario, int autorizou, rtl::TDateTime quando)
{
    // Addresses the movement by its own CAIXA row, not through a sale. The user, the authoriser
    // and the moment go along to MoneyRows, which does the write.
    MoneyRows::TRowsOf rows{MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, codCaixa};
    rows.WithCopies = true;
    MoneyRows::Exclude(db, rows, {usuario, autorizou, quando});
}

} // namespace cadCaixaNovoRules
