// Stands in for the skin reader's records until the reader itself is part of the build.
#include "render/skin.h"

SkinAssets skinAssets;
