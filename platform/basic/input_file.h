// Sequential text input as the runtime reads files: list input item by item
// and whole-line input, sharing one position. Lines end in CR LF, LF or CR.
//
// Every read raises a run-time error (RunErrorException, see run_error.h):
// use it inside run_guarded() and report the Status at the reader's boundary.
//   * opening: 53 File not found, 76 Path not found, 70 Permission denied,
//     75 Path/File access error (a folder), 57 Device I/O error;
//   * reading at the end of the file: 62 Input past end of file;
//   * input_number on text that is not a number: 13, out of range: 6.
//
// List input (input_item, input_number):
//   * blanks (spaces, tabs) before an item are skipped; before a number,
//     line ends too (so blank lines between numbers are passed over);
//   * an item in double quotes is taken without them and keeps its commas;
//     anything after the closing quote up to the delimiter is dropped;
//   * an unquoted text item ends at a comma or a line end, its trailing
//     blanks dropped; a number item also ends at a blank;
//   * the delimiter (a comma, or one line end) is consumed; blanks between a
//     number and its comma are passed over;
//   * an empty line is one empty text item; an empty number item between
//     two commas reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

class InputFile {
public:
    explicit InputFile(const std::string& path);  // reads the whole file
    static InputFile from_text(std::string content);

    // The whole content as read, whatever has been read of it.
    const std::string& text() const { return m_data; }

    // True when nothing is left to read.
    bool eof() const { return m_pos >= m_data.size(); }
    // True when what is left holds only blanks and line ends: the end for a
    // reader that reads "until the end of the file", so that a file ending
    // in an empty line reads as one without it.
    bool rest_is_blank() const;

    std::string input_item();  // one text item
    double input_number();     // one number item
    int16_t input_int16();     // one number item, rounded half to even to 16 bits
    // Passes over one number item as input_number reads it, without
    // converting it (for counting the items of a file).
    void skip_number();
    std::string line_input();  // the rest of the current line, without its line end

private:
    InputFile() = default;
    int peek() const { return eof() ? -1 : static_cast<unsigned char>(m_data[m_pos]); }
    void skip_blanks();
    std::string_view number_item();  // the text of the next number item, delimiter consumed
    bool at_line_end() const {
        const int c = peek();
        return c == '\r' || c == '\n';
    }
    void consume_line_end();
    void consume_delimiter();
    void require_data() const;

    std::string m_data;
    std::size_t m_pos = 0;
};

}  // namespace basic
