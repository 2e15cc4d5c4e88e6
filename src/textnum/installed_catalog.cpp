// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/installed_catalog.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace kavolt {
namespace {

// A character set as the C library names it: its letters and digits, the
// letters small; "iso" before one of digits only ("UTF-8" is "utf8",
// "8859-1" is "iso88591").
std::string normalizedCodeset(std::string_view codeset) {
  std::string normalized;
  bool letters = false;
  for (const char c : codeset) {
    // Plain range tests rather than tolower, whose answer depends on the locale in force.
    if (c >= 'A' && c <= 'Z') normalized += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) normalized += c;
    letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  // An empty or all-punctuation name stays empty instead of turning into a bare "iso", so callers
  // can take empty as "no character set given".
  return letters || normalized.empty() ? normalized : "iso" + normalized;
}

bool isUtf8(std::string_view codeset) { return normalizedCodeset(codeset) == "utf8"; }

// A locale name's parts: language[_territory][.codeset][@modifier].
struct NameParts {
  std::string language, territory, codeset, normalized, modifier;
};

// Cuts the parts off the end, so the order of the marks matters: "de_DE.ISO_8859-1" must lose its
// codeset before '_' is looked for, or the split would fall inside "ISO_8859-1". A mark that is
// absent leaves its part empty and the name whole.
NameParts partsOf(std::string_view name) {
  NameParts parts;
  const auto cut = [&](char mark, std::string& part) {
    const std::size_t at = name.rfind(mark);
    if (at == std::string_view::npos) return;
    part = name.substr(at + 1);
    name = name.substr(0, at);
  };
  cut('@', parts.modifier);
  cut('.', parts.codeset);
  cut('_', parts.territory);
  parts.language = name;
  parts.normalized = normalizedCodeset(parts.codeset);
  return parts;
}

// The forms of one name, most specific first: every choice of its
// modifier, territory and character set (as written, or as the C library
// names it where that differs), the modifier weighing most.
void addForms(std::string_view name, std::vector<std::string>& names) {
  const NameParts parts = partsOf(name);
  if (parts.language.empty()) return;
  // The bit values set the order: counting `form` down from 15 tries the forms with the modifier
  // first, then those with the territory, then the character set as written before its normalized
  // spelling. "de_DE.UTF-8" gives 7 for `given` and the names de_DE.UTF-8, de_DE.utf8, de_DE,
  // de.UTF-8, de.utf8, de.
  enum { Normalized = 1, Codeset = 2, Territory = 4, Modifier = 8 };
  int given = 0;
  if (!parts.modifier.empty()) given |= Modifier;
  if (!parts.territory.empty()) given |= Territory;
  if (!parts.codeset.empty()) given |= Codeset;
  // Set only where the two spellings differ, so that no name is listed twice.
  if (!parts.normalized.empty() && parts.normalized != parts.codeset) given |= Normalized;
  for (int form = Modifier | Territory | Codeset | Normalized; form >= 0; --form) {
    // Skips forms that need a part the name lacks, and those that would carry both spellings of
    // the character set. Form 0 passes, so the bare language comes last.
    if ((form & ~given) != 0 || ((form & Codeset) && (form & Normalized))) continue;
    std::string full = parts.language;
    if (form & Territory) full += "_" + parts.territory;
    if (form & Codeset) full += "." + parts.codeset;
    if (form & Normalized) full += "." + parts.normalized;
    if (form & Modifier) full += "@" + parts.modifier;
    names.push_back(full);
  }
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The locale that `name` is an alias of, or `name` itself.
std::string_view unaliased(std::string_view name, std::string_view aliases) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!aliases.empty()) {
    const std::size_t end = aliases.find('\n');
    std::string_view line = aliases.substr(0, end);
    aliases.remove_prefix(end == std::string_view::npos ? aliases.size() : end + 1);
    std::size_t at = 0;
    while (at < line.size() && blank(line[at])) ++at;
    // Without a blank, find_first_of gives npos, and the minimum brings the end back to the end of
    // the line.
    const std::size_t aliasEnd = at + std::min(line.substr(at).find_first_of(" \t"), line.size() - at);
    const std::string_view alias = line.substr(at, aliasEnd - at);
    if (alias.empty() || alias.front() == '#' || !sameIgnoringCase(alias, name)) continue;
    at = aliasEnd;
    while (at < line.size() && blank(line[at])) ++at;
    // The carriage return ends the value too, so a file with CRLF line ends leaves none in the
    // locale name.
    const std::size_t valueEnd = at + std::min(line.substr(at).find_first_of(" \t\r"), line.size() - at);
    // The first matching line with a value wins, and its value is not looked up again. The view
    // points into `aliases`, or into `name` when nothing matches, so it must not outlive them.
    if (valueEnd > at) return line.substr(at, valueEnd - at);
  }
  return name;
}

