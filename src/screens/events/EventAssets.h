// The authored assets of the events (a catalogue entry's look, an event dungeon's lobby entry), read the same way
// by every screen that shows them.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "app/assets/AssetManager.h"
#include "platform/assets/Assets.h"
#include "platform/async/Task.h"
#include "platform/reflect/Json.h"
#include "rules/general/DebugUtils.h"

// An event asset: through the asset manager's getter in the game, else straight from the content at
// `contentPath`; none when it is missing or cannot be read (logged under `tag`, naming `kind` and `id`).
template <typename Asset>
engine::Task<std::optional<Asset>> LoadEventAsset(
    engine::Task<std::optional<std::string>> (AssetManager::*get)(std::string), std::string id, std::string contentPath,
    std::string kind, std::string tag) {
  std::optional<std::string> text;
  if (AssetManager* assets = AssetManager::Instance()) {
    text = co_await (assets->*get)(id);
  } else {
    text = engine::Assets::Main().Read(contentPath);
  }
  if (!text) co_return std::nullopt;
  try {
    co_return engine::FromJson<Asset>(*text);
  } catch (const std::exception& error) {
    DebugUtils::Log(kind + " " + id + " cannot be read: " + error.what(), tag);
    co_return std::nullopt;
  }
}
