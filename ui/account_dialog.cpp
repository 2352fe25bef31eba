#include "ui/account_dialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/session_state.h"
#include "core/shell.h"
#include "season/journal.h"
#include "ui/accessible.h"
#include "ui/grid_columns.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

namespace {
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

AccountDialog::AccountDialog(Session& session, Shell& shell, bool withLiquidateButton,
                             QWidget* parent)
    : QDialog(parent), s_(session), shell_(shell), w_(LoadAccountWindow(withLiquidateButton)) {
    setObjectName("frmAccount");
    setWindowTitle(kAccountWindowTitle);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    lblMarginCall_ = new QLabel(this);
    lblMarginCall_->setObjectName("lblMarginCall");
    QFont callFont = lblMarginCall_->font();
    callFont.setBold(true);
    lblMarginCall_->setFont(callFont);
    QPalette callColour = lblMarginCall_->palette();
    callColour.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblMarginCall_->setPalette(callColour);
    layout->addWidget(lblMarginCall_);

    grdInfo_ = new QTableWidget(6, 2, this);
    grdInfo_->setObjectName("grdInfo");
    NameForReader(grdInfo_, "Balances");
    grdInfo_->verticalHeader()->hide();
    grdInfo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInfo_->setSelectionMode(QAbstractItemView::NoSelection);
    grdInfo_->setFocusPolicy(Qt::NoFocus);
    grdInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // All six accounts show at once, without scrolling.
    grdInfo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdInfo_->verticalHeader()->setDefaultSectionSize(grdInfo_->fontMetrics().height() + 8);
    grdInfo_->setFixedHeight(grdInfo_->horizontalHeader()->sizeHint().height() +
                             6 * grdInfo_->verticalHeader()->defaultSectionSize() +
                             2 * grdInfo_->frameWidth());
    new ColumnProportions(grdInfo_, {0.69, 0.31});
    layout->addWidget(grdInfo_);

    auto* fraButtons = new QFrame(this);
    fraButtons->setObjectName("fraButtons");
    fraButtons->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* buttons = new QGridLayout(fraButtons);
    const char* names[] = {"", "cmdDeposit", "cmdWithdraw", "cmdBorrow", "cmdPay"};
    for (int kind = BANK_DEPOSIT; kind <= BANK_PAY_BACK; ++kind) {
        operation_[kind] = Button(names[kind], BankingButtonCaption(kind), fraButtons);
        buttons->addWidget(operation_[kind], (kind - 1) % 2, (kind - 1) / 2);
        connect(operation_[kind], &QPushButton::clicked, this, [this, kind] { Begin(kind); });
    }
    layout->addWidget(fraButtons);

    rctPrompt_ = new QFrame(this);
    rctPrompt_->setObjectName("rctPrompt");
    rctPrompt_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* prompt = new QGridLayout(rctPrompt_);
    lblPrompt_ = new QLabel(rctPrompt_);
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setWordWrap(true);
    // The longest question takes two lines; room for them is kept while no question is asked.
    lblPrompt_->setMinimumHeight(2 * lblPrompt_->fontMetrics().lineSpacing());
    txtAmount_ = new QLineEdit(rctPrompt_);
    txtAmount_->setObjectName("txtAmount");
    NameForReader(txtAmount_, "Amount");
    txtAmount_->setMaxLength(8);
    txtAmount_->installEventFilter(this);
    cmdOK_ = Button("cmdOK", kAccountOkCaption, rctPrompt_);
    cmdCancel_ = Button("cmdCancel", kAccountCancelCaption, rctPrompt_);
    prompt->addWidget(lblPrompt_, 0, 0, 1, 3);
    prompt->addWidget(txtAmount_, 1, 0);
    prompt->addWidget(cmdOK_, 1, 1);
    prompt->addWidget(cmdCancel_, 1, 2);
    // Hidden while no operation is pending, and then taking no room: the window grows by the
    // prompt while it asks for an amount.
    layout->addWidget(rctPrompt_);

    auto* bottom = new QHBoxLayout;
    cmdLiquidate_ = Button("cmdLiquidate", kAccountLiquidateCaption, this);
    cmdClose_ = Button("cmdClose", kAccountCloseCaption, this);
    bottom->addWidget(cmdLiquidate_);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose_);
    layout->addLayout(bottom);

