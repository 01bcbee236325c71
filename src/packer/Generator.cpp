/*
 * Builds the generator list on first call, ready for start-up registrations.
 */
#include "packer/Generator.h"

namespace packer {

std::vector<Generator>& Generators() {
  static std::vector<Generator> generators;
  return generators;
}

}  // namespace packer
