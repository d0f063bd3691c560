// Property-list values: kinds, conversions, copies and comparison.
#include "runtime/base/value.h"

#include <gtest/gtest.h>

#include <climits>

namespace rt {
namespace {

// A table gives each value with its expected int, double, bool and string forms, and later tests
// cover printing, copying, comparison and container access. Conversions do not fail: text that is
// no number gives 0, a container gives zeros and an empty string, fractions are cut toward zero
// (-3.75 becomes -3), and 2^40 is held at INT_MAX as an int. The text "true" is true as a bool but
// 0 as a number.
TEST(ValueTest, ConversionsBetweenKinds) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        const char* asString;
    };
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(42), 42, 42.0, true, "42"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value(0.5f), 0, 0.5, true, "0.5"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("17"), 17, 17.0, true, "17"},
        {Value("-3.75"), -3, -3.75, true, "-3.75"},
        {Value("true"), 0, 0.0, true, "true"},
        {Value("abc"), 0, 0.0, false, "abc"},
        {Value(std::int64_t{1} << 40), INT_MAX, 1099511627776.0, true, "1099511627776"},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, RealsPrintInTheShortestFormThatReadsBack) {
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    // Sixteen digits are enough to read back the same double here, while 0.1 needs just one.
    EXPECT_EQ(Value(1.0 / 3.0).asString(), "0.3333333333333333");
    EXPECT_EQ(Value(1e300).asString(), "1e+300");
}

TEST(ValueTest, ContainersCopyDeeplyAndCompareByContents) {
    ValueMap inner{{"x", Value(1)}, {"name", Value("frame")}};
    Value original(ValueMap{{"frames", Value(inner)}, {"list", Value(ValueVector{1, 2.5, "s"})}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    // The non-const accessors return references into the copy, so this writes two levels down. A
    // copy that shared its inner map would change the original too.
    copy.asValueMap()["frames"].asValueMap()["x"] = Value(2);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("frames").asValueMap().at("x").asInt(), 1);
    // Equality looks at the kind first: 1, true and 1.0 convert to the same number but are not
    // equal.
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(1), Value(1.0));
}

TEST(ValueTest, ContainerAccessOnOtherKinds) {
    const Value number(5);
    // On a const value of another kind the accessors give an empty container.
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    Value becomes(5);
    // The non-const accessor turns the number into an empty vector before returning it, so the 5
    // is lost and only "a" remains.
    becomes.asValueVector().push_back(Value("a"));
    EXPECT_EQ(becomes.getType(), Value::Type::VECTOR);
    EXPECT_EQ(becomes.asValueVector().size(), 1u);
}

}  // namespace
}  // namespace rt
