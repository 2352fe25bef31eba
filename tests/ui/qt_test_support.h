#pragma once
// Registration of the Qt Test classes of the one test_ui executable, and the helpers every
// session test shares: a code-word start-up on the bundled data set.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "modal_driver.h"

class MainWindow;
class QMessageBox;

bool RegisterUiTest(const char* name, std::function<QObject*()> make);
#define REGISTER_UI_TEST(Class) \
    static const bool registered_##Class = RegisterUiTest(#Class, [] { return new Class; })

inline const char* kDataDir = FARMRISK_DATA_DIR;

// Queues the introduction, the login with the given names and the mission text.
void ScriptStartUp(ModalDriver& driver, const QString& first, const QString& last);
// Starts the program on the bundled data with a fixed seed; true when the first day is on display.
bool StartProgram(MainWindow& window, std::uint64_t seed = 7);
// Both: a corn season of 1985 ("kernel", "7853") on its first day.
bool StartCorn85(MainWindow& window, ModalDriver& driver);
// "Are you sure you want to exit FarmRisk?" as asked: titled "Exit", No by default.
void CheckExitQuestion(QMessageBox* box);

// The window tests reveal the graph and panels a tenth of a second after the start. A test of the
// start-up look holds one of these before it makes its main window: the reveal timer then waits a
// minute, so the title picture stays until the test ticks the timer itself.
class SlowReveal {
  public:
    SlowReveal();
    ~SlowReveal();

  private:
    QByteArray saved_;
};
// The main window's reveal timer fired now, its interval kept for the next start; true once the
// graph shows.
bool TickRevealTimer(MainWindow& window);

// While one of these lives the data location, where seasons are kept, is a folder of the test's
// own, gone after it: the window tests run side by side, and one test's clean-up must not take
// away a season another is counting.
class OwnDataLocation {
  public:
    OwnDataLocation();
    ~OwnDataLocation();
    OwnDataLocation(const OwnDataLocation&) = delete;
    OwnDataLocation& operator=(const OwnDataLocation&) = delete;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray saved_;
    bool wasSet_;
};

// Clicks a widget of the main window by object name, as the player does.
void ClickMain(MainWindow& window, const char* objectName);
// The main window's close box (or Alt+F4) as the window gets it from the window system, also
// behind a modal dialog and while an Exit is still running (a restart's start dialogs).
void PressCloseBox(MainWindow& window);

#define VERIFY_DRIVER(driver)                                                                \
    do {                                                                                     \
        QVERIFY2((driver).Failures().isEmpty(), qPrintable((driver).Failures().join("\n"))); \
        QVERIFY2((driver).Done(), "a scripted window never appeared");                       \
    } while (0)
