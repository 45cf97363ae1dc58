/*
 * Turns open instalments into a new plan and can reverse that. GeraPlano and ConfereSoma are pure
 * calculations, while Confirma and Desfaz choose the table by mode, read the rows under lock
 * inside a retried block and leave the writing to MoneyRows. One renegotiation number ties the
 * hidden old rows to the new ones, and Desfaz finds both groups through it.
 */
#include "finance/receivables/ReparcelamentoRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

namespace ReparcelamentoRules {

using CaixaRules::Money;
using CaixaRules::When;

// UTF-8 text, converted with fromUtf8 where it is raised; the QLatin1String used for table names
// would garble the accents.
const char* const kSomenteAbertas = "Somente parcelas em aberto podem ser reparceladas!";
const char* const kPlanoRecebido = "Existem parcelas recebidas neste reparcelamento! Desfaça os recebimentos antes.";
const char* const kPlanoPago = "Existem parcelas pagas neste reparcelamento! Desfaça os pagamentos antes.";

// ---- The plan -------------------------------------------------------------------------------

QString Referencia(const QStringList& nfs) { return QStringLiteral(", REF OS:") + nfs.join(QLatin1Char('.')); }

rtl::Currency Soma(const QList<TParcelaPlano>& linhas)
{
    rtl::Currency s;
    for (const TParcelaPlano& l : linhas) s += l.Valor;
    return s;
}

// Compares the formatted texts, so amounts that look the same at two decimals pass even if they
// differ below a cent.
QString ConfereSoma(const QList<TParcelaPlano>& linhas, rtl::Currency total)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    if (rtl::FormatCurr(mask, Soma(linhas)) != rtl::FormatCurr(mask, total))
        return QStringLiteral("Parcelas a receber diferente do valor da dívida!");
    return {};
}

TPlano GeraPlano(const TPedido& p)
{
    TPlano out;
    // A down payment equal to the debt is refused too, as is a debt of 0 without one.
    if (p.Entrada >= p.Total) {
        out.Erro = QStringLiteral("O valor da entrada deve ser menor que o valor da dívida!");
        out.Campo = TCampo::Entrada;
        return out;
    }
    const bool entrada = p.Entrada > rtl::Currency();
    // Together these refusals keep k at 1 or more below, so the split never divides by 0: one
    // instalment with a down payment would leave k at 0.
    if (p.Parcelas < 1 || (p.Parcelas == 1 && entrada)) {
        out.Erro = p.Parcelas < 1 ? QStringLiteral("Mínimo 1(uma) parcela!")
                                  : QStringLiteral("Mínimo 2(duas) parcelas para ter entrada!");
        out.Campo = TCampo::Parcelas;
        return out;
    }
    const rtl::Currency valor = entrada ? p.Total - p.Entrada : p.Total;
    const int k = entrada ? p.Parcelas - 1 : p.Parcelas;
    // Cut, not rounded, to cents; the last row takes what is left.
    const rtl::Currency parte = rtl::Currency::FromRaw(valor.Raw() / k / 100 * 100);
    // Example: total 110.00, down payment 10.00 and 4 instalments leave 100.00 over k = 3. The raw
    // value 1000000 / 3 = 333333 is cut to 333300, or 33.33, and the last row takes 33.34.
    const rtl::Currency ultima = valor - rtl::Currency::FromRaw(parte.Raw() * (k - 1));
    const QString ref = Referencia(p.Referencias);
    for (int i = 1; i <= p.Parcelas; ++i) {
        TParcelaPlano l;
        l.Parcela = i;
        const int split = entrada ? i - 1 : i; // 1-based index into the split, 0 for the down payment
        l.Valor = split == 0 ? p.Entrada : (split == k ? ultima : parte);
        // With a down payment paid today, rows 1 and 2 both start at the first due date, and row 1
        // is moved to today after the loop. Example: today 5 March, first due date 10 April gives
        // 5 March, 10 April, 10 May. Without a down payment row 2 would be 10 May.
        if (i == 1) l.Vencimento = p.PrimeiroVencimento;
        else if (i == 2 && entrada && p.PrimeiraAVista) l.Vencimento = p.PrimeiroVencimento;
        else l.Vencimento = rtl::IncMonth(out.Linhas.last().Vencimento, 1);
        l.Descricao = (i == 1 && entrada ? QStringLiteral("ENTRADA") : QStringLiteral("REPARCELAMENTO")) + ref;
        out.Linhas << l;
    }
    // The next row already counted from the first due date.
    if (p.PrimeiraAVista) out.Linhas.first().Vencimento = p.Hoje;
    return out;
}

// ---- The writes -----------------------------------------------------------------------------

namespace {

struct TTabela {
    const char *Tabela, *Chave, *Numero, *Gerador, *GeradorLinhas;
    MoneyRows::TTable Linhas;
};
// The values fill TTabela by position, and the first five share one type, so a swapped pair would
// still compile. They go into SQL as text and must stay literals.
TTabela Tabela(TModo m)
{
    if (m == TModo::Pagar)
        return {"PARCELAS_PAGAR",       "CD_CONTASPAGAR",
                "REPARCELAMENTO",       "GEN_REPARCELAMENTO_PAGAR_ID",
                "GEN_PARCELASPAGAR_ID", MoneyRows::TTable::ParcelasPagar};
    return {"RECEBER",
            "REC_CODIGO",
            "REC_REPARCELAMENTO",
            "GEN_REPARCELAMENTO_RECEBER_ID",
            "GEN_RECEBER_ID",
            MoneyRows::TTable::Receber};
}

// The station's data module when the receivables' changes on `db` are logged for replication.
TdadosF* ReplicaOf(TDatabase& db, TModo m)
{
    // Null for payables, when there is no data module, and when `db` is not the module's own
    // connection.
    return m == TModo::Receber && dadosF && dadosF->Dados == &db ? dadosF : nullptr;
}

// A number above every stored one, even where numbers were taken before the generator existed.
int NovoNumero(TDatabase& db, const TTabela& t)
{
    int n = int(db.GenId(QLatin1String(t.Gerador)));
    const int maior = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                        .arg(QLatin1String(t.Numero), QLatin1String(t.Tabela)))
                          .toInt();
    // Moves the generator past the largest stored number in one step. Example: it gives 5 while 40
    // is stored, so it advances by 40 - 5 + 1 = 36 and returns 41.
    if (n <= maior) n = int(db.GenId(QLatin1String(t.Gerador), maior - n + 1));
    return n;
}

} // namespace

