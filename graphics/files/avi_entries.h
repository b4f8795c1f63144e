// The platform AVI file library's entry points as the library bound them at
// start-up; each is null when the library or the entry is missing.
#pragma once

#include "graphics/raster/tl_state.h"
#include "platform/avifile/avifil32.h"

namespace tl {

template <typename F>
F bound_entry(AviEntry which) {
    return reinterpret_cast<F>(avi_entry(which));
}

struct AviEntries {
#define TL_AVI_ENTRY(member, name) decltype(&name) member = bound_entry<decltype(&name)>(AviEntry::name)
    TL_AVI_ENTRY(file_init, AVIFileInit);
    TL_AVI_ENTRY(file_exit, AVIFileExit);
    TL_AVI_ENTRY(file_open, AVIFileOpenA);
    TL_AVI_ENTRY(file_release, AVIFileRelease);
    TL_AVI_ENTRY(create_stream, AVIFileCreateStreamA);
    TL_AVI_ENTRY(save_options, AVISaveOptions);
    TL_AVI_ENTRY(save_options_free, AVISaveOptionsFree);
    TL_AVI_ENTRY(make_compressed, AVIMakeCompressedStream);
    TL_AVI_ENTRY(set_format, AVIStreamSetFormat);
    TL_AVI_ENTRY(write, AVIStreamWrite);
    TL_AVI_ENTRY(stream_release, AVIStreamRelease);
    TL_AVI_ENTRY(stream_open, AVIStreamOpenFromFileA);
    TL_AVI_ENTRY(read_format, AVIStreamReadFormat);
    TL_AVI_ENTRY(stream_info, AVIStreamInfoA);
    TL_AVI_ENTRY(frame_open, AVIStreamGetFrameOpen);
    TL_AVI_ENTRY(get_frame, AVIStreamGetFrame);
    TL_AVI_ENTRY(frame_close, AVIStreamGetFrameClose);
#undef TL_AVI_ENTRY

    // Everything the making of a movie calls.
    bool can_make(bool asks_user) const {
        return file_init && file_exit && file_open && file_release && create_stream && make_compressed && set_format &&
               stream_release && (!asks_user || (save_options && save_options_free));
    }
    // Everything the reading of a movie calls.
    bool can_read() const {
        return file_init && file_exit && stream_open && read_format && stream_info && frame_open && get_frame &&
               frame_close && stream_release;
    }
};

}  // namespace tl
