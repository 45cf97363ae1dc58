/*
 * Changes stored instalments in PARCELAS_PAGAR on behalf of the payables console. The batch, due
 * date and receipt writes share one pattern: inside data::RunWithLockRetry they lock and read
 * again every row through LeAgora, throw when a row fails its check, and only then write through
 * MoneyRows::ChangePayables. How strict the check is depends on the operation, from the row merely
 * existing to every column being unchanged. Marca adds the audit columns to the same update as the
 * data.
 */
#include "finance/payables/AlteraPagarRules.h"

#include "finance/payables/cadBaixaPagarRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

namespace AlteraPagarRules {

namespace {

const QString kAlterada = cadBaixaPagarRules::kContaAlterada;

// Dates compare by their moment, numbers by their value, texts as stored.
bool Igual(const QVariant& a, const QVariant& b)
{
    // Null equals only null, so an empty column and a stored 0 count as different.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate ||
        b.typeId() == QMetaType::QDate)
        return a.toDateTime() == b.toDateTime();
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    // Values held as text are kept out of the numeric comparison: the invoice numbers "007" and
    // "7" differ, while the integer 7 equals the double 7.0.
    if (na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) return da == db;
    return a.toString() == b.toString();
}

TParcela LeAgora(TDatabase& db, int chave, bool travar)
{
    // The lock comes before the SELECT; taken afterwards, another session could change the row
    // between the read and the write.
    if (travar) MoneyRows::LockRow(db, MoneyRows::TTable::ParcelasPagar, chave);
    QStringList cols;
    for (TCampo c : Campos()) cols << QLatin1String(Coluna(c));
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral(
            "SELECT %1, BO_RECEBIDA, USUARIO_EXCLUIU, PGTO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = :pChave")
            .arg(cols.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chave);
    q.Open();
    TParcela p;
    p.Chave = chave;
    // A missing row returns with Valores empty. A row that was found has an entry for each column,
    // null ones included, so an empty map is how the callers recognise a row that is gone.
    if (q.IsEmpty()) return p;
    for (TCampo c : Campos()) {
        TField* f = q.FieldByName(QLatin1String(Coluna(c)));
        p.Valores.insert(c, f->IsNull() ? QVariant() : f->Value());
    }
    p.Paga = q.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString().trimmed() == QLatin1String("S");
    p.Excluida = !q.FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull();
    p.PgtoCodigo = q.FieldByName(QStringLiteral("PGTO_CODIGO"))->IsNull()
                       ? 0
                       : q.FieldByName(QStringLiteral("PGTO_CODIGO"))->AsInteger();
    return p;
}

bool ComoListada(const TParcela& agora, const TLinha& vista)
{
    // Compares the key, the state and the payment code; the column values are left to ComoLida. A
    // null payment code is read as 0, and std::max brings a negative listed code such as -1 to the
    // same 0.
    return agora.Chave == vista.Chave && !agora.Valores.isEmpty() && agora.Paga == vista.Paga &&
           agora.Excluida == vista.Excluida && agora.PgtoCodigo == std::max(vista.PgtoCodigo, 0);
}

bool ComoLida(const TParcela& agora, const TParcela& lida)
{
    if (agora.Paga != lida.Paga || agora.Excluida != lida.Excluida || agora.PgtoCodigo != lida.PgtoCodigo) return false;
    for (TCampo c : Campos())
        if (!Igual(agora.Valores.value(c), lida.Valores.value(c))) return false;
    return true;
}

void Marca(MoneyRows::TColumns& set, const TOperador& op, const QString& login)
{
    set.Set("USUARIO_AUTORIZOU", op.Autorizou);
    // Without a login the column is left out of the update and keeps its stored value.
    if (!login.isEmpty()) set.Set("DS_USUARIO_A", login);
}

} // namespace

const QList<TCampo>& Campos()
{
    // This list drives the SELECT, the comparison with the earlier read and the shared values. A
    // new TCampo needs an entry here and a name in Coluna, or it would be neither read nor
    // checked.
    static const QList<TCampo> all = {
        TCampo::DtConta,      TCampo::DtVencimento, TCampo::Nf,          TCampo::NrParcela, TCampo::VlrParcela,
        TCampo::Descricao,    TCampo::Cliente,      TCampo::Funcionario, TCampo::Setor,     TCampo::Veiculo,
        TCampo::Departamento, TCampo::Orcamento,    TCampo::PlanoContas, TCampo::Moeda};
    return all;
}

const char* Coluna(TCampo c)
{
    switch (c) {
    case TCampo::DtConta: return "DT_CONTAPAGAR";
    case TCampo::DtVencimento: return "DT_VENCIMENTO";
    case TCampo::Nf: return "NF";
    case TCampo::NrParcela: return "NR_PARCELA";
    case TCampo::VlrParcela: return "VLR_PARCELA";
    case TCampo::Descricao: return "DESCRICAO";
    case TCampo::Cliente: return "COD_CLIENTE";
    case TCampo::Funcionario: return "COD_FUNCIONARIO";
    case TCampo::Setor: return "COD_SETOR";
    case TCampo::Veiculo: return "VEIC_CODIGO";
    case TCampo::Departamento: return "COD_DEPARTAMENTO";
    case TCampo::Orcamento: return "BO_ORCAMENTO";
    case TCampo::PlanoContas: return "PLANOCONTAS_CODIGO";
    case TCampo::Moeda: return "MOEDA_ID";
    }
    return "";
}

