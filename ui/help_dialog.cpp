#include "ui/help_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/help_file.h"
#include "core/shell.h"
#include "ui/accessible.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

HelpDialog::HelpDialog(const QString& text, QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("frmHelp");
    setWindowTitle("FarmRisk Help");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* text1 = new QPlainTextEdit(this);
    text1->setObjectName("Text1");
    NameForReader(text1, "Help text");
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
    const HelpFile help = ReadHelpFile(dataPath);
    if (!help.text) {
        QMessageBox box(QMessageBox::Information, kAppTitle, Q(help.message), QMessageBox::Ok,
                        mainWindow);
        box.exec();
        return;
    }
    HelpDialog dialog(Q(*help.text), mainWindow);
    dialog.exec();
}
