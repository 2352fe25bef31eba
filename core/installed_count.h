#pragma once
// Number of files the data directory holds when the market data set is fully installed. The data
// builder in tools/ rewrites this number whenever the data set changes.
constexpr int INSTALLED_FILE_COUNT = 0;
