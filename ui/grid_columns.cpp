#include "ui/grid_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

ColumnProportions::ColumnProportions(QTableView* view, std::vector<double> fractions)
    : QObject(view), view_(view), fractions_(std::move(fractions)) {
    view_->installEventFilter(this);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Apply();
}

bool ColumnProportions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void ColumnProportions::Apply() {
    // These grids never scroll sideways nor show a vertical scroll bar: the visible width is the
    // view's inside.
    const int width = view_->width() - 2 * view_->frameWidth();
    int used = 0;
    for (std::size_t c = 0; c < fractions_.size(); ++c) {
        // The last column takes what rounding left, so the shares fill the grid exactly.
        const int w = c + 1 == fractions_.size() ? std::max(0, width - used)
                                                 : static_cast<int>(width * fractions_[c]);
        view_->setColumnWidth(static_cast<int>(c), w);
        used += w;
    }
}
