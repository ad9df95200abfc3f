#include "destinations/files/tree_file_destination.h"

#include <cstdio>

#include "destinations/files/picture_file.h"

namespace {

class tree_file_destination : public picture_destination {
 public:
  tree_file_destination(std::FILE* file, std::string path, const char* kind, driver_number number,
                        tree_text_maker make_text)
      : file_(file), path_(std::move(path)), kind_(kind), number_(number), make_text_(make_text) {}
  ~tree_file_destination() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

  driver_number number() const override { return number_; }
  bool wants_tree() const override { return true; }
  bool shows_drawing() const override { return false; }

  // The file is complete as soon as the drawing is, so it can be used while the program waits
  // for Enter.
  void drawing_finished(const finished_frame& frame) override {
    const std::string text = make_text_(frame.tree);
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    written_ = close_picture_file(file_, path_, kind_, written);
  }

  bool takes_frames() const override { return written_; }
  std::string destination() const override { return path_; }

  // A frame cut off inside its drawing leaves the old file as it was.
  void abandon() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

 private:
  std::FILE* file_;
  std::string path_;
  const char* kind_;  // what the messages call the file
  driver_number number_;
  tree_text_maker make_text_;
  bool written_ = true;
};

}  // namespace

std::unique_ptr<picture_destination> open_tree_file_destination(const std::string& path,
                                                                const char* kind,
                                                                driver_number number,
                                                                tree_text_maker make_text) {
  std::FILE* file = create_picture_file(path, kind);
  if (file == nullptr) return nullptr;
  return std::make_unique<tree_file_destination>(file, path, kind, number, make_text);
}
