#include "destinations/screens/outline_screen_destination.h"

#include <algorithm>
#include <string>
#include <vector>

#include "destinations/files/tree_outline.h"
#include "destinations/screens/alternate_screen_destination.h"
#include "destinations/screens/pause_status.h"
#include "destinations/screens/scroll_keys.h"
#include "graphics/character_set.h"
#include "runtime/console.h"

namespace {

// `line` cut to `columns` cells: every character of the outline takes one cell.
std::string cut_to_cells(const std::string& line, int columns) {
  int cells = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (starts_character && cells++ == columns) return line.substr(0, i);
  }
  return line;
}

class outline_screen_destination : public alternate_screen_destination {
 public:
  driver_number number() const override { return driver_number::terminal; }
  bool is_screen() const override { return true; }
  bool wants_tree() const override { return true; }
  bool shows_drawing() const override { return false; }

  void drawing_finished(const finished_frame& frame) override { tree_ = frame.tree; }

  // Shown when the console first waits, and again whenever the terminal's size changed (the
  // size is asked at every idle call): the outline is folded anew at the new width.
  bool idle(const screen&) override {
    const terminal_size size = measure_terminal();
    if (!shown_ || size != shown_size_) {
      if (!shown_ || size.columns != shown_size_.columns) {
        lines_ = outline_lines(tree_, {utf8_, size.columns});
      }
      shown_size_ = size;
      show();
    }
    return false;
  }

  void take_keys(std::string& keys) override {
    const std::vector<scroll_key> taken = take_scroll_keys(keys);
    if (taken.empty() || !shown_) return;
    for (scroll_key key : taken) scroll(key);
    show();
  }

 private:
  // The rows that show outline lines: all but the status row.
  int page() const { return std::max(shown_size_.rows - 1, 1); }
  std::size_t last_top() const {
    const auto rows = static_cast<std::size_t>(page());
    return lines_.size() > rows ? lines_.size() - rows : 0;
  }

  void scroll(scroll_key key) {
    const auto rows = static_cast<std::size_t>(page());
    switch (key) {
      case scroll_key::line_up:
        top_ = top_ > 0 ? top_ - 1 : 0;
        break;
      case scroll_key::line_down:
        top_ += 1;
        break;
      case scroll_key::page_up:
        top_ = top_ > rows ? top_ - rows : 0;
        break;
      case scroll_key::page_down:
        top_ += rows;
        break;
      case scroll_key::top:
        top_ = 0;
        break;
      case scroll_key::bottom:
        top_ = last_top();
        break;
    }
  }

  void show() {
    top_ = std::min(top_, last_top());
    const std::size_t end = std::min(lines_.size(), top_ + static_cast<std::size_t>(page()));
    std::string text = "\x1b[?25l\x1b[H\x1b[2J";
    for (std::size_t i = top_; i < end; ++i) {
      // No line end after the last row shown, so that a terminal of one row does not scroll.
      if (i != top_) text += "\r\n";
      text += cut_to_cells(lines_[i], shown_size_.columns);
    }
    if (shown_size_.rows > 1) {
      text += "\x1b[" + std::to_string(shown_size_.rows) + ";1H";
      text += pause_status_row(status_choices(end), shown_size_.columns);
    }
    text += "\x1b[?25h";
    console_write(text);
    console_flush();
    shown_ = true;
  }

  // "lines 24-46 of 200  --  Up/Down, Page Up/Page Down: scroll  --  Enter: continue" and
  // shorter ones, or only Enter when every line shows.
  std::vector<std::string> status_choices(std::size_t end) const {
    const std::string enter(pause_continue);
    if (top_ == 0 && end == lines_.size()) return {enter};
    const std::string where = "lines " + std::to_string(top_ + 1) + "-" + std::to_string(end) +
                              " of " + std::to_string(lines_.size());
    return {where + "  --  Up/Down, Page Up/Page Down: scroll  --  " + enter,
            where + "  --  " + enter, enter};
  }

  drawn_tree tree_;
  std::vector<std::string> lines_;
  std::size_t top_ = 0;  // the first line shown
  const bool utf8_ = character_set_is_utf8();
  bool shown_ = false;
  terminal_size shown_size_;
};

}  // namespace

std::unique_ptr<picture_destination> open_outline_screen_destination() {
  alternate_screen_destination::enter_alternate_screen();
  return std::make_unique<outline_screen_destination>();
}
