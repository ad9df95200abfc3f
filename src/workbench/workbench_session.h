// The page's session: one tree for the life of the page, on which each piece of script text
// the page is given runs as script mode runs a script file, with the step frames of its last
// commands collected for the page (frame_collector.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most commands of one piece of text that draw their step frames: the commands before
// them run as the grader runs a script (the same reader, keywords, numbers and operations,
// without pictures), so that a long script or a long list costs no drawing the page would
// never show.
constexpr std::size_t default_frames_window = 50;
// A frame costs as much as the tree has nodes: the frames of one piece of text draw about this
// many nodes in all (fewer frames for a larger tree), and at least the last command's.
constexpr std::uint64_t nodes_drawn_per_text = 20000;

// Makes `commands` the most commands of one piece of text that draw frames (at least 1).
void set_frames_window(std::size_t commands);

// Runs the lines of `text` (a script's bytes: lines end in CR, a Ctrl-Z ends it) on the
// session's tree as script mode does, and returns the result lines, each ending in CR LF.
// `command_lines` receives the numbers (from 1) of the lines that wrote them, one each.
std::string run_on_session(std::string_view text, std::vector<std::uint32_t>& command_lines);

// Writes `bytes` to the file at `path` of the page's own file system.
void write_whole_file(const std::string& path, std::string_view bytes);
// The bytes of the file at `path`; empty when there is none.
std::string read_whole_file(const std::string& path);
