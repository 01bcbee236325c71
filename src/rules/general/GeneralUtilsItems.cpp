/*
 * Answers the questions about items that other rules ask (whether the player holds enough, what a
 * thing is called, how rare it is), merges reward lines, and sends a banner tap or a short message
 * to the right screen. Ownership is read from the player passed in and rarity from the static data
 * pool, while names, translations and screens go through the current RulesClient. Nearly all
 * functions keep no state between calls, but the stacking of reward lists writes into the list it
 * is given. The helpers at the top serve the rarity lookups and the stacking.
 */
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/services/Browser.h"
#include "platform/storage/SettingsStore.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using RewardItem = GeneralUtils::RewardItem;

namespace {

// Treats an absent key and a key with a null record alike, throwing with the table's name and the
// id in the text. The returned reference points into the table's own record, so it must not
// outlive the pool.
template <class Table>
const auto& Record(const Table& table, std::string_view id, std::string_view tableName) {
  const auto* record = table.Find(std::string(id));
  if (!record || !*record) throw std::out_of_range("no " + std::string(tableName) + " record " + std::string(id));
  return **record;
}

// The two overloads let Stack run the same code on lists of values and on lists of shared
// pointers. For a shared pointer the second overload is the more specialized one and wins, so such
// an entry must not be null.
template <class T>
T& Line(T& line) {
  return line;
}
template <class T>
T& Line(std::shared_ptr<T>& line) {
  return *line;
}

// One entry per item id, in order of first appearance; the list's first entry of an id takes the amounts
// of the later ones in place.
template <class Entry>
std::vector<Entry> Stack(std::vector<Entry>& entries) {
  engine::OrderedMap<std::string, size_t> firstOf;
  for (size_t i = 0; i < entries.size(); ++i) {
    // try_emplace leaves an id that is already known at its first index, and that first entry
    // collects the amounts. A:1, B:2, A:3 gives A:4, B:2.
    auto [at, fresh] = firstOf.try_emplace(Line(entries[i]).itemId, i);
    if (!fresh) Line(entries[at->second]).amount += Line(entries[i]).amount;
  }
  std::vector<Entry> stacked;
  // The copy is taken after all amounts are summed. The input keeps its raised first entries and
  // its later duplicates, so stacking the same list again would count those duplicates twice.
  // Everything but the amount comes from the first entry of an id.
  for (const auto& [itemId, index] : firstOf) stacked.push_back(entries[index]);
  return stacked;
}

}  // namespace

// An item the player has no record of is never enough, not even for an amount of 0, and any type
// other than Item and Currency gives false. Holding exactly the amount is enough: 5 held against 5
// leaves 0, which passes.
bool GeneralUtils::HasEnoughItem(std::string_view itemId, PC::ItemType itemType, float amount,
                                 const PlayfabPlayer& player) {
  const std::string id(itemId);
  if (itemType == PC::ItemType::Item) {
    const auto* held = player.Inventories().Find(id);
    return held && *held && static_cast<float>((*held)->amount) - amount >= 0;
  }
  if (itemType == PC::ItemType::Currency) {
    const auto* held = player.Currencies().Find(id);
    return held && *held && static_cast<float>((*held)->amount) - amount >= 0;
  }
  return false;
}

// Reads the same two tables as HasEnoughItem. A missing record, a null record and a type without a
// table here all count as 0, so the caller can't tell them apart.
int64_t GeneralUtils::GetPlayerOwnItemAmount(std::string_view itemId, PC::ItemType itemType,
                                             const PlayfabPlayer& player) {
  const std::string id(itemId);
  if (itemType == PC::ItemType::Item) {
    const auto* held = player.Inventories().Find(id);
    return held && *held ? (*held)->amount : 0;
  }
  if (itemType == PC::ItemType::Currency) {
    const auto* held = player.Currencies().Find(id);
    return held && *held ? (*held)->amount : 0;
  }
  return 0;
}

std::string GeneralUtils::GetItemName(std::string_view itemId, PC::ItemType itemType) {
  // The client's own names: an item's is never hot-patched, a currency's and a character's may be.
  switch (itemType) {
    case PC::ItemType::Item:
    case PC::ItemType::Currency:
    case PC::ItemType::Character:
      return RulesClient::Current().GetNameByItemType(std::string(itemId), itemType);
    default:
      return {};
  }
}

