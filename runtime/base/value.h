// A property-list value: nothing, integer, real, boolean, string, array or dictionary.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// Reading a value as another kind converts where that makes sense (an integer read as a string
// gives its decimal text, a string read as an integer parses it); anything else gives 0, false,
// the empty string or an empty container.
class Value {
  public:
    enum class Type { NONE, INTEGER, REAL, BOOLEAN, STRING, VECTOR, MAP };

    Value() = default;
    Value(int value) : type_(Type::INTEGER), integer_(value) {}
    Value(std::int64_t value) : type_(Type::INTEGER), integer_(value) {}
    Value(double value) : type_(Type::REAL), real_(value) {}
    Value(float value) : type_(Type::REAL), real_(value) {}
    Value(bool value) : type_(Type::BOOLEAN), integer_(value ? 1 : 0) {}
    Value(const char* value) : type_(Type::STRING), string_(value ? value : "") {}
    Value(std::string value) : type_(Type::STRING), string_(std::move(value)) {}
    Value(ValueVector value);
    Value(ValueMap value);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    Type getType() const { return type_; }

    // Integers out of the int range are clamped to it.
    int asInt() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // Strings "true", "yes" and non-zero numbers are true.
    bool asBool() const;
    // The text form: decimal for numbers, "true"/"false" for booleans.
    std::string asString() const;
    // Empty containers for values of another kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Turn the value into a container of that kind first when it is not one.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same kind and same contents (reals compared exactly).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

  private:
    Type type_ = Type::NONE;
    std::int64_t integer_ = 0;  // integers and booleans
    double real_ = 0.0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace rt
