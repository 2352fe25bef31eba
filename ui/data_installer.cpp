#include "ui/data_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "season/data_location.h"

QStringList DataBundleCandidates(const QString& programDirectory) {
    QStringList candidates;
    const QString fromEnvironment =
        QProcessEnvironment::systemEnvironment().value("FARMRISK_DATA_BUNDLE");
    if (!fromEnvironment.isEmpty()) candidates << fromEnvironment;
    const QDir dir(programDirectory);
    candidates << dir.filePath("data") << dir.filePath("../data")
               << QString::fromStdString(InstalledDataDirectory(programDirectory.toStdString()));
    return candidates;
}

int RunDataInstaller(const QString& target, const QStringList& candidates) {
    QDir().mkpath(target);
    const QString targetPath = QFileInfo(target).canonicalFilePath();
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (!info.isDir() || info.canonicalFilePath() == targetPath) continue;
        const QDir source(candidate);
        const QStringList files = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (files.isEmpty()) continue;
        bool allCopied = true;
        const QDir destination(target);
        for (const QString& name : files) {
            const QString to = destination.filePath(name);
            if (QFileInfo::exists(to)) continue;
            allCopied = QFile::copy(source.filePath(name), to) && allCopied;
        }
        return allCopied ? 0 : 1;
    }
    return 2;  // no bundled data set was found
}
