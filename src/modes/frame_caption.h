// The caption of the next frame: what happened since the previous one, as the script lines
// that ran, each with the result line it wrote ("add 35 -> ok"), and sentences that tell more.
// A line is shown as it ran; where the script wrote it otherwise, the written text stands
// beside it, its control bytes named ("add 0 -> ok (written "add 5<LF>add 3")"), so that no
// byte of the script reaches a picture file raw.
// Both modes note what they do here; at a paint the caption goes to the graphics facility,
// which hands it to the drivers with the finished drawing (finished_frame::caption).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The most script lines one caption lists when it cuts them; the rest are counted ("... and 3
// more lines"). One line more than this is listed whole, never "... and 1 more lines".
constexpr std::size_t caption_line_limit = 20;
// The most characters of a result line a caption shows; a longer one ends in "...".
constexpr std::size_t caption_result_limit = 120;
// The most bytes of a written script line a caption quotes; a longer one ends in "...".
constexpr std::size_t caption_written_limit = 60;

// True when captions are collected in this run: when BSTBENCH_GRAPHICS names a destination
// (anything but unset, empty, "auto" or "none"). Without one nothing is noted, so script mode
// pays nothing for captions. Asked once; the answer holds for the run.
bool captions_collected();

// The command `ran` (its keyword and the number it ran with, "add 0") ran and wrote `result`
// (its result line without the line end). `written` is the script line as the script holds
// it, quoted beside the command when it differs; empty when there is none (a menu choice).
void caption_script_line(std::string_view ran, std::string_view result,
                         std::string_view written = {});

// A sentence of its own for the caption, shown after the script lines and never cut.
void caption_sentence(std::string_view sentence);

// The caption's lines as they stand: the script lines (cut after caption_line_limit, with the
// count of the rest), then the sentences.
std::vector<std::string> caption_lines();

// Hands the caption to graphics for the next finished drawing (set_caption) and starts the
// next caption empty.
void hand_caption_to_frame();
