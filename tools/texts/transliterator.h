// Transliteration of vocalised Uthmani Arabic as the words are read: the article assimilated to
// sun letters, long vowels shortened and words joined before a hamzat al-wasl, nun and tanwin
// assimilated by idgham and iqlab, the reading at a stop, and every word apart but where the
// reading joins it to the next. One reading, written in one of two letter schemes: the
// Indonesian Arabic-Latin transliteration guideline (joint decree of 1987, revised 2019) with
// the dropped ending at a stop in brackets ("raḥīm(i)"), or an English scheme ("raḥīm").
#pragma once

#include <string>
#include <string_view>

namespace texts {

enum class Scheme { Indonesian, English };

// Transliterates one ayah (UTF-8, words separated by spaces, in the encoding of quran-json's
// Uthmani text). The reading stops at the end of the ayah and at the pause marks that call
// for a stop; the result starts with a capital letter and ends with a full stop.
std::string transliterateAyah(std::string_view arabic, Scheme scheme);

}  // namespace texts
