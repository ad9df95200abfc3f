/*
 * Gathers what happened since the last frame in one set of notes that all functions here share.
 * Script lines and sentences are kept apart, so the sentences come last however the calls were
 * mixed. hand_caption_to_frame passes the lines on and empties the notes, so it must run once per
 * frame, after everything that belongs to it was noted.
 */
#include "modes/frame_caption.h"

#include "graphics/graphics.h"
#include "runtime/shown_text.h"

namespace {

// What was noted since the last frame.
struct caption_notes {
  // At most caption_line_limit + 1: one line more is shown rather than "... and 1 more lines".
  std::vector<std::string> script_lines;
  std::size_t lines_beyond = 0;  // lines that ran after those kept
  std::vector<std::string> sentences;
};

caption_notes& notes() {
  static caption_notes n;
  return n;
}

}  // namespace

bool captions_collected() {
  static const bool collected = setting_names_destination();
  return collected;
}

void caption_script_line(std::string_view ran, std::string_view result, std::string_view written) {
  caption_notes& n = notes();
  if (n.script_lines.size() > caption_line_limit) {
    ++n.lines_beyond;
    return;
  }
  std::string shown;
  append_shown_text(shown, ran);
  shown += " -> ";
  if (result.size() > caption_result_limit) {
    append_shown_text(shown, result.substr(0, caption_result_limit));
    shown += "...";
  } else {
    append_shown_text(shown, result);
  }
  if (!written.empty() && written != ran) {
    shown += " (written \"";
    if (written.size() > caption_written_limit) {
      // The dots count within this limit, whereas a cut result gets them on top of its own.
      append_shown_text(shown, written.substr(0, caption_written_limit - 3));
      shown += "...";
    } else {
      append_shown_text(shown, written);
    }
    shown += "\")";
  }
  n.script_lines.push_back(std::move(shown));
}

void caption_sentence(std::string_view sentence) {
  notes().sentences.emplace_back(sentence);
}

std::vector<std::string> caption_lines() {
  const caption_notes& n = notes();
  std::vector<std::string> lines = n.script_lines;
  if (n.lines_beyond > 0) {
    // The extra kept line goes too, hence the + 1 below: of 25 lines, 21 were kept and 4 counted,
    // so 20 show and "5 more" is told.
    lines.resize(caption_line_limit);
    lines.push_back("... and " + std::to_string(n.lines_beyond + 1) + " more lines");
  }
  lines.insert(lines.end(), n.sentences.begin(), n.sentences.end());
  return lines;
}

void hand_caption_to_frame() {
  set_caption(caption_lines());
  notes() = caption_notes{};
}
