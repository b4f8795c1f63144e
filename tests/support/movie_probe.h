// A movie file as Debian's ffprobe and ffmpeg see it, as an independent check
// of the movies the program writes. Tests skip when have_ffmpeg() is false.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/external_program.h"

namespace test_support {

inline bool have_ffmpeg() { return !find_program("ffmpeg").empty() && !find_program("ffprobe").empty(); }

// The first video stream's codec_name, codec_tag_string, pix_fmt, width,
// height, nb_read_frames (counted by decoding; "N/A" for none) and r_frame_rate.
inline std::map<std::string, std::string> probe_movie(const std::string& path) {
    const auto out = run_capture(find_program("ffprobe") +
                                 " -v error -count_frames -select_streams v:0 -show_entries "
                                 "stream=codec_name,codec_tag_string,pix_fmt,width,height,nb_read_frames,r_frame_rate "
                                 "-of default=noprint_wrappers=1 " +
                                 quoted(path));
    std::map<std::string, std::string> kv;
    std::istringstream in(out ? std::string(out->begin(), out->end()) : std::string());
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    return kv;
}

// Every picture decoded in the pixel format, top row first; empty when ffmpeg fails.
inline std::vector<uint8_t> decode_movie(const std::string& path, const std::string& pix_fmt) {
    const auto out = run_capture(find_program("ffmpeg") + " -v error -i " + quoted(path) + " -f rawvideo -pix_fmt " +
                                 pix_fmt + " -");
    return out ? *out : std::vector<uint8_t>{};
}

}  // namespace test_support
