/*
 * Prints the reports in two layers. PrintSurface gathers printed texts into pieces and lines,
 * tracking the font style and the position of the next text, and hands each finished line and each
 * document end to its subclass. QtPrintSurface keeps a document's lines until it ends, then opens
 * a painter on the printer or on a PDF made in memory and lays the lines out from the top,
 * starting a page when a line would pass the bottom. It records every drawn text in placed_. For a
 * printer each document is ended as its own job; for a file the painter stays open until finish()
 * checks and saves the bytes.
 */
#include "ui/platform/PrintSurface.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "ui/platform/SaveFile.h"

namespace korvel::ui {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMostLineHeight = 1.15;         // a line's greatest height, in times its font size
constexpr double kMeasuringDotsPerInch = 1200.0; // the resolution texts are measured at without a printer

// Splits a text at its line breaks (CR LF, LF or CR): n breaks give n + 1 segments.
QStringList segments(const QString& text)
{
    // "a\r\nb\n" gives "a", "b" and "": the CR LF counts as one break, and the trailing LF leaves
    // an empty last segment.
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

} // namespace

// --- PrintSurface ---------------------------------------------------------------------------------

QString PrintSurface::Line::text() const
{
    QString out;
    for (const Piece& p : pieces)
        out += p.text;
    return out;
}

void PrintSurface::setFontSize(double points)
{
    size_ = points;
}

void PrintSurface::setBold(bool on)
{
    bold_ = on;
}

void PrintSurface::setItalic(bool on)
{
    italic_ = on;
}

void PrintSurface::setUnderline(bool on)
{
    underline_ = on;
}

double PrintSurface::textWidth(const QString& text) const
{
    // Measuring against a 1-by-1 image set to 1200 dpi gives metrics at a printer-like resolution
    // instead of the screen's.
    QImage probe(1, 1, QImage::Format_Mono);
    // 1200 / 0.0254 rounds to 47244 dots per metre, which Qt reads back as about 1200 dpi.
    const int dotsPerMeter = static_cast<int>(std::lround(kMeasuringDotsPerInch / 0.0254));
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF fm(fontFor(size_, bold_, italic_, underline_), &probe);
    // Dots are turned into twips: 600 dots at 1200 dpi give 600 × 1440 / 1200 = 720 twips, half an
    // inch.
    return fm.horizontalAdvance(text) * kTwipsPerInch / probe.logicalDpiX();
}

QFont PrintSurface::fontFor(double size, bool bold, bool italic, bool underline)
{
    // Arial, or the first installed face of about its width.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    // A size of 0 or less becomes 1 point, since QFont takes no point size that is not positive.
    font.setPointSizeF(size > 0 ? size : 1.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void PrintSurface::setCurrentX(int twips)
{
    nextX_ = twips;
}

void PrintSurface::print(const QString& text)
{
    // Each break ends the line before the next segment, so "x\ny" appends x, ends the line, and
    // leaves y on an open line; a text ending in a break leaves an empty open line.
    const QStringList parts = segments(text);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            finishLine();
        append(parts[i]);
    }
}

void PrintSurface::printLine(const QString& text)
{
    print(text);
    finishLine();
}

void PrintSurface::endDoc()
{
    // Only a line holding text is ended, so a document whose last printLine already ended its line
    // gets no extra empty line.
    if (!current_.pieces.empty())
        finishLine();
    nextX_.reset();
    documentEnded();
}

void PrintSurface::append(const QString& segment)
{
    // An empty segment adds no piece and keeps the position set by setCurrentX for the next text
    // that is not empty.
    if (segment.isEmpty())
        return;
    // The piece takes the style in effect now, and the next text follows it unless a position is
    // set again.
    current_.pieces.push_back(Piece{nextX_, segment, size_, bold_, italic_, underline_});
    nextX_.reset();
}

void PrintSurface::finishLine()
{
    // The size in effect at the line's end gives an empty line its height.
    current_.size = size_;
    Line done = std::move(current_);
    current_ = Line{};
    nextX_.reset(); // a new line starts at the left margin
    lineEnded(done);
}

// --- QtPrintSurface -------------------------------------------------------------------------------

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(printer) {}

QtPrintSurface::~QtPrintSurface()
{
    // A document that did not end is dropped with lines_; a file that was not finished is never saved.
    if (painter_ && painter_->isActive())
        painter_->end();
}

void QtPrintSurface::finish()
{
    // Nothing is open when no file is being written, or when nothing was printed, so there is
    // nothing to save.
    if (!painter_ || !painter_->isActive())
        return;
    const bool written = painter_->end();
    painter_.reset();
    if (!written)
        throw PrintError("the file could not be written");
    if (!pdf_)
        return;
    // The bytes are copied out first; the writer is released before the buffer it writes into.
    const QByteArray bytes = pdfBytes_->data();
    pdf_.reset();
    pdfBytes_.reset();
    // Bytes that do not begin as a PDF are never saved over the chosen file.
    if (!bytes.startsWith("%PDF-"))
        throw PrintError("the file could not be made");
    QString reason;
    if (!saveFile(file_, bytes, &reason))
        throw PrintError(reason.toStdString());
}

QPagedPaintDevice& QtPrintSurface::device()
{
    if (pdf_)
        return *pdf_;
    return printer_;
}

void QtPrintSurface::beginPainting()
{
    painter_ = std::make_unique<QPainter>();
    // file_ is set only when the printer writes PDF; the painting then goes to a QPdfWriter with
    // the printer's resolution, page layout, version, title and creator, so its pages match the
    // printer's.
    file_ = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
    if (!file_.isEmpty()) {
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdf_->setResolution(printer_.resolution());
        pdf_->setPageLayout(printer_.pageLayout());
        pdf_->setPdfVersion(printer_.pdfVersion());
        pdf_->setTitle(printer_.docName());
        pdf_->setCreator(printer_.creator());
    }
    // device() chooses pdf_ when it is set, so the writer must exist before the painter begins.
    if (!painter_->begin(&device()))
        throw PrintError("the printer could not be opened");
}

double QtPrintSurface::textWidth(const QString& text) const
{
    const QFontMetricsF fm(fontFor(fontSize(), bold(), italic(), underline()), &printer_);
    // Measured on the printer itself, in its device units, turned into twips by its resolution.
    return fm.horizontalAdvance(text) * kTwipsPerInch / printer_.resolution();
}

void QtPrintSurface::lineEnded(const Line& line)
{
    lines_.push_back(line);
}

void QtPrintSurface::startPage(bool newSheet)
{
    QPagedPaintDevice& pages = device();
    // Painter begin opens the first sheet of a job; a new sheet is asked for only after that.
    if (newSheet && !pages.newPage())
        throw PrintError("the printer could not start a new page");
    ++pages_;
    y_ = 0.0;
    // Clipping to the printable area keeps any stray drawing off the margins.
    painter_->setClipRect(QRectF(0, 0, pages.width(), pages.height()));
}

void QtPrintSurface::documentEnded()
{
    // The lines are taken out before printing, so a document that fails part way is dropped rather
    // than printed again with the next.
    std::vector<Line> lines = std::move(lines_);
    lines_.clear();
    // A document with no lines starts no job and no page.
    if (lines.empty())
        return;

    // A file already open holds the documents before this one: this one starts on a new page.
    const bool continuing = painter_ && painter_->isActive();
    // The painter is still open only while writing a file, and then this document starts on a new
    // sheet.
    if (!continuing)
        beginPainting();
    startPage(continuing);

    QPagedPaintDevice& pages = device();
    const double pageHeight = pages.height();
    for (const Line& line : lines) {
        double ascent = 0.0;
        double descent = 0.0;
        // An empty line is measured in its plain font at the size it ended with; a line with text
        // takes the largest of its pieces.
        double largest = line.pieces.empty() ? line.size : 0.0; // points
        if (line.pieces.empty()) {
            const QFontMetricsF fm(fontFor(line.size, false, false, false), &pages);
            ascent = fm.ascent();
            descent = fm.descent();
        }
        for (const Piece& p : line.pieces) {
            const QFontMetricsF fm(fontFor(p.size, p.bold, p.italic, p.underline), &pages);
            ascent = std::max(ascent, fm.ascent());
            descent = std::max(descent, fm.descent());
            largest = std::max(largest, p.size);
        }
        // A line takes its font's height, but never more than Arial's with its leading: a face standing in
        // for Arial with more generous spacing does not push the reports onto more pages.
        const double most = kMostLineHeight * largest / kPointsPerInch * pages.logicalDpiY();
        if (ascent + descent > most) {
            // Both parts shrink by one factor: a 100-unit line capped at 86.25 keeps 0.8625 of its
            // ascent and of its descent.
            const double shrink = most / (ascent + descent);
            ascent *= shrink;
            descent *= shrink;
        }
        const double height = ascent + descent;
        // The y_ > 0 test draws a line taller than a page on the page it starts, instead of
        // starting page after page.
        if (y_ > 0.0 && y_ + height > pageHeight)
            startPage(true);

        drawPieces(line, ascent, height);
        y_ += height;
    }

    if (file_.isEmpty()) {
        // One print job per document.
        if (!painter_->end())
            throw PrintError("the printer did not take the document");
        painter_.reset();
    }
}

void QtPrintSurface::drawPieces(const Line& line, double ascent, double height)
{
    QPagedPaintDevice& pages = device();
    const double baseline = y_ + ascent;
    const double dotsPerTwip = pages.logicalDpiX() / kTwipsPerInch;
    const double right = pages.width();
    double x = 0.0;
    double end = 0.0; // where the text before this one on the line ends
    for (const Piece& p : line.pieces) {
        // A piece with a position starts there in device units; one without continues where the
        // previous piece ended.
        if (p.x)
            x = *p.x * dotsPerTwip;
        const QFont font = fontFor(p.size, p.bold, p.italic, p.underline);
        const double width = QFontMetricsF(font, &pages).horizontalAdvance(p.text);
        // Past the right edge: moved left as far as the text before it allows, then narrowed to the room left.
        if (x + width > right)
            x = std::max(end, right - width);
        const double room = std::max(0.0, right - x);
        const double scale = width > room ? room / width : 1.0;
        painter_->setFont(font);
        painter_->save();
        painter_->translate(x, baseline);
        // Only the width is scaled; the text keeps its height on the baseline.
        painter_->scale(scale, 1.0);
        painter_->drawText(QPointF(0.0, 0.0), p.text);
        painter_->restore();
        // The box records the narrowed width actually drawn.
        placed_.push_back(Placed{pages_, QRectF(x, y_, width * scale, height), p.text});
        x += width * scale;
        end = x;
    }
}

} // namespace korvel::ui
