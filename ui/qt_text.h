#pragma once
// The simulation's texts are UTF-8 (the fractions of a price, the cent sign); the windows show them
// as QString.

#include <QString>
#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
