#include "render/ayat_and_translation_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"
#include "quran/arabic_words.h"

using namespace engine;

namespace {
constexpr float kRangeMarkWidth = 6;
const float kLabelX = 20;
const float kLineWidth = 574;
}  // namespace

AyatAndTranslationView* AyatAndTranslationView::create(const AyahStyle& style, ArabicSpritePool& pool) {
  auto* view = new AyatAndTranslationView(style, pool);
  view->autorelease();
  return view;
}

AyatAndTranslationView::AyatAndTranslationView(const AyahStyle& style, ArabicSpritePool& pool) : style_(style) {
  index = -1;
  added = false;
  verticalAnchor = 0;
  log("====== AyatAndTranslationView() 0");

  background = Scale9Sprite::createWithSpriteFrameName("kotak.png");
  background->setAnchorPoint(Vec2(0, 1));
  background->setVisible(false);

  bismillahSprite = Sprite::createWithSpriteFrameName("bismilah.png");
  bismillahSprite->setVisible(false);
  bismillahSprite->setAnchorPoint(Vec2(0.5f, 1));
  addChild(bismillahSprite, 2);
  log("====== AyatAndTranslationView() 1");

  ayatView = AyatView::create(style_, pool);
  log("====== AyatAndTranslationView() 1 - 1");

  translationTtfLabel = TrueTypeLabel::create("", style_.translationTtfFont, translationFontSize, Size(kLineWidth, 0),
                                              TextHAlignment::LEFT, TextVAlignment::TOP);
  translationTtfLabel->setAnchorPoint(Vec2(0, 1));

  translationLabel = BitmapLabel::create("translation", style_.latinFont, kLineWidth, TextHAlignment::LEFT);
  translationLabel->setAnchorPoint(Vec2(0, 1));

  transliterationLabel =
      BitmapLabel::create("transliteration", style_.transliterationFont, kLineWidth, TextHAlignment::LEFT);
  transliterationLabel->setAnchorPoint(Vec2(0, 1));
  log("====== AyatAndTranslationView() 2");

  translationTtfLabel->setPositionX(kLabelX);
  translationLabel->setPositionX(kLabelX);
  transliterationLabel->setPositionX(kLabelX);
  addChild(ayatView.get());
  addChild(translationLabel);
  addChild(transliterationLabel);
  log("====== AyatAndTranslationView() 3");
  addChild(translationTtfLabel);
}

AyatAndTranslationView::~AyatAndTranslationView() {
  removeAllChildren();
  ayatView.reset();
}

Node* AyatAndTranslationView::translationLineInUse() const {
  if (style_.latinTranslation) return translationLabel;
  return translationTtfLabel;
}

float AyatAndTranslationView::translationLineHeight() const {
  // The TrueType label lays itself out lazily, so ask it (not the base node) for its size.
  if (style_.latinTranslation) {
    return translationLabel->getContentSize().height * translationLabel->getScale();
  }
  return translationTtfLabel->getContentSize().height * translationTtfLabel->getScale();
}

bool AyatAndTranslationView::showsOpeningFormula() const {
  return ayat && ayat->ayahNumber == 1 && opensWithFormula(ayat->surahNumber);
}

void AyatAndTranslationView::setAyatAndTranslation(NewAyat* newAyat, std::string transliteration,
                                                   std::string translation) {
  ayat = newAyat;
  ayatView->setAyat(newAyat);
  if (style_.showTransliteration) transliterationLabel->setString(transliteration);
  if (style_.showTranslation) {
    if (style_.latinTranslation) {
      translationLabel->setString(translation);
    } else {
      translationTtfLabel->setString(translation);
    }
  }
}

void AyatAndTranslationView::invalidate() {
  if (!ayat) return;
  translationTtfLabel->setColor(style_.colors->translation);
  translationLabel->setColor(style_.colors->translation);
  transliterationLabel->setColor(style_.colors->transliteration);
  ayatView->setWidth(width);
  ayatView->scale = style_.arabicZoom;
  ayatView->bookmarked = bookmarked;
  ayatView->generateAyatINA2(true);
  if (style_.showTranslation) {
    if (style_.latinTranslation) {
      translationLabel->setString(ayat->translation);
    } else {
      translationTtfLabel->setString(ayat->translation);
    }
  }
  if (style_.showTransliteration) {
    transliterationLabel->setBMFontFilePath(style_.transliterationFont);
    transliterationLabel->setString(ayat->transliteration);
  }
  refreshPosition();
  refreshBackground(index);
}

void AyatAndTranslationView::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t displayedOpacity) {
  if (marked) {
    const Color3B bar = style_.colors->rangeMark;
    renderer.fillRect(nodeToWorld, Rect(0, -height, kRangeMarkWidth, height), Color4B{bar.r, bar.g, bar.b, 255});
  }
  if (background->isVisible()) {
    const Size size = background->getPreferredSize();
    backgroundPicture.visit(*background, Rect(0, 0, size.width, size.height), renderer, nodeToWorld, displayedOpacity);
  } else {
    backgroundPicture.release();  // not selected any more
  }
  const Color3B match = style_.colors->searchMatch;
  for (const Rect& box : getMatchBoxes()) {
    renderer.fillRect(nodeToWorld, box, Color4B{match.r, match.g, match.b, displayedOpacity});
  }
}

void AyatAndTranslationView::setSearchMatches(std::vector<SearchSpan> matches) {
  if (matches == matches_) return;
  matches_ = std::move(matches);
  matchBoxesPlaced_ = false;
  SceneContext::noteShownChange();
}

