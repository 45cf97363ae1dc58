/*
 * Turns rows picked in the sales browser into print-queue jobs and carries out the small database
 * actions on sales, along with the counters and their texts. The job builders only choose values;
 * Enfileira later writes the chosen jobs for one register, which CaixaFila works out from two
 * setting texts. Actions that change sales open a transaction guard, do their writes through
 * shared helpers and commit last, so an early return leaves nothing half done. Approval and change
 * of user also add a log row inside that same transaction. No state is kept between calls: the
 * database, the clock and the acting user come in as arguments.
 */
#include "consoles/browser/PesqVendaRulesAcoes.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentMarks.h"
#include "sales/SaleDocumentReopen.h"

#include <QStringList>

#include <algorithm>

namespace PesqVendaRules {

namespace {

// Either sign is enough: the status text, or an emitter number of 1 or more. A null, zero or
// non-numeric emitter counts as not issued, since toInt then gives 0.
bool Emitida(const TLinhaFila& l)
{
    return l.StatusNota == QLatin1String("EMITIDA") ||
           (l.NfEmissor.isValid() && !l.NfEmissor.isNull() && l.NfEmissor.toInt() >= 1);
}

// Three is a minimum width, not a limit: 7 gives "007" and 1234 stays "1234".
QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Opens no transaction of its own, so callers must call it before their Commit for the log row to
// stand or fall with the change.
void Log(TDatabase& db, const TQuemAcao& q, int venda, const QString& tipo, const QString& descricao,
         const QVariant& anterior, const QVariant& atual)
{
    // An authorising user of 0 means nobody else authorised, and the row is then logged under the
    // acting user.
    const int quem = q.Autorizou ? q.Autorizou : q.Usuario;
    // The description is cut to 150 characters; the old and new values are passed whole.
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_NF, LOG_ANTERIOR, LOG_ATUAL) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {quem, tipo, q.Agora, descricao.left(150), venda, anterior, atual});
}

} // namespace

TJob JobComprovante(const TLinhaFila& l)
{
    if (Emitida(l)) return {l.Referencia, kJobNfce, true};
    return {l.Referencia, kJobRecibo, false};
}

TJob JobNfce(const TLinhaFila& l) { return {l.Referencia, kJobNfce, false}; }

// Jobs keep the order of the rows. The issued test comes before the excluded one, so an excluded
// row that was already issued still prints. The job type depends on the number of rows passed in,
// not of jobs made: with two rows, one of them excluded and pending, the other still gets the type
// without printing.
std::vector<TJob> JobsTransmitir(const std::vector<TLinhaFila>& linhas)
{
    std::vector<TJob> jobs;
    for (const TLinhaFila& l : linhas) {
        // An issued or transmitted note is printed only, whatever its emitter number says.
        if (l.StatusNota == QLatin1String("EMITIDA") || l.Transmitida == QLatin1String("SIM"))
            jobs.push_back({l.Referencia, kJobNfce, true});
        else if (!l.Excluido.isEmpty()) continue;
        else jobs.push_back({l.Referencia, linhas.size() == 1 ? kJobNfce : kJobNfceSemImpressao, false});
    }
    return jobs;
}

// A blank printing register falls back to the station's own. " 3 " gives 3; "CX1", or both texts
// blank, gives no register. Zero and negative numbers pass, as only the conversion is checked.
std::optional<int> CaixaFila(const QString& caixaImpressao, const QString& caixaProprio)
{
    const QString texto = caixaImpressao.trimmed().isEmpty() ? caixaProprio.trimmed() : caixaImpressao.trimmed();
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// Picks the text by the same fallback as CaixaFila; the two must change together, or the message
// would quote a register that was not the one tried.
QString MsgCaixaFilaInvalido(const QString& caixaImpressao, const QString& caixaProprio)
{
    const QString texto = caixaImpressao.trimmed().isEmpty() ? caixaProprio.trimmed() : caixaImpressao.trimmed();
    return QStringLiteral("Número do caixa inválido: \"%1\". Nada foi enviado para a fila de impressão.").arg(texto);
}

void Enfileira(TDatabase& db, const std::vector<TJob>& jobs, int caixa)
{
    if (jobs.empty()) return;
    TTransactionGuard guard(&db, QStringLiteral("fila de impressão da pesquisa"));
    for (const TJob& j : jobs) {
        // FILA_SOIMPRIME is named only for print-only jobs; for the others the column is left to
        // its default.
        if (j.SoImprime)
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA, "
                                            "FILA_SOIMPRIME) VALUES (?, ?, ?, ?)"),
                             {j.Venda, j.Tipo, caixa, QStringLiteral("S")});
        else
            data::CachedExec(
                db, QStringLiteral("INSERT INTO CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA) VALUES (?, ?, ?)"),
                {j.Venda, j.Tipo, caixa});
    }
    guard.Commit();
}

