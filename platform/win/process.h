// Child processes: a program started by its absolute path, without a shell
// and without arguments, with a working folder set for the child alone (the
// caller's own never changes); waited for with a time-out and terminated
// through a process handle of the handle table.
//
//   int error = 0;
//   HANDLE engine = StartProcess(program_dir + "/sdvmodel", program_dir, &error);
//   if (engine == 0) ... error is the system's error number (ENOENT: no such program)
//   while (WaitForSingleObject(engine, 50) == WAIT_TIMEOUT) repaint();
//   CloseHandle(engine);
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace win {

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;

// Starts program, an absolute path, as it is: no shell reads the name, the
// program gets no argument but its own name, and its working folder is
// working_folder. The child shares the caller's standard streams and
// environment and none of its other open files. Returns the process's
// handle, or 0 with *error set (EINVAL for a relative path, ENOENT for a
// missing program or folder, EACCES for one that may not be run).
HANDLE StartProcess(const std::string& program, const std::string& working_folder, int* error = nullptr);

// WAIT_OBJECT_0 as soon as the process has ended (at once when it already
// has), WAIT_TIMEOUT when it still runs after milliseconds (INFINITE: no
// limit), WAIT_FAILED for a handle that is no process.
DWORD WaitForSingleObject(HANDLE process, DWORD milliseconds);

// Ends a running process at once and waits for its end; its exit code then
// reads exit_code. FALSE when it had already ended, or for no process.
BOOL TerminateProcess(HANDLE process, UINT exit_code);

// STILL_ACTIVE while the process runs; afterwards its exit status, or 128
// plus the number of the signal that ended it.
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);

// Releases a process handle. A process still running goes on; it is reaped
// once it has ended, at a later start or release.
BOOL CloseHandle(HANDLE process);

}  // namespace win
