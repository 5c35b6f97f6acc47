#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The shortest plain text that reads back as the same number, as std::to_chars gives it.
TEST(DecimalTextTest, ShortestTextReadsBackAsTheSameNumber) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {{5.0, "5"},       {4.5, "4.5"},   {0.1, "0.1"},
                   {42.0, "42"},     {100.0, "100"}, {12.34, "12.34"},
                   {-0.25, "-0.25"}, {0.0, "0"},     {2.0 / 3.0, "0.6666666666666666"}};
    for (const auto& c : doubles) {
        EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
    }
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {5.0f, "5"}, {4.5f, "4.5"}, {0.1f, "0.1"}, {2.75f, "2.75"}, {1.0f / 3.0f, "0.33333334"}};
    for (const auto& c : floats) {
        EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace engine
