#include "ui/trading_log_model.h"

#include <QApplication>
#include <QPalette>

int TradingLogTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(log_.rows.size());
}

int TradingLogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTradingLogColumns;
}

QVariant TradingLogTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto column = static_cast<std::size_t>(index.column());
    const bool selected = log_.highlight && index.row() + 1 == log_.selectedRow;
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(log_.rows[static_cast<std::size_t>(index.row())][column]);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::AlignVCenter |
                (TradingLogColumnLayout()[column].rightAligned ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::BackgroundRole:
            if (selected) return QApplication::palette().brush(QPalette::Highlight);
            return {};
        case Qt::ForegroundRole:
            if (selected) return QApplication::palette().brush(QPalette::HighlightedText);
            return {};
        default:
            return {};
    }
}

QVariant TradingLogTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kTradingLogColumns) return {};
    if (role == Qt::DisplayRole)
        return QString(TradingLogColumnLayout()[static_cast<std::size_t>(section)].header);
    return {};
}

void TradingLogTableModel::Changed() {
    beginResetModel();
    endResetModel();
}
