#include "ui/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The style's icon, asked of the style when it is first needed. The copies of the icon share
// what was read.
class DeferredIconEngine : public QIconEngine {
  public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap icon)
        : style_(const_cast<QStyle*>(style)), icon_(icon), loaded_(std::make_shared<QIcon>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return "DeferredIconEngine"; }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& Loaded() {
        if (loaded_->isNull() && style_) *loaded_ = style_->standardIcon(icon_);
        return *loaded_;
    }

    QPointer<QStyle> style_;  // the proxy's base style, which goes with the application's
    QStyle::StandardPixmap icon_;
    std::shared_ptr<QIcon> loaded_;
};

// A button of a message box: the icon theme's name for its icon, and the style's own picture in
// Qt's resources, drawn at 16, 32 and 128 pixels.
struct ButtonPicture {
    QStyle::StandardPixmap icon;
    const char* themeName;
    const char* builtIn;
};
constexpr ButtonPicture kButtonPictures[] = {
    {QStyle::SP_DialogOkButton, "dialog-ok", "standardbutton-ok"},
    {QStyle::SP_DialogCancelButton, "dialog-cancel", "standardbutton-cancel"},
    {QStyle::SP_DialogYesButton, "dialog-ok", "standardbutton-yes"},
    {QStyle::SP_DialogNoButton, "dialog-cancel", "standardbutton-no"},
};

// The style's own pictures of a button, at 16, 32 and 128 pixels, chosen for a size as the
// style's icon chooses them: each picture stands for the size it was drawn for until it is first
// shown, and from then on for its own size, which for Yes and No is a little less tall (so a
// button drawn again shows the next larger picture scaled down, as it does with the style's).
class ButtonIconEngine : public QIconEngine {
  public:
    struct Picture {
        QSize size;
        QPixmap pixmap;
    };
    explicit ButtonIconEngine(std::vector<Picture> pictures) : pictures_(std::move(pictures)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Picture* best = Best(size);
        if (best == nullptr) return {};
        best->size = best->pixmap.size();
        QPixmap shown = best->pixmap;
        QSize fit = shown.size();
        if (fit.width() > size.width() || fit.height() > size.height())
            fit.scale(size, Qt::KeepAspectRatio);
        if (shown.size() != fit)
            shown = shown.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Disabled or selected: made from the picture as any icon's are.
        if (mode != QIcon::Normal) return QIcon(shown).pixmap(shown.size(), mode, state);
        return shown;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Picture* best = Best(size);
        if (best == nullptr) return {};
        QSize fit = best->size;
        if (fit.width() > size.width() || fit.height() > size.height())
            fit.scale(size, Qt::KeepAspectRatio);
        return fit;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& p : pictures_) sizes.push_back(p.size);
        return sizes;
    }
    bool isNull() override { return pictures_.empty(); }
    QString key() const override { return "ButtonIconEngine"; }
    QIconEngine* clone() const override { return new ButtonIconEngine(*this); }

  private:
    // The smallest picture as large as size, else the largest.
    Picture* Best(const QSize& size) {
        const auto area = [](const QSize& s) { return s.width() * s.height(); };
        Picture* best = nullptr;
        for (Picture& p : pictures_) {
            if (best == nullptr) {
                best = &p;
                continue;
            }
            const int a = area(best->size), b = area(p.size), wanted = area(size);
            const int chosen = std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b);
            if (chosen != a) best = &p;
        }
        return best;
    }

    std::vector<Picture> pictures_;
};

// The style's own pictures of the button, read as the PNG files they are. The style would have
// the image reader recognise each file, and the reader asks every image-format plug-in first.
QIcon BuiltInButtonIcon(const char* name) {
    std::vector<ButtonIconEngine::Picture> pictures;
    for (int size : {16, 32, 128}) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(name)
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull()) pictures.push_back({QSize(size, size), QPixmap::fromImage(picture)});
    }
    if (pictures.empty()) return {};
    return QIcon(new ButtonIconEngine(std::move(pictures)));
}

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    // A desktop whose icon theme has the button's icon shows the theme's, as the style would.
    for (const ButtonPicture& b : kButtonPictures) {
        if (b.icon != icon) continue;
        if (QGuiApplication::desktopSettingsAware() && QIcon::hasThemeIcon(b.themeName)) break;
        const QIcon builtIn = BuiltInButtonIcon(b.builtIn);
        if (!builtIn.isNull()) return builtIn;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
