// Release records that must be refused, each with why: shared by the parser's test and the
// fetch's test against a loopback server.
#pragma once

#include <string>
#include <vector>

namespace quillmar::updates::testing {

// description must point at text that outlives the record; the entries below use string literals.
struct RefusedRecord {
  const char* description;
  std::string body;
};

// Puts version between quotes and notes in as raw JSON, with no escaping, so the caller must pass
// text that fits there as it is: record("1.2") gives {"version":"1.2","notes":[]}.
inline std::string record(const std::string& version, const std::string& notes = "[]") {
  return R"({"version":")" + version + R"(","notes":)" + notes + "}";
}

// A list of `count` notes of `bytes` bytes each, as JSON.
inline std::string notes_of(std::size_t count, std::size_t bytes) {
  std::string list = "[";
  for (std::size_t i = 0; i < count; ++i) {
    // No comma before the first note: notes_of(2, 3) gives ["nnn","nnn"], and a count of 0 gives
    // [].
    if (i > 0) list += ",";
    // The letter takes one byte, so the string length is the note's size in bytes.
    list += "\"" + std::string(bytes, 'n') + "\"";
  }
  return list + "]";
}

// Bodies made with record() break one rule and keep the rest valid, so a wrongly accepted one
// points at that rule. The sizes sit one past the limits: nine digits, 31 notes, 2,001 bytes. The
// extra key given twice shows that duplicates are refused even for keys that would be dropped.
inline std::vector<RefusedRecord> refused_records() {
  return {
      {"two parts", record("1.2")},
      {"four parts", record("1.2.3.4")},
      {"an empty part", record("1..3")},
      {"a leading dot", record(".1.2")},
      {"a trailing dot", record("1.2.3.")},
      {"a part of nine digits", record("1.2.123456789")},
      {"a plus sign", record("1.+2.3")},
      {"a minus sign", record("1.2.-3")},
      {"a letter", record("1.2.3a")},
      {"a prefix letter", record("v1.2.3")},
      {"a leading space", record(" 1.2.3")},
      {"a trailing space", record("1.2.3 ")},
      {"non-ASCII digits", record("1.2.\u0663")},
      {"an empty version", record("")},
      {"a number for the version", R"({"version":1.2,"notes":[]})"},
      {"no version", R"({"notes":[]})"},
      {"no notes", R"({"version":"1.2.3"})"},
      {"notes holding a number", R"({"version":"1.2.3","notes":5})"},
      {"a note that is no string", R"({"version":"1.2.3","notes":["a",2]})"},
      {"notes null", R"({"version":"1.2.3","notes":null})"},
      {"31 notes", record("1.0.0", notes_of(31, 1))},
      {"a note of 2,001 bytes", record("1.0.0", notes_of(1, 2001))},
      {"version given twice", R"({"version":"1.2.3","version":"1.2.4","notes":[]})"},
      {"notes given twice", R"({"version":"1.2.3","notes":[],"notes":["x"]})"},
      {"an extra key given twice", R"({"x":1,"version":"1.2.3","notes":[],"x":2})"},
      {"a list, not an object", R"([{"version":"1.2.3","notes":[]}])"},
      {"not JSON", "<html>moved</html>"},
      {"an empty body", ""},
      {"trailing text", record("1.2.3") + "x"},
      {"invalid UTF-8 in a note", "{\"version\":\"1.2.3\",\"notes\":[\"\xff\"]}"},
  };
}

}  // namespace quillmar::updates::testing
