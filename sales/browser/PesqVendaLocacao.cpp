/*
 * Builds the texts and filters of the rental delivery screens and writes the delivery state of
 * rental items to VENDAITEM. The writers take the grid row as it was loaded, turn it into a WHERE
 * condition with Alvo and pass that to Altera, or run their own statement where the target is
 * another document or a whole sale. An item may belong to a combination, and
 * PrimeiraParceiraTemFim decides whether an undo reaches the partners too. Except for
 * TomaAtendimento, which works under the lock retry, the writers hold their statements in one
 * TTransactionGuard and commit as the last step.
 */
#include "sales/browser/PesqVendaLocacao.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentRental.h"
#include "sales/browser/PesqVendaRulesAcoes.h"

namespace PesqVendaLocacao {

namespace {

// The item, or the item and every item of the combination: the condition and its parameters.
struct TAlvo {
    // The condition and its values travel together because the placeholders in Onde are filled by
    // position from Params.
    QString Onde;
    QVariantList Params;
};
// With estendido set and a combination code, the target is the item plus the rows that share the
// code; a code of 0 falls back to the item alone, since 0 means no combination. Document 10, item
// 2, code 7 gives the parameters 10, 2, 7; with code 0 it gives 10, 2. The outer parentheses hold
// the OR together when a caller adds further conditions.
TAlvo Alvo(const TLinhaLocacao& l, bool estendido)
{
    if (estendido && l.CodCombinada != 0)
        return {QStringLiteral("((NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?)"),
                {l.Referencia, l.Item, l.CodCombinada}};
    return {QStringLiteral("(NOTA_FISCAL = ? AND COD_VENDAITEM = ?)"), {l.Referencia, l.Item}};
}

// `sets` is a fixed text of this unit; the values are parameters.
void Altera(TDatabase& db, const QString& sets, const TAlvo& alvo, const QVariantList& valores = {})
{
    // The SET placeholders come before the WHERE placeholders in the text, so valores must precede
    // the target's parameters; the other order would bind the values to the wrong columns.
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET ") + sets + QStringLiteral(" WHERE ") + alvo.Onde,
               valores + alvo.Params);
}

// A null that still carries the string type, for clearing a text column through a parameter.
QVariant Nulo() { return QVariant(QMetaType(QMetaType::QString)); }

} // namespace

// Servico wins over the size unless it is empty or still holds the prompt text "INFORMAR Nº". An
// exchange with no Servico and Tamanho "5M" gives "TROCA DE CAÇAMBA 5M".
QString TituloEntrega(const TLinhaLocacao& l, bool troca)
{
    const QString prefixo = troca ? QStringLiteral("TROCA ") : QStringLiteral("ENTREGA ");
    if (!l.Servico.isEmpty() && l.Servico != QStringLiteral("INFORMAR Nº"))
        return prefixo + QStringLiteral("DE ") + l.Servico;
    return prefixo + QStringLiteral("DE CAÇAMBA ") + l.Tamanho;
}

// Splits by character, not by position: the ASCII digits are joined in order and everything else
// goes to the second part. "12A-3" gives "123" and "A-", so the original text can't be rebuilt
// from the pair.
QPair<QString, QString> SeparaOs(const QString& numero)
{
    QString digitos, resto;
    for (QChar c : numero) (c >= u'0' && c <= u'9' ? digitos : resto).append(c);
    return {digitos, resto};
}

// The OR keeps the driver already assigned in the list even when he is no longer active; 0 means
// no driver and leaves the active ones only. The OR stands outside the parentheses, so a caller
// that adds an AND has to wrap the result.
QString FiltroMotoristas(int motorista)
{
    const QString ativos = QStringLiteral("(FUNC_STATUS = 'ATIVO' AND FUNC_TRANSPORTADOR_SN='S')");
    return motorista ? ativos + QStringLiteral(" OR COD_FUNCIONARIO=") + QString::number(motorista) : ativos;
}

// Only the partner with the lowest COD_VENDAITEM is looked at; later partners have no say. No
// code, no partner row and an empty FIM all give false, and since the undo functions negate the
// result, they treat those cases as still open.
bool PrimeiraParceiraTemFim(TDatabase& db, int venda, int item, int codCombinada)
{
    if (codCombinada == 0) return false;
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? AND "
                       "COD_VENDAITEM <> ? ORDER BY COD_VENDAITEM"),
        {venda, codCombinada, item});
    return !r.isEmpty() && !r.value(0).isNull();
}

