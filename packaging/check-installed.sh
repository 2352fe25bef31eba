#!/usr/bin/env bash
# Checks FarmRisk as installed: installs the package build (scripts/package.sh) into a scratch
# DESTDIR, runs the installed programs there (their version, and a golden season played by the
# installed farmrisk-script on the installed data, from a directory without data of its own),
# checks that the run wrote nothing into the installation, validates the desktop entry and the
# AppStream metadata, runs lintian on the package and lists its contents.
#   packaging/check-installed.sh [BUILD-DIRECTORY]      default: build-package
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
golden=corn-1988-hedge
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$(ls "$build"/farmrisk_"$version"_*.deb)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
DESTDIR=$root cmake --install "$build" > /dev/null
prefix=$root$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
fail() { echo "check-installed: $*" >&2; exit 1; }

for program in farmrisk farmrisk-script; do
  out=$("$prefix/bin/$program" --version)
  [ "$out" = "$program (FarmRisk) $version" ] || fail "$program --version printed '$out'"
done

# The installed runner finds the data installed beside it; the installation is left as it was.
find "$root" -type f -print0 | sort -z | xargs -0 md5sum > "$scratch/before"
mkdir "$scratch/elsewhere"
script=$PWD/tests/golden/$golden.script
(cd "$scratch/elsewhere" && "$prefix/bin/farmrisk-script" "$script" > "$scratch/$golden.out") ||
  fail "the installed farmrisk-script stopped on $golden"
diff -u "tests/golden/$golden.transcript" "$scratch/$golden.out" ||
  fail "the installed farmrisk-script played $golden differently"
find "$root" -type f -print0 | sort -z | xargs -0 md5sum > "$scratch/after"
diff -u "$scratch/before" "$scratch/after" || fail "running the installed programs changed the installation"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the runner wrote into the current directory"

# One version number: the release notes and the changelog name the version being built.
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/io.github.farmrisk.FarmRisk.metainfo.xml" ||
  fail "the metainfo has no release $version"
zcat "$prefix/share/doc/farmrisk/changelog.gz" | head -1 | grep -q "^farmrisk ($version)" ||
  fail "the changelog's latest entry is not $version"

desktop-file-validate "$prefix/share/applications/farmrisk.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/io.github.farmrisk.FarmRisk.metainfo.xml"
for page in farmrisk farmrisk-script; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done

echo "== lintian $(basename "$deb")"
status=0
lintian --fail-on error,warning "$deb" > "$scratch/lintian" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian" || echo "(no tags)"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings"
echo "== contents of $(basename "$deb") (the data set's files summed up)"
dpkg-deb -c "$deb" | awk '
  $6 ~ /share\/farmrisk\/data\/./ { data++; next }
  { print $1, $3, $6 }
  END { printf "... and %d files in ./usr/share/farmrisk/data/\n", data }'
