#pragma once
// Banded reports over QPainter: a report holds bands, a band holds controls; preparing the report
// walks the rows of its source and lays the bands out into pages that can then be printed, written
// as PDF or drawn as images for a preview.
//
// Units: page size and margins are millimetres. Positions and sizes of bands and controls are
// "report units" chosen per report by Units: upPixels (1/96 inch, an A4 page is 794 x 1123; the
// default) or upMM (millimetres). Band and control positions are relative to the band's top-left
// corner inside the printable area (the page less its margins). Font sizes are points.

#include "platform/report/Barcode.h"
#include "platform/rtl/Alignment.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class TDataSet;
class TQuickRep;
class TQRBand;
class TQRSubDetail;
class TQRExprEval;
class TQRLayout;
struct TQRContext;

enum TQRUnit { upPixels, upMM };
enum TQRPaperSize { A4, A5, Letter, Legal, Custom };
enum TQROrientation { poPortrait, poLandscape };
enum TQRBandType {
    rbTitle,
    rbPageHeader,
    rbColumnHeader,
    rbDetail,
    rbSubDetail,
    rbGroupHeader,
    rbGroupFooter,
    rbSummary,
    rbPageFooter,
    rbChild,
    // Printed under the detail rows of every page that has some, and once after the last row;
    // the rows leave room for them.
    rbColumnFooter
};
using TQRAlignment = TAlignment;
enum TQRShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };
enum TQRSysDataType { qrsPageNumber, qrsPageCount, qrsDate, qrsTime, qrsDateTime, qrsReportTitle, qrsDetailNo };

// Rows that drive the detail band: a dataset, a table in memory or callbacks.
class TQRRowSource {
public:
    virtual ~TQRRowSource() = default;
    // Positions on the first row; false with a message when the source cannot be read.
    virtual bool First(QString& error) = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    virtual QStringList FieldNames() const = 0;
    virtual bool HasField(const QString& name) const = 0; // case-insensitive
    virtual QVariant Value(const QString& name) const = 0;
    // The field's text as it is shown (display format of a dataset field); default: Value as text.
    virtual QString DisplayText(const QString& name) const;
    virtual int RecordCount() const { return -1; }
};

// A table in memory: column names and rows of values.
class TQRMemoryRows : public TQRRowSource {
public:
    TQRMemoryRows(QStringList fields, std::vector<QVariantList> rows);
    bool First(QString& error) override;
    bool Eof() const override { return row_ >= rows_.size(); }
    void Next() override { ++row_; }
    QStringList FieldNames() const override { return fields_; }
    bool HasField(const QString& name) const override { return IndexOf(name) >= 0; }
    QVariant Value(const QString& name) const override;
    int RecordCount() const override { return int(rows_.size()); }
    std::vector<QVariantList>& Rows() { return rows_; }

private:
    int IndexOf(const QString& name) const;
    QStringList fields_;
    std::vector<QVariantList> rows_;
    size_t row_ = 0;
};

// Callbacks: MoreData is asked before each row (as OnNeedData); FieldValue reads the current row.
class TQRCallbackRows : public TQRRowSource {
public:
    std::function<void()> Reset;    // before the first row of each pass
    std::function<bool()> MoreData; // true: a row is available
    std::function<QVariant(const QString&)> FieldValue;
    QStringList Fields; // names FieldValue answers

    bool First(QString& error) override;
    bool Eof() const override { return eof_; }
    void Next() override;
    QStringList FieldNames() const override { return Fields; }
    bool HasField(const QString& name) const override;
    QVariant Value(const QString& name) const override;

private:
    bool eof_ = true;
};

// A font as layouts give it: family, points, style.
struct TQRFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
    QFont ToQFont() const;
};

struct TQRFrame {
    bool DrawTop = false, DrawBottom = false, DrawLeft = false, DrawRight = false;
    double Width = 1; // report units
    QColor Color = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;
    void SetAll(bool on) { DrawTop = DrawBottom = DrawLeft = DrawRight = on; }
    bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
};

