#include "destinations/files/html_destination.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

#include "destinations/files/html_player.h"
#include "destinations/files/picture_file.h"
#include "destinations/files/svg_elements.h"
#include "destinations/files/whole_frames.h"
#include "graphics/graphics.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

// A page of the run: one file, written frame by frame.
struct replay_page {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;  // a write failed: no more frames, the failure already reported
  whole_frames frames;  // where the file ends after its opening and after each frame
  bool placed = false;  // the page has its name, with a frame in it
};

// Every page of the run, one per path: a list may name two. A deque keeps each page where it
// is while more are added, so a driver can hold on to its own.
std::deque<replay_page>& pages() {
  static std::deque<replay_page> all;
  return all;
}

void report_failure(replay_page& page) {
  if (!page.failed) tell("graphics page " + page.path + " could not be written");
  page.failed = true;
}

// Writes `text` and hands it to the system, so that the file holds it at once (a run killed
// later keeps it); false when that failed.
bool write_now(replay_page& page, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), page.file) == text.size() &&
         std::fflush(page.file) == 0;
}

// Writes `text`, a whole part of the page, and marks the end of it; a part that did not fit
// is taken back, the failure reported, and the page takes nothing more but its end.
void write_part(replay_page& page, std::string_view text) {
  if (write_now(page, text)) {
    page.frames.mark(page.file);
    return;
  }
  report_failure(page);
  page.frames.cut_back(page.file);
}

// The closing tags after the last whole frame; when they do not fit there (the disk or the
// file's size limit is reached), after the frame before, and so on. False when even the
// opening of the page left no room.
bool write_page_end(replay_page& page) {
  const std::string_view end = html_page_end();
  if (!page.frames.any()) return false;
  if (page.failed && !page.frames.cut_back(page.file)) return false;
  while (!write_now(page, end)) {
    report_failure(page);
    if (!page.frames.drop_last_frame(page.file)) return false;
  }
  return true;
}

// The last step at every end of the program: each page's closing tags. A browser would show
// a page without them, but a finished file is a whole document.
void finish_pages() {
  for (replay_page& page : pages()) {
    if (page.file == nullptr) continue;
    bool written = write_page_end(page);
    // A write that failed before the first frame was whole leaves the old file.
    written = end_picture_file(page.file, written && (page.placed || !page.failed)) && written;
    if (!written && !page.failed) report_failure(page);
  }
}

// The page at `path`, created at the first paint that names it; null when it cannot be.
replay_page* start_page(const std::string& path) {
  for (replay_page& page : pages()) {
    if (page.path == path) return &page;
  }
  std::FILE* file = create_picture_file(path, "page");
  if (file == nullptr) return nullptr;
  if (pages().empty()) add_end_hook(end_hook_slot::replay_page, finish_pages);
  replay_page& page = pages().emplace_back(replay_page{file, path, false, {}});
  write_part(page, html_page_start(run_title()));
  return &page;
}

// A page begun for a list that then could not start is taken back before it had a frame: the
// old file keeps its bytes and a later paint begins the page anew.
void take_back(replay_page& page) {
  if (page.file == nullptr || page.placed) return;
  discard_picture_file(page.file);
  page.path.clear();
  page.failed = false;
}

class html_destination : public picture_destination {
 public:
  html_destination(replay_page& page, bool begun_here) : page_(page), begun_here_(begun_here) {}
  ~html_destination() override {
    if (begun_here_ && !finished_) take_back(page_);
  }

  driver_number number() const override { return driver_number::html; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    if (operation.kind == operation_kind::start_graphics) size_ = {};
    if (operation.kind == operation_kind::drawing_size) {
      size_ = {operation.fields[0], operation.fields[1], operation.fields[2]};
    }
    const std::optional<svg_element> element = svg_element_for(operation);
    if (!element) return;
    if (element->colour != colour_) {
      colour_ = element->colour;
      shapes_.push_back(html_colour_shape(colour_));
    }
    shapes_.push_back(html_frame_shape(*element));
  }

  // The frame goes into the page as soon as the drawing is complete, with what happened since
  // the frame before, so that the page holds it while the program waits for Enter.
  // The page takes its name with its first frame: until then an old file there is left whole.
  void drawing_finished(const finished_frame& frame) override {
    finished_ = true;
    if (page_.failed || page_.file == nullptr) return;
    write_part(page_, html_frame(shapes_, frame.caption, size_, frame.shows_step_ahead));
    shapes_.clear();
    if (page_.placed || page_.failed) return;
    if (place_picture_file(page_.file)) {
      page_.placed = true;
    } else {
      report_failure(page_);
    }
  }

  bool takes_frames() const override { return !page_.failed; }
  std::string destination() const override { return page_.path; }

 private:
  replay_page& page_;
  const bool begun_here_;  // this start of graphics began the page
  bool finished_ = false;  // the drawing reached the page
  std::vector<std::string> shapes_;
  html_frame_size size_;
  std::string colour_;  // the colour of the last element, given once for those that follow
};

}  // namespace

std::unique_ptr<picture_destination> open_html_destination(const std::string& path) {
  const std::size_t pages_before = pages().size();
  replay_page* page = start_page(path);
  if (page == nullptr) return nullptr;
  return std::make_unique<html_destination>(*page, pages().size() > pages_before);
}
