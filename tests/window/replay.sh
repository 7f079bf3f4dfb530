#!/usr/bin/env bash
# Records a scripted session in the window on a virtual display (replay.paw, from a store that
# holds some progress already), then replays the recording headless: it must reach the digest it
# ends with. A recording with a broken line must be refused (exit 2).
# usage: replay.sh PAWHOUSE OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
player="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
mkdir -p "$out"
cd "$out"
rm -f store.db store.db.settings session.paw broken.paw free.paw free.bmp
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# The player's progress before the session: the replay must start from it, not from nothing.
printf 'set Checker 1\nset TotalCash 40\nframes 1\n' | "$player" --headless --script - --store store.db --fresh-store >/dev/null
xvfb-run -a -s "-screen 0 1280x720x24" "$player" --script "$here/replay.paw" --store store.db --fps 40 \
    --record session.paw >window.log 2>&1
grep -q '^store TotalCash 40$' session.paw || { echo "the recording lacks the starting progress"; exit 1; }
grep -q '^background$' session.paw || { echo "the recording lacks the trip away"; exit 1; }
grep -q '^set TotalCash 60$' session.paw || { echo "the recording lacks the script's own write"; exit 1; }
tail -n 1 session.paw | grep -Eq '^expect digest [0-9a-f]{16}$' || { echo "the recording does not end in its digest"; exit 1; }

read -r -a launch <<<"$(sed -n 's/^#! args //p' session.paw)"
"$player" --headless "${launch[@]}" --script session.paw >replay.log || { echo "the replay failed:"; tail -n 5 replay.log; exit 1; }

# Unscripted, the frames are as long as the display makes them; the replay steps the same.
PAWHOUSE_SCREENSHOT=free.bmp PAWHOUSE_SCREENSHOT_AFTER=4 xvfb-run -a -s "-screen 0 1280x720x24" "$player" \
    --store store.db --record free.paw >free-window.log 2>&1
"$player" --headless "${launch[@]}" --script free.paw >free-replay.log || { echo "the free session's replay failed:"; tail -n 5 free-replay.log; exit 1; }

sed '0,/^step /s//step x/' session.paw >broken.paw
status=0
"$player" --headless "${launch[@]}" --script broken.paw >broken.log 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "a broken recording exited $status, not 2"; cat broken.log; exit 1; }
echo "recorded $(grep -c '^step ' session.paw) frames; the replay reached $(tail -n 1 session.paw | cut -d' ' -f3)"
