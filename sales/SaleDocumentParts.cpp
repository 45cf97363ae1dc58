/*
 * Keeps the process-wide list of kind parts behind a mutex and asks each one for its share of a
 * save.
 */
#include "sales/SaleDocumentParts.h"

#include <QMutex>
#include <QMutexLocker>

namespace SaleDocumentParts {

namespace {
struct TRegistry {
    QMutex Lock;
    QList<TPart> Parts;
};
TRegistry& Registry()
{
    static TRegistry r;
    return r;
}
} // namespace

void Register(const TPart& part)
{
    TRegistry& r = Registry();
    QMutexLocker hold(&r.Lock);
    for (TPart& p : r.Parts)
        if (p.Name == part.Name) {
            p = part;
            return;
        }
    r.Parts << part;
}

// Returns a copy, so callers such as Collect run the callbacks with the lock released; a callback
// may then call Register or Parts without deadlocking.
QList<TPart> Parts()
{
    TRegistry& r = Registry();
    QMutexLocker hold(&r.Lock);
    return r.Parts;
}

TKinds Collect(const TCollecting& c)
{
    TKinds kinds;
    for (const TPart& p : Parts())
        if (p.Collect)
            if (auto k = p.Collect(c)) kinds.push_back(std::move(k));
    return kinds;
}

} // namespace SaleDocumentParts
