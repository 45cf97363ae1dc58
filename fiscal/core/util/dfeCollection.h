#pragma once
// Typed list that owns its items, as the document models hold their repeated groups. Items keep
// their address for the list's life; an index outside the list raises EListError.

#include "platform/rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace dfe {

class EListError : public rtl::Exception {
public:
    explicit EListError(int index) : rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index))
    {
    }
};

template <typename T> class TDFeCollection {
public:
    TDFeCollection() = default;
    TDFeCollection(const TDFeCollection&) = delete;
    TDFeCollection& operator=(const TDFeCollection&) = delete;

    T& New()
    {
        FItems.push_back(std::make_unique<T>());
        return *FItems.back();
    }
    T& Add() { return New(); }
    void Clear() { FItems.clear(); }
    T& Items(int Index)
    {
        Check(Index);
        return *FItems[size_t(Index)];
    }
    const T& Items(int Index) const
    {
        Check(Index);
        return *FItems[size_t(Index)];
    }
    T& operator[](int Index) { return Items(Index); }
    const T& operator[](int Index) const { return Items(Index); }
    int Count() const { return int(FItems.size()); }

private:
    void Check(int Index) const
    {
        if (Index < 0 || Index >= Count()) throw EListError(Index);
    }

    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace dfe
