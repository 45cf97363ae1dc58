#pragma once
// Firebird datasets: the connection, SQL queries with named parameters, tables, and the
// transaction guard for operations that write several rows together.

#include "platform/data/DB.h"
#include "platform/data/FilterExpr.h"

#include <QStringList>

#include <functional>
#include <memory>

class TDatabase;
class TDatabaseEvents;
struct TStatementHandle;
namespace data {
class TStatementCache;
}
namespace fb {
class Statement;
}

// A named statement parameter with its type, so a null keeps its type.
class TParam {
public:
    explicit TParam(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    void SetDataType(TFieldType t) { type_ = t; }
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }
    bool Bound() const { return bound_; }
    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& v);

    void SetAsString(const QString& v);
    void SetAsInteger(int v);
    void SetAsLargeInt(int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(rtl::Currency v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsDate(rtl::TDateTime v);
    void SetAsTime(rtl::TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBlob(const QByteArray& v);
    void SetAsMemo(const QString& v);
    void Clear(); // null of the current type

    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    rtl::TDateTime AsDateTime() const;

    // Delphi property syntax: q.ParamByName("X").AsString = "a" is written SetAsString("a").
private:
    QString name_;
    TFieldType type_ = ftUnknown;
    QVariant value_;
    bool bound_ = false;
};

class TParams {
public:
    int Count() const { return int(items_.size()); }
    TParam& operator[](int i); // EDatabaseError outside 0..Count()-1
    TParam* FindParam(const QString& name) const;
    TParam& ParamByName(const QString& name) const; // EDatabaseError when absent
    void Clear() { items_.clear(); }
    TParam& Add(const QString& name);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

// Lines of SQL text as Parts manipulate them (Add, Clear, Text, indexed lines).
class TSQLStrings {
public:
    void Add(const QString& line);
    void Clear();
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    void SetText(const QString& text);
    int Count() const { return int(lines_.size()); }
    QString operator[](int i) const { return lines_.value(i); }
    void SetLine(int i, const QString& line);
    void Delete(int i);
    void Insert(int i, const QString& line);
    const QStringList& Lines() const { return lines_; }
    std::function<void()> OnChange;

private:
    QStringList lines_;
};

class TDatabase {
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    QString DatabaseName;     // alias; informative
    QStringList Params;       // "SERVER NAME=path|host:path|host/port:path", "USER NAME=", "PASSWORD="
    bool LoginPrompt = false; // accepted and ignored
    QString ParamValue(const QString& name) const;
    void SetParamValue(const QString& name, const QString& value);

    void Open();
    void Close();
    bool Connected() const;
    void SetConnected(bool v) { v ? Open() : Close(); }

    // A write that meets a row another station holds waits this long for it, then fails with a
    // lock conflict: the line "LOCK TIMEOUT=seconds" (1 to 60), else the default.
    static constexpr int kDefaultLockTimeoutSeconds = 3;
    int LockTimeoutSeconds() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs one statement; returns rows affected.
    int ExecSQL(const QString& sql, const QVariantList& params = {});
    // First column of the first row of a query; invalid QVariant when no row.
    QVariant QueryValue(const QString& sql, const QVariantList& params = {});
    // Runs SQL text as it is, without named-parameter rewriting (DDL, PSQL bodies).
    void ExecDirect(const QString& sql);
    // Creates the database file the parameters name (UTF8, dialect 3) and stays connected.
    // A "FORCED WRITES=OFF" line makes a scratch database that does not wait for the disk; on Open,
    // a "FORCED WRITES=ON" line turns them on for good.
    void CreateDatabase();
    // GEN_ID(name, step).
    int64_t GenId(const QString& generatorName, int64_t step = 1);

    std::function<void(TDatabase*)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // Layer internals.
    void* AttachmentHandle();                   // isc_db_handle*
    void* TransactionFor(bool& ownTransaction); // isc_tr_handle* of the explicit transaction or a new one
    // Where reads run: the explicit transaction when one is open, otherwise the connection's one
    // read-only read-committed transaction, started once and kept while connected.
    void* ReadTransaction();
    // Ends the shared read transaction (outside an explicit one), so that DDL finds no table of
    // this connection in use; the next read starts it again.
    void EndReadTransaction();
    void EndOwnTransaction(void* tr, bool commit);
    QString ConnectionString() const;
    QString UserName() const;
    QString Password() const;
    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);
    // Savepoints of the open transaction, named by the mark SetSavepoint returns. Rolling back to
    // one undoes what followed it and releases it; a release keeps the work for the enclosing level.
    uint64_t SetSavepoint();
    void ReleaseSavepoint(uint64_t mark);
    void RollbackToSavepoint(uint64_t mark);
    bool HasSavepoint(uint64_t mark) const;
    // Statements and key lists kept prepared on this connection (StatementCache.h).
    data::TStatementCache& Statements();
    uint64_t NewestSavepointMark() const; // of every savepoint set so far; marks only grow

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class TDBDataSet : public TDataSet {
public:
    TDatabase* Database() const { return database_; }
    void SetDatabase(TDatabase* db);
    ~TDBDataSet() override;
    TUpdateMode UpdateMode = upWhereAll;

protected:
    bool DoWritesInOpenTransaction(uint64_t& mark) const override;
    TDatabase* database_ = nullptr;
};

class TQuery : public TDBDataSet {
public:
    TQuery();
    explicit TQuery(TDatabase* db);
    ~TQuery() override;

    TSQLStrings SQL;
    TParams& Params(); // parses the SQL first, as ParamByName does
    TParam& ParamByName(const QString& name);
    int ParamCount();

    bool RequestLive = false;
    bool UniDirectional = false; // forward only: no row kept behind the current one

    // Reading in pages along the first key of the ordering, for a listing the engine would
    // otherwise join and sort whole before its first row. SQL holds kPageRange where the page's
    // range of Key goes (after a WHERE, as " AND ..."); each page is the rows whose key lies past
    // the last page's and up to the key of the Rows-th row after it, which Keys finds through
    // the key's index: its text selects Key with the listing's filter and the same parameters,
    // holds kPageRange where the lower end goes, and orders by Key. The rows come out in the
    // listing's order when that order starts with Key ascending (nulls first, as the engine sorts
    // them); a page is longer than Rows when its last key is shared. Read-only; set before Open.
    // Empty Key: the one statement, as ever.
    struct TKeyPages {
        QString Key, Keys;
        int Rows = 64;
    };
    static const QString kPageRange;
    TKeyPages KeyPages;

    void ExecSQL();
    void Prepare();
    void Unprepare();
    bool Prepared() const;
    int RowsAffected() const { return rowsAffected_; }
    // Base table of a live query (from the columns' relation).
    QString UpdateTableName() const { return baseTable_; }

    // MasterSource: parameters named after the master's fields follow the master's scroll.
    TDataSource* DataSource() const { return masterSource_; }
    void SetDataSource(TDataSource* ds);

protected:
    void DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows) override;
    bool DoFetch(data::RowStore& rows, int max) override;
    void* DoCursorTransaction() const override;
    void DoClose() override;
    bool DoCanModify() const override;
    void DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues,
                       std::vector<QVariant>& newValues) override;
    uint64_t DoStartApply() override;
    void DoCommitApply() override;
    void DoRollbackApply() override;

private:
    void SqlChanged();
    struct TPaging;
    std::unique_ptr<TPaging> paging_;
    void OpenPaged(std::vector<ColumnInfo>& columns, data::RowStore& rows);
    fb::Statement& NextPage(void* tr);
    fb::Statement& PagedStatement(const QString& sql);
    void DoNewRecord() override;
    QStringList LinkedColumns(const QStringList& params) const;
    void* cursorTr_ = nullptr; // transaction of the open cursor
    void EnsureParsed();
    void EnsurePrepared();
    friend class TTable;
    friend struct TQueryMasterLink;

    TParams params_;
    bool parsed_ = false;
    QString positionalSql_;
    QStringList paramOrder_; // parameter name for each '?'
    std::unique_ptr<TStatementHandle> stmt_;
    int rowsAffected_ = -1;
    QString baseTable_;
    QStringList baseKey_;
    void* applyTr_ = nullptr;
    bool applyOwnTr_ = false;
    // The statement of the last record written in this apply, prepared once for the records after
    // it that need the same text (the rows of one detail usually do).
    std::unique_ptr<TStatementHandle> applyStmt_;
    QString applyStmtSql_;
    uint64_t applyMark_ = 0;
    TDataSource* masterSource_ = nullptr;
    std::unique_ptr<TDataLink> masterLink_;
    QVariantList lastMasterValues_;
    TDataSet* applyFields_ = nullptr; // dataset whose fields describe the record being written
    void MasterChanged();
};

class TTable : public TDBDataSet {
public:
    TTable();
    explicit TTable(TDatabase* db);
    ~TTable() override;

    QString TableName;
    QString IndexFieldNames; // ';'-separated order
    QString IndexName;       // an index name of the table; its columns give the order
    bool ReadOnly = false;

    TDataSource* MasterSource() const { return masterSource_; }
    void SetMasterSource(TDataSource* ds);
    QString MasterFields; // master field names, ';'-separated, matched in order to IndexFieldNames

    // Range on the leading index fields (inclusive); CancelRange removes it.
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);
    void CancelRange();
    bool FindKey(const QVariantList& keyValues);
    void EmptyTable();

protected:
    void DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows) override;
    bool DoFetch(data::RowStore& rows, int max) override;
    void* DoCursorTransaction() const override;
    void DoClose() override;
    bool DoCanModify() const override;
    void DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues,
                       std::vector<QVariant>& newValues) override;
    uint64_t DoStartApply() override;
    void DoCommitApply() override;
    void DoRollbackApply() override;
    bool DoFilterChanged() override;
    void DoNewRecord() override;

