// Where a picture file that is written frame by frame holds whole frames, so that a write
// that fails halfway (a full disk, the file-size limit) can be taken back and the file still
// be ended as a whole document: its frames up to the failure, then its closing bytes.
#pragma once

#include <cstdio>
#include <vector>

class whole_frames {
 public:
  // The file holds whole frames up to its present length: everything written so far has been
  // handed to the system.
  void mark(std::FILE* file);
  // Whether a mark was made: without one the file does not even hold its opening.
  bool any() const { return !marks_.empty(); }
  // Takes back everything after the last mark, also what the file's buffer still holds, so
  // that the next write goes there. False when that cannot be done (or there is no mark).
  bool cut_back(std::FILE* file);
  // Forgets the last mark and takes back the file to the one before, for closing bytes that
  // do not fit after the last frame. False when no mark is left.
  bool drop_last_frame(std::FILE* file);

 private:
  std::vector<long> marks_;
};
