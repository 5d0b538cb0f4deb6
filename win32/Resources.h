// Names of the resources that win32/Resources.rc binds into the program.
#pragma once

#define PERI_RESOURCE_ICON L"MAINICON"
#define PERI_RESOURCE_GLYPH_NEXT L"GLYPH_NEXT"
#define PERI_RESOURCE_GLYPH_CLOSE L"GLYPH_CLOSE"
