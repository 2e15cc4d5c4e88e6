// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/usage_text.hpp"

#include "command/command_options.hpp"
#include "command/version.hpp"
#include "textnum/translation.hpp"

namespace kavolt {

// Keep in step with doc/kavolt.1 and the README: a test compares the options
// and exit statuses of all three.
std::string helpText() {
  // The first line apart, so that a change to the others leaves it
  // translated; the usage lines after it come from the options table,
  // which says which options go with which.
  return std::string(translated("Usage: kavolt\n")) + usageLines() +
         translated(
             "Make the 2732 EPROM image for a converted KF161 radio, or read one back.\n"
             "\n"
             "Without arguments kavolt asks for your call sign, shows three guidance\n"
             "pages, takes a transmit and a receive frequency (MHz) for each of the 20\n"
             "channels and writes the 4096-byte image CALL.BIN in the current directory.\n"
             "On a channel left empty the radio tunes 144.4125 MHz, and transmits there.\n") +
         translated(
             "When standard input is not a terminal, kavolt reads a plan file from it\n"
             "instead of keys, exactly 44 lines: line 1 the call sign, lines 2 to 4 empty\n"
             "(one for each guidance page), lines 5 to 44 the 40 entries in the order\n"
             "transmit 1, receive 1, transmit 2, ... receive 20 (an empty line is an\n"
             "empty entry). A line out of place stops the run before any image is made.\n") +
         "\n" +
         translated(
             "  --make=FILE    write the image that FILE makes (a plan file, a CSV export\n"
             "                   or an image) in the current directory, as a plan run does\n"
             "  --read=IMAGE   print the image's call sign, checksum, CRC-32 and channels\n"
             "                   (of a plan file or a CSV export: of the image it makes)\n"
             "  --plan=FILE    write the plan file that makes the image again; FILE is an\n"
             "                   image or a CHIRP CSV export\n"
             "  --call=CALL    the plan's call sign: needed for a CSV file; with --plan of\n"
             "                   an image it replaces the stamped one\n"
             "  --csv=IMAGE    write the image's channels as CHIRP CSV\n"
             "  --first-location=N\n"
             "                 the CSV locations N to N+19 are channels 1 to 20 (default 1)\n"
             "  --skip-unusable\n"
             "                 skip a CSV row that cannot be a channel, with a warning\n"
             "  --pack         the CSV rows that can be channels, in the order of their\n"
             "                   locations, are channels 1 to 20; the others are left out\n"
             "  --hex=IMAGE    write the image as Intel HEX\n"
             "  --srec=IMAGE   write the image as Motorola S-records\n"
             "  --compare=IMAGE OTHER\n"
             "                 compare two images (or what plan files or CSV exports make)\n"
             "                   channel by channel, then by offset\n"
             "  --card=IMAGE   write the image's channel card to print, an SVG page of A6:\n"
             "                   the call sign and each switch position's frequencies\n"
             "  --wiring       write the drawing of the modification as SVG: the sockets'\n"
             "                   wires, the 7805 and A10 circuit and the channel switch\n"
             "  --help         display this help and exit\n"
             "  --version      output version information and exit\n") +
         "\n" +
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
