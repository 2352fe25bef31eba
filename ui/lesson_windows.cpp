#include "ui/lesson_windows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/session_state.h"
#include "lesson/pricing_choices.h"
#include "lesson/review.h"
#include "ui/accessible.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

namespace {

// The window's row of buttons: any others, then Close at the right.
QPushButton* CloseButton(QDialog* dialog, QVBoxLayout* layout,
                         std::initializer_list<QPushButton*> others = {}) {
    auto* close = new QPushButton("&Close", dialog);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* other : others) buttons->addWidget(other);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

int TableWidth(const QTableWidget* table) {
    int width = table->frameWidth() * 2;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    return width;
}

int TableHeight(const QTableWidget* table) {
    return table->frameWidth() * 2 + table->horizontalHeader()->height() +
           table->rowCount() * table->verticalHeader()->defaultSectionSize();
}

}  // namespace

void FillLessonTable(QTableWidget* table, const std::vector<std::string>& columns,
                     const std::vector<std::vector<std::string>>& rows, bool lastIsText) {
    table->setRowCount(static_cast<int>(rows.size()));
    table->setColumnCount(static_cast<int>(columns.size()));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headers;
    for (const std::string& c : columns) headers << Q(c);
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < table->rowCount(); ++r) {
        const auto& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < table->columnCount() && c < static_cast<int>(row.size()); ++c) {
            auto* item = new QTableWidgetItem(Q(row[static_cast<size_t>(c)]));
            // Figures line up on the right; labels and explanations read from the left.
            const bool figure = c > 0 && (!lastIsText || c + 1 < table->columnCount());
            item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    // A little air either side of each cell's text: figures must not touch the grid lines.
    const int air = 2 * table->fontMetrics().averageCharWidth();
    for (int c = 0; c < table->columnCount(); ++c)
        table->setColumnWidth(c, table->columnWidth(c) + air);
}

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

    table_ = new QTableWidget(this);
    table_->setObjectName("grdLesson");
    NameForReader(table_, Q(title));
    FillLessonTable(table_, columns, rows, true);
    table_->horizontalHeader()->setStretchLastSection(true);
    label->setBuddy(table_);
    layout->addWidget(table_, 1);
    CloseButton(this, layout);

    const int width = TableWidth(table_) + 40;
    const int height = TableHeight(table_) + 120;
    resize(std::min(width, 1400), std::min(height, 900));
    if (parent) CenterForm(this, parent);
}

LessonTableDialog* NewPricingChoicesWindow(const Session& s, QWidget* parent) {
    const PricingChoices c = ComputePricingChoices(s);
    std::vector<std::vector<std::string>> rows;
    for (const ChoiceLine& l : PricingChoiceLines(s, c))
        rows.push_back({l.sLabel, l.sValue, l.sHow});
    return new LessonTableDialog(
        "frmPricingChoices", kPricingChoicesTitle,
        "What each way of pricing the crop locks in, from the latest day's quotes",
        {"Choice", "Price", "How computed"}, rows, parent);
}

void ShowPricingChoicesWindow(const Session& s, QWidget* parent) {
    LessonTableDialog* w = NewPricingChoicesWindow(s, parent);
    w->exec();
    delete w;
}

SeasonPictureWidget::SeasonPictureWidget(SeasonPicture picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setObjectName("pctSeason");
    NameForReader(this, "The season's picture");
    // A screen reader hears what the eye sees on the picture: the lines and every mark in words.
    QStringList told;
    told << Q("Cash and " + picture_.sContract + " futures from the first day to the sale");
    for (const PlacedMark& m : picture_.marks) told << Q(m.sSpoken);
    setAccessibleDescription(told.join(". "));
    setFocusPolicy(Qt::NoFocus);
}

void SeasonPictureWidget::paintEvent(QPaintEvent*) {
    if (canvas_.LogicalSize() != size() || canvas_.DevicePixelRatio() != devicePixelRatioF())
        canvas_.Resize(size(), devicePixelRatioF());
    DrawSeasonPicture(picture_, canvas_, font().pointSizeF() > 0 ? font().pointSizeF() : 9.0);
    QPainter p(this);
    canvas_.Paint(p);
}

SeasonReviewWindow::SeasonReviewWindow(const Session& s, const std::vector<SeasonResult>& rows,
                                       QWidget* parent, PrintSeasonReview print)
    : QDialog(parent) {
    setObjectName("frmSeasonReview");
    setWindowTitle(kReviewTitle);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        "Your season beside the same season played by the engine in routine ways: "
        "net profit, effective price and rate of return of each.",
        this);
    heading->setObjectName("lblHeading");
    heading->setWordWrap(true);
    layout->addWidget(heading);

    const ReviewTable t = FormatReview(s, rows);
    table_ = new QTableWidget(this);
    table_->setObjectName("grdReview");
    NameForReader(table_, "Season review table");
    FillLessonTable(table_, t.columns, t.rows, false);
    table_->setWordWrap(false);
    heading->setBuddy(table_);
    picture_ = new SeasonPictureWidget(BuildSeasonPicture(s), this);

    // The table needs the width of its nine columns, so the picture sits under it; the split
    // between them can be dragged.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("splReview");
    split->addWidget(table_);
    split->addWidget(picture_);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    table_->setMinimumHeight(TableHeight(table_));
    layout->addWidget(split, 1);
    if (print) {
        auto* printButton = new QPushButton(kReviewPrintButtonCaption, this);
        printButton->setObjectName("cmdPrint");
        printButton->setAutoDefault(false);  // Enter still closes the review
        Explain(printButton, "Prints this review, its table over the season's picture");
        connect(printButton, &QPushButton::clicked, this, [this, print] { print(this); });
        CloseButton(this, layout, {printButton})->setFocus();
    } else {
        CloseButton(this, layout)->setFocus();
    }

    const int width = std::max(TableWidth(table_), picture_->sizeHint().width()) + 40;
    const int height =
        heading->sizeHint().height() + TableHeight(table_) + picture_->sizeHint().height() + 100;
    resize(std::min(width, 1400), std::min(height, 900));
    // Over the main window, also when opened from a question standing over it.
    const QWidget* main = parent;
    while (main && main->parentWidget()) main = main->parentWidget()->window();
    if (main) CenterForm(this, main);
}

void ShowSeasonReviewWindow(const Session& s, const std::vector<SeasonResult>& rows,
                            QWidget* parent, PrintSeasonReview print) {
    if (rows.empty()) {
        QMessageBox::information(parent, kReviewTitle, kReviewNotYetMessage);
        return;
    }
    SeasonReviewWindow w(s, rows, parent, std::move(print));
    w.exec();
}
