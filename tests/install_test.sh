#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program on its read-only data with a
# user folder of its own: it must start, keep the settings and the basket in the user's folder and
# write nothing under the prefix; a second start must hand over to it and end. The desktop entry
# and the metainfo are validated where the tools exist.
set -uo pipefail
build=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/err" ] && sed 's/^/  program: /' "$work/err" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
share=$prefix/share
for f in bin/quadrelo bin/quadrelo-cli share/quadrelo/Data/Database/Zentrova.mdb share/quadrelo/Data/Database/ZEstimate.mod \
         share/applications/org.quadrelo.Quadrelo.desktop share/metainfo/org.quadrelo.Quadrelo.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.quadrelo.Quadrelo.svg share/icons/hicolor/48x48/apps/org.quadrelo.Quadrelo.png \
         share/mime/packages/org.quadrelo.Quadrelo.xml share/bash-completion/completions/quadrelo-cli bin/quadrelo-import bin/quadrelo-cli-report; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -e "$share/quadrelo/Data/Database/ZEstimate.mdb" ] && fail "a basket was installed: each user's starts from the template"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/org.quadrelo.Quadrelo.desktop" || fail "desktop entry"
fi
desktop=$share/applications/org.quadrelo.Quadrelo.desktop
grep -q '^Exec=quadrelo %f$' "$desktop" || fail "the desktop entry does not hand files to the program"
grep -q '^MimeType=application/x-quadrelo-estimate;$' "$desktop" || fail "the desktop entry does not open estimate files"
if command -v update-mime-database >/dev/null; then
    # The MIME database's own tool reads the file as the desktop will: any complaint fails.
    mkdir -p "$work/mime/packages"
    cp "$share/mime/packages/org.quadrelo.Quadrelo.xml" "$work/mime/packages/"
    XDG_DATA_DIRS=$work XDG_DATA_HOME=$work update-mime-database "$work/mime" >"$work/mimeout" 2>&1 || fail "MIME type: $(cat "$work/mimeout")"
    [ -s "$work/mimeout" ] && fail "MIME type: $(cat "$work/mimeout")"
    grep -q 'application/x-quadrelo-estimate:\*\.qest' "$work/mime/globs2" || fail "MIME type: *.qest is not its pattern"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$share/metainfo/org.quadrelo.Quadrelo.metainfo.xml" >/dev/null \
        || fail "metainfo: $(appstreamcli validate --no-net "$share/metainfo/org.quadrelo.Quadrelo.metainfo.xml")"
fi

chmod -R a-w "$prefix"
touch "$work/stamp"
sleep 1
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_DATA_HOME/quadrelo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
user=$XDG_DATA_HOME/quadrelo
printf '[Setup]\nISOLanguageCode=EN\n' >"$user/Quadrelo.ini"
unset QUADRELO_HOME
export QT_QPA_PLATFORM=offscreen

# An estimate saved from the command line, then a new basket: the window starts empty and a file
# handed to a second start is opened by the first.
cli=$prefix/bin/quadrelo-cli
"$cli" basket add BR-40X10-4M >/dev/null 2>"$work/clierr" || fail "the command line cannot add to the basket: $(cat "$work/clierr")"
"$cli" basket details --customer "Install test" >/dev/null || fail "the command line cannot set the details"
"$cli" basket save "$work/handed.qest" >/dev/null 2>"$work/clierr" || fail "the command line cannot save an estimate: $(cat "$work/clierr")"
"$cli" basket new >/dev/null || fail "the command line cannot start a new estimate"

"$prefix/bin/quadrelo" >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 1 60); do
    [ -f "$user/ZEstimate.mdb" ] && [ -S "$XDG_RUNTIME_DIR/quadrelo.socket" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the installed program ended"
    sleep 0.5
done
[ -f "$user/ZEstimate.mdb" ] || fail "no basket in the user's folder"
[ -S "$XDG_RUNTIME_DIR/quadrelo.socket" ] || fail "the running program does not listen for a second start"
grep -qi "error" "$work/err" && fail "errors at start"

timeout 20 "$prefix/bin/quadrelo" "$work/handed.qest" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the second start ended with $rc"
kill -0 "$pid" 2>/dev/null || fail "the first program ended when the second started"

# The command line reads while the window runs, leaves the basket to the window, then writes the user's.
for _ in $(seq 1 40); do
    "$cli" basket details --json 2>/dev/null | grep -q '"Install test"' && break
    sleep 0.25
done
"$cli" basket details --json | grep -q '"Install test"' || fail "the running window did not open the estimate handed to a second start"
"$cli" families >/dev/null 2>"$work/clierr" || fail "the command line cannot list families: $(cat "$work/clierr")"
"$cli" basket empty >/dev/null 2>&1
[ $? -eq 3 ] || fail "the command line changed the basket while the window ran"
kill "$pid"
wait "$pid" 2>/dev/null
pid=
"$cli" basket add BR-40X10-4M >/dev/null 2>"$work/clierr" || fail "the command line cannot add to the basket: $(cat "$work/clierr")"
"$cli" basket list --json | grep -q '"Qta": 2' || fail "the command line's line is not in the user's basket"
# The export is handed over to the installed report writer, on the same installed data.
"$cli" export --report materials --format pdf -o "$work/list.pdf" 2>"$work/clierr" || fail "the installed export: $(cat "$work/clierr")"
head -c 4 "$work/list.pdf" | grep -q '%PDF' || fail "the installed export wrote no PDF"

written=$(find "$prefix" -newer "$work/stamp" | head -n 5)
[ -z "$written" ] || fail "written under the prefix: $written"
echo "the installed program starts on read-only data and keeps the user's files in $user"
