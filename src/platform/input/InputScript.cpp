#include "platform/input/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace pr {
namespace {

using Kind = ScriptEvent::Kind;
using Press = ScriptEvent::Press;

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

bool ParseDouble(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseId(std::string_view text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

std::string AllKeyNames() {
  std::string names;
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) names += (k > 1 ? ", " : "") + std::string(KeyName(static_cast<Key>(k)));
  return names;
}

std::string AllPadNames() {
  std::string names;
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    names += (b > 0 ? ", " : "") + std::string(PadButtonName(static_cast<PadButton>(b)));
  return names;
}

class LineParser {
 public:
  explicit LineParser(std::map<int, int>& touchesDown) : touchesDown_(touchesDown) {}

  /// Fills `e` from the words after the time; returns an error or "".
  std::string Parse(const std::vector<std::string_view>& w, ScriptEvent& e) {
    std::string_view what = w[1];
    std::size_t args = w.size() - 2;
    if (what == "joystick") {
      double x = 0, y = 0;
      if (args != 2 || !ParseDouble(w[2], x) || !ParseDouble(w[3], y) || std::fabs(x) > 1 || std::fabs(y) > 1)
        return "joystick takes two axes from -1 to 1, for example 'joystick 0.0 1.0'";
      e.kind = Kind::Joystick;
      e.axes = {static_cast<float>(x), static_cast<float>(y)};
      return "";
    }
    if (what == "tap") {
      if (args != 0) return "tap takes nothing after it";
      e.kind = Kind::Tap;
      return "";
    }
    if (what == "hold") {
      if (args != 1 || (w[2] != "down" && w[2] != "up")) return "hold takes 'down' or 'up', for example 'hold down'";
      e.kind = w[2] == "down" ? Kind::HoldDown : Kind::HoldUp;
      return "";
    }
    if (what == "touch") return ParseTouch(w, e);
    if (what == "click") {
      if (args == 0) return "click takes a button's name, for example 'click Play'";
      e.kind = Kind::Click;
      // The rest of the line, so names with spaces work.
      e.name = std::string(w[2].data(), static_cast<std::size_t>(w.back().data() + w.back().size() - w[2].data()));
      return "";
    }
    if (what == "key") {
      if (args < 1 || args > 2) return "key takes a key name and optionally 'down' or 'up', for example 'key Escape'";
      e.kind = Kind::Key;
      e.key = KeyByName(w[2]);
      if (e.key == Key::Unknown) return "unknown key '" + std::string(w[2]) + "'; keys are " + AllKeyNames();
      return ParsePress(w, e, "key Right down");
    }
    if (what == "pad") {
      if (args < 1 || args > 2) return "pad takes a button name and optionally 'down' or 'up', for example 'pad A'";
      bool found = false;
      e.kind = Kind::Pad;
      e.button = PadButtonByName(w[2], &found);
      if (!found) return "unknown pad button '" + std::string(w[2]) + "'; buttons are " + AllPadNames();
      return ParsePress(w, e, "pad B down");
    }
    return "unknown event '" + std::string(what) + "'; events are joystick, tap, hold, touch, click, key, pad";
  }

 private:
  static std::string ParsePress(const std::vector<std::string_view>& w, ScriptEvent& e, const char* example) {
    if (w.size() == 3) return "";
    if (w[3] == "down") e.press = Press::Down;
    else if (w[3] == "up") e.press = Press::Up;
    else return "after the name comes 'down', 'up' or nothing, for example '" + std::string(example) + "'";
    return "";
  }

  std::string ParseTouch(const std::vector<std::string_view>& w, ScriptEvent& e) {
    const std::string usage = "touch takes an id, a phase and a pixel position, for example 'touch 1 began 640 360'";
    if (w.size() != 6) return usage;
    double x = 0, y = 0;
    if (!ParseId(w[2], e.touchId)) return "a touch id is a whole number of 0 or more; " + usage;
    static const std::pair<std::string_view, TouchPhase> kPhases[] = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"cancelled", TouchPhase::Cancelled}};
    bool known = false;
    for (auto [name, phase] : kPhases)
      if (w[3] == name) {
        e.phase = phase;
        known = true;
      }
    if (!known) return "unknown touch phase '" + std::string(w[3]) + "'; phases are began, moved, stationary, ended, cancelled";
    if (!ParseDouble(w[4], x) || !ParseDouble(w[5], y) || x < 0 || y < 0)
      return "a touch position is two pixel coordinates of 0 or more; " + usage;
    e.kind = Kind::Touch;
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    std::string id = std::to_string(e.touchId);
    auto down = touchesDown_.find(e.touchId);
    if (e.phase == TouchPhase::Began) {
      if (down != touchesDown_.end())
        return "touch " + id + " is already down since line " + std::to_string(down->second) + "; end it first with 'touch " + id + " ended X Y'";
      touchesDown_[e.touchId] = e.line;
    } else {
      if (down == touchesDown_.end()) return "touch " + id + " is not down; begin it first with 'touch " + id + " began X Y'";
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touchesDown_.erase(down);
    }
    return "";
  }

  std::map<int, int>& touchesDown_;  // id → line it began on
};

}  // namespace

InputScriptParse ParseInputScript(std::string_view text, const std::string& fileName) {
  InputScriptParse result;
  result.script.file = fileName;
  std::map<int, int> touchesDown;
  LineParser parser(touchesDown);
  double previous = 0;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      result.error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
      result.script.events.clear();
      return result;
    };
    ScriptEvent e;
    e.line = lineNumber;
    if (!ParseDouble(w[0], e.time) || e.time < 0)
      return fail("a line starts with a time in seconds of 0 or more, for example '2.0 tap'; got '" + std::string(w[0]) + "'");
    if (e.time < previous)
      return fail("time " + std::string(w[0]) + " comes before the previous event's; list events in time order");
    if (w.size() < 2) return fail("nothing after the time; events are joystick, tap, hold, touch, click, key, pad");
    if (std::string why = parser.Parse(w, e); !why.empty()) return fail(why);
    previous = e.time;
    result.script.events.push_back(std::move(e));
    if (end == text.size()) break;
  }
  return result;
}

InputScriptParse LoadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputScriptParse result;
    result.error = path + ": cannot read the input script (is the path right?)";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str(), path);
}

}  // namespace pr
