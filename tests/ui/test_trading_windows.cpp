// The windows of trading and banking as a student uses them: a futures order through the Trade
// window with the banking offer, a margin call that opens Account Management with its liquidate
// button, the trading log's filters and a liquidation, and the financial position made afresh.

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/format.h"
#include "core/session_state.h"
#include "qt_test_support.h"
#include "ui/main_window.h"
#include "ui/trade_dialog.h"

namespace {
QString Cell(QWidget* window, const char* grid, int row, int column) {
    auto* view = window->findChild<QAbstractItemView*>(grid);
    return view->model()->index(row, column).data().toString();
}

void ClickRow(QWidget* window, int row) {
    auto* view = window->findChild<QTableView*>("grdContract");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 2)).center());
}

bool Enabled(QWidget* window, const char* button) {
    return window->findChild<QPushButton*>(button)->isEnabled();
}

// Buy one futures contract of the displayed month, depositing `deposit` when asked to bank.
void ScriptFuturesPurchase(ModalDriver& d, const QString& month, const QString& deposit,
                           const QString& depositShown) {
    d.Dialog("frmTrade", [](QWidget* trade) {
        ClickButton(trade, "optBuy");
        ClickButton(trade, "cmdExecute");
    });
    d.Message("You have entered an order to buy 1 " + month + " future.", QMessageBox::Yes,
              [](QMessageBox* box) {
                  QCOMPARE(box->icon(), QMessageBox::Question);
                  QVERIFY(box->text().contains("A margin of $800.00 will be required."));
                  QVERIFY(box->text().contains("\n\nThe commission will be $30.00."));
              });
    d.Message("You do not have enough money in your margin account", QMessageBox::Yes,
              [](QMessageBox* box) { QVERIFY(box->text().contains("deposit at least $830.00.")); });
    d.Dialog("frmAccount", [deposit](QWidget* account) {
        // The banking offer of an order shows the liquidate button.
        QVERIFY(account->findChild<QPushButton*>("cmdLiquidate")->isVisible());
        QVERIFY(account->findChild<QPushButton*>("cmdClose")->isDefault());
        ClickButton(account, "cmdDeposit");
        auto* amount = account->findChild<QLineEdit*>("txtAmount");
        QVERIFY(amount->isVisible());
        QTRY_VERIFY(amount->hasFocus());
        QVERIFY(account->findChild<QPushButton*>("cmdOK")->isDefault());
        QTest::keyClicks(amount, deposit);
        QTest::keyClick(amount, Qt::Key_Return);  // Enter presses OK while the box has the focus
        QVERIFY(!amount->isVisible());
        QVERIFY(account->findChild<QPushButton*>("cmdClose")->isDefault());
        ClickButton(account, "cmdClose");
    });
    d.Message("Are you sure you want to transfer " + depositShown + " from your general account",
              QMessageBox::Yes, [](QMessageBox* box) {
                  QCOMPARE(box->windowTitle(), QString("Deposit into Margin"));
              });
    d.Message("Your order has been executed.", QMessageBox::No, [](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QString("Complete"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    });
}

QString DisplayedMonth(const Session& s) {
    return QString::fromStdString(s.gtContract[static_cast<size_t>(s.giContract)].sDescription);
}
// The first day's futures purchase of the displayed month, with a deposit of $1,000.
void BuyOneFuture(const Session& s, MainWindow& w, ModalDriver& d) {
    ScriptFuturesPurchase(d, DisplayedMonth(s), "1000", "$1,000.00");
    ClickMain(w, "cmdTrade");
}
}  // namespace

class TradingWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void futuresOrderThroughTheTradeWindow();
    void spinButtonAndOptionKindsOnTheOrderForm();
    void marginCallOpensAccountManagementWithLiquidate();
    void tradingLogFiltersAndLiquidation();
    void tradingLogRowsByArrowKeysAndEnter();
    void financialPositionIsMadeAfreshEachTime();
    void theOrderFormsOptionsAnswerAScreenReadersToggle();
};

