#pragma once
// The program's version: one number for the desktop program, the runner, the About box and the
// package, set by the build from the project's version.

#ifndef FARMRISK_VERSION
#error "FARMRISK_VERSION is set by the build (project version in CMakeLists.txt)"
#endif

inline constexpr const char* kProgramVersion = FARMRISK_VERSION;
