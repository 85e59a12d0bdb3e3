#pragma once
// The reading list's item: one ayah drawn by an ayah view, the transliteration and translation
// lines under it, the opening formula above the first ayah of a surah, and a panel behind the
// selected ayah.
#include <string>
#include <vector>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/picture.h"
#include "engine/scene/sprite.h"
#include "quran/ayah_search.h"
#include "render/ayat_view.h"
#include "widgets/qvx_list_view.h"

class AyatAndTranslationView : public QVX_ListViewItem {
 public:
  // An item drawn in `style` with glyph sprites from `pool`, which both must outlive it; its owner
  // brings the style up to date before binding the item again.
  static AyatAndTranslationView* create(const AyahStyle& style, ArabicSpritePool& pool);
  AyatAndTranslationView(const AyahStyle& style, ArabicSpritePool& pool);
  ~AyatAndTranslationView() override;
  const char* kind() const override { return "ayahitem"; }
  // Draws the selected ayah's panel and the range's bar, under everything else the item draws.
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, uint8_t displayedOpacity) override;

  // Binds the item to an ayah; the list lays it out next (invalidate).
  void setAyatAndTranslation(NewAyat* ayat, std::string transliteration, std::string translation);
  float getHeight() override;
  void invalidate() override;
  // Gives the glyph sprites back to the pool and lets go of the ayah: an item waiting for reuse
  // points at no record, which a new generation of the surah may free.
  void removeFromListView() override;
  void refreshPosition();
  void refreshBackground(int index);

  // The open search's matches in this ayah, shown behind the matched characters of the
  // transliteration and translation lines and behind the Arabic words they fall on; none clears
  // the highlight.
  void setSearchMatches(std::vector<SearchSpan> matches);
  const std::vector<SearchSpan>& getSearchMatches() const { return matches_; }
  // Where the highlight lies, in the item's coordinates; placed when first drawn after a change.
  const std::vector<engine::Rect>& getMatchBoxes();

  bool showsOpeningFormula() const;
  const NewAyat* getAyat() const { return ayat; }
  AyatView* getAyatView() const { return ayatView.get(); }
  engine::BitmapLabel* getTransliterationLabel() const { return transliterationLabel; }
  engine::BitmapLabel* getTranslationLabel() const { return translationLabel; }
  engine::TrueTypeLabel* getTranslationTtfLabel() const { return translationTtfLabel; }
  engine::Sprite* getBismillahSprite() const { return bismillahSprite; }
  engine::Scale9Sprite* getBackground() const { return background.get(); }

  bool selected = false;
  bool marked = false;  // inside the range a recitation repeats: a bar along the item's edge
  bool bookmarked = false;
  float translationFontSize = 32;
  float latinScaleDivisor = 1.1f;

 private:
  // The translation line in use: the bitmap label for Latin-script translations, else TrueType.
  engine::Node* translationLineInUse() const;
  // Height of that line as drawn (content height times scale).
  float translationLineHeight() const;
  void placeMatchBoxes();

  engine::Sprite* bismillahSprite = nullptr;
  // Not a child: the item draws it through its picture, which follows the panel's size (its
  // frame and colour never change). A stretched, tinted nine-slice costs a software renderer
  // several times more than copying its picture.
  engine::RefPtr<engine::Scale9Sprite> background;
  engine::Picture backgroundPicture;
  NewAyat* ayat = nullptr;  // not owned
  engine::RefPtr<AyatView> ayatView;
  engine::TrueTypeLabel* translationTtfLabel = nullptr;
  engine::BitmapLabel* transliterationLabel = nullptr;
  engine::BitmapLabel* translationLabel = nullptr;
  std::vector<SearchSpan> matches_;
  std::vector<engine::Rect> matchBoxes_;
  bool matchBoxesPlaced_ = true;
  const AyahStyle& style_;
};
