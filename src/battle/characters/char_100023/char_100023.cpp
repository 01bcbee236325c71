#include "battle/characters/char_100023/char_100023.h"
