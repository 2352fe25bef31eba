#pragma once
// The lesson's windows: tables the lesson computes, shown read-only with a Close button. The
// pricing choices of the latest day, and (after the sale) the season review.

#include <QDialog>
#include <string>
#include <vector>

struct Session;
class QTableWidget;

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
void ShowPricingChoicesWindow(const Session& s, QWidget* parent);