private:
    friend struct TTableMasterLink;
    // The server's part of the filter, its parameters numbered from `first`.
    QString PushedFilter(QVariantList& values, int first);
    const data::FilterExpr::SqlColumn* FilterColumn(const QString& name) const;
    std::vector<data::FilterExpr::SqlColumn> filterColumns_; // of filterColumnsTable_
    QString filterColumnsTable_;
    QString pushedWhere_; // of the open cursor
    QVariantList pushedValues_;
    int pushedFirst_ = 0;
    QStringList OrderFields() const;
    void MasterChanged();
    std::unique_ptr<TQuery> query_;
    TDataSource* masterSource_ = nullptr;
    std::unique_ptr<TDataLink> masterLink_;
    bool ranged_ = false;
    QVariantList rangeStart_, rangeEnd_;
    QVariantList lastMasterValues_;
};

// Groups several writes: starts a transaction, commits on Commit(), rolls back in the destructor
// otherwise. Inside a transaction already open it sets a savepoint instead: Commit() keeps its work
// for the enclosing transaction, the destructor rolls back to the savepoint.
class TTransactionGuard {
public:
    TTransactionGuard(TDatabase* db, QString name);
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;
    void Commit();
    const QString& Name() const { return name_; }

private:
    TDatabase* db_;
    QString name_;
    bool owner_ = false;
    bool done_ = false;
    uint64_t savepoint_ = 0;
};
