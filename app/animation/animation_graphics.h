// The graphics library as the animation page uses it: started with the
// page's window when the page loads, ended when it unloads, and in between
// the movie recording's pictures. Each picture is the top-left part of the
// page's window as it shows now, taken through the clipboard into a buffer
// of the library and appended to the movie as a key frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace sedtrace {

class AnimationGraphics {
public:
    // The page's DC (kept until end()), the default palette realized in it,
    // the library started at the display's depth (16 bits raised to 24), and
    // a 32 x 32 placeholder buffer open and filled with all bits set.
    void start(win::HWND page);
    // Buffer closed and freed, the library ended, the page's DC given back.
    void end();
    bool started() const { return m_page_dc != 0; }
    int16_t colour_depth() const { return m_colour_depth; }
    // The movie's bits per pixel: the colour depth, 32 written as 24.
    int32_t movie_bits() const { return m_colour_depth == 32 ? 24 : m_colour_depth; }

    // Creates the movie (MS Video 1, quality 10000, 10 pictures a second) and
    // returns _TLavimake@32's result; when it is 0, a buffer of the picture's
    // size has replaced the placeholder.
    int32_t begin_movie(const std::string& file, int32_t width, int32_t height);
    // Takes the next picture into the movie; false when its frame could not
    // be written.
    bool add_picture();
    // Completes and closes the movie.
    void end_movie();

private:
    // A bitmap for the window's picture at the buffers' depth: the display's,
    // or 24 bits when the buffers are deeper than a 16-bit display.
    win::HBITMAP picture_bitmap() const;
    // The capture's packed rows spread to the movie's rows of whole 4-byte words.
    void pad_rows();

    win::HWND m_page = 0;
    win::HDC m_page_dc = 0;
    uint32_t m_palette = 0;
    int32_t m_buffer = -1;
    int16_t m_colour_depth = 0;
    int32_t m_width = 0, m_height = 0;
    std::array<int32_t, 7> m_context{};  // the movie's six words and room to spare
    std::vector<uint8_t> m_frame;
};

}  // namespace sedtrace
