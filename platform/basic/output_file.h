// Sequential text output with the runtime's line ends (CR LF).
//
// A file opened with kReplace is written to a temporary file in the same
// folder and renamed over the target only by close(): a failed or abandoned
// write never loses the old file (the destructor of an unclosed file removes
// the temporary file). kAppend writes to the end of the file itself.
//
// Every operation raises a run-time error (see run_error.h): 76 Path not
// found, 70 Permission denied, 75 Path/File access error, 61 Disk full,
// 57 Device I/O error. Use it inside run_guarded().
//
//   Status st = run_guarded([&] {
//       OutputFile out(path, OutputFile::kReplace);
//       out.print_line("# Sedtrace Version");
//       out.print_line(file_number_text(pd.HKEndTime));
//       out.print_line(record_line({"Reference", num, text}));
//       out.close();
//   });
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/basic/run_error.h"

namespace basic {

class OutputFile {
public:
    enum Mode { kReplace, kAppend };

    OutputFile(const std::string& path, Mode mode);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void print(std::string_view text);       // text only, no line end
    void print_line(std::string_view line);  // text and CR LF
    // Flushes and (kReplace) puts the file in place. Must be called for the
    // file to count as written.
    void close();

private:
    void discard() noexcept;

    std::string m_path;
    std::string m_temp_path;
    std::FILE* m_file = nullptr;
};

// Writes content as the whole file at path, through a temporary file in the
// same folder; the old file stays when anything fails.
Status write_file_replacing(const std::string& path, std::string_view content);

// While one lives, replaced files are renamed into place without first
// waiting for their data to reach the disk: for scratch files that are
// written anew before every use (the engine's inputs), where the wait would
// cost more than the use. They are still replaced whole or not at all.
class ScratchFiles {
public:
    ScratchFiles();
    ~ScratchFiles();
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

private:
    bool m_previous;
};

}  // namespace basic