void TradingWindowsTest::futuresOrderThroughTheTradeWindow() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    BuyOneFuture(s, w, d);
    VERIFY_DRIVER(d);
    QCOMPARE(s.giPositions, 1);
    const tPosition& p = s.gtPosition[1];
    QCOMPARE(p.iStatus, int(STATUS_LONG));
    QCOMPARE(p.iType, int(TYPE_FUTURES));
    QCOMPARE(p.cMargin, Currency(800));
    QCOMPARE(s.gcMarginCash, Currency(1000 - 30));
    QCOMPARE(s.gcGeneralAccount, Currency(19000));
}

void TradingWindowsTest::spinButtonAndOptionKindsOnTheOrderForm() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    d.Dialog("frmTrade", [&s](QWidget* trade) {
        auto* quantity = trade->findChild<QLineEdit*>("txtQuantity");
        QCOMPARE(quantity->text(), QString("1"));
        ClickButton(trade, "spnQuantityDown");  // stops at 1
        QCOMPARE(quantity->text(), QString("1"));
        ClickButton(trade, "spnQuantityUp");
        QCOMPARE(quantity->text(), QString("2"));

        auto* strikes = trade->findChild<QListWidget*>("lstStrike");
        QVERIFY(!strikes->isVisible());
        ClickButton(trade, "optCall");
        QCOMPARE(qobject_cast<TradeDialog*>(trade)->Form().type, int(TYPE_CALL));
        QVERIFY(strikes->isVisible());
        QCOMPARE(strikes->count(), 6);
        // Without a side the order is refused; the refusal keeps the form open.
        ClickButton(trade, "cmdExecute");
        ClickButton(trade, "optSell");
        ClickButton(trade, "cmdExecute");  // no strike chosen yet
        ClickButton(trade, "optFutures");
        QVERIFY(!strikes->isVisible());
        // A side was chosen: closing asks first; No keeps the form, Yes closes it.
        ClickButton(trade, "cmdClose");
        QVERIFY(trade->isVisible());
        ClickButton(trade, "cmdClose");
    });
    d.Message("You must indicate whether you are buying or selling.");
    d.Message("You must select a strike price.", QMessageBox::Ok,
              [](QMessageBox* box) { QCOMPARE(box->icon(), QMessageBox::Warning); });
    d.Message("Are you sure you want to cancel this trade?", QMessageBox::No,
              [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString("Cancel Trade")); });
    d.Message("Are you sure you want to cancel this trade?", QMessageBox::Yes);
    ClickMain(w, "cmdTrade");
    VERIFY_DRIVER(d);
    QCOMPARE(s.giPositions, 0);
}

