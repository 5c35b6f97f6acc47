// A page starts no programs: emscripten's C library declares posix_spawnp but has none, so the
// browser build answers every call with ENOSYS, which its callers (the desktop notifications'
// D-Bus tool, the harness's local leaderboard server) already take as "not available here".

#include <errno.h>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
