// SPDX-License-Identifier: GPL-3.0-or-later
// The .mo reader on arbitrary bytes, as a catalog file is any file: it
// refuses or reads them; every translation it shows holds no character a
// terminal would act on and is no longer than its escaped text can be; a
// plural rule from the header (or from the bytes as a header) picks a form
// within its count of forms for every count, without a fault.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_input.hpp"
#include "textnum/message_catalog.hpp"
#include "textnum/plural_rule.hpp"

namespace kavolt::fuzzing {
namespace {

constexpr std::uint64_t Counts[] = {
    0, 1, 2, 3, 5, 11, 21, 101, 1000001, 4294967297, std::numeric_limits<std::uint64_t>::max()};

void checkRule(const PluralRule& rule) {
  for (const std::uint64_t count : Counts)
    require(rule.formOf(count) < rule.forms(),
            [&] { return "count " + std::to_string(count) + ": a form past nplurals"; });
}

// No C0 control but the line end, no DEL, no C1 control (U+0080 to U+009F,
// C2 80 to C2 9F in UTF-8).
void checkShown(const std::string& shown, std::size_t inputSize) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    require((c >= 0x20 || c == '\n') && c != 0x7f, [&] { return quoted(shown) + " holds a control character"; });
    require(!(c == 0xc2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) < 0xa0),
            [&] { return quoted(shown) + " holds a C1 control"; });
  }
  require(shown.size() <= 4 * inputSize, [&] { return "a translation longer than four times the catalog"; });
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const auto rule = kavolt::PluralRule::fromHeader(bytes)) checkRule(*rule);

  const std::optional<kavolt::MessageCatalog> catalog = kavolt::MessageCatalog::fromBytes(bytes);
  if (!catalog) return 0;
  checkRule(catalog->pluralRule());
  for (const kavolt::MessageCatalog::Message& message : catalog->messages()) {
    const std::string* first = catalog->find(message.singular);
    if (first) checkShown(*first, size);
    for (const std::uint64_t count : Counts)
      if (const std::string* form = catalog->findPlural(message.singular, count)) checkShown(*form, size);
  }
  return 0;
}
