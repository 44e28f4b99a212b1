#include "win32/detail/named_objects.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string_view>

#include "win32/error_codes.h"

namespace win32::detail {

struct NamedObjectAccess {
    static std::shared_ptr<NamedObject> Make() { return std::shared_ptr<NamedObject>(new NamedObject); }
    static void Set(NamedObject& o, NamedKind kind, int fd, NamedHeader* header, std::string path) {
        o.kind_ = kind;
        o.fd_ = fd;
        o.header_ = header;
        o.path_ = std::move(path);
    }
    static const std::string& Path(const NamedObject& o) { return o.path_; }
};

namespace {

constexpr std::uint32_t kMagic = 0x4A424F51;  // "QOBJ"
constexpr const char* kNamespaceVariable = "QV_KERNEL_NAMESPACE";
// Larger blocks are refused rather than promised: the stand-in backs them with real memory.
constexpr std::uint64_t kMaxMappingSize = std::uint64_t{256} << 20;
constexpr std::size_t kMaxFileName = 240;

bool IsPlainName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The user's own folder for named objects; empty when it cannot be made safely (it must be a
// real directory of this user that nobody else may enter).
std::string RuntimeDirectory() {
    std::string base = "/tmp";
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/') {
        struct stat st;
        if (stat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) base = xdg;
    }
    std::string dir = base + "/qvkobj-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return {};
    return dir;
}

// One lock for every decision about object files, across threads (the mutex) and processes
// (the flock on the guard file).
class Guard {
public:
    Guard() : lock_(ProcessMutex()) {
        static int fd = OpenGuardFile();
        fd_ = fd;
        if (fd_ >= 0) {
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~Guard() {
        if (fd_ >= 0) flock(fd_, LOCK_UN);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool Ok() const { return fd_ >= 0; }

private:
    static std::mutex& ProcessMutex() {
        static std::mutex* m = new std::mutex;
        return *m;
    }
    static int OpenGuardFile() {
        std::string dir = RuntimeDirectory();
        if (dir.empty()) return -1;
        return open((dir + "/guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    std::lock_guard<std::mutex> lock_;
    int fd_ = -1;
};

// This process's live objects by file path, so that one process holds one lock per file.
std::map<std::string, std::weak_ptr<NamedObject>>& LiveObjects() {
    static auto* live = new std::map<std::string, std::weak_ptr<NamedObject>>;
    return *live;
}

std::string NamespaceDirectory() { return RuntimeDirectory() + "/" + KernelNamespace(); }

// A file name for the object name: plain characters as they are, others as %XXXX. Names are
// case-sensitive, as the files are.
bool FileNameFor(std::u16string_view name, std::string& out) {
    for (std::u16string_view prefix : {std::u16string_view(u"Global\\"), std::u16string_view(u"Local\\")}) {
        if (name.substr(0, prefix.size()) == prefix) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    static const char* hex = "0123456789ABCDEF";
    out = "o_";
    for (char16_t c : name) {
        bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
                     c == u'_' || c == u'{' || c == u'}' || c == u'.';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        }
        if (out.size() > kMaxFileName) return false;
    }
    return true;
}

NamedHeader* MapHeader(int fd) {
    void* p = mmap(nullptr, kNamedPageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<NamedHeader*>(p);
}

bool InitMutex(pthread_mutex_t* m) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    bool ok = pthread_mutex_init(m, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    return ok;
}

// Lays out a fresh object in the (locked, unshared) file.
NamedHeader* InitFile(int fd, NamedKind kind, std::uint64_t size) {
    std::uint64_t data = kind == NamedKind::Mapping ? (size + kNamedPageSize - 1) / kNamedPageSize * kNamedPageSize : 0;
    if (ftruncate(fd, 0) != 0 || ftruncate(fd, static_cast<off_t>(kNamedDataOffset + data)) != 0) return nullptr;
    NamedHeader* header = MapHeader(fd);
    if (!header) return nullptr;
    std::memset(header, 0, sizeof(NamedHeader));
    header->kind = static_cast<std::uint32_t>(kind);
    header->size = size;
    if (kind == NamedKind::Mutex && !InitMutex(&header->mutex)) {
        munmap(header, kNamedPageSize);
        return nullptr;
    }
    header->magic = kMagic;
    return header;
}

NamedObjectResult Fail(DWORD error) {
    NamedObjectResult r;
    r.error = error;
    return r;
}

NamedObjectResult Unnamed(NamedKind kind, std::uint64_t size, bool take) {
    int fd = memfd_create("qvkobj", MFD_CLOEXEC);
    if (fd < 0) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    NamedHeader* header = InitFile(fd, kind, size);
    if (!header) {
        close(fd);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    NamedObjectResult r;
    r.object = NamedObjectAccess::Make();
    NamedObjectAccess::Set(*r.object, kind, fd, header, {});
    if (take && pthread_mutex_lock(&header->mutex) == 0) r.object->held = 1;
    return r;
}

NamedObjectResult Acquire(LPCWSTR name, NamedKind kind, bool create, std::uint64_t size, bool take) {
    if (create && kind == NamedKind::Mapping && (size == 0 || size > kMaxMappingSize))
        return Fail(size == 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    if (!name || !name[0]) {
        if (!create) return Fail(ERROR_INVALID_PARAMETER);
        return Unnamed(kind, size, take);
    }
    std::string file;
    if (!FileNameFor(std::u16string_view(name), file)) return Fail(ERROR_FILENAME_EXCED_RANGE);

    Guard guard;
    if (!guard.Ok()) return Fail(ERROR_ACCESS_DENIED);
    const std::string dir = NamespaceDirectory();
    const std::string path = dir + "/" + file;

    auto& live = LiveObjects();
    if (auto it = live.find(path); it != live.end()) {
        if (auto object = it->second.lock()) {
            if (object->Kind() != kind) return Fail(ERROR_INVALID_HANDLE);
            NamedObjectResult r;
            r.object = object;
            r.existed = true;
            return r;
        }
        live.erase(it);
    }

    if (create) mkdir(dir.c_str(), 0700);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return Fail(ERROR_ACCESS_DENIED);
    }

    NamedObjectResult r;
    NamedHeader* header = nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds the file: whatever it holds is left over from an object that is gone.
        if (!create) {
            unlink(path.c_str());
            rmdir(dir.c_str());
            close(fd);
            return Fail(ERROR_FILE_NOT_FOUND);
        }
        header = InitFile(fd, kind, size);
        if (!header) {
            unlink(path.c_str());
            close(fd);
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
        flock(fd, LOCK_SH);
        take = take && kind == NamedKind::Mutex;
    } else {
        take = false;
        if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
            close(fd);
            return Fail(ERROR_ACCESS_DENIED);
        }
        struct stat now;
        if (fstat(fd, &now) != 0 || static_cast<std::uint64_t>(now.st_size) < kNamedDataOffset ||
            !(header = MapHeader(fd))) {
            close(fd);
            return Fail(ERROR_ACCESS_DENIED);
        }
        if (header->magic != kMagic || header->kind != static_cast<std::uint32_t>(kind)) {
            munmap(header, kNamedPageSize);
            close(fd);
            return Fail(ERROR_INVALID_HANDLE);
        }
        // The size recorded must fit in the file, or views would reach past it.
        if (kind == NamedKind::Mapping &&
            (header->size == 0 || header->size > static_cast<std::uint64_t>(now.st_size) - kNamedDataOffset)) {
            munmap(header, kNamedPageSize);
            close(fd);
            return Fail(ERROR_ACCESS_DENIED);
        }
        r.existed = true;
    }
    r.object = NamedObjectAccess::Make();
    NamedObjectAccess::Set(*r.object, kind, fd, header, path);
    // Still under the guard: nobody else can reach the new mutex before it is taken.
    if (take && pthread_mutex_lock(&header->mutex) == 0) r.object->held = 1;
    live[path] = r.object;
    return r;
}

}  // namespace

std::string KernelNamespace() {
    const char* ns = std::getenv(kNamespaceVariable);
    if (ns && IsPlainName(ns)) return ns;
    return "session";
}

void UsePrivateKernelNamespace() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::random_device rd;
        char name[64];
        std::snprintf(name, sizeof name, "p%d-%08x%08x", static_cast<int>(getpid()), rd(), rd());
        setenv(kNamespaceVariable, name, 1);
    });
}

std::string KernelNamespaceDirectory() {
    std::string dir = RuntimeDirectory();
    return dir.empty() ? dir : dir + "/" + KernelNamespace();
}

NamedObject::~NamedObject() {
    const bool keepHeader = held > 0;
    if (!path_.empty()) {
        Guard guard;
        auto& live = LiveObjects();
        if (auto it = live.find(path_); it != live.end() && it->second.expired()) live.erase(it);
        // Under the guard nobody else takes locks on object files, so an exclusive lock here
        // means this process was the last holder.
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            unlink(path_.c_str());
            std::string dir = path_.substr(0, path_.rfind('/'));
            rmdir(dir.c_str());
        }
        close(fd_);
    } else {
        close(fd_);
    }
    if (header_ && !keepHeader) munmap(header_, kNamedPageSize);
}

NamedObjectResult CreateNamedObject(LPCWSTR name, NamedKind kind, std::uint64_t size, bool takeIfNew) {
    return Acquire(name, kind, true, size, takeIfNew);
}

NamedObjectResult OpenNamedObject(LPCWSTR name, NamedKind kind) { return Acquire(name, kind, false, 0, false); }

}  // namespace win32::detail
