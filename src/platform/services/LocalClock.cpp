/*
 * Derives the local time from one shared pair, a local second and the unscaled game time that goes
 * with it, instead of asking the system on each call. Setting the start and restoring an anchor
 * both replace that pair, and Now adds the game time passed since. Format and Parse convert
 * between second counts and fixed-width text, counting each day as 86400 seconds.
 */
#include "platform/services/LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/time/Time.h"

namespace pr {
namespace {

LocalSeconds SystemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January 2024.
  auto days = sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                       day{static_cast<unsigned>(local.tm_mday)}};
  return days.time_since_epoch().count() * 86400LL + local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
}

struct Origin {
  LocalSeconds local = SystemLocalNow();
  double gameTime = 0;  // unscaled game seconds when `local` was read
};
Origin g_origin;

// Reads s[at] and s[at + 1] unchecked; Parse tests the length first.
bool TwoDigits(std::string_view s, std::size_t at, int& out) {
  if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  out = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

}  // namespace

LocalSeconds LocalClock::Now() {
  // Game time behind the origin counts as zero, so the clock never reads earlier than its start.
  // Started at 1000 when game time was 5.0, it reads 1002 at 7.9.
  double ran = Time::UnscaledNow() - g_origin.gameTime;
  return g_origin.local + static_cast<LocalSeconds>(std::floor(ran > 0 ? ran : 0));
}

void LocalClock::StartAt(LocalSeconds start) { g_origin = {start, Time::UnscaledNow()}; }

void LocalClock::StartAtSystemTime() { StartAt(SystemLocalNow()); }

LocalClock::Anchor LocalClock::CurrentAnchor() { return {g_origin.local, g_origin.gameTime}; }

void LocalClock::SetAnchor(Anchor anchor) { g_origin = {anchor.local, anchor.gameTime}; }

std::string LocalClock::Format(LocalSeconds time) {
  using namespace std::chrono;
  // Rounds towards the earlier day, because plain division would round negative times up. For -1
  // this gives day -1 and 86399 seconds into it, which is 1969-12-31 23:59:59.
  LocalSeconds days = time >= 0 ? time / 86400 : -((-time + 86399) / 86400);
  LocalSeconds inDay = time - days * 86400;
  year_month_day date{sys_days{std::chrono::days{days}}};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3600, inDay / 60 % 60,
                inDay % 60);
  return text;
}

std::optional<LocalSeconds> LocalClock::Parse(std::string_view s) {
  // YYYY-MM-DD HH:MM:SS, nothing more, nothing less.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  int hi = 0, lo = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (!TwoDigits(s, 0, hi) || !TwoDigits(s, 2, lo) || !TwoDigits(s, 5, mo) || !TwoDigits(s, 8, d) ||
      !TwoDigits(s, 11, h) || !TwoDigits(s, 14, mi) || !TwoDigits(s, 17, se))
    return std::nullopt;
  using namespace std::chrono;
  year_month_day date{year{hi * 100 + lo}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() rejects dates such as 30 February, which the digit checks let through.
  if (!date.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
  return sys_days{date}.time_since_epoch().count() * 86400LL + h * 3600LL + mi * 60LL + se;
}

}  // namespace pr
