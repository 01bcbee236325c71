/*
 * Checks the digest, key-derivation and secret helpers against fixed expected text. Sha256Hex,
 * Md5Hex and HmacSha256Hex give hex directly, while Pbkdf2Sha256 gives raw bytes in an optional,
 * which HexText turns into hex for the comparison. Random output has no fixed answer, so it is
 * judged by length, alphabet and the absence of repeats. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Digest.h"

namespace engine {
namespace {

TEST(Digest, HexAndKnownDigests) {
  // The length must be given: the text starts with a NUL, so a view built from the bare literal
  // would be empty. Leading zeros stay, so byte 0x0f becomes "0f" and four bytes give eight
  // digits.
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
  // An empty key and text are valid input; the 32-byte result still gives 64 hex digits.
  EXPECT_EQ(HmacSha256Hex("", "").size(), 64u);
  EXPECT_NE(HmacSha256Hex("key", "text"), HmacSha256Hex("key2", "text"));
}

// The published PBKDF2-HMAC-SHA256 vectors: one, two and 4096 rounds, a long password and salt with a length
// that is not a whole block, embedded NULs, and a 64-byte key.
TEST(Digest, Pbkdf2Sha256KnownVectors) {
  struct Vector {
    std::string password;
    std::string salt;
    int rounds;
    // Counted in bytes, so `key` holds twice as many hex digits: 40 here means 80 there.
    size_t length;
    const char* key;
  };
  // SHA-256 yields 32 bytes a block, so the 40-byte row needs a second block cut to 8 bytes. The
  // row with NULs passes explicit lengths, 9 and 5; without them the strings would end at "pass"
  // and "sa".
  const Vector vectors[] = {
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd"
       "5"
       "09112041d3a19783"},
  };
  for (const Vector& vector : vectors) {
    const std::optional<std::string> key = Pbkdf2Sha256(vector.password, vector.salt, vector.rounds, vector.length);
    // Stops the test here, as the next line dereferences the optional.
    ASSERT_TRUE(key) << vector.password;
    EXPECT_EQ(HexText(*key), vector.key) << vector.password << " " << vector.rounds;
  }
  EXPECT_EQ(Pbkdf2Sha256("", "", 1, 32)->size(), 32u);
}

TEST(Digest, SameSecretComparesWholeTexts) {
  EXPECT_TRUE(SameSecret("", ""));
  EXPECT_TRUE(SameSecret("a1b2c3", "a1b2c3"));
  // The differing character is placed last, then first, and then one text is a prefix of the
  // other, in both argument orders, so a comparison over only the shorter length would fail.
  EXPECT_FALSE(SameSecret("a1b2c3", "a1b2c4"));
  EXPECT_FALSE(SameSecret("a1b2c3", "b1b2c3"));
  EXPECT_FALSE(SameSecret("a1b2c3", "a1b2c"));
  EXPECT_FALSE(SameSecret("a1b2c", "a1b2c3"));
  EXPECT_FALSE(SameSecret("", "a"));
  // With bare literals both views would end at the NUL and read "a", so the unequal pair below
  // would compare equal.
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
  // Sixteen bytes are 128 random bits, so a repeat among 20 draws is practically impossible unless
  // the source returns the same output again.
  for (int i = 0; i < 20; ++i) seen.insert(NewSecretHex(16));
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(NewSecretHex(0), "");
}

}  // namespace
}  // namespace engine
