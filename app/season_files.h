#pragma once
// The seasons the desktop program saves as they are played: where their journals go, and the
// unfinished season (a crash, a kill, a power cut) found at the next start and offered for resume.

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "core/session_state.h"

class MainWindow;

// The folder of the journals in the user's data location.
QString SeasonsFolder();
// A new journal's path: the start time and the process number keep two programs apart.
QString NewJournalPath();

struct Unfinished {
    QString path;
    std::string text;
    Session season;                // the season replayed from it
    std::optional<Session> start;  // its first day, for the season review
};

// The newest journal that was not closed with its program and that no running program writes,
// replayed on the data set; a journal that does not replay is told of and kept renamed.
std::optional<Unfinished> FindUnfinished(const std::string& dataPath);

// Offers the unfinished season; true when the player takes it up. Otherwise the old journal is
// kept under another name, never deleted.
bool OfferResume(const Unfinished& u, QWidget* parent);

// File, Open Season: the season in the journal at path replayed on the data set, and play goes on
// in it: in the file itself when it is one of the data location's journals, else in a copy there,
// so a handed-in file is never written to. The season in progress has its journal closed first.
// A journal that does not replay is told of with its file and line, and the season in progress
// plays on; false then.
bool OpenSeasonFile(MainWindow& window, Session& season, const QString& path,
                    const std::string& dataPath);

// File, Open Season: the season chosen (from Recent Seasons) or, without one, chosen in a file
// chooser in the data location's seasons, opened.
void ChooseSeasonToOpen(MainWindow& window, Session& season, const QString& chosen);
