/*
 * Turns a line of UTF-8 text into glyphs through FreeType and gathers them into one coverage mask.
 * measure() and render() walk the code points with the same kerning, advance and tracking steps,
 * and render() sizes its mask from measure(), so a spacing change must go into both. The size
 * lives in the face and is set again at the start of each call; the const methods therefore still
 * alter the face and must not run at the same time on one object.
 */
#include "mediakit/FontFace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace mediakit
{

namespace
{

// Code points of a UTF-8 string; a broken sequence becomes U+FFFD.
std::vector<unsigned> decodeUtf8(const std::string& text)
{
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so
        // one. A stray continuation byte such as 0xA9 fits no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size()))
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 is 0xE9.
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

} // namespace

FontFace::FontFace(const std::string& path)
{
    if (FT_Init_FreeType(&mLibrary) != 0)
        throw std::runtime_error("FreeType failed to start");
    if (FT_New_Face(mLibrary, path.c_str(), 0, &mFace) != 0)
    {
        // The destructor does not run when the constructor throws, so the library must be released
        // here.
        FT_Done_FreeType(mLibrary);
        throw std::runtime_error("cannot load font " + path);
    }
}

FontFace::~FontFace()
{
    // The face belongs to the library, so it has to go first.
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
}

std::string FontFace::dejaVuPath(const std::string& fileName)
{
    return "/usr/share/fonts/truetype/dejavu/" + fileName;
}

void FontFace::setSize(float size) const
{
    // FreeType counts in 1/64 units, and at 72 dpi a point is a pixel: size 32 becomes 2048.
    FT_Set_Char_Size(mFace, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72);
}

float FontFace::capHeight(float size) const
{
    setSize(size);
    if (FT_Load_Char(mFace, 'H', FT_LOAD_NO_BITMAP) != 0)
        return size * 0.73f;
    return mFace->glyph->metrics.horiBearingY / 64.0f;
}

float FontFace::measure(const std::string& text, const Layout& layout) const
{
    setSize(layout.size);
    float   pen = 0.0f;
    FT_UInt previous = 0;
    for (unsigned code : decodeUtf8(text))
    {
        const FT_UInt glyph = FT_Get_Char_Index(mFace, code);
        // Glyph 0 means the face lacks the character. It takes no part in kerning, but its
        // placeholder is still loaded and advances the pen.
        if (previous && glyph && FT_HAS_KERNING(mFace))
        {
            FT_Vector kern;
            FT_Get_Kerning(mFace, previous, glyph, FT_KERNING_UNFITTED, &kern);
            pen += kern.x / 64.0f;
        }
        if (FT_Load_Glyph(mFace, glyph, FT_LOAD_NO_HINTING) == 0)
            pen += mFace->glyph->advance.x / 64.0f + layout.tracking;
        previous = glyph;
    }
    // The loop adds tracking after the last letter too; that trailing gap is not part of the
    // width.
    return pen - (text.empty() ? 0.0f : layout.tracking);
}

Mask FontFace::render(const std::string& text, float x, float y, const Layout& layout) const
{
    setSize(layout.size);
    // Shear the outlines for the slant; FreeType renders them anti-aliased, unhinted so that
    // the letter shapes do not depend on the pixel grid.
    FT_Matrix shear;
    // The matrix is 16.16 fixed point, where 0x10000 is 1. A slant of 0.2 becomes 13107 and moves
    // a point 10 pixels up by 2 pixels to the right.
    shear.xx = 0x10000;
    shear.xy = static_cast<FT_Fixed>(std::lround(layout.slant * 0x10000));
    shear.yx = 0;
    shear.yy = 0x10000;

    const float ascent = mFace->size->metrics.ascender / 64.0f;
    const float descent = -mFace->size->metrics.descender / 64.0f;
    const float width = measure(text, layout);
    // Leaves room for ink that leans or overhangs past the advance width: size 32 with slant 0.2
    // gives ceil(14.4) = 15 pixels.
    const int   margin = static_cast<int>(std::ceil(layout.size * (0.25f + std::fabs(layout.slant))));
    Mask        mask = Mask::around(x, y - ascent, x + width, y + descent, margin);

    float   pen = x;
    FT_UInt previous = 0;
    for (unsigned code : decodeUtf8(text))
    {
        const FT_UInt glyph = FT_Get_Char_Index(mFace, code);
        if (previous && glyph && FT_HAS_KERNING(mFace))
        {
            FT_Vector kern;
            FT_Get_Kerning(mFace, previous, glyph, FT_KERNING_UNFITTED, &kern);
            pen += kern.x / 64.0f;
        }
        previous = glyph;
        // The sub-pixel part of the pen position goes into the outline so letters sit exactly.
        const float originX = std::floor(pen), originY = std::floor(y);
        FT_Vector   delta;
        // In 1/64 pixels, a pen at 10.25 gives 16. The y term is reversed because canvas y grows
        // downwards and FreeType's grows upwards.
        delta.x = static_cast<FT_Pos>(std::lround((pen - originX) * 64.0f));
        delta.y = static_cast<FT_Pos>(std::lround((originY - y) * 64.0f));
        FT_Set_Transform(mFace, &shear, &delta);
        if (FT_Load_Glyph(mFace, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = mFace->glyph;
        const FT_Bitmap&   bitmap = slot->bitmap;
        const int          left = static_cast<int>(originX) + slot->bitmap_left - mask.left();
        const int          top = static_cast<int>(originY) - slot->bitmap_top - mask.top();
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
            {
                const int mx = left + static_cast<int>(col), my = top + static_cast<int>(row);
                if (mx < 0 || my < 0 || mx >= mask.width() || my >= mask.height())
                    continue;
                const float c = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                float&      m = mask.local(mx, my);
                // Neighbouring glyphs can share a pixel, so their coverage is added and capped at
                // 1.
                m = std::min(1.0f, m + c);
            }
        // The advance is taken unsheared, so the transform does not change letter spacing.
        pen += slot->advance.x / 64.0f + layout.tracking;
    }
    // The transform stays on the face until replaced; clear it before another method loads glyphs.
    FT_Set_Transform(mFace, nullptr, nullptr);
    return mask;
}

} // namespace mediakit