int Confirma(TDatabase& db, const TContexto& c, const QList<ReceberDesfazerRules::TLinhaVista>& antigas,
             const QList<TParcelaPlano>& plano, const std::function<void(int parcela)>& antesDaLinha)
{
    // Refuses by the listed state before touching the database; the locked read below repeats the
    // test on the current rows.
    for (const ReceberDesfazerRules::TLinhaVista& v : antigas)
        if (v.Baixada || v.Excluida) throw rtl::Exception(QString::fromUtf8(kSomenteAbertas));
    const TTabela t = Tabela(c.Modo);
    const QString tabela = QLatin1String(t.Tabela), chave = QLatin1String(t.Chave);
    int n = 0;
    data::RunWithLockRetry(db, QStringLiteral("reparcelamento"), data::BusyMessage(QStringLiteral("A parcela")), [&] {
        // The old rows as listed: still open and visible, under a lock.
        for (const ReceberDesfazerRules::TLinhaVista& v : antigas) {
            TQuery q(&db);
            // Payables are excluded by the same column: a row another station deleted is not renegotiated.
            q.SQL.SetText(
                QStringLiteral("SELECT BO_RECEBIDA, STATUS, USUARIO_EXCLUIU FROM %1 WHERE %2 = :pCodigo WITH LOCK")
                    .arg(tabela, chave));
            q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(v.RecCodigo);
            q.Open();
            // A row counts as changed when it is gone, settled, hidden by a renegotiation or
            // excluded. One such row stops them all, before a number is taken.
            const bool mudou = q.IsEmpty() || q.Fields(0)->AsString() == QLatin1String("S") ||
                               q.Fields(1)->AsString() == QLatin1String("OCULTA") || !q.Fields(2)->IsNull();
            q.Close();
            if (mudou) throw rtl::Exception(ReceberDesfazerRules::StaleMessage());
        }
        // Generators do not roll back, so a failed or repeated run leaves a gap in the numbers.
        // The caller gets the number of the run that succeeded.
        n = NovoNumero(db, t);
        MoneyRows::TRenegotiation r;
        r.Table = t.Linhas;
        r.Numero = n;
        for (const ReceberDesfazerRules::TLinhaVista& v : antigas) r.Old.append(v.RecCodigo);
        for (const TParcelaPlano& l : plano) r.Plan.append({l.Parcela, l.Vencimento, l.Valor, l.Descricao});
        r.Usuario = c.Usuario;
        r.Cliente = c.CodCliente;
        r.Departamento = c.CodDepartamento;
        r.Setor = c.CodSetor;
        r.Moeda = c.MoedaId;
        r.Agora = c.Agora;
        MoneyRows::Renegotiate(db, r, ReplicaOf(db, c.Modo), antesDaLinha);
    });
    return n;
}

// `codigo` may be an old row or a plan row, since both carry the number. The first read only finds
// that number; the second locks the whole group.
bool Desfaz(TDatabase& db, TModo modo, int codigo)
{
    const TTabela t = Tabela(modo);
    const QString tabela = QLatin1String(t.Tabela), chave = QLatin1String(t.Chave), numero = QLatin1String(t.Numero);
    bool feito = false;
    data::RunWithLockRetry(
        db, QStringLiteral("desfazer reparcelamento"), data::BusyMessage(QStringLiteral("O reparcelamento")), [&] {
            feito = false;
            const QVariant v =
                db.QueryValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(numero, tabela, chave), {codigo});
            if (v.isNull() || !v.isValid()) return;
            const int n = v.toInt();
            TQuery q(&db);
            q.SQL.SetText(QStringLiteral("SELECT %1, BO_RECEBIDA, STATUS FROM %2 WHERE %3 = :pNumero WITH LOCK")
                              .arg(chave, tabela, numero));
            q.ParamByName(QStringLiteral("pNumero")).SetAsInteger(n);
            q.Open();
            QList<int> plano, antigas;
            for (; !q.Eof(); q.Next()) {
                // An empty STATUS marks a plan row; any other value marks an old one. The settled
                // test applies to plan rows alone, and it throws while the lists are still being
                // filled, before anything is written.
                const bool nova = q.Fields(2)->IsNull();
                if (nova && q.Fields(1)->AsString() == QLatin1String("S"))
                    throw rtl::Exception(QString::fromUtf8(modo == TModo::Pagar ? kPlanoPago : kPlanoRecebido));
                (nova ? plano : antigas) << q.Fields(0)->AsInteger();
            }
            q.Close();
            MoneyRows::UndoRenegotiation(db, t.Linhas, plano, antigas, ReplicaOf(db, modo));
            feito = true;
        });
    return feito;
}

} // namespace ReparcelamentoRules
