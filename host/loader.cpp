// Loading plug-in files. Every load takes a fresh copy of the file, so that
// each load gets its own process-wide slots.
#include "host.h"
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace vell::hostrt {

void* hostResolver(const char* name);

namespace {

#if defined(_WIN32)
constexpr const char* kPluginSuffix = ".dll";
#else
constexpr const char* kPluginSuffix = ".so";
#endif

// Gives the directory without a trailing separator. A path with no separator gives ".", which also
// covers a readlink that fails and leaves the path empty.
std::string executableDir() {
#if defined(_WIN32)
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    auto slash = p.find_last_of("\\/");
#else
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the length it returns.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    auto slash = p.find_last_of('/');
#endif
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

// An empty source file also counts as a failure, because inserting an empty stream buffer sets the
// output's fail bit.
bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

// The process id keeps running processes apart, the counter the loads within one. The third load
// of "/a/b/x.so" in process 120, with TMPDIR unset, goes to "/tmp/vell-120-3-x.so".
std::string freshCopyPath(const std::string& source) {
    static unsigned counter = 0;
    auto slash = source.find_last_of("\\/");
    std::string base = slash == std::string::npos ? source : source.substr(slash + 1);
#if defined(_WIN32)
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "vell-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++counter) + "-" + base;
#else
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vell-" + std::to_string(getpid()) + "-" +
           std::to_string(++counter) + "-" + base;
#endif
}

} // namespace

// VELL_PLUGIN_DIR, when set and not empty, replaces the default directory next to the executable's
// own.
std::string Host::pluginPath(std::string_view deliverable) {
    const char* dir = std::getenv("VELL_PLUGIN_DIR");
    std::string base = dir && *dir ? std::string(dir) : executableDir() + "/../plugins";
    return base + "/" + std::string(deliverable) + kPluginSuffix;
}

bool Host::load(std::string_view deliverable) {
    return loadFile(pluginPath(deliverable));
}

// Returns true once the plug-in's main function has run; each failure before that is reported as a
// violation.
bool Host::loadFile(const std::string& path) {
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->source = path;
    plugin->copy = freshCopyPath(path);
    if (!copyFile(path, plugin->copy)) {
        violation("cannot read plug-in file " + path);
        return false;
    }
    using Main = void (*)(HostResolver);
    Main main = nullptr;
#if defined(_WIN32)
    HMODULE m = LoadLibraryA(plugin->copy.c_str());
    if (m)
        main = reinterpret_cast<Main>(reinterpret_cast<void*>(GetProcAddress(m, "REALPluginMain")));
    plugin->handle = reinterpret_cast<void*>(m);
#else
    void* m = dlopen(plugin->copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m) violation(std::string("dlopen: ") + dlerror());
    if (m) main = reinterpret_cast<Main>(dlsym(m, "REALPluginMain"));
    plugin->handle = m;
    // The mapping outlives the directory entry, so the copy can go at once; on Windows a loaded
    // file cannot be deleted and waits for unloadPlugins.
    std::remove(plugin->copy.c_str());
#endif
    if (!m) {
        violation("cannot load plug-in " + path);
        return false;
    }
    if (!main) {
        violation("plug-in " + path + " has no REALPluginMain");
        // The library is loaded even though it is of no use, so its record is kept for
        // unloadPlugins.
        plugins_.push_back(std::move(plugin));
        return false;
    }
    // While main runs, currentOrigin_ holds the bare file name and loading_ is set; the earlier
    // origin is put back afterwards.
    std::string saved = currentOrigin_;
    auto slash = path.find_last_of("\\/");
    currentOrigin_ = slash == std::string::npos ? path : path.substr(slash + 1);
    plugins_.push_back(std::move(plugin));
    loading_ = true;
    loadVersion_ = 0;
    main(&hostResolver);
    loading_ = false;
    currentOrigin_ = saved;
    return true;
}

void Host::unloadPlugins() {
    for (auto& p : plugins_) {
#if defined(_WIN32)
        if (p->handle) FreeLibrary(reinterpret_cast<HMODULE>(p->handle));
        // The file can be deleted only after FreeLibrary has let go of it.
        DeleteFileA(p->copy.c_str());
#else
        // Kept mapped: an address sanitizer report may still need the symbols.
        (void)p;
#endif
    }
    plugins_.clear();
}

} // namespace vell::hostrt