// Throws std::out_of_range when a type that is looked up has no record in its table. Currency and
// Exp have a fixed rarity and read no table, and types not listed fall back to R.
PC::Rarity GeneralUtils::GetRarity(std::string_view itemId, PC::ItemType itemType, const Pool& pool) {
  switch (itemType) {
    case PC::ItemType::Item:
      // A character piece is an Item by type but takes the rarity of its character. This test has
      // to come before the inventory lookup, which would answer with the piece's own record
      // instead.
      if (CharacterUtils::IsCharacterPieceId(itemId)) {
        const std::string characterId = CharacterUtils::ConvertCharacterPieceIdToCharacterId(itemId);
        return Record(pool.StaticCharacters(), characterId, "character").rarity;
      }
      return Record(pool.StaticInventories(), itemId, "inventory").rarity;
    case PC::ItemType::Character:
      return Record(pool.StaticCharacters(), itemId, "character").rarity;
    case PC::ItemType::Currency:
    case PC::ItemType::Exp:
      return PC::Rarity::SSR;
    case PC::ItemType::Gear: {
      // Reward lines name a gear with its type ("GE1_2"); a plain gear id passes unchanged.
      const auto& rarities = Record(pool.StaticGears(), GearUtils::GetGearIdFromGearIdWithType(itemId), "gear").rarity;
      // A gear record holds a list of rarities and the first one stands for the gear. front() on
      // an empty list is undefined behaviour, hence the throw before it.
      if (rarities.empty()) throw std::out_of_range("gear " + std::string(itemId) + " has no rarity");
      return rarities.front();
    }
    case PC::ItemType::Mythos:
      return Record(pool.StaticMythoses(), itemId, "mythos").rarity;
    default:
      return PC::Rarity::R;
  }
}

// Differs from GetRarity in two ways: a character piece is rated by its own inventory record, and
// every type besides Character and Item, gears and mythoses included, counts as SSR without a
// lookup.
PC::Rarity GeneralUtils::GetRewardRarity(std::string_view itemId, PC::ItemType itemType, const Pool& pool) {
  switch (itemType) {
    case PC::ItemType::Character:
      return Record(pool.StaticCharacters(), itemId, "character").rarity;
    case PC::ItemType::Item:
      return Record(pool.StaticInventories(), itemId, "inventory").rarity;
    default:
      return PC::Rarity::SSR;
  }
}

std::vector<GeneralUtils::GachaResult> GeneralUtils::StackGachaResults(std::vector<GachaResult>& results) {
  return Stack(results);
}

std::vector<RewardItem> GeneralUtils::StackRewardItems(std::vector<RewardItem>& items) {
  return Stack(items);
}

// The returned pointers are the ones from the input, so the summed amounts show in both lists and
// for anyone else who holds those objects.
std::vector<std::shared_ptr<RewardItem>> GeneralUtils::StackRewardItems(
    std::vector<std::shared_ptr<RewardItem>>& items) {
  return Stack(items);
}

// Turns single gears into counted reward lines in order of first appearance. Two gears of id X
// with a Y between them give X with amount 2, then Y with amount 1. Null gears are left out.
std::vector<RewardItem> GeneralUtils::StackGears(const std::vector<std::shared_ptr<Gear>>& gears) {
  std::vector<RewardItem> lines;
  engine::OrderedMap<std::string, size_t> lineOf;
  for (const auto& gear : gears) {
    if (!gear) continue;
    // lines.size() is the index the new line will get, so it has to be read before the push_back
    // below.
    auto [at, fresh] = lineOf.try_emplace(gear->gearId, lines.size());
    if (!fresh) {
      ++lines[at->second].amount;
      continue;
    }
    RewardItem line;
    line.itemId = GearUtils::GetGearIdWithType(gear->gearId, gear->gearType);
    line.itemType = PC::ItemType::Gear;
    line.amount = 1;
    lines.push_back(std::move(line));
  }
  return lines;
}

