#pragma once
// Actions, Advance To: the day to move the season on to, or a number of trading days, and the
// progress of the Next Day presses that get there, with a Stop button for a long advance.

#include <QDialog>
#include <QProgressDialog>

struct Session;
class QDateEdit;
class QRadioButton;
class QSpinBox;

class AdvanceDialog : public QDialog {
    Q_OBJECT

  public:
    AdvanceDialog(const Session& session, QWidget* parent);
    // The Next Day presses to make, once the dialog has been accepted.
    int Days() const { return days_; }

  private:
    // The Advance button: the presses planned, or the reason there can be none told and the
    // dialog left open on the choice to correct.
    void Advance();

    const Session& s_;
    QRadioButton* optDay_;
    QRadioButton* optDays_;
    QDateEdit* dtpDay_;
    QSpinBox* spnDays_;
    int days_ = 0;
};

// The progress of an advance: the day reached and how many of the presses are made.
class AdvanceProgress : public QProgressDialog {
    Q_OBJECT

  public:
    AdvanceProgress(int days, QWidget* parent);
    // The press `done` of the advance has brought the season to `day` ("Tue 3/5/85").
    void Advanced(int done, const QString& day);

  private:
    int days_;
};
