// The work file of finished analyses, so that a stopped or staged build resumes where it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "tools/book/position_analyser.h"

namespace dedovid {

// The full 96-bit signature of a position, side to move included.
struct Signature {
    uint32_t key;
    uint32_t lockA;
    uint32_t lockB;

    static Signature of(const Position& position) {
        return Signature{position.posKey.key, position.posKey.lockA, position.posKey.lockB};
    }
    bool operator<(const Signature& other) const {
        return std::tie(lockB, lockA, key) < std::tie(other.lockB, other.lockA, other.key);
    }
    bool operator==(const Signature& other) const {
        return key == other.key && lockA == other.lockA && lockB == other.lockB;
    }
};

// What an analysis was asked for; results are reused only for the same request.
struct AnalysisRequest {
    Signature signature;
    int depth;
    int window;

    bool operator<(const AnalysisRequest& other) const {
        return std::tie(signature, depth, window) <
               std::tie(other.signature, other.depth, other.window);
    }
};

// One line per analysis, appended as soon as it is done; a torn last line (a killed run) is
// ignored when the file is read back. Safe to use from several threads.
class AnalysisStore {
  public:
    AnalysisStore() = default;
    ~AnalysisStore();
    AnalysisStore(const AnalysisStore&) = delete;
    AnalysisStore& operator=(const AnalysisStore&) = delete;

    // Reads the file's analyses and opens it for appending; false (with a message) on failure.
    bool open(const std::string& path, std::string& error);
    bool find(const AnalysisRequest& request, PositionAnalysis& out) const;
    void add(const AnalysisRequest& request, const PositionAnalysis& analysis);
    size_t size() const;

  private:
    mutable std::mutex mutex;
    std::map<AnalysisRequest, PositionAnalysis> analyses;
    std::FILE* file = nullptr;
};

}  // namespace dedovid
