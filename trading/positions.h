#pragma once
// Positions: the net position, the margin requirement and the daily revaluation pass with the
// expiry handling of contracts and options.

#include "core/currency.h"

struct Session;
class Shell;

// Long minus short positions of that contract, type and strike.
int NetPosition(const Session& s, int contract, int type, Currency strike);
// iMarginPerContract for every open futures position and every short option.
Currency TotalMarginRequired(const Session& s);
// Records every contract's settlement, handles expiry, values every position, recomputes the
// committed margin and the margin account.
void UpdatePositions(Session& s, Shell& shell);
