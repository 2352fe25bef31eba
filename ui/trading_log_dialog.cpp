#include "ui/trading_log_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "core/session_state.h"
#include "core/shell.h"
#include "ui/accessible.h"
#include "ui/placement.h"
#include "ui/trading_log_model.h"

namespace {
// Room beside a cell's text and a header's caption for their margins and the grid line.
constexpr int kCellPadding = 8;
constexpr int kHeaderPadding = 10;

QCheckBox* Filter(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

TradingLogDialog::TradingLogDialog(Session& session, Shell& shell, QWidget* parent)
    : QDialog(parent), s_(session), shell_(shell) {
    setObjectName("frmContract");
    setWindowTitle("Trading Log");
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* position = new QLabel("Position", this);
    layout->addWidget(position);

    model_ = new TradingLogTableModel(log_, this);
    grdContract_ = new QTableView(this);
    grdContract_->setObjectName("grdContract");
    NameForReader(grdContract_, "Positions");
    grdContract_->setModel(model_);
    grdContract_->verticalHeader()->hide();
    // The model draws the chosen row; the view's own cursor follows the arrow keys.
    grdContract_->setSelectionMode(QAbstractItemView::NoSelection);
    grdContract_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContract_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContract_->horizontalHeader()->setHighlightSections(false);
    grdContract_->setTabKeyNavigation(false);
    grdContract_->installEventFilter(this);
    grdContract_->verticalHeader()->setDefaultSectionSize(grdContract_->fontMetrics().height() + 4);
    // Each column as wide as its header or the widest text it shows, whichever is wider: the log
    // then opens no wider than the main window it is called from, at any font size.
    static constexpr const char* kWidestCell[kTradingLogColumns] = {
        " Short",    " Exercised", " May 86", " 100.00", " Futures",
        " 12/30/88", " 12/30/88",  "100.00½", "100.00½", "-$9,999.00"};
    const auto& columns = TradingLogColumnLayout();
    const QFontMetrics cells = grdContract_->fontMetrics();
    const QFontMetrics headers = grdContract_->horizontalHeader()->fontMetrics();
    int tableWidth = 0;
    for (int c = 0; c < kTradingLogColumns; ++c) {
        const auto& column = columns[static_cast<std::size_t>(c)];
        const int width =
            std::max(headers.horizontalAdvance(column.header) + kHeaderPadding,
                     cells.horizontalAdvance(QString::fromUtf8(kWidestCell[c])) + kCellPadding);
        grdContract_->setColumnWidth(c, width);
        tableWidth += width;
    }
    grdContract_->horizontalHeader()->setStretchLastSection(true);
    // Room for the scroll bar that comes with a ninth position.
    grdContract_->setMinimumWidth(tableWidth + 2 * grdContract_->frameWidth() +
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(grdContract_, 1);

    auto* row = new QHBoxLayout;
    auto* fraType = new QGroupBox("&Display", this);
    fraType->setObjectName("fraType");
    auto* filters = new QGridLayout(fraType);
    chkFutures_ = Filter("chkFutures", "&Futures", fraType);
    chkOptions_ = Filter("chkOptions", "&Options", fraType);
    chkOpen_ = Filter("chkOpen", "O&pen Positions", fraType);
    chkClosed_ = Filter("chkClosed", "Clo&sed Positions", fraType);
    filters->addWidget(chkFutures_, 0, 0);
    filters->addWidget(chkOptions_, 1, 0);
    filters->addWidget(chkOpen_, 0, 1);
    filters->addWidget(chkClosed_, 1, 1);
    row->addWidget(fraType);

    auto* hint = new QLabel(
        "To liquidate a contract or exercise an option, select a line from the table and click the "
        "appropriate button.",
        this);
    hint->setWordWrap(true);
    row->addWidget(hint, 1);

    auto* buttons = new QVBoxLayout;
    cmdLiquidate_ = Button("cmdLiquidate", "&Liquidate", this);
    cmdExercise_ = Button("cmdExercise", "&Exercise", this);
    cmdClose_ = Button("cmdClose", "&Close", this);
    cmdClose_->setDefault(true);
    buttons->addWidget(cmdLiquidate_);
    buttons->addWidget(cmdExercise_);
    buttons->addWidget(cmdClose_);
    row->addLayout(buttons);
    layout->addLayout(row);

    const std::pair<QCheckBox*, const char*> boxes[] = {{chkFutures_, "futures"},
                                                        {chkOptions_, "options"},
                                                        {chkOpen_, "open"},
                                                        {chkClosed_, "closed"}};
    for (const auto& [box, word] : boxes) {
        connect(box, &QCheckBox::clicked, this, [this, word = word](bool on) {
            shell_.WindowAction({"filter", word, on ? "on" : "off"});
            Fill();
        });
    }
    connect(grdContract_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ClickRow(index.row() + 1); });
    // A row reached by the arrow keys is chosen as if clicked.
    connect(grdContract_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) ClickRow(current.row() + 1);
            });
    connect(grdContract_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { ClickRow(0); });
    connect(cmdLiquidate_, &QPushButton::clicked, this, [this] {
        shell_.WindowAction({"liquidate", std::to_string(log_.selectedRow)});
        LiquidateSelectedPosition(s_, shell_, log_);
        Render();
    });
    connect(cmdExercise_, &QPushButton::clicked, this, [this] {
        shell_.WindowAction({"exercise", std::to_string(log_.selectedRow)});
        ExerciseSelectedOption(s_, shell_, log_);
        Render();
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    Fill();
    // As wide as the table, the hint wrapping beside the filters; 4245 twips high at least.
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(minimumSizeHint().width(),
                               grdContract_->minimumWidth() + margins.left() + margins.right());
    resize(width, std::max({283, sizeHint().height(), heightForWidth(width)}));
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TradingLogDialog::Fill() {
    log_.showFutures = chkFutures_->isChecked();
    log_.showOptions = chkOptions_->isChecked();
    log_.showOpen = chkOpen_->isChecked();
    log_.showClosed = chkClosed_->isChecked();
    FillTradingLog(s_, log_);
    Render();
}

void TradingLogDialog::ClickRow(int row) {
    ClickTradingLogRow(s_, log_, row);
    Render();
}

bool TradingLogDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the table acts on the chosen row instead of closing the window; the first
    // enabled button of the column is the action (Liquidate, or Exercise when only that applies).
    if (watched == grdContract_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (cmdLiquidate_->isEnabled()) {
                cmdLiquidate_->click();
            } else if (cmdExercise_->isEnabled()) {
                cmdExercise_->click();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TradingLogDialog::Render() {
    // Refilling the model loses the view's cursor; put it back on the same row without
    // choosing that row a second time. Setting it, even to none, also keeps the view from
    // putting its cursor on the first row by itself when it takes the focus: the window opens
    // with nothing chosen.
    const QModelIndex cursor = grdContract_->currentIndex();
    model_->Changed();
    const QSignalBlocker block(grdContract_->selectionModel());
    grdContract_->setCurrentIndex(cursor.isValid() && cursor.row() < model_->rowCount()
                                      ? model_->index(cursor.row(), cursor.column())
                                      : QModelIndex());
    cmdLiquidate_->setEnabled(log_.liquidateEnabled);
    cmdExercise_->setEnabled(log_.exerciseEnabled);
}
