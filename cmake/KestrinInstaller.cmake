# kestrin_add_installer(<target> PAYLOAD_DIR <dir> [NO_PAYLOAD_CHECK] [TEST_HOST_ROOT_VARIABLE <name>]
#                       [SIGN_PKCS12 <file.p12> SIGN_PASSWORD_FILE <file> [SIGN_TIMESTAMP_URL <url>]
#                        [SIGN_DESCRIPTION <text>] [SIGN_URL <url>]])
#
# Builds an installer executable for the product folder <dir>: the folder is zipped and the archive
# is embedded in the executable. Unless NO_PAYLOAD_CHECK is given, the build stops when the folder
# lacks something every start of the installer would need. TEST_HOST_ROOT_VARIABLE makes an
# installer for tests: when that environment variable names a folder, it installs below it as if
# that folder were a 64-bit Windows machine.
#
# SIGN_PKCS12 signs a Windows exe with Authenticode (SHA-256) right after it is linked, with the
# certificate and key of the PKCS#12 file. osslsigncode reads the password from SIGN_PASSWORD_FILE,
# which holds nothing else (a line break at its end is ignored), so it appears on no command line
# and in no build log. SIGN_TIMESTAMP_URL has
# an RFC 3161 time-stamp server countersign, which keeps the signature valid after the certificate
# expires; SIGN_DESCRIPTION and SIGN_URL are the program name and link Windows shows with the
# signature. Builds for other systems ignore the SIGN_ arguments.
#
# kestrin_embed_payload(<target> PAYLOAD_DIR <dir> [NO_PAYLOAD_CHECK]) embeds a payload into any
# target that links kestrin_core (the tests use it).
include_guard(GLOBAL)