const std::vector<Rect>& AyatAndTranslationView::getMatchBoxes() {
  if (!matchBoxesPlaced_) placeMatchBoxes();
  return matchBoxes_;
}

void AyatAndTranslationView::placeMatchBoxes() {
  matchBoxesPlaced_ = true;
  matchBoxes_.clear();
  if (!ayat || matches_.empty()) return;
  auto add = [&](const Node& line, const std::vector<Rect>& boxes) {
    const AffineTransform toItem = line.getNodeToParentTransform();
    for (const Rect& box : boxes) {
      const Vec2 a = toItem.apply(box.origin), b = toItem.apply(Vec2(box.maxX(), box.maxY()));
      matchBoxes_.push_back(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    }
  };
  std::vector<ByteRange> arabic;
  std::vector<std::pair<std::size_t, std::size_t>> transliteration, translation;
  for (const SearchSpan& span : matches_) {
    if (span.field == SearchField::Arabic) arabic.push_back({span.begin, span.end});
    if (span.field == SearchField::Transliteration) transliteration.emplace_back(span.begin, span.end);
    if (span.field == SearchField::Translation) translation.emplace_back(span.begin, span.end);
  }
  if (style_.showTransliteration && !transliteration.empty()) {
    add(*transliterationLabel, transliterationLabel->rangeBoxes(transliteration));
  }
  if (style_.showTranslation && !translation.empty()) {
    add(*translationLineInUse(), style_.latinTranslation ? translationLabel->rangeBoxes(translation)
                                                         : translationTtfLabel->rangeBoxes(translation));
  }
  if (arabic.empty()) return;
  const std::vector<ByteRange> words = arabicWords(ayat->arabic);
  const std::vector<Rect>& drawn = ayatView->getWordBoxes();
  if (words.size() != drawn.size()) {
    logWarn("ayah %d:%d has %zu words in its text and %zu drawn: its Arabic matches are not shown", ayat->surahNumber,
            ayat->ayahNumber, words.size(), drawn.size());
    return;
  }
  std::vector<Rect> touched;
  for (int word : wordsTouched(words, arabic)) touched.push_back(drawn[static_cast<std::size_t>(word)]);
  add(*ayatView, touched);
}

void AyatAndTranslationView::removeFromListView() {
  backgroundPicture.release();
  setSearchMatches({});
  ayatView->removeFromView();
  ayat = nullptr;
  ayatView->setAyat(nullptr);
}

void AyatAndTranslationView::refreshPosition() {
  const float w = width;
  const float z = style_.latinZoom / latinScaleDivisor;

  float top;
  if (showsOpeningFormula()) {
    // The formula marked as the glyph set marks the text below it.
    bismillahSprite->setSpriteFrame(style_.mushafType == 1 ? "bismilah_ina.png" : "bismilah.png");
    bismillahSprite->setPosition(w * 0.5f, 0);
    bismillahSprite->setVisible(true);
    top = -(bismillahSprite->getContentSize().height + 10);
  } else {
    bismillahSprite->setVisible(false);
    top = -5;
  }
  log("AYAT VIEW POSITION = %.2f ", ayatView->getPositionX());
  ayatView->setPosition(ayatView->getPositionX(), top);

  if (style_.showTransliteration) {
    transliterationLabel->setVisible(true);
    const double transliterationScale = static_cast<double>(z) * 1.1;
    transliterationLabel->setScale(static_cast<float>(transliterationScale));
    transliterationLabel->setLineWidth(static_cast<float>((w - 40) / transliterationScale));
  } else {
    transliterationLabel->setVisible(false);
  }

  if (style_.showTranslation && style_.latinTranslation) {
    translationLabel->setScale(z);
    translationLabel->setLineWidth((w - 40) / z);
    translationLabel->setVisible(true);
    translationTtfLabel->setVisible(false);
  } else if (style_.showTranslation) {
    translationTtfLabel->setFontSize(translationFontSize * style_.latinZoom);
    translationTtfLabel->setVisible(true);
    translationLabel->setVisible(false);
  } else {
    translationLabel->setVisible(false);
    translationTtfLabel->setVisible(false);
  }

  Node* translationLine = translationLineInUse();
  const float arabicBottom = ayatView->getPositionY() - ayatView->getHeight();
  if (style_.showTransliteration) {
    transliterationLabel->setPositionY(arabicBottom);
    translationLine->setPositionY(transliterationLabel->getPositionY() -
                                  transliterationLabel->getContentSize().height * transliterationLabel->getScale() -
                                  10);
  } else {
    translationLine->setPositionY(arabicBottom - 6);
  }
  matchBoxesPlaced_ = false;
}

float AyatAndTranslationView::getHeight() {
  float h = ayatView->getHeight();
  if (showsOpeningFormula()) h += bismillahSprite->getContentSize().height + 5;
  float translationPart = 0, transliterationPart = 0;
  if (style_.showTranslation) translationPart = translationLineHeight();
  if (style_.showTransliteration) {
    transliterationPart = transliterationLabel->getContentSize().height * transliterationLabel->getScale();
  }
  if (style_.showTranslation || style_.showTransliteration) {
    h += std::max(translationPart + transliterationPart + 28, 80.0f);
  }
  height = h;
  return h;
}

void AyatAndTranslationView::refreshBackground(int) {
  background->setPreferredSize(Size(width, getHeight()));
  if (selected) {
    background->setVisible(true);
    // The panel's picture shows its colour: another theme's is drawn afresh.
    if (background->getColor() != style_.colors->selectedAyah) backgroundPicture.invalidate();
    background->setColor(style_.colors->selectedAyah);
  } else {
    background->setVisible(false);
  }
}
