#pragma once
// Database events (POST_EVENT): alerts arrive on a client-library thread and are delivered on the
// thread that owns this object (the Qt main thread), with the event name and how many times it was
// posted since the last alert.

#include <QObject>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class TDatabase;

namespace data {
// Receives exceptions thrown by OnEventAlert handlers (the application's global handler);
// without one they are logged and dropped, never passed through the event loop.
void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler);
} // namespace data

class TDatabaseEvents : public QObject {
    Q_OBJECT
public:
    explicit TDatabaseEvents(TDatabase* db = nullptr, QObject* parent = nullptr);
    ~TDatabaseEvents() override;

    TDatabase* Database() const { return db_; }
    void SetDatabase(TDatabase* db);
    QStringList Events;    // names to register
    void RegisterEvents(); // opens its own attachment and starts listening
    void UnRegisterEvents();
    bool Registered() const;
    // How long RegisterEvents waits for the server's starting counts (they come within
    // milliseconds unless the machine is overloaded). When they come later, posts made in between
    // cannot be told apart from older ones, so every event is reported once then.
    std::chrono::milliseconds PrimeWait{10000};

    std::function<void(const QString& eventName, int count)> OnEventAlert;

signals:
    void EventAlert(const QString& eventName, int count);

private:
    struct Impl;
    friend struct Impl;
    void Deliver(quint64 generation);
    TDatabase* db_ = nullptr;
    std::shared_ptr<Impl> d;
};