    connect(txtAmount_, &QLineEdit::textEdited, this,
            [this](const QString& t) { w_.sAmount = t.toStdString(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        const std::string amount = txtAmount_->text().toStdString();
        shell_.WindowAction({BankingActionWord(prompted_), amount});
        ConfirmAmount(s_, shell_, w_, amount);
        Render();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        CancelOperation(w_);
        Render();
    });
    connect(cmdLiquidate_, &QPushButton::clicked, this, [this] {
        shell_.WindowAction({"contracts"});
        shell_.ShowTradingLog();
        Refresh();
    });
    // Close is the cancel button too: Esc reaches reject().
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    // 5625 twips wide, as high as what it shows.
    rctPrompt_->hide();
    lblMarginCall_->hide();
    resize(375, FittingHeight(375));
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
    Render();
}

int AccountDialog::FittingHeight(int forWidth) {
    layout()->activate();
    return layout()->hasHeightForWidth() ? heightForWidth(forWidth) : sizeHint().height();
}

void AccountDialog::Begin(int kind) {
    prompted_ = kind;
    BeginOperation(s_, w_, kind);
    Render();
}

void AccountDialog::Refresh() {
    RefreshAccountDisplay(s_, w_);
    Render();
}

void AccountDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Refresh();
}

void AccountDialog::changeEvent(QEvent* event) {
    // Activation refreshes the balances (back from the trading log, a liquidation may have moved
    // money).
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
    QDialog::changeEvent(event);
}

bool AccountDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAmount_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A message box taking the focus for a moment does not move it out of the amount box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            SetAmountFocus(w_, event->type() == QEvent::FocusIn);
            const bool okDefault = DefaultButton(w_) == AccountDefaultButton::Ok;
            cmdOK_->setDefault(okDefault);
            cmdClose_->setDefault(!okDefault);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AccountDialog::Render() {
    grdInfo_->setHorizontalHeaderLabels({Q(w_.grid[0].sLabel), Q(w_.grid[0].sAmount)});
    grdInfo_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    for (int row = 1; row <= 6; ++row) {
        auto* label = new QTableWidgetItem(Q(w_.grid[static_cast<size_t>(row)].sLabel));
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* amount = new QTableWidgetItem(Q(w_.grid[static_cast<size_t>(row)].sAmount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdInfo_->setItem(row - 1, 0, label);
        grdInfo_->setItem(row - 1, 1, amount);
    }
    operation_[BANK_DEPOSIT]->setEnabled(w_.bDepositEnabled);
    operation_[BANK_WITHDRAW]->setEnabled(w_.bWithdrawEnabled);
    operation_[BANK_BORROW]->setEnabled(w_.bBorrowEnabled);
    operation_[BANK_PAY_BACK]->setEnabled(w_.bPayEnabled);

    const bool resized = rctPrompt_->isHidden() == w_.bPromptVisible ||
                         lblMarginCall_->isHidden() == !w_.sMarginCall.empty();
    rctPrompt_->setVisible(w_.bPromptVisible);
    lblPrompt_->setText(Q(w_.sQuestion));
    if (txtAmount_->text() != Q(w_.sAmount)) txtAmount_->setText(Q(w_.sAmount));
    cmdLiquidate_->setVisible(w_.bLiquidateVisible);
    lblMarginCall_->setText(Q(w_.sMarginCall));
    lblMarginCall_->setVisible(!w_.sMarginCall.empty());
    if (resized) resize(width(), FittingHeight(width()));

    if (w_.bPromptVisible && w_.bAmountFocused) {
        txtAmount_->setFocus(Qt::OtherFocusReason);
        txtAmount_->selectAll();
    } else if (txtAmount_->hasFocus()) {
        cmdClose_->setFocus(Qt::OtherFocusReason);
    }
    const bool okDefault = DefaultButton(w_) == AccountDefaultButton::Ok;
    cmdOK_->setDefault(okDefault);
    cmdClose_->setDefault(!okDefault);
}
