/*
 * Checks when two paths count as one file, whether the file is absent, reached through a link or a
 * character device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "destinations/choice/destination_group.h"

namespace {

TEST(SameFile, NamesOfAFileNotThereYetMeetByTheirFolder) {
  char name[] = "/tmp/bstbench_same_file_XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string folder = name;
  const std::filesystem::path before = std::filesystem::current_path();
  // The relative names below depend on this process-wide setting, so it is put back before the
  // folder is removed.
  std::filesystem::current_path(folder);
  EXPECT_TRUE(same_file("a.svg", "./a.svg"));
  // No folder sub exists, so the ".." must be resolved without visiting it.
  EXPECT_TRUE(same_file("a.svg", folder + "/sub/../a.svg"));
  EXPECT_FALSE(same_file("a.svg", "b.svg"));
  std::ofstream("there.svg") << "x";
  std::filesystem::create_symlink("there.svg", "link.svg");
  EXPECT_TRUE(same_file("link.svg", folder + "/there.svg"));
  EXPECT_FALSE(same_file("there.svg", "a.svg"));
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

TEST(SameFile, ACharacterDeviceIsNoOneFile) {
  EXPECT_FALSE(same_file("/dev/null", "/dev/null"));
  EXPECT_FALSE(same_file("/dev/null", "/dev/../dev/null"));
}

}  // namespace
