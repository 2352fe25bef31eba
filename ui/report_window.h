#pragma once
// Report and Form2 ("Previous Reports"): the market report text and the season's earlier reports
// of the same family, in a fixed-pitch font. Both are made once and hidden, not destroyed, when
// closed; the report window is modeless beside the main window.

#include <QDialog>

class QPlainTextEdit;

class PreviousReportsWindow : public QDialog {
    Q_OBJECT

  public:
    explicit PreviousReportsWindow(QWidget* parent);
    void SetText(const QString& text);
    QString Text() const;

  private:
    QPlainTextEdit* prevreport_;
};

class ReportWindow : public QDialog {
    Q_OBJECT

  public:
    explicit ReportWindow(QWidget* mainWindow);
    // Fills both windows, centres the report on the screen and shows it without making it modal.
    void ShowReport(const QString& report, const QString& previous);
    QString Text() const;
    PreviousReportsWindow* Previous() const { return form2_; }
    void CloseAll();

  private:
    QPlainTextEdit* txtReport_;
    PreviousReportsWindow* form2_;
};
