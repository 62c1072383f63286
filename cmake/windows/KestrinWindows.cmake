# What a mingw-w64 cross build of Kestrin needs beyond the native one: system libpng, libjpeg-turbo
# and zlib instead of JUCE's bundled copies, a JUCE fix for 32-bit MinGW, and each installer exe's
# manifest, version info, icons, link without a time stamp and signature.
#
#   kestrin_windows_compile_juce(<target>)   for the target that compiles the JUCE modules
#   kestrin_windows_add_resources(<target> ICON <svg-or-png>)   for each installer exe
#   kestrin_windows_make_reproducible(<target>)   for each installer exe
#   kestrin_windows_sign(<target> PKCS12 <file> PASSWORD_FILE <file> [TIMESTAMP_URL <url>]
#                        [DESCRIPTION <text>] [URL <url>])   for an installer exe to be signed
#
# They do nothing when not building with MinGW, so the same CMakeLists serves native builds.
include_guard(GLOBAL)

# Called from other projects' directories too, where variables set here are not seen.
set_property(GLOBAL PROPERTY KESTRIN_WINDOWS_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The static libraries the JUCE modules link; the native build takes them from pkg-config.
macro(kestrin_windows_find_system_libs)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    set(KESTRIN_SYSTEM_LIBS PNG::PNG JPEG::JPEG ZLIB::ZLIB)
endmacro()

function(kestrin_windows_compile_juce target)
    if(NOT MINGW)
        return()
    endif()

    # JUCE's bundled image codecs are years behind Debian's patched ones.
    # Text goes through GDI rather than DirectWrite, which JUCE would load at
    # run time: GDI is the path proven under Wine.
    target_compile_definitions(${target} PRIVATE
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_USE_DIRECTWRITE=0)

    get_property(windows_dir GLOBAL PROPERTY KESTRIN_WINDOWS_DIR)
    target_include_directories(${target} BEFORE PRIVATE "${windows_dir}/mingw-include")

    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        _kestrin_use_patched_juce_core(${target})
    endif()
endfunction()

function(kestrin_windows_add_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ICON" "")

    if(NOT MINGW)
        return()
    endif()

    if(NOT ARG_ICON)
        message(FATAL_ERROR "kestrin_windows_add_resources(${target}) needs ICON")
    endif()

    get_filename_component(icon "${ARG_ICON}" ABSOLUTE)

    # The static MinGW runtime brings its symbol table and some DWARF along,
    # which nearly doubles a shipped exe.
    target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)

    # The payload lies in the exe's image: on 64-bit Windows a 32-bit exe with this flag gets 4 GB
    # of address space instead of 2 GB, which is what bounds the size of a product it can carry.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(${target} PRIVATE -Wl,--large-address-aware)
    endif()

    _kestrin_add_windows_resources(${target} "${icon}")
endfunction()

function(kestrin_windows_make_reproducible target)
    if(NOT MINGW)
        return()
    endif()

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        # ld otherwise writes the time of the link into the PE header.
        target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
    endif()
endfunction()

function(kestrin_windows_sign target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PKCS12;PASSWORD_FILE;TIMESTAMP_URL;DESCRIPTION;URL" "")

    if(NOT MINGW)
        return()
    endif()

    get_filename_component(pkcs12 "${ARG_PKCS12}" ABSOLUTE)
    get_filename_component(password_file "${ARG_PASSWORD_FILE}" ABSOLUTE)
    if(NOT EXISTS "${pkcs12}" OR IS_DIRECTORY "${pkcs12}")
        message(FATAL_ERROR "kestrin: the signing certificate ${pkcs12} does not exist")
    endif()
    if(NOT EXISTS "${password_file}" OR IS_DIRECTORY "${password_file}")
        message(FATAL_ERROR "kestrin: the password file ${password_file} of the signing certificate does not exist")
    endif()

    find_program(KESTRIN_OSSLSIGNCODE_EXECUTABLE osslsigncode)
    if(NOT KESTRIN_OSSLSIGNCODE_EXECUTABLE)
        message(FATAL_ERROR "kestrin: signing ${target} needs osslsigncode (Debian package osslsigncode)")
    endif()

    # A new certificate or password links the exe again, and with it signs it again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${pkcs12}" "${password_file}")

    get_property(windows_dir GLOBAL PROPERTY KESTRIN_WINDOWS_DIR)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}"
            "-DOSSLSIGNCODE=${KESTRIN_OSSLSIGNCODE_EXECUTABLE}"
            "-DEXE=$<TARGET_FILE:${target}>"
            "-DPKCS12=${pkcs12}"
            "-DPASSWORD_FILE=${password_file}"
            "-DTIMESTAMP_URL=${ARG_TIMESTAMP_URL}"
            "-DDESCRIPTION=${ARG_DESCRIPTION}"
            "-DURL=${ARG_URL}"
            -P "${windows_dir}/sign.cmake"
        COMMENT "Signing ${target} with ${pkcs12}"
        VERBATIM)
endfunction()

