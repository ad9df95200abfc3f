/*
 * Tests the caption lines that gather between frames and go out with the next one. The captioned
 * runs carry out an operation on a tree and note its line with the result, while
 * caption_script_line and caption_sentence note text directly. next_frame_caption then finishes
 * one frame on a destination that keeps what it is handed. The noted lines outlive a single test,
 * so each test takes them before it ends.
 */
#include "modes/frame_caption.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "graphics/graphics.h"
#include "modes/captioned_operation.h"
#include "runtime/shown_text.h"
#include "support/temporary_result_file.h"

namespace {

// A driver that keeps the caption of every frame it is handed.
class caption_keeper : public picture_destination {
 public:
  driver_number number() const override { return driver_number::log; }
  void drawing_finished(const finished_frame& frame) override {
    captions().push_back(frame.caption);
  }
  // Static, because the keeper itself belongs to whoever called the opener, and the captions are
  // read after close_graphics.
  static std::vector<std::vector<std::string>>& captions() {
    static std::vector<std::vector<std::string>> kept;
    return kept;
  }
};

std::unique_ptr<picture_destination> open_caption_keeper(std::string_view, destination_scope) {
  return std::make_unique<caption_keeper>();
}

// The caption handed to the next frame, and the noted lines cleared.
std::vector<std::string> next_frame_caption() {
  // The opener has to be in place before start_graphics, and the caption handed over before the
  // frame is finished. The kept captions are cleared first so that at(0) is this frame's; at
  // throws if no frame arrived.
  use_destination_opener(open_caption_keeper);
  caption_keeper::captions().clear();
  hand_caption_to_frame();
  std::int16_t driver = 0, mode = 0;
  start_graphics(driver, mode, "BGI\\");
  drawing_finished();
  close_graphics();
  use_destination_opener(nullptr);
  return caption_keeper::captions().at(0);
}

// Binary mode keeps each CR LF as written, so the line ends are compared too.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FrameCaption, ScriptLinesCarryTheirResultsAndTheResultFileIsUnchanged) {
  search_tree tree;
  temporary_result_file result("caption");
  const struct {
    const char* line;
    const char* keyword;
    std::int16_t number;
  } lines[] = {{"add 5", "add", 5},   {"add 3", "add", 3}, {"LKP", "LKP", 0},
               {"find 9", "find", 9}, {"del 4", "del", 4}, {"deep", "deep", 0}};
  for (const auto& l : lines) {
    run_captioned_script_line(*find_keyword(l.keyword), l.line, tree, l.number, result.file);
  }
  // Closed before it is read back, so that no text is still waiting in a buffer.
  close_file(result.file);
  EXPECT_EQ(file_text(result.path), "ok\r\nok\r\n3 5 \r\nno\r\nerror\r\n2\r\n");
  EXPECT_EQ(next_frame_caption(),
            (std::vector<std::string>{"add 5 -> ok", "add 3 -> ok", "LKP -> 3 5 ", "find 9 -> no",
                                      "del 4 -> error", "deep -> 2"}));
  // Handing the caption over empties the noted lines, so a second frame gets none.
  EXPECT_TRUE(next_frame_caption().empty());
}

TEST(FrameCaption, ALineIsShownAsItRanWithTheWrittenTextBesideIt) {
  search_tree tree;
  temporary_result_file result("caption-written");
  // A lone line feed does not end a line, and what follows the blank is no number: add 0.
  const struct {
    const char* written;
    const char* keyword;
    std::int16_t number;
  } lines[] = {{"add 5\nadd 3", "add", 0}, {"add 05", "add", 5}, {"LKP now", "LKP", 0}};
  // The caption shows the keyword and number that ran, and adds the written text where it differs.
  // The tree then holds 0 and 5, so LKP gives "0 5 ", whose last blank makes the two blanks before
  // the bracket.
  for (const auto& l : lines) {
    run_captioned_script_line(*find_keyword(l.keyword), l.written, tree, l.number, result.file);
  }
  close_file(result.file);
  EXPECT_EQ(file_text(result.path), "ok\r\nok\r\n0 5 \r\n");
  EXPECT_EQ(next_frame_caption(),
            (std::vector<std::string>{"add 0 -> ok (written \"add 5<LF>add 3\")",
                                      "add 5 -> ok (written \"add 05\")",
                                      "LKP -> 0 5  (written \"LKP now\")"}));
}

