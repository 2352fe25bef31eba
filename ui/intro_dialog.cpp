#include "ui/intro_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/shell.h"
#include "ui/placement.h"

const char* const kCreditsText =
    "FarmRisk " FARMRISK_VERSION
    " is an educational simulation of price-risk management on the farm.\r\n\r\n"
    "Design\r\n"
    "   The FarmRisk teaching team: the seasons, the farm budgets\r\n"
    "      and the market exercises.\r\n"
    "   Write to the course that gave you this program.\r\n\r\n"
    "Programming\r\n"
    "   The FarmRisk developers, in C++ with the Qt toolkit.\r\n"
    "   Report a fault to the person who installed FarmRisk.\r\n\r\n"
    "Sponsor\r\n"
    "   The students and teachers who play the seasons\r\n"
    "      and tell us what they find.\r\n"
    "   Your farm management class.";

IntroDialog::IntroDialog(Shell& shell, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), shell_(shell) {
    setObjectName("frmIntro");
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName("pnlIntro");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    outer->addWidget(panel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    auto* label9 = new QLabel(
        "This simulation allows you to become familiar with applying various risk-management "
        "strategies to alternative farming enterprises.  You are the manager of either a grain "
        "farm "
        "or livestock production unit, and are expected to market your product through a "
        "marketing season by using the cash, futures, or options markets.  You are given "
        "reasonable production costs and actual historical prices, resulting in a simulation "
        "experience that is realistic and dynamic.  You are to make the best pricing decisions "
        "possible given the information available.",
        panel);
    label9->setObjectName("Label9");
    auto* label10 = new QLabel(
        "You will be able to obtain a printed record of your trades and market activities at the "
        "end of the exercise.",
        panel);
    label10->setObjectName("Label10");
    for (QLabel* l : {label9, label10}) {
        l->setWordWrap(true);
        layout->addWidget(l);
    }

    auto* buttons = new QHBoxLayout;
    auto* credits = new QPushButton("C&redits", panel);
    credits->setObjectName("cmdCredits");
    credits->setDefault(true);
    auto* cont = new QPushButton("&Continue", panel);
    cont->setObjectName("cmdContinue");
    cont->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cont);
    buttons->addWidget(credits);
    layout->addLayout(buttons);

    connect(credits, &QPushButton::clicked, this, [this] {
        shell_.Message(kCreditsText, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, kCreditsTitle);
    });
    connect(cont, &QPushButton::clicked, this, &QDialog::accept);

    // 8805 by 2460 twips wide and high; taller when the wrapped texts need it in today's fonts.
    const int width = 587;
    const int height = outer->hasHeightForWidth() ? outer->totalHeightForWidth(width) : 164;
    resize(width, std::max(164, height));
    PlaceNearBottom(this, mainWindow);
}
