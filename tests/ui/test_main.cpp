// test_ui [TestClass [QTest arguments]]: runs one test class, or all of them.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "core/session_state.h"
#include "qt_test_support.h"
#include "season/startup.h"
#include "ui/data_installer.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {
std::map<std::string, std::function<QObject*()>>& Registry() {
    static std::map<std::string, std::function<QObject*()>> registry;
    return registry;
}
}  // namespace

bool RegisterUiTest(const char* name, std::function<QObject*()> make) {
    Registry()[name] = std::move(make);
    return true;
}

void ScriptStartUp(ModalDriver& driver, const QString& first, const QString& last) {
    driver.Dialog("frmIntro", [](QWidget* w) { ClickButton(w, "cmdContinue"); });
    driver.Dialog("frmLogin", [first, last](QWidget* w) {
        TypeInto(w, "txtFirstName", first);
        TypeInto(w, "txtLastName", last);
        ClickButton(w, "cmdOK");
    });
}

bool StartProgram(MainWindow& window, std::uint64_t seed) {
    window.show();
    return window.Start({kDataDir}, QDir::currentPath().toStdString(), seed) == -1;
}

void CheckExitQuestion(QMessageBox* box) {
    QCOMPARE(box->windowTitle(), QString("Exit"));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
}

bool StartCorn85(MainWindow& window, ModalDriver& driver) {
    ScriptStartUp(driver, "kernel", "7853");
    driver.Message("play the role of a corn producer");
    return StartProgram(window);
}

SlowReveal::SlowReveal() : saved_(qgetenv("FARMRISK_REVEAL_MS")) {
    qputenv("FARMRISK_REVEAL_MS", "60000");
}

SlowReveal::~SlowReveal() {
    qputenv("FARMRISK_REVEAL_MS", saved_);
}

OwnDataLocation::OwnDataLocation()
    : dir_(std::make_unique<QTemporaryDir>()),
      saved_(qgetenv("XDG_DATA_HOME")),
      wasSet_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", dir_->path().toLocal8Bit());
}

OwnDataLocation::~OwnDataLocation() {
    if (wasSet_)
        qputenv("XDG_DATA_HOME", saved_);
    else
        qunsetenv("XDG_DATA_HOME");
}

bool TickRevealTimer(MainWindow& window) {
    auto* timer = window.findChild<QTimer*>("timTimer");
    if (!timer) return false;
    const int interval = timer->interval();
    timer->start(0);
    const bool shown = QTest::qWaitFor([&window] { return window.Graph()->isVisible(); }, 2000);
    timer->setInterval(interval);
    return shown;
}

void ClickMain(MainWindow& window, const char* objectName) {
    if (auto* b = window.findChild<QAbstractButton*>(objectName)) {
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        qWarning("no button %s in the main window", objectName);
    }
}

void PressCloseBox(MainWindow& window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
}

int main(int argc, char** argv) {
    // The installation check starts the running program as the installer; a test program is not
    // one.
    if (argc > 1 && std::strcmp(argv[1], kInstallDataOption) == 0) return 2;
    // The graph and panels show after a tenth of a second instead of the program's two.
    qputenv("FARMRISK_REVEAL_MS", "100");
    QApplication app(argc, argv);
    // The windows' remembered settings (the recent seasons) are the test run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QStringList args = QCoreApplication::arguments();
    QString only;
    if (args.size() > 1 && !args[1].startsWith('-')) only = args.takeAt(1);
    int failures = 0;
    for (const auto& [name, make] : Registry()) {
        if (!only.isEmpty() && only != QString::fromStdString(name)) continue;
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
