/* A library preloaded (LD_PRELOAD) into a test's child process: every
 * program the process starts (through the exec and posix_spawn calls) is
 * written to the file EXEC_SPY_LOG, one path a line, before it is started.
 * The calls themselves go on as asked.
 *
 * The wrappers reach the real functions through dlsym(RTLD_NEXT), looked up
 * when the library loads: a child between fork and exec should not have to.
 * Written in C: glibc declares these functions noexcept for C++. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*ExecveFn)(const char*, char* const[], char* const[]);
typedef int (*ExecvFn)(const char*, char* const[]);
typedef int (*SpawnFn)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                       char* const[], char* const[]);

static ExecveFn g_execve, g_execvpe;
static ExecvFn g_execv, g_execvp;
static SpawnFn g_spawn, g_spawnp;
static const char* g_log;

__attribute__((constructor)) static void resolve(void)
{
    g_execve = (ExecveFn)dlsym(RTLD_NEXT, "execve");
    g_execvpe = (ExecveFn)dlsym(RTLD_NEXT, "execvpe");
    g_execv = (ExecvFn)dlsym(RTLD_NEXT, "execv");
    g_execvp = (ExecvFn)dlsym(RTLD_NEXT, "execvp");
    g_spawn = (SpawnFn)dlsym(RTLD_NEXT, "posix_spawn");
    g_spawnp = (SpawnFn)dlsym(RTLD_NEXT, "posix_spawnp");
    g_log = getenv("EXEC_SPY_LOG");
}

static void note(const char* path)
{
    if (!g_log || !*g_log)
        return;
    const int fd = open(g_log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const size_t n = path ? strlen(path) : 0;
    if (n > 0 && write(fd, path, n) < 0) {
    }
    if (write(fd, "\n", 1) < 0) {
    }
    close(fd);
}

int execve(const char* path, char* const argv[], char* const envp[])
{
    note(path);
    return g_execve(path, argv, envp);
}

int execvpe(const char* file, char* const argv[], char* const envp[])
{
    note(file);
    return g_execvpe(file, argv, envp);
}

int execv(const char* path, char* const argv[])
{
    note(path);
    return g_execv(path, argv);
}

int execvp(const char* file, char* const argv[])
{
    note(file);
    return g_execvp(file, argv);
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])
{
    note(path);
    return g_spawn(pid, path, actions, attributes, argv, envp);
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])
{
    note(file);
    return g_spawnp(pid, file, actions, attributes, argv, envp);
}