void GeneralUtils::RedirectPage(std::string_view redirectTarget, std::string_view redirectValue, std::string_view) {
  RulesClient& client = RulesClient::Current();
  const std::string value(redirectValue);
  // The page names come from the enum's reflection data, so a page added to the enum is recognised
  // here without a second list of names. It still needs its own case in the switch to open
  // anything.
  const engine::EnumInfo& pages = *engine::reflect::OpsOf<BannerRedirectPage>().enumeration;
  // The target is compared with the page names letter for letter.
  std::optional<BannerRedirectPage> page;
  for (const auto& entry : pages.entries) {
    if (entry.name == redirectTarget) page = static_cast<BannerRedirectPage>(entry.value);
  }
  // A name that matches no page becomes None and ends in the default branch with the coming-soon
  // popup.
  switch (page.value_or(BannerRedirectPage::None)) {
    case BannerRedirectPage::Gacha:
      value.empty() ? client.ShowComingSoon() : client.ShowGacha(value);
      return;
    case BannerRedirectPage::Mission_MainMission:
      value.empty() ? client.ShowComingSoon() : client.ShowMission(value);
      return;
    case BannerRedirectPage::Mission_DungeonRun:
      value.empty() ? client.ShowComingSoon() : client.ShowDungeonRun(value);
      return;
    case BannerRedirectPage::Shop: {
      const size_t bar = value.find('|');
      // Accepts exactly one bar: "g1|s2" opens store s2 of group g1. Both "g1" and "g1|s2|x" are
      // logged and open the shop's default page, so a badly written banner still leads somewhere.
      if (bar != std::string::npos && value.find('|', bar + 1) == std::string::npos) {
        RedirectToShop(value.substr(0, bar), value.substr(bar + 1));
      } else {
        DebugUtils::Log("Format of redirectValue is wrong: " + value + ", should be groupId|storeId");
        client.ShowShop(std::nullopt, std::nullopt);
      }
      return;
    }
    case BannerRedirectPage::Discord:
    case BannerRedirectPage::CustomerFeedbackForm: {
      std::string address = value;
      // A value that is already an https address is used as it is. Anything else, an empty value
      // included, is replaced by the address kept in the settings store for that page, and if that
      // is empty too the coming-soon popup appears.
      if (!address.starts_with("https://")) {
        const bool discord = page == BannerRedirectPage::Discord;
        address = engine::SettingsStore::Shared().GetText(discord ? DiscordInviteSettingKey : FeedbackFormSettingKey);
      }
      if (address.empty()) {
        client.ShowComingSoon();
      } else {
        static_cast<void>(engine::Browser::Current().Open(address));
      }
      return;
    }
    case BannerRedirectPage::EventCatalog: {
      const Pool& pool = GameState::CurrentPool();
      // The key may belong to either of the two catalog tables. It is checked here so that a
      // banner for a catalog the current data lacks shows the popup instead of a catalog screen.
      if (pool.StaticEventCatalogLimits().contains(value) || pool.StaticEventCatalogNormals().contains(value)) {
        client.ShowEventCatalog(value);
      } else {
        client.ShowComingSoon();
      }
      return;
    }
    default:
      client.ShowComingSoon();
      return;
  }
}

// Both ids reach ShowShop as present values, even when they are empty strings. The default page is
// asked for with std::nullopt instead, as RedirectPage does.
void GeneralUtils::RedirectToShop(std::string groupId, std::string storeId) {
  RulesClient::Current().ShowShop(std::move(groupId), std::move(storeId));
}

void GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup(std::string_view currencyId) {
  RulesClient& client = RulesClient::Current();
  const std::string pattern = client.GetLocaleByTerm("Menu/CurrencyNotEnough_Text");
  const std::string name = client.GetNameByItemType(std::string(currencyId), PC::ItemType::Currency);
  // Without a translation there is no pattern to put the name into, so formatting is skipped and
  // the message is empty.
  client.ShowShortMessage(pattern.empty() ? std::string() : engine::Format(pattern, name));
}

void GeneralUtils::ShowResourceNotEnoughShortMessagePopup() {
  RulesClient& client = RulesClient::Current();
  client.ShowShortMessage(client.GetLocaleByTerm("Menu/ResourceNotEnough_Text"));
}

void GeneralUtils::ShowAtLeaseOneItemShortMessagePopup() {
  RulesClient& client = RulesClient::Current();
  client.ShowShortMessage(client.GetLocaleByTerm("Menu/AtLeaseOneItem_Text"));
}
