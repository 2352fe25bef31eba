#pragma once
// Telling the player about newly issued reports as the season's days pass, and filing each issue's
// text in its family's previous-reports history.

struct Session;
class Shell;

// Grain seasons: the grain stocks issue, then (not for wheat) the crop production issue in effect
// on the latest day, each announced once. Does nothing in a livestock season.
void CheckGrainReports(Session& s, Shell& shell);
// Livestock seasons: the cattle-on-feed or hogs-and-pigs issue in effect on the latest day,
// announced once. Does nothing in a grain season.
void CheckLivestockReports(Session& s, Shell& shell);
