#pragma once

class TLcfMapTree;

namespace demo {

// The demo's map tree: the root, the town with the elder's house below it, the plains with
// their forest area and the cave; each node's music, backdrop, permissions and encounters; and
// where a new game puts the party and the three vehicles.
void fillMapTree(TLcfMapTree& tree);

} // namespace demo
