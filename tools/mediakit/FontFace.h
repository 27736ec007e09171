#pragma once

#include "mediakit/Mask.h"

#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_*    FT_Face;

namespace mediakit
{

// One TrueType face loaded with FreeType, turning text into coverage masks.
class FontFace
{
public:
    // Loads the face; throws std::runtime_error when the file is missing or not a font.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // How a line of text is set.
    struct Layout
    {
        float size = 32.0f;    // em size, pixels
        float slant = 0.0f;    // horizontal shear, pixels right per pixel up (0.2 is a strong italic)
        float tracking = 0.0f; // extra space after every letter, pixels
    };

    // Coverage of one line of UTF-8 text with its baseline's left end at canvas point (x, y).
    Mask render(const std::string& text, float x, float y, const Layout& layout) const;
    // Advance width of the line, pixels, as `render` would set it.
    float measure(const std::string& text, const Layout& layout) const;
    // Height of capital letters above the baseline at this size, pixels.
    float capHeight(float size) const;

    // The DejaVu folder of Debian's font packages, where our faces come from.
    static std::string dejaVuPath(const std::string& fileName);

private:
    void setSize(float size) const;

    FT_Library mLibrary = nullptr; // FreeType instance owned by this face
    FT_Face    mFace = nullptr;    // the loaded face
};

} // namespace mediakit
