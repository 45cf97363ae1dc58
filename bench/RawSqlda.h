#pragma once
// The raw client interface's descriptors as the benchmarks' floors use them: one place for the
// output buffers laid out column by column and for the descriptors of typed parameters.

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace benchraw {

// A descriptor with room for columns variables (at least one); free it with free().
inline XSQLDA* NewSqlda(int columns)
{
    const int n = std::max(1, columns);
    auto* d = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(n)));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

// Points every described column at its own 8-byte aligned slot of buf, with a null indicator.
inline void BindOutput(XSQLDA* out, std::vector<char>& buf, std::vector<short>& inds)
{
    size_t size = 0;
    for (int i = 0; i < out->sqld; ++i) size += size_t(out->sqlvar[i].sqllen) + 16;
    buf.assign(size, 0);
    inds.assign(size_t(out->sqld), 0);
    size_t off = 0;
    for (int i = 0; i < out->sqld; ++i) {
        off = (off + 7) & ~size_t(7);
        out->sqlvar[i].sqldata = buf.data() + off;
        out->sqlvar[i].sqlind = &inds[size_t(i)];
        out->sqlvar[i].sqltype |= 1;
        off += size_t(out->sqlvar[i].sqllen) + 2;
    }
}

// An input descriptor over params, each of the given type, none null.
template <typename T>
XSQLDA* BindInput(std::vector<T>& params, std::vector<short>& inds, short type)
{
    const int n = int(params.size());
    XSQLDA* in = NewSqlda(n);
    in->sqld = short(n);
    inds.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        in->sqlvar[i].sqltype = short(type | 1);
        in->sqlvar[i].sqllen = short(sizeof(T));
        in->sqlvar[i].sqldata = reinterpret_cast<char*>(&params[size_t(i)]);
        in->sqlvar[i].sqlind = &inds[size_t(i)];
    }
    return in;
}

} // namespace benchraw
