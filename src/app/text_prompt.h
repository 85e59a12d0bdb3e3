#pragma once
// A one-line text field in a small panel over the reading page, for going to an ayah and for
// searching: a title, the text typed so far and a line under it for what the field has to say
// (the range, an error, the results). The page hands it its keys while it is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/input.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/layer.h"

class GlobalVariables;

class TextPrompt {
 public:
  // `uiFont` is the bitmap font of the title and the message, `textFont` the TrueType font the
  // typed text is drawn in (any script); it opens in the colours of the theme `globals` hold.
  TextPrompt(engine::Layer& layer, std::string uiFont, std::string textFont, const GlobalVariables& globals);
  ~TextPrompt();

  struct Handlers {
    std::function<void(const std::string&)> changed;    // after each character typed or deleted
    std::function<void(const std::string&)> submitted;  // Return
  };
  // Opens empty with a title and a first message; a prompt already open is replaced.
  void open(const std::string& title, const std::string& message, Handlers handlers);
  void close();
  bool isOpen() const { return root_ != nullptr; }
  // A part of the message that a tap answers (a result's ayah number), underlined.
  struct Link {
    std::size_t begin, end;  // bytes of the message
    std::function<void()> tapped;
  };
  void setMessage(const std::string& message, const std::vector<Link>& links = {});
  const std::string& text() const { return text_; }

  // Return submits, Escape closes the field, Backspace deletes the last character; other keys
  // are the field's own while it is open (nothing else acts on them).
  void keyPressed(engine::KeyCode key);
  // The platform's back key: deletes the last character, or closes the field when it is empty.
  void backPressed();

 private:
  void typed(const std::string& utf8);
  void deleteLast();
  void showText();

  engine::Layer& layer_;
  std::string uiFont_, textFont_;
  const GlobalVariables& globals_;
  Handlers handlers_;
  std::string text_;
  engine::RefPtr<engine::Node> root_;
  engine::TrueTypeLabel* textLabel_ = nullptr;
  engine::BitmapLabel* messageLabel_ = nullptr;
  engine::Node* links_ = nullptr;  // the message's links, over it
  engine::RefPtr<engine::KeyListener> typing_;
};
