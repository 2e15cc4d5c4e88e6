// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/message_catalog.hpp"

#include <cstdint>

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

}  // namespace

std::optional<MessageCatalog> MessageCatalog::fromBytes(std::string_view bytes) {
  Words words{bytes, false};
  if (words.at(0) != Magic) {
    words.swapped = true;
    if (words.at(0) != Magic) return std::nullopt;
  }
  const auto count = words.at(8);
  const auto originals = words.at(12);
  const auto translations = words.at(16);
  if (!count || !originals || !translations) return std::nullopt;
  MessageCatalog catalog;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = words.text(*originals, i);
    const auto translation = words.text(*translations, i);
    if (!original || !translation) return std::nullopt;
    // The empty message holds the catalog's header, no translation.
    if (!original->empty()) catalog.translations_.emplace(*original, *translation);
  }
  return catalog;
}

const std::string* MessageCatalog::find(std::string_view message) const {
  const auto found = translations_.find(message);
  return found == translations_.end() ? nullptr : &found->second;
}

}  // namespace kavolt
