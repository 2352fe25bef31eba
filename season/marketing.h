#pragma once
// Selling the inventory at the cash price, which ends the exercise, and the end of the program:
// the exit dialogue with its printout and restart questions.

struct Session;
class Shell;

void MarketInventory(Session& s, Shell& shell);
// Closes every open position at market (the closing-out at the sale).
void LiquidateAllPositions(Session& s, Shell& shell);

enum class ExitChoice { Cancel, Close, Restart };
// The main window is about to close: asks what the Part of the exercise calls for.
ExitChoice ExitDialogue(Session& s, Shell& shell);
// Back to the start dialogs and a new season. Returns the exit status when the program must end
// instead, or -1 when the new season runs.
int Restart(Session& s, Shell& shell);
