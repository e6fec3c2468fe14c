/*
 * Turns the text of an input script into a time-ordered list of ScriptEvent records, or into one
 * error message that names the place. LoadInputScript checks and reads the file, then hands its
 * text to ParseInputScript, which cuts it into lines and words, checks the time and passes the
 * rest to ParseEvent. That looks the event's name up in kVerbs and calls the parser found there,
 * which fills the event and returns an error text, empty on success. The parsers share one map of
 * fingers that are down, so touch lines are checked against earlier ones. Parsing stops at the
 * first error.
 */
#include "platform/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <map>
#include <span>

#include "platform/device/MessageText.h"

namespace pr {
namespace {

using Kind = ScriptEvent::Kind;
using Press = ScriptEvent::Press;

// The words are views into `line`, not copies, so the text behind it must outlive them. The cast
// to unsigned char matters because isspace is undefined for negative char values. A '\r' before
// the newline counts as space and drops out.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: "1.5x" stops at the x and fails the end check. from_chars also
// reads "inf" and "nan", which isfinite refuses.
bool ParseDouble(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// "1.5" fails because parsing stops at the dot, and a number too large for int fails through `ec`.
bool ParseId(std::string_view text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

std::string AllKeyNames() {
  std::string names;
  // Starts at 1, so the key with value 0 is left out of the list; the pad buttons below start at
  // 0.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) names += (k > 1 ? ", " : "") + std::string(KeyName(static_cast<Key>(k)));
  return names;
}

std::string AllPadNames() {
  std::string names;
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    names += (b > 0 ? ", " : "") + std::string(PadButtonName(static_cast<PadButton>(b)));
  return names;
}

// Which fingers are down, so a touch can only move or end after it began.
using TouchesDown = std::map<int, int>;  // id → line it began on
// The words after the event's name.
using Args = std::span<const std::string_view>;

// `a[0]` is the name. The callers have already refused zero words and more than two, so `a[1]`
// exists past the first line. With the name alone, `press` keeps its default, Press::Tap.
std::string ParsePress(Args a, ScriptEvent& e, const char* example) {
  if (a.size() == 1) return "";
  if (a[1] == "down") e.press = Press::Down;
  else if (a[1] == "up") e.press = Press::Up;
  else return "after the name comes 'down', 'up' or nothing, for example '" + std::string(example) + "'";
  return "";
}

std::string ParseJoystick(Args a, ScriptEvent& e, TouchesDown&) {
  double x = 0, y = 0;
  // Each axis is checked by itself, so the corner 'joystick 1 1', of length 1.41, is accepted
  // here.
  if (a.size() != 2 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y) || std::fabs(x) > 1 || std::fabs(y) > 1)
    return "joystick takes two axes from -1 to 1, for example 'joystick 0.0 1.0'";
  e.kind = Kind::Joystick;
  e.axes = {static_cast<float>(x), static_cast<float>(y)};
  return "";
}

std::string ParseTap(Args a, ScriptEvent& e, TouchesDown&) {
  if (!a.empty()) return "tap takes nothing after it";
  e.kind = Kind::Tap;
  return "";
}

std::string ParseHold(Args a, ScriptEvent& e, TouchesDown&) {
  if (a.size() != 1 || (a[0] != "down" && a[0] != "up")) return "hold takes 'down' or 'up', for example 'hold down'";
  e.kind = a[0] == "down" ? Kind::HoldDown : Kind::HoldUp;
  return "";
}

std::string ParseTouch(Args a, ScriptEvent& e, TouchesDown& touchesDown) {
  const std::string usage = "touch takes an id, a phase and a pixel position, for example 'touch 1 began 640 360'";
  if (a.size() != 4) return usage;
  double x = 0, y = 0;
  if (!ParseId(a[0], e.touchId)) return "a touch id is a whole number of 0 or more; " + usage;
  static const std::pair<std::string_view, TouchPhase> kPhases[] = {
      {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended}, {"cancelled", TouchPhase::Cancelled}};
  bool known = false;
  for (auto [name, phase] : kPhases)
    if (a[1] == name) {
      e.phase = phase;
      known = true;
    }
  if (!known) return "unknown touch phase " + Quoted(a[1]) + "; phases are began, moved, stationary, ended, cancelled";
  if (!ParseDouble(a[2], x) || !ParseDouble(a[3], y) || x < 0 || y < 0)
    return "a touch position is two pixel coordinates of 0 or more; " + usage;
  e.kind = Kind::Touch;
  e.position = {static_cast<float>(x), static_cast<float>(y)};
  std::string id = std::to_string(e.touchId);
  auto down = touchesDown.find(e.touchId);
  if (e.phase == TouchPhase::Began) {
    if (down != touchesDown.end())
      return "touch " + id + " is already down since line " + std::to_string(down->second) + "; end it first with 'touch " + id + " ended X Y'";
    touchesDown[e.touchId] = e.line;
  } else {
    if (down == touchesDown.end()) return "touch " + id + " is not down; begin it first with 'touch " + id + " began X Y'";
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touchesDown.erase(down);
  }
  return "";
}

std::string ParseClick(Args a, ScriptEvent& e, TouchesDown&) {
  if (a.empty()) return "click takes a button's name, for example 'click Play'";
  e.kind = Kind::Click;
  // The rest of the line, so names with spaces work.
  e.name = std::string(a.front().data(), static_cast<std::size_t>(a.back().data() + a.back().size() - a.front().data()));
  return "";
}

std::string ParseKey(Args a, ScriptEvent& e, TouchesDown&) {
  if (a.empty() || a.size() > 2) return "key takes a key name and optionally 'down' or 'up', for example 'key Escape'";
  e.kind = Kind::Key;
  e.key = KeyByName(a[0]);
  if (e.key == Key::Unknown) return "unknown key " + Quoted(a[0]) + "; keys are " + AllKeyNames();
  return ParsePress(a, e, "key Right down");
}

std::string ParsePad(Args a, ScriptEvent& e, TouchesDown&) {
  if (a.empty() || a.size() > 2) return "pad takes a button name and optionally 'down' or 'up', for example 'pad A'";
  bool found = false;
  e.kind = Kind::Pad;
  e.button = PadButtonByName(a[0], &found);
  if (!found) return "unknown pad button " + Quoted(a[0]) + "; buttons are " + AllPadNames();
  return ParsePress(a, e, "pad B down");
}

std::string ParseWheel(Args a, ScriptEvent& e, TouchesDown&) {
  const char* usage = "wheel takes a pixel position and the notches turned, for example 'wheel 640 400 -2'";
  // Position and notches may be fractions; a negative position or more than 100 notches either way
  // is refused.
  double x = 0, y = 0, n = 0;
  if (a.size() != 3 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y) || !ParseDouble(a[2], n) || x < 0 || y < 0 ||
      std::fabs(n) > 100)
    return usage;
  e.kind = Kind::Wheel;
  e.position = {static_cast<float>(x), static_cast<float>(y)};
  e.notches = static_cast<float>(n);
  return "";
}

// Every event a line can name, in the order the messages list them.
struct Verb {
  std::string_view name;
  std::string (*parse)(Args, ScriptEvent&, TouchesDown&);  // fills the event; returns an error, or ""
};
// Both the lookup in ParseEvent and the list in the error messages come from this table, so a new
// event name needs one entry here to appear in both.
constexpr Verb kVerbs[] = {{"joystick", ParseJoystick}, {"tap", ParseTap},   {"hold", ParseHold}, {"touch", ParseTouch},
                           {"click", ParseClick},       {"key", ParseKey}, {"pad", ParsePad}, {"wheel", ParseWheel}};

const std::string& VerbNames() {
  static const std::string names = [] {
    std::string list;
    for (const Verb& v : kVerbs) list += (list.empty() ? "" : ", ") + std::string(v.name);
    return list;
  }();
  return names;
}

// Fills `e` from the words after the time.
std::string ParseEvent(const std::vector<std::string_view>& w, ScriptEvent& e, TouchesDown& touchesDown) {
  // The caller has made sure that `w` holds a time and a name; with just those two, subspan(2) is
  // an empty span. Names match exactly, including case.
  for (const Verb& verb : kVerbs)
    if (w[1] == verb.name) return verb.parse(Args(w).subspan(2), e, touchesDown);
  return "unknown event " + Quoted(w[1]) + "; events are " + VerbNames();
}

}  // namespace

InputScriptParse ParseInputScript(std::string_view text, const std::string& fileName) {
  InputScriptParse result;
  result.script.file = fileName;
  TouchesDown touchesDown;
  double previous = 0;
  int lineNumber = 0;
  std::size_t pos = 0;
  // `<=` lets an empty text or the end after a final newline pass through once as an empty line,
  // which is skipped. On the last line `pos` becomes size + 1, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    // Drops the events read so far, so a failed parse does not hand back half a script.
    auto fail = [&](const std::string& what) {
      result.error = Printable(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
      result.script.events.clear();
      return result;
    };
    ScriptEvent e;
    // Set before ParseEvent runs, because ParseTouch stores it as the line a finger went down on.
    e.line = lineNumber;
    if (!ParseDouble(w[0], e.time) || e.time < 0)
      return fail("a line starts with a time in seconds of 0 or more, for example '2.0 tap'; got " + Quoted(w[0]));
    // Equal times are allowed and keep their order in the file: 4.0 after 4.0 passes, 3.9 after
    // 4.0 does not.
    if (e.time < previous)
      return fail("time " + Printable(w[0]) + " comes before the previous event's; list events in time order");
    if (w.size() < 2) return fail("nothing after the time; events are " + VerbNames());
    if (std::string why = ParseEvent(w, e, touchesDown); !why.empty()) return fail(why);
    previous = e.time;
    result.script.events.push_back(std::move(e));
    if (end == text.size()) break;
  }
  return result;
}

InputScriptParse LoadInputScript(const std::string& path) {
  InputScriptParse result;
  auto refuse = [&](const std::string& what) {
    result.error = Printable(path) + ": " + what;
    return result;
  };
  // Not blocking: a named pipe is refused below rather than waited on.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refuse("cannot read the input script (" + std::string(std::strerror(errno)) + "; is the path right?)");
  struct stat info {};
  std::string text;
  // Failures from here on are collected in `error` instead of returned, so that the close below
  // runs on each path. The strerror text is taken before close, which may change errno.
  std::string error;
  // Asks about the open descriptor rather than the path, so the checks concern the same file that
  // is read.
  if (fstat(fd, &info) != 0) {
    error = std::string("cannot read the input script (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "is a directory, not an input script" : "is not a regular file; an input script is a text file";
  } else if (info.st_size > static_cast<off_t>(kMaxInputScriptBytes)) {
    error = "is " + std::to_string(info.st_size) + " bytes; an input script is at most " +
            std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
  } else {
    // Read no more than the limit even if the file grows meanwhile.
    char buf[65536];
    // The loop goes on while the text is at or below the limit, so one read past 4 MiB is enough
    // to show that the file grew; the text can overshoot by at most one 64 KiB buffer. A file of
    // exactly 4 MiB passes. A negative `n` is a failed read, zero the end of the file.
    ssize_t n = 0;
    while (text.size() <= kMaxInputScriptBytes && (n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    if (n < 0) error = std::string("cannot read the input script (") + std::strerror(errno) + ")";
    else if (text.size() > kMaxInputScriptBytes) error = "grew past " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB while it was read";
  }
  close(fd);
  if (!error.empty()) return refuse(error);
  return ParseInputScript(text, path);
}

}  // namespace pr
