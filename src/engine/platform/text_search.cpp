#include "engine/platform/text_search.h"

#include <glib.h>

namespace engine {

// GLib folds both sides into words of lower case, and with alternates also into their ASCII
// spelling, so a query typed without accents finds the accented text.
bool searchMatches(const std::string& query, const std::string& text) {
  return g_str_match_string(query.c_str(), text.c_str(), TRUE);
}

}  // namespace engine
