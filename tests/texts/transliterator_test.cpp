// The transliterator against ayahs and phrases of the Quran whose transliteration was checked by
// hand: against the Indonesian Arabic-Latin transliteration guideline, and in the English scheme
// (tools/texts/README.md), each case naming the rules it covers.
#include <gtest/gtest.h>

#include <string>

#include "transliterator.h"

namespace {

// One row of a table. The scheme is not part of the row: the test that loops over a table chooses
// it, so a row put in the wrong table is checked against the wrong letters. All three fields have
// the same type and are filled by position, so the compiler does not notice when two of them are
// swapped.
struct Case {
  // Printed only when the row fails, to tell which one it was; it never reaches the
  // transliterator. A label with two references, such as "18:28, 18:98", belongs to a row that
  // joins phrases from two ayahs.
  const char* rules;
  // A whole ayah or a phrase cut from one. The end of the string is read as a stop, so where a
  // phrase is cut decides its last word: lahū keeps its long vowel in the middle of the 18:34
  // division row, while yuḥāwiruh(ū) loses it at the end. Pause marks count too: the one after arḍ
  // in 2:255 gives a stop and a comma, while the one after fid-dīni in 2:256 is read through.
  const char* arabic;
  // Has to match exactly, including the capital at the start, the full stop at the end, and the
  // Unicode form of each dotted or long letter. In the Indonesian rows, brackets hold the ending
  // that a stop leaves unread, as in "aḥad(un)" or "qayyimah(ti)".
  const char* expected;
};

// clang-format off
const Case kCases[] = {
    {"1:1 name of God joined after bi-, article before sun letters, stop on a short vowel",
     "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ",
     "Bismillāhir-raḥmānir-raḥīm(i)."},
    {"1:2 article before a moon letter, ʻain, lillāh, tasydid, waṣl after a short vowel",
     "ٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ",
     "Al-ḥamdu lillāhi rabbil-ʻālamīn(a)."},
    {"1:4 dagger alif as long ā, diphthong au",
     "مَٰلِكِ يَوۡمِ ٱلدِّينِ",
     "Māliki yaumid-dīn(i)."},
    {"1:5 hamzah that opens a word is not written, wa apart, long ī",
     "إِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ",
     "Iyyāka naʻbudu wa iyyāka nastaʻīn(u)."},
    {"1:6 hamzat al-wasl read i at the start, long vowel shortened before waṣl",
     "ٱهۡدِنَا ٱلصِّرَٰطَ ٱلۡمُسۡتَقِيمَ",
     "Ihdinaṣ-ṣirāṭal-mustaqīm(a)."},
    {"1:7 ṣ ḍ g, diphthong ai, article on alladhīna",
     "صِرَٰطَ ٱلَّذِينَ أَنۡعَمۡتَ عَلَيۡهِمۡ غَيۡرِ ٱلۡمَغۡضُوبِ عَلَيۡهِمۡ وَلَا ٱلضَّآلِّينَ",
     "Ṣirāṭal-lażīna anʻamta ʻalaihim gairil-magḍūbi ʻalaihim wa laḍ-ḍāllīn(a)."},
    {"18:1 silah lahū, lam merged into a doubled lam, stop on an alif",
     "ٱلۡحَمۡدُ لِلَّهِ ٱلَّذِيٓ أَنزَلَ عَلَىٰ عَبۡدِهِ ٱلۡكِتَٰبَ وَلَمۡ يَجۡعَل لَّهُۥ عِوَجَاۜ",
     "Al-ḥamdu lillāhil-lażī anzala ʻalā ʻabdihil-kitāba wa lam yajʻal lahū ʻiwajā."},
    {"18:2 tanwin merged by idgham, ż, sy doubled, hamzah inside a word, tanwin fath at a stop",
     "قَيِّمٗا لِّيُنذِرَ بَأۡسٗا شَدِيدٗا مِّن لَّدُنۡهُ وَيُبَشِّرَ ٱلۡمُؤۡمِنِينَ ٱلَّذِينَ يَعۡمَلُونَ ٱلصَّـٰلِحَٰتِ أَنَّ لَهُمۡ أَجۡرًا حَسَنٗا",
     "Qayyimal liyunżira baʼsan syadīdam mil ladunhu wa yubasysyiral-muʼminīnal-lażīna yaʻmalūnaṣ-ṣāliḥāti anna lahum ajran ḥasanā(n)."},
    {"18:4 silent alif after the plural waw, hamzat al-wasl of a verb",
     "وَيُنذِرَ ٱلَّذِينَ قَالُواْ ٱتَّخَذَ ٱللَّهُ وَلَدٗا",
     "Wa yunżiral-lażīna qālut-takhażallāhu waladā(n)."},
    {"2:2 lil- without a written alif, idgham of an open tanwin",
     "ذَٰلِكَ ٱلۡكِتَٰبُ لَا رَيۡبَۛ فِيهِۛ هُدٗى لِّلۡمُتَّقِينَ",
     "Żālikal-kitābu lā raiba fīhi hudal lil-muttaqīn(a)."},
    {"2:5 nun merged into a doubled r, hamzah after a long vowel",
     "أُوْلَـٰٓئِكَ عَلَىٰ هُدٗى مِّن رَّبِّهِمۡۖ وَأُوْلَـٰٓئِكَ هُمُ ٱلۡمُفۡلِحُونَ",
     "Ulāʼika ʻalā hudam mir rabbihim wa ulāʼika humul-mufliḥūn(a)."},
    {"99:7 idgham into ya without a tasydid, ṡ, silah dropped at a stop",
     "فَمَن يَعۡمَلۡ مِثۡقَالَ ذَرَّةٍ خَيۡرٗا يَرَهُۥ",
     "Fa may yaʻmal miṡqāla żarratin khairay yarah(ū)."},
    {"112:1 tanwin dammah at a stop, huwallāh",
     "قُلۡ هُوَ ٱللَّهُ أَحَدٌ",
     "Qul huwallāhu aḥad(un)."},
    {"112:2 name of God at the start",
     "ٱللَّهُ ٱلصَّمَدُ",
     "Allāhuṣ-ṣamad(u)."},
    {"2:1 disjoined letters read by their names",
     "الٓمٓ",
     "Alif lām mīm."},
    {"83:27 tanwin kasrah at a stop",
     "وَمِزَاجُهُۥ مِن تَسۡنِيمٍ",
     "Wa mizājuhū min tasnīm(in)."},
    {"2:7 kh q g, idgham into waw, ʻ and ẓ",
     "خَتَمَ ٱللَّهُ عَلَىٰ قُلُوبِهِمۡ وَعَلَىٰ سَمۡعِهِمۡۖ وَعَلَىٰٓ أَبۡصَٰرِهِمۡ غِشَٰوَةٞۖ وَلَهُمۡ عَذَابٌ عَظِيمٞ",
     "Khatamallāhu ʻalā qulūbihim wa ʻalā samʻihim wa ʻalā abṣārihim gisyāwatuw wa lahum ʻażābun ʻaẓīm(un)."},
    {"110:1 article after wa-",
     "إِذَا جَآءَ نَصۡرُ ٱللَّهِ وَٱلۡفَتۡحُ",
     "Iżā jāʼa naṣrullāhi wal-fatḥ(u)."},
    {"18:110 alif read only at a stop (anā), iqlab of tanwin fath at a stop",
     "قُلۡ إِنَّمَآ أَنَا۠ بَشَرٞ مِّثۡلُكُمۡ يُوحَىٰٓ إِلَيَّ أَنَّمَآ إِلَٰهُكُمۡ إِلَٰهٞ وَٰحِدٞۖ فَمَن كَانَ يَرۡجُواْ لِقَآءَ رَبِّهِۦ فَلۡيَعۡمَلۡ عَمَلٗا صَٰلِحٗا وَلَا يُشۡرِكۡ بِعِبَادَةِ رَبِّهِۦٓ أَحَدَۢا",
     "Qul innamā ana basyarum miṡlukum yūḥā ilayya annamā ilāhukum ilāhuw wāḥidun fa man kāna yarjū liqāʼa rabbihī falyaʻmal ʻamalan ṣāliḥaw wa lā yusyrik biʻibādati rabbihī aḥadā(n)."},
    {"98:5 ta marbutah at a stop",
     "وَذَٰلِكَ دِينُ ٱلۡقَيِّمَةِ",
     "Wa żālika dīnul-qayyimah(ti)."},
    {"2:3 ta marbutah in waṣl, waw with a dagger alif",
     "وَيُقِيمُونَ ٱلصَّلَوٰةَ وَمِمَّا رَزَقۡنَٰهُمۡ",
     "Wa yuqīmūnaṣ-ṣalāta wa mimmā razaqnāhum."},
    {"2:27 iqlab of nun before b",
     "مِنۢ بَعۡدِ مِيثَٰقِهِۦ",
     "Mim baʻdi mīṡāqih(ī)."},
    {"2:72 hamzat al-wasl inside a word, hamzah on a bare seat",
     "فِيهَاۖ وَٱللَّهُ",
     "Fīhā wallāh(u)."},
    {"11:41 imalah",
     "بِسۡمِ ٱللَّهِ مَجۡرٜىٰهَا وَمُرۡسَىٰهَآۚ",
     "Bismillāhi majrēhā wa mursāhā."},
    {"7:115 vocative yā written apart",
     "قَالُواْ يَٰمُوسَىٰٓ إِمَّآ",
     "Qālū yā mūsā immā."},
    {"3:155 lam with sukun before a sun letter is not the article",
     "يَوۡمَ ٱلۡتَقَى ٱلۡجَمۡعَانِ",
     "Yaumaltaqal-jamʻān(i)."},
    {"33:10 alif read at a stop",
     "بِٱللَّهِ ٱلظُّنُونَا۠",
     "Billāhiẓ-ẓunūnā."},
    {"18:34 alif not read in waṣl",
     "أَنَا۠ أَكۡثَرُ مِنكَ مَالٗا",
     "Ana akṡaru minka mālā(n)."},
    {"2:19 hamzah at the end of a word",
     "مِّنَ ٱلسَّمَآءِ",
     "Minas-samāʼ(i)."},
    {"2:256 dal merged into a doubled t, article before r and g",
     "لَآ إِكۡرَاهَ فِي ٱلدِّينِۖ قَد تَّبَيَّنَ ٱلرُّشۡدُ مِنَ ٱلۡغَيِّۚ",
     "Lā ikrāha fid-dīni qat tabayyanar-rusydu minal-gayy(i)."},
    {"2:255 pause mark that calls for a stop, name with a silah in waṣl",
     "ٱلسَّمَٰوَٰتِ وَمَا فِي ٱلۡأَرۡضِۗ مَن ذَا ٱلَّذِي يَشۡفَعُ عِندَهُۥٓ",
     "As-samāwāti wa mā fil-arḍ(i), man żal-lażī yasyfaʻu ʻindah(ū)."},
};
// clang-format on

// Where words divide: every word apart, joined to the next only where the reading drops a letter
// or a vowel there; bi-, li- and ka- stay on their word.
// clang-format off
const Case kDivisions[] = {
    {"18:14 wa before a verb, fa before a verb, wa before the article",
     "وَرَبَطۡنَا عَلَىٰ قُلُوبِهِمۡ إِذۡ قَامُواْ فَقَالُواْ رَبُّنَا رَبُّ ٱلسَّمَٰوَٰتِ وَٱلۡأَرۡضِ",
     "Wa rabaṭnā ʻalā qulūbihim iż qāmū fa qālū rabbunā rabbus-samāwāti wal-arḍ(i)."},
    {"18:34 wa before a verb and a pronoun, fa before a verb, li- joined",
     "وَكَانَ لَهُۥ ثَمَرٞ فَقَالَ لِصَٰحِبِهِۦ وَهُوَ يُحَاوِرُهُۥٓ",
     "Wa kāna lahū ṡamarun fa qāla liṣāḥibihī wa huwa yuḥāwiruh(ū)."},
    {"18:32 wa before the hamzat al-wasl of a verb", "وَٱضۡرِبۡ لَهُم مَّثَلٗا", "Waḍrib lahum maṡalā(n)."},
    {"18:45 fa before the hamzat al-wasl of a verb, bi- joined", "فَٱخۡتَلَطَ بِهِۦ نَبَاتُ ٱلۡأَرۡضِ",
     "Fakhtalaṭa bihī nabātul-arḍ(i)."},
    {"18:28 wa before a hamzat al-wasl and a doubled letter", "وَٱتَّبَعَ هَوَىٰهُ", "Wattabaʻa hawāh(u)."},
    {"18:16 wa before a hamzah; fa before a hamzah that loses its vowel",
     "وَإِذِ ٱعۡتَزَلۡتُمُوهُمۡ وَمَا يَعۡبُدُونَ إِلَّا ٱللَّهَ فَأۡوُۥٓاْ إِلَى ٱلۡكَهۡفِ",
     "Wa iżiʻtazaltumūhum wa mā yaʻbudūna illallāha faʼwū ilal-kahf(i)."},
    {"18:19 the li of command loses its vowel after wa", "وَلۡيَتَلَطَّفۡ وَلَا يُشۡعِرَنَّ بِكُمۡ أَحَدًا",
     "Walyatalaṭṭaf wa lā yusyʻiranna bikum aḥadā(n)."},
    {"2:61 a doubled waw is still the conjunction", "ذَٰلِكَ بِمَا عَصَواْ وَّكَانُواْ يَعۡتَدُونَ",
     "Żālika bimā ʻaṣau wa kānū yaʻtadūn(a)."},
    {"18:4 walad: the w is the word's own", "ٱتَّخَذَ ٱللَّهُ وَلَدٗا", "It-takhażallāhu waladā(n)."},
    {"18:17 waliyy: the w is the word's own", "فَلَن تَجِدَ لَهُۥ وَلِيّٗا مُّرۡشِدٗا",
     "Fa lan tajida lahū waliyyam mursyidā(n)."},
    {"18:28, 18:98 wajh and waʻd: a w with sukun after it is the word's own",
     "يُرِيدُونَ وَجۡهَهُۥۖ وَكَانَ وَعۡدُ رَبِّي حَقّٗا",
     "Yurīdūna wajhahū wa kāna waʻdu rabbī ḥaqqā(n)."},
    {"18:49 the conjunction before wajada, a verb whose w is its own", "وَوَجَدُواْ مَا عَمِلُواْ حَاضِرٗاۗ",
     "Wa wajadū mā ʻamilū ḥāḍirā(n)."},
    {"2:75 farīq: the f is the word's own", "وَقَدۡ كَانَ فَرِيقٞ مِّنۡهُمۡ", "Wa qad kāna farīqum minhum."},
    {"18:79 fa before a hamzah, wa before warāʼ whose w is its own",
     "فَأَرَدتُّ أَنۡ أَعِيبَهَا وَكَانَ وَرَآءَهُم مَّلِكٞ",
     "Fa arattu an aʻībahā wa kāna warāʼahum malik(un)."},
    {"15:92 fa and the wa of an oath", "فَوَرَبِّكَ لَنَسۡـَٔلَنَّهُمۡ أَجۡمَعِينَ",
     "Fa wa rabbika lanasʼalannahum ajmaʻīn(a)."},
    {"18:13, 18:109 bi- and li- stay joined", "ءَامَنُواْ بِرَبِّهِمۡ لِّكَلِمَٰتِ رَبِّي",
     "Āmanū birabbihim likalimāti rabbī."},
};
// clang-format on

// The English scheme: the same reading, other letters, and the stop read without the ending.
// clang-format off
const Case kEnglish[] = {
    {"1:1 article assimilated to a sun letter, short vowel dropped at a stop",
     "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ", "Bismillāhir-raḥmānir-raḥīm."},
    {"1:2 article before a moon letter, ʿ for ʿayn, ā ī", "ٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ",
     "Al-ḥamdu lillāhi rabbil-ʿālamīn."},
    {"1:4 aw", "مَٰلِكِ يَوۡمِ ٱلدِّينِ", "Māliki yawmid-dīn."},
    {"1:7 ṣ ḍ gh dh, ay",
     "صِرَٰطَ ٱلَّذِينَ أَنۡعَمۡتَ عَلَيۡهِمۡ غَيۡرِ ٱلۡمَغۡضُوبِ عَلَيۡهِمۡ وَلَا ٱلضَّآلِّينَ",
     "Ṣirāṭal-ladhīna anʿamta ʿalayhim ghayril-maghḍūbi ʿalayhim wa laḍ-ḍāllīn."},
    {"1:5 no hamza sign at the start of a word, wa apart", "إِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ",
     "Iyyāka naʿbudu wa iyyāka nastaʿīn."},
    {"1:6 hamzat al-wasl read at the start, long vowel read short before it",
     "ٱهۡدِنَا ٱلصِّرَٰطَ ٱلۡمُسۡتَقِيمَ", "Ihdinaṣ-ṣirāṭal-mustaqīm."},
    {"18:2 ʾ for hamza, sh doubled, idgham of tanwin, tanwin fath as ā at a stop",
     "قَيِّمٗا لِّيُنذِرَ بَأۡسٗا شَدِيدٗا مِّن لَّدُنۡهُ وَيُبَشِّرَ ٱلۡمُؤۡمِنِينَ ٱلَّذِينَ يَعۡمَلُونَ ٱلصَّـٰلِحَٰتِ أَنَّ لَهُمۡ أَجۡرًا حَسَنٗا",
     "Qayyimal liyundhira baʾsan shadīdam mil ladunhu wa yubashshiral-muʾminīnal-ladhīna yaʿmalūnaṣ-ṣāliḥāti anna lahum ajran ḥasanā."},
    {"2:19 hamza at the end of a word", "مِّنَ ٱلسَّمَآءِ", "Minas-samāʾ."},
    {"112:1 tanwin dropped at a stop", "قُلۡ هُوَ ٱللَّهُ أَحَدٌ", "Qul huwallāhu aḥad."},
    {"99:7 th kh, idgham into y, the long vowel of the pronoun dropped at a stop",
     "فَمَن يَعۡمَلۡ مِثۡقَالَ ذَرَّةٍ خَيۡرٗا يَرَهُۥ", "Fa may yaʿmal mithqāla dharratin khayray yarah."},
    {"98:5 ta marbutah as h at a stop", "وَذَٰلِكَ دِينُ ٱلۡقَيِّمَةِ", "Wa dhālika dīnul-qayyimah."},
    {"2:27 iqlab", "مِنۢ بَعۡدِ مِيثَٰقِهِۦ", "Mim baʿdi mīthāqih."},
    {"2:256 dal merged into t, article before r and gh",
     "لَآ إِكۡرَاهَ فِي ٱلدِّينِۖ قَد تَّبَيَّنَ ٱلرُّشۡدُ مِنَ ٱلۡغَيِّۚ",
     "Lā ikrāha fid-dīni qat tabayyanar-rushdu minal-ghayy."},
    {"2:255 a pause mark that calls for a stop",
     "ٱلسَّمَٰوَٰتِ وَمَا فِي ٱلۡأَرۡضِۗ مَن ذَا ٱلَّذِي يَشۡفَعُ عِندَهُۥٓ",
     "As-samāwāti wa mā fil-arḍ, man dhal-ladhī yashfaʿu ʿindah."},
    {"91:1 wa joined through the article, apart before a word", "وَٱلشَّمۡسِ وَضُحَىٰهَا",
     "Wash-shamsi wa ḍuḥāhā."},
    {"18:32 wa joined through the hamzat al-wasl of a verb", "وَٱضۡرِبۡ لَهُم مَّثَلٗا", "Waḍrib lahum mathalā."},
    {"19:1 disjoined letters by their names", "كٓهيعٓصٓ", "Kāf hā yā ʿayn ṣād."},
};
// clang-format on

TEST(EnglishTransliteration, MatchesTheCheckedTable) {
  // Many rows reuse Arabic from the Indonesian table, so the two expected texts show what the
  // scheme alone changes. In 1:7 "gairil-magḍūbi ʻalaihim" becomes "ghayril-maghḍūbi ʿalayhim",
  // and in 112:1 the bracketed ending of "aḥad(un)" disappears, leaving "aḥad". How words merge
  // and divide stays the same: "mir" or "qat" before a doubled letter is a matter of reading, not
  // of spelling.
  for (const Case& c : kEnglish)
    EXPECT_EQ(texts::transliterateAyah(c.arabic, texts::Scheme::English), c.expected) << c.rules;
}

// Covers the reading rules through their effect on neighbouring words. In 18:2 the tanwin of
// qayyiman takes the sound of the following lam and gives "Qayyimal liyunżira"; in 2:27 the nun of
// min turns to m before b and gives "Mim baʻdi". Rows that look alike often pin opposite sides of
// a rule: the alif with the small circle is long at the stop in 33:10, "ẓunūnā", but short when
// read on in 18:34, "Ana akṡaru".
TEST(IndonesianTransliteration, MatchesTheCheckedTable) {
  // A mismatch does not end the loop, so one run lists every row that a changed rule breaks.
  for (const Case& c : kCases)
    EXPECT_EQ(texts::transliterateAyah(c.arabic, texts::Scheme::Indonesian), c.expected) << c.rules;
}

// Guards the choice between splitting off wa or fa, joining it, and leaving the word whole. Before
// a word that keeps its opening it stands apart, "Wa rabaṭnā"; where the next word loses its
// opening vowel it joins, "Waḍrib"; and a w or f that belongs to the word is left alone, "waladā".
// The first letters alone cannot decide this, so a change that mends one group can easily break
// another.
TEST(IndonesianTransliteration, DividesWordsWhereTheReadingDoes) {
  // Some rows combine cases that are easy to confuse. "Wa wajadū" splits off only the first of two
  // w's, "Fa wa rabbika" splits off two conjunctions in a row, and "faʼwū" stays joined because
  // its hamzah has no vowel after fa.
  for (const Case& c : kDivisions)
    EXPECT_EQ(texts::transliterateAyah(c.arabic, texts::Scheme::Indonesian), c.expected) << c.rules;
}

// Readings that both schemes share, one row per kind of word that was once read wrongly, and
// the hyphen that keeps two letters from reading as one of the scheme's letter pairs.
struct SharedCase {
  const char* rules;
  const char* arabic;
  const char* indonesian;
  const char* english;
};

// clang-format off
const SharedCase kBothSchemes[] = {
    {"2:71 hamza and dagger alif after the article: al-ʼāna",
     "قَالُواْ ٱلۡـَٰٔنَ جِئۡتَ",
     "Qālul-āna jiʼt(a).",
     "Qālul-āna jiʾt."},
    {"7:161 hamza and dagger alif inside a word",
     "نَّغۡفِرۡ لَكُمۡ خَطِيٓـَٰٔتِكُمۡۚ",
     "Nagfir lakum khaṭīʼātikum.",
     "Naghfir lakum khaṭīʾātikum."},
    {"62:11 lām-hā after the article is not the name of God",
     "مِّنَ ٱللَّهۡوِ وَمِنَ",
     "Minal-lahwi wa min(a).",
     "Minal-lahwi wa min."},
    {"77:31 the same before a vowel",
     "لَّا ظَلِيلٖ وَلَا يُغۡنِي مِنَ ٱللَّهَبِ",
     "Lā ẓalīliw wa lā yugnī minal-lahab(i).",
     "Lā ẓalīliw wa lā yughnī minal-lahab."},
    {"10:59 the interrogative hamza before the name of God",
     "ءَآللَّهُ أَذِنَ",
     "Āllāhu ażin(a).",
     "Āllāhu adhin."},
    {"6:143 the interrogative hamza before the article",
     "ءَآلذَّكَرَيۡنِ حَرَّمَ",
     "Āż-żakaraini ḥarram(a).",
     "Ādh-dhakarayni ḥarram."},
    {"7:55 hamzat al-wasl before a long ū",
     "ٱدۡعُواْ رَبَّكُمۡ",
     "Udʻū rabbakum.",
     "Udʿū rabbakum."},
    {"67:15 but kasra where the ū is the plural of a verb whose root ends in ya",
     "ٱمۡشُواْ فِي مَنَاكِبِهَا",
     "Imsyū fī manākibihā.",
     "Imshū fī manākibihā."},
    {"68:6 the rasm's extra ya is not read",
     "بِأَييِّكُمُ ٱلۡمَفۡتُونُ",
     "Biʼayyikumul-maftūn(u).",
     "Biʾayyikumul-maftūn."},
    {"26:1 the nun of sīn merged into mīm",
     "طسٓمٓ",
     "Ṭā sīm mīm.",
     "Ṭā sīm mīm."},
    {"27:36 a small ya with a vowel of its own",
     "ءَاتَىٰنِۦَ ٱللَّهُ خَيۡرٞ",
     "Ātāniyallāhu khair(un).",
     "Ātāniyallāhu khayr."},
    {"17:7 the small waw that the source lacks (as mended)",
     "وَعۡدُ ٱلۡأٓخِرَةِ لِيَسُـۥٓـُٔواْ",
     "Waʻdul-ākhirati liyasūʼū.",
     "Waʿdul-ākhirati liyasūʾū."},
    {"2:156 t and h apart",
     "أَصَٰبَتۡهُم مُّصِيبَةٞ",
     "Aṣābathum muṣībah(tun).",
     "Aṣābat-hum muṣībah."},
    {"11:123 d and h apart",
     "فَٱعۡبُدۡهُ وَتَوَكَّلۡ",
     "Faʻbudhu wa tawakkal.",
     "Faʿbud-hu wa tawakkal."},
    {"4:100 k and h apart",
     "يُدۡرِكۡهُ ٱلۡمَوۡتُ",
     "Yudrik-hul-maut(u).",
     "Yudrik-hul-mawt."},
    {"3:174 s and h apart",
     "يَمۡسَسۡهُمۡ سُوٓءٞ",
     "Yamsashum sūʼ(un).",
     "Yamsas-hum sūʾ."},
    {"2:85 n and y apart",
     "ٱلۡحَيَوٰةِ ٱلدُّنۡيَاۖ",
     "Al-ḥayātid-dun-yā.",
     "Al-ḥayātid-dunyā."},
    {"19:23 s and y apart",
     "نَسۡيٗا مَّنسِيّٗا",
     "Nas-yam mansiyyā(n).",
     "Nasyam mansiyyā."},
    {"2:74 sy and y apart",
     "خَشۡيَةِ ٱللَّهِۗ",
     "Khasy-yatillāh(i).",
     "Khashyatillāh."},
    {"17:51 n and g apart",
     "فَسَيُنۡغِضُونَ إِلَيۡكَ",
     "Fa sayun-giḍūna ilaik(a).",
     "Fa sayunghiḍūna ilayk."},
};
// clang-format on

TEST(Transliteration, ReadsAndSpellsTheCheckedWordsInBothSchemes) {
  for (const SharedCase& c : kBothSchemes) {
    EXPECT_EQ(texts::transliterateAyah(c.arabic, texts::Scheme::Indonesian), c.indonesian) << c.rules;
    EXPECT_EQ(texts::transliterateAyah(c.arabic, texts::Scheme::English), c.english) << c.rules;
  }
}

// Text without a single readable letter still gets its closing full stop, so the result here is
// "." and not an empty string. There is no capital, no space before the stop and no empty pair of
// brackets in either scheme.
TEST(Transliteration, OddInputGivesAFullStopOnly) {
  // Both schemes run, since they treat the ending at a stop differently and an ending is exactly
  // what these inputs lack.
  for (texts::Scheme scheme : {texts::Scheme::Indonesian, texts::Scheme::English}) {
    EXPECT_EQ(texts::transliterateAyah("", scheme), ".");
    // Spaces on their own make no words, so they leave nothing in front of the full stop.
    EXPECT_EQ(texts::transliterateAyah("   ", scheme), ".");
    // Bytes that are not UTF-8 and marks without a letter are passed over, not read past.
    EXPECT_EQ(texts::transliterateAyah("\xD9", scheme), ".");
    // A fatha and a shadda come first, with no letter before them to carry a vowel or to be
    // doubled. After the space, an ornament stands as a word of its own, which must add neither
    // text nor a gap between words.
    EXPECT_EQ(texts::transliterateAyah("\u064E\u0651 \u06DE", scheme), ".");
  }
}

}  // namespace
