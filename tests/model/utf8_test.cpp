/*
 * Checks the UTF-8 helpers: conversion to and from Latin-1, detection of characters outside
 * Latin-1, counting and cutting text in UTF-16 units without splitting a character, and validation
 * of byte sequences.
 */
#include <gtest/gtest.h>

#include "model/utf8.h"

namespace marlo {
namespace {

TEST(Utf8, Latin1RoundTripAndDetection) {
    const std::string latin1 = "Caf\xE9 \xB0";
    const std::string utf8 = Latin1ToUtf8(latin1);
    EXPECT_EQ(utf8, "Caf\xC3\xA9 \xC2\xB0");
    EXPECT_EQ(Utf8ToLatin1(utf8), latin1);
    EXPECT_FALSE(HasCharacterBeyondLatin1(utf8));
    EXPECT_TRUE(HasCharacterBeyondLatin1("\xE6\x94\xB6\xE9\x93\xB6"));  // 收银
    // A character outside Latin-1 becomes a single question mark, not one per byte.
    EXPECT_EQ(Utf8ToLatin1("a\xE6\x94\xB6"), "a?");
}

TEST(Utf8, TruncationCountsUtf16UnitsAndNeverSplitsACharacter) {
    EXPECT_EQ(TruncateToUtf16Units("abcdef", 4), "abcd");
    EXPECT_EQ(TruncateToUtf16Units("\xE6\x94\xB6\xE9\x93\xB6", 1), "\xE6\x94\xB6");
    // U+1F600 takes two units: it does not fit in one.
    EXPECT_EQ(TruncateToUtf16Units("a\xF0\x9F\x98\x80", 2), "a");
    EXPECT_EQ(Utf16Length("a\xF0\x9F\x98\x80"), 3u);
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9"));
    // A lead byte with nothing after it is invalid, and so is Latin-1 text read as UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_FALSE(IsValidUtf8("\xE9t\xE9"));
}

}  // namespace
}  // namespace marlo
