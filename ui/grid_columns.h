#pragma once
// Grids whose columns keep fixed shares of the grid's width, as the account and financial grids
// are laid out: the shares are applied again whenever the grid changes size.

#include <QObject>
#include <vector>

class QTableView;

class ColumnProportions : public QObject {
    Q_OBJECT

  public:
    // Installs itself on the view; fractions are of the inside width, left to right.
    ColumnProportions(QTableView* view, std::vector<double> fractions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Apply();

    QTableView* view_;
    std::vector<double> fractions_;
};
