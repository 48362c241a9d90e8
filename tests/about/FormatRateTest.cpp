#include "about/FormatRate.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatRate, OneDecimalRightAlignedInFiveOrMore) {
  struct Case {
    float rate;
    const char* text;
  };
  const Case cases[] = {
      {25.04f, " 25.0"},         {123.46f, "123.5"},  {1234.5f, "1234.5"}, {7.26f, "  7.3"}, {12345.6f, "12345.6"},
      {0.0f, "  0.0"},           {0.04f, "  0.0"},    {9.96f, " 10.0"},  // rounding carries into a new digit
      {99.96f, "100.0"},                                                 // ... and fills the five places
      {999.96f, "1000.0"},       {1.2e-13f, "  0.0"},  // the rate of a frame measured against a wrapped counter
      {1190476.0f, "1190476.0"},                       // one tick between frames
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRate(c.rate), c.text) << c.rate;
}

TEST(FormatRate, ExactHalvesRoundAwayFromZero) {
  // 0.25, 2.75 and 7.25 are exact in binary, so these are true ties.
  EXPECT_EQ(FormatRate(0.25f), "  0.3");
  EXPECT_EQ(FormatRate(2.75f), "  2.8");
  EXPECT_EQ(FormatRate(7.25f), "  7.3");
}

TEST(FormatRate, NegativeValuesKeepTheirSignButNotANegativeZero) {
  EXPECT_EQ(FormatRate(-3.14f), " -3.1");
  EXPECT_EQ(FormatRate(-0.04f), "  0.0");
}

}  // namespace