// One thing drawn on a prepared page, in report units from the page's top-left corner.
struct TQRPageItem {
    enum Kind {
        Text,
        Lines,
        RichText,
        Shape,
        Image,
        Barcode,
        FrameOnly,
        // Lines stretched to the width of rect, words spaced out; a line that ends its
        // paragraph (and so is drawn as it stands) is stored with a trailing '\n'.
        JustifiedLines
    };
    Kind kind = Text;
    QRectF rect;
    QString text;      // Text; RichText (HTML)
    QStringList lines; // Lines: already broken, one per line of lineHeight
    double lineHeight = 0;
    TQRFont font;
    TQRAlignment alignment = taLeftJustify;
    double angle = 0; // degrees, counter-clockwise
    bool transparent = true;
    QColor background = Qt::white;
    TQRFrame frame;
    TQRShapeType shape = qrsRectangle;
    QColor brush = Qt::white;
    Qt::BrushStyle brushStyle = Qt::NoBrush;
    double penWidth = 1;
    QColor penColor = Qt::black;
    QImage image;
    bool stretch = false;
    bool center = false;
    std::shared_ptr<const TBarcode> barcode;
};

struct TQRPage {
    QSizeF sizeMM;
    std::vector<TQRPageItem> items;
    QString Text() const; // the page's texts, one per line, for search
};

// Prepared pages of one or more reports: rendered to any device, to PDF, to images.
class TQRPages {
public:
    std::vector<TQRPage> pages;
    TQRUnit units = upPixels;
    QString title;

    int Count() const { return int(pages.size()); }
    double UnitsPerInch() const { return units == upMM ? 25.4 : 96.0; }
    // Draws page index (0-based) on a painter whose device has dpi dots per inch, the page's top-left
    // corner at the device origin.
    void RenderPage(int index, QPainter& painter, double dpi) const;
    QImage PageImage(int index, double dpi = 96) const;
    bool ExportToPDF(const QString& path, QString* error = nullptr, const QString& pdfTitle = QString(),
                     const QString& creator = QString()) const;
    QList<int> FindText(const QString& text, bool caseSensitive) const; // 1-based pages
    // The engine's own report file: the prepared pages as they are, read back without the report.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;
    // False with a message when the file is missing, not a report file or damaged; the pages
    // are then left empty.
    bool LoadFromFile(const QString& path, QString* error = nullptr);
};

class TQRPrintable {
public:
    TQRPrintable(TQRBand* parent, const QString& name);
    virtual ~TQRPrintable() = default;
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;

    QString Name;
    double Left = 0, Top = 0, Width = 65, Height = 17;
    bool Enabled = true;
    TQRFrame Frame;
    TQRBand* Parent() const { return parent_; }
    void SetBounds(double l, double t, double w, double h)
    {
        Left = l;
        Top = t;
        Width = w;
        Height = h;
    }

    // Height needed when the control grows with its contents (memos); Height otherwise.
    virtual double MeasureHeight(TQRContext& ctx);
    virtual void Print(TQRContext& ctx, double bandTop, double bandHeight) = 0;

protected:
    void AddFrame(TQRContext& ctx, const QRectF& rect) const;
    TQRBand* parent_;
};

// Text controls: the text goes through OnPrint before it is laid out.
class TQRCustomLabel : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TQRFont Font;
    TQRAlignment Alignment = taLeftJustify;
    bool AutoSize = false;    // width follows the text (left-aligned grows right, right-aligned left)
    bool AutoStretch = false; // height grows with the wrapped lines, and the band with it
    bool WordWrap = false;    // lines that do not fit Height grow it too where the band may stretch
    bool Transparent = true;
    QColor Color = Qt::white;
    double Angle = 0; // rotated text, degrees counter-clockwise
    // The font is made smaller, down to MinFontSize points, until the text fits the box: one
    // line within Width and Height, or the wrapped lines within Height. Not with AutoSize widths.
    bool ShrinkToFit = false;
    double MinFontSize = 6;
    // Word-wrapped with both edges straight: every line of a paragraph but its last is stretched
    // to Width by widening the gaps between words; words are never split.
    bool Justify = false;
    std::function<void(QString& value)> OnPrint;

    double MeasureHeight(TQRContext& ctx) override;
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;

protected:
    virtual QString ValueText(TQRContext& ctx) = 0;
    QString FinalText(TQRContext& ctx);
    QString CachedText(TQRContext& ctx);
    QStringList BreakLines(TQRContext& ctx, const QString& text, double width) const;
    TQRFont FittedFont(TQRContext& ctx, const QString& text) const;
    bool GrowsWithLines() const;

private:
    int cacheSerial_ = -1;
    QString cacheText_;
};

