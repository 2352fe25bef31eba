#include "ui/print_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/print_device.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "lesson/review_print.h"
#include "season/journal.h"
#include "ui/accessible.h"
#include "ui/placement.h"
#include "ui/print_device_qt.h"
#include "ui/print_module.h"
#include "ui/qt_text.h"

std::optional<std::string> WritePdfFile(const std::string& path, const PrintPages& pages,
                                        const QPageLayout& layout) {
    auto device = MakePdfPrintDevice(path, layout);
    pages(*device);
    const auto failure = device->Finish();
    if (!failure) return std::nullopt;
    return PrintFailedMessage(QDir::toNativeSeparators(Q(path)).toStdString(), *failure);
}

bool PrintToSystem(QWidget* parent, const PrintPages& pages) {
    static PrintSupportEntry entry = nullptr;
    std::string failure;
    if (entry == nullptr) entry = LoadInstalledPrintSupport(failure);
    if (entry == nullptr) {
        QMessageBox::warning(parent, kAppTitle,
                             Q("The printout could not be printed: " + failure + "."));
        return false;
    }
    return entry(parent, pages, ProgramPrintHost());
}

PrintWindow::PrintWindow(Session& session, Shell& shell, QWidget* parent, PrintOutput output,
                         ReviewRowsSource reviewRows)
    : QDialog(parent),
      s_(session),
      shell_(shell),
      output_(std::move(output)),
      reviewRows_(std::move(reviewRows)) {
    setObjectName("frmPrint");
    setWindowTitle(kPrintWindowTitle);
    setModal(true);

    chkInfo_ = new QCheckBox(kPrintInfoCaption, this);
    chkInfo_->setObjectName("chkInfo");
    chkGraph_ = new QCheckBox(kPrintGraphCaption, this);
    chkGraph_->setObjectName("chkGraph");
    chkReview_ = new QCheckBox(kPrintReviewCaption, this);
    chkReview_->setObjectName("chkReview");
    lblSelect_ = new QLabel(kPrintSelectCaption, this);
    lblSelect_->setObjectName("Selec");
    lblSelect_->setWordWrap(true);
    lstContract_ = new QListWidget(this);
    lstContract_->setObjectName("lstContract");
    NameForReader(lstContract_, "Contracts to graph");
    lstContract_->setSelectionMode(QAbstractItemView::MultiSelection);
    lblSelect_->setBuddy(lstContract_);
    // The list's own heading, right over it: the hint at the left reads as the check boxes'.
    lblContracts_ = new QLabel(kPrintListCaption, this);
    lblContracts_->setObjectName("lblContracts");
    lblContracts_->setBuddy(lstContract_);
    cmdPrint_ = new QPushButton(kPrintButtonCaption, this);
    cmdPrint_->setObjectName("cmdPrint");
    cmdPrint_->setDefault(true);
    cmdPrint_->setAutoDefault(true);
    cmdCancel_ = new QPushButton(kDontPrintButtonCaption, this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(chkInfo_);
    left->addWidget(chkGraph_);
    left->addWidget(chkReview_);
    left->addWidget(lblSelect_);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdCancel_);
    auto* right = new QVBoxLayout;
    right->addWidget(lblContracts_);
    right->addWidget(lstContract_, 1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    const PrintWindowModel w = LoadPrintWindow(s_);
    for (const PrintListEntry& e : w.lstContract) {
        auto* item = new QListWidgetItem(Q(e.sText), lstContract_);
        item->setData(Qt::UserRole, e.iItemData);
    }
    chkInfo_->setChecked(w.chkInfo);
    chkGraph_->setChecked(w.chkGraph);
    // The review compares the sale with routine marketing, so it is printed only once sold.
    chkReview_->setChecked(w.chkReview);
    chkReview_->setVisible(w.bReviewOffered);
    ShowSelection(w);

    connect(chkGraph_, &QCheckBox::clicked, this, &PrintWindow::GraphsClicked);
    connect(cmdPrint_, &QPushButton::clicked, this, &PrintWindow::PrintClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);  // also Esc

    // 4455 x 1845 twips as designed; wider where the captions need it.
    resize(std::max(297, sizeHint().width()), std::max(123, sizeHint().height()));
    CenterForm(this, parentWidget() ? parentWidget()->window() : nullptr);
}

PrintWindowModel PrintWindow::Model() const {
    PrintWindowModel w = LoadPrintWindow(s_);
    w.chkInfo = chkInfo_->isChecked();
    w.chkGraph = chkGraph_->isChecked();
    w.chkReview = w.bReviewOffered && chkReview_->isChecked();
    for (int i = 0; i < lstContract_->count() && i < static_cast<int>(w.lstContract.size()); ++i)
        w.lstContract[static_cast<std::size_t>(i)].bSelected = lstContract_->item(i)->isSelected();
    return w;
}

void PrintWindow::ShowSelection(const PrintWindowModel& w) {
    for (int i = 0; i < lstContract_->count() && i < static_cast<int>(w.lstContract.size()); ++i)
        lstContract_->item(i)->setSelected(w.lstContract[static_cast<std::size_t>(i)].bSelected);
}

void PrintWindow::GraphsClicked(bool checked) {
    PrintWindowModel w = Model();
    ClickPrintGraphs(w, checked);
    ShowSelection(w);
}

void PrintWindow::PrintClicked() {
    const PrintWindowModel w = Model();
    const Date today = LocalToday();
    // The preview may draw the pages many times; each time from the session as it is now.
    std::vector<SeasonResult> rows;
    if (w.chkReview && reviewRows_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        rows = reviewRows_();
        QApplication::restoreOverrideCursor();
    }
    const ReviewPage review = [this, &rows, today](PrintDevice& device) {
        PrintReviewPage(s_, rows, device, today);
    };
    const PrintPages pages = [this, &w, &rows, &review, today](PrintDevice& device) {
        Session copy = s_;
        PrintChosen(copy, shell_, device, w, today, rows.empty() ? ReviewPage() : review);
    };
    if (!output_(this, pages)) return;  // cancelled or failed: the window stays open
    // Printed: the session changes as the printing changes it, then the window closes. The
    // journal names what was printed, for a replay to print it to nothing.
    shell_.WindowAction(JournalPrintedWords(w));
    NullPrintDevice none;
    PrintSession(s_, shell_, none, w, today);
    accept();
}

void OpenPrintWindow(Session& session, Shell& shell, QWidget* parent, ReviewRowsSource reviewRows) {
    PrintWindow window(session, shell, parent, PrintToSystem, std::move(reviewRows));
    window.exec();
}
