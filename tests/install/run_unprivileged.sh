#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as an unprivileged user, for checks that root would pass by ignoring permission
# bits. As root: as `nobody`, with a temporary HOME and TMPDIR of its own and, in
# FUNDWURF_FOREIGN_FOLDER, a folder of root's (mode 0755) that it must not be able to write.
# As any other user: the command itself, with a folder of another user there when one is at hand.
# Exits 77 (skipped) when root has no way to become another user.
#
# Usage: run_unprivileged.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  [ "$(stat -c %u /)" != "$(id -u)" ] && export FUNDWURF_FOREIGN_FOLDER=/
  exec "$@"
fi
if ! command -v runuser >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "SKIP: no runuser or no user nobody"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 0755 "$tmp"
mkdir -p "$tmp/foreign" "$tmp/home" "$tmp/tmp"
chmod 0755 "$tmp/foreign"
chown nobody "$tmp/home" "$tmp/tmp"
runuser -u nobody -- env HOME="$tmp/home" TMPDIR="$tmp/tmp" XDG_DATA_HOME="$tmp/home/.local/share" \
  XDG_RUNTIME_DIR="$tmp/tmp" FUNDWURF_FOREIGN_FOLDER="$tmp/foreign" "$@"
