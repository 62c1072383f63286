# Debian's JUCE package was configured on a 64-bit host, so the version file
# CMake generated for it turns down every 32-bit target, although the modules
# are plain sources that build for either. CMake reads this file in a scope
# of its own, so the pointer size set here goes no further.
include("${CMAKE_CURRENT_LIST_DIR}/JUCEDebianDir.cmake")
set(CMAKE_SIZEOF_VOID_P 8)
include("${JUCE_DEBIAN_DIR}/JUCEConfigVersion.cmake")
