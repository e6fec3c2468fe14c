/*
 * Checks the reader of timed input scripts, from text or from a file, into a list of events. Each
 * line holds a time, an event word and its arguments, and the times may not go backwards. The
 * reader remembers which touches are down, so a line can be wrong because of an earlier one. The
 * first problem ends the reading with a single message that names the file and, for bad text, the
 * line, and leaves no events.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pr {
namespace {

using Kind = ScriptEvent::Kind;
using Press = ScriptEvent::Press;

TEST(InputScript, ReadsEveryEvent) {
  const char* text =
      "# warm-up\n"
      "0.5  joystick 0.0 1.0      # axes until changed\n"
      "\n"
      "2.0  tap\n"
      "2.1  hold down\n"
      "3.0  hold up\n"
      "4.0  touch 1 began 640 360 # id, phase, pixel position\n"
      "4.1  touch 1 moved 650 360\n"
      "4.2  touch 1 stationary 650 360\n"
      "4.3  touch 1 ended 650 360\n"
      "4.4  touch 2 began 1 2\n"
      "4.5  touch 2 cancelled 1 2\n"
      "4.5e0  click Play Again\n"
      "5.0  key Escape\n"
      "5.1  key right down\n"
      "5.2  key Right up\n"
      "6    pad A\n"
      "6.5  pad B down\n"
      "7    wheel 640 400 -2.5\n";
  InputScriptParse parsed = ParseInputScript(text, "s.txt");
  ASSERT_EQ(parsed.error, "") << parsed.error;
  const auto& e = parsed.script.events;
  ASSERT_EQ(e.size(), 17u);
  EXPECT_EQ(e[0].kind, Kind::Joystick);
  EXPECT_EQ(e[0].axes, (Vec2{0, 1}));
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  EXPECT_EQ(e[0].line, 2);
  EXPECT_EQ(e[1].kind, Kind::Tap);
  EXPECT_EQ(e[2].kind, Kind::HoldDown);
  EXPECT_EQ(e[3].kind, Kind::HoldUp);
  EXPECT_EQ(e[4].kind, Kind::Touch);
  EXPECT_EQ(e[4].touchId, 1);
  EXPECT_EQ(e[4].phase, TouchPhase::Began);
  EXPECT_EQ(e[4].position, (Vec2{640, 360}));
  EXPECT_EQ(e[5].phase, TouchPhase::Moved);
  EXPECT_EQ(e[6].phase, TouchPhase::Stationary);
  EXPECT_EQ(e[7].phase, TouchPhase::Ended);
  EXPECT_EQ(e[9].phase, TouchPhase::Cancelled);
  EXPECT_EQ(e[10].kind, Kind::Click);
  // A click takes the rest of its line as the name, spaces included.
  EXPECT_EQ(e[10].name, "Play Again");
  EXPECT_EQ(e[11].kind, Kind::Key);
  EXPECT_EQ(e[11].key, Key::Escape);
  // A key or button without "down" or "up" is a tap, that is, a press and release in one event.
  EXPECT_EQ(e[11].press, Press::Tap);
  EXPECT_EQ(e[12].key, Key::Right);
  EXPECT_EQ(e[12].press, Press::Down);
  EXPECT_EQ(e[13].press, Press::Up);
  EXPECT_EQ(e[14].kind, Kind::Pad);
  EXPECT_EQ(e[14].button, PadButton::A);
  EXPECT_EQ(e[15].press, Press::Down);
  EXPECT_EQ(e[16].kind, Kind::Wheel);
  EXPECT_EQ(e[16].position, (Vec2{640, 400}));
  EXPECT_FLOAT_EQ(e[16].notches, -2.5f);
}

struct BadLine {
  const char* text;
  // Counted from 1, as in the message.
  int line;
  // Only a fragment of the message, so the rest of its wording can change freely.
  const char* says;
};

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, StopsWithFileLineAndWhatIsWrong) {
  InputScriptParse parsed = ParseInputScript(GetParam().text, "run.input");
  std::string prefix = "run.input:" + std::to_string(GetParam().line) + ": ";
  // rfind with position 0 matches only at the very start, so this is a "starts with" check.
  EXPECT_EQ(parsed.error.rfind(prefix, 0), 0u) << parsed.error;
  EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
  // Holds even when earlier lines were good, as in "2.0 tap" followed by "1.0 tap": a broken
  // script is never half run.
  EXPECT_TRUE(parsed.script.events.empty());
}

// Numbers must make sense as well as parse: nan is no time, a joystick axis of 1.5 is too large,
// and so is a wheel turn of 1e9. The touch rows cover a move without a start, a second start and a
// second end.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(BadLine{"tap\n", 1, "starts with a time"}, BadLine{"soon tap\n", 1, "starts with a time"},
                      BadLine{"-1 tap\n", 1, "0 or more"}, BadLine{"nan tap\n", 1, "starts with a time"},
                      BadLine{"# c\n1.0\n", 2, "nothing after the time"},
                      BadLine{"1.0 jump\n", 1, "unknown event 'jump'"},
                      BadLine{"2.0 tap\n1.0 tap\n", 2, "time order"},
                      BadLine{"1 tap now\n", 1, "tap takes nothing"},
                      BadLine{"1 joystick 0.5\n", 1, "two axes"}, BadLine{"1 joystick 0 1.5\n", 1, "two axes"},
                      BadLine{"1 joystick x 0\n", 1, "two axes"}, BadLine{"1 hold\n", 1, "'down' or 'up'"},
                      BadLine{"1 hold sideways\n", 1, "'down' or 'up'"},
                      BadLine{"1 touch 1 began 640\n", 1, "touch takes an id"},
                      BadLine{"1 touch one began 1 1\n", 1, "whole number"},
                      BadLine{"1 touch -1 began 1 1\n", 1, "whole number"},
                      BadLine{"1 touch 1 pressed 1 1\n", 1, "unknown touch phase 'pressed'"},
                      BadLine{"1 touch 1 began -5 1\n", 1, "pixel coordinates"},
                      BadLine{"1 touch 1 moved 1 1\n", 1, "touch 1 is not down"},
                      BadLine{"1 touch 1 began 1 1\n2 touch 1 began 1 1\n", 2, "already down since line 1"},
                      BadLine{"1 touch 1 began 1 1\n2 touch 1 ended 1 1\n3 touch 1 ended 1 1\n", 3, "not down"},
                      BadLine{"1 click\n", 1, "button's name"}, BadLine{"1 key\n", 1, "key takes a key name"},
                      BadLine{"1 key Jump\n", 1, "unknown key 'Jump'"},
                      BadLine{"1 key Space twice\n", 1, "'down', 'up' or nothing"},
                      BadLine{"1 pad Z\n", 1, "unknown pad button 'Z'"},
                      BadLine{"1 wheel 640 400\n", 1, "wheel takes a pixel position"},
                      BadLine{"1 wheel 640 400 1e9\n", 1, "wheel takes a pixel position"}));

TEST(InputScript, SaysWhenTheFileCannotBeRead) {
  InputScriptParse parsed = LoadInputScript("/nonexistent/dir/script.input");
  // There is no line number here, since no line was read.
  EXPECT_EQ(parsed.error.rfind("/nonexistent/dir/script.input: cannot read", 0), 0u) << parsed.error;
}

// Whatever --input names, the run reads at most a few megabytes of a regular file, and says so
// as FILE: what is wrong.
TEST(InputScript, RefusesWhatIsNotASmallRegularFile) {
  // The process id keeps test runs at the same time out of each other's directory, and remove_all
  // clears what an earlier run with the same id left behind.
  auto dir = std::filesystem::temp_directory_path() / ("pitchrun-script-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path pipe = dir / "pipe", big = dir / "big.input", fine = dir / "fine.input";
  // Opening a pipe for reading normally waits for a writer. None ever comes here, so a loader that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(big) << "1 tap\n";
  // One byte over the limit. The file still begins with a valid line, so its size is the only
  // reason to refuse it.
  std::filesystem::resize_file(big, kMaxInputScriptBytes + 1);
  std::ofstream(fine) << "1 tap\n";
  // /dev/zero never ends, so reading up to the end of the file would not finish.
  const std::pair<std::string, const char*> refused[] = {
      {dir.string(), "is a directory"}, {"/dev/zero", "not a regular file"}, {pipe.string(), "not a regular file"},
      {big.string(), "at most 4 MiB"}};
  for (const auto& [path, says] : refused) {
    InputScriptParse parsed = LoadInputScript(path);
    EXPECT_EQ(parsed.error.rfind(path + ": ", 0), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find(says), std::string::npos) << parsed.error;
  }
  // The same text in a small regular file loads, so the refusals above are not caused by the
  // directory or the content.
  EXPECT_EQ(LoadInputScript(fine.string()).script.events.size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(InputScript, QuotesOffendingTextShortAndEscaped) {
  // The escape byte is put in both the script and the file name, because the message repeats both.
  std::string hostile = "1.0 \x1b[2J" + std::string(5000, 'x') + "\n";
  InputScriptParse parsed = ParseInputScript(hostile, "evil\x1b.input");
  EXPECT_EQ(parsed.error.find('\x1b'), std::string::npos) << "no escape byte reaches the terminal";
  EXPECT_EQ(parsed.error.rfind("evil\\x1B.input:1: unknown event '\\x1B[2Jxxx", 0), 0u) << parsed.error;
  // The unknown word is over 5000 characters long, so the message has to cut it.
  EXPECT_LT(parsed.error.size(), 200u);
}

}  // namespace
}  // namespace pr
