// The pictures of the message boxes' buttons (a failed print's message among them): the style's
// own, read without the image-format plug-ins, or the icon theme's where it has them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "ui/deferred_icon_style.h"

namespace {

bool ImagePluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos) return true;
    return false;
}

// The icon's picture as a button of that icon size shows it, in the format it is drawn from.
QImage Picture(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

constexpr QStyle::StandardPixmap kButtons[] = {
    QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DialogYesButton,
    QStyle::SP_DialogNoButton};

}  // namespace

// Drawn again and again, at the sizes a button and a message box ask for, each button's icon shows
// what the style's own icon shows at that drawing: that icon learns its pictures' true sizes (Yes
// and No are less tall than wide) as it first draws them, and draws them differently from then on.
constexpr int kDrawnSizes[] = {16, 16, 32, 16, 128, 32, 20};

TEST(MessageBoxIcons, ButtonsShowTheStylesOwnPicturesWithoutLoadingImagePlugins) {
    // Each test runs in a process of its own under CTest; run together, another may have loaded
    // them.
    if (ImagePluginLoaded()) GTEST_SKIP() << "the image-format plug-ins were loaded before";
    DeferredIconStyle style;
    std::vector<QImage> pictures;
    for (const auto button : kButtons) {
        const QIcon icon = style.standardIcon(button);
        for (int size : kDrawnSizes) pictures.push_back(Picture(icon, size));
    }
    EXPECT_FALSE(ImagePluginLoaded());
    std::size_t i = 0;
    for (const auto button : kButtons) {
        const QIcon styles = style.baseStyle()->standardIcon(button);
        for (int size : kDrawnSizes) {
            const QImage own = Picture(styles, size);
            ASSERT_FALSE(own.isNull());
            EXPECT_EQ(pictures[i++], own) << button << " at " << size;
        }
    }
}

TEST(MessageBoxIcons, AnIconThemeWithTheButtonsIconsStillShowsThem) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() + "fake/16x16/actions");
    dir.Write("fake/index.theme",
              "[Icon Theme]\nName=fake\nDirectories=16x16/actions\n[16x16/actions]\nSize=16\n");
    QImage ok(16, 16, QImage::Format_ARGB32);
    ok.fill(Qt::red);
    ASSERT_TRUE(ok.save(QString::fromStdString(dir.Path() + "fake/16x16/actions/dialog-ok.png")));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(dir.Path())});
    QIcon::setThemeName("fake");
    DeferredIconStyle style;
    // OK and Yes are the theme's; Cancel and No, which it lacks, the style's own.
    EXPECT_EQ(style.standardIcon(QStyle::SP_DialogOkButton).name(), "dialog-ok");
    EXPECT_EQ(style.standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16).toImage().pixel(8, 8),
              QColor(Qt::red).rgba());
    const QImage cancel = style.standardIcon(QStyle::SP_DialogCancelButton).pixmap(16).toImage();
    EXPECT_FALSE(cancel.isNull());
    EXPECT_NE(cancel.pixel(8, 8), QColor(Qt::red).rgba());
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}
