// Contract files with every defect: the message each gets, what becomes of the file (loaded,
// skipped with the cataloguing going on, or the end of the program), and the proof that nothing
// else changed: the other contracts' quotes and arrays, the balances and the positions.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/loader.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "snapshot.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace {
using namespace badinput;

const std::string kHeader = "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n";

std::string Yymmdd(Date d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02u%02u", d.Year() % 100, d.Month(), d.Day());
    return text;
}

std::string Record(Date d, const std::string& close = "250.25") {
    return Yymmdd(d) + ",249.50,251.00,248.75," + close + ",240.00,1000,20000\r\n";
}

// n records on the weekdays from 4 March 1985 on.
std::string Records(int n) {
    std::string text;
    Date d = Date::FromYmd(1985, 3, 4);
    for (int k = 0; k < n; d = d + 1) {
        if (!d.IsWeekday()) continue;
        text += Record(d);
        ++k;
    }
    return text;
}

const Date kMon = Date::FromYmd(1985, 3, 4), kTue = Date::FromYmd(1985, 3, 5);
const Date kSat = Date::FromYmd(1985, 3, 9);

// The defective file is the September 1988 contract, so even 900 records from 4 March 1985 fit
// between its listing and its delivery month.
const std::string kPath = "C____88U.PRN";

enum class Outcome { Loaded, WrongFormat, TooMuchData, NoQuotes, FileError };

struct DefectCase {
    const char* defect;
    std::string text;
    Outcome outcome;
};

const DefectCase kCases[] = {
    // The header: only its first and eighth fields are checked, exactly.
    {"first header field is not DATE", "DAY,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n" + Records(3),
     Outcome::WrongFormat},
    {"header in lower case", "date,open,high,low,close,cash,vol,totoi\r\n" + Records(3),
     Outcome::WrongFormat},
    {"eighth header field is not TOTOI", "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,OI\r\n" + Records(3),
     Outcome::WrongFormat},
    {"header of seven fields", "DATE,OPEN,HIGH,LOW,CLOSE,CASH,TOTOI\r\n" + Records(3),
     Outcome::WrongFormat},
    {"empty file", "", Outcome::WrongFormat},
    {"only blank lines", "\r\n\r\n   \r\n", Outcome::WrongFormat},
    {"binary bytes", std::string("\x00\x01\xff\xfe,\x7f", 6) + Records(2), Outcome::WrongFormat},
    {"unclosed quote in the header", "\"DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n" + Records(2),
     Outcome::WrongFormat},
    // Too much or nothing.
    {"header without quotes", kHeader, Outcome::NoQuotes},
    {"901 records", kHeader + Records(901), Outcome::TooMuchData},
    // Records the reader cannot take: the program ends.
    {"last record ends early", kHeader + Records(2) + "850306,249.50,251.00\r\n",
     Outcome::FileError},
    {"letters for a price", kHeader + Record(kMon, "abc"), Outcome::FileError},
    {"empty fields", kHeader + Yymmdd(kMon) + ",,,,,,,\r\n", Outcome::FileError},
    {"price with an exponent", kHeader + Record(kMon, "2.5e2"), Outcome::FileError},
    {"price beyond the currency range", kHeader + Record(kMon, "1" + std::string(30, '0')),
     Outcome::FileError},
    {"price of 41 characters", kHeader + Record(kMon, "0." + std::string(39, '1')),
     Outcome::FileError},
    {"negative price", kHeader + Record(kMon, "-250.25"), Outcome::FileError},
    {"negative volume",
     kHeader + Yymmdd(kMon) + ",249.50,251.00,248.75,250.25,240.00,-1000,20000\r\n",
     Outcome::FileError},
    {"30 February", kHeader + "850230,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n",
     Outcome::FileError},
    {"five-digit date", kHeader + "85030,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n",
     Outcome::FileError},
    {"date with decimals", kHeader + "850304.5,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n",
     Outcome::FileError},
    {"date on a Saturday", kHeader + Record(kMon) + Record(kSat), Outcome::FileError},
    // The same faults in a date read after a day of its own month, the record after it later
    // than any day the date could be taken for.
    {"29 February 1985 after 28 February",
     kHeader + Record(Date::FromYmd(1985, 2, 28)) +
         "850229,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n" + Record(kMon),
     Outcome::FileError},
    {"32 March after 4 March",
     kHeader + Record(kMon) + "850332,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n" +
         Record(Date::FromYmd(1985, 4, 2)),
     Outcome::FileError},
    {"a Saturday between days of its month",
     kHeader + Record(kMon) + Record(kSat) + Record(Date::FromYmd(1985, 3, 11)),
     Outcome::FileError},
    {"dates out of order", kHeader + Record(kTue) + Record(kMon), Outcome::FileError},
    {"the same date twice", kHeader + Record(kMon) + Record(kMon), Outcome::FileError},
    {"nine fields in a record",
     kHeader + Yymmdd(kMon) + ",249.50,251.00,248.75,250.25,240.00,1000,20000,7\r\n" + Record(kTue),
     Outcome::FileError},
    {"unclosed quote in a record", kHeader + Record(kMon) + "\"850305,249.50", Outcome::FileError},
    // Figures no real contract reaches, and dates past the delivery month or long before the
    // listing.
    {"close of 9000000000000", kHeader + Record(kMon, "9000000000000"), Outcome::FileError},
    {"close just above $1,000", kHeader + Record(kMon, "100000.01"), Outcome::FileError},
    {"cash price of 90000000000000000",
     kHeader + Yymmdd(kMon) + ",249.50,251.00,248.75,250.25,90000000000000000,1000,20000\r\n",
     Outcome::FileError},
    {"volume of ten billion",
     kHeader + Yymmdd(kMon) + ",249.50,251.00,248.75,250.25,240.00,10000000000,20000\r\n",
     Outcome::FileError},
    {"open interest above ten million",
     kHeader + Yymmdd(kMon) + ",249.50,251.00,248.75,250.25,240.00,1000,10000001\r\n",
     Outcome::FileError},
    {"last record dated 991231",
     kHeader + Records(3) + "991231,249.50,251.00,248.75,250.25,240.00,1000,20000\r\n",
     Outcome::FileError},
    {"record in the month after delivery",
     kHeader + Record(kMon) + Record(Date::FromYmd(1988, 10, 3)), Outcome::FileError},
    {"record years before the listing", kHeader + Record(Date::FromYmd(1983, 8, 31)) + Record(kMon),
     Outcome::FileError},
    {"close of $1,000 and a record on the delivery month's last day",
     kHeader + Record(kMon, "100000") + Record(Date::FromYmd(1988, 9, 30)), Outcome::Loaded},
    // Layouts the reader takes.
    {"exactly 900 records", kHeader + Records(900), Outcome::Loaded},
    {"quoted fields",
     "\"DATE\",\"OPEN\",\"HIGH\",\"LOW\",\"CLOSE\",\"CASH\",\"VOL\",\"TOTOI\"\r\n\"850304\",249.5,"
     "251,248.75,250.25,240,1000,20000\r\n",
     Outcome::Loaded},
    {"line feeds only",
     "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\n850304,249.5,251,248.75,250.25,240,1000,20000\n",
     Outcome::Loaded},
    {"blank lines and blanks around fields",
     kHeader + "\r\n 850304 , 249.50 ,251,248.75,250.25,240,1000, 20000 \r\n\r\n", Outcome::Loaded},
    {"no line end after the last record", kHeader + "850304,249.5,251,248.75,250.25,240,1000,20000",
     Outcome::Loaded},
};