void TradingWindowsTest::marginCallOpensAccountManagementWithLiquidate() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    BuyOneFuture(s, w, d);
    VERIFY_DRIVER(d);

    // Leave the margin account short: whatever the next close, the account stands at $500 against
    // the $600 maintenance level of one contract, and the liquidation leaves it positive.
    const auto c = static_cast<size_t>(s.giContract);
    const tPrice& next = s.gtPrice[c][static_cast<size_t>(s.giDayLatest + 1)];
    const Currency gain =
        Currency::FromDouble((next.cClose - s.gtPosition[1].cBoughtAt).ToDouble() * 5000);
    s.gcMarginCash = Currency(500) - gain;

    d.SetAutoAcknowledge(true);  // report announcements
    QString called;
    d.Message("You have margin calls totaling", QMessageBox::Ok, [&called](QMessageBox* box) {
        called = box->text().section("totaling ", 1).section(".\n", 0, 0);
        QCOMPARE(box->windowTitle(), QString("Margin Call"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QVERIFY(box->text().contains("\n\nYou'll need to do some banking."));
    });
    d.Dialog("frmAccount", [&called, &s](QWidget* account) {
        // The window says what is called, against what and with what in the account.
        auto* call = account->findChild<QLabel*>("lblMarginCall");
        QVERIFY(call->isVisible());
        QCOMPARE(call->text(),
                 "Margin call: " + called + "\nMargin required: $800.00" + "\nMargin account: " +
                     QString::fromStdString(FormatNumber(s.gcMarginAccount, "$#,##0.00")));
        auto* liquidate = account->findChild<QPushButton*>("cmdLiquidate");
        QVERIFY(liquidate->isVisible());
        ClickButton(account, "cmdLiquidate");
        // Back from the trading log the balances are shown afresh: nothing is committed now.
        QCOMPARE(Cell(account, "grdInfo", 2, 1), QString("$0.00"));
        ClickButton(account, "cmdClose");
    });
    d.Dialog("frmContract", [](QWidget* log) {
        ClickRow(log, 0);
        QVERIFY(Enabled(log, "cmdLiquidate"));
        ClickButton(log, "cmdLiquidate");
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Closed"));
        ClickButton(log, "cmdClose");
    });
    d.Message("Are you sure you want to liquidate this contract?", QMessageBox::Yes);
    ClickMain(w, "cmdNextDay");
    VERIFY_DRIVER(d);
    QCOMPARE(s.gtPosition[1].iStatus, int(STATUS_CLOSED));
    QCOMPARE(s.gcMarginCash, Currency(470));
    // The account window opened by the Bank button has no liquidate button.
    d.Dialog("frmAccount", [](QWidget* account) {
        QVERIFY(!account->findChild<QPushButton*>("cmdLiquidate")->isVisible());
        QVERIFY(!account->findChild<QLabel*>("lblMarginCall")->isVisible());  // no call now
        QTest::keyClick(account, Qt::Key_Escape);
    });
    ClickMain(w, "cmdAccount");
    VERIFY_DRIVER(d);
}

void TradingWindowsTest::tradingLogFiltersAndLiquidation() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    BuyOneFuture(s, w, d);
    d.Dialog("frmContract", [](QWidget* log) {
        auto* view = log->findChild<QTableView*>("grdContract");
        QCOMPARE(view->model()->rowCount(), 8);
        QCOMPARE(view->model()->headerData(9, Qt::Horizontal).toString(), QString("Gain/Loss"));
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Long"));
        QCOMPARE(Cell(log, "grdContract", 0, 9), QString("-$30.00"));
        // Each filter hides the open futures position; checking it again brings it back.
        for (const char* filter : {"chkFutures", "chkOpen"}) {
            auto* box = log->findChild<QCheckBox*>(filter);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QVERIFY2(Cell(log, "grdContract", 0, 1).isEmpty(), filter);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Long"));
        }
        // Unchecking the options leaves the futures listed.
        auto* options = log->findChild<QCheckBox*>("chkOptions");
        QTest::mouseClick(options, Qt::LeftButton, {}, QPoint(4, options->height() / 2));
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Long"));

        QVERIFY(!Enabled(log, "cmdLiquidate"));
        ClickRow(log, 1);  // an empty row selects nothing
        QVERIFY(!Enabled(log, "cmdLiquidate"));
        ClickRow(log, 0);
        QVERIFY(Enabled(log, "cmdLiquidate"));
        QVERIFY(!Enabled(log, "cmdExercise"));  // futures cannot be exercised
        QVERIFY(view->model()->index(0, 0).data(Qt::BackgroundRole).isValid());  // highlighted
        ClickButton(log, "cmdLiquidate");  // answered No: nothing changes
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Long"));
        ClickButton(log, "cmdLiquidate");
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Closed"));
        QVERIFY(!Enabled(log, "cmdLiquidate"));
        QVERIFY(!view->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        QTest::keyClick(log, Qt::Key_Escape);
    });
    d.Message("Are you sure you want to liquidate this contract?", QMessageBox::No);
    d.Message("Are you sure you want to liquidate this contract?", QMessageBox::Yes);
    ClickMain(w, "cmdContract");
    VERIFY_DRIVER(d);
    QCOMPARE(s.gtPosition[1].iStatus, int(STATUS_CLOSED));
    QCOMPARE(s.gtPosition[1].cGain, Currency(-60));  // bought and sold on the same day's close
}

void TradingWindowsTest::tradingLogRowsByArrowKeysAndEnter() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    BuyOneFuture(s, w, d);
    d.Dialog("frmContract", [](QWidget* log) {
        auto* view = log->findChild<QTableView*>("grdContract");
        // The table has the focus and nothing is chosen when the window opens.
        QTRY_VERIFY(view->hasFocus());
        QVERIFY(!Enabled(log, "cmdLiquidate"));
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 0);
        QVERIFY(Enabled(log, "cmdLiquidate"));
        QVERIFY(view->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        QTest::keyClick(view, Qt::Key_Down);  // an empty row chooses nothing
        QVERIFY(!Enabled(log, "cmdLiquidate"));
        QTest::keyClick(view, Qt::Key_Return);  // nothing to act on: the window stays
        QVERIFY(log->isVisible());
        QTest::keyClick(view, Qt::Key_Up);
        QVERIFY(Enabled(log, "cmdLiquidate"));
        QTest::keyClick(view, Qt::Key_Return);  // acts on the chosen row: asks, then liquidates
        QCOMPARE(Cell(log, "grdContract", 0, 1), QString(" Closed"));
        QVERIFY(log->isVisible());
        QCOMPARE(view->currentIndex().row(), 0);  // the cursor stays where it was
        QTest::keyClick(log, Qt::Key_Escape);
    });
    d.Message("Are you sure you want to liquidate this contract?", QMessageBox::Yes);
    ClickMain(w, "cmdContract");
    VERIFY_DRIVER(d);
    QCOMPARE(s.gtPosition[1].iStatus, int(STATUS_CLOSED));
}

