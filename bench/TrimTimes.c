// Loaded into the program with LD_PRELOAD: times every malloc_trim call (the frame loop hands
// the heap's free pages back after a frame that replaced the scene and every 10 s of play, see
// engine/platform/FrameLoop.cpp) with the monotonic clock, and the resident set before and
// after it, and when the program exits writes to TARNWICK_TRIM_OUT (else stderr) one line a
// call, "trim MS KIB_BEFORE KIB_AFTER AT_NS INUSE_KIB" (the call's start on the monotonic
// clock, as bench/SwapTimes.c notes the frames; the bytes of heap blocks in use after it, all
// arenas, from mallinfo2: a resident set after the trim that rises while these stay shows pages
// held by scattered blocks, one that rises with them shows blocks kept), then the count, median
// and highest, and when the program started ("loaded AT_NS", when this library was loaded), to
// put the calls on its clock.
//   cc -O2 -shared -fPIC -o trimtimes.so bench/TrimTimes.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kCalls = 4096 };

static double millis[kCalls];
static long residentBefore[kCalls];
static long residentAfter[kCalls];
static long long startedNs[kCalls];
static long inUseAfter[kCalls];
static int calls;
static long long loadedNs;

static double NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static long ResidentKiB(void) {
    long pages = 0;
    long resident = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

__attribute__((constructor)) static void NoteLoaded(void) {
    loadedNs = (long long)(NowMs() * 1e6);
}

int malloc_trim(size_t pad) {
    static int (*trim)(size_t);
    if (!trim) {
        trim = (int (*)(size_t))dlsym(RTLD_NEXT, "malloc_trim");
    }
    const long before = ResidentKiB();
    const double start = NowMs();
    const int released = trim(pad);
    const double took = NowMs() - start;
    if (calls < kCalls) {
        millis[calls] = took;
        residentBefore[calls] = before;
        residentAfter[calls] = ResidentKiB();
        startedNs[calls] = (long long)(start * 1e6);
        inUseAfter[calls] = (long)(mallinfo2().uordblks / 1024);
        ++calls;
    }
    return released;
}

static int Ascending(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

__attribute__((destructor)) static void Report(void) {
    if (calls == 0) {
        return;
    }
    const char* path = getenv("TARNWICK_TRIM_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) {
        out = stderr;
    }
    for (int i = 0; i < calls; ++i) {
        fprintf(out, "trim %.3f %ld %ld %lld %ld\n", millis[i], residentBefore[i], residentAfter[i],
                startedNs[i], inUseAfter[i]);
    }
    qsort(millis, calls, sizeof(double), Ascending);
    fprintf(out, "trims: %d, median %.3f ms, highest %.3f ms\n", calls, millis[calls / 2],
            millis[calls - 1]);
    fprintf(out, "loaded %lld\n", loadedNs);
    if (out != stderr) {
        fclose(out);
    }
}
