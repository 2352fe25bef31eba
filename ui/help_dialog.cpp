#include "ui/help_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>

#include "ui/placement.h"

std::optional<std::string> ReadHelpText(const std::string& dataPath) {
    std::ifstream in(dataPath + kHelpFileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line;
        text += '\n';
    }
    return text;
}

HelpDialog::HelpDialog(const QString& text, QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("frmHelp");
    setWindowTitle("FarmRisk Help");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* text1 = new QPlainTextEdit(this);
    text1->setObjectName("Text1");
    text1->setReadOnly(true);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont serif("Serif", 12);
    serif.setStyleHint(QFont::Serif);
    text1->setFont(serif);
    text1->setPlainText(text);
    layout->addWidget(text1);

    auto* close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(628, 322);  // 9420 by 4830 twips at 30, 1620
    PlaceAtDesignedPosition(this, mainWindow, 30, 1620);
}

void ShowHelp(QWidget* mainWindow, const std::string& dataPath) {
    const auto text = ReadHelpText(dataPath);
    if (!text) {
        QMessageBox box(QMessageBox::Information, "FarmRisk",
                        QString("The help file %1 could not be read from the data directory %2.")
                            .arg(kHelpFileName, QString::fromStdString(dataPath)),
                        QMessageBox::Ok, mainWindow);
        box.exec();
        return;
    }
    HelpDialog dialog(QString::fromStdString(*text), mainWindow);
    dialog.exec();
}