std::string MessageFor(Outcome o, const std::string& path) {
    switch (o) {
        case Outcome::WrongFormat:
            return path + ": Data file in wrong format.";
        case Outcome::TooMuchData:
            return path + ": Too much data in file.";
        case Outcome::NoQuotes:
            return path + ": Data file holds no quotes.";
        case Outcome::FileError:
            return "A file error has occurred.  Please try again." + path;
        case Outcome::Loaded:
            break;
    }
    return "";
}

// A corn session with one good contract (Jul 85) catalogued, money in the accounts and a
// position open; the defective file is loaded as contract 1.
Session SessionWithOneContract(ScriptedShell& shell) {
    Session s = NewSession(CORN);
    s.giContract = 0;
    EXPECT_EQ(LoadContractText(s, shell, "C____85N.PRN", kHeader + Records(60)),
              LoadResult::Loaded);
    s.giContracts = 1;
    s.gcGeneralAccount = Currency(15000);
    s.gcMarginCash = s.gcMarginAccount = Currency(4970);
    AddPosition(s, Position(0, TYPE_FUTURES, STATUS_LONG, 2.5025), kMon);
    shell.messages.clear();
    return s;
}

TEST(ContractFileDefects, EachDefectGetsItsMessageAndChangesNothingElse) {
    for (const DefectCase& c : kCases) {
        SCOPED_TRACE(c.defect);
        ScriptedShell shell;
        Session s = SessionWithOneContract(shell);
        const Snapshot before = Take(s);
        const QuoteRow firstQuotes = s.gtPrice[0];
        s.giContract = 1;
        const LoadResult result = LoadContractText(s, shell, kPath, c.text);

        EXPECT_EQ(result, c.outcome == Outcome::Loaded      ? LoadResult::Loaded
                          : c.outcome == Outcome::FileError ? LoadResult::ProgramEnds
                                                            : LoadResult::Skipped);
        if (c.outcome == Outcome::Loaded) {
            EXPECT_TRUE(shell.messages.empty());
            EXPECT_GE(s.giContractDays[1], 1);
            EXPECT_EQ(s.gvContractFirst[1], kMon);
        } else {
            EXPECT_EQ(shell.messages.size(), 1u);
            if (!shell.messages.empty()) {
                EXPECT_EQ(shell.messages[0].text, MessageFor(c.outcome, kPath));
                EXPECT_EQ(shell.messages[0].title, kAppTitle);
            }
        }
        // The first contract, the money and the position are as they were; a refused file
        // leaves its own contract's dates and counts unset.
        s.giContract = 0;
        Snapshot after = Take(s);
        if (c.outcome == Outcome::Loaded) after.catalogue[1] = before.catalogue[1];
        EXPECT_EQ(Differences(before, after), "");
        bool sameQuotes = true;
        for (size_t d = 0; d < firstQuotes.size(); ++d)
            sameQuotes = sameQuotes && firstQuotes[d].vDate == s.gtPrice[0][d].vDate &&
                         firstQuotes[d].cClose == s.gtPrice[0][d].cClose;
        EXPECT_TRUE(sameQuotes);
    }
}

}  // namespace
