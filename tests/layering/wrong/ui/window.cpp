#include "app/runner/runner.h"
