// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/usage_text.hpp"

#include "command/command_options.hpp"
#include "command/version.hpp"
#include "image/image_name.hpp"
#include "textnum/note.hpp"
#include "textnum/translation.hpp"

namespace kavolt {

// Keep in step with doc/kavolt.1 and the README: a test compares the options
// and exit statuses of all three.
std::string helpText() {
  // The first line apart, so that a change to the others leaves it
  // translated; the usage lines after it and the list of the options come
  // from the options table, which says which options go with which.
  return std::string(translated("Usage: kavolt\n")) + usageLines() +
         // TRANSLATORS: {1} is the image file's extension, ".BIN".
         say("Make the 2732 EPROM image for a converted KF161 radio, or read one back.\n"
             "\n"
             "Without arguments kavolt asks for your call sign, shows three guidance\n"
             "pages, takes a transmit and a receive frequency (MHz) for each of the 20\n"
             "channels and writes the 4096-byte image CALL{1} in the current directory.\n"
             "On a channel left empty the radio tunes 144.4125 MHz, and transmits there.\n",
             {ImageExtension}) +
         "\n" +
         translated(
             "When standard input is not a terminal, kavolt reads a plan file from it\n"
             "instead of keys, exactly 44 lines: line 1 the call sign, lines 2 to 4 empty\n"
             "(one for each guidance page), lines 5 to 44 the 40 entries in the order\n"
             "transmit 1, receive 1, transmit 2, ... receive 20 (an empty line is an\n"
             "empty entry). A line out of place stops the run before any image is made.\n") +
         "\n" + optionList() + "\n" +
         translated(
             "Results go to standard output, messages to standard error. A FILE or\n"
             "IMAGE of - is standard input. An IMAGE is raw binary, Intel HEX or\n"
             "S-records, told apart by its content.\n") +
         "\n" +
         translated(
             "Exit status:\n"
             " 0  if OK (the image or the option's output is written),\n"
             " 1  if the run failed, or a file could not be read or used\n"
             "      (--compare: the images differ),\n"
             " 2  if the command line is wrong, or the terminal cannot be used\n"
             "      (--compare: an image could not be read, or the output written),\n"
             " 3  if the call sign is the barred one (no image is made),\n"
             " 128+n  if ended by signal n.\n");
}

// As GNU programs give it: the version on the first line (scripts read that
// one), then who holds the copyright and on what terms it may be passed on.
std::string versionText() {
  return std::string("kavolt ") + ProgramVersion + "\n" + "Copyright (C) 2026-2027 kavolt maintainers\n" +
         translated(
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
}

std::string usageHint() { return translated("Try 'kavolt --help' for more information.\n"); }

}  // namespace kavolt
