#!/usr/bin/env bash
# Pictures of the game by its screenshot mode, each on a fresh store: every sample level in play
# (levels/<id>.png) and every page the scripted finger can reach (pages/<page>.png).
#   scripts/screenshots.sh [-j JOBS] [--assets DIR] KNOTWISE OUT [NAME]...
#   scripts/screenshots.sh [--assets DIR] --list
# NAMEs (levels/Level_001, pages/UIPageWin) pick some; without any, all are taken. A picture that
# cannot be taken is named with the end of its run's output, and the script fails.
set -euo pipefail

jobs=1
assets="$(cd "$(dirname "$0")/.." && pwd)/assets"
list=0
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    --assets) assets="$2"; shift 2 ;;
    --list) list=1; shift ;;
    *) break ;;
  esac
done

# Each: the name, the frames before the picture, the flags. A fresh store opens on the daily
# gift; its claim button leaves the home page, from which the other popups open. The boot takes
# about 500 frames, a level's loading page about 200 more.
pages=(
  "pages/UIPageLoading|100|"
  "pages/UIPageDailyGift|600|"
  "pages/UIPageHome|800|--tap ClaimButton"
  "pages/UIPageCurrencyEffect|575|--tap ClaimButton"
  "pages/UIPageSetting|800|--tap ClaimButton --tap Setting"
  "pages/UIPageGift|800|--tap ClaimButton --tap Gift"
  "pages/UIPageLevelChest|800|--tap ClaimButton --tap LevelChest"
  "pages/UIPageStarChest|800|--tap ClaimButton --tap StarChest"
  "pages/UIPageUnlockLevel|800|--tap ClaimButton --tap UnlockAll"
  "pages/UIPageUnlockSingleLevel|800|--tap ClaimButton --tap Cell1"
  "pages/UIPageDailyQuest|800|--tap ClaimButton --tap DailyQuest"
  "pages/UIPageCheat|800|--debug --tap ClaimButton"
  "pages/UIPageRate|860|--debug --tap ClaimButton --tap DebugRate"
  "pages/UIPageRewardGift|860|--debug --tap ClaimButton --tap DebugGift"
  "pages/UIPageLevelLoading|545|--level Level_001"
  "pages/UIPageGameplay|700|--level Level_001"
  "pages/UIPageWin|800|--level Level_001 --solve"
  "pages/UIPagePause|700|--level Level_001 --tap BackButton"
  "pages/UIPageSkip|700|--level Level_001 --tap SkipButton"
  "pages/UIPageSelectHintOrAnswer|700|--level Level_001 --tap HintButton"
  "pages/UIPageHint|1200|--level Level_001 --tap HintButton --tap HintChoice"
  "pages/UIPageAnswer|1200|--level Level_001 --tap HintButton --tap AnswerChoice"
  "pages/UIPageTimeUp|3400|--level Level_002"
  "pages/UIPageLose|3500|--level Level_002 --tap Reject"
)

entries=()
for file in "$assets"/levels/*.level.json; do
  id="$(basename "$file" .level.json)"
  entries+=("levels/$id|700|--level $id")
done
entries+=("${pages[@]}")

if [ "$list" = 1 ]; then
  for e in "${entries[@]}"; do echo "${e%%|*}"; done
  exit 0
fi
if [ $# -lt 2 ]; then
  sed -n '3,6p' "$0" >&2
  exit 2
fi
exe="$1"
out="$2"
shift 2

chosen=()
if [ $# -eq 0 ]; then
  chosen=("${entries[@]}")
else
  for name in "$@"; do
    found=""
    for e in "${entries[@]}"; do
      if [ "${e%%|*}" = "$name" ]; then found="$e"; fi
    done
    if [ -z "$found" ]; then
      echo "screenshots: no picture named $name (--list names them)" >&2
      exit 2
    fi
    chosen+=("$found")
  done
fi

mkdir -p "$out/levels" "$out/pages" "$out/runs"

# One picture: its store, output and layout under runs/, the picture where its name says.
take() {
  local exe="$1" out="$2" assets="$3" entry="$4"
  local name="${entry%%|*}" rest="${entry#*|}"
  local frames="${rest%%|*}" flags="${rest#*|}"
  local run="$out/runs/${name//\//_}"
  rm -f "$run".db*
  # shellcheck disable=SC2086  # the flags are words
  if ! "$exe" --screenshot "$out/$name.png" --layout "$run.json" --frames "$frames" \
      --prefs "$run.db" --assets "$assets" $flags >"$run.txt" 2>&1; then
    echo "screenshots: $name failed:" >&2
    tail -n 5 "$run.txt" >&2
    return 1
  fi
  echo "$out/$name.png"
}
export -f take

printf '%s\0' "${chosen[@]}" | xargs -0 -P "$jobs" -I{} bash -c 'take "$@"' _ "$exe" "$out" "$assets" {}
