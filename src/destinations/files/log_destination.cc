#include "destinations/files/log_destination.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/messages.h"

namespace {

// Whether a log was already started in this run: later starts append to it.
bool started_before = false;

class log_destination : public picture_destination {
 public:
  log_destination(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  ~log_destination() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  driver_number number() const override { return driver_number::log; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    const std::string line = operation_log_line(operation);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
  }

  // The operations so far reach the file before the wait, so they can be read meanwhile.
  void drawing_finished(const finished_frame&) override { std::fflush(file_); }

  std::string destination() const override { return path_; }

  void close(const screen&) override {
    bool failed = std::ferror(file_) != 0;
    failed = std::fclose(file_) != 0 || failed;
    file_ = nullptr;
    if (failed) tell("graphics log " + path_ + ": " + std::strerror(errno));
  }

  void abandon() override {
    if (file_ != nullptr) std::fflush(file_);
  }

 private:
  std::FILE* file_;
  std::string path_;
};

}  // namespace

std::unique_ptr<picture_destination> open_log_destination(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), started_before ? "a" : "w");
  if (file == nullptr) {
    tell("graphics log " + path + ": " + std::strerror(errno));
    return nullptr;
  }
  started_before = true;
  return std::make_unique<log_destination>(file, path);
}
