#pragma once
// Plays the player's part in modal windows during a Qt test. Each step waits for a modal window
// (a dialog by object name, or a message box by part of its text), checks it and acts on it. A
// modal window that no step expects fails the test and is closed, so a test never hangs; plain
// OK-only notices can be acknowledged automatically when a test does not care about them.

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

class ModalDriver : public QObject {
    Q_OBJECT

  public:
    ModalDriver();
    ~ModalDriver() override;

    // A dialog with this object name appears; act does whatever the player does in it.
    ModalDriver& Dialog(const QString& objectName, std::function<void(QWidget*)> act);
    // A message box whose text contains `part` appears; press `answer`. `check` may look at it.
    ModalDriver& Message(const QString& part, QMessageBox::StandardButton answer = QMessageBox::Ok,
                         std::function<void(QMessageBox*)> check = {});

    // A message box whose text contains `part` appears; act presses one of its buttons.
    ModalDriver& MessageAct(const QString& part, std::function<void(QMessageBox*)> act);

    // Acknowledge OK-only message boxes that no step is waiting for (recorded in Seen()).
    void SetAutoAcknowledge(bool on) { autoAcknowledge_ = on; }

    bool Done() const { return steps_.empty(); }
    // Failures so far (unexpected windows, unmet expectations), empty when all went as scripted.
    const QStringList& Failures() const { return failures_; }
    // Every message text seen, in order.
    const QStringList& Seen() const { return seen_; }
    void ClearSeen() { seen_.clear(); }

  private:
    struct Step {
        QString objectName;  // for a dialog
        QString textPart;    // for a message box
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        std::function<void(QWidget*)> act;
        std::function<void(QMessageBox*)> check;
        std::function<void(QMessageBox*)> boxAct;
    };
    void Poll();
    void Handle(QWidget* modal);

    QTimer timer_;
    std::deque<Step> steps_;
    QStringList failures_;
    QStringList seen_;
    // Every window already handed to a step. A window whose act is still running (an order form
    // that opened a question) becomes the active modal window again between the windows it opens;
    // it must not be taken for a new one.
    QList<QPointer<QWidget>> handled_;
    bool autoAcknowledge_ = false;
};

// Helpers for acting inside windows.
void ClickButton(QWidget* window, const QString& objectName);
void TypeInto(QWidget* window, const QString& objectName, const QString& text);
