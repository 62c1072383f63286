# Signs an exe in place with Authenticode (SHA-256), for kestrin_windows_sign:
#
#   cmake -DOSSLSIGNCODE=<path> -DEXE=<exe> -DPKCS12=<file.p12> -DPASSWORD_FILE=<file>
#         [-DTIMESTAMP_URL=<url>] [-DDESCRIPTION=<text>] [-DURL=<url>] -P sign.cmake
#
# osslsigncode reads the password from its file. When signing fails the exe is removed: the next
# build would otherwise find the unsigned exe newer than its inputs and keep it.

set(signed "${EXE}.signed")

function(fail text)
    file(REMOVE "${EXE}" "${signed}")
    message(FATAL_ERROR "kestrin: ${text}")
endfunction()

if(NOT EXISTS "${PKCS12}")
    fail("the signing certificate ${PKCS12} does not exist")
endif()
if(NOT EXISTS "${PASSWORD_FILE}")
    fail("the password file ${PASSWORD_FILE} of the signing certificate does not exist")
endif()

set(args sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}" -h sha256)
if(DESCRIPTION)
    list(APPEND args -n "${DESCRIPTION}")
endif()
if(URL)
    list(APPEND args -i "${URL}")
endif()
if(TIMESTAMP_URL)
    list(APPEND args -ts "${TIMESTAMP_URL}")
endif()

file(REMOVE "${signed}")
execute_process(COMMAND "${OSSLSIGNCODE}" ${args} -in "${EXE}" -out "${signed}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

if(NOT result EQUAL 0 OR NOT EXISTS "${signed}")
    # osslsigncode's own words for a PKCS#12 file whose MAC the password does not verify, and for
    # one it cannot parse at all.
    if(output MATCHES "Wrong password")
        fail("the password in ${PASSWORD_FILE} does not open the signing certificate ${PKCS12}\n${output}")
    elseif(output MATCHES "PKCS#12")
        fail("the signing certificate ${PKCS12} is not a PKCS#12 file that osslsigncode can read\n${output}")
    endif()
    fail("osslsigncode could not sign ${EXE} with ${PKCS12}\n${output}")
endif()

file(RENAME "${signed}" "${EXE}")
