#include <gtest/gtest.h>

#include <set>

#include "platform/base/Digest.h"

namespace engine {
namespace {

TEST(Digest, HexAndKnownDigests) {
  EXPECT_EQ(HexText(std::string_view("\x00\x0f\xa5\xff", 4)), "000fa5ff");
  EXPECT_EQ(HexText(""), "");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

// The published HMAC-SHA256 vectors: a short key, a text key, and a key longer than the hash's block.
TEST(Digest, HmacSha256KnownVectors) {
  struct Vector {
    std::string key;
    std::string text;
    const char* mac;
  };
  const Vector vectors[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Vector& vector : vectors) EXPECT_EQ(HmacSha256Hex(vector.key, vector.text), vector.mac) << vector.text;
  EXPECT_EQ(HmacSha256Hex("", "").size(), 64u);
  EXPECT_NE(HmacSha256Hex("key", "text"), HmacSha256Hex("key2", "text"));
}

TEST(Digest, SameSecretComparesWholeTexts) {
  EXPECT_TRUE(SameSecret("", ""));
  EXPECT_TRUE(SameSecret("a1b2c3", "a1b2c3"));
  EXPECT_FALSE(SameSecret("a1b2c3", "a1b2c4"));
  EXPECT_FALSE(SameSecret("a1b2c3", "b1b2c3"));
  EXPECT_FALSE(SameSecret("a1b2c3", "a1b2c"));
  EXPECT_FALSE(SameSecret("a1b2c", "a1b2c3"));
  EXPECT_FALSE(SameSecret("", "a"));
  EXPECT_TRUE(SameSecret(std::string_view("a\0b", 3), std::string_view("a\0b", 3)));
  EXPECT_FALSE(SameSecret(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

TEST(Digest, SecureRandomHexIsLowerHexOfTheLength) {
  std::set<std::string> seen;
  for (size_t bytes : {1u, 8u, 32u}) {
    const std::optional<std::string> text = SecureRandomHex(bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), bytes * 2);
    EXPECT_EQ(text->find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string thrown = NewSecretHex(bytes);
    EXPECT_EQ(thrown.size(), bytes * 2);
    EXPECT_EQ(thrown.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  for (int i = 0; i < 20; ++i) seen.insert(NewSecretHex(16));
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(NewSecretHex(0), "");
}

}  // namespace
}  // namespace engine
