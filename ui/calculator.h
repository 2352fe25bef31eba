#pragma once
// File, Calculator: the desktop's own calculator, started beside FarmRisk without waiting for it.

#include <QString>
#include <QStringList>

// The calculators looked for on PATH, in order of preference.
QStringList CalculatorCandidates();
// The first candidate found on PATH, or an empty string.
QString FindCalculator();
// Starts it; any failure is silent, the exercise simply goes on.
void StartCalculator();
