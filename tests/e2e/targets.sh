#!/usr/bin/env bash
# The real executables past the agreement: the sample installer shows its folder page with the
# target rows; an installer whose payload lacks the 64-bit VST3 module reports it and ends with 3000.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

sample=$1
missing_vst3=$2

# The colour of one pixel of the window, as "r g b".
pixel_at() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}

"$sample" &
pid=$!
agree "the sample installer"
screenshot "$win" targets-folder-page
kill -0 $pid 2>/dev/null || fail "the sample installer ended after I Agree"

# Left of the first row's checkbox only the row's own background lies on the navy page: a quarter
# of white over 0x001f36. Before, the agreement's text area was there.
read -r r g b <<<"$(pixel_at "$win" 12 171)"
[ -n "${r:-}" ] || fail "could not read the window's pixels"
for pair in "$r 64" "$g 87" "$b 104"; do
    set -- $pair
    [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 3 ] || fail "no target row at the top left of the folder page (pixel $r,$g,$b)"
done
click_in "$win" 200 550     # the folder page's "Cancel"
expect_exit $pid 0 "after Cancel on the folder page the sample installer"
echo "sample installer: folder page with rows after I Agree, exit code 0 after Cancel"

"$missing_vst3" &
pid=$!
win=$(installer_window) || fail "the installer without the VST3 module showed no window"
click_in "$win" 600 550     # "I Agree"
box=$(wait_for_window '^Internal Error$') || fail "no Internal Error box"
sleep 0.3
screenshot root targets-internal-error
# The box is as tall as its entry list; its only button answers Return.
click_in "$box" 20 20
xdotool key Return
expect_exit $pid 3000 "the installer without the VST3 module"
echo "missing VST3 module: Internal Error answered, exit code $exit_code (3000)"
