#include "modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>

namespace {
QtMessageHandler gTestHandler = nullptr;
// The offscreen platform has no window manager; its notices about that say nothing about FarmRisk.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    if (gTestHandler) gTestHandler(type, context, text);
}
}  // namespace

ModalDriver::ModalDriver() {
    gTestHandler = qInstallMessageHandler(QuietOffscreenNotices);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
    timer_.start(5);
}

ModalDriver::~ModalDriver() {
    qInstallMessageHandler(gTestHandler);
}

ModalDriver& ModalDriver::Dialog(const QString& objectName, std::function<void(QWidget*)> act) {
    steps_.push_back({objectName, {}, QMessageBox::NoButton, std::move(act), {}, {}});
    return *this;
}

ModalDriver& ModalDriver::Message(const QString& part, QMessageBox::StandardButton answer,
                                  std::function<void(QMessageBox*)> check) {
    steps_.push_back({{}, part, answer, {}, std::move(check), {}});
    return *this;
}

ModalDriver& ModalDriver::MessageAct(const QString& part, std::function<void(QMessageBox*)> act) {
    Step step{{}, part, QMessageBox::NoButton, {}, {}, std::move(act)};
    steps_.push_back(std::move(step));
    return *this;
}

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // A progress window (a long advance) goes away by itself; the player has nothing to do in it.
    if (qobject_cast<QProgressDialog*>(modal)) return;
    // A window closed or hidden since is done with; shown again, it is a new step.
    handled_.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    for (const auto& seen : handled_)
        if (seen == modal) return;
    // Acting may open further modal windows, which must be polled from their nested event loops.
    // A timer does not fire again while its own slot runs, so the handling runs outside it.
    handled_.append(modal);
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
        if (target) Handle(target);
    });
}

void ModalDriver::Handle(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    const QString what = box ? "message \"" + box->text() + "\"" : "window " + modal->objectName();
    if (box) seen_ << box->text();

    if (!steps_.empty()) {
        Step step = steps_.front();
        const bool matches =
            box ? (!step.textPart.isEmpty() && box->text().contains(step.textPart))
                : (!step.objectName.isEmpty() && modal->objectName() == step.objectName);
        if (matches) {
            steps_.pop_front();
            if (box && step.boxAct) {
                QPointer<QMessageBox> target(box);
                step.boxAct(box);
                if (target && target->isVisible()) {
                    failures_ << "no button pressed in " + what;
                    target->reject();
                }
            } else if (box) {
                if (step.check) step.check(box);
                if (QAbstractButton* b = box->button(step.answer)) {
                    b->click();
                } else {
                    failures_ << "no button for the answer in " + what;
                    box->reject();
                }
            } else {
                QPointer<QWidget> window(modal);
                step.act(modal);
                // An act that stopped early (a failed check) must not leave the test waiting.
                if (window && window->isVisible() && QApplication::activeModalWidget() == window) {
                    failures_ << "window " + step.objectName + " was left open";
                    if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                        dialog->done(QDialog::Rejected);
                }
            }
            return;
        }
    }
    if (box && autoAcknowledge_ && box->button(QMessageBox::Ok) && !box->button(QMessageBox::Yes)) {
        box->button(QMessageBox::Ok)->click();
        return;
    }
    failures_ << "unexpected " + what +
                     (steps_.empty() ? QString()
                                     : " while waiting for " +
                                           (steps_.front().objectName.isEmpty()
                                                ? "message \"" + steps_.front().textPart + "\""
                                                : steps_.front().objectName));
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
    } else {
        modal->close();
    }
}

void ClickButton(QWidget* window, const QString& objectName) {
    auto* button = window->findChild<QAbstractButton*>(objectName);
    if (!button) {
        qWarning("no button %s in %s", qPrintable(objectName), qPrintable(window->objectName()));
        return;
    }
    button->click();
}

void TypeInto(QWidget* window, const QString& objectName, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(objectName);
    if (!box) {
        qWarning("no text box %s in %s", qPrintable(objectName), qPrintable(window->objectName()));
        return;
    }
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}
