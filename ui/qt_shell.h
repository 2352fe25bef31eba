#pragma once
// The ports implemented with Qt widgets.

#include <QImage>
#include <QObject>

#include "core/canvas.h"
#include "core/shell.h"

struct Session;
class QWidget;

// A canvas that paints into an image the main window shows.
class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(QSize size = QSize(522, 435), qreal devicePixelRatio = 1.0);
    QImage& Image() { return image_; }
    void Resize(QSize size, qreal devicePixelRatio);
    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    void Clear(Rgb background) override;
    void Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) override;
    void Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) override;
    void XorRect(int x1, int y1, int x2, int y2, Rgb colour) override;
    void Text(int x, int y, const std::string& text, Rgb colour, double pointSize) override;
    int TextWidth(const std::string& text, double pointSize) const override;
    int TextHeight(double pointSize) const override;

private:
    QSize size_;
    QImage image_;
};

class QtShell : public Shell {
public:
    QtShell(Session& session, QWidget* mainWindow);

    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultButton, const std::string& title) override;
    void ShowIntroduction() override;
    void ShowLogin() override;
    void ShowCommodityChoice() override;
    void ShowAccountWindow(bool) override {}
    void ShowTradingLog() override {}
    void ShowOrderForm() override {}
    void ShowFinancialPosition() override {}
    void ShowPrintOptions() override {}
    void ShowReportWindow(const std::string&, const std::string&) override {}
    void ContractSelectorClear() override {}
    void ContractSelectorAdd(const std::string&, int) override {}
    void ContractSelectorSelect(int) override {}
    Canvas& GraphCanvas() override { return canvas_; }
    void SetGraphScroll(int, int) override {}
    void ShowMarketPanel(const MarketPanel&) override {}
    void SetMainControlsVisible(bool) override {}
    void EnableRevealTimer() override {}
    void ShowLoadingMessage(const std::string&) override {}
    void HideLoadingMessage() override {}
    void SetBusy(bool busy) override;
    bool CheckDataInstallation(const std::string&) override { return true; }
    void CloseMainWindow() override;

    ImageCanvas& Image() { return canvas_; }

private:
    Session& s_;
    QWidget* main_;
    ImageCanvas canvas_;
};
