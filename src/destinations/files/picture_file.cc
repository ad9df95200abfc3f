#include "destinations/files/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "runtime/messages.h"

namespace {

// A picture file that is open, and how it reaches its name.
struct open_picture {
  std::FILE* file;
  std::string name;         // the file the picture is for, its links followed
  std::string beside;       // the new file it is written to first; empty when written in place
  bool placed = false;      // the new file has taken the name already
  off_t kept_length = -1;   // an appended file's length before, to cut it back to
  bool cut_at_end = false;  // an old file written over in place loses what is left of it
};

std::vector<open_picture>& open_pictures() {
  static std::vector<open_picture> all;
  return all;
}

open_picture* find_picture(std::FILE* file) {
  for (open_picture& picture : open_pictures()) {
    if (picture.file == file) return &picture;
  }
  return nullptr;
}

void forget_picture(std::FILE* file) {
  std::erase_if(open_pictures(), [file](const open_picture& p) { return p.file == file; });
}

bool is_system_path(std::string_view path) {
  return path.starts_with("/dev/") || path.starts_with("/proc/");
}

// The file that the picture for `path` replaces, its links followed, in `name`; false when
// the picture is written in place: a device, a pipe, a name under /dev or /proc, a link that
// leads nowhere, or a file that cannot be written (then opening it in place says why).
bool replaced_file(const std::string& path, std::string& name) {
  if (is_system_path(path)) return false;
  name = path;
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0) return true;  // no file there yet
  if (S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return false;
    name = resolved;
    if (is_system_path(name)) return false;
  }
  struct stat info;
  if (::stat(name.c_str(), &info) != 0) return true;
  if (!S_ISREG(info.st_mode)) return false;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The permissions that the picture's file gets: an old file's own, else what a new file gets.
mode_t permissions_for(const std::string& name) {
  struct stat info;
  if (::stat(name.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Opens a new file in the folder of `name` for its picture; null when none can be made there.
std::FILE* open_beside(const std::string& name, std::string& beside) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return nullptr;
  beside = folder + "." + base + ".XXXXXX";
  const int fd = ::mkostemp(beside.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::FILE* file = nullptr;
  if (::fchmod(fd, permissions_for(name)) == 0) file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(beside.c_str());
  }
  return file;
}

// Opens `path` itself. An old regular file is not emptied before its picture is complete (a
// list that cannot start leaves it whole): the picture is written over it and what is left
// of the old file is cut off at the close.
std::FILE* open_in_place(const std::string& path, const char* mode, open_picture& picture) {
  struct stat info;
  const bool regular = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (mode[0] == 'a') {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file != nullptr && regular) picture.kept_length = info.st_size;
    return file;
  }
  if (!regular) return std::fopen(path.c_str(), mode);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  picture.cut_at_end = file != nullptr;
  return file;
}

// Hands what `picture` holds to the system and lets an old file written over in place end
// where the picture does; false when either failed.
bool complete(open_picture& picture) {
  bool done = std::ferror(picture.file) == 0 && std::fflush(picture.file) == 0;
  if (done && picture.cut_at_end) {
    const long end = std::ftell(picture.file);
    done = end >= 0 && ::ftruncate(::fileno(picture.file), end) == 0;
  }
  return done;
}

// The new file beside takes the picture's name; false when it could not.
bool take_name(open_picture& picture) {
  if (picture.beside.empty() || picture.placed) return true;
  if (::rename(picture.beside.c_str(), picture.name.c_str()) != 0) return false;
  picture.placed = true;
  return true;
}

}  // namespace

std::FILE* create_picture_file(const std::string& path, const char* kind, const char* mode) {
  open_picture picture{nullptr, path, {}};
  std::string name;
  if (mode[0] != 'a' && replaced_file(path, name)) {
    picture.file = open_beside(name, picture.beside);
    if (picture.file != nullptr) picture.name = name;
  }
  // Where no new file can be made (a folder that only its files may be written in, say),
  // opening the file itself works or tells why it cannot.
  if (picture.file == nullptr) {
    picture.beside.clear();
    picture.file = open_in_place(path, mode, picture);
  }
  if (picture.file == nullptr) {
    tell(std::string("graphics ") + kind + " " + path + ": " + std::strerror(errno));
    return nullptr;
  }
  open_pictures().push_back(std::move(picture));
  return open_pictures().back().file;
}

bool end_picture_file(std::FILE*& file, bool written) {
  open_picture* picture = find_picture(file);
  if (picture == nullptr) {  // not opened here: closed as it is
    written = std::ferror(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    return written;
  }
  written = complete(*picture) && written;
  written = std::fclose(file) == 0 && written;
  written = written && take_name(*picture);
  const int reason = errno;
  if (!written && !picture->placed && !picture->beside.empty()) ::unlink(picture->beside.c_str());
  forget_picture(file);
  file = nullptr;
  errno = reason;
  return written;
}

bool close_picture_file(std::FILE*& file, const std::string& path, const char* kind, bool written) {
  written = end_picture_file(file, written);
  if (!written) {
    tell(std::string("graphics ") + kind + " " + path + " could not be written");
  }
  return written;
}

bool place_picture_file(std::FILE* file) {
  open_picture* picture = find_picture(file);
  if (picture == nullptr) return std::fflush(file) == 0;
  if (picture->cut_at_end) return complete(*picture);
  return complete(*picture) && take_name(*picture);
}

void discard_picture_file(std::FILE*& file) {
  open_picture* picture = find_picture(file);
  if (picture != nullptr && picture->kept_length >= 0) {
    std::fflush(file);
    [[maybe_unused]] const int cut = ::ftruncate(::fileno(file), picture->kept_length);
  }
  std::fclose(file);
  if (picture != nullptr && !picture->placed && !picture->beside.empty()) {
    ::unlink(picture->beside.c_str());
  }
  forget_picture(file);
  file = nullptr;
}
