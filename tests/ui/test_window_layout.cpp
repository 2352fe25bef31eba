// The windows' layout at their default size: the trading log no wider than the main window it
// opens over, the Trade window's Action frame filled, no band kept for Account Management's
// hidden prompt, and a message without an icon as far in from the left as from the right.

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/session_state.h"
#include "core/shell.h"
#include "qt_test_support.h"
#include "ui/account_dialog.h"
#include "ui/intro_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_shell.h"
#include "ui/trade_dialog.h"
#include "ui/trading_log_dialog.h"

class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void tradingLogFitsOverTheMainWindow();
    void tradeActionFrameHoldsTheQuantity();
    void hiddenAmountPromptTakesNoRoom();
    void messageWithoutAnIconHasEvenMargins();
};

void WindowLayoutTest::tradingLogFitsOverTheMainWindow() {
    Session s;
    MainWindow w(s);
    w.show();
    TradingLogDialog log(s, w.Shell(), &w);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    QVERIFY2(log.width() <= w.width(),
             qPrintable(QString("%1 > %2").arg(log.width()).arg(w.width())));
    // Every column shows whole, its header uncut, without scrolling.
    auto* view = log.findChild<QTableView*>("grdContract");
    int columns = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        const QString header = view->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(view->columnWidth(c) >
                     view->horizontalHeader()->fontMetrics().horizontalAdvance(header),
                 qPrintable(header));
        columns += view->columnWidth(c);
    }
    QVERIFY(columns <= view->viewport()->width());
}

void WindowLayoutTest::tradeActionFrameHoldsTheQuantity() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    TradeDialog trade(s, w.Shell(), &w);
    trade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&trade));
    auto* action = trade.findChild<QGroupBox*>("fraBuySell");
    auto* type = trade.findChild<QGroupBox*>("fraContractType");
    QVERIFY(action->isAncestorOf(trade.findChild<QLineEdit*>("txtQuantity")));
    QCOMPARE(action->height(), type->height());
    // Side and quantity fill the frame down to its last line, as the three kinds fill theirs.
    const int line = action->fontMetrics().lineSpacing();
    QVERIFY(action->contentsRect().bottom() - action->childrenRect().bottom() < line);
    QVERIFY(type->contentsRect().bottom() - type->childrenRect().bottom() < line);
}

void WindowLayoutTest::hiddenAmountPromptTakesNoRoom() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    AccountDialog account(s, w.Shell(), false, &w);
    account.show();
    QVERIFY(QTest::qWaitForWindowExposed(&account));
    auto* prompt = account.findChild<QWidget*>("rctPrompt");
    auto* buttons = account.findChild<QWidget*>("fraButtons");
    auto* close = account.findChild<QPushButton*>("cmdClose");
    const int spacing = account.layout()->spacing();
    const int closed = account.height();
    QVERIFY(!prompt->isVisible());
    // Close follows the banking buttons with no more than the layout's spacing between them.
    QVERIFY(close->geometry().top() - buttons->geometry().bottom() <= 2 * spacing);
    ClickButton(&account, "cmdDeposit");
    QVERIFY(prompt->isVisible());
    QVERIFY(account.height() >= closed + prompt->height());
    QVERIFY(prompt->geometry().top() > buttons->geometry().bottom());
    QVERIFY(close->geometry().top() > prompt->geometry().bottom());
    ClickButton(&account, "cmdCancel");
    QVERIFY(!prompt->isVisible());
    QCOMPARE(account.height(), closed);
}

void WindowLayoutTest::messageWithoutAnIconHasEvenMargins() {
    Session s;
    MainWindow w(s);
    w.show();
    ModalDriver d;
    d.Message("Programming", QMessageBox::Ok, [](QMessageBox* box) {
        const QRect text = box->findChild<QLabel*>("qt_msgbox_label")->geometry();
        const QRect buttons = box->findChild<QDialogButtonBox*>("qt_msgbox_buttonbox")->geometry();
        QCOMPARE(text.left(), box->width() - 1 - buttons.right());
    });
    // A message with an icon keeps it, beside the text.
    d.Message("A new grain stocks report", QMessageBox::Ok, [](QMessageBox* box) {
        auto* icon = box->findChild<QLabel*>("qt_msgboxex_icon_label");
        QVERIFY(icon->isVisible());
        QVERIFY(box->findChild<QLabel*>("qt_msgbox_label")->geometry().left() >
                icon->geometry().right());
    });
    // A long message without an icon, as the mission is, wraps and shows every line of it.
    d.Message("In this simulation", QMessageBox::Ok, [](QMessageBox* box) {
        auto* text = box->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY2(
            text->height() >= text->heightForWidth(text->width()),
            qPrintable(
                QString("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
        QVERIFY(text->geometry().bottom() < box->contentsRect().bottom());
    });
    w.Shell().Message(kCreditsText, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, kCreditsTitle);
    w.Shell().Message("A new grain stocks report has been issued.", MsgIcon::Information,
                      MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
    w.Shell().Message(
        "In this simulation you will be asked to play the role of a corn producer.  \r\n\r\n"
        "The simulation starts on March 4, 1985.  If everything goes as expected, you will be "
        "able to market your inventory on or about October 15.",
        MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(WindowLayoutTest);
#include "test_window_layout.moc"
