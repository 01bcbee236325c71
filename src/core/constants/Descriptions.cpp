// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "core/constants/RewardItem.h"

DEFINE_DESCRIPTION(Ulmar::Korvex::RewardItem)
