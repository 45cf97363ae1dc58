#pragma once
// The item list of the point-of-sale screen: one text line per entry with its font size and
// colour. Each line's height is measured once, when it is appended, and a paint draws only the
// lines in view; scrolling moves the pixels in view, so a stored line never makes the list measure
// or draw what it already holds.

#include "platform/vcl/Controls.h"
#include "pos/cadVendaMercadoRules.h"

#include <QAbstractScrollArea>
#include <QList>

#include <map>
#include <vector>

class TPosItemList : public TControlOf<QAbstractScrollArea> {
public:
    explicit TPosItemList(QWidget* parent);
    void Append(const QList<cadVendaMercadoRules::TListLine>& lines);
    void Clear();
    const QList<cadVendaMercadoRules::TListLine>& Lines() const { return lines_; }
    int LineCount() const { return int(lines_.size()); }
    // The view scrolled to the last line, before it is painted next.
    void ScrollToEnd();
    // One text line per entry: size (with "b" when bold by its flag), colour (RGB hex) and text,
    // for the golden files.
    QString Dump() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The pixels in view move; only what comes into view is painted.
    void scrollContentsBy(int dx, int dy) override;

private:
    const QFont& FontFor(int size, bool bold = false);
    void UpdateRange();
    QList<cadVendaMercadoRules::TListLine> lines_;
    std::vector<int> tops_;      // the top of each line; the last entry is the total height
    bool scrollPending_ = false; // a scroll to the end waits for the event loop
    std::map<int, QFont> fonts_; // by size, and by -size when bold by the line's flag
    // the line height of each font, by the same key
    std::map<int, int> heights_;
};