// Reads without a lock, so the row may change afterwards; Aplica compares this copy with a locked
// read before it writes.
TParcela Le(TDatabase& db, int chave) { return LeAgora(db, chave, false); }

QMap<TCampo, QVariant> Comuns(const QList<TParcela>& rows)
{
    QMap<TCampo, QVariant> out;
    if (rows.isEmpty()) return out;
    for (TCampo c : Campos()) {
        // The first row is the reference: 100, 100 and 120 give null, 100 and 100 give 100. Null
        // also results when all rows are empty, so the two cases look alike to the caller.
        QVariant v = rows.first().Valores.value(c);
        for (const TParcela& r : rows)
            if (!Igual(r.Valores.value(c), v)) {
                v = QVariant();
                break;
            }
        out.insert(c, v);
    }
    return out;
}

int Aplica(TDatabase& db, const QList<TAlvo>& rows, const QMap<TCampo, QVariant>& novos, const TOperador& op,
           const QString& login)
{
    if (novos.isEmpty() || rows.isEmpty()) return 0;
    int feitas = 0;
    data::RunWithLockRetry(db, QStringLiteral("alteração de contas a pagar"), kAlterada, [&] {
        // The body may run again after a lock conflict. Without the reset, three rows counted in
        // an attempt that was rolled back would be added to the next three and reported as six.
        feitas = 0;
        // Every row is checked before the first is written.
        for (const TAlvo& a : rows) {
            const TParcela agora = LeAgora(db, a.Vista.Chave, true);
            if (!ComoListada(agora, a.Vista) || !ComoLida(agora, a.Lida)) throw rtl::Exception(kAlterada);
            if (!agora.Paga && !agora.Excluida) continue;
            // Only a real difference is refused: a marked value of 150 over a stored 150 passes,
            // 160 does not. The other columns may still be changed on settled or deleted rows.
            for (TCampo c : {TCampo::VlrParcela, TCampo::Moeda, TCampo::NrParcela})
                if (novos.contains(c) && !Igual(novos.value(c), agora.Valores.value(c)))
                    throw rtl::Exception(kValoresPagas);
        }
        for (const TAlvo& a : rows) {
            MoneyRows::TColumns set;
            for (auto it = novos.cbegin(); it != novos.cend(); ++it) set.Set(Coluna(it.key()), it.value());
            Marca(set, op, login);
            feitas += MoneyRows::ChangePayables(db, MoneyRows::TPayables::Instalment, a.Vista.Chave, set);
        }
    });
    return feitas;
}

void AlteraVencimento(TDatabase& db, const TLinha& row, rtl::TDateTime vencimento, const TOperador& op,
                      const QString& login)
{
    data::RunWithLockRetry(db, QStringLiteral("alteração de vencimento"), kAlterada, [&] {
        if (!ComoListada(LeAgora(db, row.Chave, true), row)) throw rtl::Exception(kAlterada);
        MoneyRows::TColumns set;
        // The time of day is cut before storing, so 14/03 18:30 is written as 14/03 00:00.
        set.Set("DT_VENCIMENTO", rtl::DateTimeToQDateTime(rtl::DateOf(vencimento)));
        Marca(set, op, login);
        MoneyRows::ChangePayables(db, MoneyRows::TPayables::Instalment, row.Chave, set);
    });
}

void GravaRecibo(TDatabase& db, const QList<TLinha>& rows, int numero, const TOperador* op)
{
    if (rows.isEmpty()) return;
    data::RunWithLockRetry(db, QStringLiteral("recibo de contas a pagar"), kAlterada, [&] {
        // Only the existence of each row is required here; its state and values may have changed
        // since it was listed.
        for (const TLinha& r : rows)
            if (LeAgora(db, r.Chave, true).Valores.isEmpty()) throw rtl::Exception(kAlterada);
        for (const TLinha& r : rows) {
            MoneyRows::TColumns set;
            // A number of 0 or below is stored as null, which clears the receipt.
            set.Set("NR_RECIBO", numero > 0 ? QVariant(numero) : QVariant());
            if (op) Marca(set, *op, QString());
            MoneyRows::ChangePayables(db, MoneyRows::TPayables::Instalment, r.Chave, set);
        }
    });
}

void Audita(TDatabase& db, const TOperador& op, const QString& login, MoneyRows::TPayables rows, int key)
{
    // Writes the marks alone, with no read, check or retry of its own; `rows` decides what kind of
    // key `key` is.
    MoneyRows::TColumns set;
    Marca(set, op, login);
    MoneyRows::ChangePayables(db, rows, key, set);
}

} // namespace AlteraPagarRules
