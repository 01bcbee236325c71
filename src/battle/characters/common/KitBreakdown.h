// The value-term damage of a skill with the framework's breakdown line of each term written on the hit's
// record, for the kits whose own damage step replaces the framework's.
#pragma once

class CharacterUnitBase;
class QvActiveSkill;
class QvDamageData;

namespace kit {
float TermDamage(QvActiveSkill& skill, CharacterUnitBase* target, QvDamageData& record);
}  // namespace kit
