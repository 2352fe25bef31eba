#pragma once
// The data installer: FarmRisk started with this option and a directory copies the bundled market
// data set into that directory, file by file, leaving files already there alone. The program's
// installation check starts it and counts the files as they arrive.

#include <QString>
#include <QStringList>

inline constexpr const char* kInstallDataOption = "--install-data";

// Where the bundled data set may lie, nearest first: $FARMRISK_DATA_BUNDLE, then data/ beside the
// program, above it, and the data set installed with it.
QStringList DataBundleCandidates(const QString& programDirectory);

// Copies every file of the first candidate that holds files (and is not the target itself) into
// target. Returns the process status: 0 when a bundle was found and every copy succeeded.
int RunDataInstaller(const QString& target, const QStringList& candidates);
