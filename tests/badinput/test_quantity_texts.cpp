// Every kind of text typed into the quantity box of the order form: refused before anything is
// priced, or priced and confirmed for exactly that many contracts; and the form's own refusals.
// Nothing is traded unless the player confirms.

#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "live_season.h"

namespace {
using namespace badinput;

struct QuantityCase {
    const char* typed;
    int contracts;  // 0: refused
};

const QuantityCase kCases[] = {
    {"", 0},         {"   ", 0},      {"abc", 0},        {"0", 0},
    {"-1", 0},       {"1.5", 0},      {"2.0", 0},        {"0.9", 0},
    {"1e2", 0},      {"+2", 0},       {"0x10", 0},       {"1,000", 0},
    {"32768", 0},    {"65536", 0},    {"4294967297", 0}, {"99999999999", 0},
    {"\xd9\xa3", 0}, {"\xff", 0},     {"2 3", 0},        {"1", 1},
    {" 3 ", 3},      {"\t4", 4},      {"00002", 2},      {"100", 100},
    {"250", 250},    {"32767", 32767}};

class QuantityTextTest : public LiveSeasonTest {
  protected:
    // The order form on a copy of the season: buy futures of the displayed month.
    bool Order(Session& session, ScriptedShell& sh, const std::string& quantity,
               int side = SIDE_BUY) {
        OrderForm form = LoadOrderForm(session);
        ChooseSide(form, side);
        ChooseFutures(form);
        form.quantityText = quantity;
        description = form.contracts.entries[static_cast<size_t>(form.contracts.selected)].text;
        return ExecuteOrder(session, sh, form);
    }
    std::string description;
};

TEST_F(QuantityTextTest, EveryKindOfQuantityIsRefusedOrPricedForExactlyThatMany) {
    for (const QuantityCase& c : kCases) {
        SCOPED_TRACE(std::string("quantity '") + c.typed + "'");
        Session session = s;
        ScriptedShell sh;
        sh.answers = {MsgAnswer::No};  // a priced order is declined at the confirmation
        const Snapshot before = Take(session);
        EXPECT_TRUE(Order(session, sh, c.typed));
        EXPECT_EQ(sh.messages.size(), 1u);
        if (sh.messages.empty()) continue;
        const RecordedMessage& m = sh.messages[0];
        if (c.contracts == 0) {
            EXPECT_EQ(m.text, kQuantityMessage);
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
            EXPECT_EQ(sh.answers.size(), 1u);  // nothing was asked
        } else {
            const std::string plural = c.contracts == 1 ? "" : "s";
            EXPECT_EQ(m.text.rfind(std::string("You have entered an order to buy ") + c.typed +
                                       " " + description + " future" + plural + ".",
                                   0),
                      0u)
                << m.text;
            EXPECT_NE(m.text.find("A margin of " +
                                  FormatNumber(Currency(800L * c.contracts), "$#,##0.00") +
                                  " will be required."),
                      std::string::npos)
                << m.text;
            EXPECT_NE(m.text.find("The commission will be " +
                                  FormatNumber(Currency(30L * c.contracts), "$0.00") + "."),
                      std::string::npos)
                << m.text;
            EXPECT_TRUE(sh.answers.empty());
        }
        EXPECT_EQ(Differences(before, Take(session)), "");
    }
}

// The largest quantity is traded in full: selling 32,767 against the one long contract skips the
// margin check, closes that contract and opens 32,766 short ones, each charged its commission.
TEST_F(QuantityTextTest, TheLargestQuantityIsTradedContractByContract) {
    ScriptedShell sh;
    sh.answers = {MsgAnswer::Yes, MsgAnswer::No};
    const Currency cash = s.gcMarginCash;
    EXPECT_FALSE(Order(s, sh, "32767", SIDE_SELL));
    ASSERT_EQ(s.giPositions, 32767);
    EXPECT_EQ(s.gtPosition[1].iStatus, STATUS_CLOSED);
    EXPECT_EQ(s.gtPosition[32767].iStatus, STATUS_SHORT);
    EXPECT_EQ(s.gcMarginCash, cash - Currency(30L * 32767));  // the price has not moved
    EXPECT_EQ(s.gcMarginCommitted, Currency(800L * 32766));
}

struct FormRefusal {
    const char* what;
    int side;
    int kind;
    bool strike;
    const char* message;
};

const FormRefusal kRefusals[] = {
    {"no side", SIDE_NONE, TYPE_FUTURES, false,
     "You must indicate whether you are buying or selling."},
    {"puts without a strike", SIDE_BUY, TYPE_PUT, false, "You must select a strike price."},
    {"calls without a strike", SIDE_SELL, TYPE_CALL, false, "You must select a strike price."},
};

TEST_F(QuantityTextTest, TheFormsOwnRefusalsChangeNothing) {
    for (const FormRefusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        Session session = s;
        ScriptedShell sh;
        const Snapshot before = Take(session);
        OrderForm form = LoadOrderForm(session);
        if (r.side != SIDE_NONE) ChooseSide(form, r.side);
        if (r.kind == TYPE_FUTURES)
            ChooseFutures(form);
        else
            ChooseOption(session, sh, form, r.kind);
        ASSERT_EQ(form.strikesVisible, r.kind != TYPE_FUTURES);
        form.quantityText = "abc";  // the form's own checks come before the quantity
        EXPECT_TRUE(ExecuteOrder(session, sh, form));
        ASSERT_EQ(sh.messages.size(), 1u);
        EXPECT_EQ(sh.messages[0].text, r.message);
        EXPECT_EQ(sh.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(Differences(before, Take(session)), "");
    }
}

}  // namespace
