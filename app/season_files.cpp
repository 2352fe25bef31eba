#include "app/season_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <sstream>
#include <utility>

#include "app/runner/runner.h"
#include "core/format.h"
#include "season/journal.h"
#include "season/journal_file.h"
#include "ui/main_window.h"

// Every season is saved as it is played, one journal a season, in the user's data location.
QString SeasonsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/seasons";
}

QString NewJournalPath() {
    // The process number keeps two programs started in the same second apart.
    return SeasonsFolder() + "/season-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") +
           "-" + QString::number(QCoreApplication::applicationPid()) + kJournalExtension;
}

// The newest journal that was not closed with its program and that no running program writes,
// replayed; nothing when there is none or it does not replay.
std::optional<Unfinished> FindUnfinished(const std::string& dataPath) {
    const QDir folder(SeasonsFolder());
    // The names are told by their ends rather than by a wildcard, which would load the regular
    // expression library for this one look at start-up.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Time)) {
        const QString name = file.fileName();
        if (!name.startsWith("season-", Qt::CaseInsensitive) ||
            !name.endsWith(kJournalExtension, Qt::CaseInsensitive))
            continue;
        QFile in(file.filePath());
        if (!in.open(QIODevice::ReadOnly)) continue;
        Unfinished u;
        u.path = file.filePath();
        u.text = in.readAll().toStdString();
        if (!IsJournal(u.text) || JournalClosed(u.text)) continue;
        JournalFile probe;  // the lock tells a journal another program is writing
        if (!probe.Open(u.path.toStdString(), true)) continue;
        probe.Close();
        std::ostringstream transcript, errors;
        RunnerOptions options;
        options.dataPath = dataPath;
        options.finalSession = &u.season;
        options.seasonStart = &u.start;
        if (RunScriptText(u.text, options, transcript, errors, u.path.toStdString()) != 0) {
            QMessageBox::warning(nullptr, kAppTitle,
                                 QString::fromStdString(
                                     "The unfinished season cannot be resumed:  " + errors.str()));
            QFile::rename(u.path, u.path + ".damaged");  // kept for the teacher, never deleted
            continue;
        }
        if (u.season.giCommodity == 0) continue;  // it ended before a season started
        return u;
    }
    return std::nullopt;
}

// Offers the unfinished season; true when the player takes it up. Otherwise the old journal is
// kept under another name.
bool OfferResume(const Unfinished& u, QWidget* parent) {
    const Session& s = u.season;
    const std::string text =
        "An unfinished season was found:" + s.gsCrLf2 + s.gsFirstName + " " + s.gsLastName + ", " +
        s.Commodity().sName + ", the " + std::to_string(s.gvDateBegin.Year()) +
        " season, last day played " + FormatDate(s.gvDateLatest, "ddd m/d/yy") + "." + s.gsCrLf2 +
        "Would you like to resume it?  (No starts a new season; the old one is kept.)";
    const auto answer = QMessageBox::question(parent, kAppTitle, QString::fromStdString(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return true;
    QString kept = u.path;
    kept.replace(kJournalExtension, QString("-set-aside") + kJournalExtension);
    QFile::rename(u.path, kept);
    return false;
}

bool OpenSeasonFile(MainWindow& window, Session& season, const QString& path,
                    const std::string& dataPath) {
    const auto refuse = [&window](const std::string& why) {
        QMessageBox::warning(&window, kAppTitle,
                             QString::fromStdString("The season cannot be opened:  " + why));
        return false;
    };
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return refuse(path.toStdString() + ": " + in.errorString().toStdString());
    const std::string text = in.readAll().toStdString();
    if (!IsJournal(text)) return refuse(path.toStdString() + " line 1: not a FarmRisk season");
    Session opened;
    std::optional<Session> openedStart;
    std::ostringstream transcript, errors;
    RunnerOptions options;
    options.dataPath = dataPath;
    options.finalSession = &opened;
    options.seasonStart = &openedStart;
    if (RunScriptText(text, options, transcript, errors, path.toStdString()) != 0)
        return refuse(errors.str());
    if (opened.giCommodity == 0)
        return refuse(path.toStdString() + ": the season ended before it started");

    // The journal goes on where the data location keeps its seasons; a file from elsewhere (a
    // student's handed-in copy) is left as it was handed in.
    QString continued = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(path).absolutePath() != QFileInfo(SeasonsFolder()).absoluteFilePath()) {
        QDir().mkpath(SeasonsFolder());
        continued = NewJournalPath();
        QFile copy(continued);
        if (!copy.open(QIODevice::WriteOnly) ||
            copy.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
            continued.clear();  // the season is played on without autosave, told below
    }
    window.RememberSeason(path);
    window.CloseJournal();
    season = std::move(opened);
    window.ShowResumedSeason();
    window.SetSeasonStart(openedStart ? &*openedStart : nullptr);
    if (continued.isEmpty())
        window.EnableJournal(SeasonsFolder().toStdString() + "/", 0);
    else
        window.EnableJournal(continued.toStdString(), WholeActions(text).size());
    return true;
}

void ChooseSeasonToOpen(MainWindow& window, Session& season, const QString& chosen) {
    const QString path = !chosen.isEmpty()
                             ? chosen
                             : QFileDialog::getOpenFileName(
                                   &window, "Open Season", SeasonsFolder(),
                                   QString("FarmRisk seasons (*") + kJournalExtension + ")");
    if (path.isEmpty()) return;
    OpenSeasonFile(window, season, path, season.gsDataPath);
}
