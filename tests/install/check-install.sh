#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop and a shell find there: the
# programs, the desktop entry, the icon, the metainfo, the man pages, the help page where the
# program looks for it, the bash completion and the outbox's systemd user units. The validators
# run when they are installed (scripts/ensure-deps test installs them); without one the test is
# reported as skipped.
# Usage: check-install.sh BUILD_DIR APP_ID HELP_FROM_BIN
set -euo pipefail
build=$1 id=$2 help_from_bin=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

failed=0 skipped=()
fail() { echo "FAIL: $*"; failed=1; }

share=$prefix/share
for file in bin/tarvo bin/tarvo-cli "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg" share/man/man1/tarvo.1 \
            share/man/man1/tarvo-cli.1 share/tarvo/tarvo-help.html \
            share/bash-completion/completions/tarvo-cli lib/systemd/user/tarvo-outbox.service \
            lib/systemd/user/tarvo-outbox.timer; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for program in tarvo tarvo-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# The spell checkers are a module the program loads when it first checks a text, never a
# library it starts with.
compgen -G "$prefix/lib*/tarvo/libtarvo-spell.so" > /dev/null ||
  compgen -G "$prefix/lib/*/tarvo/libtarvo-spell.so" > /dev/null || fail "the spelling module is not installed"
if ldd "$prefix/bin/tarvo" | grep -Eq 'libhunspell|libvoikko'; then
  fail "bin/tarvo links Hunspell or Voikko at start"
fi
# The installed programs start; the window's answers --help with no display at all.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tarvo" --help | grep -q 'mailto:' ||
  fail "bin/tarvo --help does not tell of mailto: links"
"$prefix/bin/tarvo-cli" sendmail --help | grep -q '^Usage: tarvo-cli sendmail' ||
  fail "bin/tarvo-cli has no sendmail command"
# The outbox's timer runs the command that sends what waits, and is enabled by nobody but the user.
grep -q '^ExecStart=/.*/tarvo-cli outbox send --quiet$' "$prefix/lib/systemd/user/tarvo-outbox.service" ||
  fail "tarvo-outbox.service does not run tarvo-cli outbox send"
grep -qx 'OnCalendar=\*:0/5' "$prefix/lib/systemd/user/tarvo-outbox.timer" ||
  fail "tarvo-outbox.timer does not run every 5 minutes"
# Where the installed program looks for its help page, relative to itself.
[ -f "$prefix/bin/$help_from_bin/tarvo-help.html" ] || fail "the help page is not at bin/$help_from_bin"

# Each picture is a PNG of its folder's size.
for size in 48 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  got=$(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png" 2>&1) || true
  [ "$got" = "${size}x${size}" ] || fail "$png: $got"
done

grep -qx 'MimeType=x-scheme-handler/mailto;' "$share/applications/$id.desktop" ||
  fail "the desktop entry does not handle mailto: links"
grep -qx 'Exec=tarvo %U' "$share/applications/$id.desktop" || fail "the desktop entry's Exec takes no %U"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$share/applications/$id.desktop" | grep -v ': hint: ' && fail "desktop-file-validate"
else
  skipped+=(desktop-file-validate)
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" > "$prefix/appstream.log" 2>&1 ||
    { cat "$prefix/appstream.log"; fail "appstreamcli validate"; }
else
  skipped+=(appstreamcli)
fi
if command -v groff > /dev/null; then
  for page in tarvo tarvo-cli; do
    warnings=$(groff -man -ww -z "$share/man/man1/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  done
else
  skipped+=(groff)
fi

# The completion offers the commands, and a command's values.
completion=/usr/share/bash-completion/bash_completion
if [ -f "$completion" ]; then
  complete_words() {
    bash -c 'source "$1"; source "$2"; shift 2
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _tarvo_cli tarvo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      echo "${COMPREPLY[*]}"' _ "$completion" "$share/bash-completion/completions/tarvo-cli" "$@"
  }
  [ "$(complete_words tarvo-cli se)" = "send sendmail" ] || fail "completion of 'se': $(complete_words tarvo-cli se)"
  [ "$(complete_words tarvo-cli send --security s)" = "starttls" ] ||
    fail "completion of '--security s': $(complete_words tarvo-cli send --security s)"
  # Every long option a command's --help names is offered.
  for command in compose send parse; do
    offered=" $(complete_words tarvo-cli "$command" --) "
    for option in $("$prefix/bin/tarvo-cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      [[ $offered == *" $option "* ]] || fail "completion of '$command --' lacks $option"
    done
  done
else
  skipped+=(bash-completion)
fi

[ "$failed" -eq 0 ] || exit 1
if [ ${#skipped[@]} -gt 0 ]; then
  echo "skipped, not installed: ${skipped[*]} (scripts/ensure-deps test installs them)"
  exit 77
fi
echo "installed and valid"
