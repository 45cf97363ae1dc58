#pragma once
// The clipboard: text and pictures.

#include <QImage>
#include <QString>

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);
    bool HasText() const { return !AsText().isEmpty(); }
    void Clear() { SetAsText(QString()); }
    // A picture (VCL's Clipboard.Assign of a picture); an empty one clears the clipboard.
    void Assign(const QImage& picture);
    QImage Picture() const; // null when the clipboard holds none
};

TClipboard* Clipboard();
