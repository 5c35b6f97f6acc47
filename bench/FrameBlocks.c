// Loaded into the program with LD_PRELOAD by bench/frame-blocks: counts, for every frame (up
// to each SDL_GL_SwapWindow), the heap blocks made of one size, TARNWICK_BLOCK_SIZE bytes
// (default 65552: Mesa's software renderer bins a frame's triangles into blocks of 64 KiB and
// a header), and when the program exits writes to stderr the median, mean, 90th percentile and
// highest count a frame over frames 120 to 719 (loading and the level's start left out).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

extern void* __libc_malloc(size_t size);

enum { kFirstFrame = 120, kFrames = 600 };

static atomic_int madeThisFrame;
static int counts[kFirstFrame + kFrames];
static int frames;
static size_t watched;

void* malloc(size_t size) {
    if (!watched) {
        const char* given = getenv("TARNWICK_BLOCK_SIZE");
        watched = given ? (size_t)atol(given) : 65552;
    }
    if (size == watched) {
        ++madeThisFrame;
    }
    return __libc_malloc(size);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    if (!swap) {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    swap(window);
    if (frames < kFirstFrame + kFrames) {
        counts[frames++] = madeThisFrame;
    }
    madeThisFrame = 0;
}

static int Ascending(const void* a, const void* b) {
    return *(const int*)a - *(const int*)b;
}

__attribute__((destructor)) static void Report(void) {
    const int measured = frames - kFirstFrame;
    if (measured <= 0) {
        fprintf(stderr, "frame-blocks: only %d frames\n", frames);
        return;
    }
    int* counted = counts + kFirstFrame;
    long total = 0;
    for (int i = 0; i < measured; ++i) {
        total += counted[i];
    }
    qsort(counted, measured, sizeof(int), Ascending);
    fprintf(stderr, "frame-blocks: %d frames, blocks of %zu bytes a frame: median %d, mean %.1f, "
            "90th percentile %d, highest %d\n", measured, watched, counted[measured / 2],
            (double)total / measured, counted[measured * 9 / 10], counted[measured - 1]);
}