void TradingWindowsTest::financialPositionIsMadeAfreshEachTime() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QString first, second;
    auto read = [](QString& into) {
        return [&into](QWidget* financial) {
            auto* table = financial->findChild<QTableWidget*>("grdInfo");
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("per bu."));
            QCOMPARE(table->item(0, 0)->text(), QString(" Cash Value"));
            into = table->item(1, 2)->text();  // the inventory at the displayed contract's price
            QTest::keyClick(financial, Qt::Key_Return);  // Close is the default button
        };
    };
    d.Dialog("frmFinancial", read(first));
    ClickMain(w, "cmdFinancial");
    // Another month has another price: a new window shows the new value.
    w.ContractSelector()->setFocus();
    QTest::keyClick(w.ContractSelector(), Qt::Key_Down);
    d.Dialog("frmFinancial", read(second));
    ClickMain(w, "cmdFinancial");
    VERIFY_DRIVER(d);
    QVERIFY(!first.isEmpty());
    QVERIFY2(first != second, qPrintable(first + " / " + second));
}

// A screen reader or switch control chooses an option by its toggle action, which checks it
// without a click: the form takes the side and the kind all the same, each once.
void TradingWindowsTest::theOrderFormsOptionsAnswerAScreenReadersToggle() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    const auto toggle = [](QWidget* trade, const char* option) {
        auto* a = QAccessible::queryAccessibleInterface(trade->findChild<QRadioButton*>(option));
        QVERIFY(a && a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    d.Dialog("frmTrade", [&](QWidget* trade) {
        const OrderForm& form = qobject_cast<TradeDialog*>(trade)->Form();
        toggle(trade, "optSell");
        QTRY_COMPARE(form.side, int(SIDE_SELL));
        toggle(trade, "optCall");
        QTRY_COMPARE(form.type, int(TYPE_CALL));
        QTRY_VERIFY(trade->findChild<QListWidget*>("lstStrike")->isVisible());
        toggle(trade, "optFutures");
        QTRY_COMPARE(form.type, int(TYPE_FUTURES));
        toggle(trade, "optBuy");
        QTRY_COMPARE(form.side, int(SIDE_BUY));
        ClickButton(trade, "cmdExecute");
        ClickButton(trade, "cmdClose");
    });
    d.Message("You have entered an order to buy 1 " + DisplayedMonth(s) + " future.",
              QMessageBox::No);
    d.Message("Are you sure you want to cancel this trade?", QMessageBox::Yes);
    ClickMain(w, "cmdTrade");
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(TradingWindowsTest);

#include "test_trading_windows.moc"
