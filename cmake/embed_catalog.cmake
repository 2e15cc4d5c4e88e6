# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ source that defines kavolt::DutchCatalog, the bytes
# of the compiled catalog CATALOG.
#   cmake -DCATALOG=nl.mo -DOUTPUT=dutch_catalog.cpp -P embed_catalog.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${CATALOG} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${CATALOG} by cmake/embed_catalog.cmake.\n"
                     "#include <string_view>\nnamespace kavolt {\n"
                     "extern const std::string_view DutchCatalog;\n"
                     "namespace {\nconstexpr char Bytes[${size} + 1] = {${bytes}0};\n}\n"
                     "const std::string_view DutchCatalog(Bytes, ${size});\n}\n")
