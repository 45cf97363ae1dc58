/*
 * Hands text and pictures to and from the application's clipboard through Qt; the single shared
 * object keeps no state, so each read asks for what is there now.
 */
#include "platform/vcl/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

QString TClipboard::AsText() const { return QGuiApplication::clipboard()->text(); }
void TClipboard::SetAsText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void TClipboard::Assign(const QImage& picture)
{
    if (picture.isNull()) QGuiApplication::clipboard()->clear();
    else QGuiApplication::clipboard()->setImage(picture);
}

QImage TClipboard::Picture() const { return QGuiApplication::clipboard()->image(); }

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
