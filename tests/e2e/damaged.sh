#!/usr/bin/env bash
# A copy of the real installer whose payload carries one damaged byte in the 64-bit VST3 module:
# the run stops before that target's earlier copy is touched, says so, and ends as a cancelled run
# with exit code 0; the earlier copy stays byte for byte and the target's folder is not remembered.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

installer=$1
entry="VST3 64bit/Lumatrace.vst3"

test_host "Program Files (x86)" "Program Files/Common Files/VST3/Zelvane"

damaged="$root/Kestrin-damaged"
cp "$installer" "$damaged"
# The entry's local header ("PK\3\4", 30 bytes, then its name and extra field) precedes its data;
# one byte in the middle of the compressed data is flipped.
perl -e '
    my ($file, $name) = @ARGV;
    open (my $f, "+<:raw", $file) or die "cannot open $file\n";
    local $/; my $data = <$f>;
    my $at = index ($data, $name);
    while ($at >= 0 && substr ($data, $at - 30, 4) ne "PK\x03\x04") { $at = index ($data, $name, $at + 1); }
    die "no local header for $name\n" if $at < 0;
    my $header = $at - 30;
    my ($compressed, $nameLength, $extraLength) = unpack ("V x4 v v", substr ($data, $header + 18, 12));
    my $byte = $header + 30 + $nameLength + $extraLength + int ($compressed / 2);
    seek ($f, $byte, 0); print $f chr (ord (substr ($data, $byte, 1)) ^ 0x5a);
    close $f;' "$damaged" "$entry" || fail "could not damage the copy"

earlier="$root/Program Files/Common Files/VST3/Zelvane/Lumatrace.vst3"
echo "the earlier, working module" >"$earlier"
cp "$earlier" "$root/earlier-copy"

"$damaged" &
pid=$!
agree "the damaged installer"
click_in "$win" 600 550     # "Install Now!"
press_default_button '^Please confirm the installation settings:$' || fail "no confirmation box"
press_default_button '^Internal Error$' 60 || fail "no internal error for the damaged module"
press_default_button '^Installation canceled!$' || fail "the run did not end as cancelled"
expect_exit $pid 0 "the damaged installer"

cmp -s "$earlier" "$root/earlier-copy" || fail "the earlier copy of the 64-bit VST3 module was changed"
[ -z "$(find "$root/Program Files/Common Files/VST3/Zelvane" -name '.*')" ] || fail "a hidden left-over stays beside the module"
settings="$root/ProgramData/Zelvane/Kestrin/Kestrin.settings"
if [ -f "$settings" ] && grep -q 'InstallLocation_Lumatrace_VST3_64' "$settings"; then
    fail "the damaged target's folder was remembered"
fi
echo "damaged payload: Internal Error, run cancelled, exit code 0, earlier copy intact, folder not remembered"
