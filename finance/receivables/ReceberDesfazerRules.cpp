/*
 * Undoes settlements and excludes receivables, with each run in one transaction that an exception
 * leaves uncommitted. Both entry functions re-read a row through LockRow before touching it and
 * decide from the fresh TRow, not from what the listing showed. They gather what must happen into
 * a request and leave the writing of the receivable to MoneyRows. An undo also corrects the sale:
 * GiveDiscountBack works row by row, while RebuildPaymentText runs once per sale after all rows,
 * because it sums the sale's instalments as they then stand.
 */
#include "finance/receivables/ReceberDesfazerRules.h"

#include "core/DadosU.h"
#include "finance/receivables/BoletoGrava.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"

#include <QHash>

#include <memory>

using rtl::Currency;
using rtl::TDateTime;

namespace ReceberDesfazerRules {

namespace {

// The state of a receivable as read under the lock. NULL numbers and amounts are held as 0, which
// is why the code below tests links with "> 0".
struct TRow {
    int RecCodigo = 0, NotaFiscal = 0, CodCliente = 0, RectoCodigo = 0, RectoOrigem = 0, RestanteDe = 0,
        BoletoCodigo = 0;
    bool Baixada = false, Excluida = false, Desfeita = false;
    // 64 bits, because a number such as 9000000000 does not fit an int.
    qint64 NrCartao = 0;
    Currency CredCli, TrocoCredito, VlRecBoleto, VlDesconto, DescontoRateado, VlParcela;
};

int IntOf(TField* f) { return f->IsNull() ? 0 : f->AsInteger(); }
Currency MoneyOf(TField* f) { return f->IsNull() ? Currency() : f->AsCurrency(); }

// Reads the row again holding it until the run ends; a row that reads otherwise than the listing
// showed it, or that another station holds, was changed since.
TRow LockRow(TDatabase& db, const TLinhaVista& seen)
{
    // WITH LOCK holds the row until the transaction ends, so the callers open their guard before
    // calling this.
    std::unique_ptr<TQuery> q(new TQuery(&db));
    TRow r;
    try {
        q->SQL.Add(QStringLiteral(
            "SELECT REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, RECTO_CODIGO, RECTO_ORIGEM, REC_CODIGO_RESTANTE, "
            "BOLETO_CODIGO, "
            "BO_RECEBIDA, USUARIO_EXCLUIU, USUARIO_DESFEZ, NR_CARTAO, VL_REC_CREDCLI, VL_TROCO_CREDITO, VL_REC_BOLETO, "
            "VL_DESCONTO, VL_DESCONTO_RATEADO, VL_PARCELA FROM RECEBER WHERE REC_CODIGO = :pCodigo WITH LOCK"));
        q->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(seen.RecCodigo);
        q->Open();
    } catch (const std::exception&) {
        // Every failure to read is reported as a stale row, a lock held by another station
        // included; the original error text is not passed on.
        throw rtl::Exception(StaleMessage());
    }
    // The row was deleted after it was listed.
    if (q->IsEmpty()) throw rtl::Exception(StaleMessage());
    r.RecCodigo = seen.RecCodigo;
    r.NotaFiscal = IntOf(q->FieldByName(QStringLiteral("NOTA_FISCAL")));
    r.CodCliente = IntOf(q->FieldByName(QStringLiteral("COD_CLIENTE")));
    r.RectoCodigo = IntOf(q->FieldByName(QStringLiteral("RECTO_CODIGO")));
    r.RectoOrigem = IntOf(q->FieldByName(QStringLiteral("RECTO_ORIGEM")));
    r.RestanteDe = IntOf(q->FieldByName(QStringLiteral("REC_CODIGO_RESTANTE")));
    r.BoletoCodigo = IntOf(q->FieldByName(QStringLiteral("BOLETO_CODIGO")));
    r.Baixada = q->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
    r.Excluida = !q->FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull();
    r.Desfeita = !q->FieldByName(QStringLiteral("USUARIO_DESFEZ"))->IsNull();
    TField* cartao = q->FieldByName(QStringLiteral("NR_CARTAO"));
    r.NrCartao = cartao->IsNull() ? 0 : cartao->AsLargeInt();
    r.CredCli = MoneyOf(q->FieldByName(QStringLiteral("VL_REC_CREDCLI")));
    r.TrocoCredito = MoneyOf(q->FieldByName(QStringLiteral("VL_TROCO_CREDITO")));
    r.VlRecBoleto = MoneyOf(q->FieldByName(QStringLiteral("VL_REC_BOLETO")));
    r.VlDesconto = MoneyOf(q->FieldByName(QStringLiteral("VL_DESCONTO")));
    r.DescontoRateado = MoneyOf(q->FieldByName(QStringLiteral("VL_DESCONTO_RATEADO")));
    r.VlParcela = MoneyOf(q->FieldByName(QStringLiteral("VL_PARCELA")));
    // Only the settled and excluded states are compared with the listing. A changed amount or link
    // passes, and the caller then works with the new value in `r`.
    if (r.Baixada != seen.Baixada || r.Excluida != seen.Excluida) throw rtl::Exception(StaleMessage());
    return r;
}

QString Login(TDatabase& db, int usuario)
{
    return db.QueryValue(QStringLiteral("SELECT LOGIN FROM USUARIOS WHERE CODIGO = ?"), {usuario}).toString();
}

// NULL needs its own test: in SQL, NULL <> 'OCULTA' is not true, so rows without a status would
// otherwise be dropped.
const QString kVisivel = QStringLiteral("(STATUS <> 'OCULTA' OR STATUS IS NULL)");

} // namespace

QString MovedChequeMessage()
{
    return QStringLiteral("Existe cheque desta baixa já movimentado! Desfaça o movimento do cheque antes.");
}

QString StaleMessage() { return QStringLiteral("Esta conta foi alterada por outro usuário! Atualize a consulta."); }

QString TDesfeitas::Mensagem() const
{
    // Empty when no remainder was undone, so the caller has nothing to show.
    return Restantes > 0 ? QStringLiteral("%1 parcela restante foi desfeita!").arg(Restantes) : QString();
}

QString TExclusao::Mensagem() const
{
    return Excluidas > 0 ? QStringLiteral("Excluído com sucesso!") : QStringLiteral("Nenhuma conta excluída!");
}

// ---- Undo ------------------------------------------------------------------------------------

TDesfeitas UndoSettlements(TdadosF& dados, const QList<TLinhaVista>& rows, const TOperador& op)
{
    TDatabase& db = *dados.Dados;
    TTransactionGuard guard(&db, QStringLiteral("desfazer recebimentos"));
    TDesfeitas out;
    // The sales whose payment text must be rebuilt, each held once however many of their
    // instalments are undone.
    QList<int> vendas;
    for (const TLinhaVista& seen : rows) {
        const TRow r = LockRow(db, seen);
        // Excluded rows are passed over and not counted in Linhas.
        if (r.Excluida) continue;
        MoneyRows::TSettlementUndo undo;
        undo.RecCodigo = r.RecCodigo;
        undo.RectoCodigo = r.RectoCodigo;
        undo.Marks = {op.Usuario, op.Autorizou, op.Agora};
        // A row that carries an undo mark already gave back its remainders and client credit;
        // filling these in again would return them twice. Such a row still goes through
        // UndoSettlement and is counted.
        if (!r.Desfeita) {
            // Remainders of a partly paid instalment all point at the first one. If 10 left 11 and
            // then 12, both hold 10 in REC_CODIGO_RESTANTE: undoing 11 uses head 10 and finds 12,
            // and undoing 10 uses itself and finds 11 and 12.
            const int head = r.RestanteDe > 0 ? r.RestanteDe : r.RecCodigo;
            TQuery later(&db);
            later.SQL.Add(
                QStringLiteral(
                    "SELECT REC_CODIGO, PARCELA, RECEBER_NRPARCELAS, BO_RECEBIDA, USUARIO_RECEBEU FROM RECEBER "
                    "WHERE REC_CODIGO_RESTANTE = :pHead AND REC_CODIGO > :pCodigo AND USUARIO_EXCLUIU IS NULL AND ") +
                kVisivel + QStringLiteral(" ORDER BY PARCELA DESC, REC_CODIGO DESC WITH LOCK"));
            later.ParamByName(QStringLiteral("pHead")).SetAsInteger(head);
            later.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(r.RecCodigo);
            try {
                later.Open();
            } catch (const std::exception&) {
                // The remainders are locked as well; one that cannot be read or locked stops the
                // run like a stale row.
                throw rtl::Exception(StaleMessage());
            }
            QList<int> restantes;
            for (later.First(); !later.Eof(); later.Next()) {
                // A later remainder that is already settled must be undone first. The exception
                // ends the whole run, so rows handled before this one are not committed either.
                if (later.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S"))
                    throw rtl::Exception(
                        QStringLiteral("Favor desfazer a parcela nº%1/%2\n baixada por: %3")
                            .arg(later.FieldByName(QStringLiteral("PARCELA"))->AsString(),
                                 later.FieldByName(QStringLiteral("RECEBER_NRPARCELAS"))->AsString(),
                                 Login(db, IntOf(later.FieldByName(QStringLiteral("USUARIO_RECEBEU"))))));
                restantes.append(later.FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger());
            }
            later.Close();
            undo.Remainders = restantes;
            out.Restantes += restantes.size();
            undo.Cliente = r.CodCliente;
            // The client credit spent less the change that was given as credit: 50.00 used with
            // 20.00 credited as change gives back 30.00.
            undo.CreditBack = r.CredCli - r.TrocoCredito;
            undo.MemberCard = r.NrCartao > 0;
        }
        // A boleto discount stays when the boleto's document value is what was paid plus it.
        if (r.BoletoCodigo > 0 && r.VlDesconto != Currency()) {
            const QVariant doc = db.QueryValue(
                QStringLiteral("SELECT BOLETO_VLDOCUMENTO FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?"), {r.BoletoCodigo});
            // With a document of 100.00, 90.00 paid and a discount of 10.00, the sum matches and
            // the discount is kept. With a document of 90.00 and the same payment it does not
            // match, and KeptDiscount stays unset.
            if (doc.isValid() && !doc.isNull() && Currency(doc.toDouble()) == r.VlRecBoleto + r.VlDesconto)
                undo.KeptDiscount = r.VlDesconto;
        }
        // Comes after all the request's fields are filled, since the request is all it learns
        // about the remainders, the credit and the kept discount.
        MoneyRows::UndoSettlement(db, undo, &dados);
        // Only the discount the settlement spread over the sale's lines goes back.
        if (!r.Desfeita && r.NotaFiscal > 0 && r.DescontoRateado > Currency())
            GiveDiscountBack(db, r.NotaFiscal, r.DescontoRateado);
        if (r.NotaFiscal > 0 && !vendas.contains(r.NotaFiscal)) vendas.append(r.NotaFiscal);
        ++out.Linhas;
    }
    // Done after the loop and before the commit: the text then reflects every undone row and is
    // stored in the same transaction.
    for (int nota : vendas) RebuildPaymentText(db, nota);
    guard.Commit();
    return out;
}

QString PaymentText(const TFormas& f)
{
    const QList<QPair<const char*, Currency>> parts = {
        {"DIN+", f.Dinheiro},     {"C.CREDITO+", f.Credito},       {"C.DEBITO+", f.Debito},
        {"CHEQUE+", f.Cheque},    {"DEPOS.+", f.Deposito},         {"BOLETO+", f.Boleto},
        {"CRED.CLI+", f.CredCli}, {"PROMISSÓRIA+", f.Promissoria}, {"APRAZO+", f.Aprazo}};
    // Forms with an amount above zero are joined in the listed order: cash and cheque give
    // "DIN+CHEQUE+", and the last plus is cut. Cash alone is spelled out as "DINHEIRO", and no
    // amount at all gives an empty text.
    QString s;
    for (const auto& p : parts)
        if (p.second > Currency()) s += QString::fromUtf8(p.first);
    if (s.endsWith(QLatin1Char('+'))) s.chop(1);
    return s == QLatin1String("DIN") ? QStringLiteral("DINHEIRO") : s;
}

void RebuildPaymentText(TDatabase& db, int notaFiscal)
{
    // APR counts the full amount of each instalment that is not settled, so an undone settlement
    // moves its value from the paid forms to "APRAZO". Excluded instalments are left out.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("SELECT SUM(COALESCE(VL_REC_DINHEIRO, 0)) AS DIN, SUM(COALESCE(VL_CARTAO_CREDITO, 0)) AS CRE, "
                       "SUM(COALESCE(VL_REC_BANCO, 0)) AS DEB, SUM(COALESCE(VL_REC_CHEQUE, 0)) AS CHQ, "
                       "SUM(COALESCE(VL_REC_DEPOSITO, 0)) AS DEP, SUM(COALESCE(VL_REC_BOLETO, 0)) AS BOL, "
                       "SUM(COALESCE(VL_REC_CREDCLI, 0)) AS CLI, SUM(COALESCE(VL_REC_PROMISSORIA, 0)) AS PRO, "
                       "SUM(CASE WHEN BO_RECEBIDA = 'S' THEN 0 ELSE COALESCE(VL_PARCELA, 0) END) AS APR "
                       "FROM RECEBER WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL"),
        {notaFiscal});
    // SUM over no rows gives NULL, which is read here as zero.
    auto m = [&](int i) { return r.value(i).isNull() ? Currency() : Currency(r.value(i).toDouble()); };
    // Filled by position: the order of the query's columns must follow the order of TFormas'
    // fields.
    const TFormas f{m(0), m(1), m(2), m(3), m(4), m(5), m(6), m(7), m(8)};
    SaleDocumentSave::TKindSale text;
    text.Sale = notaFiscal;
    text.Header = {{QStringLiteral("NOTA_FORMAPGTO"), PaymentText(f)}};
    SaleDocumentSave::StoreKindSale(db, text);
}

