#include "ui/advance_dialog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/format.h"
#include "core/session_state.h"
#include "season/advance.h"
#include "ui/accessible.h"
#include "ui/qt_text.h"

namespace {

QDate ToQDate(Date d) {
    const auto ymd = d.WholeDay().Ymd();
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

Date FromQDate(const QDate& d) {
    return Date::FromYmd(d.year(), unsigned(d.month()), unsigned(d.day()));
}

// A long advance shows its progress after this long; a week's presses are over before.
constexpr int kProgressDelayMs = 400;

}  // namespace

AdvanceDialog::AdvanceDialog(const Session& session, QWidget* parent)
    : QDialog(parent), s_(session) {
    setObjectName("frmAdvance");
    setWindowTitle("Advance To");
    setModal(true);

    const QString latest = Q(FormatDate(s_.gvDateLatest, "ddd m/d/yy"));
    const QString last = Q(FormatDate(SeasonLastDay(s_), "ddd m/d/yy"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel("The latest day played is " + latest + "; the season ends on " + last +
                                 ".  Next Day is pressed day by day, and the advance stops "
                                 "at the first report, notice or question on the way.",
                             this);
    intro->setObjectName("lblAdvance");
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    optDay_ = new QRadioButton("To the &day:", this);
    optDay_->setObjectName("optDay");
    dtpDay_ = new QDateEdit(this);
    dtpDay_->setObjectName("dtpDay");
    dtpDay_->setCalendarPopup(true);
    // The day named as the rest of the program names days, whatever the desktop's language.
    dtpDay_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    dtpDay_->setDisplayFormat("ddd M/d/yyyy");
    // Any day can be typed: one outside the season is told, not silently moved into it.
    dtpDay_->setDate(ToQDate(s_.gvDateLatest + 7));
    NameForReader(dtpDay_, "Day to advance to");
    optDays_ = new QRadioButton("By a &number of trading days:", this);
    optDays_->setObjectName("optDays");
    spnDays_ = new QSpinBox(this);
    spnDays_->setObjectName("spnDays");
    spnDays_->setRange(1, 9999);
    spnDays_->setValue(5);
    NameForReader(spnDays_, "Trading days to advance by");
    grid->addWidget(optDay_, 0, 0);
    grid->addWidget(dtpDay_, 0, 1);
    grid->addWidget(optDays_, 1, 0);
    grid->addWidget(spnDays_, 1, 1);
    layout->addLayout(grid);
    optDay_->setChecked(true);
    // Typing in a box chooses its way of advancing.
    connect(dtpDay_, &QDateEdit::dateChanged, this, [this] { optDay_->setChecked(true); });
    connect(spnDays_, &QSpinBox::valueChanged, this, [this] { optDays_->setChecked(true); });
    connect(optDay_, &QRadioButton::clicked, this, [this] { dtpDay_->setFocus(); });
    connect(optDays_, &QRadioButton::clicked, this, [this] { spnDays_->setFocus(); });

    auto* buttons = new QHBoxLayout;
    auto* advance = new QPushButton("&Advance", this);
    advance->setObjectName("cmdAdvance");
    advance->setDefault(true);
    Explain(advance, "Presses Next Day until the day is reached or the engine has news");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    buttons->addStretch(1);
    buttons->addWidget(advance);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(advance, &QPushButton::clicked, this, &AdvanceDialog::Advance);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    dtpDay_->setFocus();
}

void AdvanceDialog::Advance() {
    const bool byDay = optDay_->isChecked();
    const AdvancePlan plan = byDay ? PlanAdvanceTo(s_, FromQDate(dtpDay_->date()))
                                   : PlanAdvanceBy(s_, spnDays_->value());
    if (plan.days > 0) {
        days_ = plan.days;
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, windowTitle(), Q(plan.refusal), QMessageBox::Ok, this);
    box.setObjectName("MessageBox");
    box.exec();
    QWidget* field = byDay ? static_cast<QWidget*>(dtpDay_) : static_cast<QWidget*>(spnDays_);
    field->setFocus();
}

AdvanceProgress::AdvanceProgress(int days, QWidget* parent)
    : QProgressDialog("Advancing the season...", "&Stop", 0, days, parent), days_(days) {
    setObjectName("frmAdvanceProgress");
    setWindowTitle("Advance To");
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(kProgressDelayMs);
    setAutoClose(false);
    setAutoReset(false);
    if (auto* bar = findChild<QProgressBar*>()) NameForReader(bar, "Trading days advanced");
}

void AdvanceProgress::Advanced(int done, const QString& day) {
    setLabelText(QString("Day %1 of %2: %3").arg(done).arg(days_).arg(day));
    setValue(done);
}
