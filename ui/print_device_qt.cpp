#include "ui/print_device_qt.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "ui/qt_text.h"
#include "ui/replace_file.h"

namespace {

// About a tenth of a millimetre: a fine printed line that still shows a one-twip tick.
constexpr double kPenTwips = 6;
// A quarter of a millimetre: a graph's lines over the fine grid.
constexpr double kBoldPenTwips = 15;
// Dashes of about 1.6 mm with 0.8 mm between them: long enough to read as dashes, never as dots.
constexpr double kDashTwips = 90;
constexpr double kDashGapTwips = 45;

// The graph pages set no font name: they print in a plain sans-serif face.
constexpr const char* kDeviceFont = "Arial";

// Where the printouts' faces are missing, faces with the same widths stand in, so the tab columns
// fall where they were laid out for.
void SubstituteMissingFaces() {
    static const bool done = [] {
        QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos", "Nimbus Roman",
                                                       "TeX Gyre Termes", "Times"});
        QFont::insertSubstitutions(kDeviceFont, {"Liberation Sans", "Arimo", "Nimbus Sans",
                                                 "TeX Gyre Heros", "Helvetica"});
        return true;
    }();
    (void)done;
}

// The PDF is made in memory, so that its file is written in one checked step at the end.
struct PdfBuffer {
    PdfBuffer() : writer(&buffer) { buffer.open(QIODevice::WriteOnly); }
    QBuffer buffer;
    QPdfWriter writer;
};

class PdfPrintDevice : private PdfBuffer, public QtPrintDevice {
  public:
    PdfPrintDevice(std::string path, const QPageLayout& layout)
        : QtPrintDevice(&writer), path_(std::move(path)) {
        writer.setCreator("FarmRisk");
        writer.setTitle("FarmRisk session");
        writer.setResolution(1200);
        writer.setPageLayout(layout);
    }
    std::optional<std::string> Finish() override {
        if (finished_) return failure_;
        finished_ = true;
        failure_ = QtPrintDevice::Finish();
        // Nothing printed: no file is written, and the one of that name stays as it was.
        if (!failure_ && Pages() > 0) {
            const QByteArray& pdf = buffer.data();
            failure_ = ReplaceFileContents(path_, std::string_view(pdf.constData(), pdf.size()));
        }
        return failure_;
    }

  private:
    std::string path_;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

}  // namespace

QtPrintDevice::QtPrintDevice(QPagedPaintDevice* device) : device_(device) {
    SubstituteMissingFaces();
    SetFont({});
}

QtPrintDevice::~QtPrintDevice() {
    Finish();
}

std::optional<std::string> QtPrintDevice::Finish() {
    if (painter_.isActive() && !painter_.end()) failed_ = true;
    if (failed_) return "the printer could not be started";
    return std::nullopt;
}

double QtPrintDevice::TwipsPerDeviceUnit() const {
    return static_cast<double>(kTwipsPerInch) / device_->logicalDpiX();
}

int QtPrintDevice::PageWidth() const {
    return static_cast<int>(device_->width() * TwipsPerDeviceUnit());
}

int QtPrintDevice::PageHeight() const {
    return static_cast<int>(device_->height() * static_cast<double>(kTwipsPerInch) /
                            device_->logicalDpiY());
}

bool QtPrintDevice::EnsurePage() {
    if (failed_) return false;
    if (!painter_.isActive()) {
        if (!painter_.begin(device_)) {
            failed_ = true;
            return false;
        }
        ++pages_;
    } else if (breakPending_) {
        if (!device_->newPage()) {
            failed_ = true;
            return false;
        }
        ++pages_;
    }
    if (!pageUsed_ || breakPending_) {
        painter_.resetTransform();
        painter_.scale(1.0 / TwipsPerDeviceUnit(),
                       device_->logicalDpiY() / static_cast<double>(kTwipsPerInch));
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }
    breakPending_ = false;
    pageUsed_ = true;
    return true;
}

void QtPrintDevice::NewPage() {
    if (pageUsed_) breakPending_ = true;
    pageUsed_ = false;
}

void QtPrintDevice::EndJob() {
    // The jobs of one print go to the same document, one after the other.
    NewPage();
}

void QtPrintDevice::SetFont(const PrintFont& font) {
    font_ = QFont(font.sName.empty() ? QString(kDeviceFont) : Q(font.sName));
    font_.setStyleHint(font.sName.empty() ? QFont::SansSerif : QFont::Serif);
    // Pixels of the painter's page coordinates are twips.
    font_.setPixelSize(qRound(font.dSize * kTwipsPerPoint));
    font_.setUnderline(font.bUnderline);
    // Plain letters, no ligatures: a word copied or searched in the PDF reads as printed.
    font_.setStyleStrategy(QFont::PreferNoShaping);
}

void QtPrintDevice::SetColour(Rgb colour) {
    colour_ = QColor(colour.r, colour.g, colour.b);
}

void QtPrintDevice::SetLineStyle(PenStyle style) {
    style_ = style;
}

void QtPrintDevice::SetLineWeight(LineWeight weight) {
    weight_ = weight;
}

void QtPrintDevice::Text(double x, double y, const std::string& text) {
    if (!EnsurePage()) return;
    painter_.setFont(font_);
    painter_.setPen(colour_);
    painter_.drawText(QPointF(x, y + QFontMetricsF(font_).ascent()), Q(text));
}

double QtPrintDevice::TextWidth(const std::string& text) const {
    return QFontMetricsF(font_).horizontalAdvance(Q(text));
}

double QtPrintDevice::LineHeight() const {
    return QFontMetricsF(font_).lineSpacing();
}

double QtPrintDevice::AverageCharWidth() const {
    return QFontMetricsF(font_).averageCharWidth();
}

void QtPrintDevice::Line(double x1, double y1, double x2, double y2) {
    if (!EnsurePage()) return;
    const double width = weight_ == LineWeight::Bold ? kBoldPenTwips : kPenTwips;
    QPen pen(colour_, width, Qt::SolidLine, Qt::FlatCap);
    if (style_ == PenStyle::Dotted) pen.setStyle(Qt::DotLine);
    // A dash pattern counts in pen widths; the dashes keep their length at either weight.
    if (style_ == PenStyle::Dashed) pen.setDashPattern({kDashTwips / width, kDashGapTwips / width});
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPrintDevice::Rect(double x1, double y1, double x2, double y2, bool filled) {
    if (!EnsurePage()) return;
    painter_.setPen(QPen(colour_, kPenTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(filled ? QBrush(colour_) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

std::unique_ptr<QtPrintDevice> MakePdfPrintDevice(const std::string& path,
                                                  const QPageLayout& layout) {
    return std::make_unique<PdfPrintDevice>(path, layout);
}