void GiveDiscountBack(TDatabase& db, int notaFiscal, Currency desconto)
{
    // The sale's net total is the base for the shares, so it is read before StoreTotals raises it
    // below.
    const Currency liquido(
        db.QueryValue(QStringLiteral("SELECT COALESCE(TOTAL_LIQUIDO, 0) FROM VENDA WHERE NOTA_FISCAL = ?"),
                      {notaFiscal})
            .toDouble());
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT COD_VENDAITEM, COALESCE(VL_VENDIDO, 0) AS VL_VENDIDO FROM VENDAITEM "
                             "WHERE NOTA_FISCAL = :pNota AND QTDECANCELADA IS NULL ORDER BY COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(notaFiscal);
    q.Open();
    QList<QPair<int, Currency>> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.append({q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(),
                      q.FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency()});
    q.Close();
    Currency spread;
    // Each line gets the discount in proportion to its value, and the last takes what is left, so
    // the cents add up. For 10.00 over a net of 90.00 with lines of 60.00 and 30.00, the first
    // gets 6.67 and the last 10.00 - 6.67 = 3.33.
    for (int i = 0; i < lines.size(); ++i) {
        Currency share =
            i + 1 == lines.size() || liquido == Currency()
                ? desconto - spread
                : rtl::RoundCents(Currency(lines[i].second.ToDouble() / liquido.ToDouble() * desconto.ToDouble()));
        // Shares rounded up could pass the total: 0.05 over nine equal lines gives 0.01 each, used
        // up after five. The rest are cut to 0.
        if (spread + share > desconto) share = desconto - spread;
        spread = spread + share;
        // The settlement's own move of the discount, the other way.
        SaleDocumentSave::MoveLineDiscount(db, notaFiscal, lines[i].first, -share);
        // A net of zero allows no proportion and would divide by zero; the first line took the
        // whole discount above, and the loop ends.
        if (liquido == Currency()) break;
    }
    // Through the sale's one totals write; DESCONTO_PRODUTOS is left as the receipt left it (a
    // discount given at a receipt is the title's, not the products').
    SaleDocument::StoreTotals(db, notaFiscal,
                              SaleDocument::TTotalsWrite()
                                  .Add(SaleDocument::TTotal::TotalLiquido, desconto)
                                  .Add(SaleDocument::TTotal::TotalDesconto, -desconto)
                                  .RemainderFollowsNet());
}