class TQRLabel : public TQRCustomLabel {
public:
    TQRLabel(TQRBand* parent, const QString& name, const QString& caption = QString());
    QString Caption;

protected:
    QString ValueText(TQRContext& ctx) override;
};

// A field of the report's rows, or of another source when DataSet is set.
class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString DataField;
    QString Mask; // FormatFloat / FormatDateTime mask; empty: the field's display text
    TQRRowSource* Source = nullptr;
    void SetDataSet(TDataSet* dataSet); // needs platform/data

protected:
    QString ValueText(TQRContext& ctx) override;
    std::shared_ptr<TQRRowSource> owned_;
};

// An expression: field references, numbers, 'texts', + - * /, ( ), SUM(x), COUNT, MAX(x), MIN(x),
// AVERAGE(x), PAGENUMBER, PAGECOUNT, DATE, TIME, UPPER(x), LOWER(x), COPY(x,i,n), IF(c,a,b) with
// = <> < > <= >= comparisons. Aggregates run over the detail rows since the last reset.
class TQRExpr : public TQRCustomLabel {
public:
    TQRExpr(TQRBand* parent, const QString& name, const QString& expression = QString());
    ~TQRExpr() override;
    QString Expression;
    QString Mask; // FormatFloat mask for numbers
    bool ResetAfterPrint = false;
    QVariant Value(TQRContext& ctx);
    QString ErrorText() const { return error_; }
    void Reset();
    void Accumulate(TQRContext& ctx);

protected:
    QString ValueText(TQRContext& ctx) override;

private:
    void Parse();
    std::unique_ptr<TQRExprEval> eval_;
    QString parsed_;
    QString error_;
};

class TQRSysData : public TQRCustomLabel {
public:
    TQRSysData(TQRBand* parent, const QString& name, TQRSysDataType data = qrsPageNumber);
    TQRSysDataType Data;
    QString Text; // printed before the value

protected:
    QString ValueText(TQRContext& ctx) override;
};

// Word-wrapped lines; with AutoStretch the control and its band grow to fit them.
class TQRMemo : public TQRCustomLabel {
public:
    TQRMemo(TQRBand* parent, const QString& name);
    QStringList Lines;

protected:
    QString ValueText(TQRContext& ctx) override;
};

class TQRDBMemo : public TQRMemo {
public:
    using TQRMemo::TQRMemo;
    QString DataField;
    TQRRowSource* Source = nullptr;

protected:
    QString ValueText(TQRContext& ctx) override;
};

class TQRRichText : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    QString Html; // rich text as HTML (or plain text)
    TQRFont Font;
    bool AutoStretch = false;
    double MeasureHeight(TQRContext& ctx) override;
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;
};

class TQRShape : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = qrsRectangle;
    double PenWidth = 1;
    QColor PenColor = Qt::black;
    QColor BrushColor = Qt::white;
    Qt::BrushStyle BrushStyle = Qt::NoBrush;
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;
};

class TQRImage : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    bool Stretch = false; // fill the box, proportions not kept
    bool Center = false;
    // Loads a picture; false with ErrorText() when the file is missing or unreadable (nothing prints).
    bool LoadFromFile(const QString& path);
    void SetPicture(const QImage& image) { picture_ = image; }
    const QImage& Picture() const { return picture_; }
    void Clear() { picture_ = QImage(); }
    const QString& ErrorText() const { return error_; }
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;

protected:
    void AddImage(TQRContext& ctx, const QImage& image, double bandTop) const;
    QImage picture_;
    QString error_;
};

// A picture held in a blob field (the bytes of a PNG, JPEG or BMP file).
class TQRDBImage : public TQRImage {
public:
    using TQRImage::TQRImage;
    QString DataField;
    TQRRowSource* Source = nullptr;
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;
};

// A barcode or QR code; Text is the fixed content, or DataField names a field.
class TQRBarcode : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TBarcodeKind Kind = TBarcodeKind::Code128;
    TBarcodeOptions Options; // module width and bar height in report units
    QString Text;
    QString DataField;
    std::function<void(QString& value)> OnPrint;
    QString ErrorText() const { return error_; }
    void Print(TQRContext& ctx, double bandTop, double bandHeight) override;

private:
    QString error_;
};

class TQRBand {
public:
    TQRBand(TQuickRep* report, TQRBandType type, const QString& name = QString());
    virtual ~TQRBand();
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;

