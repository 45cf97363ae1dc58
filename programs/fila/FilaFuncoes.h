#pragma once
// The queue program's own versions of two shared routines: the QR-code picture of the NFC-e
// receipt and the copy of a file into a folder that never replaces a file.

#include <QImage>
#include <QString>

namespace fila {

// "c:\rivurudi\mirav\qrcode.png": the old picture is removed first, so that a failure leaves no
// picture rather than the previous sale's; then the text's QR code at 110 x 110, level L,
// rendered on this machine. Every failure is swallowed. The picture written is returned, so that
// the receipt need not read the file back; a null image when no file was written.
QImage SaveQrCodePng(const QString& text);
QString QrCodeFile(); // "c:\rivurudi\mirav\qrcode.png"

// Copies the file into the folder (its text ends with "\"), creating the folder's last level when
// missing; a file of that name already there is kept. Every failure is swallowed.
void CopyFileToFolder(const QString& file, const QString& folder);

} // namespace fila