QVariant ValorEntrega(TEntrega e)
{
    switch (e) {
    case TEntrega::Entregue: return QStringLiteral("ENTREGUE");
    case TEntrega::Parcial: return QStringLiteral("PARCIAL");
    case TEntrega::Descartado: return QStringLiteral("DESCARTADO");
    case TEntrega::NaoEntregue: break;
    }
    // A null that still carries the string type, so the not-delivered state clears the column
    // instead of storing an empty text.
    return QVariant(QMetaType(QMetaType::QString));
}

int MarcaEntrega(TDatabase& db, const std::vector<int>& vendas, TEntrega e)
{
    if (vendas.empty()) return 0;
    TTransactionGuard guard(&db, QStringLiteral("estado de entrega"));
    int n = 0;
    // One failure by exception skips the Commit for the whole list, not just for that sale.
    for (int venda : vendas) n += SaleDocumentMarks::StoreDeliveryState(db, venda, ValorEntrega(e));
    guard.Commit();
    return n;
}

void Aprova(TDatabase& db, int venda, bool aprovado, const TQuemAcao& q)
{
    TTransactionGuard guard(&db, QStringLiteral("aprovação da venda %1").arg(venda));
    // Read before the update, because the log needs the value that StoreApproval is about to
    // replace.
    const QVariant antes =
        db.QueryValue(QStringLiteral("SELECT VENDA_APROVADO FROM VENDA WHERE NOTA_FISCAL = ?"), {venda});
    const QString valor = aprovado ? QStringLiteral("S") : QStringLiteral("N");
    SaleDocumentMarks::StoreApproval(db, venda, aprovado);
    Log(db, q, venda, aprovado ? QStringLiteral("APROVAR VENDA") : QStringLiteral("NÃO APROVAR VENDA"),
        QStringLiteral("Venda %1 %2, autorizado por %3")
            .arg(venda)
            .arg(aprovado ? QStringLiteral("aprovada") : QStringLiteral("não aprovada"))
            .arg(q.Autorizou ? q.Autorizou : q.Usuario),
        antes, valor);
    guard.Commit();
}

TTrocaUsuario TrocaUsuario(TDatabase& db, int venda, int usuario, const TQuemAcao& q)
{
    using MoneyRows::TTable;
    TTrocaUsuario r;
    TTransactionGuard guard(&db, QStringLiteral("troca de usuário da venda %1").arg(venda));
    const QVariant antes =
        db.QueryValue(QStringLiteral("SELECT USUARIO_CODIGO FROM VENDA WHERE NOTA_FISCAL = ?"), {venda});
    // This exit leaves both Feito false and Recusa empty, which lets a caller tell it from a lock
    // refusal, where Recusa has the message.
    if (!SaleDocumentSave::ChangeUser(db, venda, usuario)) return r;
    MoneyRows::TColumns receber;
    receber.Set("USUARIO_CODIGO", usuario);
    // Who received an open instalment stays unknown: only a received one changes hands.
    receber.ReplaceIfSet("USUARIO_RECEBEU", usuario);
    MoneyRows::TColumns movimento;
    movimento.Set("USUARIO_CODIGO", usuario);
    try {
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, venda}, receber);
        MoneyRows::ChangeMovements(db, {TTable::Caixa, MoneyRows::TLink::Sale, venda}, movimento);
        MoneyRows::ChangeMovements(db, {TTable::CaixaBanco, MoneyRows::TLink::Sale, venda}, movimento);
    } catch (const MoneyRows::ELocked& e) {
        // A lock may be met after the sale and some money rows were already changed; returning
        // without Commit drops those too.
        r.Recusa = e.Message();
        return r;
    }
    // A sale that had no user shows "-" in the description but logs a null as its old value.
    Log(db, q, venda, QStringLiteral("TROCAR USUÁRIO"),
        QStringLiteral("Venda %1 do usuário %2 para o usuário %3, autorizado por %4")
            .arg(venda)
            .arg(antes.isNull() ? QStringLiteral("-") : antes.toString())
            .arg(usuario)
            .arg(q.Autorizou ? q.Autorizou : q.Usuario),
        antes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(antes.toString()),
        QString::number(usuario));
    guard.Commit();
    r.Feito = true;
    return r;
}

