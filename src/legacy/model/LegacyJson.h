// The first generation reads its replies by hand from parsed JSON trees, key by key: a missing number
// reads as 0 and a missing text as empty. Records take a tree node through this opaque handle, so that
// their headers need not include the JSON library.
#pragma once

namespace legacy {
struct JsonNode;
}
