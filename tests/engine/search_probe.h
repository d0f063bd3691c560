// The search's parts, opened for its own tests: an engine whose search internals are public.
#pragma once

#include "engine/engine.h"

namespace dedovid {

class SearchProbe : public Engine {
  public:
    using Engine::bestMove;
    using Engine::chooseWithinMargin;
    using Engine::hashBucket;
    using Engine::hashTable;
    using Engine::historyTable;
    using Engine::killerTable;
    using Engine::nodes;
    using Engine::probeHash;
    using Engine::recordHash;
    using Engine::searchClock;
    using Engine::searchFull;
    using Engine::searchRoot;
    using Engine::setBestMove;
    using Engine::stopRules;
};

}  // namespace dedovid
