#include "ui/lesson_windows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "lesson/pricing_choices.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

LessonTableDialog::LessonTableDialog(const std::string& objectName, const std::string& title,
                                     const std::string& heading,
                                     const std::vector<std::string>& columns,
                                     const std::vector<std::vector<std::string>>& rows,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(Q(objectName));
    setWindowTitle(Q(title));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Q(heading), this);
    label->setObjectName("lblHeading");
    layout->addWidget(label);

    table_ =
        new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()), this);
    table_->setObjectName("grdLesson");
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headers;
    for (const std::string& c : columns) headers << Q(c);
    table_->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const auto& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < table_->columnCount() && c < static_cast<int>(row.size()); ++c) {
            auto* item = new QTableWidgetItem(Q(row[static_cast<size_t>(c)]));
            // Figures line up on the right; labels and explanations read from the left.
            const bool figure = c > 0 && c + 1 < table_->columnCount();
            item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    int width = 40;
    for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
    const int height = table_->horizontalHeader()->height() +
                       table_->rowCount() * table_->verticalHeader()->defaultSectionSize() + 120;
    resize(std::min(width, 1400), std::min(height, 900));
    if (parent) CenterForm(this, parent);
}

void ShowPricingChoicesWindow(const Session& s, QWidget* parent) {
    const PricingChoices c = ComputePricingChoices(s);
    std::vector<std::vector<std::string>> rows;
    for (const ChoiceLine& l : PricingChoiceLines(s, c))
        rows.push_back({l.sLabel, l.sValue, l.sHow});
    LessonTableDialog w("frmPricingChoices", kPricingChoicesTitle,
                        "What each way of pricing the crop locks in, from the latest day's quotes",
                        {"Choice", "Price", "How computed"}, rows, parent);
    w.exec();
}
