#pragma once
// The autoplay bot in the hat shop, between runs: it buys the cheapest hat it does not own when
// that leaves enough for the next runs' entry fees, and wears one if it owns any, through the
// same clicks a person makes; then it goes back to the menu.
#include <optional>
#include <string>

namespace pr::bot {

class ShopForHats {
 public:
  /// Money kept back for the entry fees of the next runs.
  static constexpr int kReserve = 300;

  /// In the menu: whether a visit to the shop is worth it with `money` saved (it has grown since
  /// the last visit, which found nothing to buy or wear).
  bool WorthAVisit(long long money) const;
  /// A new shop visit starts.
  void Enter();
  /// One decision in the shop: the button to click next, or "Back" when done.
  std::string NextClick();

 private:
  std::optional<long long> moneyAtLastVisit_;
  int target_ = -1;
  bool done_ = false;
};

}  // namespace pr::bot
