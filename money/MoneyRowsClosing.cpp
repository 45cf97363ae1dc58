// The register's closing postings as one operation of the money writer.

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace MoneyRows {

namespace {

constexpr int kFechamento = -19; // the cash book's group of a closing's postings

} // namespace

void PostClosing(TDatabase& db, const TClosing& c)
{
    TTransactionGuard guard(&db, QStringLiteral("lançamentos do fechamento"));
    // A shift closed again keeps one live set: the earlier one is excluded, never deleted.
    ExcludeClosingPostings(db, c.Fechamento, c.Marks);
    for (const TClosingPosting& l : c.Postings) {
        if (!l.Banco) {
            TCashMovement m;
            m.Data = l.Data, m.Descricao = l.Descricao, m.Forma = l.Forma;
            m.Debito = l.Debito, m.Credito = l.Credito;
            m.Setor = kFechamento, m.Departamento = 0, m.Usuario = c.Usuario, m.Ecf = l.Ecf;
            m.More.Set("FECHAMENTO_CODIGO", c.Fechamento);
            AddCash(db, m);
        } else {
            TBankMovement m;
            m.Conta = c.Conta;
            m.Data = l.Data, m.Descricao = l.Descricao, m.Forma = l.Forma;
            m.Debito = l.Debito, m.Credito = l.Credito;
            m.Setor = kFechamento, m.Departamento = 0, m.Usuario = c.Usuario, m.Ecf = l.Ecf;
            m.More.Set("FECHAMENTO_CODIGO", c.Fechamento);
            AddBank(db, m);
        }
    }
    guard.Commit();
}

} // namespace MoneyRows
