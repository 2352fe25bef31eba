#pragma once
// frmMessage ("Loading"): a small modeless notice shown while the contract files load. It is
// painted at once, before the long work starts, since no events are handled until that work is
// done.

#include <QDialog>

class QLabel;

class LoadingWindow : public QDialog {
    Q_OBJECT

  public:
    explicit LoadingWindow(QWidget* mainWindow);
    void ShowText(const QString& text);

  private:
    QLabel* lblMessage_;
    QWidget* main_;
};
