#pragma once
// Fonts the windows share.

#include <QFont>

// A font whose characters all have one width, for report tables and columns of prices. The
// desktop's own fixed font when it really is fixed-pitch, otherwise a common monospaced family.
QFont FixedPitchFont();
