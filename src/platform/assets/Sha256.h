// The SHA-256 digest of some bytes, as 64 lower-case hex digits: how bundles are named and checked.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
