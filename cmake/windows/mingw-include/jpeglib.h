// JUCE includes <jpeglib.h> inside its own namespace and then names
// jpeglibNamespace::boolean. Because windows.h already typedefs boolean,
// libjpeg-turbo's jmorecfg.h skips its own typedef, so supply it here.
#pragma once
#pragma GCC system_header

typedef ::boolean boolean;

#include_next <jpeglib.h>
