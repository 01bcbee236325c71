// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "core/player/PlayerData.h"

DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::PlayerData::ThirdPartyAuthInfo)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::PlayerData)
