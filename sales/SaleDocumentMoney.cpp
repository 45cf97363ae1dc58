/*
 * Turns the pending row changes of a document's instalments into steps and writes those steps to
 * RECEBER and PARCELAS_PAGAR through MoneyRows. Receivables and Payables do the first part without
 * touching the database, guided by two column tables that send known columns to typed members and
 * the rest to a generic list. Write does the second part, receivables before payables, and
 * compares a stored row with what was read before it changes or drops it. A mismatch raises
 * EUpdateConflict and the remaining steps are not run.
 */
#include "sales/SaleDocumentMoney.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"

#include <QDateTime>

namespace SaleDocumentMoney {

namespace {

using MoneyRows::TTable;

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

rtl::TDateTime DateOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble(); // the data layer's day number
}

// The typed columns of a row: a column of the list with a value goes to its member; any other
// (and a null, which clears) goes to More as it stands.
template <class Row> struct TTyped {
    // Each entry pairs a column name with a pointer to the optional member it fills, so one Fill
    // serves both receivables and payables.
    struct TInt {
        const char* Column;
        std::optional<int> Row::*Member;
    };
    struct TText {
        const char* Column;
        std::optional<QString> Row::*Member;
    };
    struct TMoney {
        const char* Column;
        std::optional<rtl::Currency> Row::*Member;
    };
    struct TDate {
        const char* Column;
        std::optional<rtl::TDateTime> Row::*Member;
    };
    std::vector<TInt> Ints;
    std::vector<TText> Texts;
    std::vector<TMoney> Money;
    std::vector<TDate> Dates;
    // The key's column name stands apart from the lists because it fills Row.Key.
    const char* Key;

    // Fills `row` from the columns; the key column sets Key.
    void Fill(Row& row, const TColumnValues& columns) const
    {
        for (const auto& [column, value] : columns) {
            // The null test must come before Put, which would turn a null into 0 or an empty text.
            // So PARCELA = 3 on a receivable sets Parcela to 3, while a null PARCELA goes to More
            // and is still a null there.
            if (!IsNull(value) && Put(row, column, value)) continue;
            row.More.Set(column.toLatin1().constData(), value);
        }
    }

private:
    bool Put(Row& row, const QString& column, const QVariant& value) const
    {
        // Names are compared exactly, case included, so a column spelled otherwise than in the
        // lists is not typed and ends up in More.
        if (column == QLatin1String(Key)) {
            row.Key = value.toInt();
            return true;
        }
        // The comma expression assigns the member and then returns true, so the search stops at
        // the first match.
        for (const TInt& c : Ints)
            if (column == QLatin1String(c.Column)) return (row.*c.Member = value.toInt(), true);
        for (const TText& c : Texts)
            if (column == QLatin1String(c.Column)) return (row.*c.Member = value.toString(), true);
        for (const TMoney& c : Money)
            if (column == QLatin1String(c.Column)) return (row.*c.Member = rtl::Currency(value.toDouble()), true);
        for (const TDate& c : Dates)
            if (column == QLatin1String(c.Column)) return (row.*c.Member = DateOf(value), true);
        // No list knows the column; false makes Fill hand it to More.
        return false;
    }
};

using MoneyRows::TPayable;
using MoneyRows::TReceivable;

const TTyped<TReceivable>& ReceivableColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The braces follow the order of the members in TTyped: whole numbers, texts,
    // money, dates, key.
    static const TTyped<TReceivable> t{
        {{"NOTA_FISCAL", &TReceivable::NotaFiscal},
         {"COD_CLIENTE", &TReceivable::Cliente},
         {"PARCELA", &TReceivable::Parcela},
         {"COD_SETOR", &TReceivable::Setor},
         {"COD_DEPARTAMENTO", &TReceivable::Departamento},
         {"USUARIO_CODIGO", &TReceivable::Usuario},
         {"ECF_CODIGO", &TReceivable::Ecf}},
        {{"DESCRICAO", &TReceivable::Descricao}, {"NF", &TReceivable::Nf}, {"BO_RECEBIDA", &TReceivable::Recebida}},
        {{"VL_PARCELA", &TReceivable::Valor}},
        {{"DT_VENDA", &TReceivable::Venda}, {"DT_VENCIMENTO", &TReceivable::Vencimento}},
        "REC_CODIGO"};
    return t;
}

