// The game's data model: constants, the static tables and their pool, the player's records and state,
// and the character models. Include this for all of it, or the single headers for less.
//
// Where the names live:
//   Ulmar::Korvex                 PlayfabConstants (with every enumeration), RewardItem, GameDataRoot
//   Ulmar::Korvex::StaticData     the static records and PlayfabStaticDataPool
//   Ulmar::Korvex::PlayfabPlayer  the player records (Character, Gear, Team, ...) and the PlayerData message
//   global                        PlayfabPlayer (the player state), QvRequirementItemData, QvGameDataManager,
//                                 CharacterMythos, IModifier and its sub-interfaces, the Ex helpers
//   Data                          CharacterBaseData, CharacterData
// The player state is the global class ::PlayfabPlayer; inside namespace Ulmar::Korvex the bare name
// PlayfabPlayer means the namespace of the records.
#pragma once

#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterData.h"
#include "core/character/CharacterMythos.h"
#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayerData.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
