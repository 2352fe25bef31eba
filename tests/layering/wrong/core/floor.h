#include "trading/quotes.h"
