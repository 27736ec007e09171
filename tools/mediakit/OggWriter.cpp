/*
 * Encodes a sound buffer to an Ogg Vorbis stream in memory and hands the bytes to the file writer.
 * Samples go into libvorbis in blocks, come out as packets, and libogg gathers the packets into
 * pages that are appended to the result. The library state lives in one guard object, so a throw
 * part-way still releases what was set up. Setup order matters: format, then tags, then analysis
 * state, then headers, then audio.
 */
#include "mediakit/OggWriter.h"

#include "mediakit/FileWriter.h"

#include <algorithm>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace mediakit
{

namespace
{

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    // The page only points into libogg's own memory, so its bytes are copied before the stream is
    // used again.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis and libogg encoder state, released in the right order on any exit.
struct EncoderState
{
    vorbis_info      info;
    vorbis_comment   comment;
    vorbis_dsp_state dsp;
    vorbis_block     block;
    ogg_stream_state stream;
    bool             analysing = false; // dsp and block were set up
    bool             streaming = false; // the ogg stream was set up

    EncoderState()
    {
        // These two are set up unconditionally, so the destructor can clear them even when the
        // encoder refuses the format; the other members wait for their flags.
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~EncoderState()
    {
        if (streaming)
            ogg_stream_clear(&stream);
        // The block is cleared before the dsp state it was made from, and info goes last because
        // the dsp state refers to it.
        if (analysing)
        {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

} // namespace

std::vector<std::uint8_t> OggWriter::encode(const AudioBuffer& sound, int channels, float quality, int serial)
{
    return encodeTitled(sound, channels, quality, std::string(), serial);
}

std::vector<std::uint8_t> OggWriter::encodeTitled(const AudioBuffer& sound, int channels, float quality,
                                                  const std::string& title, int serial)
{
    if (channels != 1 && channels != 2)
        throw std::runtime_error("OggWriter: only mono and stereo are written");
    EncoderState s;
    if (vorbis_encode_init_vbr(&s.info, channels, sound.sampleRate(), quality) != 0)
        throw std::runtime_error("OggWriter: libvorbisenc refused the format");
    // Tags have to be added before vorbis_analysis_headerout, which packs them into the comment
    // header.
    if (!title.empty())
        vorbis_comment_add_tag(&s.comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&s.comment, "ARTIST", "Zentravoxel");
    vorbis_analysis_init(&s.dsp, &s.info);
    vorbis_block_init(&s.dsp, &s.block);
    s.analysing = true;
    ogg_stream_init(&s.stream, serial);
    s.streaming = true;

    std::vector<std::uint8_t> out;
    ogg_packet                header, commentHeader, codebooks;
    vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &commentHeader, &codebooks);
    // Vorbis fixes this order: identification, comments, codebooks.
    ogg_stream_packetin(&s.stream, &header);
    ogg_stream_packetin(&s.stream, &commentHeader);
    ogg_stream_packetin(&s.stream, &codebooks);
    ogg_page page;
    // The headers go on pages of their own, so audio starts on a fresh page as decoders expect.
    while (ogg_stream_flush(&s.stream, &page) != 0)
        appendPage(out, page);

    constexpr std::size_t blockFrames = 4096;
    std::size_t           position = 0;
    bool                  finished = false;
    while (!finished)
    {
        // position never passes frames(), so the unsigned subtraction cannot wrap. For 10000
        // frames the counts are 4096, 4096, 1808 and then 0; an empty sound starts with the 0.
        const std::size_t count = std::min(blockFrames, sound.frames() - position);
        if (count == 0)
            vorbis_analysis_wrote(&s.dsp, 0); // end of stream
        else
        {
            // The library owns these buffers, one float array per channel, and learns how much was
            // filled from the vorbis_analysis_wrote call below.
            float** buffers = vorbis_analysis_buffer(&s.dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
            {
                buffers[0][i] = sound.left(position + i);
                if (channels == 2)
                    buffers[1][i] = sound.right(position + i);
            }
            vorbis_analysis_wrote(&s.dsp, static_cast<int>(count));
            position += count;
        }
        // One write may complete no block or several, so the encoder is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1)
        {
            // No packet is taken here; the null hands packet output to the bitrate manager, which
            // vorbis_bitrate_flushpacket empties.
            vorbis_analysis(&s.block, nullptr);
            vorbis_bitrate_addblock(&s.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1)
            {
                ogg_stream_packetin(&s.stream, &packet);
                // pageout gives a page only once enough data has gathered or the stream has ended,
                // which keeps pages from being needlessly small.
                while (ogg_stream_pageout(&s.stream, &page) != 0)
                {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
        // After the end mark no more input can come, so any remainder is flushed and the loop ends
        // even if no end-of-stream page was seen.
        if (count == 0 && !finished)
        {
            while (ogg_stream_flush(&s.stream, &page) != 0)
                appendPage(out, page);
            finished = true;
        }
    }
    return out;
}

void OggWriter::write(const std::string& path, const AudioBuffer& sound, int channels, float quality,
                      const std::string& title, int serial)
{
    FileWriter::write(path, encodeTitled(sound, channels, quality, title, serial));
}

} // namespace mediakit
