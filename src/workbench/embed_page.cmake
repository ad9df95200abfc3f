# Puts the workbench page into a C++ header as one array of its bytes:
#   cmake -DPAGE=<page> -DHEADER=<header to write> -P embed_page.cmake
# A raw string literal, as embed_text.cmake writes the replay page's parts; the page is too
# long for a string_view made from the literal at compile time, so the array carries its size.
foreach(setting PAGE HEADER)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "embed_page.cmake needs -D${setting}=...")
  endif()
endforeach()
file(READ "${PAGE}" page)
string(FIND "${page}" ")embedded\"" delimiter_at)
string(FIND "${page}" "\r" carriage_return_at)
if(NOT delimiter_at EQUAL -1 OR NOT carriage_return_at EQUAL -1)
  message(FATAL_ERROR "${PAGE} holds )embedded\" or a carriage return, which a raw string cannot carry")
endif()
file(WRITE "${HEADER}"
     "// Made by the build from the workbench page: change its parts, not this file.\n"
     "#pragma once\n\n#include <string_view>\n\n"
     "inline constexpr char workbench_page_bytes[] = R\"embedded(${page})embedded\";\n"
     "inline constexpr std::string_view workbench_page_text{workbench_page_bytes,\n"
     "                                                      sizeof workbench_page_bytes - 1};\n")
