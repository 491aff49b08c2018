# Sourced by the window checks that record a session (scripts/
# window_session_check.sh, scripts/ci/50-windows.sh); the caller defines
# keys() (each key pressed and released, a pause after each).

# start_game_and_score RUNNER RECORDING: from the attract cycle, opens the
# menu and starts a one-player game, then hops (down-right and back up-left,
# between the top two rows) until RUNNER, replaying RECORDING so far (it is
# written as the game goes), proves points were scored, so a slow machine only
# makes the session longer. Fails when no points came of 60 rounds of hops.
start_game_and_score() {
  # The menu drops keys until it is drawn: F1 again and again starts the game
  # as soon as it can (in play, F1 does nothing). The level's introduction
  # (about 9 s) runs before the first hop counts.
  keys Return F1 F1 F1 F1 F1 F1
  local round
  for round in $(seq 60); do
    keys m a
    if [ $((round % 4)) -eq 0 ] &&
      "$1" --verify "$2" 2>/dev/null | grep -qE '^best score: player 1 [1-9]'; then
      return 0
    fi
  done
  return 1
}
