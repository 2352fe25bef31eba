#pragma once
// Every dialog of the program, made over a started main window without being shown, for the
// tests that walk all windows alike (access keys, accessible names).

#include <QWidget>
#include <memory>
#include <vector>

struct Session;
class MainWindow;

struct EveryDialog {
    std::vector<std::unique_ptr<QWidget>> owned;
    std::vector<QWidget*> windows;  // the owned ones and the windows they hold (Previous Reports)
};
EveryDialog MakeEveryDialog(Session& s, MainWindow& w, const QString& emptyDirectory);
