#include "app/filter_field.h"

using namespace engine;

namespace {
constexpr float kPadding = 20, kTextScale = 0.8f;

// The start of the last UTF-8 character of a non-empty text.
std::size_t lastCharacterStart(const std::string& text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}
}  // namespace

FilterField* FilterField::create(const Size& size, const std::string& font, const std::string& hint) {
  auto* field = new FilterField();
  field->autorelease();
  field->setContentSize(size);
  field->hint = hint;
  field->background = Scale9Sprite::createWithSpriteFrameName("button3.png");
  field->background->setPreferredSize(size);
  field->background->setAnchorPoint(Vec2(0, 0));
  field->addChild(field->background);
  field->label = BitmapLabel::create("", font);
  field->label->setAnchorPoint(Vec2(0, 0.5f));
  field->label->setScale(kTextScale);
  field->label->setPosition(kPadding, size.height / 2);
  field->addChild(field->label);
  field->caret = BitmapLabel::create("|", font);
  field->caret->setAnchorPoint(Vec2(0, 0.5f));
  field->caret->setScale(kTextScale);
  field->addChild(field->caret);
  field->useColors(themeColors(Theme::Day));
  return field;
}

// The hint is greyer than typed text, still 5:1 on the field.
void FilterField::useColors(const ThemeColors& colors) {
  textColor = colors.accent;
  hintColor = colors.hint;
  caret->setColor(textColor);
  show();
}

void FilterField::setHint(const std::string& newHint) {
  hint = newHint;
  show();
}

void FilterField::type(const std::string& typed) {
  if (typed.empty()) return;
  text += typed;
  show();
  if (onChanged) onChanged(text);
}

bool FilterField::deleteLast() {
  if (text.empty()) return false;
  text.erase(lastCharacterStart(text));
  show();
  if (onChanged) onChanged(text);
  return true;
}

void FilterField::clear() {
  if (text.empty()) return;
  text.clear();
  show();
  if (onChanged) onChanged(text);
}

// A text wider than the field shows its end, where the reader types.
void FilterField::show() {
  const float room = (getContentSize().width - 2 * kPadding) / kTextScale - caret->getContentSize().width;
  std::string shown = text;
  label->setString(shown);
  while (!shown.empty() && label->getContentSize().width > room) {
    std::size_t next = 1;  // drops the first character, whole
    while (next < shown.size() && (static_cast<unsigned char>(shown[next]) & 0xC0) == 0x80) ++next;
    shown.erase(0, next);
    label->setString(shown);
  }
  // Empty, the caret stands at the start and the hint follows it.
  const float caretWidth = caret->getContentSize().width * kTextScale;
  if (text.empty()) label->setString(hint);
  label->setColor(text.empty() ? hintColor : textColor);
  label->setPositionX(text.empty() ? kPadding + 2 * caretWidth : kPadding);
  const float caretX = text.empty() ? kPadding : kPadding + label->getContentSize().width * kTextScale;
  caret->setPosition(caretX, getContentSize().height / 2);
}
