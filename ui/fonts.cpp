#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont FixedPitchFont() {
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(system).fixedPitch()) return system;
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Courier New",
                               "Courier", "Monospace"}) {
        QFont f(family, system.pointSize() > 0 ? system.pointSize() : 10);
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        if (QFontInfo(f).fixedPitch()) return f;
    }
    system.setStyleHint(QFont::TypeWriter);
    system.setFixedPitch(true);
    return system;
}
