// The work file of finished analyses, so that a stopped or staged build resumes where it was.
#include "tools/book/analysis_store.h"

#include <fstream>
#include <sstream>

namespace dedovid {

namespace {

// "key lockA lockB depth window legal bestMove bestScore count move score ..." ending in "end".
bool parseLine(const std::string& line, AnalysisRequest& request, PositionAnalysis& analysis) {
    // Reading stops at the first field that is missing or not a number, so an empty line or one
    // cut short returns false. The outputs may be half filled by then and count only when true is
    // returned.
    std::istringstream in(line);
    size_t count = 0;
    if (!(in >> request.signature.key >> request.signature.lockA >> request.signature.lockB >>
          request.depth >> request.window >> analysis.legalMoves >> analysis.bestMove >>
          analysis.bestScore >> count)) {
        return false;
    }
    // Checked before the resize, so that a damaged count cannot ask for a huge allocation.
    if (count > MOVE_LIST_CAPACITY) return false;
    analysis.candidates.resize(count);
    for (MoveScore& candidate : analysis.candidates) {
        if (!(in >> candidate.move >> candidate.score)) return false;
    }
    // The closing word tells a whole line from one cut inside its last score: 125 cut to 12 still
    // reads as a number, but no "end" follows it.
    std::string end;
    return (in >> end) && end == "end";
}

}  // namespace

AnalysisStore::~AnalysisStore() {
    if (file != nullptr) std::fclose(file);
}

bool AnalysisStore::open(const std::string& path, std::string& error) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        AnalysisRequest request;
        PositionAnalysis analysis;
        // A later line for the same request replaces an earlier one, so add() can append a newer
        // result without rewriting the file.
        if (parseLine(line, request, analysis)) analyses[request] = analysis;
    }
    in.close();
    file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        error = "cannot write " + path;
        return false;
    }
    // A torn line from a killed run must not swallow the next one.
    std::fputc('\n', file);
    std::fflush(file);
    return true;
}

bool AnalysisStore::find(const AnalysisRequest& request, PositionAnalysis& out) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = analyses.find(request);
    if (found == analyses.end()) return false;
    out = found->second;
    return true;
}

void AnalysisStore::add(const AnalysisRequest& request, const PositionAnalysis& analysis) {
    // The text is built before the lock is taken, so threads wait only for the map and the file
    // write.
    std::ostringstream line;
    line << request.signature.key << ' ' << request.signature.lockA << ' '
         << request.signature.lockB << ' ' << request.depth << ' ' << request.window << ' '
         << analysis.legalMoves << ' ' << analysis.bestMove << ' ' << analysis.bestScore << ' '
         << analysis.candidates.size();
    for (const MoveScore& candidate : analysis.candidates) {
        line << ' ' << candidate.move << ' ' << candidate.score;
    }
    line << " end\n";
    std::lock_guard<std::mutex> lock(mutex);
    analyses[request] = analysis;
    if (file != nullptr) {
        std::fputs(line.str().c_str(), file);
        // Flushed for each analysis, so that a killed run does not lose finished ones still in the
        // stream's buffer.
        std::fflush(file);
    }
}

size_t AnalysisStore::size() const {
    std::lock_guard<std::mutex> lock(mutex);
    return analyses.size();
}

}  // namespace dedovid
