#pragma once
// Hands a link to the desktop, which opens it with the user's handler (a web browser for http).
#include <string>

namespace engine {

// True when the desktop took the link; false, with a warning in the log, when it did not.
bool openUrl(const std::string& url);

}  // namespace engine