// Marks the sale as attended by usuario, or reports who holds it. Colocada tells that this call
// placed a mark: a second call by the same user updates no row and so doesn't claim one.
TAtendimento TomaAtendimento(TDatabase& db, int venda, int usuario)
{
    TAtendimento a;
    data::RunWithLockRetry(db, QStringLiteral("atendimento da locação %1").arg(venda),
                           data::BusyMessage(QStringLiteral("A locação")), [&] {
                               // The block may run again after a lock conflict, so the outcome of
                               // the earlier attempt is dropped first.
                               a = {};
                               // Where it is empty only: a colleague's mark is never overwritten, and
                               // of two stations at once the second waits and then finds it taken.
                               const int n = db.ExecSQL(
                                   QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = ? WHERE NOTA_FISCAL = ? AND "
                                                  "USUARIO_INICIOU IS NULL"),
                                   {usuario, venda});
                               // The check comes after the update because the items of one sale
                               // can be marked unevenly. With three items, one held by a
                               // colleague, the update marks the other two, this query finds the
                               // colleague, and the two marks are taken back below. The LEFT JOIN
                               // keeps a mark whose user has no USUARIOS row; it still counts as
                               // taken, with an empty login.
                               const QVariantList outro = data::CachedRow(
                                   db,
                                   QStringLiteral("SELECT FIRST 1 U.LOGIN FROM VENDAITEM I LEFT JOIN USUARIOS U ON "
                                                  "U.CODIGO = I.USUARIO_INICIOU WHERE I.NOTA_FISCAL = ? AND "
                                                  "I.USUARIO_INICIOU IS NOT NULL AND I.USUARIO_INICIOU <> ? "
                                                  "ORDER BY I.COD_VENDAITEM"),
                                   {venda, usuario});
                               if (!outro.isEmpty()) {
                                   a.Livre = false;
                                   a.Login = outro.value(0).toString();
                                   // Nothing of ours stays beside a colleague's mark.
                                   if (n > 0)
                                       db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE "
                                                                 "NOTA_FISCAL = ? AND USUARIO_INICIOU = ?"),
                                                  {venda, usuario});
                                   return;
                               }
                               a.Colocada = n > 0;
                           });
    return a;
}

// Clears the mark on the whole sale whoever placed it, unlike the take-back in TomaAtendimento,
// which is limited to one user.
void LiberaAtendimento(TDatabase& db, int venda)
{
    TTransactionGuard guard(&db, QStringLiteral("fim do atendimento da locação %1").arg(venda));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE NOTA_FISCAL = ?"), {venda});
    guard.Commit();
}

// Undoes the latest driver step: a second driver on the row means the pick-up is undone, otherwise
// the delivery.
void DesfazMotorista(TDatabase& db, const TLinhaLocacao& l)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer motorista %1/%2").arg(l.Referencia).arg(l.Item));
    const bool retirada = l.Motorista2 != 0;
    // The driver is removed from the partners only while the first of them has no FIM; after that
    // the undo stays with this item.
    const bool parceirasAbertas =
        l.CodCombinada != 0 && !PrimeiraParceiraTemFim(db, l.Referencia, l.Item, l.CodCombinada);
    Altera(db, retirada ? QStringLiteral("COD_FUNCIONARIO2 = NULL") : QStringLiteral("COD_FUNCIONARIO = NULL"),
           Alvo(l, parceirasAbertas));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE NOTA_FISCAL = ?"), {l.Referencia});
    // The passing time is cleared across the combination, whatever parceirasAbertas says.
    Altera(db, retirada ? QStringLiteral("HORA_PASSOURETIRAR = NULL") : QStringLiteral("HORA_PASSOUENTREGAR = NULL"),
           Alvo(l, true));
    if (!retirada && l.Tipo == QLatin1String("RET"))
        Altera(db, QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'ENT'"), Alvo(l, false));
    // The item this one replaces loses its pick-up driver as well. A combination reference takes
    // precedence: with RefCombinada 7 the rows of code 7 are cleared, and RefNotaFiscal with
    // RefItem is used only when there is no such code.
    if (l.RefNotaFiscal > 0 && l.RefCombinada <= 0)
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = NULL WHERE NOTA_FISCAL = ? AND "
                                  "COD_VENDAITEM = ?"),
                   {l.RefNotaFiscal, l.RefItem});
    else if (l.RefCombinada >= 1)
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = NULL WHERE VENDAITEM_CODCOMBINADA = ?"),
                   {l.RefCombinada});
    guard.Commit();
}

// A toggle based on the flag in the loaded row, not on the database: a set notice becomes null, an
// unset one "S". Partners of the combination are left alone.
void TrocaAviso(TDatabase& db, const TLinhaLocacao& l, bool retirada)
{
    const bool avisou = retirada ? l.AvisouRetirou : l.AvisouEntregou;
    TTransactionGuard guard(&db, QStringLiteral("aviso do motorista %1/%2").arg(l.Referencia).arg(l.Item));
    Altera(db,
           retirada ? QStringLiteral("VENDAITEM_AVISOURETIROU = ?") : QStringLiteral("VENDAITEM_AVISOUENTREGOU = ?"),
           Alvo(l, false), {avisou ? Nulo() : QVariant(QStringLiteral("S"))});
    guard.Commit();
}

