#!/usr/bin/env bash
# Installs the built program into a temporary prefix, makes the prefix read-only and starts the installed
# program with its own HOME and XDG directories. Passes when the program comes up, reads its language
# files from the installed data directory, creates its settings and database under the user's
# directories, and leaves the prefix exactly as installed (compared by listing and checksums, since
# root can write into read-only directories).
# usage: test_installation.sh <build directory>
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
pid=""
aufraeumen() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
fehler() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" > "$tmp/install.log" || { cat "$tmp/install.log"; fehler "cmake --install"; }

daten=share/kardilon
for f in bin/KardilonWin \
         $daten/Language.txt $daten/ENGLISH.TXT $daten/DEUTSCH.TXT \
         $daten/Ausdruck.rav $daten/AusdruckMitOxi.rav $daten/AusdruckNurOxi.rav \
         $daten/locale/de/LC_MESSAGES/cport.mo \
         lib/udev/rules.d/70-kardilon-rekorder.rules \
         share/applications/kardilonwin.desktop share/icons/hicolor/scalable/apps/kardilonwin.svg; do
  [ -f "$prefix/$f" ] || fehler "not installed: $f"
done
[ -x "$prefix/bin/KardilonWin" ] || fehler "bin/KardilonWin is not executable"
# nothing else lies beside the program: its files are found in the data directory
[ "$(ls "$prefix/bin")" = "KardilonWin" ] || fehler "bin/ holds more than the program: $(ls "$prefix/bin")"
grep -q '^Exec=KardilonWin$' "$prefix/share/applications/kardilonwin.desktop" || fehler "desktop entry Exec"
grep -q '^Icon=kardilonwin$' "$prefix/share/applications/kardilonwin.desktop" || fehler "desktop entry Icon"

bestand() { (cd "$prefix" && find . -printf '%y %m %s %p\n' | sort && find . -type f -exec sha256sum {} + | sort); }
chmod -R a-w "$prefix"
vorher=$(bestand)

benutzer=$tmp/benutzer
mkdir -p "$benutzer"/{home,config,data,cache,runtime,tmp} "$tmp/arbeit"
chmod 700 "$benutzer/runtime"
export HOME=$benutzer/home XDG_CONFIG_HOME=$benutzer/config XDG_DATA_HOME=$benutzer/data \
       XDG_CACHE_HOME=$benutzer/cache XDG_RUNTIME_DIR=$benutzer/runtime TMPDIR=$benutzer/tmp
export QT_QPA_PLATFORM=offscreen
unset KARDILON_SERIAL_PORTS KARDILON_USB_SIMULATOR

# with strace (when it can trace here) every file the program opens or changes is checked as well
spur=""
if command -v strace > /dev/null && strace -f -o /dev/null true 2> /dev/null; then
  spur=$tmp/spur
fi
cd "$tmp/arbeit"
if [ -n "$spur" ]; then
  strace -f -qq -o "$spur" -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,truncate,symlink,symlinkat,link,linkat,chmod,fchmodat \
    "$prefix/bin/KardilonWin" > "$tmp/ausgabe.log" 2>&1 &
else
  "$prefix/bin/KardilonWin" > "$tmp/ausgabe.log" 2>&1 &
fi
pid=$!

# it has come up once its first-run database exists; it must still be running then
db=""
for _ in $(seq 1 600); do
  db=$(find "$benutzer" -name KARDILON.DB -print -quit 2> /dev/null || true)
  [ -n "$db" ] && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
sleep 1
if ! kill -0 "$pid" 2> /dev/null; then
  cat "$tmp/ausgabe.log" >&2
  fehler "the installed program ended by itself"
fi
[ -n "$db" ] || fehler "no database under the user's directories"
# under strace the program is strace's child
programm=$pid
[ -n "$spur" ] && programm=$(pgrep -P "$pid")
kill -TERM "$programm"
wait "$pid" 2> /dev/null || true
pid=""

case "$db" in "$XDG_DATA_HOME"/*) ;; *) fehler "database not in XDG_DATA_HOME: $db" ;; esac
[ -n "$(find "$XDG_CONFIG_HOME" -type f -print -quit)" ] || fehler "no settings under XDG_CONFIG_HOME"

nachher=$(bestand)
[ "$vorher" = "$nachher" ] || { diff <(echo "$vorher") <(echo "$nachher") >&2 || true; fehler "the prefix changed"; }

if [ -n "$spur" ]; then
  # successful opens of the language files in the installed data directory
  grep -E "open(at)?\(.*\"$prefix/$daten/ENGLISH.TXT\".* = [0-9]+$" "$spur" > /dev/null ||
    fehler "ENGLISH.TXT not read from $prefix/$daten"
  grep -E "open(at)?\(.*\"$prefix/$daten/Language.txt\".* = [0-9]+$" "$spur" > /dev/null ||
    fehler "Language.txt not read from $prefix/$daten"
  # every successful change of the file system lies under the user's directories (or is a device)
  schreibend=$(grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat)\(' "$spur" |
               grep -vE ' = -1 ' || true)
  fremd=$(echo "$schreibend" | grep -oE '"[^"]*"' | tr -d '"' | grep -vE "^($benutzer/|/dev/|/proc/|/sys/)" | sort -u || true)
  [ -z "$fremd" ] || fehler "written outside the user's directories: $fremd"
  echo "$(echo "$schreibend" | grep -c .) changes of the file system checked"
fi
echo "installed program ran from the read-only prefix; wrote only under $benutzer"
