#pragma once
// Lets screen tests see the first page's text of each report the preview was asked to show,
// without including the report engine next to the controls.

#include <QStringList>

// nullptr stops the capture.
void CaptureQuoteLetters(QStringList* firstPageTexts);
