#include "ui/accessible.h"

QString SpokenPrice(const QString& shown) {
    QString spoken = shown.trimmed();
    spoken.replace(QChar(0xBC), " 1/4").replace(QChar(0xBD), " 1/2").replace(QChar(0xBE), " 3/4");
    return spoken;
}
