#!/usr/bin/env bash
# Plays screens.paw (then first-run.paw, errand.paw and splash.paw) in the window on a virtual display and checks the pictures it takes.
# usage: screens.sh PAWHOUSE OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
player="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
mkdir -p "$out"
cd "$out"
rm -f ./*.png store.db store.db.settings first-run.db first-run.db.settings errand.db errand.db.settings splash.db splash.db.settings
# Software GL, no sound device: the same pictures on any machine.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# Forty frames a second keeps the software renderer quick and the drags as at sixty.
xvfb-run -a -s "-screen 0 1280x720x24" "$player" --script "$here/screens.paw" --store store.db --fresh-store --fps 40
for script in first-run errand splash; do
  xvfb-run -a -s "-screen 0 1280x720x24" "$player" --script "$here/$script.paw" --store "$script.db" --fresh-store --fps 40
done
# The cat digging in the laundry errand, with a store of its own.
xvfb-run -a -s "-screen 0 1280x720x24" "$player" --script "$here/digging.paw" --store digging.db --fresh-store --fps 40
python3 "$here/check_screens.py" .
