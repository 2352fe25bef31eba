#include "ui/trade_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/session_state.h"
#include "core/shell.h"
#include "ui/accessible.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

namespace {
QRadioButton* Option(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void KeepSpaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}
}  // namespace

TradeDialog::TradeDialog(Session& session, Shell& shell, QWidget* parent)
    : QDialog(parent), s_(session), shell_(shell), form_(LoadOrderForm(session)) {
    setObjectName("frmTrade");
    setWindowTitle("Trade");
    setModal(true);
    auto* grid = new QGridLayout(this);

    auto* contractLabel = new QLabel("C&ontract", this);
    lstContract_ = new QListWidget(this);
    lstContract_->setObjectName("lstContract");
    NameForReader(lstContract_, "Contract");
    contractLabel->setBuddy(lstContract_);
    lblStrike_ = new QLabel("Stri&ke  Premium", this);
    lblStrike_->setObjectName("lblStrike");
    lstStrike_ = new QListWidget(this);
    lstStrike_->setObjectName("lstStrike");
    NameForReader(lstStrike_, "Strike and premium");
    lstStrike_->setFont(FixedPitchFont());
    lblStrike_->setBuddy(lstStrike_);
    // Six lines show without scrolling: the strike ladder is six strikes, and a season trades at
    // most about six months at a time.
    for (QListWidget* list : {lstContract_, lstStrike_}) {
        list->setFixedHeight(6 * (list->fontMetrics().lineSpacing() + 2) + 2 * list->frameWidth() +
                             4);
    }
    KeepSpaceWhenHidden(lblStrike_);
    KeepSpaceWhenHidden(lstStrike_);
    grid->addWidget(contractLabel, 0, 0);
    grid->addWidget(lstContract_, 1, 0);
    grid->addWidget(lblStrike_, 0, 1);
    grid->addWidget(lstStrike_, 1, 1);

    auto* fraBuySell = new QGroupBox("&Action", this);
    fraBuySell->setObjectName("fraBuySell");
    optBuy_ = Option("optBuy", "&Buy", fraBuySell);
    optSell_ = Option("optSell", "&Sell", fraBuySell);
    auto* sides = new QVBoxLayout(fraBuySell);
    sides->addWidget(optBuy_);
    sides->addWidget(optSell_);
    grid->addWidget(fraBuySell, 2, 0);

    auto* fraContractType = new QGroupBox("&Type", this);
    fraContractType->setObjectName("fraContractType");
    optFutures_ = Option("optFutures", "&Futures", fraContractType);
    optCall_ = Option("optCall", "&Calls", fraContractType);
    optPut_ = Option("optPut", "&Puts", fraContractType);
    KeepSpaceWhenHidden(optCall_);
    KeepSpaceWhenHidden(optPut_);
    auto* kinds = new QVBoxLayout(fraContractType);
    kinds->addWidget(optFutures_);
    kinds->addWidget(optCall_);
    kinds->addWidget(optPut_);
    grid->addWidget(fraContractType, 2, 1);

    // How many contracts to buy or sell goes with the side, in the Action frame beside the three
    // kinds; made after the kinds so the Tab key still reaches it after them.
    auto* quantityRow = new QHBoxLayout;
    auto* quantityLabel = new QLabel("&Quantity", fraBuySell);
    txtQuantity_ = new QLineEdit(fraBuySell);
    txtQuantity_->setObjectName("txtQuantity");
    txtQuantity_->setMaximumWidth(txtQuantity_->fontMetrics().horizontalAdvance("000000") + 12);
    quantityLabel->setBuddy(txtQuantity_);
    // spnQuantity: an up and a down arrow beside the box.
    auto* spin = new QWidget(fraBuySell);
    spin->setObjectName("spnQuantity");
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    auto* up = new QToolButton(spin);
    up->setObjectName("spnQuantityUp");
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(spin);
    down->setObjectName("spnQuantityDown");
    down->setArrowType(Qt::DownArrow);
    NameForReader(up, "More contracts");
    NameForReader(down, "Fewer contracts");
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(18, txtQuantity_->sizeHint().height() / 2);
        arrows->addWidget(b);
    }
    quantityRow->addWidget(quantityLabel);
    quantityRow->addWidget(txtQuantity_);
    quantityRow->addWidget(spin);
    quantityRow->addStretch(1);
    sides->addLayout(quantityRow);

    auto* buttons = new QHBoxLayout;
    auto* execute = new QPushButton("&Execute Order", this);
    execute->setObjectName("cmdExecute");
    execute->setAutoDefault(false);
    // No access key: Alt+C belongs to "&Calls", and Esc closes the window.
    auto* close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(execute);
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 2);

    for (const auto& entry : form_.contracts.entries) lstContract_->addItem(Q(entry.text));
    optFutures_->setChecked(true);
    ChooseFutures(form_);

    OnChosen(optBuy_, [this] {
        shell_.WindowAction({"buy"});
        ChooseSide(form_, SIDE_BUY);
    });
    OnChosen(optSell_, [this] {
        shell_.WindowAction({"sell"});
        ChooseSide(form_, SIDE_SELL);
    });
    OnChosen(optFutures_, [this] {
        shell_.WindowAction({"futures"});
        ChooseFutures(form_);
        Render();
    });
    OnChosen(optPut_, [this] {
        shell_.WindowAction({"puts"});
        ChooseOption(s_, shell_, form_, TYPE_PUT);
        Render();
    });
    OnChosen(optCall_, [this] {
        shell_.WindowAction({"calls"});
        ChooseOption(s_, shell_, form_, TYPE_CALL);
        Render();
    });
    connect(lstContract_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(form_.contracts.entries.size()))
            shell_.WindowAction(
                {"contract", form_.contracts.entries[static_cast<size_t>(row)].text});
        ClickOrderContract(s_, shell_, form_, row);
        Render();
    });
    connect(lstStrike_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) shell_.WindowAction({"strike", "@" + std::to_string(row + 1)});
        form_.strikeSelected = row;
    });
    connect(txtQuantity_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.quantityText = t.toStdString(); });
    connect(up, &QToolButton::clicked, this, [this] {
        shell_.WindowAction({"up"});
        SpinQuantityUp(form_);
        Render();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        shell_.WindowAction({"down"});
        SpinQuantityDown(form_);
        Render();
    });
    connect(execute, &QPushButton::clicked, this, [this] {
        form_.quantityText = txtQuantity_->text().toStdString();
        shell_.WindowAction({"quantity", form_.quantityText});
        shell_.WindowAction({"execute"});
        if (ExecuteOrder(s_, shell_, form_)) {
            Render();
        } else {
            accept();
        }
    });
    connect(close, &QPushButton::clicked, this, &TradeDialog::reject);

    Render();
    resize(std::max(316, sizeHint().width()),
           std::max(236, sizeHint().height()));  // 4740 x 3540 twips
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TradeDialog::OnChosen(QRadioButton* option, std::function<void()> choose) {
    connect(option, &QRadioButton::clicked, this, [this, choose] {
        toggledAlone_ = nullptr;
        choose();
    });
    // A screen reader's or switch control's toggle action checks the option without a click.
    // A click checks it too, before its clicked signal: the check alone counts only when no
    // click has followed it by the time the events of the moment have run.
    connect(option, &QRadioButton::toggled, this, [this, option, choose](bool checked) {
        if (!checked || rendering_) return;
        toggledAlone_ = option;
        QTimer::singleShot(0, this, [this, option, choose] {
            if (toggledAlone_ != option) return;
            toggledAlone_ = nullptr;
            choose();
        });
    });
}

