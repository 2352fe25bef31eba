#include "ui/login_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/session_state.h"
#include "core/shell.h"
#include "season/startup.h"
#include "ui/placement.h"

namespace {
QLineEdit* NameBox(QGridLayout* grid, int row, const char* labelName, const char* caption,
                   const char* boxName, int maxLength, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(parent);
    box->setObjectName(boxName);
    box->setMaxLength(maxLength);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}
}  // namespace

LoginDialog::LoginDialog(Session& session, Shell& shell, QWidget* mainWindow)
    : QDialog(mainWindow), s_(session), shell_(shell) {
    setObjectName("frmLogin");
    setWindowTitle("Login");
    setModal(true);
    auto* grid = new QGridLayout(this);
    QLineEdit* first = NameBox(grid, 0, "Label1", "&First Name", "txtFirstName", 20, this);
    QLineEdit* middle = NameBox(grid, 1, "Label2", "&Middle Initial", "txtMiddleInitial", 1, this);
    QLineEdit* last = NameBox(grid, 2, "Label3", "&Last Name", "txtLastName", 25, this);
    middle->setMaximumWidth(middle->fontMetrics().horizontalAdvance("MM") + 12);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    grid->addLayout(row, 3, 0, 1, 2);

    connect(first, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.gsFirstName = t.toStdString(); });
    connect(middle, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.gsMiddleInitial = t.toStdString(); });
    connect(last, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.gsLastName = t.toStdString(); });
    connect(ok, &QPushButton::clicked, this, &LoginDialog::OnOk);

    resize(std::max(299, sizeHint().width()),
           std::max(133, sizeHint().height()));  // 4485 x 1995 twips
    PlaceAtDesignedPosition(this, mainWindow, 270, 5145);
}

void LoginDialog::reject() {
    if (ConfirmQuitAtLogin(shell_)) QDialog::reject();
}

void LoginDialog::OnOk() {
    if (s_.gsFirstName.empty() || s_.gsLastName.empty()) {
        shell_.Message(kNameMissingMessage, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
                       kAppTitle);
        return;
    }
    accept();
}