std::optional<std::string> fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  // The last, short read fails but still delivers bytes, hence the test of gcount: 70000 bytes
  // arrive as 65536, then 4464, then 0, which ends the loop.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > MaxCatalogBytes) return std::nullopt;
  }
  return file.bad() ? std::nullopt : std::optional(bytes);
}

// The UTF-8 text in `codeset`, or none where iconv knows no such set.
class Recoder {
 public:
  // Copies of a Recoder share one converter and its conversion state, so they must not convert at
  // the same time; the last copy closes it. The deleter also runs for the failure value -1, which
  // is not a null pointer and must not be closed.
  explicit Recoder(const std::string& codeset)
      : converter_(iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8"), [](iconv_t open) {
          if (open != reinterpret_cast<iconv_t>(-1)) iconv_close(open);
        }) {}

  std::optional<std::string> operator()(std::string_view text) const {
    iconv_t converter = converter_.get();
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Back to the initial state: an earlier text may have stopped at an error midway.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string input(text), output;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      // E2BIG only means that the buffer is full; `in` and `inLeft` have advanced, and the next
      // round goes on from there. Malformed or truncated UTF-8 gives up the whole text.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    // Writes the closing sequence that a character set with shift states, such as ISO-2022-JP,
    // needs to end in its initial state.
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
    return output;
  }

 private:
  std::shared_ptr<void> converter_;
};

}  // namespace

// Both setlocale with null and nl_langinfo only query, so the program must have set its locale
// from the environment before this call; until then the locale is "C" and catalogNames returns no
// names.
MessageLocale usersMessageLocale() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  const char* languages = std::getenv("LANGUAGE");
  return {messages ? messages : "C", languages ? languages : "", nl_langinfo(CODESET),
          fileBytes("/usr/share/locale/locale.alias").value_or("")};
}

std::vector<std::string> catalogNames(const MessageLocale& locale) {
  std::vector<std::string> names;
  // Tested before the language list, so LANGUAGE has no effect in the C locale.
  if (locale.messages == "C" || locale.messages == "POSIX") return names;
  std::string_view list = locale.languages.empty() ? std::string_view(locale.messages) : locale.languages;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view name = list.substr(0, colon);
    // "C" in the list asks for the untranslated messages, so later languages are not tried:
    // "de:C:fr" yields only the forms of "de".
    if (name == "C" || name == "POSIX") break;
    if (!name.empty()) addForms(unaliased(name, locale.aliases), names);
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return names;
}

std::optional<MessageCatalog> installedCatalog(const std::string& folder, std::string_view domain,
                                               const MessageLocale& locale) {
  for (const std::string& name : catalogNames(locale)) {
    const std::optional<std::string> bytes =
        fileBytes(folder + "/" + name + "/LC_MESSAGES/" + std::string(domain) + ".mo");
    if (!bytes) continue;
    // Catalogs are tried in the order of catalogNames; one that cannot be read, exceeds the size
    // limit or is rejected by fromBytes gives way to the next name.
    std::optional<MessageCatalog> catalog = isUtf8(locale.codeset)
                                                ? MessageCatalog::fromBytes(*bytes)
                                                : MessageCatalog::fromBytes(*bytes, Recoder(locale.codeset));
    if (catalog) return catalog;
  }
  return std::nullopt;
}

}  // namespace kavolt
