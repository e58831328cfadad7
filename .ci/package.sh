#!/usr/bin/env bash
# Packaging CI: builds the browser page (the `web` preset; .ci/run has built
# and tested it already), then the Debian package from the `package` preset
# with that page, checks it with lintian (no error-level tag), checks the
# manual pages and what `cmake --install` puts into an empty prefix, then
# installs the package on this machine, runs the installed tools on the
# bundled example in a scratch directory and removes the package again. Where
# mingw-w64 is installed (.ci/windows.sh installs it), also builds the Windows
# zip with the page and checks what it holds.
# Installs what a fresh Debian machine lacks; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

. .ci/install_missing.sh  # the scripts run from the project root
install_missing cmake ninja-build g++ dpkg-dev fakeroot file lintian man-db mandoc gzip unzip \
  emscripten python3

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    echo "== Removing the package"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge roxcust >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== The browser page"
cmake --preset web && cmake --build --preset web
web_page=$root/build/web/web/roxcust.html
[ -f "$web_page" ] || { echo "FAIL: the web preset made no $web_page"; exit 1; }

echo "== Package build"
rm -f build/package/roxcust_*.deb
cmake --preset package -DROX_WEB_PAGE="$web_page" && cmake --build --preset package &&
  cpack --preset package
debs=(build/package/roxcust_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in build/package"; exit 1; }
deb=$root/${debs[0]}
dpkg-deb -c "$deb"
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"

echo "== lintian"
# Warnings are printed and left (see README's Install section); errors fail.
lintian --fail-on error --info "$deb" || fail "lintian reports an error"

echo "== Manual pages"
for page in man/roxcust.1 man/chartlst.1 man/ja/roxcust.1 man/ja/chartlst.1; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "build/package/$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man --warnings on $page: $out"
  out=$(mandoc -T lint -W warning "build/package/$page" 2>&1) || true
  [ -z "$out" ] || fail "mandoc -T lint on $page: $out"
done

echo "== Manual pages for a prefix with a blank and quotes"
# The examples' folder renders whole, and the example commands run as shown.
odd_prefix="/opt/x.y z/it's \"q\""
cmake -S . -B "$work/odd" -G Ninja -DROX_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$odd_prefix" >/dev/null
# roxcust's pages get their keys at build time.
cmake --build "$work/odd" --target rox_man_pages >/dev/null
odd_doc="$odd_prefix/share/doc/roxcust/examples"
for page in man/roxcust.1 man/chartlst.1 man/ja/roxcust.1 man/ja/chartlst.1; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$work/odd/$page" 2>/dev/null)
  broken=$(grep -F 'roxcust/examples/' <<<"$text" | grep -vF -e "$odd_doc/" -e '$ ' || true)
  [ -z "$broken" ] || fail "$page does not name $odd_doc whole: $broken"
  out=$(mandoc -T lint -W warning "$work/odd/$page" 2>&1) || true
  [ -z "$out" ] || fail "mandoc -T lint on $page for $odd_prefix: $out"
  # Each example command that names the folder, run by the shell, gives it whole.
  while IFS= read -r command; do
    words=$(eval "printf '%s\\n' ${command#*\$ }" 2>/dev/null) || words=""
    grep -qxF -e "-i$odd_doc/ROX_MISTAKES.CFG" -e "$odd_doc/SAMPLE.YAC" -e "$odd_doc/ROX.EXE" \
      -e "$odd_doc/ROX.CFG" <<<"$words" ||
      fail "$page: the shell does not read the folder whole from: $command"
  done < <(grep -F '$ ' <<<"$text" | grep -F 'examples/')
done

echo "== cmake --install into an empty prefix"
cmake --install build/package --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . -type f | sort) >"$work/installed"
cat >"$work/expected" <<'EOF'
./bin/chartlst
./bin/roxcust
./share/doc/roxcust/LICENSE
./share/doc/roxcust/README.md
./share/doc/roxcust/examples/ROX.CFG
./share/doc/roxcust/examples/ROX.EXE
./share/doc/roxcust/examples/ROX_MISTAKES.CFG
./share/doc/roxcust/examples/SAMPLE.YAC
./share/man/ja/man1/chartlst.1
./share/man/ja/man1/roxcust.1
./share/man/man1/chartlst.1
./share/man/man1/roxcust.1
./share/roxcust/roxcust.html
EOF
diff -u "$work/expected" "$work/installed" || fail "cmake --install installs other files"

echo "== Installing the package"
export DEBIAN_FRONTEND=noninteractive
installed=yes
apt-get install -y "$deb"

