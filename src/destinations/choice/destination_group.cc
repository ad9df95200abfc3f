#include "destinations/choice/destination_group.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/messages.h"

namespace {

// The entries of the run's list whose file failed a write: they take no more frames, and are
// not opened again.
std::vector<std::string>& failed_entries() {
  static std::vector<std::string> failed;
  return failed;
}

bool failed_before(std::string_view entry) {
  return std::find(failed_entries().begin(), failed_entries().end(), entry) !=
         failed_entries().end();
}

// The drivers of a list, each handed everything the facility hands one driver.
class destination_group : public picture_destination {
 public:
  destination_group(std::vector<std::unique_ptr<picture_destination>> members,
                    const std::vector<std::string_view>& entries)
      : members_(std::move(members)), entries_(entries.begin(), entries.end()) {}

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
  bool takes_frames() const override {
    return any([](const picture_destination& d) { return d.takes_frames(); });
  }
  void record(const drawing_operation& operation) override {
    for (auto& member : members_) {
      if (member->records_operations()) member->record(operation);
    }
  }
  void drawing_finished(const finished_frame& frame) override {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      members_[i]->drawing_finished(frame);
      if (!members_[i]->takes_frames() && !failed_before(entries_[i])) {
        failed_entries().push_back(entries_[i]);
      }
    }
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
  std::vector<std::string> entries_;  // the entry of each member, as the list names it
};

// The entries opened before the list was given up give back what they took: a screen its
// terminal's alternate screen or its window, a file driver the file it began (its destructor
// removes it, so an old file keeps its bytes).
void give_up(std::vector<std::unique_ptr<picture_destination>>& opened) {
  static const screen blank{};
  for (auto& driver : opened) {
    if (driver->is_screen()) driver->close(blank);
  }
  opened.clear();
}

// The name `path` stands for where no file is there yet: absolute, with the links of the
// folders that are there followed.
std::string name_without_file(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  if (failed) return path;
  const std::filesystem::path name = std::filesystem::weakly_canonical(absolute, failed);
  return failed ? absolute.lexically_normal().string() : name.string();
}

// The first pair of `paths` (by index) that name one file; false when there is none.
template <typename Path_of>
bool find_shared_file(std::size_t count, Path_of path_of, std::size_t& first, std::size_t& second) {
  for (second = 1; second < count; ++second) {
    const std::string path = path_of(second);
    if (path.empty()) continue;
    for (first = 0; first < second; ++first) {
      const std::string other = path_of(first);
      if (!other.empty() && same_file(other, path)) return true;
    }
  }
  return false;
}

void tell_shared_file(std::string_view setting, std::string_view first, std::string_view second) {
  tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(first) + " and " +
       std::string(second) + " write the same file; graphics is off");
}

void tell_not_started(std::string_view setting, std::string_view entry) {
  tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(entry) +
       " did not start; graphics is off");
}

}  // namespace

bool same_file(const std::string& first, const std::string& second) {
  struct stat a;
  struct stat b;
  if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0) {
    if (S_ISCHR(a.st_mode) || S_ISCHR(b.st_mode)) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  }
  return first == second || name_without_file(first) == name_without_file(second);
}

std::unique_ptr<picture_destination> open_destination_group(
    std::string_view setting, const std::vector<std::string_view>& listed, entry_steps steps) {
  // An entry that failed a write is left out; when all have, all open as before, so that a
  // paint still starts.
  std::vector<std::string_view> entries = listed;
  std::erase_if(entries, failed_before);
  if (entries.empty()) entries = listed;
  // Every entry is checked before any is opened, so that a list that cannot start opens nothing.
  std::vector<std::string> paths(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!steps.check(entries[i], paths[i])) {
      tell_not_started(setting, entries[i]);
      return nullptr;
    }
  }
  // Two entries writing one file would overwrite each other or mix their pictures; so would a
  // numbered entry whose frame of now names the file of another.
  const auto checked_path = [&paths](std::size_t i) { return paths[i]; };
  if (std::size_t first = 0, second = 0;
      find_shared_file(entries.size(), checked_path, first, second)) {
    tell_shared_file(setting, entries[first], entries[second]);
    return nullptr;
  }
  std::vector<std::unique_ptr<picture_destination>> opened;
  std::string_view screen_entry;
  bool screen_opened = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::unique_ptr<picture_destination> driver = steps.open(entries[i], paths[i]);
    if (!driver) {
      give_up(opened);
      tell_not_started(setting, entries[i]);
      return nullptr;
    }
    if (driver->is_screen()) {
      if (screen_opened) {
        opened.push_back(std::move(driver));
        give_up(opened);
        tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(screen_entry) +
             " and " + std::string(entries[i]) +
             " both show the picture on a screen, and a list may hold only one; graphics is off");
        return nullptr;
      }
      screen_entry = entries[i];
      screen_opened = true;
    }
    opened.push_back(std::move(driver));
  }
  // Entries that share one file for the whole run (two GIFs of one animation) show it only now.
  const auto opened_path = [&opened](std::size_t i) { return opened[i]->destination(); };
  if (std::size_t first = 0, second = 0;
      find_shared_file(opened.size(), opened_path, first, second)) {
    give_up(opened);
    tell_shared_file(setting, entries[first], entries[second]);
    return nullptr;
  }
  return std::make_unique<destination_group>(std::move(opened), entries);
}
