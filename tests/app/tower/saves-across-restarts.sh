#!/bin/sh
# saves-across-restarts.sh TOWER NRBF FOLDER: the game's progress survives a restart, every save
# file decodes, and a truncated save costs only itself.
#   Two levels, then one more over the same data folder, play what three levels in a row play.
#   `nrbf dump` reads every file the game saved.
#   With one save file cut in half the game still starts, names the damaged file in an error line,
#   keeps it beside the slot as <file>.damaged and keeps the other save.
set -u
tower=$1 nrbf=$2 d=$3
rm -rf "$d" && mkdir -p "$d" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
play() { "$tower" --headless --autoplay --levels "$1" --data-dir "$2" --report "$3" >"$3.log" 2>&1; }
# The report's entries, one line each.
entries() {
    awk '/^    \{/ { e = ""; inside = 1; next }
         /^    \}/ { print e; inside = 0; next }
         inside { gsub(/^ +/, ""); e = e $0 }' "$1"
}

play 2 "$d/A" "$d/a1.json" || fail "the first run failed: $(tail -3 "$d/a1.json.log")"
play 1 "$d/A" "$d/a2.json" || fail "the restarted run failed"
play 3 "$d/C" "$d/c.json" || fail "the reference run failed"
restarted=$(entries "$d/a2.json")
third=$(entries "$d/c.json" | sed -n 3p)
[ "$(entries "$d/a2.json" | wc -l)" -eq 1 ] || fail "the restarted run played $(entries "$d/a2.json" | wc -l) levels"
[ -n "$third" ] && [ "$restarted" = "$third" ] ||
    fail "the restart did not go on where the first run stopped: '$restarted' vs '$third'"

slot="$d/A/saves/save"
[ "$(ls "$slot")" = "$(printf 'player.save\nprogress.save\nsettings.save')" ] || fail "the slot holds: $(ls "$slot")"
for f in "$d/A"/saves/save/*; do
    "$nrbf" dump "$f" >"$f.json" 2>&1 || fail "nrbf dump rejects $f: $(cat "$f.json")"
    rm "$f.json"
done

settings=$(cat "$slot/settings.save" | od -An -tx1)
size=$(wc -c <"$slot/progress.save")
head -c $((size / 2)) "$slot/progress.save" >"$d/half" && mv "$d/half" "$slot/progress.save"
play 1 "$d/A" "$d/a3.json" || fail "the game does not start with a truncated save"
grep -q "Save with key progress could not be read" "$d/a3.json.log" ||
    fail "no error line names the damaged file"
[ "$(wc -c <"$slot/progress.save.damaged")" -eq $((size / 2)) ] ||
    fail "the damaged file was not kept aside as it was"
[ "$(cat "$slot/settings.save" | od -An -tx1)" = "$settings" ] || fail "the settings changed"
echo "ok"