version=$(sed -n 's/^project(rox_tools VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# From an empty directory, so that nothing there could be patched.
mkdir -p "$work/empty"
cd "$work/empty"
[ "$(command -v roxcust)" = /usr/bin/roxcust ] || fail "roxcust is not /usr/bin/roxcust"
[ "$(roxcust --version)" = "roxcust $version" ] || fail "roxcust --version: $(roxcust --version)"
[ "$(chartlst --version)" = "chartlst $version" ] || fail "chartlst --version: $(chartlst --version)"
[ "$(man -w roxcust)" = /usr/share/man/man1/roxcust.1.gz ] || fail "man -w roxcust: $(man -w roxcust)"
[ "$(man -L ja -w roxcust)" = /usr/share/man/ja/man1/roxcust.1.gz ] ||
  fail "man -L ja -w roxcust: $(man -L ja -w roxcust)"
[ "$(man -w chartlst)" = /usr/share/man/man1/chartlst.1.gz ] || fail "man -w chartlst"
cmp -s "$web_page" /usr/share/roxcust/roxcust.html || fail "/usr/share/roxcust/roxcust.html is not the page"
cd "$root"

echo "== The installed tools on the bundled example"
scratch=$work/scratch
mkdir -p "$scratch"
examples=/usr/share/doc/roxcust/examples
cmp -s examples/ROX.EXE "$examples/ROX.EXE" || fail "the package's ROX.EXE is not examples/ROX.EXE"
cp "$examples/ROX.EXE" "$examples/ROX.CFG" "$examples/SAMPLE.YAC" "$scratch/"
touch -d '2026-04-01 09:30:00' "$scratch/ROX.CFG"
cd "$scratch"
status=0
LC_ALL=C.UTF-8 roxcust || status=$?
[ "$status" = 0 ] || fail "roxcust exit status $status"
cmp -s "$root/examples/ROX.EXE" ROX.EXE && fail "roxcust left ROX.EXE unchanged"
[ "$(date -r ROX.EXE '+%F %T')" = "2026-04-01 09:30:00" ] ||
  fail "ROX.EXE dated $(date -r ROX.EXE '+%F %T'), not as ROX.CFG"
cp ROX.EXE ROX.EXE.patched
status=0
roxcust --show >SHOWN.CFG || status=$?
[ "$status" = 0 ] && grep -q '^ROX@TAB=' SHOWN.CFG || fail "roxcust --show, exit status $status"
cmp -s ROX.EXE.patched ROX.EXE || fail "roxcust --show changed ROX.EXE"
status=0
roxcust --diff >diff.out || status=$?
[ "$status" = 0 ] || fail "roxcust --diff finds changes after the patch, exit status $status"
status=0
roxcust --diff 'ROX@TAB=2' >diff.out || status=$?
[ "$status" = 1 ] && grep -q '^ROX@TAB=8 -> ROX@TAB=2$' diff.out ||
  fail "roxcust --diff 'ROX@TAB=2', exit status $status"
cmp -s ROX.EXE.patched ROX.EXE || fail "roxcust --diff changed ROX.EXE"
status=0
roxcust --keys TAB >keys.out || status=$?
[ "$status" = 0 ] && grep -q '^ROX@TAB=$' keys.out || fail "roxcust --keys TAB, exit status $status"
status=0
roxcust --check -i"$examples/ROX.CFG" >check.out || status=$?
[ "$status" = 0 ] && [ ! -s check.out ] || fail "roxcust --check finds mistakes in ROX.CFG"
status=0
roxcust --check -i"$examples/ROX_MISTAKES.CFG" >check.out || status=$?
[ "$status" = 1 ] && [ -s check.out ] || fail "roxcust --check finds no mistakes in ROX_MISTAKES.CFG"
status=0
chartlst SAMPLE listing.txt >stdout 2>stderr || status=$?
[ "$status" = 0 ] || fail "chartlst exit status $status: $(cat stderr)"
[ -s listing.txt ] || fail "chartlst wrote an empty listing"
[ ! -s stdout ] && [ ! -s stderr ] || fail "chartlst printed something"
cd "$root"

if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "== Windows zip"
  rm -f build/windows-package/roxcust-*-win64.zip
  cmake --preset windows-package -DROX_WEB_PAGE="$web_page" && cmake --build --preset windows-package &&
    cpack --preset windows-package
  zip=(build/windows-package/roxcust-*-win64.zip)
  unzip -Z1 "${zip[0]}" | grep -v "/$" | sort >"$work/zip"  # files, not folders
  for file in LICENSE README.md chartlst.exe roxcust.exe roxcust.html examples/ROX.CFG \
    examples/ROX.EXE examples/ROX_MISTAKES.CFG examples/SAMPLE.YAC; do
    echo "roxcust-$version-win64/$file"
  done | sort >"$work/zip.expected"
  diff -u "$work/zip.expected" "$work/zip" || fail "the zip holds other files"
else
  echo "== Windows zip skipped: no mingw-w64 (bash .ci/windows.sh installs it)"
fi

if [ "$failures" -gt 0 ]; then
  echo "== $failures packaging check(s) failed"
  exit 1
fi
echo "== Package, manual pages, install and zip checks passed"
