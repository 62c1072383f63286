# Finds the CMake package folder of Debian's juce-modules-source, unless
# JUCE_DEBIAN_DIR already names it.
if(NOT JUCE_DEBIAN_DIR)
    file(GLOB _juce_debian_configs "/usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake")
    if(NOT _juce_debian_configs)
        message(FATAL_ERROR "Debian's JUCE CMake package was not found: install juce-modules-source")
    endif()
    list(GET _juce_debian_configs 0 _juce_debian_config)
    get_filename_component(_juce_debian_dir "${_juce_debian_config}" DIRECTORY)
    set(JUCE_DEBIAN_DIR "${_juce_debian_dir}" CACHE PATH "Debian's JUCE CMake package folder")
endif()
