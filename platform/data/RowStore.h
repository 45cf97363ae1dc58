#pragma once
// Rows a dataset read from the server, packed (not a public header).
//
// Each row is one piece of a chunk: a null bit per column, a fixed slot per column (integers,
// floats, dates and times as the engine sends them, NUMERIC/DECIMAL as the unscaled integer, for
// text and bytes the end of the value in the row), then the text and byte values one after the
// other, text in UTF-8. A row is one copy from the engine's buffer: no object per row or value.
// QVariants are built only when a value is read, and they are the same the engine's value
// converted one by one would give (fb::Statement::GetValue).
//
// Rows are named by an id, the order in which they were read; ids are also handed out for
// records that have no stored row (inserted by the user), so the ids of a dataset are its
// records' fetch order.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace data {

class RowStore {
public:
    enum Kind : uint8_t {
        kNone,     // a type the layer does not read: always null
        kInt32,    // SMALLINT, INTEGER: int
        kInt64,    // BIGINT: qlonglong
        kScaled32, // NUMERIC/DECIMAL on SMALLINT or INTEGER: double
        kScaled64, // NUMERIC/DECIMAL on BIGINT: double
        kFloat32,  // FLOAT: double
        kFloat64,  // DOUBLE PRECISION: double
        kDate,     // DATE: TDateTime
        kTime,     // TIME: TDateTime
        kStamp,    // TIMESTAMP: TDateTime
        kBool,     // BOOLEAN: bool
        kText,     // CHAR (blanks at the end dropped), VARCHAR, text BLOB: QString
        kBytes,    // OCTETS text, binary BLOB: QByteArray
    };
    struct Column {
        Kind kind = kNone;
        int scale = 0; // decimals of kScaled32 / kScaled64
    };

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Sets the columns and drops every row.
    void SetColumns(std::vector<Column> columns);
    const std::vector<Column>& Columns() const { return columns_; }
    // Drops every row; the columns stay and ids start again at 0.
    void Clear();

    // Ids handed out so far (rows stored and ids without a row).
    uint32_t Count() const { return base_ + uint32_t(rows_.size()); }
    bool Stored(uint32_t id) const { return id >= base_ && id < Count() && rows_[id - base_]; }
    // An id without a stored row.
    uint32_t AddEmpty()
    {
        rows_.push_back(nullptr);
        return Count() - 1;
    }

    // Writes one row. The writer must be given every column in order, each value once.
    class Writer {
    public:
        void Null(int c)
        {
            row_[c >> 3] = char(row_[c >> 3] | (1 << (c & 7)));
            if (IsVar(s_->columns_[size_t(c)].kind)) PutEnd(c);
        }
        void Int32(int c, int32_t v) { std::memcpy(row_ + s_->offset_[size_t(c)], &v, 4); }
        void Int64(int c, int64_t v) { std::memcpy(row_ + s_->offset_[size_t(c)], &v, 8); }
        void Float32(int c, float v) { std::memcpy(row_ + s_->offset_[size_t(c)], &v, 4); }
        void Float64(int c, double v) { std::memcpy(row_ + s_->offset_[size_t(c)], &v, 8); }
        void Bool(int c, bool v) { row_[s_->offset_[size_t(c)]] = v ? 1 : 0; }
        // The bytes of a text or bytes value.
        void Var(int c, const char* p, size_t n)
        {
            if (n) std::memcpy(var_, p, n);
            var_ += n;
            PutEnd(c);
        }

    private:
        friend class RowStore;
        Writer(const RowStore* s, char* row) : s_(s), row_(row), var_(row + s->fixed_) {}
        void PutEnd(int c)
        {
            const auto end = uint32_t(var_ - row_);
            std::memcpy(row_ + s_->offset_[size_t(c)], &end, 4);
        }
        const RowStore* s_;
        char* row_;
        char* var_;
    };
    // A new row with room for `varBytes` bytes of text and byte values; its id is Count() - 1.
    Writer Append(size_t varBytes);

    bool IsNull(uint32_t id, int c) const
    {
        const char* r = rows_[id - base_];
        return !r || (r[c >> 3] >> (c & 7) & 1) != 0;
    }
    QVariant Value(uint32_t id, int c) const;
    std::vector<QVariant> Values(uint32_t id) const;
    // A non-null value without a QVariant: Whole of kInt32 / kInt64, Number of the numeric and
    // date kinds (as Value gives it), Text of kText.
    Kind KindOf(int c) const { return columns_[size_t(c)].kind; }
    static bool IsWhole(Kind k) { return k == kInt32 || k == kInt64; }
    static bool IsNumber(Kind k) { return k >= kInt32 && k <= kStamp; }
    int64_t Whole(uint32_t id, int c) const;
    double Number(uint32_t id, int c) const;
    // The stored integer of kScaled32 / kScaled64, its value times 10^scale.
    int64_t ScaledRaw(uint32_t id, int c) const;
    int ScaleOf(int c) const { return columns_[size_t(c)].scale; }
    QString Text(uint32_t id, int c) const;

    // Rows with ids below `id` are read no more (forward-only reading): the chunks that hold only
    // such rows are freed.
    void ReleaseBelow(uint32_t id);
    // Bytes of the chunks held and of the row index.
    size_t BytesHeld() const;

    static bool IsVar(Kind k) { return k == kText || k == kBytes; }

private:
    char* Allocate(size_t n);

    std::vector<Column> columns_;
    std::vector<uint32_t> offset_; // of each column's slot in the row
    std::vector<int> previousVar_; // the text or bytes column before each one; -1: none
    uint32_t fixed_ = 0;           // null bits and slots: where the values of variable size start
    uint32_t bitmap_ = 0;

    struct Free {
        size_t size; // as allocated: the largest chunks are mapped on their own
        void operator()(char* p) const;
    };
    struct Chunk {
        std::unique_ptr<char, Free> data;
        size_t size = 0;
        size_t used = 0;
        uint32_t lastId = 0; // of the last row in it
    };
    std::deque<Chunk> chunks_;
    size_t nextChunk_ = 0;
    std::vector<const char*> rows_; // by id - base_; nullptr: an id without a row
    uint32_t base_ = 0;             // ids below it were released
};

} // namespace data
