#!/usr/bin/env bash
# Makes the upstream tarball of the Debian source package from this tree:
#   scripts/orig_tarball.sh DIR   ->  DIR/winkvor_VERSION.orig.tar.gz (and prints its path)
# VERSION is the upstream part of the first entry in debian/changelog, which must be the
# project's version in CMakeLists.txt. In a git checkout the tarball holds the tracked files as
# they are in the working tree (uncommitted changes too, untracked files not); elsewhere every
# file but the build directory. It unpacks to winkvor-VERSION/ and leaves debian/ out.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/orig_tarball.sh DIR}"

version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
upstream="${version%-*}"
project_version="$(sed -n 's/^project(WinKvor VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
if [[ "$upstream" != "$project_version" ]]; then
  echo "orig_tarball.sh: debian/changelog is at $version, CMakeLists.txt at $project_version" >&2
  exit 1
fi

mkdir -p "$out"
tarball="$(cd "$out" && pwd)/winkvor_${upstream}.orig.tar.gz"
prefix="winkvor-${upstream}/"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A commit of the working tree's tracked files (git stash create leaves the stash alone and
  # prints nothing when the tree is clean).
  snapshot="$(git stash create)"
  git archive --format=tar --prefix="$prefix" "${snapshot:-HEAD}" -- . ':(exclude)debian' |
    gzip -9n >"$tarball"
else
  tar --create --sort=name --owner=0 --group=0 --numeric-owner \
    --exclude=./build --exclude=./debian --exclude=./.git \
    --transform="s|^\./|$prefix|" . | gzip -9n >"$tarball"
fi
echo "$tarball"
