/*
 * Follows a picture file from create_picture_file to its end on real files in a temporary folder.
 * Bytes are written to the stream, which is then closed, ended or discarded; place_picture_file
 * can give the file its name earlier while the stream stays open. At each stage the tests read the
 * old name back, and the folder listing shows whether a temporary file was left beside it. Links,
 * second names, devices and a missing folder are the cases where the target is not a plain file of
 * one name.
 */
#include "destinations/files/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, holding an old picture file.
class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so this has to be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/bstbench_picture_file_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    old_ = (folder_ / "old.svg").string();
    put(old_, "the old picture\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  static void put(const std::string& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file when
    // put returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A set, because a directory is listed in no fixed order.
  std::set<std::string> names() const {
    std::set<std::string> all;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      all.insert(entry.path().filename().string());
    }
    return all;
  }
  static void write(std::FILE* file, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file);
  }

  fs::path folder_;
  std::string old_;
};

TEST_F(PictureFileTest, TheOldFileKeepsItsBytesUntilThePictureIsWhole) {
  std::FILE* file = create_picture_file(old_, "image");
  ASSERT_NE(file, nullptr);
  write(file, "the new picture\n");
  // Without the flush the new bytes could still sit in the stream's buffer, and the next check
  // would pass even if they were bound for the old file.
  std::fflush(file);
  EXPECT_EQ(bytes_of(old_), "the old picture\n");
  EXPECT_TRUE(close_picture_file(file, old_, "image", true));
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(bytes_of(old_), "the new picture\n");
  EXPECT_EQ(names(), std::set<std::string>{"old.svg"});
}

TEST_F(PictureFileTest, APictureNotWholeOrTakenBackLeavesTheOldFile) {
  // Both ways of giving up a picture have to end alike: pointer cleared, old bytes kept, no extra
  // file in the folder.
  for (bool discard : {false, true}) {
    std::FILE* file = create_picture_file(old_, "image");
    ASSERT_NE(file, nullptr);
    write(file, "half a picture");
    if (discard) {
      discard_picture_file(file);
    } else {
      EXPECT_FALSE(end_picture_file(file, false));
    }
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(bytes_of(old_), "the old picture\n");
    EXPECT_EQ(names(), std::set<std::string>{"old.svg"});
  }
}

TEST_F(PictureFileTest, AFileThatSpansTheRunTakesItsNameWithItsFirstFrame) {
  std::FILE* file = create_picture_file(old_, "page");
  ASSERT_NE(file, nullptr);
  write(file, "frame 1\n");
  // The name is taken while the stream stays open. The test does not flush here, so frame 1 must
  // have left the buffer by the time the call returns.
  ASSERT_TRUE(place_picture_file(file));
  EXPECT_EQ(bytes_of(old_), "frame 1\n");
  write(file, "frame 2\n");
  // Taken back after it has its name, it stays: the frames so far are the run's.
  EXPECT_TRUE(end_picture_file(file, true));
  EXPECT_EQ(bytes_of(old_), "frame 1\nframe 2\n");
  EXPECT_EQ(names(), std::set<std::string>{"old.svg"});
}

TEST_F(PictureFileTest, AnAppendedFileIsCutBackWhenTakenBack) {
  // Mode "a" adds to the file that is there. Discarding has to cut it back to the 16 bytes it held
  // when it was opened, and a later append then starts from that point.
  std::FILE* file = create_picture_file(old_, "log", "a");
  ASSERT_NE(file, nullptr);
  write(file, "lines of a start that did not happen\n");
  discard_picture_file(file);
  EXPECT_EQ(bytes_of(old_), "the old picture\n");
  file = create_picture_file(old_, "log", "a");
  write(file, "more\n");
  EXPECT_TRUE(end_picture_file(file, true));
  EXPECT_EQ(bytes_of(old_), "the old picture\nmore\n");
}

TEST_F(PictureFileTest, ALinkKeepsLeadingToTheFileThatTakesThePicture) {
  const std::string link = (folder_ / "link.svg").string();
  // The target is relative, so it is resolved from the link's own folder and not from the current
  // one.
  fs::create_symlink("old.svg", link);
  ::chmod(old_.c_str(), 0640);
  std::FILE* file = create_picture_file(link, "image");
  ASSERT_NE(file, nullptr);
  write(file, "through the link\n");
  EXPECT_TRUE(close_picture_file(file, link, "image", true));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(bytes_of(old_), "through the link\n");
  // The 0640 set above has to survive the new picture. The mask drops the set-id and sticky bits
  // from the comparison.
  EXPECT_EQ(fs::status(old_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PictureFileTest, AFileWithASecondNameIsWrittenInPlaceButOnlyWhenThePictureIsWhole) {
  const std::string second = (folder_ / "second.svg").string();
  // Renaming a new file over old_ would leave this second name on the old bytes, so reading
  // through it proves that the same file was written.
  fs::create_hard_link(old_, second);
  std::FILE* file = create_picture_file(old_, "image");
  ASSERT_NE(file, nullptr);
  write(file, "taken back");
  discard_picture_file(file);
  EXPECT_EQ(bytes_of(second), "the old picture\n");
  file = create_picture_file(old_, "image");
  // Shorter than the old 16 bytes, so a tail of the old picture would show if the file were not
  // cut first.
  write(file, "short\n");
  EXPECT_TRUE(close_picture_file(file, old_, "image", true));
  EXPECT_EQ(bytes_of(second), "short\n");
  file = create_picture_file(old_, "page");
  write(file, "frame 1\n");
  ASSERT_TRUE(place_picture_file(file));
  EXPECT_EQ(bytes_of(second), "frame 1\n");
  write(file, "frame 2\n");
  EXPECT_TRUE(end_picture_file(file, true));
  EXPECT_EQ(bytes_of(second), "frame 1\nframe 2\n");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(names(), (std::set<std::string>{"old.svg", "second.svg"}));
}

TEST_F(PictureFileTest, ADeviceIsWrittenInPlace) {
  std::FILE* file = create_picture_file("/dev/null", "image");
  ASSERT_NE(file, nullptr);
  write(file, "nothing");
  EXPECT_TRUE(close_picture_file(file, "/dev/null", "image", true));
  struct stat info;
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  // A rename over the device would leave a regular file under its name; it must still be a
  // character device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(PictureFileTest, AFolderThatIsNotThereCreatesNothing) {
  const std::string path = (folder_ / "missing" / "x.svg").string();
  EXPECT_EQ(create_picture_file(path, "image"), nullptr);
  EXPECT_EQ(names(), std::set<std::string>{"old.svg"});
}

}  // namespace
