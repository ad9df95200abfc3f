#include "destinations/choice/destination_group.h"

#include <sys/stat.h>

#include <string>

#include "runtime/messages.h"

namespace {

// The drivers of a list, each handed everything the facility hands one driver.
class destination_group : public picture_destination {
 public:
  explicit destination_group(std::vector<std::unique_ptr<picture_destination>> members)
      : members_(std::move(members)) {}

  driver_number number() const override { return members_.front()->number(); }
  bool is_screen() const override {
    return any([](const picture_destination& d) { return d.is_screen(); });
  }
  bool wants_tree() const override {
    return any([](const picture_destination& d) { return d.wants_tree(); });
  }
  bool wants_pixels() const override {
    return any([](const picture_destination& d) { return d.wants_pixels(); });
  }
  bool shows_drawing() const override {
    return any([](const picture_destination& d) { return d.shows_drawing(); });
  }
  bool records_operations() const override {
    return any([](const picture_destination& d) { return d.records_operations(); });
  }
  void record(const drawing_operation& operation) override {
    for (auto& member : members_) {
      if (member->records_operations()) member->record(operation);
    }
  }
  void drawing_finished(const finished_frame& frame) override {
    for (auto& member : members_) member->drawing_finished(frame);
  }
  // Where the picture went, for the note at the pause; nothing when a screen shows it anyway.
  std::string destination() const override {
    if (is_screen()) return {};
    std::string files;
    for (const auto& member : members_) {
      const std::string path = member->destination();
      if (path.empty()) continue;
      if (!files.empty()) files += " and ";
      files += path;
    }
    return files;
  }
  // Every member is kept going while the console waits; any of them may end the wait.
  bool idle(const screen& picture) override {
    bool ended = false;
    for (auto& member : members_) ended = member->idle(picture) || ended;
    return ended;
  }
  // The one screen of the list, if any, is the only member that acts on keys.
  void take_keys(std::string& keys) override {
    for (auto& member : members_) member->take_keys(keys);
  }
  void close(const screen& picture) override {
    for (auto& member : members_) member->close(picture);
  }
  void abandon() override {
    for (auto& member : members_) member->abandon();
  }

 private:
  template <typename Test>
  bool any(Test test) const {
    for (const auto& member : members_) {
      if (test(*member)) return true;
    }
    return false;
  }

  std::vector<std::unique_ptr<picture_destination>> members_;
};

// The entries opened before the list was given up give back what they took (a terminal's
// alternate screen, a window).
void close_all(std::vector<std::unique_ptr<picture_destination>>& opened) {
  static const screen blank{};
  for (auto& driver : opened) driver->close(blank);
  opened.clear();
}

// True when `first` and `second` name one file, under any name or link; the names alone are
// compared where a file is not there (yet).
bool same_file(const std::string& first, const std::string& second) {
  struct stat a;
  struct stat b;
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return first == second;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The entries of `opened` that write one file between them, as their indices; false when each
// writes a file of its own.
bool find_shared_file(const std::vector<std::unique_ptr<picture_destination>>& opened,
                      std::size_t& first, std::size_t& second) {
  for (second = 1; second < opened.size(); ++second) {
    const std::string path = opened[second]->destination();
    if (path.empty()) continue;
    for (first = 0; first < second; ++first) {
      const std::string other = opened[first]->destination();
      if (!other.empty() && same_file(other, path)) return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<picture_destination> open_destination_group(
    std::string_view setting, const std::vector<std::string_view>& entries,
    entry_opener open_entry) {
  std::vector<std::unique_ptr<picture_destination>> opened;
  std::string_view screen_entry;
  bool screen_opened = false;
  for (std::string_view entry : entries) {
    std::unique_ptr<picture_destination> driver = open_entry(entry);
    if (!driver) {
      close_all(opened);
      tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(entry) +
           " did not start; graphics is off");
      return nullptr;
    }
    if (driver->is_screen()) {
      if (screen_opened) {
        opened.push_back(std::move(driver));
        close_all(opened);
        tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(screen_entry) +
             " and " + std::string(entry) +
             " both show the picture on a screen, and a list may hold only one; graphics is off");
        return nullptr;
      }
      screen_entry = entry;
      screen_opened = true;
    }
    opened.push_back(std::move(driver));
  }
  // Two entries writing one file would overwrite each other or mix their pictures.
  if (std::size_t first = 0, second = 0; find_shared_file(opened, first, second)) {
    close_all(opened);
    tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(entries[first]) +
         " and " + std::string(entries[second]) + " write the same file; graphics is off");
    return nullptr;
  }
  return std::make_unique<destination_group>(std::move(opened));
}
