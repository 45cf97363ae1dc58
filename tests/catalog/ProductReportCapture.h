#pragma once
// Lets screen tests see what the report preview was asked to show (the first page's text of each
// report) and make the preview fail, without including the report engine next to the controls.

#include <QStringList>

#include <functional>

// nullptr stops the capture; failure, when set, runs (and may throw) as the preview opens.
void CaptureProductReports(QStringList* firstPageTexts, std::function<void()> failure = nullptr);
