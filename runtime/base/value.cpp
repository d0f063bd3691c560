// Property-list values and their conversions.
#include "runtime/base/value.h"

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

// Implements a tagged value: `type_` tells which member holds the contents, and each conversion
// switches on it, giving a neutral result for kinds it cannot convert. Arrays and dictionaries sit
// behind owning pointers, so copying is written out here and is deep. The const container
// accessors lend shared empty containers for other kinds, while the non-const ones change the
// value itself.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

// The leading integer of the text; 0 when there is none, clamped when it overflows.
std::int64_t parseInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

Value::Value(ValueVector value)
    : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(value))) {}

Value::Value(ValueMap value)
    : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other)
    : type_(other.type_), integer_(other.integer_), real_(other.real_), string_(other.string_) {
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before this value changes, so a failed allocation leaves it as it
        // was, and `other` may even be an element of this value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

std::int64_t Value::asInt64() const {
    switch (type_) {
        case Type::INTEGER:
        case Type::BOOLEAN:
            return integer_;
        case Type::REAL:
            if (!std::isfinite(real_)) return 0;
            // Casting a double outside the int64 range is undefined, so the limit lies a little
            // below 2^63 (about 9.223e18): 9.21e18 already gives INT64_MAX.
            if (real_ >= 9.2e18) return INT64_MAX;
            if (real_ <= -9.2e18) return INT64_MIN;
            // The cast drops the fraction towards zero: -2.7 gives -2.
            return static_cast<std::int64_t>(real_);
        case Type::STRING:
            return parseInteger(string_);
        default:
            return 0;
    }
}

int Value::asInt() const {
    std::int64_t value = asInt64();
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER:
        case Type::BOOLEAN:
            return static_cast<double>(integer_);
        case Type::REAL:
            return real_;
        case Type::STRING:
            return std::strtod(string_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::INTEGER:
        case Type::BOOLEAN:
            return integer_ != 0;
        case Type::REAL:
            return real_ != 0.0;
        case Type::STRING:
            // The words match only in lower case: "TRUE" is no number either and gives false,
            // while "0.5" gives true.
            return string_ == "true" || string_ == "yes" ||
                   std::strtod(string_.c_str(), nullptr) != 0.0;
        default:
            return false;
    }
}

std::string Value::asString() const {
    char buffer[32];
    switch (type_) {
        case Type::INTEGER:
            std::snprintf(buffer, sizeof buffer, "%" PRId64, integer_);
            return buffer;
        case Type::BOOLEAN:
            return integer_ ? "true" : "false";
        case Type::REAL:
            // The shortest form that reads back as the same double.
            for (int precision = 6; precision <= 17; ++precision) {
                // Tries 6 digits first, so 0.1 stays "0.1", while 1.0/3 goes on to 16. Seventeen
                // digits are enough for every finite double; a NaN equals nothing, so it runs
                // through all precisions and keeps the last text. A whole real shows no point: 2.0
                // gives "2".
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, real_);
                if (std::strtod(buffer, nullptr) == real_) break;
            }
            return buffer;
        case Type::STRING:
            return string_;
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return type_ == Type::VECTOR ? *vector_ : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? *map_ : emptyMap();
}

ValueVector& Value::asValueVector() {
    // The former contents are lost here: a string becomes an empty array, even if the caller only
    // meant to read.
    if (type_ != Type::VECTOR) *this = Value(ValueVector());
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap());
    return *map_;
}

bool Value::operator==(const Value& other) const {
    // Nothing is converted for the comparison: integer 1 differs from real 1.0 and from true.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::INTEGER:
        case Type::BOOLEAN:
            return integer_ == other.integer_;
        case Type::REAL:
            return real_ == other.real_;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
    }
    return false;
}

}  // namespace rt
