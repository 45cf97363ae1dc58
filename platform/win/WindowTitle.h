#pragma once
// Looking up a running program by its window title (namespace win). A program that others find
// by title keeps a TWindowTitle alive for as long as it runs; it holds a local server whose name
// is derived from the title (compared case-insensitively, as FindWindow does) and from the data
// root, so installations and test runs do not see each other.

#include <QString>

#include <memory>

class QLocalServer;

namespace win {

class TWindowTitle {
public:
    explicit TWindowTitle(const QString& title);
    ~TWindowTitle();
    TWindowTitle(const TWindowTitle&) = delete;
    TWindowTitle& operator=(const TWindowTitle&) = delete;

    QString Title() const { return title_; }
    // false when another running program already holds the title.
    bool Active() const;

private:
    QString title_;
    std::unique_ptr<QLocalServer> server_;
};

// true while a program holding the title runs. Answers within about 200 ms.
bool FindWindow(const QString& title);
QString WindowTitleServerName(const QString& title);

} // namespace win
