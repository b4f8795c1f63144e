// Run-time errors of the original runtime: a number with its description,
// carried as a value (Status, Result<T>) across every reader and writer.
//
// The pattern for readers and writers:
//   * Inside an operation, code may raise an error with raise_error(number)
//     (the checked arrays raise 9, InputFile raises 53, 62, 13, ...). This is
//     a C++ exception of type RunErrorException.
//   * At the operation's boundary, wrap the body in run_guarded(), which turns
//     such an exception into a Status, and report that status the way the
//     operation must ("Error Reading Sdx File: " + status.description()).
//     A reader or writer of a whole file does both through file_guard.h.
//   * No RunErrorException leaves the core: public core functions return a
//     Status or a Result<T>, never throw.
//
//   Status st = basic::run_guarded([&] {
//       basic::InputFile in(path);            // raises 53 when missing
//       pd.Version = in.input_item();         // raises 62 at the end
//       pd.HKEndTime = in.input_number();     // raises 13 on "abc"
//   });
//   if (!st) basic::MsgBox("Error Reading Sdx File: " + st.description());
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <variant>

namespace basic {

// Error numbers used by the program (the runtime's own numbering).
enum ErrorNumber : int {
    kInvalidProcedureCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kDeviceIOError = 57,
    kDiskFull = 61,
    kInputPastEndOfFile = 62,
    kPermissionDenied = 70,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kKeyAlreadyAssociated = 457,
};

// The runtime's description of an error number ("Type mismatch" for 13);
// a number without a text of its own gets the runtime's generic text.
std::string error_description(int number);

struct RunError {
    int number = 0;
    std::string description;

    // An error with the runtime's own description of its number.
    static RunError of(int number) { return RunError{number, error_description(number)}; }
};

class RunErrorException : public std::exception {
public:
    explicit RunErrorException(RunError error) : m_error(std::move(error)) {}
    const RunError& error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_error.description.c_str(); }

private:
    RunError m_error;
};

[[noreturn]] void raise_error(int number);
[[noreturn]] void raise_error(RunError error);

// Outcome of an operation: success, or the error that ended it.
class Status {
public:
    Status() = default;                                    // success
    Status(RunError error) : m_error(std::move(error)) {}  // NOLINT: implicit on purpose
    static Status success() { return Status(); }
    static Status failure(int number) { return Status(RunError::of(number)); }

    bool ok() const { return m_error.number == 0; }
    explicit operator bool() const { return ok(); }
    int number() const { return m_error.number; }                           // 0 on success
    const std::string& description() const { return m_error.description; }  // "" on success
    const RunError& error() const { return m_error; }

private:
    RunError m_error;
};

// A value, or the error that prevented it.
template <class T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}         // NOLINT: implicit on purpose
    Result(RunError error) : m_state(std::move(error)) {}  // NOLINT: implicit on purpose

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; raises the error when there is none (for use inside run_guarded).
    const T& value() const {
        if (!ok()) throw RunErrorException(std::get<1>(m_state));
        return std::get<0>(m_state);
    }
    T value_or(T fallback) const { return ok() ? std::get<0>(m_state) : std::move(fallback); }
    Status status() const { return ok() ? Status() : Status(std::get<1>(m_state)); }
    int number() const { return ok() ? 0 : std::get<1>(m_state).number; }

private:
    std::variant<T, RunError> m_state;
};

// Runs body and turns a raised run-time error into a Status (an exhausted
// allocation becomes error 7). Other exceptions are programming faults and pass.
template <class F>
Status run_guarded(F&& body) {
    try {
        std::forward<F>(body)();
        return Status();
    } catch (const RunErrorException& e) {
        return Status(e.error());
    } catch (const std::bad_alloc&) {
        return Status::failure(kOutOfMemory);
    }
}

}  // namespace basic
