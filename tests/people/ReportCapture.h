#pragma once
// Lets screen tests see what the report preview was asked to show (the first page's text of each
// report), without including the report engine next to the controls.

#include <QStringList>

// nullptr stops the capture.
void CaptureReportPreviews(QStringList* firstPageTexts);
