#pragma once
// The printer port on Qt: QPainter on a QPrinter (the system printer or a print preview) or on a
// QPdfWriter. Page coordinates are twips over the printable area. Print jobs follow one another
// as pages of the same document; a page is started only when something is printed on it.

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <string>

#include "core/print_device.h"

class QtPrintDevice : public PrintDevice {
  public:
    // Prints on device, which must outlive this; painting begins with the first output.
    explicit QtPrintDevice(QPagedPaintDevice* device);
    ~QtPrintDevice() override;
    QtPrintDevice(const QtPrintDevice&) = delete;
    QtPrintDevice& operator=(const QtPrintDevice&) = delete;

    // Ends painting; the reason when the device could not be painted on.
    std::optional<std::string> Finish() override;
    // Pages with something printed on them.
    int Pages() const { return pages_; }

    int PageWidth() const override;
    int PageHeight() const override;
    void NewPage() override;
    void EndJob() override;
    void SetFont(const PrintFont& font) override;
    void SetColour(Rgb colour) override;
    void SetLineStyle(PenStyle style) override;
    void SetLineWeight(LineWeight weight) override;
    void Text(double x, double y, const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double LineHeight() const override;
    double AverageCharWidth() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Rect(double x1, double y1, double x2, double y2, bool filled) override;

  private:
    // Starts painting, or the next page after a page or job ended.
    bool EnsurePage();
    double TwipsPerDeviceUnit() const;

    QPagedPaintDevice* device_;
    QPainter painter_;
    QFont font_;
    QColor colour_ = Qt::black;
    PenStyle style_ = PenStyle::Solid;
    LineWeight weight_ = LineWeight::Fine;
    bool failed_ = false;
    bool pageUsed_ = false;
    bool breakPending_ = false;
    int pages_ = 0;
};

// A letter page with quarter-inch margins, as the printouts are laid out for. Inline, for the
// print support module too.
inline QPageLayout LetterPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}
inline void SetLetterPage(QPagedPaintDevice& device) {
    device.setPageLayout(LetterPageLayout());
}

// A printer that writes a PDF file of pages of layout. The pages are laid out in memory and the
// file is written by Finish, whole or not at all: a failed write keeps the file that was there
// before. Nothing printed writes no file.
std::unique_ptr<QtPrintDevice> MakePdfPrintDevice(const std::string& path,
                                                  const QPageLayout& layout = LetterPageLayout());
