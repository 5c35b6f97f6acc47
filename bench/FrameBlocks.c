// Loaded into the program with LD_PRELOAD by bench/frame-blocks: counts, for every frame (up
// to each SDL_GL_SwapWindow), the heap blocks made of one size, TARNWICK_BLOCK_SIZE bytes
// (default 65552: Mesa's software renderer bins a frame's triangles into blocks of 64 KiB and
// a header), and the most of them alive at once during the frame (the heap the frame holds:
// the renderer frees a batch of bins once its threads have drawn it, on one of those threads).
// When the program exits it writes to stderr the median, mean, 90th percentile and highest of
// both over frames 120 to 719 (loading and the level's start left out).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

extern void* __libc_malloc(size_t size);
extern void __libc_free(void* block);

enum { kFirstFrame = 120, kFrames = 600, kSlots = 1 << 14 };

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
// The watched blocks alive, an open-addressed set of their addresses (a freed slot keeps a
// tombstone so later probes go on past it).
static void* live[kSlots];
static void* const kTombstone = (void*)1;
static int liveCount;
static int madeThisFrame;
static int mostLiveThisFrame;
static int made[kFirstFrame + kFrames];
static int mostLive[kFirstFrame + kFrames];
static int frames;
static size_t watched;

static size_t SlotOf(void* block) {
    return ((uintptr_t)block >> 4) * 2654435761u % kSlots;
}

static void Remember(void* block) {
    for (size_t slot = SlotOf(block);; slot = (slot + 1) % kSlots) {
        if (live[slot] == NULL || live[slot] == kTombstone) {
            live[slot] = block;
            return;
        }
    }
}

// Whether the block was a watched one (and forgets it).
static int Forget(void* block) {
    for (size_t slot = SlotOf(block); live[slot] != NULL; slot = (slot + 1) % kSlots) {
        if (live[slot] == block) {
            live[slot] = kTombstone;
            return 1;
        }
    }
    return 0;
}

void* malloc(size_t size) {
    if (!watched) {
        const char* given = getenv("TARNWICK_BLOCK_SIZE");
        watched = given ? (size_t)atol(given) : 65552;
    }
    void* block = __libc_malloc(size);
    if (size == watched && block) {
        pthread_mutex_lock(&lock);
        ++madeThisFrame;
        if (liveCount < kSlots / 2) {
            Remember(block);
            if (++liveCount > mostLiveThisFrame) {
                mostLiveThisFrame = liveCount;
            }
        }
        pthread_mutex_unlock(&lock);
    }
    return block;
}

void free(void* block) {
    if (block) {
        pthread_mutex_lock(&lock);
        if (liveCount > 0 && Forget(block)) {
            --liveCount;
        }
        pthread_mutex_unlock(&lock);
    }
    __libc_free(block);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    if (!swap) {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    swap(window);
    pthread_mutex_lock(&lock);
    if (frames < kFirstFrame + kFrames) {
        made[frames] = madeThisFrame;
        mostLive[frames] = mostLiveThisFrame;
        ++frames;
    }
    madeThisFrame = 0;
    mostLiveThisFrame = liveCount;
    pthread_mutex_unlock(&lock);
}

static int Ascending(const void* a, const void* b) {
    return *(const int*)a - *(const int*)b;
}

static void Print(const char* what, int* counted, int measured) {
    long total = 0;
    for (int i = 0; i < measured; ++i) {
        total += counted[i];
    }
    qsort(counted, measured, sizeof(int), Ascending);
    fprintf(stderr, "%s median %d, mean %.1f, 90th percentile %d, highest %d", what,
            counted[measured / 2], (double)total / measured, counted[measured * 9 / 10],
            counted[measured - 1]);
}

__attribute__((destructor)) static void Report(void) {
    const int measured = frames - kFirstFrame;
    if (measured <= 0) {
        fprintf(stderr, "frame-blocks: only %d frames\n", frames);
        return;
    }
    fprintf(stderr, "frame-blocks: %d frames, blocks of %zu bytes", measured, watched);
    Print(" made a frame:", made + kFirstFrame, measured);
    Print("; alive at once:", mostLive + kFirstFrame, measured);
    fprintf(stderr, "\n");
}
