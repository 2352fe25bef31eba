#pragma once
// Simulated time moves only when the player asks for the next day: interest, the new day on the
// graph, report announcements, expiry and revaluation of positions, margin calls and the marketing
// reminders. The player may also browse between the displayed contract's first day and the latest.

struct Session;
class Shell;

// The title of the message that calls for more margin.
inline constexpr const char* kMarginCallTitle = "Margin Call";

// The Next Day button: refuses after the end of the exercise, does nothing once marketed.
void NextDayButton(Session& s, Shell& shell);
// The day step itself (the Actions menu calls it without the button's checks).
void NextDay(Session& s, Shell& shell);
void ViewNextDay(Session& s, Shell& shell);
void ViewPreviousDay(Session& s, Shell& shell);
// The browsing ends: the displayed contract's first day and the latest day reached.
void ViewFirstDay(Session& s, Shell& shell);
void ViewLatestDay(Session& s, Shell& shell);
