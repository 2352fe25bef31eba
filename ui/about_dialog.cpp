#include "ui/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/version.h"
#include "ui/placement.h"

AboutDialog::AboutDialog(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("Form1");
    setWindowTitle("About FarmRisk");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const char* lines[][2] = {
        {"Label1", "FarmRisk " FARMRISK_VERSION " tm"},
        {"Label2", "1997"},
        {"Label3", "A price-risk management exercise for farm managers."},
        {"Label4",
         "Made by the FarmRisk project for teaching; historical prices, simulated farms."},
    };
    for (const auto& [name, text] : lines) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    QFont product = findChild<QLabel*>("Label1")->font();
    product.setBold(true);
    product.setPointSizeF(product.pointSizeF() * 1.4);
    findChild<QLabel*>("Label1")->setFont(product);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdClose");
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    const int width = 202;  // 3030 by 2190 twips at 4365, 1860
    resize(std::max(width, 300), std::max(146, layout->totalHeightForWidth(300)));
    PlaceAtDesignedPosition(this, mainWindow, 4365, 1860);
}

void ShowAboutBox(QWidget* mainWindow) {
    AboutDialog dialog(mainWindow);
    dialog.exec();
}
