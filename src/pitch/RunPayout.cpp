/*
 * Prices a finished run and formats its result lines. FromPointCounter copies the global tally,
 * and Compute works from that copy alone. Amounts are summed in 64 bits and narrowed by ClampToInt
 * only when stored, so a large tally is held at int's limit.
 */
#include "pitch/RunPayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/PointCounter.h"

namespace pr {
namespace {

std::string TwoDigits(long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", value);
  return text;
}

std::string Dollars(long long value) { return std::to_string(value) + "$"; }

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// NaN and infinity count as 0, because converting them to an integer is undefined.
long long Whole(double value) { return std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0; }

}  // namespace

RunTallyAtEnd RunTallyAtEnd::FromPointCounter() {
  RunTallyAtEnd t;
  t.goals = PointCounter::goals;
  t.kills = PointCounter::kills;
  t.flagtime = PointCounter::flagtime;
  t.stars = PointCounter::stars;
  t.cones = PointCounter::cones;
  t.health_bonus = PointCounter::health_bonus;
  t.speed_bonus = PointCounter::speed_bonus;
  t.fireworks = PointCounter::fireworks;
  t.bonusMoney = PointCounter::bonusMoney;
  return t;
}

// Widens before adding; adding as int could overflow before the clamp sees the sum.
int SaturatingAdd(int a, std::int64_t b) { return ClampToInt(static_cast<std::int64_t>(a) + b); }

RunPayout RunPayout::Compute(float minutes, float seconds, const RunTallyAtEnd& tally) {
  RunPayout p;
  std::int64_t time = Whole(seconds) + Whole(static_cast<double>(minutes) * 60);
  // The first goal also brings the flat 100: no goals pay 0, one pays 120, three pay 160.
  std::int64_t goalPay = tally.goals >= 1 ? 100 + 20 * static_cast<std::int64_t>(tally.goals) : 0;
  // Splits the carried time into clock minutes and seconds, with whole hours dropped. 95.5 seconds
  // give 1 and 35, shown as 01:35 and paid 180 + 105 = 285, which is 3 a second.
  long long fm = Whole(static_cast<double>(tally.flagtime) / 60) % 60;
  long long fs = Whole(std::fmod(static_cast<double>(tally.flagtime), 60.0));
  std::int64_t flagPay = 180 * fm + 3 * fs;
  std::int64_t starPay = 10 * static_cast<std::int64_t>(tally.stars);

  std::int64_t income = time;
  income += goalPay;
  income += tally.kills;
  income += flagPay;
  income += starPay;
  income += tally.cones;
  // The health, speed and firework counts are only displayed; bonusMoney is what adds to the
  // income.
  income += tally.bonusMoney;

  p.timePay = ClampToInt(time);
  p.flag_money = ClampToInt(flagPay);
  p.money_income = ClampToInt(income);
  // The order is fixed by the list in the header. The last line prints the clamped total, so the
  // text matches money_income.
  p.lines = {
      TwoDigits(Whole(minutes)) + ":" + TwoDigits(Whole(seconds)),
      Dollars(time),
      std::to_string(tally.goals),
      Dollars(goalPay),
      std::to_string(tally.kills),
      Dollars(tally.kills),
      TwoDigits(fm) + ":" + TwoDigits(fs),
      Dollars(flagPay),
      std::to_string(tally.stars),
      Dollars(starPay),
      std::to_string(tally.cones),
      Dollars(tally.cones),
      std::to_string(tally.health_bonus) + "/" + std::to_string(tally.speed_bonus) + "/" + std::to_string(tally.fireworks),
      Dollars(tally.bonusMoney),
      Dollars(p.money_income),
  };
  return p;
}

}  // namespace pr