const TTyped<TPayable>& PayableColumns()
{
    // Same layout as for receivables, but the tables name things differently: the instalment
    // number is NR_PARCELA here and PARCELA there, the amount VLR_PARCELA here and VL_PARCELA
    // there.
    static const TTyped<TPayable> t{{{"NOTA_FISCAL", &TPayable::NotaFiscal},
                                     {"COD_CLIENTE", &TPayable::Cliente},
                                     {"NR_PARCELA", &TPayable::Parcela},
                                     {"COD_SETOR", &TPayable::Setor},
                                     {"COD_DEPARTAMENTO", &TPayable::Departamento},
                                     {"COD_CAIXA", &TPayable::CodCaixa},
                                     {"PAGAR_ID", &TPayable::PagarId},
                                     {"TOT_PARCELAS", &TPayable::TotParcelas},
                                     {"COD_FUNCIONARIO", &TPayable::Funcionario},
                                     {"VEIC_CODIGO", &TPayable::Veiculo},
                                     {"CD_EMPRESA", &TPayable::Empresa},
                                     {"MOEDA_ID", &TPayable::Moeda},
                                     {"ECF_CODIGO", &TPayable::Ecf},
                                     {"PLANOCONTAS_CODIGO", &TPayable::PlanoContas},
                                     {"USUARIO_CODIGO", &TPayable::Usuario},
                                     {"PGTO_CODIGO", &TPayable::PgtoCodigo},
                                     {"PGTO_ORIGEM", &TPayable::PgtoOrigem},
                                     {"RESTANTE", &TPayable::Restante},
                                     {"REPARCELAMENTO", &TPayable::Reparcelamento}},
                                    {{"DESCRICAO", &TPayable::Descricao},
                                     {"BO_RECEBIDA", &TPayable::Recebida},
                                     {"NF", &TPayable::Nf},
                                     {"STATUS", &TPayable::Status},
                                     {"BO_ORCAMENTO", &TPayable::Orcamento},
                                     {"DS_USUARIO_C", &TPayable::UsuarioLancou}},
                                    {{"VLR_PARCELA", &TPayable::Valor}},
                                    {{"DT_VENCIMENTO", &TPayable::Vencimento},
                                     {"DT_PAGAMENTO", &TPayable::Pagamento},
                                     {"DT_CONTAPAGAR", &TPayable::DataConta}},
                                    "CD_CONTASPAGAR"};
    return t;
}

// Gives 0 when the column is absent or its value is null.
int KeyIn(const TColumnValues& columns, const char* key)
{
    for (const auto& [column, value] : columns)
        if (column == QLatin1String(key)) return value.toInt();
    return 0;
}

TStep StepOf(const TPendingChange& c)
{
    // Whatever is neither inserted nor deleted counts as a change.
    return c.Kind == usInserted ? TStep::Add : c.Kind == usDeleted ? TStep::Drop : TStep::Change;
}

// The row `key` locked for the transaction and found as it was read; gone or changed since by
// another station, the write is refused as the data layer refuses it.
void CheckAsRead(TDatabase& db, TTable table, int key, const TColumnValues& read)
{
    const bool receivable = table == TTable::Receber;
    TQuery q(&db);
    // WITH LOCK holds the fetched row until the transaction ends, so no other station can alter it
    // between this comparison and the write that follows.
    q.SQL.SetText(receivable ? QStringLiteral("SELECT * FROM RECEBER WHERE REC_CODIGO = :pChave WITH LOCK")
                             : QStringLiteral("SELECT * FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = :pChave WITH LOCK"));
    q.ParamByName(QStringLiteral("pChave")).SetValue(key);
    q.Open();
    // No row means it was deleted since, which is refused just like a changed one.
    bool same = !q.Eof();
    // Only the columns that were read are compared, and one that the table's result does not have
    // is skipped. The first difference ends the loop.
    for (const auto& [column, value] : read) {
        if (!same) break;
        const TField* f = q.FindField(column);
        if (!f) continue;
        const QVariant stored = f->Value();
        // Two nulls are equal and a null never equals a value: stored null against read 10 is a
        // conflict. Only when both have a value are the values themselves compared.
        same = IsNull(stored) || IsNull(value) ? IsNull(stored) == IsNull(value) : stored == value;
    }
    // Closed ahead of the throw, so the query is closed on both outcomes; the row's lock lasts on
    // with the transaction.
    q.Close();
    if (!same)
        throw EUpdateConflict(
            QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (%1)")
                .arg(receivable ? QStringLiteral("RECEBER") : QStringLiteral("PARCELAS_PAGAR")));
}

} // namespace

