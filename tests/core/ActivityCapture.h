#pragma once
// Lets the filter's tests see what the report preview was asked to show (the first page's text),
// without including the report engine next to the controls.

#include <QStringList>

// nullptr stops the capture.
void CaptureActivityPreviews(QStringList* firstPageTexts);
