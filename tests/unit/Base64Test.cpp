#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace Base64 = engine::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct DecodeCase {
    std::string_view text;
    std::string_view bytes;
};

// The test vectors of RFC 4648, section 10, and wrapped text.
const DecodeCase VALID[] = {
    {"", ""},
    {"Zg==", "f"},
    {"Zm8=", "fo"},
    {"Zm9v", "foo"},
    {"Zm9vYg==", "foob"},
    {"Zm9vYmE=", "fooba"},
    {"Zm9vYmFy", "foobar"},
    {"Zm9v\r\nYmFy\n", "foobar"},
    {" Zm9v YmE= ", "fooba"},
    {"+/+/", "\xfb\xff\xbf"},
};

const std::string_view INVALID[] = {
    "Zg",            // padding missing
    "Zg=",           // padding short
    "Zg===",         // padding too long
    "Zm9vYmFy=",     // padding after a complete group
    "Z===",          // a single character cannot make a byte
    "Zh==",          // bits after the last byte are not zero
    "=Zg=",          // padding first
    "Zg==Zg==",      // text after the padding
    "Zm9v!",         // not in the alphabet
    "Zm9v-_",        // the URL-safe alphabet is a different encoding
    "Zm9v\xc3\xa9",  // a non-ASCII character
    std::string_view("Zm9v\0YmFy", 9),
};

}  // namespace

TEST(Base64Test, DecodesValidText) {
    for (const auto& c : VALID) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(Base64::Decode(c.text), Bytes(c.bytes));
    }
}

TEST(Base64Test, RejectsInvalidText) {
    for (std::string_view text : INVALID) {
        SCOPED_TRACE(std::string(text));
        EXPECT_THROW(Base64::Decode(text), Base64::FormatError);
    }
}

TEST(Base64Test, NamesTheBadCharacterAndItsPosition) {
    try {
        Base64::Decode("Zm9v*mFy");
        FAIL() << "no error";
    } catch (const Base64::FormatError& e) {
        EXPECT_STREQ(e.what(), "Base64: invalid character 0x2a at position 4");
    }
}

TEST(Base64Test, EncodesAndDecodesEveryByteValueAtEveryLength) {
    std::vector<std::uint8_t> all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(Base64::Encode(Bytes("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode(Bytes("fooba")), "Zm9vYmE=");
    for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u}) {
        std::vector<std::uint8_t> part(all.begin(), all.begin() + length);
        std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), part) << "length " << length;
    }
}