// Makes one step for each pending change, in the same order. An added row is filled as a whole;
// any other step carries the key, the values read and the columns to write.
std::vector<TReceivableStep> Receivables(const std::vector<TPendingChange>& pending)
{
    std::vector<TReceivableStep> out;
    for (const TPendingChange& c : pending) {
        TReceivableStep s;
        s.Step = StepOf(c);
        s.Read = c.Read;
        if (s.Step == TStep::Add) {
            ReceivableColumns().Fill(s.Row, c.Values);
            // The key stays 0 when the new row brings none.
            s.Key = s.Row.Key.value_or(0);
        } else {
            // The key comes from the values as read, since those identify the stored row that
            // CheckAsRead will look for.
            s.Key = KeyIn(c.Read, "REC_CODIGO");
            for (const auto& [column, value] : c.Values) {
                // Four columns have a typed member in a change. A null in one of them falls
                // through to More, so clearing DT_PGTO stays a null and does not become day 0.
                if (column == QLatin1String("BO_RECEBIDA") && !IsNull(value)) s.Change.Recebida = value.toString();
                else if (column == QLatin1String("DT_PGTO") && !IsNull(value)) s.Change.DtPgto = DateOf(value);
                else if (column == QLatin1String("RECTO_CODIGO") && !IsNull(value))
                    s.Change.RectoCodigo = value.toInt();
                else if (column == QLatin1String("USUARIO_RECEBEU") && !IsNull(value))
                    s.Change.UsuarioRecebeu = value.toInt();
                else s.Change.More.Set(column.toLatin1().constData(), value);
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Works like Receivables, except that a change has no typed members here.
std::vector<TPayableStep> Payables(const std::vector<TPendingChange>& pending)
{
    std::vector<TPayableStep> out;
    for (const TPendingChange& c : pending) {
        TPayableStep s;
        s.Step = StepOf(c);
        s.Read = c.Read;
        if (s.Step == TStep::Add) {
            PayableColumns().Fill(s.Row, c.Values);
            s.Key = s.Row.Key.value_or(0);
        } else {
            s.Key = KeyIn(c.Read, "CD_CONTASPAGAR");
            // Nulls and values alike go into the change by column name.
            for (const auto& [column, value] : c.Values) s.Change.Set(column.toLatin1().constData(), value);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Runs the receivable steps, then the payable ones, each list in its own order, and numbers the
// payables last. An exception from a step leaves the function at once, so the caller's transaction
// must cover the whole call.
void Write(TDatabase& db, int document, const TMoney& money, bool exit, const QVariant& number)
{
    for (const TReceivableStep& s : money.Receivables) {
        switch (s.Step) {
        case TStep::Add: MoneyRows::AddReceivable(db, s.Row); break;
        case TStep::Change:
            // The check must come right before the write: it takes the lock and refuses a row that
            // differs from what was read. An added row has nothing stored to compare, so it skips
            // this.
            CheckAsRead(db, TTable::Receber, s.Key, s.Read);
            MoneyRows::ChangeReceivable(db, s.Key, s.Change);
            break;
        case TStep::Drop:
            CheckAsRead(db, TTable::Receber, s.Key, s.Read);
            MoneyRows::DeleteDroppedInstalment(db, TTable::Receber, s.Key);
            break;
        }
    }
    for (const TPayableStep& s : money.Payables) {
        switch (s.Step) {
        case TStep::Add: MoneyRows::AddPayable(db, s.Row); break;
        case TStep::Change:
            CheckAsRead(db, TTable::ParcelasPagar, s.Key, s.Read);
            // The link Row with the key aims the change at this one payable.
            MoneyRows::Change(db, {MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::Row, s.Key}, s.Change);
            break;
        case TStep::Drop:
            CheckAsRead(db, TTable::ParcelasPagar, s.Key, s.Read);
            MoneyRows::DeleteDroppedInstalment(db, TTable::ParcelasPagar, s.Key);
            break;
        }
    }
    // Without held payables the numbering is left out. It comes after the loop so that payables
    // added above are there to be numbered.
    if (!money.PayablesHeld) return;
    // Every payable of the document carries its number: an exit's own, an entry's from the supplier.
    if (exit) MoneyRows::NumberDocumentPayables(db, document, number);
    else MoneyRows::NumberEntryPayables(db, document, money.EntryNumber);
}

// Write does not call this, so a caller that wants the document's old movements gone must ask for
// it separately.
void DropOldMovements(TDatabase& db, int document) { MoneyRows::DeleteOldSaleMovements(db, document); }

} // namespace SaleDocumentMoney
