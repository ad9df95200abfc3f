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
  std::string name;        // the file the picture is for, its links followed
  std::string beside;      // the new file it is written to first; empty when written in place
  bool placed = false;     // the new file has taken the name already
  off_t kept_length = -1;  // an appended file's length before, to cut it back to
  bool copied_in = false;  // written to a scratch file, copied into the file `name` itself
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
// leads nowhere, a file that cannot be written (then opening it in place says why), and a file
// that a new one could not stand in for: one with other names (hard links) that would keep the
// old bytes, or one of another user, whose ownership would change (and whose folder may let
// nobody else replace it).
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
  if (!S_ISREG(info.st_mode) || info.st_nlink > 1) return false;
  if (info.st_uid != ::geteuid() && ::geteuid() != 0) return false;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Gives the new file `fd` what the old file `name` had: its permissions and, where the system
// lets the program, its owner and group; else what a new file gets. False when the
// permissions cannot be set.
bool take_old_file_settings(int fd, const std::string& name) {
  struct stat info;
  if (::stat(name.c_str(), &info) != 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0;
  }
  [[maybe_unused]] const int owned = ::fchown(fd, info.st_uid, info.st_gid);
  return ::fchmod(fd, info.st_mode & 07777) == 0;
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
  if (take_old_file_settings(fd, name)) file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(beside.c_str());
  }
  return file;
}

// Opens the picture file for `path` itself. An old regular file is not touched before its
// picture is complete (a list that cannot start leaves it whole): the picture goes to a
// scratch file first and is copied into it when whole (take_name).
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
  if (fd < 0) return nullptr;  // cannot be written: errno says why
  ::close(fd);
  std::FILE* scratch = std::tmpfile();
  if (scratch == nullptr) return std::fopen(path.c_str(), mode);
  picture.copied_in = true;
  return scratch;
}

// Copies everything written to the scratch file of `picture` into the file itself, which
// then takes the scratch file's place under the stream, so that what follows is written there.
bool copy_in(open_picture& picture) {
  const int scratch = ::fileno(picture.file);
  const int fd = ::open(picture.name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  char block[1 << 16];
  bool copied = true;
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(scratch, block, sizeof block, at);
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    for (ssize_t put = 0; put < got && copied;) {
      const ssize_t wrote = ::write(fd, block + put, static_cast<std::size_t>(got - put));
      copied = wrote > 0;
      put += wrote > 0 ? wrote : 0;
    }
    if (!copied) break;
    at += got;
  }
  copied = copied && ::dup3(fd, scratch, O_CLOEXEC) >= 0;
  ::close(fd);
  return copied;
}

// Hands what `picture` holds to the system; false when that failed.
bool complete(open_picture& picture) {
  return std::ferror(picture.file) == 0 && std::fflush(picture.file) == 0;
}

// The picture takes its name: the new file beside is renamed, the scratch file copied in;
// false when that could not be done.
bool take_name(open_picture& picture) {
  if (picture.placed) return true;
  if (picture.copied_in) {
    if (!copy_in(picture)) return false;
  } else if (!picture.beside.empty() &&
             ::rename(picture.beside.c_str(), picture.name.c_str()) != 0) {
    return false;
  }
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
  written = written && take_name(*picture);
  written = std::fclose(file) == 0 && written;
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
