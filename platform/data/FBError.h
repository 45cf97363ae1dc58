#pragma once
// A Firebird error as an exception: SQL code, the first GDS code and the database's own message,
// with the checks callers make to turn known errors into their messages.

#include "platform/data/DB.h"

#include <vector>

class EFirebirdError : public EDatabaseError {
public:
    EFirebirdError(QString message, int sqlCode, long gdsCode, std::vector<long> gdsCodes = {});

    int SqlCode() const { return sqlCode_; }
    long GdsCode() const { return gdsCode_; }
    const std::vector<long>& GdsCodes() const { return gdsCodes_; }
    bool HasGdsCode(long code) const;

    bool IsNotNullViolation() const;
    bool IsUpdateConflict() const; // lock conflict, or the row changed or vanished since it was read
    bool IsCorruptDatabase() const;
    bool IsUniqueViolation() const;
    bool IsForeignKeyViolation() const;
    bool IsConnectionError() const; // wrong path, server down, bad login

private:
    int sqlCode_;
    long gdsCode_;
    std::vector<long> gdsCodes_;
};

// The layer's own "row changed or gone since read" error of a live dataset.
class EUpdateConflict : public EFirebirdError {
public:
    explicit EUpdateConflict(QString message);
};

namespace data {

// Prepares the embedded engine's root folder (Classic mode, shared by every process using the
// same data root) and points the client library at it. Called by TDatabase before the first
// attachment; an already set FIREBIRD variable is left alone.
void PrepareEmbeddedEngine();
// Makes `root` the engine root (creating it); for tests and tools that use a private data root.
void UseEngineRoot(const QString& root);

} // namespace data
