#pragma once
// The user's locale as the environment gives it.
#include <string>

namespace engine {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library reads
// them ("id_ID.UTF-8"); "" when none is.
std::string environmentLocale();

}  // namespace engine
