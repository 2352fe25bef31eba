#include "ui/financial_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/session_state.h"
#include "ui/accessible.h"
#include "ui/grid_columns.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

FinancialDialog::FinancialDialog(const Session& session, QWidget* parent)
    : QDialog(parent), s_(session), w_(LoadFinancialPosition(session)) {
    setObjectName("frmFinancial");
    setWindowTitle(kFinancialWindowTitle);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    txtProductionAmount_ = new QLineEdit(this);
    txtProductionAmount_->setObjectName("txtProductionAmount");
    NameForReader(txtProductionAmount_, "Production");
    txtProductionAmount_->setReadOnly(true);
    txtProductionAmount_->setFocusPolicy(Qt::NoFocus);
    // A statement of the crop, not a box to type in: no frame, the window's own background.
    txtProductionAmount_->setFrame(false);
    QPalette plain = txtProductionAmount_->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    txtProductionAmount_->setPalette(plain);
    layout->addWidget(txtProductionAmount_);

    grdInfo_ = new QTableWidget(STATEMENT_LINES, 3, this);
    grdInfo_->setObjectName("grdInfo");
    NameForReader(grdInfo_, "Financial position");
    grdInfo_->verticalHeader()->hide();
    grdInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInfo_->setSelectionMode(QAbstractItemView::NoSelection);
    grdInfo_->setFocusPolicy(Qt::NoFocus);
    grdInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fourteen lines show at once, without scrolling.
    grdInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdInfo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdInfo_->verticalHeader()->setDefaultSectionSize(grdInfo_->fontMetrics().height() + 4);
    grdInfo_->setMinimumHeight(grdInfo_->horizontalHeader()->sizeHint().height() +
                               STATEMENT_LINES * grdInfo_->verticalHeader()->defaultSectionSize() +
                               2 * grdInfo_->frameWidth());
    new ColumnProportions(grdInfo_, {0.49, 0.25, 0.26});
    layout->addWidget(grdInfo_, 1);

    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);  // also Esc

    Render();
    // 5100 twips wide as designed, or wider when a quarter of the grid would not hold a season's
    // totals (hundreds of thousands of dollars) in today's fonts.
    const int money = grdInfo_->fontMetrics().horizontalAdvance("-$1,234,567.89") + 16;
    resize(std::max({340, sizeHint().width(), 4 * money + 40}), sizeHint().height());
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void FinancialDialog::Activate() {
    ActivateFinancialPosition(s_, w_);
    Render();
}

void FinancialDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void FinancialDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
    QDialog::changeEvent(event);
}

void FinancialDialog::Render() {
    txtProductionAmount_->setText(Q(w_.sProductionAmount));
    grdInfo_->setHorizontalHeaderLabels(
        {Q(w_.rows[0].sLabel), Q(w_.rows[0].sPerUnit), Q(w_.rows[0].sTotal)});
    for (int i = 1; i <= STATEMENT_LINES; ++i) {
        const FinancialRow& r = w_.rows[static_cast<std::size_t>(i)];
        const QString cells[] = {Q(r.sLabel), Q(r.sPerUnit), Q(r.sTotal)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            grdInfo_->setItem(i - 1, c, item);
        }
    }
}
