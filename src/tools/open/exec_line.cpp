#include "tools/open/exec_line.h"

#include <cstddef>
#include <optional>

namespace quillmar::tools {
namespace {

// A piece of one argument: literal text, or a field code to expand.
struct Piece {
  char code = 0;  // 0 for text
  std::string text;
};

struct Word {
  std::vector<Piece> pieces;
  bool quoted = false;  // an empty quoted argument ("") is still an argument
};

constexpr std::string_view kFileCodes = "fFuU";
constexpr std::string_view kDeprecatedCodes = "dDnNvm";

Error invalid(const std::string& why) { return Error{"Its Exec line is not valid: " + why + "."}; }

bool is_file_code(char code) { return kFileCodes.find(code) != std::string_view::npos; }

void add_text(Word& word, char c) {
  if (word.pieces.empty() || word.pieces.back().code != 0) word.pieces.push_back(Piece{});
  word.pieces.back().text += c;
}

// Splits the line into words of text and field codes.
Result<std::vector<Word>> split(std::string_view exec) {
  std::vector<Word> words;
  std::optional<Word> word;
  char quote = 0;  // '"' or '\'' while inside quotes
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quote == 0 && (c == ' ' || c == '\t' || c == '\n')) {
      if (word) words.push_back(std::move(*word));
      word.reset();
      continue;
    }
    if (!word) word.emplace();
    if (c == quote) {
      quote = 0;
    } else if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
      word->quoted = true;
    } else if (c == '\\' && quote != '\'') {
      if (i + 1 == exec.size()) return invalid("it ends with a backslash");
      const char next = exec[++i];
      // Inside double quotes only these four are escaped; any other backslash stays.
      if (quote == '"' && std::string_view("\"`$\\").find(next) == std::string_view::npos) {
        add_text(*word, '\\');
      }
      add_text(*word, next);
    } else if (c == '%') {
      if (i + 1 == exec.size()) return invalid("it ends with a lone %");
      const char code = exec[++i];
      if (code == '%') {
        add_text(*word, '%');
      } else if (quote != 0 && (is_file_code(code) || code == 'i')) {
        return invalid(std::string("%") + code + " stands inside quotes");
      } else {
        word->pieces.push_back(Piece{code, {}});
      }
    } else {
      add_text(*word, c);
    }
  }
  if (quote != 0) return invalid("a quote is not closed");
  if (word) words.push_back(std::move(*word));
  return words;
}

bool only_piece(const Word& word, char code) {
  return word.pieces.size() == 1 && word.pieces[0].code == code;
}

// Checks every code and returns the index of the word with the first file or URL code, if any.
Result<std::optional<std::size_t>> check_codes(const std::vector<Word>& words) {
  std::optional<std::size_t> file_word;
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (const Piece& piece : words[w].pieces) {
      const char code = piece.code;
      if (code == 0 || code == 'c' || code == 'k' ||
          kDeprecatedCodes.find(code) != std::string_view::npos) {
        continue;
      }
      if (code == 'i' || code == 'F' || code == 'U') {
        if (!only_piece(words[w], code)) {
          return invalid(std::string("%") + code + " does not stand alone as an argument");
        }
      } else if (!is_file_code(code)) {
        return invalid(std::string("%") + code + " is not a field code");
      }
      if (is_file_code(code) && !file_word) file_word = w;
    }
  }
  return file_word;
}

// The text of `word` with `item` for its file code (the other codes expanded); `item` is null
// when the word has no file code to fill.
std::string word_text(const Word& word, const ExecEntry& entry, const std::string* item,
                      bool& has_text) {
  std::string out;
  has_text = word.quoted;
  for (const Piece& piece : word.pieces) {
    switch (piece.code) {
      case 0:
        out += piece.text;
        has_text = true;
        break;
      case 'c':
        out += entry.name;
        has_text = true;
        break;
      case 'k':
        out += entry.location;
        has_text = true;
        break;
      case 'f':
      case 'u':
        if (item != nullptr) {
          out += *item;
          has_text = true;
        }
        break;
      default:  // deprecated codes, and a second file code, are removed
        break;
    }
  }
  return out;
}

// One command line: `items` in place of the file code of word `file_word` (or at the end).
std::vector<std::string> build(const std::vector<Word>& words, std::optional<std::size_t> file_word,
                               const ExecEntry& entry, const std::vector<std::string>& items) {
  std::vector<std::string> argv;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const Word& word = words[w];
    if (only_piece(word, 'i')) {
      if (!entry.icon.empty()) argv.insert(argv.end(), {"--icon", entry.icon});
      continue;
    }
    if (file_word && w == *file_word) {
      if (only_piece(word, 'F') || only_piece(word, 'U')) {
        argv.insert(argv.end(), items.begin(), items.end());
        continue;
      }
      // %f or %u, maybe with text around it: one argument per item; none drops the argument.
      for (const std::string& item : items) {
        bool has_text = false;
        argv.push_back(word_text(word, entry, &item, has_text));
      }
      continue;
    }
    bool has_text = false;
    std::string text = word_text(word, entry, nullptr, has_text);
    if (has_text) argv.push_back(std::move(text));
  }
  if (!file_word) argv.insert(argv.end(), items.begin(), items.end());
  return argv;
}

}  // namespace

Result<std::vector<std::vector<std::string>>> expand_exec(std::string_view exec,
                                                          const ExecEntry& entry,
                                                          const ExecFill& fill) {
  auto words = split(exec);
  if (!words.ok()) return words.take_error();
  if (words->empty()) return invalid("it names no program");
  auto file_word = check_codes(*words);
  if (!file_word.ok()) return file_word.take_error();
  // The program itself is never taken from a field code.
  for (const Piece& piece : words->front().pieces) {
    if (piece.code != 0) return invalid("its program is a field code");
  }
  if (words->front().pieces.empty()) return invalid("it names no program");

  // Targets for a code that takes one (%f, %u, or none at all) start the program once each.
  const auto takes_all = [&] {
    const Word& word = (*words)[**file_word];
    return only_piece(word, 'F') || only_piece(word, 'U');
  };
  const bool one_each = fill.kind == ExecFill::Kind::kTargets && fill.items.size() > 1 &&
                        (!*file_word || !takes_all());
  std::vector<std::vector<std::string>> runs;
  if (!one_each) {
    runs.push_back(build(*words, *file_word, entry, fill.items));
    return runs;
  }
  for (const std::string& item : fill.items)
    runs.push_back(build(*words, *file_word, entry, {item}));
  return runs;
}

bool has_file_field_code(std::string_view exec) {
  auto words = split(exec);
  if (!words.ok()) return false;
  auto file_word = check_codes(*words);
  return file_word.ok() && file_word->has_value();
}

}  // namespace quillmar::tools
