#pragma once
// The lesson's windows: tables the lesson computes, shown read-only with a Close button. The
// pricing choices of the latest day, and (after the sale) the season review with the season's
// picture beside its table.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "lesson/routine.h"
#include "lesson/season_picture.h"
#include "ui/image_canvas.h"

struct Session;
class QTableWidget;

// Fills a read-only table: the header row, then the rows; figures right-aligned, the first
// column and the last (an explanation) left-aligned.
void FillLessonTable(QTableWidget* table, const std::vector<std::string>& columns,
                     const std::vector<std::vector<std::string>>& rows, bool lastIsText);

// A read-only table with a heading line above it; the last column stretches.
class LessonTableDialog : public QDialog {
    Q_OBJECT

  public:
    LessonTableDialog(const std::string& objectName, const std::string& title,
                      const std::string& heading, const std::vector<std::string>& columns,
                      const std::vector<std::vector<std::string>>& rows, QWidget* parent);
    QTableWidget* Table() const { return table_; }

  private:
    QTableWidget* table_;
};

// Summaries > Pricing Choices.
LessonTableDialog* NewPricingChoicesWindow(const Session& s, QWidget* parent);
void ShowPricingChoicesWindow(const Session& s, QWidget* parent);

// The season's picture, drawn at the widget's size in the window's own font.
class SeasonPictureWidget : public QWidget {
    Q_OBJECT

  public:
    SeasonPictureWidget(SeasonPicture picture, QWidget* parent);
    const SeasonPicture& Picture() const { return picture_; }
    QSize sizeHint() const override { return {560, 360}; }
    QSize minimumSizeHint() const override { return {440, 260}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SeasonPicture picture_;
    ImageCanvas canvas_;
};

inline constexpr const char* kReviewPrintButtonCaption = "&Print...";
// The review's Print button: the print window over the review (the window passed), its review
// page chosen.
using PrintSeasonReview = std::function<void(QWidget* over)>;

// frmSeasonReview: the review table over the season's picture; with print, a Print button.
class SeasonReviewWindow : public QDialog {
    Q_OBJECT

  public:
    SeasonReviewWindow(const Session& s, const std::vector<SeasonResult>& rows, QWidget* parent,
                       PrintSeasonReview print = nullptr);
    QTableWidget* Table() const { return table_; }
    SeasonPictureWidget* Picture() const { return picture_; }

  private:
    QTableWidget* table_;
    SeasonPictureWidget* picture_;
};

// Summaries > Season Review and the exit dialogue's button: the review once the crop is sold,
// before that a message saying when it comes.
void ShowSeasonReviewWindow(const Session& s, const std::vector<SeasonResult>& rows,
                            QWidget* parent, PrintSeasonReview print = nullptr);
