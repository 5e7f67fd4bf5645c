// The C run-time's name of a Polish locale, whose decimal separator is a
// comma: the number tests set it to show the engine's text ignores it.
// scripts/install-deps test generates it on Linux.
#pragma once

namespace galvora::testing {

#ifdef _WIN32
inline constexpr const char* kPolishLocale = "Polish_Poland.1250";  // Windows' C run-time names it so
#else
inline constexpr const char* kPolishLocale = "pl_PL.UTF-8";
#endif

} // namespace galvora::testing
