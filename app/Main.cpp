#include "app/KestrinApplication.h"

START_JUCE_APPLICATION (KestrinApplication)
