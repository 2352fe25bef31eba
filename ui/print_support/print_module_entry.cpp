// The print support module's entry point, the one symbol the program looks up in it.

#include <type_traits>

#include "ui/print_support/print_system.h"

extern "C" __attribute__((visibility("default"))) bool farmrisk_print_to_system(
    QWidget* parent, const PrintPages& pages, const PrintHost& host) {
    return PrintToSystem(parent, pages, host);
}

static_assert(std::is_same_v<decltype(&farmrisk_print_to_system), PrintSupportEntry>,
              "the entry point is called as the program declares it");
