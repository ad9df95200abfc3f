#include "workbench/frame_collector.h"

#include <memory>
#include <optional>
#include <string_view>

#include "destinations/files/svg_elements.h"
#include "graphics/picture_destination.h"

namespace {

class frame_collector : public picture_destination {
 public:
  // The number of the svg: file destination: the page writes what it would write.
  driver_number number() const override { return driver_number::svg; }
  bool records_operations() const override { return true; }
  // A picture too large for the page's SVG is shown as the screen's pixels.
  bool wants_pixels() const override { return true; }

  void record(const drawing_operation& operation) override {
    if (finished_) return;
    picture_.record(operation, svg_);
  }

  void drawing_finished(const finished_frame& frame) override {
    if (finished_) return;
    finished_ = true;
    picture_.finish(svg_);
    std::vector<std::uint8_t> pixels;
    if (svg_.size() > largest_shown_svg) {
      pixels.assign(frame.picture.pixels.begin(), frame.picture.pixels.end());
    }
    // A frame with nothing new is explained as the replay page explains it.
    std::vector<std::string> caption = frame.caption;
    if (caption.empty()) caption.emplace_back(unchanged_frame_caption);
    collected_frames().push_back({std::move(svg_), std::move(caption), std::move(pixels)});
  }

 private:
  svg_picture_builder picture_;
  std::string svg_;
  bool finished_ = false;
};

std::unique_ptr<picture_destination> open_collector(std::string_view /*setting*/,
                                                    destination_scope /*scope*/) {
  return std::make_unique<frame_collector>();
}

bool always_names_one(std::string_view /*setting*/) {
  return true;
}

}  // namespace

std::vector<collected_frame>& collected_frames() {
  static std::vector<collected_frame> frames;
  return frames;
}

const destination_opener open_frame_collector{&open_collector, &always_names_one};
