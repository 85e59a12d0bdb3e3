#pragma once
// One entry of the translation catalogue: its id (also the name of its folders and the stored
// "translation" setting) and its display label.
#include <string>

#include "engine/base/ref.h"

class TranslationEntity : public engine::Ref {
 public:
  TranslationEntity(int id, std::string name, bool flag) : id(id), name(std::move(name)), flag(flag) {}
  ~TranslationEntity() override = default;

  int id = 0;
  std::string name;
  bool flag = false;  // kept for the record format; nothing reads it
};
