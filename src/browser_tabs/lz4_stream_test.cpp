/*
 * Drives Lz4Stream as a reader would and compares its output and failure with blocks spelled out
 * by hand, with blocks the LZ4 library made, and with that library's own decoder on damaged
 * blocks. Every test goes through decode(), which calls more() until it returns false, joins the
 * pieces and checks the bytes kept between calls. The random generators have fixed seeds, so a
 * failing round comes back the same on the next run.
 */
#include "browser_tabs/lz4_stream.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <random>
#include <string>
#include <vector>

#include "browser_tabs/testing/session_files.h"

namespace quillmar::browser_tabs {
namespace {

using testing::compressed_block;
using testing::literal_block;

struct Decoded {
  Lz4Failure failure;
  std::string output;
};

// Everything the stream hands on, read by a reader that keeps the last `kept` bytes of each piece
// across the next call: those must come back as they were.
Decoded decode(const std::string& block, std::size_t capacity, std::size_t kept = 0) {
  Lz4Stream stream({reinterpret_cast<const std::uint8_t*>(block.data()), block.size()}, capacity);
  std::string output;
  // Both null at first: more() takes end - cursor as the number of kept bytes, which is 0 here.
  const char* cursor = nullptr;
  const char* end = nullptr;
  std::size_t keeping = 0;
  // A call that decodes some bytes and then meets a fault still returns true; the next one returns
  // false. So the bytes before a fault reach `output`, and the failure is read after the loop.
  while (stream.more(cursor, end)) {
    const std::string_view given(cursor, static_cast<std::size_t>(end - cursor));
    // A piece begins with the bytes kept from the last one, so its first `keeping` bytes must
    // equal the tail of `output` and only the rest is new.
    EXPECT_EQ(given.substr(0, keeping), std::string_view(output).substr(output.size() - keeping));
    output.append(given.substr(keeping));
    // The piece may be shorter than `kept`. Setting cursor back from end is what tells more() how
    // much to keep in front of the next piece.
    keeping = std::min(kept, given.size());
    cursor = end - keeping;
  }
  return {stream.failure(), output};
}

TEST(Lz4StreamTest, DecodesOrRefusesEachKindOfBlock) {
  struct Case {
    const char* description;
    std::string block;
    std::size_t capacity;
    Lz4Failure failure;
    std::string output;  // what was written, also on failure
  };
  // Token 0x34 gives 3 literals and a match of 4 + 4 = 8 bytes at offset 3, so the sequence
  // decodes to 11 bytes, "abcabcabcab"; a literals-only sequence must still follow to end the
  // block.
  const std::string abc_then_match = std::string(
      "\x34"
      "abc"
      "\x03\x00",
      6);  // 3 literals, match 7
  // An overrunning literal run or match is refused before any of its bytes are written. With
  // capacity 9, "abc" leaves 6, too few for the match of 8, and the output stays "abc"; with
  // capacity 11 the match leaves exactly 0 and the block passes.
  const Case cases[] = {
      {"an empty block", "", 16, Lz4Failure::kTruncated, ""},
      {"literals only", literal_block("hello"), 16, Lz4Failure::kNone, "hello"},
      {"a long literal run with extension bytes", literal_block(std::string(300, 'x')), 300,
       Lz4Failure::kNone, std::string(300, 'x')},
      {"zero literals, nothing else", std::string("\x00", 1), 4, Lz4Failure::kNone, ""},
      {"an overlapping match repeats its pattern", abc_then_match + literal_block("!"), 16,
       Lz4Failure::kNone, "abcabcabcab!"},
      {"a match of offset 1 repeats one byte",
       std::string("\x1F"
                   "a"
                   "\x01\x00"
                   "\x05",
                   5) +
           literal_block(""),
       32, Lz4Failure::kNone, std::string(1 + 15 + 4 + 5, 'a')},
      {"decodes short of the capacity", literal_block("ab"), 100, Lz4Failure::kNone, "ab"},
      {"a match last instead of literals", abc_then_match, 16, Lz4Failure::kTruncated,
       "abcabcabcab"},
      {"cut inside the literals",
       std::string("\x50"
                   "abc",
                   4),
       16, Lz4Failure::kTruncated, ""},
      {"cut inside a literal length", std::string("\xF0\xFF", 2), 600, Lz4Failure::kTruncated, ""},
      {"cut inside the offset",
       std::string("\x14"
                   "a"
                   "\x01",
                   3),
       16, Lz4Failure::kTruncated, "a"},
      {"cut inside a match length",
       std::string("\x1F"
                   "a"
                   "\x01\x00\xFF",
                   5),
       600, Lz4Failure::kTruncated, "a"},
      {"offset 0",
       std::string("\x14"
                   "a"
                   "\x00\x00",
                   4) +
           literal_block(""),
       16, Lz4Failure::kOffsetZero, "a"},
      {"offset before the start",
       std::string("\x14"
                   "a"
                   "\x02\x00",
                   4) +
           literal_block(""),
       16, Lz4Failure::kOffsetBeforeStart, "a"},
      {"offset before the start on an empty output", std::string("\x04\x01\x00", 3), 16,
       Lz4Failure::kOffsetBeforeStart, ""},
      {"literals past the end of the output", literal_block("hello"), 4, Lz4Failure::kOutputOverrun,
       ""},
      {"a match past the end of the output", abc_then_match + literal_block(""), 9,
       Lz4Failure::kOutputOverrun, "abc"},
      {"a match that ends exactly at the end", abc_then_match + literal_block(""), 11,
       Lz4Failure::kNone, "abcabcabcab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const Decoded decoded = decode(c.block, c.capacity);
    EXPECT_EQ(decoded.failure, c.failure);
    EXPECT_EQ(decoded.output, c.output);
  }
}

// The reference library's own blocks, of text that compresses well and of noise, read back whole
// through several turns of the window, by a reader that keeps as much as it may.
TEST(Lz4StreamTest, ReadsWhatTheReferenceLibraryWrites) {
  std::mt19937 random(7);
  std::string repetitive;
  while (repetitive.size() < 1'000'000) {
    repetitive += "{\"url\":\"https://example.org/page/" + std::to_string(random() % 500) +
                  "\",\"title\":\"Page\"},";
  }
  std::string noise(700'000, '\0');
  for (auto& byte : noise) byte = static_cast<char>(random());
  // Both sizes pass the window of 262,144 bytes, and each later turn makes room for 196,608 more:
  // the noise makes the stream move its history three times, the repetitive text four.
  for (const std::string* data : {&repetitive, &noise}) {
    const Decoded decoded = decode(compressed_block(*data), data->size(), TextSource::kMaxKept - 1);
    EXPECT_EQ(decoded.failure, Lz4Failure::kNone);
    EXPECT_TRUE(decoded.output == *data);
  }
}

// Damaged blocks: wherever the reference library accepts one, we write the same bytes, except
// that offset 0 is ours alone to refuse. (It refuses more than we do: its end-of-block rules.)
TEST(Lz4StreamTest, AgreesWithTheReferenceLibraryOnDamagedBlocks) {
  std::mt19937 random(11);
  std::string data;
  while (data.size() < 4000) data += "tab " + std::to_string(random() % 40) + " ";
  const std::string block = compressed_block(data);
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = block;
    if (round % 2 == 0) damaged.resize(random() % block.size());
    for (int flips = 0; flips < 3; ++flips) {
      // An even round may have cut the block to 0 bytes, which leaves nothing to damage and would
      // make this a remainder by 0.
      if (!damaged.empty()) damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    std::string reference(data.size(), '\0');
    const int written =
        LZ4_decompress_safe(damaged.data(), reference.data(), static_cast<int>(damaged.size()),
                            static_cast<int>(reference.size()));
    const Decoded ours = decode(damaged, data.size());
    // A negative result means the library refused the block, and nothing is compared then.
    if (written >= 0 && ours.failure != Lz4Failure::kOffsetZero) {
      ASSERT_EQ(ours.failure, Lz4Failure::kNone) << "round " << round;
      EXPECT_TRUE(ours.output == reference.substr(0, static_cast<std::size_t>(written)))
          << "round " << round;
    }
  }
}

}  // namespace
}  // namespace quillmar::browser_tabs
