#include "engine/platform/text_fold.h"

#include <glib.h>

namespace engine {

std::u32string foldForMatching(char32_t c) {
  gunichar decomposed[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
  const gsize count = g_unichar_fully_decompose(c, FALSE, decomposed, G_UNICHAR_MAX_DECOMPOSITION_LENGTH);
  std::u32string folded;
  for (gsize i = 0; i < count; ++i) {
    if (g_unichar_type(decomposed[i]) == G_UNICODE_NON_SPACING_MARK) continue;
    char utf8[8];
    const gint length = g_unichar_to_utf8(decomposed[i], utf8);
    gchar* caseFolded = g_utf8_casefold(utf8, length);
    for (const gchar* p = caseFolded; *p; p = g_utf8_next_char(p)) folded.push_back(g_utf8_get_char(p));
    g_free(caseFolded);
  }
  return folded;
}

bool nextCodePoint(std::string_view text, std::size_t& pos, char32_t& c) {
  if (pos >= text.size()) return false;
  const gchar* start = text.data() + pos;
  const gunichar decoded = g_utf8_get_char_validated(start, static_cast<gssize>(text.size() - pos));
  if (decoded == static_cast<gunichar>(-1) || decoded == static_cast<gunichar>(-2)) {
    c = 0xFFFD;
    ++pos;
    return true;
  }
  c = decoded;
  pos = static_cast<std::size_t>(g_utf8_next_char(start) - text.data());
  return true;
}

}  // namespace engine
