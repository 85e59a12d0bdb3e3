// Indonesian transliteration of vocalised Uthmani Arabic, following the Indonesian
// Arabic-Latin transliteration guideline (joint decree of 1987, revised 2019) and written as
// the words are read: the article assimilated to sun letters, long vowels shortened and words
// joined before a hamzat al-wasl, nun and tanwin assimilated by idgham and iqlab, and the
// reading at a stop shown with the dropped ending in brackets ("raḥīm(i)").
#pragma once

#include <string>
#include <string_view>

namespace texts {

// Transliterates one ayah (UTF-8, words separated by spaces, in the encoding of quran-json's
// Uthmani text). The reading stops at the end of the ayah and at the pause marks that call
// for a stop; the result starts with a capital letter and ends with a full stop.
std::string transliterateAyahIna(std::string_view arabic);

}  // namespace texts
