#include "platform/win/library_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/win/handle_table.h"

namespace win {
namespace {

struct Module : HandleObject {
    static constexpr HandleType kType = HandleType::Module;
    void* library = nullptr;
    ~Module() override {
        if (library) dlclose(library);
    }
};

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string program_folder() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return folder_of(std::string(buffer.data(), static_cast<size_t>(n)));
}

void* open_library(const std::string& name) {
    const std::string file = shared_library_file(name);
    if (file.find('/') != std::string::npos) return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    for (const std::string& folder : {program_folder(), module_folder(reinterpret_cast<const void*>(&LoadLibraryA))}) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + file;
        if (access(path.c_str(), F_OK) != 0) continue;
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::string shared_library_file(const std::string& name) {
    auto slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0)
        file = "lib" + lower.substr(0, lower.size() - 4) + ".so";
    return folder + file;
}

std::string export_symbol(const std::string& name) {
    std::string symbol = name;
    std::replace(symbol.begin(), symbol.end(), '@', '_');
    return symbol;
}

std::string module_folder(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    if (path.find('/') == std::string::npos) return program_folder();
    // A library found through a relative run path ($ORIGIN/../bin) is named by that path.
    if (char* real = realpath(path.c_str(), nullptr)) {
        path = real;
        free(real);
    }
    return folder_of(path);
}

HMODULE LoadLibraryA(const char* name) {
    if (!name || !*name) return 0;
    void* library = open_library(name);
    if (!library) return 0;
    // Each load gets its own handle; the loader counts the loads of one file.
    auto module = std::make_unique<Module>();
    module->library = library;
    return handles().add(HandleType::Module, std::move(module));
}

void* GetProcAddress(HMODULE id, const char* name) {
    auto* module = handles().get<Module>(id);
    if (!module || !name) return nullptr;
    return dlsym(module->library, export_symbol(name).c_str());
}

BOOL FreeLibrary(HMODULE id) { return handles().remove(id, HandleType::Module) ? TRUE : FALSE; }

}  // namespace win
