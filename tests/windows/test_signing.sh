#!/usr/bin/env bash
# Signing the sample installer with a throw-away self-signed code-signing certificate made here.
# A missing certificate or password file stops the configure, a wrong password or a file that is no
# PKCS#12 certificate stops the build, each with a message naming the file and without leaving an
# unsigned exe behind; the right ones give an exe that osslsigncode verifies against the certificate
# and that passes the PE checks. The password shows in no output, command lines included.
#
#   test_signing.sh <build-dir> <i686|x86_64> <cmake options of the cross build>...
#
# Needs openssl and osslsigncode.
set -uo pipefail

usage="usage: test_signing.sh <build-dir> <i686|x86_64> <cmake options>..."
mkdir -p "${1:?$usage}"
build=$(realpath "$1")
arch=${2:?$usage}
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
exe="$build/Kestrin_artefacts/Release/Kestrin.exe"

keys="$build/keys"
rm -rf "$keys"
mkdir -p "$keys"
chmod 700 "$keys"
# Random passwords, so that a search of the output cannot match anything else by chance.
openssl rand -hex 16 >"$keys/password"
openssl rand -hex 16 >"$keys/wrong-password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kestrin test signer" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>"$keys/openssl.log" &&
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/cert.p12" \
    -passout "file:$keys/password" 2>>"$keys/openssl.log" ||
    { cat "$keys/openssl.log"; echo "FAIL could not make the test certificate"; exit 1; }
password=$(cat "$keys/password")

passed=0
failed=0
result() {
    if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    printf '%-4s %s\n' "$1" "$2"
}

# <name>|<certificate>|<password file>|<stage that fails: configure, build or none>|<message>
cases=(
    "missing certificate|$keys/absent.p12|$keys/password|configure|the signing certificate $keys/absent.p12 does not exist"
    "missing password file|$keys/cert.p12|$keys/absent-password|configure|the password file $keys/absent-password of the signing certificate does not exist"
    "wrong password|$keys/cert.p12|$keys/wrong-password|build|the password in $keys/wrong-password does not open the signing certificate $keys/cert.p12"
    "not a PKCS#12 file|$keys/cert.pem|$keys/password|build|the signing certificate $keys/cert.pem is not a PKCS#12 file"
    "right certificate and password|$keys/cert.p12|$keys/password|none|"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name pkcs12 password_file stage message <<<"$entry"
    log="$build/signing-$(tr 'A-Z ' 'a-z-' <<<"$name" | tr -cd 'a-z0-9-').log"
    problems=()

    cmake -S "$root" -B "$build" "$@" -DKESTRIN_SIGN_PKCS12="$pkcs12" \
        -DKESTRIN_SIGN_PASSWORD_FILE="$password_file" >"$log" 2>&1
    configured=$?
    built=1
    if [ $configured -eq 0 ]; then
        # VERBOSE shows every command line the build runs.
        cmake --build "$build" --target Kestrin -j"${JOBS:-2}" -- VERBOSE=1 >>"$log" 2>&1
        built=$?
    fi

    case "$stage" in
        configure) [ $configured -ne 0 ] || problems+=("the configure went through") ;;
        build)     [ $configured -eq 0 ] || problems+=("the configure failed")
                   [ $built -ne 0 ] || problems+=("the build went through")
                   [ ! -e "$exe" ] || problems+=("an unsigned exe is left behind") ;;
        none)      [ $configured -eq 0 ] && [ $built -eq 0 ] || problems+=("the build failed: $(grep -m3 'kestrin:' "$log")") ;;
    esac
    if [ -n "$message" ]; then
        # CMake wraps long messages; the text is compared with its line breaks and indents removed.
        tr -s ' \n' ' ' <"$log" | grep -qF -- "kestrin: $message" || problems+=("no message \"$message\"")
    fi
    grep -qF -- "$password" "$log" && problems+=("the password appears in the output")

    if [ ${#problems[@]} -eq 0 ]; then
        result ok "$name"
    else
        result FAIL "$name: ${problems[*]} (see $log)"
    fi
done

verify=$(osslsigncode verify -CAfile "$keys/cert.pem" -in "$exe" 2>&1)
if [ $? -eq 0 ] && grep -q "Signature verification: ok" <<<"$verify" &&
   grep -q "Subject: /CN=Kestrin test signer" <<<"$verify" && grep -q "Message digest algorithm *: SHA256" <<<"$verify"; then
    result ok "osslsigncode verifies the SHA-256 signature against the test certificate"
else
    result FAIL "osslsigncode verify: $verify"
fi
echo "$verify" >"$build/verify.log"

if bash "$here/check_pe.sh" "$exe" "$arch" >"$build/check_pe.log"; then
    result ok "the signed exe passes the PE checks"
else
    result FAIL "the signed exe fails the PE checks: $(grep '^FAIL' "$build/check_pe.log" | paste -sd';')"
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
