#pragma once
// The virtual printer's paint device: every job drawn with a QPainter becomes a PDF 1.4 file.
//
// Texts keep the positions Qt's own layout gives them and stay extractable (a ToUnicode map per
// font). Each TrueType face is read once per process; a document embeds only the outlines of the
// glyphs it uses. Lines, rectangles, paths, solid fills, pens, clipping, transparency and pictures
// are written as PDF operators; what a PDF operator cannot say (pattern and texture brushes,
// gradients, perspective) reaches the file as a picture of that drawing.

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>

#include <memory>

namespace print {

class TPdfEngine;

class TPdfDevice : public QPaintDevice {
public:
    // Written to file when the painter ends; the file is opened when the painter begins.
    TPdfDevice(const QString& file, int resolution, const QPageLayout& layout);
    ~TPdfDevice() override;
    TPdfDevice(const TPdfDevice&) = delete;
    TPdfDevice& operator=(const TPdfDevice&) = delete;

    void SetTitle(const QString& title) { title_ = title; }
    void SetCreator(const QString& creator) { creator_ = creator; }
    // The size of the pages that follow (the current one keeps its own).
    void SetPageSize(const QPageSize& size);
    bool NewPage();
    int Resolution() const { return resolution_; }

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class TPdfEngine;
    QString file_;
    QString title_;
    QString creator_;
    int resolution_;
    QPageLayout layout_;
    std::unique_ptr<TPdfEngine> engine_;
};

// How many faces this process has read for embedding: each face once, however many documents.
int FontProgramsRead();

} // namespace print
