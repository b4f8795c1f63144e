// The export list against the library's 402 names, and the built library's
// exports as a caller binds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "graphics/api/export_list.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"
#include "tests/support/external_program.h"

using tl::api::kExports;

namespace {

std::vector<std::string> expected_names() {
    std::ifstream file(SEDTRACE_TEST_DATA_DIR "/graphics/export_names.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Every argument gets a harmless value: 0, 0.0, or a pointer into a zeroed area
// large enough for anything the built operations write through it.
alignas(16) uint8_t g_scratch[1 << 16];

template <typename T>
T default_argument() {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(g_scratch);
    else
        return T{};
}

template <typename F>
struct Caller;
template <typename R, typename... A>
struct Caller<R(A...)> {
    static void call(void* entry) { reinterpret_cast<R (*)(A...)>(entry)(default_argument<A>()...); }
};

struct ExportCall {
    const char* name;
    void (*call)(void*);
};

const std::vector<ExportCall> kExportCalls = {
#define TL_EXPORT(ret, name, n, types) {TL_DECORATED(name, n), &Caller<ret types>::call},
#define TL_PLANNED(ret, name, n, types)
#include "graphics/api/tl_exports.def"
#undef TL_EXPORT
#undef TL_PLANNED
};

}  // namespace

TEST(ExportList, HoldsExactlyTheLibrarysNamesInOrdinalOrder) {
    const std::vector<std::string> expected = expected_names();
    ASSERT_EQ(expected.size(), 402u);
    ASSERT_EQ(kExports.size(), expected.size());
    for (size_t i = 0; i < kExports.size(); ++i) EXPECT_EQ(kExports[i].name, expected[i]) << "ordinal " << i + 1;
    // Ordinals follow the byte order of the names.
    for (size_t i = 1; i < kExports.size(); ++i)
        EXPECT_LT(std::strcmp(kExports[i - 1].name, kExports[i].name), 0) << kExports[i].name;
    EXPECT_STREQ(kExports.front().name, "_TL3Daxisangle@28");
    EXPECT_EQ(tl::api::ordinal_of(kExports.front()), 1);
    EXPECT_STREQ(kExports.back().name, "_TLzbopen@4");
    EXPECT_EQ(tl::api::ordinal_of(kExports.back()), 402);
}

TEST(ExportList, DecoratedSizeMatchesTheName) {
    for (const auto& entry : kExports) {
        const char* at = std::strchr(entry.name, '@');
        ASSERT_NE(at, nullptr) << entry.name;
        EXPECT_EQ(std::stoi(at + 1), entry.arg_bytes) << entry.name;
    }
}

class BuiltLibrary : public testing::Test {
protected:
    void SetUp() override {
        m_module = win::LoadLibraryA(TLWVB32_PATH);
        ASSERT_NE(m_module, 0u);
    }
    void TearDown() override {
        win::set_tick_source(nullptr);
        win::FreeLibrary(m_module);
    }
    win::HMODULE m_module = 0;
};

TEST_F(BuiltLibrary, ExactlyTheBuiltExportsResolveByDecoratedName) {
    int exported = 0;
    for (const auto& entry : kExports) {
        void* address = win::GetProcAddress(m_module, entry.name);
        if (entry.exported) {
            ++exported;
            EXPECT_NE(address, nullptr) << entry.name;
        } else {
            EXPECT_EQ(address, nullptr) << entry.name << " is exported without its operation";
        }
    }
    EXPECT_EQ(static_cast<size_t>(exported), kExportCalls.size());
    // The internal operations stay inside the library.
    EXPECT_EQ(win::GetProcAddress(m_module, "tl_data"), nullptr);
}

TEST_F(BuiltLibrary, EveryBuiltExportRuns) {
    uint32_t now = 0;
    win::set_tick_source([&] { return now += 5; });  // display-mode pauses pass at once
    auto bind = [&](const char* name) { return win::GetProcAddress(m_module, name); };
    auto* vbinit = reinterpret_cast<int32_t (*)()>(bind("_TLvbinit@0"));
    auto* vbfin = reinterpret_cast<int32_t (*)()>(bind("_TLvbfin@0"));
    ASSERT_NE(vbinit, nullptr);
    ASSERT_NE(vbfin, nullptr);
    ASSERT_EQ(vbinit(), 0);
    for (const ExportCall& call : kExportCalls) {
        SCOPED_TRACE(call.name);
        void* entry = bind(call.name);
        ASSERT_NE(entry, nullptr);
        call.call(entry);
    }
    // Still a working library afterwards.
    ASSERT_EQ(vbinit(), 0);
    auto* vballoc = reinterpret_cast<int32_t (*)(int32_t, int32_t)>(bind("_TLvballoc@8"));
    auto* vbfree = reinterpret_cast<int32_t (*)(int32_t)>(bind("_TLvbfree@4"));
    const int32_t slot = vballoc(4, 4);
    EXPECT_GE(slot, 0);
    EXPECT_EQ(vbfree(slot), 0);
    EXPECT_EQ(vbfin(), 0);
}

namespace {

// Lines of an outside program's output, or nullopt when it failed.
std::optional<std::vector<std::string>> output_lines(const std::string& command) {
    const auto out = test_support::run_capture(command + " 2>/dev/null");
    if (!out) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t c : *out) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

// The names a shared library defines in its dynamic symbol table.
std::set<std::string> defined_symbols(const std::string& path) {
    std::set<std::string> names;
    const auto lines = output_lines("nm -D --defined-only " + test_support::quoted(path));
    EXPECT_TRUE(lines) << "nm failed on " << path;
    for (const std::string& line : lines.value_or(std::vector<std::string>{}))
        if (const size_t at = line.rfind(' '); at != std::string::npos) names.insert(line.substr(at + 1));
    return names;
}

}  // namespace

TEST(SharedLibraries, ExportOnlyTheirInterface) {
    if (test_support::find_program("nm").empty()) GTEST_SKIP() << "nm (binutils) is not installed";
    std::set<std::string> built;
    for (const auto& entry : kExports)
        if (entry.exported) built.insert(win::export_symbol(entry.name));
    EXPECT_EQ(defined_symbols(TLWVB32_PATH), built);
    EXPECT_EQ(built.size(), kExports.size()) << "every export of the list is built";

    std::set<std::string> entry_points;
    for (const tl::AviEntrySlot& slot : tl::TlState{}.avi_entries) entry_points.insert(slot.name);
    ASSERT_EQ(entry_points.size(), 17u);
    EXPECT_EQ(defined_symbols(SEDTRACE_BIN_DIR "/libavifil32.so"), entry_points);
}

TEST(SharedLibraries, FindTheirNeighboursBesideThemselves) {
    if (test_support::find_program("readelf").empty()) GTEST_SKIP() << "readelf (binutils) is not installed";
    for (const char* library : {TLWVB32_PATH, SEDTRACE_BIN_DIR "/libavifil32.so"}) {
        const auto lines = output_lines("readelf -d " + test_support::quoted(library));
        ASSERT_TRUE(lines) << library;
        for (const std::string& line : *lines) {
            const size_t open = line.find("path: [");
            if (open == std::string::npos) continue;
            const std::string paths = line.substr(open + 7, line.rfind(']') - open - 7);
            for (size_t start = 0; start <= paths.size();) {
                const size_t end = std::min(paths.find(':', start), paths.size());
                EXPECT_EQ(paths.substr(start, 7), "$ORIGIN") << library << ": " << line;
                start = end + 1;
            }
        }
    }
}
