# Turns a text file into a C++ header that holds it, byte for byte, as one string constant:
#   cmake -DTEXT=<file> -DHEADER=<header to write> -DCONSTANT=<name> -P embed_text.cmake
# The text goes in as a raw string literal, so that the header reads like the file; the build
# stops if the file holds what a raw string cannot carry as it is.
foreach(setting TEXT HEADER CONSTANT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "embed_text.cmake needs -D${setting}=...")
  endif()
endforeach()

# file(READ) keeps every byte; a CMake string cannot hold a NUL, which no text file has.
file(READ "${TEXT}" text)

set(delimiter "embedded")
string(FIND "${text}" ")${delimiter}\"" delimiter_at)
if(NOT delimiter_at EQUAL -1)
  message(FATAL_ERROR "${TEXT} holds )${delimiter}\", which would end the raw string early")
endif()
# A raw string turns a CR LF of the source into LF, so a CR would not reach the program.
string(FIND "${text}" "\r" carriage_return_at)
if(NOT carriage_return_at EQUAL -1)
  message(FATAL_ERROR "${TEXT} holds a carriage return; its lines must end in LF alone")
endif()

get_filename_component(text_name "${TEXT}" NAME)
file(WRITE "${HEADER}"
     "// Made by the build from ${text_name}: change that file, not this one.\n"
     "#pragma once\n"
     "\n"
     "#include <string_view>\n"
     "\n"
     "inline constexpr std::string_view ${CONSTANT} = R\"${delimiter}(${text})${delimiter}\";\n")
