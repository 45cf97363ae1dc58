/*
 * Records each stage of a consumer note on its sale, with updates that find the VENDA or VENDAITEM
 * row by key. A note goes from pending, with number and series set, to issued, or has its number
 * taken back. STATUS_NOTA and NFE_TRANSMITIDA carry that state together, so the functions that
 * change the stage write both in one statement.
 */
#include "sales/SaleDocumentNfce.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace SaleDocumentSave {

// The fiscal and the transmitted quantity take the same value, which is why d.Qt is bound twice.
void StoreDeclaredLine(TDatabase& db, int sale, int item, const TDeclaredLine& d)
{
    data::CachedExec(db,
                     QStringLiteral("update VENDAITEM set QT_FISCAL = ?, VENDAITEM_QT_TRANSMITIDA = ?, "
                                    "VENDAITEM_BRUTO_TRANSMITIDO = ?, VENDAITEM_DESC_TRANSMITIDO = ? "
                                    "where NOTA_FISCAL = ? and COD_VENDAITEM = ?"),
                     {d.Qt, d.Qt, d.Bruto, d.Desc, sale, item});
}

void SetNoteKeyAndModel(TDatabase& db, int sale, const QVariant& key, const QVariant& model)
{
    data::CachedExec(db, QStringLiteral("update VENDA set CHAVE = ?, MODELO = ? where NOTA_FISCAL = ?"),
                     {key, model, sale});
}

// The update has no condition on CHAVE, so the check has to come first. A sale that is not there
// reads as blank, then updates no row and gives false as well.
bool KeyWhenNone(TDatabase& db, int sale, const QString& key, const QString& digits)
{
    if (!data::CachedValue(db, QStringLiteral("select chave from venda where nota_fiscal=?"), {sale})
             .toString()
             .trimmed()
             .isEmpty())
        return false;
    return data::CachedExecCount(db, QStringLiteral("update venda set CHAVE=?, NOTA_CHAVE_NFE=? where nota_fiscal=?"),
                                 {key, digits, sale}) > 0;
}

// A sale in 'VENDA' becomes 'PENDENTE', while one already 'EMITIDA' keeps its state although its
// transmitted mark is cleared.
void MarkNotePending(TDatabase& db, int sale, const QString& number, const QString& series)
{
    data::CachedExec(db,
                     QStringLiteral("update venda set NF_EMISSOR=?, NOTA_SERIE=?, NFE_TRANSMITIDA=null, MODELO=65, "
                                    "STATUS_NOTA=case when STATUS_NOTA='EMITIDA' then STATUS_NOTA else 'PENDENTE' end "
                                    "where nota_fiscal=?"),
                     {number, series, sale});
}

// Series and STATUS_NOTA stay as they were in both forms. Without `key`, CHAVE and NOTA_CHAVE_NFE
// stay too.
void DropNoteNumber(TDatabase& db, int sale, bool key)
{
    if (key)
        data::CachedExec(db,
                         QStringLiteral("update venda set venda.chave=NULL, venda.nota_chave_nfe=null, "
                                        "venda.nf_emissor=null where venda.nota_fiscal=?"),
                         {sale});
    else data::CachedExec(db, QStringLiteral("update venda set NF_EMISSOR=null where nota_fiscal=?"), {sale});
}

// `issued` goes to DT_TRANSMISSAO and `transmitted` to DTHR_TRANSMISSAO; both are QDateTime, so
// swapped arguments would still compile.
void MarkNoteIssued(TDatabase& db, int sale, const QString& number, const QString& series, const QDateTime& issued,
                    const QDateTime& transmitted)
{
    data::CachedExec(db,
                     QStringLiteral("update venda set NF_EMISSOR=?, NOTA_SERIE=?, NFE_TRANSMITIDA='S', "
                                    "STATUS_NOTA='EMITIDA', DT_TRANSMISSAO=?, DTHR_TRANSMISSAO=? where nota_fiscal=?"),
                     {number, series, issued, transmitted, sale});
}

} // namespace SaleDocumentSave
