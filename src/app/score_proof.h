// What a replayed session proves: the best score each player reached in a
// game (demos left out) and the high-score entries made. Looked at once a
// tick by the runner's --verify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scores/high_scores.h"

namespace app {

class ScoreProof {
 public:
  void observe();
  // Compares the table as it is now with the one loaded at start-up.
  std::string report() const;

 private:
  struct Entry {
    std::string name;
    int32_t score;
    int place;  // 1 is the best
  };
  int32_t best_[2] = {0, 0};
  bool table_seen_ = false;
  HighScoreTable table_{};
};

}  // namespace app
