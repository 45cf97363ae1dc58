#pragma once
// Clipboard text.

#include <QString>

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);
    bool HasText() const { return !AsText().isEmpty(); }
    void Clear() { SetAsText(QString()); }
};

TClipboard* Clipboard();
