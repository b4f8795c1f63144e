#include "platform/win/process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/win/handle_table.h"

extern char** environ;

namespace win {
namespace {

// Processes whose handles were released while they still ran: reaped once ended.
std::vector<pid_t>& orphans() {
    static std::vector<pid_t> pids;
    return pids;
}

void reap_orphans() {
    auto& pids = orphans();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  const pid_t r = ::waitpid(pid, &status, WNOHANG);
                                  return r == pid || (r < 0 && errno == ECHILD);
                              }),
               pids.end());
}

struct Process : HandleObject {
    static constexpr HandleType kType = HandleType::Process;
    pid_t pid = 0;
    int pidfd = -1;  // readable once the process has ended; -1 where the system has none
    bool ended = false;
    DWORD exit_code = STILL_ACTIVE;

    ~Process() override {
        if (pidfd >= 0) ::close(pidfd);
        if (!ended) orphans().push_back(pid);
    }

    // True once the process has ended and is reaped.
    bool reap(bool block) {
        if (ended) return true;
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0) return false;
        ended = true;
        if (r < 0)
            exit_code = 0;  // reaped elsewhere: its status is lost
        else if (WIFEXITED(status))
            exit_code = static_cast<DWORD>(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            exit_code = 128 + static_cast<DWORD>(WTERMSIG(status));
        return true;
    }
};

Process* process(HANDLE h) { return handles().get<Process>(h); }

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Waits by polling where the system offers no process descriptor.
bool wait_by_polling(Process& p, DWORD milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!p.reap(false)) {
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

HANDLE StartProcess(const std::string& program, const std::string& working_folder, int* error) {
    const auto fail = [error](int err) {
        if (error != nullptr) *error = err;
        return HANDLE{0};
    };
    reap_orphans();
    if (program.empty() || program.front() != '/' || working_folder.empty()) return fail(EINVAL);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The folder is changed in the child only; the caller's files stay its own.
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return fail(rc);

    auto p = std::make_unique<Process>();
    p->pid = pid;
    p->pidfd = open_pidfd(pid);
    return handles().add(HandleType::Process, std::move(p));
}

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds) {
    Process* p = process(h);
    if (p == nullptr) return WAIT_FAILED;
    if (p->reap(false)) return WAIT_OBJECT_0;
    if (milliseconds == 0) return WAIT_TIMEOUT;
    if (p->pidfd < 0) return wait_by_polling(*p, milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int timeout = -1;
        if (milliseconds != INFINITE) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            timeout = static_cast<int>(std::max<long long>(0, static_cast<long long>(milliseconds) - spent));
        }
        pollfd fd{p->pidfd, POLLIN, 0};
        const int r = ::poll(&fd, 1, timeout);
        if (r > 0) return p->reap(true) ? WAIT_OBJECT_0 : WAIT_FAILED;
        if (r == 0) return p->reap(false) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
        if (errno != EINTR) return WAIT_FAILED;
    }
}

BOOL TerminateProcess(HANDLE h, UINT exit_code) {
    Process* p = process(h);
    if (p == nullptr || p->reap(false)) return FALSE;
    if (::kill(p->pid, SIGKILL) != 0) return FALSE;
    p->reap(true);
    p->exit_code = exit_code;
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* code) {
    Process* p = process(h);
    if (p == nullptr || code == nullptr) return FALSE;
    p->reap(false);
    *code = p->exit_code;
    return TRUE;
}

BOOL CloseHandle(HANDLE h) {
    Process* p = process(h);
    if (p == nullptr) return FALSE;
    p->reap(false);
    return handles().remove(h, HandleType::Process) ? TRUE : FALSE;
}

}  // namespace win