    QString Name;
    TQRBandType BandType;
    double Height = 40;
    bool Enabled = true;
    // A band other than a page footer (a summary) prints at the foot of its page, above the footers.
    bool AlignToBottom = false;
    bool ForceNewPage = false;
    // A word-wrapped text taller than its box makes the box, and the band, grow; a band of fixed
    // size (the labels of a sheet) cuts it after its last whole line instead.
    bool MayStretch = true;
    TQRFrame Frame;
    QColor Color = Qt::transparent;
    std::function<void(bool& printBand)> BeforePrint;
    std::function<void(bool bandPrinted)> AfterPrint;

    TQuickRep* Report() const { return report_; }
    TQRBand* ChildBand() const { return child_; }
    TQRBand* ParentBand() const { return parentBand_; }
    const std::vector<std::unique_ptr<TQRPrintable>>& Controls() const { return controls_; }
    TQRPrintable* FindControl(const QString& name) const;

    template <class T, class... A> T* Add(A&&... args)
    {
        auto c = std::make_unique<T>(this, std::forward<A>(args)...);
        T* p = c.get();
        controls_.push_back(std::move(c));
        return p;
    }
    // A child band printed right after this band (when this band prints).
    TQRBand* AddChild(const QString& name = QString());

protected:
    friend class TQuickRep;
    TQuickRep* report_;
    TQRBand* child_ = nullptr;
    TQRBand* parentBand_ = nullptr;
    std::vector<std::unique_ptr<TQRPrintable>> controls_;
};

// A group header: a new group starts when Expression changes value; its footer prints at the end.
class TQRGroup : public TQRBand {
public:
    TQRGroup(TQuickRep* report, const QString& name = QString());
    ~TQRGroup() override;
    QString Expression; // empty: one group around all rows
    TQRBand* FooterBand = nullptr;
    bool ReprintOnNewPage = false;
    QString ErrorText() const { return error_; }

private:
    friend class TQuickRep;
    friend class TQRLayout;
    std::unique_ptr<TQRExprEval> eval_;
    QString parsed_;
    QString error_;
    QVariant last_;
};

// A sub-detail: after each row of the report it prints once per row of its own, asked from its
// source or from OnNeedData; with neither it prints once per row of the report.
class TQRSubDetail : public TQRBand {
public:
    TQRSubDetail(TQuickRep* report, const QString& name = QString());
    std::function<void(bool& moreData)> OnNeedData;
    void SetRowSource(TQRRowSource* source) { source_ = source; }
    TQRRowSource* RowSource() const { return source_; }
    // While its rows are asked for and printed: the 1-based number of the current one.
    int RecordNumber() const { return record_; }

private:
    friend class TQRLayout;
    TQRRowSource* source_ = nullptr;
    int record_ = 0;
};

class TQuickRep {
public:
    explicit TQuickRep(const QString& name = QString());
    virtual ~TQuickRep();
    TQuickRep(const TQuickRep&) = delete;
    TQuickRep& operator=(const TQuickRep&) = delete;

    QString Name;
    QString ReportTitle;           // print job name and PDF title
    bool PreviewMaximized = true;  // the preview window opens maximised, else as a normal window
    bool PreviewWholePage = false; // the preview opens zoomed to show the whole page
    TQRUnit Units = upPixels;
    TQRPaperSize PaperSize = A4;
    QSizeF CustomPaperMM{210, 297}; // with PaperSize Custom, portrait width x height
    TQROrientation Orientation = poPortrait;
    // A roll: the page never breaks for height (only ForceNewPage starts another); when the
    // content runs past the paper, the page grows to hold it and its footers follow the content.
    bool UnlimitedHeight = false;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10; // mm
    TQRFont Font;                                                                // default font of new text controls
    bool PrintIfEmpty = true; // with no rows: title, headers and summary still print
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    // Drawn around the printable area of every page (inside the margins).
    TQRFrame Frame;
    // Page count is counted in a first pass when a control needs it; set to force or skip it.
    enum TTwoPass { tpAuto, tpAlways, tpNever } TwoPass = tpAuto;

    // Events. BeforePrint runs at the start of every pass: reset running figures there.
    std::function<void(bool& printReport)> BeforePrint;
    std::function<void()> AfterPrint;
    std::function<void(bool& moreData)> OnNeedData; // drives the detail band without a source
    // While the pages that are kept are laid out: the rows done in percent (when the row source
    // knows its count) and the number of each page as it starts.
    std::function<void(int percent)> OnProgress;
    std::function<void(int pageNumber)> OnNewPage;

