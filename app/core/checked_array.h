// Arrays with the runtime's bounds: every access checks its subscripts and
// raises error 9 ("Subscript out of range") when one is outside -- readers
// rely on that to stop at a count that is too large (see run_error.h for how
// to catch it). The elements live on the heap, so large result arrays do
// not weigh on the record that holds them.
//
//   Array1<T, N>          subscripts 1..N                 a(i)
//   Array2<T, N1, N2>     subscripts (1..N1, 1..N2)       a(i, j)
//   DynArray<T>           0-based, re-dimensioned at run time
//   DynArray2<T>, DynArray3<T>
//                         0-based in each dimension, re-dimensioned as a
//                         whole (contents discarded)
// A new or re-dimensioned element holds T{} (0, empty text).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/basic/run_error.h"

namespace sedtrace {

// Upper limit for the elements of one dynamic array; a larger re-dimension
// fails with error 7 instead of exhausting memory.
inline constexpr std::size_t kMaxDynamicElements = std::size_t{32} * 1024 * 1024;

namespace detail {
inline std::size_t checked_index(long i, long lower, long upper) {
    if (i < lower || i > upper) basic::raise_error(basic::kSubscriptOutOfRange);
    return static_cast<std::size_t>(i - lower);
}
inline std::size_t checked_extent(long upper) {
    if (upper < 0) basic::raise_error(basic::kSubscriptOutOfRange);
    return static_cast<std::size_t>(upper) + 1;
}
inline std::size_t checked_total(std::size_t a, std::size_t b) {
    if (b != 0 && a > kMaxDynamicElements / b) basic::raise_error(basic::kOutOfMemory);
    return a * b;
}
}  // namespace detail

template <class T, int N>
class Array1 {
public:
    Array1() : m_items(N) {}
    T& operator()(long i) { return m_items[detail::checked_index(i, 1, N)]; }
    const T& operator()(long i) const { return m_items[detail::checked_index(i, 1, N)]; }
    static constexpr int upper() { return N; }
    void fill(const T& value) { m_items.assign(N, value); }

private:
    std::vector<T> m_items;
};

template <class T, int N1, int N2>
class Array2 {
public:
    Array2() : m_items(static_cast<std::size_t>(N1) * N2) {}
    T& operator()(long i, long j) { return m_items[offset(i, j)]; }
    const T& operator()(long i, long j) const { return m_items[offset(i, j)]; }
    static constexpr int upper1() { return N1; }
    static constexpr int upper2() { return N2; }

private:
    static std::size_t offset(long i, long j) {
        return detail::checked_index(i, 1, N1) * N2 + detail::checked_index(j, 1, N2);
    }
    std::vector<T> m_items;
};

template <class T>
class DynArray {
public:
    // Elements 0..upper; upper -1 empties the array.
    void redim(long upper) {
        m_items.assign(upper == -1 ? 0 : detail::checked_total(detail::checked_extent(upper), 1), T{});
    }
    void redim_preserve(long upper) {
        m_items.resize(upper == -1 ? 0 : detail::checked_total(detail::checked_extent(upper), 1));
    }
    T& operator()(long i) { return m_items[detail::checked_index(i, 0, upper())]; }
    const T& operator()(long i) const { return m_items[detail::checked_index(i, 0, upper())]; }
    long upper() const { return static_cast<long>(m_items.size()) - 1; }  // -1 when empty
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<T> m_items;
};

template <class T>
class DynArray2 {
public:
    void redim(long upper1, long upper2) {
        const std::size_t n1 = detail::checked_extent(upper1), n2 = detail::checked_extent(upper2);
        m_items.assign(detail::checked_total(n1, n2), T{});
        m_upper1 = upper1;
        m_upper2 = upper2;
    }
    T& operator()(long i, long j) { return m_items[offset(i, j)]; }
    const T& operator()(long i, long j) const { return m_items[offset(i, j)]; }
    long upper1() const { return m_upper1; }  // -1 before the first redim
    long upper2() const { return m_upper2; }

private:
    std::size_t offset(long i, long j) const {
        return detail::checked_index(i, 0, m_upper1) * static_cast<std::size_t>(m_upper2 + 1) +
               detail::checked_index(j, 0, m_upper2);
    }
    std::vector<T> m_items;
    long m_upper1 = -1, m_upper2 = -1;
};

template <class T>
class DynArray3 {
public:
    void redim(long upper1, long upper2, long upper3) {
        const std::size_t n1 = detail::checked_extent(upper1), n2 = detail::checked_extent(upper2),
                          n3 = detail::checked_extent(upper3);
        m_items.assign(detail::checked_total(detail::checked_total(n1, n2), n3), T{});
        m_upper1 = upper1;
        m_upper2 = upper2;
        m_upper3 = upper3;
    }
    T& operator()(long i, long j, long k) { return m_items[offset(i, j, k)]; }
    const T& operator()(long i, long j, long k) const { return m_items[offset(i, j, k)]; }
    long upper1() const { return m_upper1; }  // -1 before the first redim
    long upper2() const { return m_upper2; }
    long upper3() const { return m_upper3; }

private:
    std::size_t offset(long i, long j, long k) const {
        const std::size_t n2 = static_cast<std::size_t>(m_upper2 + 1), n3 = static_cast<std::size_t>(m_upper3 + 1);
        return (detail::checked_index(i, 0, m_upper1) * n2 + detail::checked_index(j, 0, m_upper2)) * n3 +
               detail::checked_index(k, 0, m_upper3);
    }
    std::vector<T> m_items;
    long m_upper1 = -1, m_upper2 = -1, m_upper3 = -1;
};

}  // namespace sedtrace
