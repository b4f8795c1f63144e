#include <gtest/gtest.h>

#include "platform/win/winplat.h"

using namespace win;

TEST(LibraryLoader, NameRules) {
    struct Case {
        const char* name;
        const char* file;
    } files[] = {
        {"AVIFIL32.DLL", "libavifil32.so"},
        {"avifil32.dll", "libavifil32.so"},
        {"/opt/x/Tlwvb32.Dll", "/opt/x/libtlwvb32.so"},
        {"libm.so.6", "libm.so.6"},
        {".dll", ".dll"},
    };
    for (const Case& c : files) EXPECT_EQ(shared_library_file(c.name), c.file) << c.name;
    EXPECT_EQ(export_symbol("_TLvbinit@0"), "_TLvbinit_0");
    EXPECT_EQ(export_symbol("_TLsetworld@32"), "_TLsetworld_32");
    EXPECT_EQ(export_symbol("AVIFileInit"), "AVIFileInit");
}

TEST(LibraryLoader, FindsALibraryInTheProgramFolderAndBindsDecoratedNames) {
    HMODULE module = LoadLibraryA("WINPLAT_PROBE.DLL");
    ASSERT_NE(module, 0u);
    auto* probe = reinterpret_cast<int (*)(int, int)>(GetProcAddress(module, "_Probe@8"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(4, 2), 42);
    auto* plain = reinterpret_cast<int (*)()>(GetProcAddress(module, "plain_probe"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain(), 42);
    EXPECT_EQ(GetProcAddress(module, "_Probe@12"), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);

    HMODULE again = LoadLibraryA("winplat_probe.dll");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(FreeLibrary(module), TRUE);
    EXPECT_NE(GetProcAddress(again, "plain_probe"), nullptr);  // still loaded once more
    EXPECT_EQ(FreeLibrary(again), TRUE);
    EXPECT_EQ(FreeLibrary(again), FALSE);
    EXPECT_EQ(GetProcAddress(again, "plain_probe"), nullptr);
}

TEST(LibraryLoader, MissingLibraryGivesNoHandle) {
    EXPECT_EQ(LoadLibraryA("NO_SUCH_LIBRARY_XYZ.DLL"), 0u);
    EXPECT_EQ(LoadLibraryA("/nonexistent/folder/libx.so"), 0u);
    EXPECT_EQ(LoadLibraryA(""), 0u);
    EXPECT_EQ(LoadLibraryA(nullptr), 0u);
}

TEST(LibraryLoader, ModuleFolderOfThisLayer) {
    std::string folder = module_folder(reinterpret_cast<const void*>(&LoadLibraryA));
    EXPECT_EQ(folder, SEDTRACE_BIN_DIR);
}
