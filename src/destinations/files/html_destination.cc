#include "destinations/files/html_destination.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

#include "destinations/files/html_player.h"
#include "destinations/files/picture_file.h"
#include "destinations/files/svg_elements.h"
#include "graphics/graphics.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

// A page of the run: one file, written frame by frame.
struct replay_page {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;  // a write failed: no more frames, the failure already reported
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
bool write_now(replay_page& page, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), page.file) == text.size() &&
         std::fflush(page.file) == 0;
}

// The last step at every end of the program: each page's closing tags. A browser would show
// a page without them, but a finished file is a whole document.
void finish_pages() {
  for (replay_page& page : pages()) {
    if (page.file == nullptr) continue;
    const std::string_view end = html_page_end();
    bool written = !page.failed && std::fwrite(end.data(), 1, end.size(), page.file) == end.size();
    written = std::fclose(page.file) == 0 && written;
    page.file = nullptr;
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
  replay_page& page = pages().emplace_back(replay_page{file, path, false});
  if (!write_now(page, html_page_start(run_title()))) report_failure(page);
  return &page;
}

class html_destination : public picture_destination {
 public:
  explicit html_destination(replay_page& page) : page_(page) {}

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
  void drawing_finished(const finished_frame& frame) override {
    if (page_.failed || page_.file == nullptr) return;
    if (!write_now(page_, html_frame(shapes_, frame.caption, size_, frame.shows_step_ahead)))
      report_failure(page_);
    shapes_.clear();
  }

  std::string destination() const override { return page_.path; }

 private:
  replay_page& page_;
  std::vector<std::string> shapes_;
  html_frame_size size_;
  std::string colour_;  // the colour of the last element, given once for those that follow
};

}  // namespace

std::unique_ptr<picture_destination> open_html_destination(const std::string& path) {
  replay_page* page = start_page(path);
  if (page == nullptr) return nullptr;
  return std::make_unique<html_destination>(*page);
}
