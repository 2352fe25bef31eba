#include "reports/schedules.h"

Date IssueDate(const ReportIssue& issue) {
    return Date::FromYmd(issue.iYear, issue.iMonth, issue.iDay);
}

std::string ReportCode(std::span<const ReportIssue> schedule, Date day) {
    const Date wholeDay = day.WholeDay();
    for (auto it = schedule.rbegin(); it != schedule.rend(); ++it) {
        if (IssueDate(*it) <= wholeDay) return it->sCode;
    }
    return kDefaultReportCode;
}
