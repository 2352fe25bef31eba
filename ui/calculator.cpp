#include "ui/calculator.h"

#include <QProcess>
#include <QStandardPaths>

QStringList CalculatorCandidates() {
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
}

QString FindCalculator() {
    for (const QString& name : CalculatorCandidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

void StartCalculator() {
    const QString program = FindCalculator();
    if (!program.isEmpty()) QProcess::startDetached(program, {});
}
