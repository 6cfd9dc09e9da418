/*
 * Encodes interleaved float samples as Vorbis audio in an Ogg container. Write opens the output
 * before any codec state exists, then builds an Encoder and runs it once. Inside, samples move
 * from the analysis buffer through blocks and packets into pages, and Drain appends the finished
 * pages to the stream. The three header packets have to go in before the audio, and a zero-length
 * write ends it.
 */
#include "OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <fstream>
#include <stdexcept>

#include "AudioBuffer.h"

namespace {

// Owns the libvorbis encoder state for one file.
class Encoder {
public:
    Encoder(const AudioBuffer& buffer, float quality, const std::filesystem::path& path) : _path(path) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, buffer.channels(), buffer.sampleRate(), quality) != 0) {
            // No destructor runs for an object whose constructor throws, so the info struct is
            // released here by hand.
            vorbis_info_clear(&_info);
            throw std::runtime_error("vorbis refuses the format of " + path.string());
        }
        vorbis_comment_init(&_comment);
        vorbis_comment_add_tag(&_comment, "ENCODER", "sweet-bounce-synth");
        vorbis_analysis_init(&_state, &_info);
        vorbis_block_init(&_state, &_block);
        // A fixed serial number keeps the output identical from build to build.
        ogg_stream_init(&_stream, 0x5B5B);
    }
    // Releases in reverse order of setup; the block and the analysis state refer to the info
    // struct, so that goes last.
    ~Encoder() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_state);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Encode(const AudioBuffer& buffer, std::ofstream& file) {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&_state, &_comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &header);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        ogg_page page;
        // Flush, unlike pageout, emits a page that is not yet full, so the audio starts on a fresh
        // page as Ogg Vorbis requires.
        while (ogg_stream_flush(&_stream, &page) != 0) {
            WritePage(page, file);
        }
        constexpr size_t kChunk = 4096;
        const size_t frames = buffer.frames();
        const auto channels = static_cast<size_t>(buffer.channels());
        const std::vector<float>& samples = buffer.samples();
        for (size_t start = 0; start < frames; start += kChunk) {
            // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
            const size_t count = std::min(kChunk, frames - start);
            float** input = vorbis_analysis_buffer(&_state, static_cast<int>(count));
            for (size_t frame = 0; frame < count; ++frame) {
                for (size_t channel = 0; channel < channels; ++channel) {
                    input[channel][frame] = samples[(start + frame) * channels + channel];
                }
            }
            vorbis_analysis_wrote(&_state, static_cast<int>(count));
            Drain(file);
        }
        // Zero samples mark the end of input; libvorbis then hands out the remaining blocks and
        // flags the last packet, which makes pageout release the final partial page.
        vorbis_analysis_wrote(&_state, 0);
        Drain(file);
        if (!file) {
            throw std::runtime_error("cannot write " + _path.string());
        }
    }

private:
    void Drain(std::ofstream& file) {
        // One chunk can yield no block or several, hence the loop. The null packet below leaves it
        // to the bitrate engine to hand out the packets.
        while (vorbis_analysis_blockout(&_state, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_state, &packet) != 0) {
                ogg_stream_packetin(&_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&_stream, &page) != 0) {
                    WritePage(page, file);
                }
            }
        }
    }

    static void WritePage(const ogg_page& page, std::ofstream& file) {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    std::filesystem::path _path;
    vorbis_info _info;
    vorbis_comment _comment;
    vorbis_dsp_state _state;
    vorbis_block _block;
    ogg_stream_state _stream;
};

}  // namespace

void OggVorbisFile::Write(const std::filesystem::path& path, const AudioBuffer& buffer, float quality) {
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot create " + path.string());
    }
    Encoder encoder(buffer, quality, path);
    encoder.Encode(buffer, file);
}
