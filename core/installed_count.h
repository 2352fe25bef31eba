#pragma once
// Number of files in the data directory when the market data set is fully
// installed: every contract file, every report text, the help text and the README.
// Written by tools/build_data.py; the data tests check it against data/.

constexpr int INSTALLED_FILE_COUNT = 1125;