# Compiles the target against a build-tree copy of juce_core with
# patches/juce_core-mingw32-uuidof.patch applied.
function(_kestrin_use_patched_juce_core target)
    get_property(windows_dir GLOBAL PROPERTY KESTRIN_WINDOWS_DIR)
    set(patch_file "${windows_dir}/patches/juce_core-mingw32-uuidof.patch")
    set(root "${CMAKE_BINARY_DIR}/juce-mingw32")
    set(stamp "${root}/applied.sha256")

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch_file}")
    file(SHA256 "${patch_file}" wanted)
    set(applied "")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" applied)
    endif()

    if(NOT applied STREQUAL wanted)
        file(REMOVE_RECURSE "${root}")
        file(COPY "${JUCE_MODULES_DIR}/juce_core" DESTINATION "${root}")

        # JUCE ships these sources with CRLF line ends, and GNU patch will not
        # match them against a patch kept with LF line ends.
        file(STRINGS "${patch_file}" patched_files REGEX "^\\+\\+\\+ b/")
        foreach(line IN LISTS patched_files)
            string(REGEX REPLACE "^\\+\\+\\+ b/([^\t]+).*$" "\\1" relative "${line}")
            file(READ "${root}/${relative}" content)
            string(REPLACE "\r\n" "\n" content "${content}")
            file(WRITE "${root}/${relative}" "${content}")
        endforeach()

        find_program(KESTRIN_PATCH_EXECUTABLE patch REQUIRED)
        execute_process(
            COMMAND "${KESTRIN_PATCH_EXECUTABLE}" -p1 --batch --forward -d "${root}" -i "${patch_file}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Could not apply ${patch_file} to JUCE ${JUCE_VERSION}:\n${output}")
        endif()

        file(WRITE "${stamp}" "${wanted}")
    endif()

    get_target_property(sources juce_core INTERFACE_SOURCES)
    string(REPLACE "${JUCE_MODULES_DIR}/juce_core/" "${root}/juce_core/" sources "${sources}")
    set_target_properties(juce_core PROPERTIES INTERFACE_SOURCES "${sources}")

    # Every other module reaches juce_core through <juce_core/juce_core.h>, so
    # the copy has to win the include search.
    target_include_directories(${target} BEFORE PRIVATE "${root}")
endfunction()

function(_kestrin_add_windows_resources target icon)
    find_program(KESTRIN_CONVERT_EXECUTABLE convert REQUIRED)
    get_filename_component(icon_type "${icon}" LAST_EXT)
    if(icon_type STREQUAL ".svg")
        execute_process(COMMAND "${KESTRIN_CONVERT_EXECUTABLE}" -list format
            OUTPUT_VARIABLE formats ERROR_QUIET)
        if(NOT formats MATCHES "\n +SVG +SVG +r")
            message(FATAL_ERROR "ImageMagick cannot read SVG here: install libmagickcore-6.q16-6-extra")
        endif()
    endif()

    get_target_property(product ${target} JUCE_PRODUCT_NAME)
    get_target_property(version ${target} JUCE_VERSION)

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_windows")
    set(KESTRIN_RC_ICON "${dir}/app.ico")
    set(KESTRIN_RC_MANIFEST "${dir}/app.manifest")
    set(KESTRIN_RC_PRODUCT "${product}")
    set(KESTRIN_RC_VERSION "${version}")
    set(KESTRIN_RC_FILENAME "${product}.exe")

    # The fixed part of a version resource takes exactly four numbers.
    string(REGEX MATCHALL "[0-9]+" numbers "${version}")
    list(APPEND numbers 0 0 0 0)
    list(SUBLIST numbers 0 4 numbers)
    list(JOIN numbers "," KESTRIN_RC_VERSION_NUMBERS)

    # A 256px PNG entry for Explorer's large views and 32-bit bitmaps for the
    # small sizes; -depth 8 because Windows will not show a 16-bit PNG icon.
    add_custom_command(OUTPUT "${KESTRIN_RC_ICON}"
        COMMAND "${KESTRIN_CONVERT_EXECUTABLE}" -background none "${icon}" -depth 8
                -define icon:auto-resize=256,48,32,16 "${KESTRIN_RC_ICON}"
        DEPENDS "${icon}"
        COMMENT "Generating ${product} icon"
        VERBATIM)

    get_property(windows_dir GLOBAL PROPERTY KESTRIN_WINDOWS_DIR)
    configure_file("${windows_dir}/app.manifest.in" "${KESTRIN_RC_MANIFEST}" @ONLY)
    configure_file("${windows_dir}/app.rc.in" "${dir}/app.rc" @ONLY)
    set_source_files_properties("${dir}/app.rc" PROPERTIES
        OBJECT_DEPENDS "${KESTRIN_RC_ICON};${KESTRIN_RC_MANIFEST}")

    # JUCE's generated resources.rc would add a second version resource and
    # carries no manifest.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "/resources\\.rc$")
    set_target_properties(${target} PROPERTIES SOURCES "${sources}")
    target_sources(${target} PRIVATE "${dir}/app.rc")
endfunction()
