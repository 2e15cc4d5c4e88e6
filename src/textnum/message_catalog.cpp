// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/message_catalog.hpp"

namespace kavolt {
namespace {

constexpr std::uint32_t Magic = 0x950412de;

// The .mo file's words are in the byte order of the machine that wrote it;
// its magic number tells which.
struct Words {
  std::string_view bytes;
  bool swapped;

  std::optional<std::uint32_t> at(std::size_t offset) const {
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(swapped ? i : 3 - i)]);
      word = word << 8 | byte;
    }
    return word;
  }

  // The `index`th text of the table at `table`: its length and offset.
  std::optional<std::string_view> text(std::uint32_t table, std::uint32_t index) const {
    const std::size_t entry = std::size_t{table} + std::size_t{index} * 8;
    const auto length = at(entry);
    const auto offset = at(entry + 4);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length) return std::nullopt;
    return bytes.substr(*offset, *length);
  }
};

// The text's parts between NULs: a message's singular and plural, a
// translation's forms.
std::vector<std::string_view> parts(std::string_view text) {
  std::vector<std::string_view> found;
  for (;;) {
    const std::size_t end = text.find('\0');
    found.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return found;
    text.remove_prefix(end + 1);
  }
}

// The length of the UTF-8 character of a printable code point (U+00A0 up)
// at the start of `text`, or 0 where it starts no such character.
std::size_t printableUtf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) return 0;
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  const std::uint32_t lowest = length == 2 ? 0xa0 : length == 3 ? 0x800 : 0x10000;
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return code < lowest || code > 0x10ffff || surrogate ? 0 : length;
}

// The translation as it is shown (see the header).
std::string shown(std::string_view translation) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(translation.size());
  for (std::size_t i = 0; i < translation.size();) {
    const auto c = static_cast<unsigned char>(translation[i]);
    if ((c >= 0x20 && c < 0x7f) || c == '\n') {
      text += translation[i++];
    } else if (const std::size_t length = printableUtf8Length(translation.substr(i))) {
      text += translation.substr(i, length);
      i += length;
    } else {
      text += "\\x";
      text += Digits[c >> 4];
      text += Digits[c & 15];
      ++i;
    }
  }
  return text;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::fromBytes(std::string_view given, Recode recode) {
  MessageCatalog catalog;
  catalog.recode_ = std::move(recode);
  catalog.bytes_ = std::make_shared<const std::string>(given);
  Words words{*catalog.bytes_, false};
  if (words.at(0) != Magic) {
    words.swapped = true;
    if (words.at(0) != Magic) return std::nullopt;
  }
  const auto count = words.at(8);
  const auto originals = words.at(12);
  const auto translations = words.at(16);
  if (!count || !originals || !translations) return std::nullopt;
  // Both tables within the file, so that a count can ask for no more
  // messages than the file has room for, on any width of size_t.
  const auto holdsTable = [&](std::uint32_t table) {
    return table <= words.bytes.size() && (words.bytes.size() - table) / 8 >= *count;
  };
  if (!holdsTable(*originals) || !holdsTable(*translations)) return std::nullopt;
  bool header = false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = words.text(*originals, i);
    const auto translation = words.text(*translations, i);
    if (!original || !translation) return std::nullopt;
    // A message with plural forms is its singular, a NUL and its plural;
    // it is found by its singular.
    const std::size_t end = original->find('\0');
    const std::string_view singular = original->substr(0, end);
    const std::string_view plural = end == std::string_view::npos ? "" : original->substr(end + 1);
    // The empty message holds the catalog's header, no translation; the
    // first one counts (the header of a file of many is read once).
    if (singular.empty()) {
      if (!header)
        if (auto rule = PluralRule::fromHeader(*translation)) catalog.rule_ = *rule;
      header = true;
      continue;
    }
    catalog.entries_.emplace(singular, Entry{plural, *translation, std::nullopt});
  }
  return catalog;
}

const std::string* MessageCatalog::form(const Entry& entry, std::size_t index) const {
  if (!entry.shown) {
    entry.shown.emplace();
    for (const std::string_view part : parts(entry.translation)) {
      std::optional<std::string> text = shown(part);
      if (recode_) text = recode_(*text);
      entry.shown->push_back(text.value_or(""));
    }
  }
  // An empty form is one the translator left open, or one the terminal
  // cannot show: the English stands.
  return index < entry.shown->size() && !(*entry.shown)[index].empty() ? &(*entry.shown)[index] : nullptr;
}

const std::string* MessageCatalog::find(std::string_view message) const {
  const auto found = entries_.find(message);
  return found == entries_.end() ? nullptr : form(found->second, 0);
}

const std::string* MessageCatalog::findPlural(std::string_view singular, std::uint64_t count) const {
  const auto found = entries_.find(singular);
  if (found == entries_.end()) return nullptr;
  return form(found->second, rule_.formOf(count));
}

std::vector<MessageCatalog::Message> MessageCatalog::messages() const {
  std::vector<Message> all;
  for (const auto& [singular, entry] : entries_) all.push_back({singular, entry.plural, parts(entry.translation)});
  return all;
}

}  // namespace kavolt