std::vector<TUsuarioAtivo> UsuariosAtivos(TDatabase& db)
{
    std::vector<TUsuarioAtivo> out;
    for (const QVariantList& row :
         data::CachedRows(db, QStringLiteral("select usuarios.codigo, usuarios.login from usuarios "
                                             "where usuarios.status = 'ATIVO' order by usuarios.login")))
        out.push_back({row.value(0).toInt(), row.value(1).toString()});
    return out;
}

// Adding a number to a timestamp adds days: 30 minutes become 0.02082 of a day. The comparison is
// strict, and a null dispatch time makes it unknown, so such a line is not counted. Pick-ups need
// a product and the second driver column; deliveries and exchanges need no product yet and the
// first one.
QStringList SqlPendencias()
{
    // 0.000694 of a day per minute, as the dispatch screen counts it.
    return {
        QStringLiteral("select"),
        QStringLiteral("(select count(*) from vendaitem join venda on venda.nota_fiscal = vendaitem.nota_fiscal"),
        QStringLiteral(" where vendaitem.vendaitem_tipo_retirada = 'RET' and vendaitem.cod_produto is not null"),
        QStringLiteral(" and vendaitem.cod_funcionario2 is not null and vendaitem.vendaitem_trocou is null"),
        QStringLiteral(" and venda.bo_orcamento = 'S' and vendaitem.vendaitem_avisouretirou is null"),
        QStringLiteral(
            " and vendaitem.hora_passouretirar + cast(:pMinutos as integer) * 0.000694 < :pHoje) as RETIRADAS,"),
        QStringLiteral("(select count(*) from vendaitem join venda on venda.nota_fiscal = vendaitem.nota_fiscal"),
        QStringLiteral(" where vendaitem.vendaitem_tipo_retirada in ('TRC', 'ENT') and vendaitem.cod_produto is null"),
        QStringLiteral(" and vendaitem.cod_funcionario is not null and vendaitem.vendaitem_trocou is null"),
        QStringLiteral(" and venda.bo_orcamento = 'S' and vendaitem.vendaitem_avisouentregou is null"),
        QStringLiteral(
            " and vendaitem.hora_passouentregar + cast(:pMinutos as integer) * 0.000694 < :pHoje) as ENTREGAS"),
        QStringLiteral("from rdb$database")};
}

TAtrasadas Atrasadas(TDatabase& db, const QDateTime& agora, int minutos)
{
    TQuery q(&db);
    for (const QString& line : SqlPendencias()) q.SQL.Add(line);
    q.ParamByName(QStringLiteral("pHoje")).SetValue(agora);
    q.ParamByName(QStringLiteral("pMinutos")).SetAsInteger(minutos);
    // Selecting two counts from the one-row rdb$database always yields a single row, so the fields
    // are read without testing for an empty result.
    q.Open();
    TAtrasadas a;
    a.Retiradas = q.FieldByName(QStringLiteral("RETIRADAS"))->AsInteger();
    a.Entregas = q.FieldByName(QStringLiteral("ENTREGAS"))->AsInteger();
    return a;
}

QString TextoRetiradas(int n) { return Tres(n) + QStringLiteral(" Caçbs à retirar"); }
QString TextoEntregas(int n) { return Tres(n) + QStringLiteral(" Caçbs à entregar"); }

// A null occupied flag matches neither 'S' nor 'N', so the two counts need not add up to all
// apartments.
int ContaApartamentos(TDatabase& db, bool ocupados)
{
    return data::CachedValue(
               db,
               QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE PRODUTOS.PROD_TIPOITEM = 'APARTAMENTO' "
                              "AND PRODUTOS.PROD_APTO_OCUPADO = ?"),
               {ocupados ? QStringLiteral("S") : QStringLiteral("N")})
        .toInt();
}

QString TextoConta(int n) { return Tres(n); }

// The displayed number is only a gate and is never parsed: "12/3" passes, while a blank or "-"
// returns 0 without touching the database. The rows to remove are found by sale and item.
int DesfazControleOS(TDatabase& db, const QString& numeroExibido, int venda, int item)
{
    const bool temDigitos =
        std::any_of(numeroExibido.begin(), numeroExibido.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!temDigitos) return 0;
    return SaleDocumentMarks::RemovePartialDeliveries(db, venda, item);
}

} // namespace PesqVendaRules
