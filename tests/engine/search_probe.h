// The search's parts, opened for its own tests: an engine whose search internals are public, and
// a collector of the reports its iterations send.
#pragma once

#include <vector>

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

// Collects the reports of every finished iteration.
struct Reports {
    std::vector<IterationReport> list;
    static void add(void* context, const IterationReport& report) {
        static_cast<Reports*>(context)->list.push_back(report);
    }
    // Limits without the book that report here.
    SearchLimits limits() {
        SearchLimits limits;
        limits.useBook = false;
        limits.onIteration = &Reports::add;
        limits.context = this;
        return limits;
    }
};

}  // namespace dedovid
