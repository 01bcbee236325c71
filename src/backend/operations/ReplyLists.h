// What the operations share in reading a reply.
#pragma once

namespace Ulmar::Korvex {

// A reply's optional list that came, with at least one entry.
template <class List>
bool Present(const List& list) {
  return list && !list->empty();
}

}  // namespace Ulmar::Korvex