void TradeDialog::reject() {
    shell_.WindowAction({"close"});
    if (CloseOrderForm(form_, shell_)) QDialog::reject();
}

void TradeDialog::FillStrikes() {
    const QSignalBlocker block(lstStrike_);
    lstStrike_->clear();
    for (const StrikeLine& line : form_.strikes) lstStrike_->addItem(Q(line.text));
    lstStrike_->setCurrentRow(form_.strikeSelected);
    if (form_.strikeSelected < 0) lstStrike_->clearSelection();
}

void TradeDialog::Render() {
    {
        const QSignalBlocker block(lstContract_);
        lstContract_->setCurrentRow(form_.contracts.selected);
    }
    optCall_->setVisible(form_.optionsVisible);
    optPut_->setVisible(form_.optionsVisible);
    // A refused kind leaves the kind chosen before.
    rendering_ = true;
    if (form_.type == TYPE_FUTURES) optFutures_->setChecked(true);
    if (form_.type == TYPE_CALL) optCall_->setChecked(true);
    if (form_.type == TYPE_PUT) optPut_->setChecked(true);
    rendering_ = false;
    lblStrike_->setVisible(form_.strikesVisible);
    lstStrike_->setVisible(form_.strikesVisible);
    FillStrikes();
    if (txtQuantity_->text() != Q(form_.quantityText)) txtQuantity_->setText(Q(form_.quantityText));
}
