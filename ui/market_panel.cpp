#include "ui/market_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/accessible.h"
#include "ui/fonts.h"

namespace {
QFrame* SeparatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
}  // namespace

MarketPanelWidget::MarketPanelWidget(QWidget* parent) : QFrame(parent) {
    setObjectName("pnlTop");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    lblDate_ = new QLabel("Welcome", this);
    lblDate_->setObjectName("lblDate");
    lblDate_->setAlignment(Qt::AlignCenter);
    QFont dateFont = lblDate_->font();
    dateFont.setBold(true);
    lblDate_->setFont(dateFont);
    Explain(lblDate_, "The day shown on the graph and in this panel");
    layout->addWidget(lblDate_);
    layout->addWidget(SeparatorLine(this));

    auto* caption = new QLabel("&Contract:", this);
    cboContract_ = new QComboBox(this);
    cboContract_->setObjectName("cboContract");
    cboContract_->setEditable(false);
    caption->setBuddy(cboContract_);
    caption->setToolTip("The futures contract shown on the graph and in this panel");
    NameForReader(cboContract_, "Contract");
    NameForReader(cboContract_->view(), "Contracts");
    Explain(cboContract_, "The futures contract shown on the graph and in this panel");
    layout->addWidget(caption);
    layout->addWidget(cboContract_);
    layout->addWidget(SeparatorLine(this));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    static const QColor kBlack(0, 0, 0), kRed(255, 0, 0), kBlue(0, 0, 255), kPurple(128, 0, 128);
    lblOpen_ = AddRow(grid, 0, "Open", "lblOpen", nullptr, true, "The day's opening futures price");
    lblHigh_ = AddRow(grid, 1, "High", "lblHigh", nullptr, true, "The day's highest futures price");
    lblLow_ = AddRow(grid, 2, "Low", "lblLow", nullptr, true, "The day's lowest futures price");
    lblClose_ = AddRow(grid, 3, "Close", "lblClose", &kBlack, true,
                       "The day's settlement price: the tick to the right of the bar");
    lblCash_ =
        AddRow(grid, 4, "Cash", "lblCash", &kRed, true, "The day's cash price: the red line");
    lblVolume_ = AddRow(grid, 5, "Vol.", "lblVolume", &kBlue, false,
                        "Contracts traded in the day: the blue bars");
    lblOpenInterest_ = AddRow(grid, 6, "O.I.", "lblOpenInterest", &kPurple, false,
                              "Open interest, the contracts still open at the day's end: the "
                              "purple line");
    layout->addLayout(grid);
    layout->addWidget(SeparatorLine(this));
    layout->addStretch(1);
}

QLabel* MarketPanelWidget::AddRow(QGridLayout* grid, int row, const char* caption, const char* name,
                                  const QColor* colour, bool price, const char* tip) {
    auto* captionLabel = new QLabel(caption, this);
    auto* value = new QLabel("0", this);
    captionLabel->setToolTip(tip);
    Explain(value, tip);
    value->setObjectName(name);
    value->setProperty("caption", QString(caption));
    // Prices end in a quarter-cent sign or in two pad blanks: in a fixed-pitch font (set at the
    // first showing) and aligned to the left their cents stand in one column. Counts are aligned
    // to the right.
    value->setAlignment((price ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (colour) {
        for (QLabel* l : {captionLabel, value}) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, *colour);
            l->setPalette(pal);
        }
    }
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1, Qt::AlignRight);
    return value;
}

void MarketPanelWidget::showEvent(QShowEvent* event) {
    if (!figuresInFixedPitch_) {
        figuresInFixedPitch_ = true;
        const QFont fixed = FixedPitchFont();
        const int width = QFontMetrics(fixed).horizontalAdvance("0000000") + 2;
        for (QLabel* value :
             {lblOpen_, lblHigh_, lblLow_, lblClose_, lblCash_, lblVolume_, lblOpenInterest_}) {
            value->setFont(fixed);
            value->setFixedWidth(width);
        }
    }
    QFrame::showEvent(event);
}

void MarketPanelWidget::Show(const MarketPanel& panel) {
    lblDate_->setText(QString::fromStdString(panel.sDate));
    const std::pair<QLabel*, const std::string*> rows[] = {
        {lblOpen_, &panel.sOpen},
        {lblHigh_, &panel.sHigh},
        {lblLow_, &panel.sLow},
        {lblClose_, &panel.sClose},
        {lblCash_, &panel.sCash},
        {lblVolume_, &panel.sVolume},
        {lblOpenInterest_, &panel.sOpenInterest}};
    for (const auto& [label, text] : rows) {
        if (panel.bValuesVisible) {
            label->setText(QString::fromStdString(*text));
            // Read with its caption: "Close 2.76 1/2" rather than a lone figure and a glyph.
            label->setAccessibleName(label->property("caption").toString() + " " +
                                     SpokenPrice(label->text()));
        }
        label->setVisible(panel.bValuesVisible);
    }
}
