# Lets find_package(JUCE) take Debian's JUCE in a 32-bit cross build, see
# JUCEConfigVersion.cmake beside this file. Point JUCE_DIR here.
include("${CMAKE_CURRENT_LIST_DIR}/JUCEDebianDir.cmake")
include("${JUCE_DEBIAN_DIR}/JUCEConfig.cmake")
