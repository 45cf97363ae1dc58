#include "platform/data/DBEvents.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/FBError.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

Q_LOGGING_CATEGORY(lcEvents, "mirav.data.events")

namespace data {
namespace {
std::function<void(std::exception_ptr)>& EventExceptionHandler()
{
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}
} // namespace
void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    EventExceptionHandler() = std::move(handler);
}
} // namespace data

struct TDatabaseEvents::Impl {
    std::mutex mutex;
    TDatabaseEvents* owner = nullptr; // cleared under the mutex when the listener goes away
    fb::DbHandle db = 0;
    ISC_LONG eventId = 0;
    bool queued = false;
    bool primed = false;    // the first alert only reports the current counts
    bool latePrime = false; // ... unless it came after RegisterEvents had returned
    QStringList names;
    QByteArray eventBuf;  // counts as last seen
    QByteArray resultBuf; // counts delivered by the client thread
    quint64 generation = 0;
    quint64 delivered = 0;           // the last generation Deliver has handled
    std::condition_variable alerted; // the first alert has come

    static void Callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updated)
    {
        auto* self = static_cast<Impl*>(arg);
        std::lock_guard<std::mutex> lock(self->mutex);
        if (!self->owner || !updated || length == 0) return;
        self->resultBuf = QByteArray(reinterpret_cast<const char*>(updated), length);
        quint64 gen = ++self->generation;
        TDatabaseEvents* owner = self->owner;
        QMetaObject::invokeMethod(
            owner, [owner, gen] { owner->Deliver(gen); }, Qt::QueuedConnection);
        self->alerted.notify_all();
    }

    void Queue()
    {
        ISC_STATUS_ARRAY st;
        isc_que_events(st, &db, &eventId, short(eventBuf.size()),
                       reinterpret_cast<const ISC_UCHAR*>(eventBuf.constData()), &Impl::Callback, this);
        fb::Check(st);
        queued = true;
    }
};

namespace {

// Event parameter block: version byte, then per name its length, the name and a 4-byte count.
QByteArray EventBlock(const QStringList& names)
{
    QByteArray b;
    b.append(char(1)); // EPB_version1
    for (auto& n : names) {
        QByteArray u = n.toUtf8();
        b.append(char(u.size()));
        b.append(u);
        b.append(QByteArray(4, 0));
    }
    return b;
}

std::vector<uint32_t> Counts(const QByteArray& b)
{
    std::vector<uint32_t> out;
    int p = 1;
    while (p < b.size()) {
        int len = uchar(b[p]);
        p += 1 + len;
        if (p + 4 > b.size()) break;
        uint32_t c = uint32_t(uchar(b[p])) | uint32_t(uchar(b[p + 1])) << 8 | uint32_t(uchar(b[p + 2])) << 16 |
                     uint32_t(uchar(b[p + 3])) << 24;
        out.push_back(c);
        p += 4;
    }
    return out;
}

// Retired listeners stay allocated: the client library may still hold their address.
std::vector<std::shared_ptr<void>>& Retired()
{
    static std::vector<std::shared_ptr<void>> list;
    return list;
}

} // namespace

TDatabaseEvents::TDatabaseEvents(TDatabase* db, QObject* parent) : QObject(parent), db_(db) {}

TDatabaseEvents::~TDatabaseEvents() { UnRegisterEvents(); }

void TDatabaseEvents::SetDatabase(TDatabase* db)
{
    if (db == db_) return;
    bool was = Registered();
    UnRegisterEvents();
    db_ = db;
    if (was && db_) RegisterEvents();
}

bool TDatabaseEvents::Registered() const { return d && d->queued; }

void TDatabaseEvents::RegisterEvents()
{
    if (Registered()) UnRegisterEvents();
    if (!db_) throw EDatabaseError(QStringLiteral("Eventos: banco de dados não informado"));
    QStringList names;
    for (auto& n : Events)
        if (!n.trimmed().isEmpty() && !names.contains(n.trimmed())) names << n.trimmed();
    if (names.isEmpty()) throw EDatabaseError(QStringLiteral("Eventos: nenhum evento informado"));
    for (auto& n : names)
        if (n.toUtf8().size() > 255) throw EDatabaseError(QStringLiteral("Nome de evento longo demais: %1").arg(n));
    data::PrepareEmbeddedEngine();
    auto impl = std::make_shared<Impl>();
    impl->names = names;
    impl->eventBuf = EventBlock(names);
    impl->resultBuf = impl->eventBuf;
    fb::Attach(&impl->db, db_->ConnectionString(), db_->UserName(), db_->Password(),
               db_->ParamValue(QStringLiteral("ROLE NAME")));
    impl->owner = this;
    try {
        impl->Queue();
    } catch (...) {
        fb::Detach(&impl->db);
        throw;
    }
    d = impl;
    // The first alert only reports the current counts. Taking them here, rather than whenever the
    // main loop gets to it, means a post committed after RegisterEvents returns is always reported.
    quint64 first = 0;
    {
        std::unique_lock<std::mutex> lock(impl->mutex);
        impl->alerted.wait_for(lock, PrimeWait, [&] { return impl->generation > 0; });
        first = impl->generation;
        impl->latePrime = first == 0;
    }
    if (first > 0) Deliver(first);
}

void TDatabaseEvents::UnRegisterEvents()
{
    if (!d) return;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->owner = nullptr;
    }
    ISC_STATUS_ARRAY st;
    if (d->queued) isc_cancel_events(st, &d->db, &d->eventId);
    d->queued = false;
    fb::Detach(&d->db);
    Retired().push_back(d);
    d.reset();
}

void TDatabaseEvents::Deliver(quint64 generation)
{
    if (!d) return;
    std::vector<uint32_t> before, after;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (generation != d->generation) return; // a newer alert follows
        if (generation <= d->delivered) return;  // handled already
        d->delivered = generation;
        before = Counts(d->eventBuf);
        after = Counts(d->resultBuf);
        d->eventBuf = d->resultBuf;
    }
    QList<QPair<QString, int>> fired;
    if (d->primed) {
        for (size_t i = 0; i < after.size() && i < before.size() && i < size_t(d->names.size()); ++i)
            if (after[i] > before[i]) fired.append({d->names[int(i)], int(after[i] - before[i])});
    } else if (d->latePrime) {
        // A post may have come between RegisterEvents returning and these counts: a listener that
        // re-reads its table on an alert must not miss it.
        for (auto& name : d->names) fired.append({name, 1});
    }
    d->primed = true;
    try {
        d->Queue();
    } catch (const EFirebirdError& e) {
        d->queued = false;
        qCWarning(lcEvents) << "events stopped:" << e.Message();
    }
    for (auto& [name, count] : fired) {
        try {
            data::Invoke(OnEventAlert, name, count);
            emit EventAlert(name, count);
        } catch (...) {
            if (data::EventExceptionHandler()) data::EventExceptionHandler()(std::current_exception());
            else qCWarning(lcEvents) << "exception in the handler of event" << name;
        }
        if (!d) break; // the handler unregistered the listener
    }
}
