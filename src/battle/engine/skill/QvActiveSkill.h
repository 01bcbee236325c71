// The skill bases live under battle/skills/; this path stays for code written against it.
#pragma once

#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
