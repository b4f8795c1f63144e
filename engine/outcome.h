// A value or the reason why there is none.  Readers and the model builder
// report failures this way; the run turns a reason into "Model failed: ...".
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sdv {

struct Failure {
    std::string reason;
};

inline Failure fail(std::string reason) { return Failure{std::move(reason)}; }

template <class T>
class Outcome {
public:
    Outcome(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : m_data(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(m_data); }
    const T& value() const { return std::get<0>(m_data); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const std::string& reason() const { return std::get<1>(m_data).reason; }
    Failure failure() const { return std::get<1>(m_data); }

private:
    std::variant<T, Failure> m_data;
};

template <>
class Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return m_failure.reason; }
    Failure failure() const { return m_failure; }

private:
    bool m_failed = false;
    Failure m_failure;
};

}  // namespace sdv