// ---- Exclusion -------------------------------------------------------------------------------

TExclusao ExcludeRows(TdadosF& dados, const QList<TLinhaVista>& rows, const TOperador& op, bool caixaPorUsuario,
                      const std::function<bool(int)>& confirmarBaixa)
{
    TDatabase& db = *dados.Dados;
    // The questions come before the transaction, so that no row is held while one waits: the
    // remittance each yes was given for (a boleto sent since is kept).
    const QString sent = QStringLiteral(
        "SELECT b.BOLETO_NR_REMESSA FROM RECEBER r JOIN CAD_BOLETO b ON b.BOLETO_CODIGO = r.BOLETO_CODIGO "
        "WHERE r.REC_CODIGO = ? AND COALESCE(b.BOLETO_INSTRUCAO, '') <> 'BAIXAR'");
    // Maps an instalment to the remittance number the user agreed to. A refusal leaves no entry,
    // which the check under the lock reads as 0.
    QHash<int, int> confirmed;
    if (confirmarBaixa)
        for (const TLinhaVista& seen : rows) {
            if (seen.Excluida) continue;
            // No boleto, no remittance, or an instruction that is already 'BAIXAR' all give 0, and
            // no question is asked.
            const int remessa = db.QueryValue(sent, {seen.RecCodigo}).toInt();
            if (remessa > 0 && confirmarBaixa(remessa)) confirmed.insert(seen.RecCodigo, remessa);
        }
    TTransactionGuard guard(&db, QStringLiteral("exclusão de contas a receber"));
    TExclusao out;
    for (const TLinhaVista& seen : rows) {
        if (seen.Excluida) continue;
        const TRow r = LockRow(db, seen);
        // With a cash desk per user, a settled row can be excluded only by the user who received
        // it. For others it is skipped with a notice and the run goes on; a row with no recorded
        // receiver is let through.
        if (caixaPorUsuario && r.Baixada) {
            const int recebeu =
                db.QueryValue(QStringLiteral("SELECT USUARIO_RECEBEU FROM RECEBER WHERE REC_CODIGO = ?"), {r.RecCodigo})
                    .toInt();
            if (recebeu != 0 && recebeu != op.Usuario) {
                const QString nf =
                    db.QueryValue(QStringLiteral("SELECT NF FROM RECEBER WHERE REC_CODIGO = ?"), {r.RecCodigo})
                        .toString();
                out.Avisos.append(QStringLiteral("Somente %1\nexcluir a NF/O.S. %2").arg(Login(db, recebeu), nf));
                continue;
            }
        }
        if (r.BoletoCodigo > 0 && confirmarBaixa) {
            const QVariant remessa =
                db.QueryValue(QStringLiteral("SELECT BOLETO_NR_REMESSA FROM CAD_BOLETO WHERE BOLETO_CODIGO = ? "
                                             "AND COALESCE(BOLETO_INSTRUCAO, '') <> 'BAIXAR'"),
                              {r.BoletoCodigo});
            // The remittance is read again now that the row is locked. Agreed for 12 and now 13,
            // or refused and so 0 against 12: the row is kept without a notice. Without a callback
            // this check does not apply.
            if (remessa.toInt() > 0 && confirmed.value(r.RecCodigo) != remessa.toInt()) continue;
        }
        MoneyRows::TReceivableExclusion x;
        x.RecCodigo = r.RecCodigo;
        if (r.RectoCodigo > 0) x.Settlement = r.RectoCodigo;
        x.Marks = {op.Usuario, op.Autorizou, op.Agora};
        // Only a row that has a settlement and belongs to a chain sharing one RECTO_ORIGEM has
        // followers to consider. The higher RECTO_CODIGO marks what came later in that chain.
        if (r.RectoOrigem > 0 && r.RectoCodigo > 0) {
            TQuery chain(&db);
            chain.SQL.Add(
                QStringLiteral("SELECT REC_CODIGO, PARCELA, RECEBER_NRPARCELAS, BO_RECEBIDA, STATUS FROM RECEBER "
                               "WHERE RECTO_ORIGEM = :pOrigem AND RECTO_CODIGO > :pRecto AND USUARIO_EXCLUIU IS NULL "
                               "ORDER BY RECTO_CODIGO"));
            chain.ParamByName(QStringLiteral("pOrigem")).SetAsInteger(r.RectoOrigem);
            chain.ParamByName(QStringLiteral("pRecto")).SetAsInteger(r.RectoCodigo);
            chain.Open();
            QList<int> later;
            for (chain.First(); !chain.Eof(); chain.Next()) {
                // A hidden row does not block the exclusion even when settled, but it is still
                // collected in `later`.
                const bool visible = chain.FieldByName(QStringLiteral("STATUS"))->AsString() != QLatin1String("OCULTA");
                // A visible later settlement stops the whole run, unlike the skips above: the
                // exception leaves every exclusion uncommitted.
                if (visible && chain.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S"))
                    throw rtl::Exception(
                        QStringLiteral("Existe uma baixa parcial da parcela favor desfazer a parcela%1/%2 desta conta!")
                            .arg(chain.FieldByName(QStringLiteral("PARCELA"))->AsString(),
                                 chain.FieldByName(QStringLiteral("RECEBER_NRPARCELAS"))->AsString()));
                later.append(chain.FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger());
            }
            chain.Close();
            // Set only for a row in such a chain; other rows keep the request's defaults for both
            // fields.
            x.WithMovements = true;
            x.Later = later;
        }
        MoneyRows::ExcludeReceivable(db, x, &dados);
        // Released after the exclusion and before the commit, so that the boleto is not freed if a
        // later row stops the run.
        if (r.BoletoCodigo > 0) BoletoGrava::LiberarBoleto(db, r.BoletoCodigo);
        ++out.Excluidas;
    }
    guard.Commit();
    return out;
}

} // namespace ReceberDesfazerRules
