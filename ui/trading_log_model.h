#pragma once
// The trading log grid as a table model over the engine's TradingLog: ten columns with their
// headers and alignments, and the selected row drawn highlighted.

#include <QAbstractTableModel>

#include "trading/trading_log.h"

class TradingLogTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TradingLogTableModel(const TradingLog& log, QObject* parent = nullptr)
        : QAbstractTableModel(parent), log_(log) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The log changed: rows, selection or highlight.
    void Changed();

  private:
    const TradingLog& log_;
};