# The functions run in the calling project's directories, where none of this project's variables
# are set, so they find its sources through a global property.
get_filename_component(_kestrin_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set_property(GLOBAL PROPERTY KESTRIN_SOURCE_DIR "${_kestrin_root}")
unset(_kestrin_root)

function(kestrin_enable_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE
            $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wunused>)
    endif()
endfunction()

# Keeps the folders the sources and the build happen to lie in out of the target's objects, so that
# a rebuild elsewhere gives the same bytes. The build folder comes last: it may lie inside the
# source folder, and the compiler applies the last map that matches.
function(kestrin_make_reproducible target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        get_property(root GLOBAL PROPERTY KESTRIN_SOURCE_DIR)
        target_compile_options(${target} PRIVATE
            "-ffile-prefix-map=${root}=kestrin"
            "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=source"
            "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
    endif()
    kestrin_windows_make_reproducible(${target})
endfunction()

# The setup log shows juce::Time::getCompilationDate(), which expands __DATE__ and __TIME__. The
# compiler takes them from SOURCE_DATE_EPOCH instead of the clock, so that rebuilds of the same
# sources agree: KESTRIN_SOURCE_DATE_EPOCH, else the environment's SOURCE_DATE_EPOCH, else the time
# of the last commit, each read when the build is configured. For the target that compiles the JUCE
# modules.
function(kestrin_use_source_date target)
    set(source_date "${KESTRIN_SOURCE_DATE_EPOCH}")
    if(source_date STREQUAL "" AND DEFINED ENV{SOURCE_DATE_EPOCH})
        set(source_date "$ENV{SOURCE_DATE_EPOCH}")
    endif()
    if(source_date STREQUAL "")
        find_package(Git QUIET)
        if(GIT_FOUND)
            get_property(root GLOBAL PROPERTY KESTRIN_SOURCE_DIR)
            execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                WORKING_DIRECTORY "${root}"
                OUTPUT_VARIABLE source_date
                OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
        endif()
    endif()
    if(NOT source_date MATCHES "^[0-9]+$")
        message(STATUS "Kestrin: no SOURCE_DATE_EPOCH and no commit time, so the exe records when it "
                       "was compiled and rebuilds differ in that")
        return()
    endif()

    set(launcher "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${source_date}")
    if(KESTRIN_CCACHE)
        list(APPEND launcher "${KESTRIN_CCACHE}")
    endif()
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")

    # Make does not notice a changed launcher, so the sources that expand the date also depend on a
    # file that changes with it.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}-source-date-epoch")
    file(CONFIGURE OUTPUT "${stamp}" CONTENT "${source_date}\n")
    get_target_property(juce_core_sources juce_core INTERFACE_SOURCES)
    set_source_files_properties(${juce_core_sources} PROPERTIES OBJECT_DEPENDS "${stamp}")
endfunction()

function(kestrin_embed_payload target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_PAYLOAD_CHECK" "PAYLOAD_DIR" "")

    if(NOT ARG_PAYLOAD_DIR)
        message(FATAL_ERROR "kestrin_embed_payload(${target}): PAYLOAD_DIR is required")
    endif()

    get_filename_component(payload_dir "${ARG_PAYLOAD_DIR}" ABSOLUTE)

    if(NOT IS_DIRECTORY "${payload_dir}")
        message(FATAL_ERROR "kestrin: the product folder ${payload_dir} does not exist")
    endif()

    # Adding, removing or editing a file of the product re-runs the packer.
    file(GLOB_RECURSE payload_files CONFIGURE_DEPENDS LIST_DIRECTORIES true "${payload_dir}/*")

    set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_payload")
    set(check_flag "")
    if(ARG_NO_PAYLOAD_CHECK)
        set(check_flag "--no-check")
    endif()

    add_custom_command(
        OUTPUT "${out}/payload.zip" "${out}/PayloadChunks.S" "${out}/PayloadChunks.cpp"
        COMMAND kestrin_pack ${check_flag} "${payload_dir}" "${out}/payload.zip" "${out}/PayloadChunks.S" "${out}/PayloadChunks.cpp"
        DEPENDS kestrin_pack ${payload_files}
        COMMENT "Packing the product folder ${payload_dir} for ${target}"
        VERBATIM)

    set_source_files_properties("${out}/PayloadChunks.S" PROPERTIES
        LANGUAGE ASM
        OBJECT_DEPENDS "${out}/payload.zip")

    target_sources(${target} PRIVATE "${out}/PayloadChunks.S" "${out}/PayloadChunks.cpp")
endfunction()

function(kestrin_add_installer target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_PAYLOAD_CHECK"
        "PAYLOAD_DIR;TEST_HOST_ROOT_VARIABLE;SIGN_PKCS12;SIGN_PASSWORD_FILE;SIGN_TIMESTAMP_URL;SIGN_DESCRIPTION;SIGN_URL"
        "")

    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kestrin_add_installer(${target}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()

    get_property(root GLOBAL PROPERTY KESTRIN_SOURCE_DIR)
    get_property(name GLOBAL PROPERTY KESTRIN_NAME)
    get_property(version GLOBAL PROPERTY KESTRIN_VERSION)

    juce_add_gui_app(${target}
        PRODUCT_NAME "${name}"
        VERSION ${version}
        COMPANY_NAME "Zelvane")

    target_sources(${target} PRIVATE "${root}/app/Main.cpp")
    target_link_libraries(${target} PRIVATE kestrin_core)
    kestrin_make_reproducible(${target})
    kestrin_windows_add_resources(${target} ICON "${root}/resources/icon.svg")

    if(ARG_TEST_HOST_ROOT_VARIABLE)
        target_compile_definitions(${target} PRIVATE KESTRIN_TEST_HOST_ROOT_VARIABLE="${ARG_TEST_HOST_ROOT_VARIABLE}")
    endif()

    set(check_option "")
    if(ARG_NO_PAYLOAD_CHECK)
        set(check_option NO_PAYLOAD_CHECK)
    endif()

    kestrin_embed_payload(${target} PAYLOAD_DIR "${ARG_PAYLOAD_DIR}" ${check_option})

    if(ARG_SIGN_PKCS12 OR ARG_SIGN_PASSWORD_FILE OR ARG_SIGN_TIMESTAMP_URL OR ARG_SIGN_DESCRIPTION OR ARG_SIGN_URL)
        if(NOT ARG_SIGN_PKCS12 OR NOT ARG_SIGN_PASSWORD_FILE)
            message(FATAL_ERROR "kestrin_add_installer(${target}): signing needs SIGN_PKCS12 and SIGN_PASSWORD_FILE")
        endif()
        kestrin_windows_sign(${target}
            PKCS12 "${ARG_SIGN_PKCS12}"
            PASSWORD_FILE "${ARG_SIGN_PASSWORD_FILE}"
            TIMESTAMP_URL "${ARG_SIGN_TIMESTAMP_URL}"
            DESCRIPTION "${ARG_SIGN_DESCRIPTION}"
            URL "${ARG_SIGN_URL}")
    endif()
endfunction()
