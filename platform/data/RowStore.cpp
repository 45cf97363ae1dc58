/*
 * Packs the rows of a dataset into growing chunks of memory and reads single values back out of
 * them. SetColumns lays out the row and must run before the first Append, which reserves one
 * contiguous block and hands it to a Writer. Readers reach a row through rows_[id - base_] and a
 * value through offset_, relying on the Writer having filled the columns. A written row stays
 * where it is, so the index can hold plain pointers into the chunks.
 */
#include "platform/data/RowStore.h"

#include "platform/data/FBClient.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace data {

namespace {

// The first chunk is small, so that a dataset of a few rows holds little; each further one is
// twice the last up to the largest, which is one huge page of the processor: a large result then
// takes one page fault per 2 MiB instead of one per 4 KiB.
constexpr size_t kFirstChunk = 4096;
constexpr size_t kLargestChunk = size_t(2) << 20;

// The chunks of the largest size are mapped on their own, aligned to the huge page, and given
// back to the system when freed.
char* NewChunk(size_t size)
{
    if (size != kLargestChunk) return static_cast<char*>(std::malloc(size));
    // Twice the size is mapped so that an aligned 2 MiB block fits wherever the mapping starts.
    // With start at 3 MiB, aligned is 4 MiB, and the 1 MiB before it and the 1 MiB from 6 MiB on
    // are unmapped.
    void* p = mmap(nullptr, 2 * kLargestChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kLargestChunk - 1) & ~uintptr_t(kLargestChunk - 1);
    if (aligned > start) munmap(p, aligned - start);
    if (const uintptr_t tail = start + 2 * kLargestChunk - (aligned + kLargestChunk))
        munmap(reinterpret_cast<void*>(aligned + kLargestChunk), tail);
    madvise(reinterpret_cast<void*>(aligned), kLargestChunk, MADV_HUGEPAGE); // advice only
    return reinterpret_cast<char*>(aligned);
}

int64_t PowerOf10(int n)
{
    int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

template <class T> T Load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

void RowStore::Free::operator()(char* p) const
{
    // Tests the size just as NewChunk does: memory from mmap must not reach free, nor memory from
    // malloc munmap.
    if (size == kLargestChunk) munmap(p, size);
    else std::free(p);
}

void RowStore::SetColumns(std::vector<Column> columns)
{
    columns_ = std::move(columns);
    const size_t n = columns_.size();
    bitmap_ = uint32_t((n + 7) / 8);
    offset_.assign(n, 0);
    previousVar_.assign(n, -1);
    // For kInt32, kText, kBool, kText the bitmap takes 1 byte, the slots start at 1, 5, 9 and 10,
    // fixed_ is 14 and previousVar_ is -1, -1, 1, 1. Slots are not aligned, which is why Load
    // copies the bytes.
    uint32_t at = bitmap_;
    int lastVar = -1;
    for (size_t c = 0; c < n; ++c) {
        offset_[c] = at;
        previousVar_[c] = lastVar;
        switch (columns_[c].kind) {
        case kNone: break;
        case kBool: at += 1; break;
        case kInt32:
        case kScaled32:
        case kFloat32:
        case kDate:
        case kTime:
        case kText:
        case kBytes: at += 4; break;
        case kInt64:
        case kScaled64:
        case kFloat64:
        case kStamp: at += 8; break;
        }
        if (IsVar(columns_[c].kind)) lastVar = int(c);
    }
    fixed_ = at;
    Clear();
}

void RowStore::Clear()
{
    chunks_.clear();
    rows_.clear();
    rows_.shrink_to_fit();
    base_ = 0;
    nextChunk_ = kFirstChunk;
}

char* RowStore::Allocate(size_t n)
{
    // A row never spans two chunks: a rest too short for it stays unused, and a row larger than
    // nextChunk_ gets a chunk of its own size.
    if (chunks_.empty() || chunks_.back().size - chunks_.back().used < n) {
        Chunk c;
        c.size = std::max(n, nextChunk_);
        c.data = std::unique_ptr<char, Free>(NewChunk(c.size), Free{c.size});
        if (!c.data) throw std::bad_alloc();
        nextChunk_ = std::min(kLargestChunk, nextChunk_ * 2);
        chunks_.push_back(std::move(c));
    }
    Chunk& c = chunks_.back();
    char* p = c.data.get() + c.used;
    c.used += n;
    return p;
}

RowStore::Writer RowStore::Append(size_t varBytes)
{
    char* row = Allocate(fixed_ + varBytes);
    // Only the null bits are zeroed. A slot is undefined until the Writer sets it, so a value is
    // checked for null before its slot is read.
    std::memset(row, 0, bitmap_);
    rows_.push_back(row);
    chunks_.back().lastId = Count() - 1;
    return Writer(this, row);
}

int64_t RowStore::Whole(uint32_t id, int c) const
{
    const char* p = rows_[id - base_] + offset_[size_t(c)];
    return columns_[size_t(c)].kind == kInt32 ? Load<int32_t>(p) : Load<int64_t>(p);
}

int64_t RowStore::ScaledRaw(uint32_t id, int c) const
{
    const char* p = rows_[id - base_] + offset_[size_t(c)];
    return columns_[size_t(c)].kind == kScaled32 ? Load<int32_t>(p) : Load<int64_t>(p);
}

double RowStore::Number(uint32_t id, int c) const
{
    const Column& col = columns_[size_t(c)];
    const char* p = rows_[id - base_] + offset_[size_t(c)];
    switch (col.kind) {
    case kInt32: return Load<int32_t>(p);
    case kInt64: return double(Load<int64_t>(p));
    // A raw 12345 with scale 2 gives 123.45.
    case kScaled32: return double(Load<int32_t>(p)) / double(PowerOf10(col.scale));
    case kScaled64: return double(Load<int64_t>(p)) / double(PowerOf10(col.scale));
    case kFloat32: return double(Load<float>(p));
    case kFloat64: return Load<double>(p);
    case kDate: return fb::FromIsc(Load<int32_t>(p), 0);
    case kTime: return fb::FromIsc(15018, Load<uint32_t>(p));
    case kStamp: return fb::FromIsc(Load<int32_t>(p), Load<uint32_t>(p + 4));
    default: return 0;
    }
}

QString RowStore::Text(uint32_t id, int c) const
{
    const char* r = rows_[id - base_];
    const int before = previousVar_[size_t(c)];
    // A value starts where the text or bytes column before it ended, or at fixed_ for the first.
    // Nulls keep this chain intact because Writer::Null stores an end too.
    const uint32_t begin = before < 0 ? fixed_ : Load<uint32_t>(r + offset_[size_t(before)]);
    const uint32_t end = Load<uint32_t>(r + offset_[size_t(c)]);
    return QString::fromUtf8(r + begin, qsizetype(end - begin));
}

QVariant RowStore::Value(uint32_t id, int c) const
{
    const char* r = rows_[id - base_];
    if (!r || (r[c >> 3] >> (c & 7) & 1)) return QVariant();
    const Kind kind = columns_[size_t(c)].kind;
    switch (kind) {
    case kNone: return QVariant();
    case kInt32: return int(Whole(id, c));
    case kInt64: return qlonglong(Whole(id, c));
    case kBool: return r[offset_[size_t(c)]] != 0;
    case kText: return Text(id, c);
    case kBytes: {
        const int before = previousVar_[size_t(c)];
        const uint32_t begin = before < 0 ? fixed_ : Load<uint32_t>(r + offset_[size_t(before)]);
        const uint32_t end = Load<uint32_t>(r + offset_[size_t(c)]);
        return QByteArray(r + begin, qsizetype(end - begin));
    }
    default: return Number(id, c);
    }
}

std::vector<QVariant> RowStore::Values(uint32_t id) const
{
    std::vector<QVariant> out(columns_.size());
    for (size_t c = 0; c < out.size(); ++c) out[c] = Value(id, int(c));
    return out;
}

void RowStore::ReleaseBelow(uint32_t id)
{
    // The last chunk is still being filled.
    while (chunks_.size() > 1 && chunks_.front().lastId < id) chunks_.pop_front();
    // The index drops its front once that is most of it.
    const uint32_t drop = std::min(id, Count()) - base_;
    // More than half the index must go, so the erase moves fewer pointers than it drops: of 10000
    // entries with base_ 0, an id of 6000 drops 6000 and moves 4000.
    if (drop > 4096 && drop > rows_.size() / 2) {
        rows_.erase(rows_.begin(), rows_.begin() + drop);
        base_ += drop;
    }
}

size_t RowStore::BytesHeld() const
{
    // Counts what is reserved rather than used: the index's capacity and whole chunks.
    size_t n = rows_.capacity() * sizeof(const char*);
    for (auto& c : chunks_) n += c.size;
    return n;
}

} // namespace data
