#!/usr/bin/env bash
# Runs every benchmark side by side with its reference and prints one table of ratios:
#   install (big files, many files), plan, peak memory, search (warm, cold, empty) and start-up.
#
#   bash bench/run-all.sh [--large]
#
# --large also builds a product of about 1 GB into a real installer with kestrin_add_installer()
# and installs it on a test host (several minutes, about 4 GB of disk). Needs the machine set up
# by scripts/setup-machine.sh; builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${KESTRIN_BENCH_IN_XVFB:-}" ]; then
    KESTRIN_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

large=0
[ "${1:-}" = --large ] && large=1
. "$root/tests/e2e/lib.sh"

export CCACHE_BASEDIR=$root
products=$root/build/bench-products
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# make_product <name> <library batch...>: the sample product with a generated content library of
# random (so incompressible) files; each batch is "<count>x<bytes>".
make_product() {
    local name=$1 folder=$products/$1
    shift
    [ -f "$folder/.complete" ] && return 0
    rm -rf "$folder"
    cp -r "$root/resources/sample/Lumatrace" "$folder"
    mkdir -p "$folder/ContentLibrary"
    local batch count bytes i
    for batch in "$@"; do
        count=${batch%x*}
        bytes=${batch#*x}
        for ((i = 0; i < count; i++)); do
            mkdir -p "$folder/ContentLibrary/Bank$((i / 100))"
            head -c "$bytes" /dev/urandom >"$folder/ContentLibrary/Bank$((i / 100))/Sample${bytes}_$i.qex3"
        done
    done
    touch "$folder/.complete"
}

mkdir -p "$products"
make_product Payload200 100x2000000
[ $large -eq 1 ] && make_product Large 1x700000000 2000x150000

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRIN_BENCH_PRODUCTS_DIR="$products" >/dev/null
cmake --build build -j"$(nproc)" --target kestrin_install_bench kestrin_search_bench \
    kestrin_startup_bench_sample kestrin_startup_bench_200mb kestrin_minimal_window >/dev/null

echo "install and plan ..." >&2
build/bench/kestrin_install_bench build/bench-install | grep '^row|' >>"$rows"
echo "search ..." >&2
build/bench/kestrin_search_bench build/bench-search | grep '^row|' >>"$rows"

# Start-up: from the process's launch to its first painted frame, in alternating rounds.
echo "start-up ..." >&2
first_paint() {
    KESTRIN_BENCH_LAUNCHED_AT=$(date +%s%N) "$1" | sed -n 's/^first-paint-ms //p'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { sort -n | head -n 1; }

app_of() { find build/bench -path "*$1_artefacts/Release/*" -type f -executable | head -n 1; }
minimal=$(app_of kestrin_minimal_window)
sample=$(app_of kestrin_startup_bench_sample)
big=$(app_of kestrin_startup_bench_200mb)
: >/tmp/kestrin-startup-minimal; : >/tmp/kestrin-startup-sample; : >/tmp/kestrin-startup-200mb
for _ in $(seq 9); do
    first_paint "$minimal" >>/tmp/kestrin-startup-minimal
    first_paint "$sample" >>/tmp/kestrin-startup-sample
    first_paint "$big" >>/tmp/kestrin-startup-200mb
done
reference=$(median </tmp/kestrin-startup-minimal)
for kind in sample 200mb; do
    ours=$(median <"/tmp/kestrin-startup-$kind")
    ratio=$(awk -v a="$ours" -v b="$reference" 'BEGIN { printf "%.2f", a / b }')
    met=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.3) ? "met" : "NOT met" }')
    echo "row|start-up to the first painted frame, $kind payload|$(best <"/tmp/kestrin-startup-$kind") ms best, $ours ms median|minimal window $(best </tmp/kestrin-startup-minimal) ms best, $reference ms median|$ratio x median|<= 1.3 x: $met" >>"$rows"
done

if [ $large -eq 1 ]; then
    echo "large product ..." >&2
    # Packed, assembled and linked from scratch; the product's own code is built already.
    rm -rf build/bench/KestrinLarge_payload build/bench/KestrinLarge_artefacts
    start=$(date +%s)
    cmake --build build -j"$(nproc)" --target KestrinLarge >/dev/null
    build_seconds=$(( $(date +%s) - start ))
    exe=$(app_of KestrinLarge)
    zip=build/bench/KestrinLarge_payload/payload.zip
    host=$(mktemp -d)
    mkdir -p "$host/Program Files (x86)" "$host/Program Files/Common Files/Avid/Audio/Plug-Ins"

    rm -rf build/bench-unzip && mkdir -p build/bench-unzip
    start=$(date +%s%N)
    unzip -o -q "$zip" -d build/bench-unzip
    unzip_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    rm -rf build/bench-unzip

    KESTRIN_TEST_HOST_ROOT=$host "$exe" &
    pid=$!
    win=$(wait_for_window '^Kestrin$' 60) || { echo "the large installer showed no window" >&2; exit 1; }
    sleep 0.5
    click_in "$win" 600 550     # "I Agree"
    # "Install Now!" once the rows are ready: clicks during their preparation start nothing.
    box=
    for _ in $(seq 60); do
        sleep 1
        click_in "$win" 600 550
        box=$(wait_for_window '^Please confirm the installation settings:$' 2) && break
    done
    [ -n "$box" ] || { echo "the large installer showed no confirmation" >&2; exit 1; }
    sleep 0.3
    click_in "$box" 20 20
    start=$(date +%s%N)
    xdotool key Return
    wait_for_window '^Installation has finished!$' 600 >/dev/null || { echo "the large install did not finish" >&2; exit 1; }
    install_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    press_default_button '^Installation has finished!$'
    wait_for_exit $pid 30 || true

    library="$host/ProgramData/Zelvane/Lumatrace/Library.Lumatrace"
    same=identical
    diff -r "$products/Large/ContentLibrary" "$library" >/dev/null || same="DIFFERENT"
    payload_mib=$(( $(stat -c %s "$zip") / 1048576 ))
    largest_mib=$(( $(find "$products/Large" -type f -printf '%s\n' | sort -n | tail -n 1) / 1048576 ))
    echo "row|1 GB product: build with kestrin_add_installer()|${build_seconds} s, exe $(( $(stat -c %s "$exe") / 1048576 )) MiB|payload $payload_mib MiB|-|builds" >>"$rows"
    echo "row|1 GB product: install (the real installer, status pumps included)|$install_ms ms, library $same|unzip -o $unzip_ms ms|$(awk -v a="$install_ms" -v b="$unzip_ms" 'BEGIN { printf "%.2f", a / b }') x|byte-exact: $same" >>"$rows"
    echo "row|1 GB product: peak memory of the installer|$(( peak_kib / 1024 )) MiB|payload $payload_mib MiB + largest entry $largest_mib MiB + 40 MiB|$(awk -v a="$peak_kib" -v b="$payload_mib" 'BEGIN { printf "%.2f", a / 1024 / b }') x payload|<= $((payload_mib + largest_mib + 40)) MiB: $([ $((peak_kib / 1024)) -le $((payload_mib + largest_mib + 40)) ] && echo met || echo NOT met)" >>"$rows"
    chmod -R u+w "$host"; rm -rf "$host"
fi

echo
{ echo "measure|Kestrin|reference|ratio|goal"; sed 's/^row|//' "$rows"; } | column -t -s '|'
