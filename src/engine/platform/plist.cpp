#include "engine/platform/plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/base/log.h"

namespace engine {

namespace {

// Deeper documents are rejected rather than walked recursively into a stack overflow.
constexpr int kMaxDepth = 64;

bool parseInt64(const std::string& text, int64_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
  if (begin < end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && begin != end;
}

bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// All character data of an element, so spaces-only strings and CDATA sections are kept whole.
std::string textOf(const pugi::xml_node& node) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

struct Converter {
  bool ok = true;

  Value fail(const char* what, const pugi::xml_node& node) {
    if (ok) logWarn("property list: %s at <%s> (offset %td)", what, node.name(), node.offset_debug());
    ok = false;
    return {};
  }

  Value convert(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep", node);
    const std::string name = node.name();
    const std::string text = textOf(node);
    if (name == "string" || name == "data" || name == "date") return Value(text);
    if (name == "integer") {
      int64_t i = 0;
      if (!parseInt64(text, i)) return fail("not an integer", node);
      return Value(i);
    }
    if (name == "real") {
      double d = 0;
      if (!parseDouble(text, d)) return fail("not a real number", node);
      return Value(d);
    }
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "array") {
      ValueVector items;
      for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        items.push_back(convert(child, depth + 1));
        if (!ok) return {};
      }
      return Value(std::move(items));
    }
    if (name == "dict") {
      ValueMap entries;
      pugi::xml_node child = node.first_child();
      while (child) {
        if (child.type() != pugi::node_element) {
          child = child.next_sibling();
          continue;
        }
        if (std::string(child.name()) != "key") return fail("expected <key>", child);
        std::string key = textOf(child);
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return fail("key without a value", child);
        entries[key] = convert(value, depth + 1);
        if (!ok) return {};
        child = value.next_sibling();
      }
      return Value(std::move(entries));
    }
    return fail("unknown element", node);
  }
};

}  // namespace

std::string Value::asString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v_)) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
  }
  if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
  return {};
}

int Value::asInt() const {
  if (auto* i = std::get_if<int64_t>(&v_)) {
    if (*i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*i);
  }
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  double d = asDouble();
  if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

double Value::asDouble() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
  if (auto* s = std::get_if<std::string>(&v_)) {
    double d = 0;
    return parseDouble(*s, d) ? d : 0.0;
  }
  return 0.0;
}

bool Value::asBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* s = std::get_if<std::string>(&v_)) return *s == "true" || *s == "YES" || *s == "1";
  return asDouble() != 0.0;
}

const ValueMap& Value::asValueMap() const {
  static const ValueMap kEmpty;
  auto* m = std::get_if<ValueMap>(&v_);
  return m ? *m : kEmpty;
}

const ValueVector& Value::asValueVector() const {
  static const ValueVector kEmpty;
  auto* a = std::get_if<ValueVector>(&v_);
  return a ? *a : kEmpty;
}

Value parsePropertyList(const std::string& xml) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) {
    logWarn("property list: malformed XML: %s (offset %td)", parsed.description(), parsed.offset);
    return {};
  }
  pugi::xml_node root = document.document_element();
  if (std::string(root.name()) == "plist") {
    root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root) {
      logWarn("property list: <plist> holds no value");
      return {};
    }
  }
  Converter converter;
  Value value = converter.convert(root, 0);
  return converter.ok ? value : Value();
}

ValueMap readPropertyListDict(const std::string& fullPath) {
  std::ifstream file(fullPath, std::ios::binary);
  if (!file) {
    logWarn("property list: cannot open %s", fullPath.c_str());
    return {};
  }
  std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Value value = parsePropertyList(xml);
  if (!value.isMap()) {
    logWarn("property list: %s is not a dictionary; using an empty one", fullPath.c_str());
    return {};
  }
  return value.asValueMap();
}

}  // namespace engine