// Closes an item in one step by treating the delivery moment as the pick-up moment. HORA_ENTREGOU
// must already be written, because the four date and time columns copy it and would become null
// with it; the delivery driver is also entered as the pick-up driver.
void FechaEntregaValorZero(TDatabase& db, int venda, int item, int usuario)
{
    TTransactionGuard guard(&db, QStringLiteral("entrega sem valor %1/%2").arg(venda).arg(item));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_TIPO_RETIRADA = 'RET', VENDAITEM_DT_RETIRADA = "
                              "HORA_ENTREGOU, HORA_PASSOURETIRAR = HORA_ENTREGOU, FIM = HORA_ENTREGOU, HORA_RETIRIU = "
                              "HORA_ENTREGOU, COD_FUNCIONARIO2 = COD_FUNCIONARIO WHERE NOTA_FISCAL = ? AND "
                              "COD_VENDAITEM = ?"),
               {venda, item});
    // Runs after the item update and under the same guard, so item and document are committed
    // together.
    SaleDocumentSave::CloseRentalDelivered(db, venda, usuario);
    guard.Commit();
}

void DesfazEntrega(TDatabase& db, const TLinhaLocacao& l, const TDesfazEntrega& d)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer entrega %1/%2").arg(l.Referencia).arg(l.Item));
    // Decided once, before any write, so that the statements using alvo reach the same rows.
    const bool estendido = l.Comb() && !PrimeiraParceiraTemFim(db, l.Referencia, l.Item, l.CodCombinada);
    const TAlvo alvo = Alvo(l, estendido);
    if (d.ControleOS) PesqVendaRules::DesfazControleOS(db, l.NotaFiscal, l.Referencia, l.Item);
    // Goods go back to stock: the product's, or its returnable container's.
    if (!l.TemProdApto && l.Produto > 0) {
        // A product without a returnable container yields 0 here, and then the product itself is
        // moved. Product 40 with container 12 moves 12; with null or 0 it moves 40.
        const int vasilhame =
            data::CachedValue(db, QStringLiteral("SELECT COD_VASILHAME FROM PRODUTOS WHERE COD_PRODUTO = ?"),
                              {l.Produto})
                .toInt();
        DadosEstoque::TProductMove m;
        m.Product = vasilhame > 0 ? vasilhame : l.Produto;
        m.Quantity = l.Qtde;
        m.LogText = QStringLiteral("DESFAZER ENTREGA");
        m.UserCode = d.Usuario;
        DadosEstoque::MoveProduct(db, m);
    }
    // The replaced container awaits its pick-up again.
    if (l.RefNotaFiscal >= 1 || l.RefCombinada >= 1) {
        if (l.RefCombinada < 1)
            db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = NULL WHERE NOTA_FISCAL = ? AND "
                                      "COD_VENDAITEM = ?"),
                       {l.RefNotaFiscal, l.RefItem});
        else
            db.ExecSQL(
                QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = NULL WHERE VENDAITEM_CODCOMBINADA = ?"),
                {l.RefCombinada});
    }
    Altera(db, QStringLiteral("VENDAITEM_FALARCOM = NULL, VENDAITEM_OS = NULL, INICIO = VENDAITEM_DT_LCTO"), alvo);
    // Only members of a combination turn into an exchange again; a single item keeps its type.
    if (l.CodCombinada > 0) Altera(db, QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'TRC'"), alvo);
    // The containers are free before the items forget them.
    if (l.Produto > 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = ?"), {l.Produto});
    if (estendido && l.CodCombinada != 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO IN (SELECT "
                                  "COD_PRODUTO FROM VENDAITEM WHERE VENDAITEM_CODCOMBINADA = ? AND COD_PRODUTO IS NOT "
                                  "NULL)"),
                   {l.CodCombinada});
    const bool cacamba = l.TemTamanho();
    // An item with a size also gives up its COD_PRODUTO, which is why the product flags are reset
    // before this point. Both texts take the same two parameters, user and time, so one list
    // serves either.
    Altera(db,
           cacamba ? QStringLiteral("VENDAITEM_NR_CACAMBA = NULL, COD_PRODUTO = NULL, USUARIO_CANCELOU = ?, "
                                    "USUARIO_CANCELOU_HORA = ?, HORA_ENTREGOU = NULL")
                   : QStringLiteral("VENDAITEM_NR_CACAMBA = NULL, USUARIO_CANCELOU = ?, USUARIO_CANCELOU_HORA = ?, "
                                    "HORA_ENTREGOU = NULL"),
           alvo, {d.Usuario, d.Agora});
    // Only an item without a size reopens the rental document.
    if (cacamba) Altera(db, QStringLiteral("SERVICO = ''"), alvo);
    else SaleDocumentSave::ReopenRental(db, l.Referencia);
    guard.Commit();
}

} // namespace PesqVendaLocacao
