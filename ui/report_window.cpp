#include "ui/report_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "reports/viewer.h"
#include "ui/accessible.h"
#include "ui/fonts.h"
#include "ui/placement.h"

namespace {
QPlainTextEdit* ReportText(const char* name, QWidget* parent) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);  // report tables keep their columns
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFont(FixedPitchFont());
    return text;
}
}  // namespace

PreviousReportsWindow::PreviousReportsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle(kPreviousReportsCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    prevreport_ = ReportText("prevreport", this);
    // The historical summary has no earlier issues, and no report may have come out yet.
    prevreport_->setPlaceholderText("There are no previous reports of this kind.");
    NameForReader(prevreport_, "Previous reports");
    layout->addWidget(prevreport_);
    auto* close = new QPushButton(kPreviousReportsCloseButton, this);
    close->setObjectName("cmdClose");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    resize(592, 345);  // 8880 by 5175 twips
}

void PreviousReportsWindow::SetText(const QString& text) {
    prevreport_->setPlainText(text);
}

QString PreviousReportsWindow::Text() const {
    return prevreport_->toPlainText();
}

ReportWindow::ReportWindow(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("Report");
    setWindowTitle(kReportWindowCaption);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    txtReport_ = ReportText("txtReport", this);
    NameForReader(txtReport_, "Report");
    layout->addWidget(txtReport_);
    auto* previous = new QPushButton(kReportPreviousButton, this);
    previous->setObjectName("Command1");
    previous->setAutoDefault(false);
    auto* close = new QPushButton(kReportCloseButton, this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(previous);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);

    form2_ = new PreviousReportsWindow(this);
    connect(previous, &QPushButton::clicked, this, [this] {
        form2_->move(frameGeometry().topLeft());
        form2_->exec();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    resize(591, 344);  // 8865 by 5160 twips
}

void ReportWindow::ShowReport(const QString& report, const QString& previous) {
    txtReport_->setPlainText(report);
    form2_->SetText(previous);
    PlaceBeside(this, parentWidget());
    show();
    raise();
    activateWindow();
}

QString ReportWindow::Text() const {
    return txtReport_->toPlainText();
}

void ReportWindow::CloseAll() {
    form2_->hide();
    hide();
}
