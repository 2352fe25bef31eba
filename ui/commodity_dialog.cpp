#include "ui/commodity_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/session_state.h"
#include "ui/placement.h"

CommodityDialog::CommodityDialog(Session& session, QWidget* mainWindow)
    : QDialog(mainWindow), s_(session) {
    setObjectName("frmCommodity");
    setWindowTitle("Commodity");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Select the type of commodity you wish to hedge.", this);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* row = new QHBoxLayout;
    auto* frame = new QGroupBox("Type", this);
    frame->setObjectName("fraCommodity");
    auto* grain = new QRadioButton("&Grain", frame);
    grain->setObjectName("optGrain");
    auto* livestock = new QRadioButton("&Livestock", frame);
    livestock->setObjectName("optLivestock");
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(grain);
    inner->addWidget(livestock);
    row->addWidget(frame);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    row->addWidget(ok, 0, Qt::AlignBottom);
    layout->addLayout(row);

    grain->setChecked(true);
    s_.giCommodityGroup = GROUP_GRAIN;
    connect(grain, &QRadioButton::clicked, this, [this] { s_.giCommodityGroup = GROUP_GRAIN; });
    connect(livestock, &QRadioButton::clicked, this,
            [this] { s_.giCommodityGroup = GROUP_LIVESTOCK; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    resize(std::max(193, sizeHint().width()),
           std::max(122, sizeHint().height()));  // 2895 x 1830 twips
    PlaceAtDesignedPosition(this, mainWindow, 480, 4890);
}
