#pragma once
// Values of XML property lists: dict, array, string, integer, real, true/false.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
 public:
  Value() = default;
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(int64_t i) : v_(i) {}
  Value(int i) : v_(int64_t(i)) {}
  Value(double d) : v_(d) {}
  Value(bool b) : v_(b) {}
  Value(ValueMap m) : v_(std::move(m)) {}
  Value(ValueVector a) : v_(std::move(a)) {}

  bool isNull() const { return v_.index() == 0; }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isMap() const { return std::holds_alternative<ValueMap>(v_); }
  bool isVector() const { return std::holds_alternative<ValueVector>(v_); }
  bool isNumber() const { return std::holds_alternative<int64_t>(v_) || std::holds_alternative<double>(v_); }

  // Conversions with sensible fallbacks: numbers from numeric strings, "" / 0 / empty otherwise.
  std::string asString() const;
  int asInt() const;
  double asDouble() const;
  bool asBool() const;
  const ValueMap& asValueMap() const;        // empty map when not a dict
  const ValueVector& asValueVector() const;  // empty vector when not an array

 private:
  std::variant<std::monostate, std::string, int64_t, double, bool, ValueMap, ValueVector> v_;
};

// Parses a property list document; a null Value (and a log line) when it is not one.
Value parsePropertyList(const std::string& xml);
// Reads a file by full path; the root dict, or an empty map when missing or malformed.
ValueMap readPropertyListDict(const std::string& fullPath);

}  // namespace engine
