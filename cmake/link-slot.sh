#!/usr/bin/env bash
# Runs a link once one of a few machine-wide slots is free. A link of the game takes gigabytes, and every
# build folder on the machine links at the same time otherwise; the build's own pool only sees its own folder.
slots=${KORVEX_LINK_SLOTS:-2}
while :; do
  for ((i = 0; i < slots; i++)); do
    exec 9>"${TMPDIR:-/tmp}/korvex-link-$i.lock"
    if flock -n 9; then
      exec "$@"
    fi
  done
  exec 9>&-
  sleep 0.5
done
