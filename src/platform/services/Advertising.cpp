/*
 * Holds the process-wide ad service, availability flag and reel texts, making the sponsor reel
 * service on first use if none is set.
 */
#include "platform/services/Advertising.h"

#include "platform/services/SponsorReel.h"

namespace pr {
namespace {

std::unique_ptr<AdService>& Slot() {
  static std::unique_ptr<AdService> service;
  return service;
}
bool g_available = true;
ReelTexts g_texts;

}  // namespace

AdService& Advertising::Service() {
  if (!Slot()) Slot() = MakeSponsorReelService();
  return *Slot();
}

// Destroys the previous service, so references from Service() end here; null brings the reel back.
void Advertising::SetService(std::unique_ptr<AdService> service) { Slot() = std::move(service); }
void Advertising::SetAvailable(bool available) { g_available = available; }
bool Advertising::Available() { return g_available; }
void Advertising::SetTexts(ReelTexts texts) { g_texts = std::move(texts); }
const ReelTexts& Advertising::Texts() { return g_texts; }

}  // namespace pr
