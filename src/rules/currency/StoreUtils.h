// The in-app purchase products that the store tables sell, and the name shown for a store item.
#pragma once

#include <string>
#include <vector>

#include "core/static_data/ShopStaticData.h"
#include "rules/general/GameState.h"

class StoreUtils {
 public:
  using StoreItem = Ulmar::Korvex::StaticData::StoreStaticData::Item;

  // Every package id of every store that a shop schedule names, in schedule and list order (repeats kept).
  static std::vector<std::string> GetAllIAPPackageIdsFromStoreStaticData(
      const GameState::Pool& pool = GameState::CurrentPool());
  static std::string GetStoreItemName(const StoreItem& item);
};