TEST(FrameCaption, NoControlByteOfTheScriptReachesTheCaption) {
  std::string written = "find 1";
  // Appending one char at a time takes in the NUL as well, which would end a C string.
  for (int c = 0; c < 0x20; ++c) written += static_cast<char>(c);
  written += '\x7F';
  caption_script_line("find 1", "no", written);
  const std::string shown = next_frame_caption().at(0);
  for (char c : shown) EXPECT_TRUE(shows_itself(c)) << static_cast<int>(c);
  EXPECT_EQ(shown,
            "find 1 -> no (written \"find 1<NUL><0x01><0x02><0x03><0x04><0x05><0x06><0x07><0x08>"
            "<TAB><LF><0x0B><0x0C><0x0D><0x0E><0x0F><0x10><0x11><0x12><0x13><0x14><0x15><0x16>"
            "<0x17><0x18><0x19><0x1A><ESC><0x1C><0x1D><0x1E><0x1F><DEL>\")");
}

TEST(FrameCaption, ALongWrittenLineIsCut) {
  // Five characters over the limit. The three dots count towards it, so the shown text is exactly
  // caption_written_limit long.
  const std::string written = "add 1" + std::string(caption_written_limit, 'x');
  caption_script_line("add 0", "ok", written);
  EXPECT_EQ(next_frame_caption().at(0),
            "add 0 -> ok (written \"" + written.substr(0, caption_written_limit - 3) + "...\")");
}

// Standard input at its end while it lives, so that the pauses of menu mode return at once
// wherever the tests run.
class keys_at_end {
 public:
  // Keeps a duplicate of the real standard input, which the destructor puts back; reads from
  // /dev/null meet the end of input at once.
  keys_at_end() : saved_(::dup(STDIN_FILENO)) {
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
  ~keys_at_end() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  keys_at_end(const keys_at_end&) = delete;
  keys_at_end& operator=(const keys_at_end&) = delete;

 private:
  int saved_;
};

TEST(FrameCaption, MenuChoicesAreWrittenAsScriptLinesWithTheScriptResult) {
  keys_at_end no_keys;
  search_tree tree;
  text_file never_opened;
  // Code 1 adds, 8 deletes and 2 clears. The second deletion of 7 finds it gone and gives the
  // error, and the 0 passed with clear does not show in its line.
  run_captioned_menu_choice(*find_action_code(1), tree, 7, never_opened);
  run_captioned_menu_choice(*find_action_code(8), tree, 7, never_opened);
  run_captioned_menu_choice(*find_action_code(8), tree, 7, never_opened);
  run_captioned_menu_choice(*find_action_code(1), tree, -2, never_opened);
  run_captioned_menu_choice(*find_action_code(2), tree, 0, never_opened);
  EXPECT_EQ(next_frame_caption(),
            (std::vector<std::string>{"add 7 -> ok", "del 7 -> ok", "del 7 -> error",
                                      "add -2 -> ok", "clear -> ok"}));
}

TEST(FrameCaption, ALongStretchIsCutAndSentencesStay) {
  for (std::size_t total : {caption_line_limit + 1, caption_line_limit + 5}) {
    for (std::size_t i = 0; i < total; ++i) caption_script_line("add " + std::to_string(i), "ok");
    caption_sentence("The tree grew.");
    const std::vector<std::string> caption = next_frame_caption();
    // One line over the limit is shown in full, as a note in its place would save nothing. At five
    // over, the limit's lines, the note and the sentence make caption_line_limit + 2.
    if (total == caption_line_limit + 1) {
      ASSERT_EQ(caption.size(), total + 1);
    } else {
      ASSERT_EQ(caption.size(), caption_line_limit + 2);
      EXPECT_EQ(caption[caption_line_limit], "... and 5 more lines");
    }
    EXPECT_EQ(caption.front(), "add 0 -> ok");
    EXPECT_EQ(caption.back(), "The tree grew.");
  }
}

TEST(FrameCaption, ALongResultIsCut) {
  // Unlike the written text, a result keeps its full limit of characters and the dots come on top.
  caption_script_line("LKP", std::string(caption_result_limit + 10, '7'));
  EXPECT_EQ(next_frame_caption().at(0), "LKP -> " + std::string(caption_result_limit, '7') + "...");
}

}  // namespace
