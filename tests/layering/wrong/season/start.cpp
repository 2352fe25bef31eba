#include "ui/qt_shell.h"
#include "core/floor.h"
