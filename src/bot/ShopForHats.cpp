/*
 * Picks one button per call for a hat shop visit. Enter notes the money and clears the last
 * visit's choice; NextClick then settles on a target, steps to it and acts once. Without Enter, a
 * finished visit's done_ would answer Back at once.
 */
#include "bot/ShopForHats.h"

#include "core/SavedKeys.h"
#include "meta/ShopUI.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"

namespace pr::bot {
namespace {

bool Owned(int hat) { return Prefs::GetInt(keys::Item(hat)) == 1; }

// The cheapest hat not owned that leaves the reserve, or the first one owned when none is worn.
int Target(const ShopUI& shop) {
  const long long money = Prefs::GetInt(keys::Money);
  int best = -1;
  for (int h = 0; h < shop.count() && h < static_cast<int>(shop.itemsPrice.size()); ++h) {
    const int price = shop.itemsPrice[static_cast<std::size_t>(h)];
    // With 500 saved, a price of 200 just passes and 201 fails; equal prices keep the lower index.
    if (!Owned(h) && money - price >= ShopForHats::kReserve &&
        (best < 0 || price < shop.itemsPrice[static_cast<std::size_t>(best)]))
      best = h;
  }
  if (best >= 0) return best;
  const int worn = Prefs::GetInt(keys::CurItem);
  if (worn >= 0 && worn < shop.count() && Owned(worn)) return -1;
  for (int h = 0; h < shop.count(); ++h)
    if (Owned(h)) return h;
  return -1;
}

}  // namespace

// The mark is taken on arrival, before buying: after arriving with 900 and spending 400, the next
// visit waits for more than 900.
bool ShopForHats::WorthAVisit(long long money) const { return !moneyAtLastVisit_ || money > *moneyAtLastVisit_; }

void ShopForHats::Enter() {
  moneyAtLastVisit_ = Prefs::GetInt(keys::Money);
  target_ = -1;
  done_ = false;
}

std::string ShopForHats::NextClick() {
  const ShopUI* shop = FindObjectOfType<ShopUI>();
  if (!shop || done_) return "Back";
  // Kept for the whole visit, so the stepping below has a fixed aim.
  if (target_ < 0) target_ = Target(*shop);
  if (target_ < 0) {
    done_ = true;
    return "Back";
  }
  if (shop->i != target_) return "NextHat";
  done_ = true;  // one purchase or one hat put on per visit
  if (!Owned(target_)) return "Buy";
  return Prefs::GetInt(keys::CurItem) == target_ ? "Back" : "Equip";
}

}  // namespace pr::bot
