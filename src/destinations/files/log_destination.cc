#include "destinations/files/log_destination.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "destinations/files/picture_file.h"
#include "runtime/messages.h"

namespace {

// Whether a log was already completed in this run: later starts append to it.
bool started_before = false;

class log_destination : public picture_destination {
 public:
  log_destination(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  // A log whose list could not start is taken back: the file keeps what it had.
  ~log_destination() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

  driver_number number() const override { return driver_number::log; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    const std::string line = operation_log_line(operation);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
  }

  // The operations so far reach the file before the wait, so they can be read meanwhile.
  // The log takes its name then too: until then an old file there is left whole.
  void drawing_finished(const finished_frame&) override {
    place_picture_file(file_);
    finished_ = true;
  }

  std::string destination() const override { return path_; }

  void close(const screen&) override {
    if (!end_picture_file(file_, true)) tell("graphics log " + path_ + ": " + std::strerror(errno));
    started_before = true;
  }

  // The operations of a finished drawing stay; those of a drawing cut off do not.
  void abandon() override {
    if (file_ == nullptr) return;
    if (finished_) {
      end_picture_file(file_, true);
    } else {
      discard_picture_file(file_);
    }
  }

 private:
  std::FILE* file_;
  std::string path_;
  bool finished_ = false;  // the drawing was handed over whole
};

}  // namespace

std::unique_ptr<picture_destination> open_log_destination(const std::string& path) {
  std::FILE* file = create_picture_file(path, "log", started_before ? "a" : "w");
  if (file == nullptr) return nullptr;
  return std::make_unique<log_destination>(file, path);
}
