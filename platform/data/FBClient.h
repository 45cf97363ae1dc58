#pragma once
// Thin wrapper of the Firebird client's classic API used by the datasets (not a public header).

#include "platform/data/DB.h"
#include "platform/data/RowStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

namespace fb {

using DbHandle = unsigned int; // isc_db_handle
using TrHandle = unsigned int; // isc_tr_handle

// Throws EFirebirdError when status holds an error.
void Check(const intptr_t* status, const char* context = nullptr);

struct Column {
    QString name;     // alias
    QString relation; // base table, empty for expressions
    QString origin;   // base column
    short sqltype = 0;
    short subtype = 0;
    short scale = 0;
    short length = 0;
    TFieldType fieldType = ftUnknown;
    int size = 0; // characters of a string column
};

// One prepared statement on an attachment; executes in any transaction.
class Statement {
public:
    Statement(DbHandle* db, TrHandle* tr, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int ParamCount() const { return int(inTypes_.size()); }
    const std::vector<Column>& Columns() const { return columns_; }
    bool IsSelect() const { return type_ == 1 || type_ == 12; }
    bool IsPlainSelect() const { return type_ == 1; } // no FOR UPDATE / WITH LOCK
    bool IsDdl() const;                               // changes the schema
    bool CursorOpen() const { return cursorOpen_; }
    bool HasOutputRow() const { return !columns_.empty(); }

    // Binds and runs; names (one per parameter, optional) are what errors about a value call it.
    // For selects, Fetch then returns rows until false. Every value is checked before anything
    // runs: a number out of its column's range, NaN, a text too long or not valid UTF-8 is
    // refused with EDatabaseError, never stored changed.
    void Execute(TrHandle* tr, const QVariantList& params, const QStringList& names = {});
    bool Fetch(TrHandle* tr, std::vector<QVariant>& row);
    // A select of at most one row run, read and closed in one call: false when there is no row.
    // More than one row is an error of the engine.
    bool ExecuteSingleton(TrHandle* tr, const QVariantList& params, std::vector<QVariant>& row);
    // How the columns are kept in a row store, and the next row (false when none is left) or the
    // output row of an EXECUTE PROCEDURE written into it: the same values GetValue gives, packed.
    const std::vector<data::RowStore::Column>& StoreColumns() const { return storeColumns_; }
    bool FetchInto(TrHandle* tr, data::RowStore& rows);
    void StoreRow(TrHandle* tr, data::RowStore& rows);
    bool FetchRaw();
    bool IsNull(int col) const;
    int64_t GetInt64(int col) const; // integer columns (unscaled raw value)
    double GetDouble(int col) const;
    QString GetString(int col) const;
    QVariant GetValue(TrHandle* tr, int col) const; // blobs are read in the executing transaction
    void CloseCursor();
    int RowsAffected();
    // Output values of an EXECUTE PROCEDURE / RETURNING statement after Execute.
    const std::vector<QVariant>& Returned() const { return returned_; }

private:
    void Release();
    void Describe();
    void BindParam(TrHandle* tr, int i, const QVariant& v, std::vector<QByteArray>& keep);
    QString ParamName(int i) const;
    void ReadPrecisions(TrHandle* tr, const QString& sql);

    DbHandle* db_;
    unsigned int stmt_ = 0;
    int type_ = 0;
    void* in_ = nullptr;  // XSQLDA*
    void* out_ = nullptr; // XSQLDA*
    std::vector<char> outBuf_;
    std::vector<char> inBuf_;
    struct Described {
        short sqltype, sqllen, sqlscale, sqlsubtype;
    };
    std::vector<short> inTypes_;
    std::vector<Described> inDescribed_; // what the server described, restored before each binding
    std::vector<int> inPrecision_;       // digits of the column a decimal parameter is written to, 0 when unknown
    QStringList inTarget_;               // that column's name
    std::vector<Column> columns_;
    std::vector<data::RowStore::Column> storeColumns_;
    std::vector<uint32_t> varLength_; // of each value of the row being stored
    std::vector<QByteArray> blobs_;   // blob contents of the row being stored
    std::vector<QVariant> returned_;
    bool cursorOpen_ = false;
    bool singleton_ = false;
    TrHandle* execTr_ = nullptr; // transaction of the last Execute, while its results are read
    QStringList names_;
    QString sql_; // its text, for a recorder
};

// Attach / detach and transactions.
// User, password and role go into the attachment's parameter block with their real lengths;
// one too long for it is refused (EDatabaseError), never cut. forceWritesOn turns the database's
// forced writes on for good (a database filled without them, then made safe).
void Attach(DbHandle* db, const QString& connection, const QString& user, const QString& password,
            const QString& role = QString(), bool forceWritesOn = false);
void Detach(DbHandle* db);
// forcedWrites false: the engine does not wait for the disk on each commit (scratch databases).
void CreateDatabase(DbHandle* db, const QString& connection, const QString& user, const QString& password,
                    bool forcedWrites = true);
void Start(TrHandle* tr, DbHandle* db, int lockTimeoutSeconds);
// Read-only, read-committed (record versions, no wait): the engine starts it pre-committed, so
// however long it stays open it holds back neither the oldest interesting nor the oldest active
// transaction, and garbage collection goes on.
void StartReadOnly(TrHandle* tr, DbHandle* db);
void Commit(TrHandle* tr);
void Rollback(TrHandle* tr);
void RollbackQuietly(TrHandle* tr);
// A statement without parameters or result (a savepoint) in one engine call, prepared by none.
void ExecuteImmediate(DbHandle* db, TrHandle* tr, const QString& sql);

// The engine keeps a NUMERIC or DECIMAL in an integer wider than its declared digits; the
// declared precision of each column written through a parameter is read once per table and
// attachment, and forgotten when the schema changes or the attachment ends.
void ForgetPrecisions(DbHandle* db);

// Calls made to the engine by this process, for measuring a route.
uint64_t EngineCalls();
// Every statement run on any connection, with its values, told to a recorder (the benchmarks
// that run a routine's statements again on the client interface alone); null stops it.
using TStatementRecorder = std::function<void(const QString& sql, const QVariantList& params)>;
void SetStatementRecorder(TStatementRecorder recorder);

// TDateTime <-> Firebird dates.
int ToIscDate(double dt);
unsigned ToIscTime(double dt);
double FromIsc(int date, unsigned time);

} // namespace fb
