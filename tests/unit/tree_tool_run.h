// Runs a document tool (pdflatex, dot) on a text in a fresh folder, for the tests of the
// drivers that write files for such tools.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// True when `tool` is on the PATH.
inline bool tool_found(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Writes each of `files` (name and text) to a fresh folder and runs `command` there (with no
// input and its output thrown away); true when it succeeds. The folder is removed afterwards.
inline bool tool_accepts(const std::map<std::string, std::string>& files,
                         const std::string& command) {
  char folder[] = "/tmp/tree_tool_XXXXXX";
  if (::mkdtemp(folder) == nullptr) return false;
  for (const auto& [name, text] : files) {
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << text;
  }
  const std::string line =
      "cd '" + std::string(folder) + "' && " + command + " </dev/null >/dev/null 2>&1";
  const bool accepted = std::system(line.c_str()) == 0;
  std::filesystem::remove_all(folder);
  return accepted;
}

// True when every line of `text` ends with CR LF.
inline bool lines_end_with_cr_lf(const std::string& text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return !text.empty() && text.back() == '\n';
}
