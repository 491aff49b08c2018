/*
 * Collects each player's highest score outside demos, tick by tick, and takes a copy of the
 * high-score table once the file is open. report then lists the shown entries of the live table
 * that find no match in that copy.
 */
#include "app/score_proof.h"

#include <cstring>

#include "state/game_vars.h"

namespace app {
namespace {

std::string entry_name(const HighScoreTable& t, int i) {
  return std::string(t.names[i], strnlen(t.names[i], kHighScoreNameBytes));
}

}  // namespace

void ScoreProof::observe() {
  if (!game.demo_mode) {
    for (int p = 0; p < 2; ++p) {
      if (players[p].score > best_[p]) best_[p] = players[p].score;
    }
  }
  // The table as loaded (or made) at start-up; an entry of the final table
  // that was not in it is one made in this session.
  if (!table_seen_ && high_score_file_open) {
    // Taken only once, so later changes to the live table show up only in report.
    table_ = high_score_table;
    table_seen_ = true;
  }
}

std::string ScoreProof::report() const {
  const HighScoreTable& now = high_score_table;
  bool used[kHighScoreEntries] = {};
  std::vector<Entry> entries;
  for (int i = 0; table_seen_ && i < kShownHighScores; ++i) {
    bool old = false;
    // Each start-up entry can match at most one current entry. With one "ABC 500" before and two
    // now, one of the two is reported as new.
    for (int j = 0; j < kHighScoreEntries && !old; ++j) {
      if (!used[j] && table_.scores[j] == now.scores[i] &&
          std::memcmp(table_.names[j], now.names[i], kHighScoreNameBytes) == 0) {
        used[j] = old = true;
      }
    }
    if (!old) entries.push_back({entry_name(now, i), now.scores[i], i + 1});
  }
  std::string r = "best score: player 1 " + std::to_string(best_[0]) + ", player 2 " +
                  std::to_string(best_[1]) + "\n";
  if (entries.empty()) r += "high-score entries made: none\n";
  for (const Entry& e : entries) {
    r += "high-score entry: " + e.name + " " + std::to_string(e.score) + " (place " +
         std::to_string(e.place) + ")\n";
  }
  return r;
}

}  // namespace app