    // Rows of the detail band. With no source and no OnNeedData the detail band prints once.
    void SetRowSource(TQRRowSource* source) { source_ = source; }
    TQRRowSource* RowSource() const { return source_; }
    void SetDataSet(TDataSet* dataSet); // needs platform/data
    // Names by which expressions and controls may also reach other sources ("qryEmpresa.FANTASIA").
    void AddSource(const QString& name, TQRRowSource* source);

    TQRBand* AddBand(TQRBandType type, const QString& name = QString());
    TQRGroup* AddGroup(const QString& name = QString(), const QString& expression = QString());
    TQRSubDetail* AddSubDetail(const QString& name = QString()); // AddBand(rbSubDetail) makes one too
    TQRBand* Band(TQRBandType type) const;                       // the first band of that type
    TQRBand* FindBand(const QString& name) const;
    const std::vector<std::unique_ptr<TQRBand>>& Bands() const { return bands_; }

    // Lays the report out. False with ErrorText() when it cannot (closed source, bad expression).
    bool Prepare();
    // Lays the report out without drawing anything, for PageCount() only: the same page breaks
    // as Prepare's, the pages left empty.
    bool CountPages();
    const TQRPages& Pages() const { return pages_; }
    int PageCount() const { return int(pages_.pages.size()); }
    int PageNumber() const;   // while preparing: the page being filled
    int RecordNumber() const; // while preparing: 1-based number of the current detail row
    // While the second pass of a two-pass report is prepared: the pages the first pass counted;
    // 0 otherwise.
    int TotalPages() const;
    bool Preparing() const { return ctx_ != nullptr; }
    QString ErrorText() const { return error_; }
    QStringList Warnings() const { return warnings_; }

    // Output; each prepares the report again.
    bool ExportToPDF(const QString& path);
    // On the current printer of platform/print. With ShowPrintDialog the installed print setup
    // (SetPrintSetupHook) is asked first: cancelled, nothing prints and Print is true with
    // PrintCancelled(); without a print setup installed the report prints at once.
    bool Print();
    bool ShowPrintDialog = false;
    bool PrintCancelled() const { return cancelled_; }
    // Shows the report in the program's preview window (SetPreviewHook), which prepares it;
    // returns once the window is closed. False with ErrorText() when no preview is installed.
    bool Preview();
    QImage PageImage(int page, double dpi = 96); // 1-based; from the last Prepare

    double PageWidthUnits() const;
    double PageHeightUnits() const;
    double PrintableWidth() const; // in report units
    QSizeF PaperSizeMM() const;    // after orientation
    double MMToUnits(double mm) const { return Units == upMM ? mm : mm * 96.0 / 25.4; }

    // Used by controls while preparing.
    TQRRowSource* SourceByName(const QString& name) const;

private:
    friend struct TQRContext;
    friend class TQRBand;
    friend class TQRLayout;
    bool RunPass(bool countOnly, int knownPageCount);
    bool CheckExpressions();
    bool NeedsPageCount() const;

    std::vector<std::unique_ptr<TQRBand>> bands_;
    std::vector<std::pair<QString, TQRRowSource*>> sources_;
    std::shared_ptr<TQRRowSource> ownedSource_;
    TQRRowSource* source_ = nullptr;
    TQRPages pages_;
    QString error_;
    QStringList warnings_;
    TQRContext* ctx_ = nullptr;
    bool cancelled_ = false;
};

// Several reports printed as one job; each report numbers its own pages.
class TQRCompositeReport {
public:
    std::vector<TQuickRep*> Reports;
    QString ReportTitle;
    bool Prepare();
    const TQRPages& Pages() const { return pages_; }
    bool ExportToPDF(const QString& path);
    bool Print(); // as TQuickRep::Print, the print setup asked once for the whole job
    bool ShowPrintDialog = false;
    bool PrintCancelled() const { return cancelled_; }
    bool Preview(); // as TQuickRep::Preview
    QString ErrorText() const { return error_; }

private:
    TQRPages pages_;
    QString error_;
    bool cancelled_ = false;
};

// Sends prepared pages to the current printer of platform/print as one job.
bool PrintPages(const TQRPages& pages, QString* error = nullptr);
