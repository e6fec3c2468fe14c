/*
 * Starts another run straight from the results. Update keeps the button and its line in step with
 * CanPay, and Begin makes the payment. Begin must close the old run in the ledger with the balance
 * before the fee, then take the fee, record the new run and load the match.
 */
#include "meta/PlayAgain.h"

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "core/TimeText.h"
#include "meta/RunLedger.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"

namespace pr {
namespace {

// Replaces the first marker only; a text without it comes back unchanged.
std::string Replace(std::string text, std::string_view marker, const std::string& with) {
  if (std::size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
  return text;
}

}  // namespace

int PlayAgain::Fee() { return UIMainMenu::FeeFor(UIMainMenu::speed, UIMainMenu::energy, UIMainMenu::photo); }

bool PlayAgain::CanPay() { return PrisonBar::paid && static_cast<long long>(Prefs::GetInt(keys::Money)) >= Fee(); }

bool PlayAgain::Begin() {
  // `started_` stops a second press from paying again before the scene changes.
  if (started_ || !CanPay()) return false;
  started_ = true;
  const long long money = Prefs::GetInt(keys::Money);
  const int fee = Fee();
  // The run just played is over as the menu would see it; the next one starts as it would start.
  RunLedger::MenuShown(money, EnemyCount::runOver);
  // Cleared before RunStarted, which copies the booster flags into the new run's entry.
  UIMainMenu::coat = false;
  Analytics::CustomEvent("runBoosters",
                         {{"photo", UIMainMenu::photo}, {"energy", UIMainMenu::energy}, {"speed", UIMainMenu::speed}});
  const long long left = money - fee;
  // CanPay has made sure that the fee does not exceed the balance.
  Prefs::SetInt(keys::Money, static_cast<int>(left));
  RunLedger::RunStarted(fee, left, true);
  PrisonBar::dailyTimeUncounted = true;
  Scenes::Load("FootballLvl");
  return true;
}

void PlayAgain::Update() {
  const bool can = CanPay() && !started_;
  if (Button* b = button.get()) b->interactable = can;
  Text* t = reason.get();
  if (!t) return;
  const std::string lang = Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en";
  const std::string fee = MoneyText(Fee());
  std::string line = can ? Replace(Diction::TextIn(lang, "resAgainFee"), "{0}", fee)
                         : Replace(Replace(Diction::TextIn(lang, "resAgainShort"), "{0}", fee), "{1}",
                                   MoneyText(Prefs::GetInt(keys::Money)));
  // Written only when the line differs, as this runs every frame.
  if (t->text != line) t->text = std::move(line);
}

}  // namespace pr
