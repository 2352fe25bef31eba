#!/usr/bin/env bash
# Checks FarmRisk as installed: installs the package build (scripts/package.sh) into a scratch
# DESTDIR, runs the installed programs there (their version, and a golden season played by the
# installed farmrisk-script on the installed data, from a directory without data of its own),
# checks that the run wrote nothing into the installation, prints a page through the installed
# print support module, validates the desktop entry and the AppStream metadata, runs lintian on
# the package and lists its contents.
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

# The desktop program loads Qt's print support only with its print module, found in the
# installation's library folder; the module is whole (its libraries found, its entry point there).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
module=$prefix/$libdir/farmrisk/libfarmrisk_print.so
[ -f "$module" ] || fail "the print module is not installed at $module"
for program in farmrisk farmrisk-script; do
  ! readelf -d "$prefix/bin/$program" | grep -q 'libQt6PrintSupport' ||
    fail "$program loads Qt's print support at start-up"
done
! ldd "$module" | grep -q 'not found' || fail "the print module lacks libraries: $(ldd "$module")"
nm -D --defined-only "$module" | grep -q ' T farmrisk_print_to_system$' ||
  fail "the print module has no entry point"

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

# A page printed as the desktop program prints, through the installed print support module: the
# check program (not installed), copied beside the installed programs, finds the module where they
# do, and saves the page from the print preview as a PDF file.
cp "$build/packaging/farmrisk-print-check" "$prefix/bin/"
mkdir "$scratch/home"
printed=$(cd "$scratch/elsewhere" && HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config \
  XDG_RUNTIME_DIR=$scratch/home QT_QPA_PLATFORM=offscreen \
  timeout 60 "$prefix/bin/farmrisk-print-check" "$scratch/check.pdf" 2> "$scratch/print-check.err") ||
  fail "the installed print module did not print: $(grep farmrisk "$scratch/print-check.err")"
rm "$prefix/bin/farmrisk-print-check"
[ "$printed" = "printed through $(realpath "$module")" ] || fail "the print check said '$printed'"
pdftotext "$scratch/check.pdf" - | grep -qx "FarmRisk print check" ||
  fail "the page printed through the installed print module does not read as printed"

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
