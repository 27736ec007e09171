#include "mediakit/JpegWriter.h"

#include "mediakit/FileWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <stdexcept>

namespace mediakit
{

namespace
{

// libjpeg reports fatal errors through a callback that must not return; jump back to the encoder
// (an exception must not unwind through the C library) instead of letting it exit().
struct ErrorTrap
{
    jpeg_error_mgr manager;                  // libjpeg's own error fields, first so the casts hold
    std::jmp_buf   jump;                     // where the encoder resumes after an error
    char           message[JMSG_LENGTH_MAX]; // libjpeg's text for the error
};

void trapJpegError(j_common_ptr info)
{
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

} // namespace

std::vector<std::uint8_t> JpegWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgb,
                                             int quality)
{
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        throw std::runtime_error("JpegWriter: pixel buffer does not match the picture size");

    jpeg_compress_struct info;
    ErrorTrap            trap;
    std::memset(&trap, 0, sizeof(trap));
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = trapJpegError;
    unsigned char* bytes = nullptr;
    unsigned long  size = 0;
    if (setjmp(trap.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(bytes);
        throw std::runtime_error(std::string("JpegWriter: ") + trap.message);
    }
    jpeg_create_compress(&info);
    {
        jpeg_mem_dest(&info, &bytes, &size);
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.optimize_coding = TRUE;
        // Full-resolution colour: neon edges bleed badly with 2x2 chroma subsampling.
        for (int c = 0; c < 3; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height)
        {
            JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
    }
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

void JpegWriter::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                       int quality)
{
    FileWriter::write(path, encode(width, height, rgb, quality));
}

} // namespace mediakit
